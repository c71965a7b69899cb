#include <ksenv/CQuotersConfig.h>

#include "config/ServerElements.h"
#include "config/ServerKinds.h"
#include "config/XmlFile.h"
#include "core/Log.h"

#include <ksenv/CConfig.h>
#include <ksenv/CEnv.h>
#include <ksenv/Texts.h>
#include <ksplatform/text/Texts.h>

#include <QFile>
#include <fmt/format.h>

#include <algorithm>

namespace KS {
namespace {

using vqservice::BROKER_TYPE_SHANGHAI_HK;
using vqservice::BROKER_TYPE_SHENZHEN_HK;

constexpr char kLogSource[] = "CQuotersConfig";
constexpr int kCurrentVersion = 1;

const QString g_strQuoterConfigFile = QStringLiteral("zqquoterconfig.xml");
const QString g_strQuoterConfigRoot = QStringLiteral("VQQuoterConfigFile");

void store(ServerLists& lists, const CQuoterServerParam& entry)
{
    lists[entry.type].insert(entry.getKey(), entry);
}

const char* describe(CXmlFile::EStatus failure)
{
    return failure == CXmlFile::NotOpened ? "1 open" : failure == CXmlFile::NotParsed ? "2 parse xml" : "3 empty doc";
}

enum class ESummary { Loaded, Saved };

/// What the log says about a file that has been loaded or saved. It names no account and no password.
std::string summary(const QString& path, const CQuoterServersParam& set, ESummary style)
{
    std::vector<std::string> kinds;
    for (auto list = set.m_servers.begin(); list != set.m_servers.end(); ++list) {
        const std::string quoter = qsToUtf8String(set.m_quoterCurrent.value(list.key()));
        const std::string trader = qsToUtf8String(set.m_traderCurrent.value(list.key()));
        kinds.push_back(fmt::format("[{0} : server num {1}, current {2}{3}]", static_cast<int>(list.key()),
                                    list->size(), quoter,
                                    style == ESummary::Loaded ? ", trade current " + trader : ""));
    }
    return fmt::format("file = {0}, m_bAutoChangeServer = {1}, m_bShowDlgOnLost = {2}, m_bHideAuto = {3}, "
                       "m_bReconnectOnlost = {4}, servers = {5}.)",
                       qsToUtf8String(path), set.m_bAutoChangeServer, set.m_bShowDlgOnLost, set.m_bHideAuto,
                       set.m_bReconnectOnlost, fmt::join(kinds, style == ESummary::Loaded ? "\n" : " "));
}

} // namespace

void fixWholeQuoteLevel(int& level)
{
    level = std::clamp(level, 1, 5);
}

CQuotersConfig::CQuotersConfig()
{
    KS_LOG(INFO, "QuoteConfig : clear by construct.");
}

CQuotersConfig::~CQuotersConfig()
{
    KS_LOG(INFO, "QuoteConfig : clear by destruct.");
}

bool CQuotersConfig::init()
{
    if (m_bInited)
        return true;

    KS_LOG(INFO, "QuoteConfig : load default begin.");
    initQuoterServer(defaultCopyOf(g_strQuoterConfigFile), m_defaultParam);

    const QString userCopy = userCopyOf(g_strQuoterConfigFile);
    if (!QFile::exists(userCopy)) {
        m_curParam = m_defaultParam;
        return m_bInited;
    }

    KS_LOG(INFO, "QuoteConfig : load user begin.");
    initQuoterServer(userCopy, m_curParam);
    if (!m_curParam.valid()) {
        KS_LOG(INFO, "QuoteConfig : local param is empty, restore param");
        const ServerLists gmServers = m_curParam.m_gmServers;
        restore();
        if (holdsAServer(gmServers))
            m_curParam.m_gmServers = gmServers; // or the next flush would erase them
    }
    return m_bInited;
}

bool CQuotersConfig::initQuoterServer(const QString& path, CQuoterServersParam& set)
{
    const CXmlFile file = readXmlFile(path, g_strQuoterConfigRoot);
    if (file.status != CXmlFile::Read) {
        KS_LOG(ERROR, "QuoteConfig : load from file error (%1%) : file = %2%", describe(file.status),
               qsToUtf8String(path));
        return false;
    }

    m_nConfigVersion = file.version;
    m_bInited = true;
    const QDomElement root = file.document.documentElement();
    loadQuoterServerSetting(root, set);

    // Read only so that the next flush writes them back.
    for (const CQuoterServerParam& entry : readEntries(JW::getSubElement(root, kGmServers.tag), kGmServers))
        store(set.m_gmServers, entry);

    KS_LOG(INFO, "QuoteConfig : load from file : %1%", summary(path, set, ESummary::Loaded));
    return true;
}

void CQuotersConfig::flush()
{
    const QString path = userCopyOf(g_strQuoterConfigFile);
    const auto fill = [this](QDomElement& root, QDomDocument& document) {
        saveGmServerSetting(root, document);
        saveQuoterServerSetting(root, document);
    };
    if (writeXmlFile(path, g_strQuoterConfigRoot, kCurrentVersion, fill))
        KS_LOG(INFO, "QuoteConfig : save to file : %1%", summary(path, m_curParam, ESummary::Saved));
    else
        KS_LOG(INFO, "QuoteConfig : save to file fail : %1%", qsToUtf8String(path));
}

void CQuotersConfig::restore()
{
    KS_LOG_BARE(
        INFO, fmt::format("QuoteConfig restore, lvalue: {0}, rvalue: {1}", m_curParam.valid(), m_defaultParam.valid()));
    m_curParam = m_defaultParam;
}

void CQuotersConfig::setConfig(const CQuoterServersParam& set)
{
    KS_LOG_BARE(INFO, fmt::format("QuoteConfig setConfig, lvalue: {0}, rvalue: {1}", m_curParam.valid(), set.valid()));
    if (set.valid())
        m_curParam = set;
}

void CQuotersConfig::loadQuoterServerSetting(const QDomElement& root, CQuoterServersParam& set)
{
    const QDomElement element = JW::getSubElement(root, kQuoterServers.tag);
    if (element.isNull())
        return;

    readSwitches(element, set);
    if (const std::optional<int> level = readLevel(element)) {
        set.m_nGlobalLocalWholeQuoteLevel = *level;
        fixWholeQuoteLevel(set.m_nGlobalLocalWholeQuoteLevel);
    }

    for (const CCurrentKeys& current : kCurrentKeys) {
        ServerKeys keys = readCurrentKeys(element, current);
        for (QString& key : keys)
            key = fixCurrentKey(key);
        const QString shenzhen = keys.take(BROKER_TYPE_SHENZHEN_HK);
        if (keys[BROKER_TYPE_SHANGHAI_HK].isEmpty())
            keys[BROKER_TYPE_SHANGHAI_HK] = shenzhen;
        (set.*current.keys).insert(keys);
    }

    for (CQuoterServerParam& entry : readEntries(element, kQuoterServers)) {
        if (entry.type == BROKER_TYPE_SHENZHEN_HK)
            entry.type = BROKER_TYPE_SHANGHAI_HK;
        store(set.m_servers, entry);
    }
}

void CQuotersConfig::loadGmServerSetting(const QDomElement& root, CQuoterServersParam& set)
{
    set.clear();
    const QDomElement element = JW::getSubElement(root, kGmServers.tag);
    if (element.isNull())
        return;

    readSwitches(element, set);
    const CConfig* client = KS::getConfig();
    set.m_bUseSsl = client && client->m_nIsUseSSL == 1;
    set.m_strSslCaPath = client ? JW::sToQs(client->m_strSslCaPath) : QString();
    set.m_nGlobalLocalWholeQuoteLevel = readLevel(element).value_or(set.m_nGlobalLocalWholeQuoteLevel);
    for (const CCurrentKeys& current : kCurrentKeys)
        (set.*current.keys).insert(readCurrentKeys(element, current));

    for (CQuoterServerParam& entry : readEntries(element, kGmServers)) {
        entry.m_bUseSsl = set.m_bUseSsl;
        entry.m_strSslCaPath = set.m_strSslCaPath;
        store(set.m_servers, entry);
    }
}

void CQuotersConfig::saveQuoterServerSetting(QDomElement& root, QDomDocument& document)
{
    root.appendChild(writeElement(document, kQuoterServers, m_curParam));
}

void CQuotersConfig::saveGmServerSetting(QDomElement& root, QDomDocument& document)
{
    root.appendChild(writeElement(document, kGmServers, m_curParam));
}

QString CQuotersConfig::fixCurrentKey(const QString& key)
{
    CQuoterServerParam entry;
    return m_nConfigVersion != kCurrentVersion && CQuoterServerParam::fromString(key, entry) ? entry.getKey() : key;
}

} // namespace KS
