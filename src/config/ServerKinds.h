#pragma once

#include <ksenv/CQuoterServerParam.h>

#include <algorithm>

namespace KS {

/// A broker kind that has servers, and the ending of its two current-server attributes in the list file.
struct CServerKind
{
    vqservice::EZQBrokerType type;
    const char* suffix;
};

inline constexpr CServerKind kServerKinds[] = {
    {vqservice::BROKER_TYPE_STOCK, "stock"},
    {vqservice::BROKER_TYPE_FUTURE, "future"},
    {vqservice::BROKER_TYPE_STOCK_OPTION, "option"},
    {vqservice::BROKER_TYPE_NEEQ, "neeq"},
    {vqservice::BROKER_TYPE_SHANGHAI_HK, "hkstock"},
    {vqservice::BROKER_TYPE_SHENZHEN_HK, "skstock"},
    {vqservice::BROKER_TYPE_FUTURE_OPTION, "future_option"},
    {vqservice::BROKER_TYPE_GOLD, "gold"},
    {vqservice::BROKER_TYPE_FOREIGN_FUTURE, "outerfuture"},
};

inline bool holdsAServer(const ServerLists& lists)
{
    return std::any_of(lists.begin(), lists.end(), [](const ServerList& list) { return !list.isEmpty(); });
}

} // namespace KS
