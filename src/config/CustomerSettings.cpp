// CConfig's readers and writers of the per-installation settings: customer.lua, and the addresses that config.lua
// makes of it.

#include <ksenv/CConfig.h>

#include "config/CCustomerFile.h"
#include "config/StrictFields.h"
#include "core/Log.h"

#include <ksenv/CEnv.h>
#include <ksenv/Texts.h>
#include <ksplatform/lua/LuaConfig.h>
#include <ksplatform/text/CodePages.h>
#include <ksplatform/text/Configuration.h>
#include <ksplatform/text/Texts.h>

namespace KS {
namespace {

constexpr char kLogSource[] = "CConfig";

constexpr char kOrdinaryList[] = "ordinary";
constexpr char kGmList[] = "gm";

constexpr char kUpdateUrlKey[] = "g_update_url";
constexpr char kServiceSwitchKey[] = "g_bswitchZqservice";
constexpr char kIpSpeedKey[] = "g_bIPSpeedPriority";
constexpr char kQuoterSpeedKey[] = "g_bQuoterSpeedPriority";
constexpr char kThemeKey[] = "g_theme";
constexpr char kCompanyKey[] = "g_company";
constexpr char kDefaultPortsKey[] = "g_defaultPorts";

/// The switches that setAddrs stores. A missing one goes behind the one before it.
constexpr std::pair<const char*, bool CConfig::*> kStoredSwitches[] = {
    {kServiceSwitchKey, &CConfig::m_bSwitchZqService},
    {kIpSpeedKey, &CConfig::m_bIPSpeedPriority},
    {kQuoterSpeedKey, &CConfig::m_bQuoterSpeedPriority},
    {"m_bUseLevelTwoDataPriority", &CConfig::m_bUseLevelTwoDataPriority},
};

std::optional<CLuaText::CValue> readSetting(const char* key)
{
    std::optional<CCustomerFile> file = CCustomerFile::read();
    return file ? file->lua().value(key) : std::nullopt;
}

void readSwitch(const char* key, bool& target)
{
    if (const auto value = readSetting(key))
        target = value->isString || value->text != "false";
}

void readText(const char* key, QString& target)
{
    if (const auto value = readSetting(key))
        target = value->text;
}

std::string addressText()
{
    luabase::LuaConfig lua;
    lua.init("../config/config.lua");
    return lua.getConfig("getZqClientConfig");
}

/// Lua hands values on as the bytes of their file, and every save of customer.lua may change that file's encoding.
std::string toUtf8(std::string bytes, const std::optional<CCustomerFile>& file)
{
    if (const std::optional<QString> text = file ? file->recognise(bytes) : std::nullopt)
        return text->toStdString();
    utils::safeGbk2Utf8(bytes);
    return bytes;
}

QVector<QString> splitAddresses(const std::string& list)
{
    return JW::sToQs(list).split(',', Qt::SkipEmptyParts).toVector();
}

QString joinAddresses(const QVector<QString>& addresses)
{
    return addresses.toList().join(',');
}

QString field(const QString& key, const QString& expression)
{
    return key + " = " + expression;
}

using TextFields = std::vector<std::pair<QString, QString>>;

/// A table of texts for `key`, closing at `indent`. Fields that the file's own table has beyond these are kept.
QString table(const CLuaText& lua, const char* key, int indent, const TextFields& texts)
{
    QStringList names;
    QStringList fields;
    for (const auto& [name, text] : texts) {
        names << name;
        fields << field(name, quoteLua(text));
    }

    QString expression = "{\n";
    for (const QString& each : fields + lua.otherFields(key, names))
        expression += QString(indent + 4, ' ') + each + ",\n";
    return expression + QString(indent, ' ') + '}';
}

void writeBlock(CLuaText& lua, const char* key, const TextFields& texts)
{
    const QString expression = table(lua, key, 8, texts);
    if (!lua.assign(key, expression) && !lua.insertAfterSecondTable(field(key, expression)))
        lua.insertIntoFirstTable(field(key, expression));
}

void writeLine(CLuaText& lua, const char* key, const QString& expression, const char* anchor)
{
    if (!lua.assign(key, expression) && !lua.insertAfter(anchor, field(key, expression)))
        lua.insertIntoFirstTable(field(key, expression));
}

/// Throws utils::CPasswordError.
TextFields fieldsOf(const CProxySetting& proxy, utils::CStoredPassword& password)
{
    return {
        {"type", JW::formatIntNumber(proxy.m_nProxyType, 0, JW::NUMBER_PLAIN)},
        {"ip", JW::sToQs(proxy.m_strProxyIp)},
        {"port", JW::formatIntNumber(proxy.m_nProxyPort, 0, JW::NUMBER_PLAIN)},
        {"username", JW::sToQs(proxy.m_strProxyUsername)},
        {"password", JW::sToQs(password.protect(proxy.m_strProxyUsername, proxy.m_strProxyPassword))},
    };
}

} // namespace

void CConfig::loadCodecConfig()
{
    readSwitch("g_utf82gbk", m_bUtf8ToGbk);
    readSwitch("g_gbk2utf8", m_bGbkToUtf8);
}

void CConfig::loadZqServiceSwitch()
{
    readSwitch(kServiceSwitchKey, m_bSwitchZqService);
}

void CConfig::loadUpdateInterval()
{
    if (const auto interval = readSetting("g_update_interval"))
        m_nUpdateInterval = interval->text.isEmpty() ? kDefaultUpdateInterval : interval->text.toInt();
    readText(kCompanyKey, m_strCompany);
    readText("g_update_user", m_strUpdateUser);
}

void CConfig::loadIPSpeedPriority()
{
    readSwitch(kIpSpeedKey, m_bIPSpeedPriority);
}

void CConfig::loadQuoterSpeedPriority()
{
    readSwitch(kQuoterSpeedKey, m_bQuoterSpeedPriority);
}

void CConfig::loadTheme()
{
    if (std::optional<CCustomerFile> file = CCustomerFile::read()) {
        const auto theme = file->lua().value(kThemeKey);
        m_strTheme = theme && theme->isString && !theme->text.isEmpty() ? theme->text : "new";
    }
}

void CConfig::loadUseVIPConfig()
{
    readSwitch("m_bVIPDisplay", m_bVIPDisplay);
}

void CConfig::loadAddrs()
{
    const std::string text = addressText();
    KS_LOG_METHOD_ASYNC(INFO, "before Configuration parse....");
    utils::Configuration settings("", true);
    settings.parse(text);

    const std::optional<CCustomerFile> file = CCustomerFile::read();
    const auto read = [&](const char* section, const char* key) { return toUtf8(settings.read(section, key), file); };

    for (const auto& [key, list] : {std::pair("server", kOrdinaryList), std::pair("gmserver", kGmList)}) {
        if (const std::string addresses = read("zqaddress", key); !addresses.empty())
            m_addresses[list] = splitAddresses(addresses);
    }
    const QVector<QString> knownProxies = m_proxyAddresses;
    for (const QString& address : splitAddresses(read("zqaddress", "proxy"))) {
        if (!knownProxies.contains(address))
            m_proxyAddresses << address;
    }

    m_strGmCertServerAddr = read("client_zqservice", "gmCertServerAddr");
    m_strGmCertificateAuthority = read("client_zqservice", "gmCertificateAuthority");
    m_strSslCaPath = read("client_zqservice", "sslCaPath");
    m_nIsUseSSL = settings.readInt("client_zqservice", "isUseSSL", 0);
    m_nMaxConnectNum = settings.readInt("client_zqservice", "maxConnectNum", -1);
    m_strGmSystemFlag = read("client_zqservice", "gmSystemFlag");

    CProxySetting& proxy = m_proxySetting;
    proxy.m_nProxyType = settings.readInt("zqproxy", "type", 0);
    proxy.m_strProxyIp = read("zqproxy", "ip");
    proxy.m_nProxyPort = settings.readInt("zqproxy", "port", 0);
    proxy.m_strProxyUsername = read("zqproxy", "username");
    proxy.m_strProxyPassword = m_storedProxyPassword.open(proxy.m_strProxyUsername, read("zqproxy", "password"));

    m_nCascadePort = settings.readInt("app", "cascadePort", 56032);
    m_nCascadeUserInterval = settings.readInt("app", "cascadeUserInterval", 600);
    m_nCascadeAccountInterval = settings.readInt("app", "cascadeAccountInterval", 300);
    m_nCascadeReadInterval = settings.readInt("app", "cascadeReadInterval", 1);
    m_bDirectlyCascade = settings.readInt("app", "directlyCascade", 1) != 0;
}

void CConfig::setAddrs()
{
    std::optional<CCustomerFile> file = CCustomerFile::read();
    if (!file)
        return;

    writeBlock(file->lua(), "zqaddress",
               {{"server", joinAddresses(m_addresses[kOrdinaryList])},
                {"proxy", joinAddresses(m_proxyAddresses)},
                {"gmserver", joinAddresses(m_addresses[kGmList])}});
    try {
        writeBlock(file->lua(), "zqproxy", fieldsOf(m_proxySetting, m_storedProxyPassword));
    } catch (const utils::CPasswordError& error) {
        KS_LOG_BARE(WARN, "customer.lua not saved: %1%", error.what());
        return;
    }

    const char* anchor = kUpdateUrlKey;
    for (const auto& [key, member] : kStoredSwitches)
        writeLine(file->lua(), key, this->*member ? "true" : "false", std::exchange(anchor, key));
    file->save();
}

void CConfig::setTheme(QString theme)
{
    m_strTheme = theme;
    std::optional<CCustomerFile> file = CCustomerFile::read();
    if (!file)
        return;

    const QString before = file->lua().source();
    writeLine(file->lua(), kThemeKey, quoteLua(theme), kUpdateUrlKey);
    if (file->lua().source() != before)
        file->save();
}

void CConfig::modifyProxyConfig(QString port)
{
    std::optional<CCustomerFile> file = CCustomerFile::read();
    if (!file)
        return;

    CLuaText& lua = file->lua();
    const QString ports =
        table(lua, kDefaultPortsKey, 4, {{"proxy", port}, {"proxy_backup", port}, {"zqquoter", port}});
    if (!lua.assign(kDefaultPortsKey, ports))
        lua.insertIntoFirstTable(field(kDefaultPortsKey, ports));
    file->save();
}

void CConfig::modifyServiceConfig(QString address)
{
    std::optional<CCustomerFile> file = CCustomerFile::read();
    if (!file)
        return;

    const CConfig* ofTheRoot = getConfig();
    const char* key = (ofTheRoot ? ofTheRoot : this)->isGmInForce() ? "g_zqgmservice_address" : "g_zqservice_address";
    if (!file->lua().assign(key, quoteLua(address)))
        file->lua().insertBefore(kDefaultPortsKey, field(key, quoteLua(address)));
    file->save();
}

void CConfig::resetCompany(const bson::BSONObj& object)
{
    std::string name;
    if (!readBsonStringField(name, object, "company"))
        return;
    KS_LOG_BARE_ASYNC(INFO, "reset company from %1% to %2%", qsToUtf8String(m_strCompany), name);
    if (JW::sToQs(name) == m_strCompany)
        return;

    m_strCompany = JW::sToQs(name);
    if (std::optional<CCustomerFile> file = CCustomerFile::read()) {
        file->lua().assign(kCompanyKey, quoteLua(m_strCompany));
        file->save();
    }
}

QString CConfig::getLoginServerName()
{
    for (const QString& entry : qAsConst(m_addresses[isGmInForce() ? kGmList : kOrdinaryList])) {
        const QStringList pieces = entry.split(':');
        if (pieces.size() == 3 && qsToUtf8String(pieces[1] + ':' + pieces[2]) == m_globalInfo.m_strLocalInfoText)
            return m_strLoginServerName = pieces[0];
    }
    return {};
}

} // namespace KS
