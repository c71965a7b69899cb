#pragma once

#include <ksplatform/records/Kinds.h>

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

} // namespace KS
