#include <ksenv/CQuoterServerParam.h>

#include "config/ServerKinds.h"

#include <ksenv/Texts.h>
#include <ksplatform/text/Texts.h>

#include <QStringList>
#include <fmt/format.h>

#include <algorithm>

namespace KS {
namespace {

ServerLists::const_iterator listHolding(const ServerLists& lists, const QString& key)
{
    return std::find_if(lists.begin(), lists.end(), [&](const ServerList& list) { return list.contains(key); });
}

} // namespace

QString CQuoterServerParam::getKey() const
{
    return JW::sToQs(fmt::format("{0}_{1}_{2}_{3}_{4}", static_cast<int>(type), plateform, qsToUtf8String(servername),
                                 static_cast<int>(quotertype), qsToUtf8String(address)));
}

bool CQuoterServerParam::fromString(const QString& key, CQuoterServerParam& param)
{
    const QStringList pieces = key.split('_');
    if (pieces.size() < 5)
        return false;
    param.type = static_cast<vqservice::EZQBrokerType>(pieces[0].toInt());
    param.plateform = pieces[1].toInt();
    param.servername = pieces[2];
    param.quotertype = static_cast<EQuoterServerType>(pieces[3].toInt());
    param.address = pieces[4];
    return true;
}

QString CQuoterServerParam::getDisplayKey() const
{
    return JW::sToQs(fmt::format("{0}_{1}_{2}", static_cast<int>(quotertype), qsToUtf8String(address), port));
}

QString CQuoterServerParam::getFullAddress() const
{
    return JW::sToQs(utils::getAddrFromIpPort(qsToUtf8String(address), std::to_string(port)));
}

QString CQuoterServerParam::getNormalAddress() const
{
    return QStringLiteral("%1:%2").arg(address, QString::number(port));
}

bool CQuoterServerParam::isEqual(const CQuoterServerParam& other) const
{
    return type == other.type && quotertype == other.quotertype && plateform == other.plateform &&
           address == other.address && port == other.port;
}

quoter::ConnectionInfo CQuoterServerParam::toInfo() const
{
    quoter::ConnectionInfo info;
    info.brokerType = type;
    info.platform = plateform;
    info.serverName = qsToUtf8String(servername);
    info.loginAccount = qsToUtf8String(account);
    info.loginPassword = qsToUtf8String(password);
    info.addresses = {qsToUtf8String(getNormalAddress())};
    info.option = m_nInfoOption;
    return info;
}

CQuoterServersParam::CQuoterServersParam()
{
    for (const CServerKind& kind : kServerKinds) {
        m_servers.insert(kind.type, {});
        m_gmServers.insert(kind.type, {});
        m_quoterCurrent.insert(kind.type, {});
        m_traderCurrent.insert(kind.type, {});
    }
}

void CQuoterServersParam::clear()
{
    std::fill(m_servers.begin(), m_servers.end(), ServerList());
    std::fill(m_gmServers.begin(), m_gmServers.end(), ServerList());
    std::fill(m_quoterCurrent.begin(), m_quoterCurrent.end(), QString());
}

bool CQuoterServersParam::valid() const
{
    return holdsAServer(m_servers);
}

QString CQuoterServersParam::appendParam(CQuoterServerParam& param)
{
    const QString key = param.getKey();
    if (m_servers.contains(param.type))
        m_servers[param.type].insert(key, param);
    return key;
}

void CQuoterServersParam::setCurrent(EQuoterServerType serverType, vqservice::EZQBrokerType type, const QString& key)
{
    (serverType == QuoteServer ? m_quoterCurrent : m_traderCurrent).insert(type, key);
}

CQuoterServerParam CQuoterServersParam::getParam(vqservice::EZQBrokerType type, EQuoterServerType serverType,
                                                 const QString& address, bool) const
{
    const ServerList list = m_servers.value(type);
    const auto found = std::find_if(list.begin(), list.end(), [&](const CQuoterServerParam& server) {
        return server.quotertype == serverType &&
               (server.getFullAddress() == address || server.getNormalAddress() == address);
    });
    return found == list.end() ? CQuoterServerParam() : *found;
}

bool CQuoterServersParam::hasKey(const QString& key) const
{
    return listHolding(m_servers, key) != m_servers.cend();
}

CQuoterServerParam CQuoterServersParam::getParamFromKey(const QString& key)
{
    const auto list = listHolding(m_servers, key);
    return list == m_servers.cend() ? CQuoterServerParam() : list->value(key);
}

vqservice::EZQBrokerType CQuoterServersParam::getKeyType(const QString& key)
{
    const auto list = listHolding(m_servers, key);
    return list == m_servers.cend() ? vqservice::BROKER_TYPE_STOCK : list.key();
}

EQuoterServerType CQuoterServersParam::getKeyQuoterType(const QString& key)
{
    return getParamFromKey(key).quotertype;
}

} // namespace KS
