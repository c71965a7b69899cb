#pragma once

#include <ksenv_export.h>

#include <array>
#include <string>

// Texts that the client's programs have in common. The library itself reads none of them.

namespace KS {

extern KSENV_EXPORT const std::array<std::string, 19> g_codeStrings;
extern KSENV_EXPORT const std::string g_systemWord;
extern KSENV_EXPORT const std::array<std::string, 13> g_applicationNames;

/// For each kind of risk control its plain, its polling and its test task.
extern KSENV_EXPORT const std::array<std::string, 21> g_riskControlTaskNames;
extern KSENV_EXPORT const std::array<std::string, 3> g_separators;

/// Four groups of nine exchange codes of repurchase products, with "/" after the second group.
extern KSENV_EXPORT const std::array<std::string, 37> g_repoProductCodes;

/// ISO 4217 numbers of CNY, USD, HKD, CAD, JPY, AUD, CHF, GBP, SGD, NZD, MOP, KRW and EUR.
extern KSENV_EXPORT const std::array<std::string, 13> g_currencyCodes;
extern KSENV_EXPORT const std::array<std::string, 36> g_moduleNames;
extern KSENV_EXPORT const std::array<std::string, 8> g_tradeWords;
extern KSENV_EXPORT const std::string g_maxDate;

} // namespace KS
