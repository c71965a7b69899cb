/*
 * Pins down the tables that turn trade types, broker types and market names into texts, and the
 * predicates that sort operation codes into classes. Whole code ranges are scanned and written as
 * compact strings, so a code that moves to another class shows up as a changed string. Two tests
 * also depend on shared state: the enabled Lua modules, and the CEnv root with its config.
 */
#include "support/Support.h"

#include <ksenv/CConfig.h>
#include <ksenv/CEnv.h>
#include <ksenv/TradingKinds.h>
#include <ksplatform/lua/LuaModuleCtrl.h>

namespace {

using namespace KS;
using vqservice::CInstrumentDetail;

// Takes plain integers so that zero and combined bits can be tried as well as the named values.
QString traderText(int type, int hedgeType = 0)
{
    return zqTradeTypeToString(vqservice::EZqTraderType(type), vqservice::EZqHedgeType(hedgeType));
}

/// The codes that pass, as "1-3 7".
QString codesWhere(const std::function<bool(ETradeOperationType)>& predicate)
{
    const auto passes = [&](int code) { return predicate(ETradeOperationType(code)); };
    QString codes;
    // A code whose predecessor fails opens a run, and one whose successor fails closes it: 11 to
    // 17 gives "11" at 11 and "-17" at 17. A run of one code takes only the first branch, so it is
    // printed once.
    for (int code = -1; code < 102'000; ++code) {
        if (passes(code) && !passes(code - 1))
            codes += ' ' + QString::number(code);
        else if (passes(code) && !passes(code + 1))
            codes += '-' + QString::number(code);
    }
    return codes.trimmed();
}

TEST(TradingKinds, EveryTraderBitHasItsTextAndItsCodes)
{
    QStringList rows;
    // Bit 30 is the last that a positive int can hold.
    for (int bit = 0; bit < 31; ++bit) {
        const auto matches = [bit](auto code) {
            return isMatchTradeOptTraderType(code, vqservice::EZqTraderType(1 << bit));
        };
        rows << (traderText(1 << bit) + ' ' + codesWhere(matches)).trimmed();
    }
    // Fields stand in bit order. A bit without codes shows its text alone, and one without either
    // leaves an empty field.
    EXPECT_EQ(
        rows.join('|'),
        "股票 101-132|期货 11-17|组合交易 1001-1009|融资融券 2001-2017|贵金属 8001-8003|股票期权 3001-3009|"
        "外盘 13001-13006 101001|港股通 9001-9005|北证/股转 5001-5012|场外业务 15001-15004|期货期权 4001-4004|"
        "境外电子盘 24001|ETF申赎 7001-7008|全业务查询|深港通 10001-10003|银行间交易 11001-11015||日内回转|数字货币|"
        "投组管理|固收业务|券商理财||收益互换 20001-20002|快捷交易|转托管 17001-17002|利率互换 16001|债券投标 21001|"
        "网下申购 22001-22002||转账录入 23000");
    // Zero and 3 are not single bits and get no text. For 0x1000, bit 12, the hedge types 4 and 5
    // change the text while 6 does not.
    EXPECT_THAT((std::vector{traderText(0), traderText(3), traderText(0x1000, 4), traderText(0x1000, 5),
                             traderText(0x1000, 6)}),
                ElementsAre("", "", "ETF套利", "ETF套利", "ETF申赎"));
}

TEST(TradingKinds, OperationClasses)
{
    EXPECT_EQ(codesWhere(isCommonBuySell), "11 101-102 1001-1003 2001-2003 3001 4001 9001-9003 13001 24001");
    EXPECT_EQ(codesWhere(isSupportInsititution), "11 101-102 2001-2003 3001 4001 5002 5005 9001-9002 10001-10002");
    EXPECT_EQ(codesWhere(isBJConvertibleBond), "127-132");
    EXPECT_EQ(codesWhere(isCreditBlockTrading), "2012-2016");
}

TEST(TradingKinds, BrokerTextsFollowTheModulesOnlyForTheShareTransferMarket)
{
    QStringList texts;
    for (const int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 14, 15, 16, 17, 1001, 1002})
        texts << zqBrokerTypeToString(type);
    EXPECT_EQ(
        texts.join(' '),
        "未知 期货 股票 信用 贵金属 期货期权 股票期权 港股通 未知 北证/股转 港股通 外盘 外盘 外盘 数字货币 外盘 IB外盘");
    // An explicit flag decides between the two names of type 10; type 3 ignores it.
    EXPECT_THAT(
        (std::vector{zqBrokerTypeToString(10, true), zqBrokerTypeToString(10, false), zqBrokerTypeToString(3, true)}),
        ElementsAre("北交所", "全国股转", "信用"));

    auto* modules = utils::CSingletonT<luawrapper::LuaModuleCtrl>::instance();
    // The first module alone keeps the combined name. Only with the second one enabled too does
    // type 10 change, and trader bit 0x100 with it.
    modules->setEnabledModules({"mdl_auth"});
    EXPECT_EQ(zqBrokerTypeToString(10), "北证/股转");
    modules->setEnabledModules({"mdl_auth", "mdl_auth_bj_merge_stock"});
    EXPECT_EQ(zqBrokerTypeToString(10), "全国股转");
    EXPECT_EQ(traderText(0x100), "全国股转");
}

TEST(TradingKinds, BeijingInstrumentsRenameTheirMarket)
{
    // A first value of 2 or a second of 1 is enough. Otherwise the third must be 5, with exactly
    // "F" and then "I" or "F"; 4, "FI" and a small "f" all fail.
    const std::pair<CInstrumentDetail, bool> cases[] = {
        {{2, 0, 0, "", ""}, true},    {{0, 1, 0, "", ""}, true},    {{0, 0, 5, "F", "I"}, true},
        {{0, 0, 5, "F", "F"}, true},  {{0, 0, 4, "F", "F"}, false}, {{0, 0, 5, "F", "FI"}, false},
        {{0, 0, 5, "f", "I"}, false},
    };
    for (const auto& [detail, isBeijing] : cases) {
        const auto instrument = boost::make_shared<CInstrumentDetail>(detail);
        EXPECT_EQ(zqMarketIdToString("NEEQ", instrument), isBeijing ? "BJ" : "NEEQ");
        EXPECT_EQ(zqMarketNameToString("全国股转", instrument), isBeijing ? "北交所" : "全国股转");
        // Only the exact id is renamed, even for a Beijing instrument.
        EXPECT_EQ(zqMarketIdToString("NEEQ2", instrument), "NEEQ2");
    }
    EXPECT_EQ(zqMarketIdToString("NEEQ", nullptr), "NEEQ");

    const auto account = boost::make_shared<vqservice::CAccountInfo>(vqservice::CAccountInfo{2});
    EXPECT_TRUE(isMatchAccountBrokerType(account, 2));
    EXPECT_FALSE(isMatchAccountBrokerType(account, 3) || isMatchAccountBrokerType(nullptr, 2));
}

TEST(TradingKinds, LocalInfoTakesTheAddressInForce)
{
    // Before init() there is no config to read, so the result is empty.
    EXPECT_EQ(getLocalInfo("tom"), "");
    CEnv::instance()->init();
    // The SSL flag alone keeps port 7001; the address with port 7101 is taken once a certificate
    // authority is set as well.
    getConfig()->m_nIsUseSSL = 1;
    EXPECT_EQ(getLocalInfo("tom"), "tom;;2.4.1;desk-01;127.0.0.1:7001");
    getConfig()->m_strGmCertificateAuthority = "authority";
    EXPECT_EQ(getLocalInfo("tom"), "tom;;2.4.1;desk-01;127.0.0.1:7101");
    CEnv::release();
}

} // namespace
