#pragma once

#include <ksenv/CQuoterServerParam.h>

#include <QDomDocument>

#include <optional>
#include <vector>

// The two server elements of zqquoterconfig.xml, attribute by attribute. A missing attribute reads as an empty
// text or as 0, unless the comment says otherwise.

namespace KS {

struct CServerElement
{
    const char* tag;
    const char* entryTag;
    ServerLists CQuoterServersParam::*lists; ///< where a set keeps this element's entries
    bool hasMarkets;
};

inline constexpr CServerElement kQuoterServers{"QuoterServers", "QuoterServer", &CQuoterServersParam::m_servers, true};
inline constexpr CServerElement kGmServers{"GmServers", "GmServer", &CQuoterServersParam::m_gmServers, false};

/// The current quote servers or the current trade servers, and the beginning of their attributes' names.
struct CCurrentKeys
{
    ServerKeys CQuoterServersParam::*keys;
    const char* prefix;
};

inline constexpr CCurrentKeys kCurrentKeys[] = {
    {&CQuoterServersParam::m_quoterCurrent, "quoter_current_"},
    {&CQuoterServersParam::m_traderCurrent, "trader_current_"},
};

void readSwitches(const QDomElement& element, CQuoterServersParam& set);

/// Nothing when the attribute is missing.
std::optional<int> readLevel(const QDomElement& element);

/// The keys of all nine kinds, as they stand.
ServerKeys readCurrentKeys(const QDomElement& element, const CCurrentKeys& which);

/// In document order. An entry without a type or a quotertype keeps the default one.
std::vector<CQuoterServerParam> readEntries(const QDomElement& element, const CServerElement& which);

/// Gives the set an empty key for each of the nine kinds that lacks one. Throws utils::CPasswordError.
QDomElement writeElement(QDomDocument& document, const CServerElement& which, CQuoterServersParam& set);

} // namespace KS
