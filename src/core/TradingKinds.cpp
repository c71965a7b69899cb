#include <ksenv/TradingKinds.h>

#include <ksenv/CConfig.h>
#include <ksenv/CEnv.h>
#include <ksenv/Texts.h>
#include <ksplatform/lua/LuaModuleCtrl.h>
#include <ksplatform/text/Texts.h>
#include <ksplatform/trading/TradingBase.h>

#include <algorithm>

namespace KS {
namespace {

using namespace vqservice;

constexpr char kShareTransfer[] = "全国股转";
constexpr char kBeijingExchange[] = "北交所";

/// Operation codes from `first` to `last`; by default none.
struct CCodes
{
    int first = 1;
    int last = 0;

    bool contains(int code) const { return code >= first && code <= last; }
};

struct CTraderKind
{
    EZqTraderType type;
    const char* text;
    CCodes codes = {};
    CCodes moreCodes = {};
};

constexpr CTraderKind kTraderKinds[] = {
    {TRADER_TYPE_STOCK, "股票", {101, 132}},
    {TRADER_TYPE_FUTURE, "期货", {11, 17}},
    {TRADER_TYPE_COMBINATION, "组合交易", {1001, 1009}},
    {TRADER_TYPE_MARGIN, "融资融券", {2001, 2017}},
    {TRADER_TYPE_GOLD, "贵金属", {8001, 8003}},
    {TRADER_TYPE_STOCK_OPTION, "股票期权", {3001, 3009}},
    {TRADER_TYPE_FOREIGN, "外盘", {13001, 13006}, {101001, 101001}},
    {TRADER_TYPE_HK_CONNECT, "港股通", {9001, 9005}},
    {TRADER_TYPE_NEEQ, kShareTransfer, {5001, 5012}},
    {TRADER_TYPE_OTC, "场外业务", {15001, 15004}},
    {TRADER_TYPE_FUTURE_OPTION, "期货期权", {4001, 4004}},
    {TRADER_TYPE_OVERSEAS_ELECTRONIC, "境外电子盘", {24001, 24001}},
    {TRADER_TYPE_ETF, "ETF申赎", {7001, 7008}},
    {TRADER_TYPE_QUERY_ALL, "全业务查询"},
    {TRADER_TYPE_SHENZHEN_HK, "深港通", {10001, 10003}},
    {TRADER_TYPE_INTERBANK, "银行间交易", {11001, 11015}},
    {TRADER_TYPE_INTRADAY, "日内回转"},
    {TRADER_TYPE_DIGITAL_CURRENCY, "数字货币"},
    {TRADER_TYPE_PORTFOLIO, "投组管理"},
    {TRADER_TYPE_FIXED_INCOME, "固收业务"},
    {TRADER_TYPE_WEALTH, "券商理财"},
    {TRADER_TYPE_RETURN_SWAP, "收益互换", {20001, 20002}},
    {TRADER_TYPE_QUICK, "快捷交易"},
    {TRADER_TYPE_CUSTODY_TRANSFER, "转托管", {17001, 17002}},
    {TRADER_TYPE_RATE_SWAP, "利率互换", {16001, 16001}},
    {TRADER_TYPE_BOND_BIDDING, "债券投标", {21001, 21001}},
    {TRADER_TYPE_OFFLINE_SUBSCRIPTION, "网下申购", {22001, 22002}},
    {TRADER_TYPE_TRANSFER_ENTRY, "转账录入", {23000, 23000}},
};

struct CBrokerKind
{
    EZQBrokerType type;
    const char* text;
};

constexpr CBrokerKind kBrokerKinds[] = {
    {BROKER_TYPE_FUTURE, "期货"},
    {BROKER_TYPE_STOCK, "股票"},
    {BROKER_TYPE_CREDIT, "信用"},
    {BROKER_TYPE_GOLD, "贵金属"},
    {BROKER_TYPE_FUTURE_OPTION, "期货期权"},
    {BROKER_TYPE_STOCK_OPTION, "股票期权"},
    {BROKER_TYPE_SHANGHAI_HK, "港股通"},
    {BROKER_TYPE_SHENZHEN_HK, "港股通"},
    {BROKER_TYPE_FOREIGN_1, "外盘"},
    {BROKER_TYPE_FOREIGN_2, "外盘"},
    {BROKER_TYPE_FOREIGN_3, "外盘"},
    {BROKER_TYPE_FOREIGN_FUTURE, "外盘"},
    {BROKER_TYPE_DIGITAL_CURRENCY, "数字货币"},
    {BROKER_TYPE_FOREIGN_IB, "IB外盘"},
};

template <class Kind, size_t Count>
const Kind* findKind(const Kind (&kinds)[Count], int type)
{
    const Kind* found = std::find_if(kinds, kinds + Count, [type](const Kind& kind) { return kind.type == type; });
    return found == kinds + Count ? nullptr : found;
}

bool isAmong(int code, std::initializer_list<CCodes> blocks)
{
    return std::any_of(blocks.begin(), blocks.end(), [code](const CCodes& codes) { return codes.contains(code); });
}

/// Where the Beijing exchange's stocks are traded with all other stocks, this market goes by its own name alone.
QString shareTransferText()
{
    const auto modules = std::string("mdl_auth") << std::string("mdl_auth_bj_merge_stock");
    return utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance()->checkModule(modules) ? kShareTransfer
                                                                                           : "北证/股转";
}

} // namespace

QString zqTradeTypeToString(EZqTraderType type, EZqHedgeType hedgeType)
{
    if (type == TRADER_TYPE_NEEQ)
        return shareTransferText();
    if (type == TRADER_TYPE_ETF && (hedgeType == HEDGE_TYPE_ETF_ARBITRAGE_1 || hedgeType == HEDGE_TYPE_ETF_ARBITRAGE_2))
        return "ETF套利";
    const CTraderKind* kind = findKind(kTraderKinds, type);
    return kind ? kind->text : QString();
}

QString zqBrokerTypeToString(int type)
{
    if (type == BROKER_TYPE_NEEQ)
        return shareTransferText();
    const CBrokerKind* kind = findKind(kBrokerKinds, type);
    return kind ? kind->text : "未知";
}

QString zqBrokerTypeToString(int type, bool isBeijing)
{
    if (type == BROKER_TYPE_NEEQ)
        return isBeijing ? kBeijingExchange : kShareTransfer;
    return zqBrokerTypeToString(type);
}

bool isNeeqForBeijing(const boost::shared_ptr<CInstrumentDetail>& instrument)
{
    if (!instrument)
        return false;
    if (isSelection(instrument->m_nSelectionCode) || isSuetransaction(instrument->m_nSuetransactionCode))
        return true;
    return instrument->m_nKindCode == 5 && instrument->m_strClassLetter == "F" &&
           (instrument->m_strSubclassLetter == "I" || instrument->m_strSubclassLetter == "F");
}

std::string zqMarketIdToString(const std::string& marketId, const boost::shared_ptr<CInstrumentDetail>& instrument)
{
    return marketId == "NEEQ" && isNeeqForBeijing(instrument) ? "BJ" : marketId;
}

std::string zqMarketNameToString(const std::string& marketName, const boost::shared_ptr<CInstrumentDetail>& instrument)
{
    return marketName == kShareTransfer && isNeeqForBeijing(instrument) ? kBeijingExchange : marketName;
}

bool isCommonBuySell(ETradeOperationType operation)
{
    return isAmong(operation, {{11, 11},
                               {101, 102},
                               {1001, 1003},
                               {2001, 2003},
                               {3001, 3001},
                               {4001, 4001},
                               {9001, 9003},
                               {13001, 13001},
                               {24001, 24001}});
}

bool isSupportInsititution(ETradeOperationType operation)
{
    return isAmong(operation, {{11, 11},
                               {101, 102},
                               {2001, 2003},
                               {3001, 3001},
                               {4001, 4001},
                               {5002, 5002},
                               {5005, 5005},
                               {9001, 9002},
                               {10001, 10002}});
}

bool isBJConvertibleBond(ETradeOperationType operation)
{
    return isAmong(operation, {{127, 132}});
}

bool isCreditBlockTrading(ETradeOperationType operation)
{
    return isAmong(operation, {{2012, 2016}});
}

bool isMatchTradeOptTraderType(ETradeOperationType operation, EZqTraderType type)
{
    const CTraderKind* kind = findKind(kTraderKinds, type);
    return kind && isAmong(operation, {kind->codes, kind->moreCodes});
}

bool isMatchAccountBrokerType(boost::shared_ptr<CAccountInfo> account, int brokerType)
{
    return account && account->m_nBrokerType == brokerType;
}

std::string getLocalInfo(const std::string& text)
{
    const CConfig* config = getConfig();
    if (!config)
        return {};
    const CGlobalInfo& global = config->m_globalInfo;
    const std::string version = qsToUtf8String(JW::version(JW::sToQs(config->m_versionInfo.m_strVersion)));
    return genLocalInfo(text, "", version, global.m_strLocalInfoExtra,
                        config->isGmInForce() ? global.m_strGmLocalInfoText : global.m_strLocalInfoText);
}

} // namespace KS
