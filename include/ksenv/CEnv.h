#pragma once

#include <ksenv_export.h>
#include <ksplatform/base/CSingletonT.h>

#include <QObject>

#include <memory>

class QWidget;

namespace KS {
class KSENV_EXPORT CEnv;
}
extern template class utils::CSingletonT<KS::CEnv>;

namespace KS {

class CAlgorithmConfig;
class CConfig;
class CLocalBinFileMd5;
class CLocalConfig;
class CMarketNameConfig;
class CMsgService;
class CNetTime;
class CQuotersConfig;
class CTimeService;

/// Defined by the host; the library only keeps a pointer to it.
class ITradeClientAdaptor;

/// The root: creates and owns the client's configuration objects and services.
///
/// There is one, CEnv::instance(). The host creates, initialises and releases it on its main thread, while no other
/// thread uses the library; in between, any thread may call the getters. A getter gives null for an object that
/// does not exist (yet), and its pointer is good until CEnv::release(). That must not be called from a slot
/// which one of the objects' signals calls directly.
class CEnv : public QObject, public utils::CSingletonT<CEnv>
{
public:
    CEnv();
    ~CEnv() override;

    /// Creates the objects, and loads the client configuration, the algorithms and the market names. The working
    /// directory must be the executable's (setWorkDir).
    ///
    /// Runs once. What a loader throws passes to the caller; the objects made until then stay, and only a new root
    /// can try again.
    void init();

    /// Loads the server list; does nothing before init().
    void initQuote();

    CConfig* getConfig() { return m_pConfig.get(); }
    CQuotersConfig* getQuotersConfig() { return m_pQuotersConfig.get(); }
    CNetTime* getNetTime() { return m_pNetTime.get(); }
    CMsgService* getMsgService() { return m_pMsgService.get(); }
    CTimeService* getTimeService() { return m_pTimeService.get(); }
    CLocalConfig* getLocalConfig() { return m_pLocalConfig.get(); }
    CAlgorithmConfig* getAlgorithmConfig() { return m_pAlgorithmConfig.get(); }
    CLocalBinFileMd5* getLocalBinFileMd5() { return m_pLocalBinFileMd5.get(); }
    CMarketNameConfig* getMarketNameConfig() { return m_pMarketNameConfig.get(); }

    // The host's own objects. The root remembers them and never deletes them.
    QWidget* getMainWindow() const { return m_pMainWindow; }
    void setMainWindow(QWidget* window) { m_pMainWindow = window; }
    ITradeClientAdaptor* getTradeClientAdaptor() { return m_pTradeClientAdaptor; }
    void setTradeClientAdaptor(ITradeClientAdaptor* adaptor) { m_pTradeClientAdaptor = adaptor; }

private:
    bool m_bInit = false;
    std::unique_ptr<CConfig> m_pConfig;
    std::unique_ptr<CQuotersConfig> m_pQuotersConfig;
    std::unique_ptr<CNetTime> m_pNetTime; ///< like the two services after it, also a Qt child of the root
    std::unique_ptr<CMsgService> m_pMsgService;
    std::unique_ptr<CTimeService> m_pTimeService;
    std::unique_ptr<CLocalConfig> m_pLocalConfig;
    std::unique_ptr<CAlgorithmConfig> m_pAlgorithmConfig;
    std::unique_ptr<CLocalBinFileMd5> m_pLocalBinFileMd5;
    QWidget* m_pMainWindow = nullptr;
    ITradeClientAdaptor* m_pTradeClientAdaptor = nullptr;
    std::unique_ptr<CMarketNameConfig> m_pMarketNameConfig;
};

// The getters of CEnv::instance(). Called first, they create the root without initialising it.
KSENV_EXPORT CConfig* getConfig();
KSENV_EXPORT CQuotersConfig* getQuotersConfig();
KSENV_EXPORT CNetTime* getNetTime();
KSENV_EXPORT CMsgService* getMsgService();
KSENV_EXPORT CTimeService* getTimeService();
KSENV_EXPORT CLocalConfig* getLocalConfig();
KSENV_EXPORT CAlgorithmConfig* getAlgorithmConfig();
KSENV_EXPORT CLocalBinFileMd5* getLocalBinFileMd5();
KSENV_EXPORT CMarketNameConfig* getMarketNameConfig();

} // namespace KS
