#pragma once

#include <ksenv_export.h>
#include <ksplatform/records/Records.h>

#include <QString>

#include <string>

// Display texts and classes of the trading kinds. An unknown kind or a null record is never an error.
// Any thread may call these, except for getLocalInfo.

namespace KS {

/// An operation code. Every line of business owns a block of them; see isMatchTradeOptTraderType.
enum ETradeOperationType : int {};

/// The text of one trader bit; empty for any other value, sums of bits included. The hedge type tells ETF
/// arbitrage from ETF creation and redemption.
KSENV_EXPORT QString zqTradeTypeToString(vqservice::EZqTraderType type, vqservice::EZqHedgeType hedgeType);

/// The text of a broker kind. That of the share-transfer market depends on the enabled modules.
KSENV_EXPORT QString zqBrokerTypeToString(int type);

/// The same, but here the flag says whether the share-transfer market is shown as the Beijing exchange.
KSENV_EXPORT QString zqBrokerTypeToString(int type, bool isBeijing);

/// Whether an instrument of the share-transfer market counts as one of the Beijing exchange.
KSENV_EXPORT bool isNeeqForBeijing(const boost::shared_ptr<vqservice::CInstrumentDetail>& instrument);

/// These replace the share-transfer market's id or name by the Beijing exchange's for such an instrument.
KSENV_EXPORT std::string zqMarketIdToString(const std::string& marketId,
                                            const boost::shared_ptr<vqservice::CInstrumentDetail>& instrument);
KSENV_EXPORT std::string zqMarketNameToString(const std::string& marketName,
                                              const boost::shared_ptr<vqservice::CInstrumentDetail>& instrument);

KSENV_EXPORT bool isCommonBuySell(ETradeOperationType operation);
KSENV_EXPORT bool isSupportInsititution(ETradeOperationType operation);
KSENV_EXPORT bool isBJConvertibleBond(ETradeOperationType operation);
KSENV_EXPORT bool isCreditBlockTrading(ETradeOperationType operation);

/// Whether the operation belongs to that line of business.
KSENV_EXPORT bool isMatchTradeOptTraderType(ETradeOperationType operation, vqservice::EZqTraderType type);

KSENV_EXPORT bool isMatchAccountBrokerType(boost::shared_ptr<vqservice::CAccountInfo> account, int brokerType);

/// The text by which this terminal identifies itself. Reads the configuration, so it is for the host's thread;
/// empty before CEnv::init.
KSENV_EXPORT std::string getLocalInfo(const std::string& text);

} // namespace KS
