#include "config/ServerElements.h"

#include "config/ServerKinds.h"

#include <ksenv/Texts.h>
#include <ksplatform/text/Texts.h>

#include <QStringList>

namespace KS {
namespace {

constexpr std::pair<const char*, bool CQuoterServersParam::*> kSwitches[] = {
    {"reconnectonlost", &CQuoterServersParam::m_bReconnectOnlost},
    {"autochangeserver", &CQuoterServersParam::m_bAutoChangeServer},
    {"showdlgonlost", &CQuoterServersParam::m_bShowDlgOnLost},
    {"autohide", &CQuoterServersParam::m_bHideAuto},
};

constexpr char kLevel[] = "globallocalwholequotelevel";

const QString kServerName = QStringLiteral("servername");
const QString kPlatform = QStringLiteral("plateform");
const QString kAddress = QStringLiteral("address");
const QString kPort = QStringLiteral("port");
const QString kType = QStringLiteral("type");
const QString kQuoterType = QStringLiteral("quotertype");
const QString kAccount = QStringLiteral("account");
const QString kPassword = QStringLiteral("password");
const QString kMarkets = QStringLiteral("markets");

template <class Enum>
void readIfPresent(const QDomElement& element, const QString& name, Enum& value)
{
    if (element.hasAttribute(name))
        value = static_cast<Enum>(element.attribute(name).toInt());
}

CQuoterServerParam readEntry(const QDomElement& element, const CServerElement& which)
{
    CQuoterServerParam entry;
    entry.servername = element.attribute(kServerName);
    entry.plateform = element.attribute(kPlatform).toInt();
    entry.address = element.attribute(kAddress).trimmed();
    entry.port = element.attribute(kPort).toInt();
    readIfPresent(element, kType, entry.type);
    readIfPresent(element, kQuoterType, entry.quotertype);
    entry.account = element.attribute(kAccount);
    entry.password = JW::sToQs(
        entry.m_storedPassword.open(qsToUtf8String(entry.account), qsToUtf8String(element.attribute(kPassword))));

    if (const QString markets = element.attribute(kMarkets); which.hasMarkets && !markets.isEmpty()) {
        const QStringList codes = markets.split('|');
        entry.markets = {codes.begin(), codes.end()};
    }
    return entry;
}

QDomElement writeEntry(QDomDocument& document, const CServerElement& which, CQuoterServerParam& entry)
{
    QDomElement element = document.createElement(which.entryTag);
    element.setAttribute(kServerName, entry.servername);
    element.setAttribute(kPlatform, entry.plateform);
    element.setAttribute(kAddress, entry.address);
    element.setAttribute(kPort, entry.port);
    element.setAttribute(kType, entry.type);
    element.setAttribute(kQuoterType, entry.quotertype);
    element.setAttribute(kAccount, entry.account);
    element.setAttribute(kPassword, JW::sToQs(entry.m_storedPassword.protect(qsToUtf8String(entry.account),
                                                                             qsToUtf8String(entry.password))));
    if (which.hasMarkets)
        element.setAttribute(kMarkets, entry.markets.values().join('|'));
    return element;
}

} // namespace

void readSwitches(const QDomElement& element, CQuoterServersParam& set)
{
    for (const auto& [name, member] : kSwitches)
        set.*member = element.attribute(name).toInt() == 1;
}

std::optional<int> readLevel(const QDomElement& element)
{
    return element.hasAttribute(kLevel) ? std::optional(element.attribute(kLevel).toInt()) : std::nullopt;
}

ServerKeys readCurrentKeys(const QDomElement& element, const CCurrentKeys& which)
{
    ServerKeys keys;
    for (const CServerKind& kind : kServerKinds)
        keys.insert(kind.type, element.attribute(QString(which.prefix) + kind.suffix));
    return keys;
}

std::vector<CQuoterServerParam> readEntries(const QDomElement& element, const CServerElement& which)
{
    const QDomNodeList nodes = element.elementsByTagName(which.entryTag);
    std::vector<CQuoterServerParam> entries;
    entries.reserve(nodes.size());
    for (int i = 0; i < nodes.size(); ++i)
        entries.push_back(readEntry(nodes.at(i).toElement(), which));
    return entries;
}

QDomElement writeElement(QDomDocument& document, const CServerElement& which, CQuoterServersParam& set)
{
    QDomElement element = document.createElement(which.tag);
    for (ServerList& list : set.*which.lists) {
        for (CQuoterServerParam& entry : list)
            element.appendChild(writeEntry(document, which, entry));
    }

    for (const auto& [name, member] : kSwitches)
        element.setAttribute(name, set.*member ? 1 : 0);
    element.setAttribute(kLevel, set.m_nGlobalLocalWholeQuoteLevel);
    for (const CCurrentKeys& current : kCurrentKeys) {
        for (const CServerKind& kind : kServerKinds)
            element.setAttribute(QString(current.prefix) + kind.suffix, (set.*current.keys)[kind.type]);
    }
    return element;
}

} // namespace KS
