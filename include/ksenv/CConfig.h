#pragma once

#include <ksenv_export.h>
#include <ksplatform/passwords/Passwords.h>
#include <ksplatform/records/Records.h>

#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

#include <map>
#include <set>
#include <string>

namespace KS {

enum ELoginDialogStyle : int {
    LOGIN_STYLE_DEFAULT = 0,
    LOGIN_STYLE_CUSTOMER_FIRM = 3,
};

struct CProxySetting
{
    int m_nProxyType = 0;
    std::string m_strProxyIp;
    int m_nProxyPort = 0;
    std::string m_strProxyUsername;
    std::string m_strProxyPassword; ///< in clear; no file ever gets it in this form
};

/// Platforms by their id.
using PlatformTable = QMap<int, vqservice::CPlatformInfo>;

/// The client-wide configuration: config.lua, customer.lua and the string table (see docs/file-formats.md).
///
/// The root owns it. It takes no lock and belongs to the host's thread. Its loaders and writers find their files
/// from the working directory, which must be the executable's (setWorkDir). Its std::string members are UTF-8.
class KSENV_EXPORT CConfig : public QObject
{
public:
    CConfig();
    ~CConfig() override;

    /// Loads everything, unless it is loaded already.
    ///
    /// A Lua function or JSON text that fails costs its own step and logs an ERROR line. After most such failures
    /// m_bInited is false, and the next call loads again. Throws luabase::CLuaError when config.lua does not load
    /// or its address function fails.
    void init();

    /// Whether the configuration is loaded and of the version that this client understands.
    bool versionValid() const { return m_nVersionId == 2 && m_bInited; }

    QString log4cxxCfgFile() const;
    QString getTheme() { return m_strTheme; }
    ELoginDialogStyle getLoginType() const { return static_cast<ELoginDialogStyle>(m_globalInfo.m_nLoginDialogStyle); }
    bool isHaldenClient() const { return getLoginType() == LOGIN_STYLE_CUSTOMER_FIRM; }
    bool conciseStyle() const { return true; }

    double getBasketMinInterval() const { return m_nBasketStockMinInterval; }
    double getStockMinInterval() const { return m_dStockMinInterval; }
    double getFuturesMinInterval() const { return m_dFuturesMinInterval; }
    int getOrderFileTimeout() const { return m_nOrderFileTimeout; }
    int getQueryCompacInterval() const { return m_nQueryCompactInterval; }
    int getQueryPosInterval() const { return m_nQueryPosInterval; }
    int getPageQueryCompactMSecond() const { return m_nPageQueryCompactMSecond; }
    int getQueryRawInterval(int key) const; ///< -1 for a key without an interval
    int getCommandThreadNum() const { return m_nCommandThreadNum; }

    bool useMachTimeTranHkPriceType() const { return m_bUseMachTimeTranHkPriceType; }
    bool isQueryRawData() const { return m_bQueryRawData; }
    bool isFastApprovalCommand() const { return m_bFastApprovalCommand; }
    bool isUseQtFileWatcher() const { return m_bUseQtFileWatcher; }
    bool hasOutputTableConfigXmlAuth() const { return m_bOutputTableConfigXml; }
    bool hasNewCalcAuth(int platformId) const { return m_strUseNewCalc.count(platformId) != 0; }
    bool isMergeMulAssertByPt(int platformId) { return m_noPartAssertMerge.count(platformId) == 0; }

    /// Whether the national-cryptography ("gm") addresses and settings are the ones in force.
    bool isGmInForce() const { return !m_strGmCertificateAuthority.empty() && m_nIsUseSSL != 0; }

    // Trade platforms, then quote platforms. An unknown id gives a default record, whose m_nId is INT_MAX.
    vqservice::CPlatformInfo getPlatformSetting(int id) const { return m_futurePlatforms.value(id); }
    vqservice::CPlatformInfo getStkPlatformSetting(int id) const { return m_stockPlatforms.value(id); }
    vqservice::CPlatformInfo getCrdPlatformSetting(int id) const { return m_creditPlatforms.value(id); }
    vqservice::CPlatformInfo getOptPlatformSetting(int id) const { return m_stockOptionPlatforms.value(id); }
    vqservice::CPlatformInfo getHkPlatformSetting(int id) const { return m_hgtPlatforms.value(id); }
    vqservice::CPlatformInfo getSkPlatformSetting(int id) const { return m_sgtPlatforms.value(id); }
    vqservice::CPlatformInfo getNqPlatformSetting(int id) const { return m_new3BoardPlatforms.value(id); }
    vqservice::CPlatformInfo getGldPlatformSetting(int id) const { return m_goldPlatforms.value(id); }
    vqservice::CPlatformInfo getFtOptPlatformSetting(int id) const { return m_futureOptionPlatforms.value(id); }
    vqservice::CPlatformInfo getSPPlatformSetting(int id) const { return m_waiPanPlatforms.value(id); }
    vqservice::CPlatformInfo getObsPlatformSetting(int id) const { return m_wpibPlatforms.value(id); }
    vqservice::CPlatformInfo getNonPlatformSetting(int id) const { return m_nonPlatforms.value(id); }

    vqservice::CPlatformInfo getQuotePlatformSetting(int id) const { return m_futureQuotePlatforms.value(id); }
    vqservice::CPlatformInfo getStkQuotePlatformSetting(int id) const { return m_stockQuotePlatforms.value(id); }
    vqservice::CPlatformInfo getOptQuotePlatformSetting(int id) const { return m_stockOptionQuotePlatforms.value(id); }
    vqservice::CPlatformInfo getFtOptQuotePlatformSetting(int id) const
    {
        return m_futureOptionQuotePlatforms.value(id);
    }
    vqservice::CPlatformInfo getHkQuotePlatformSetting(int id) const { return m_hgtQuotePlatforms.value(id); }
    vqservice::CPlatformInfo getSkQuotePlatformSetting(int id) const { return m_sgtQuotePlatforms.value(id); }
    vqservice::CPlatformInfo getNqQuotePlatformSetting(int id) const { return m_new3BoardQuotePlatforms.value(id); }
    vqservice::CPlatformInfo getGldQuotePlatformSetting(int id) const { return m_goldQuotePlatforms.value(id); }
    vqservice::CPlatformInfo getSPQuotePlatformSetting(int id) const { return m_waiPanQuotePlatforms.value(id); }
    vqservice::CPlatformInfo getNonQuotePlatformSetting(int id) const { return m_nonPlatforms.value(id); }

    /// The quote platform's id, or 0. An unknown pair is entered with that 0, where getPlatformType can find it.
    int getTruePlatFromId(int brokerType, int quoterType);

    /// The lowest quoter type that has this quote platform, or 0.
    int getPlatformType(int brokerType, int platformId);

    /// The name in the address entry "name:ip:port" of the current login; empty when no entry matches.
    QString getLoginServerName();

    // Steps of init that a host may repeat. A missing customer.lua, or a key that it lacks, changes nothing,
    // except that a file without a theme gives "new".
    void loadAddrs(); ///< throws luabase::CLuaError like init
    void loadCodecConfig();
    void loadZqServiceSwitch();
    void loadUpdateInterval(); ///< also the company and the update user
    void loadIPSpeedPriority();
    void loadQuoterSpeedPriority();
    void loadTheme();
    void loadVantorLibUrl();
    void loadItsmLibUrl();

    // Writers of customer.lua. Each changes its own values in one step, or leaves the file as it is; none throws
    // or returns a result, and the members keep their new values either way. Run one at a time.

    /// Stores the address lists, the proxy and the four switches as the members hold them.
    void setAddrs();
    void setTheme(QString theme);

    /// Stores one port for all three entries of g_defaultPorts.
    void modifyProxyConfig(QString port);

    /// Stores the service address: the "gm" one when that is in force.
    void modifyServiceConfig(QString address);

    /// Takes the company's name from the object's text field "company", if it has one.
    void resetCompany(const bson::BSONObj& object);

    vqservice::CGlobalInfo m_globalInfo;
    vqservice::CVersionInfo m_versionInfo;

    PlatformTable m_futurePlatforms;
    PlatformTable m_stockPlatforms;
    PlatformTable m_creditPlatforms;
    PlatformTable m_stockOptionPlatforms;
    PlatformTable m_new3BoardPlatforms;
    PlatformTable m_nonPlatforms; ///< no list fills it
    PlatformTable m_hgtPlatforms;
    PlatformTable m_sgtPlatforms;
    PlatformTable m_goldPlatforms;
    PlatformTable m_waiPanPlatforms;
    PlatformTable m_wpibPlatforms;
    PlatformTable m_futureOptionPlatforms;
    QMap<QString, vqservice::CSingleOrderLimit> m_futureOrderLimits; ///< by upper-cased key
    PlatformTable m_futureQuotePlatforms;
    PlatformTable m_stockQuotePlatforms;
    PlatformTable m_stockOptionQuotePlatforms;
    PlatformTable m_new3BoardQuotePlatforms;
    PlatformTable m_hgtQuotePlatforms;
    PlatformTable m_sgtQuotePlatforms;
    PlatformTable m_goldQuotePlatforms;
    PlatformTable m_waiPanQuotePlatforms;
    PlatformTable m_futureOptionQuotePlatforms;
    QMap<int, QMap<int, int>> m_quoterPlatformIds;   ///< broker type, quoter type, quote platform id
    vqservice::CAlgorithmsParams m_algorithmsParams; ///< the host's own

    QMap<QString, QVector<QString>> m_addresses; ///< the lists "ordinary" and "gm" of "name:ip:port"
    QVector<QString> m_proxyAddresses;
    CProxySetting m_proxySetting;
    bool m_bSwitchZqService = false;
    int m_nUpdateInterval = kDefaultUpdateInterval;
    QString m_strCompany;
    QString m_strUpdateUser;
    bool m_bIPSpeedPriority = false;
    bool m_bQuoterSpeedPriority = false;
    QString m_strTheme;
    bool m_bUseLevelTwoDataPriority = false; ///< setAddrs stores it, but nothing loads it
    std::string m_strIpAddress = "0.0.0.0";  ///< the host's own
    std::string m_strUpdaterTagName;
    bool m_bIncrementUpdater = false;

    int m_nCascadePort = 0;
    int m_nCascadeUserInterval = 180;
    int m_nCascadeAccountInterval = 3;
    int m_nCascadeReadInterval = 0;
    int m_nComQueryInterval = 10;
    bool m_bDirectlyCascade = true;

    bool m_bUtf8ToGbk = false;
    bool m_bGbkToUtf8 = false;
    bool m_bFastProcessData = false;
    bool m_bMultiClient = true;
    bool m_bIncQueryEnable = true;
    bool m_bUserLocalStockListFirst = true;
    bool m_bExportFakeOrderWithoutOrder = true;
    bool m_bCreditOpVolumeUseLocal = true;
    bool m_bShowBrokerNameAbbr = false;

    QString m_strVantorLibUrl;
    QString m_strItsmLibUrl;
    bool m_bTableSwitch121 = false;
    QString m_strTableText122;
    QString m_strTableText123;
    QString m_strRiskUrl;
    std::string m_strTimeServers; ///< separated by ";"; a running CNetTime reads it from its own thread
    std::string m_strLocalMac;
    int m_nTableValue124 = 0;
    int m_HoldOnShortcutTime = 1;
    bool m_bVIPDisplay = false;
    std::string m_strPythonLibUrl;
    bool m_bShowLastLoginInfo = false;
    bool m_bFullIpv6 = false;
    std::string m_strItsmClientLibUrl;
    bool m_bDefaultOnSwitch = true; ///< the host's own
    bool m_bQueryRawData = false;
    std::set<int> m_strUseNewCalc; ///< platform ids; named after its JSON key

    std::string m_strGmCertServerAddr;
    std::string m_strGmCertificateAuthority;
    std::string m_strSslCaPath;
    std::string m_strGmSystemFlag;
    int m_nIsUseSSL = 0;
    int m_nMaxConnectNum = -1;

    QString m_strTallisH5Url;
    QString m_strTableText126;
    QString m_strLoginServerName;

    bool m_bInited = false;
    int m_nVersionId = 0;
    double m_nBasketStockMinInterval = 10.0; ///< named after its JSON key
    double m_dStockMinInterval = 1.0;
    double m_dFuturesMinInterval = 0.5;
    int m_nOrderFileTimeout = 60;
    bool m_bUseMachTimeTranHkPriceType = false;
    bool m_bOutputTableConfigXml = false;
    int m_nQueryCompactInterval = 30;
    int m_nPageQueryCompactMSecond = 30;
    int m_nQueryPosInterval = 10;
    std::map<int, int> m_queryRawInterval;
    int m_nCommandThreadNum = 4;
    bool m_bUseQtFileWatcher = true;
    bool m_bFastApprovalCommand = false;
    std::set<int> m_noPartAssertMerge; ///< platform ids

protected:
    void loadUseVIPConfig();

    /// Enters the quote platforms of the object's "content". Throws when that, or an item of it, is no object.
    void parseQuoterPlatforms(const bson::BSONObj& object, vqservice::EZQBrokerType type);

private:
    static constexpr int kDefaultUpdateInterval = 28800;

    utils::CStoredPassword m_storedProxyPassword;
};

} // namespace KS
