#include "support/Support.h"

#include <ksenv/CQuoterServerParam.h>

namespace {

using namespace KS;
using namespace vqservice;

CQuoterServerParam server(int type, EQuoterServerType quoterType, const QString& name, const QString& address, int port)
{
    CQuoterServerParam entry;
    entry.type = EZQBrokerType(type);
    entry.quotertype = quoterType;
    entry.servername = name;
    entry.address = address;
    entry.port = port;
    return entry;
}

TEST(ServerEntry, Texts)
{
    const auto texts = [](const CQuoterServerParam& entry) {
        return std::vector{entry.getKey(), entry.getDisplayKey(), entry.getNormalAddress(), entry.getFullAddress()};
    };
    EXPECT_THAT(texts({}), ElementsAre("2_-1__1_000.000.000.000", "1_000.000.000.000_0", "000.000.000.000:0",
                                       "000.000.000.000:0"));
    EXPECT_THAT(texts(server(1, QuoteServer, "上海{0}", "fe80::1%1", 80)),
                ElementsAre("1_-1_上海{0}_0_fe80::1%1", "0_fe80::1%1_80", "fe80::1%1:80", "[fe80::1%1]:80"));
}

TEST(ServerEntry, AKeyIsSplitAtEveryUnderscore)
{
    CQuoterServerParam entry;
    entry.port = 80;
    const auto members = [&] {
        return std::tie(entry.type, entry.plateform, entry.servername, entry.quotertype, entry.address, entry.port);
    };

    EXPECT_TRUE(CQuoterServerParam::fromString("7_5_Main_A_1_10.0.0.1", entry));
    EXPECT_THAT(members(), FieldsAre(7, 5, "Main", 0, "1", 80));
    EXPECT_FALSE(CQuoterServerParam::fromString("1_2_three_4", entry));
    EXPECT_THAT(members(), FieldsAre(7, 5, "Main", 0, "1", 80));
    EXPECT_TRUE(CQuoterServerParam::fromString("x_-1__1_", entry));
    EXPECT_THAT(members(), FieldsAre(0, -1, "", 1, "", 80));
}

TEST(ServerEntry, ComparesByServiceAndConvertsToAConnection)
{
    CQuoterServerParam entry = server(6, TradeServer, "期权", "::1", 80);
    entry.account = "张三";
    entry.password = "secret";
    EXPECT_TRUE(entry.isEqual(server(6, TradeServer, "other", "::1", 80)));
    for (const auto& other : {server(2, TradeServer, "", "::1", 80), server(6, QuoteServer, "", "::1", 80),
                              server(6, TradeServer, "", "::2", 80), server(6, TradeServer, "", "::1", 81)})
        EXPECT_FALSE(entry.isEqual(other));

    CQuoterServerParam otherPlatform = entry;
    otherPlatform.plateform = 1;
    EXPECT_FALSE(entry.isEqual(otherPlatform));

    const quoter::ConnectionInfo info = entry.toInfo();
    EXPECT_THAT(info, FieldsAre(6, -1, "期权", "", "", "张三", "secret", ElementsAre("::1:80"), "", "", 0));
}

TEST(ServerSet, StoresAndFindsByKeyAndAddress)
{
    CQuoterServersParam set;
    EXPECT_THAT(set.getServers().keys(), ElementsAre(1, 2, 4, 5, 6, 7, 10, 11, 1001));
    CQuoterServerParam credit = server(3, QuoteServer, "c", "::1", 1);
    EXPECT_EQ(set.appendParam(credit), "3_-1_c_0_::1");
    set.m_gmServers[BROKER_TYPE_STOCK]["gm"] = credit;
    EXPECT_FALSE(set.valid() || set.hasKey("gm"));

    for (auto entry : {server(1, QuoteServer, "b", "::1", 1), server(1, QuoteServer, "b", "::1", 2),
                       server(1, TradeServer, "a", "::1", 2), server(1, QuoteServer, "c", "::1", 2)})
        set.appendParam(entry);
    EXPECT_TRUE(set.valid() && set.hasKey("1_-1_b_0_::1"));
    EXPECT_EQ(set.getMap(BROKER_TYPE_FUTURE).size(), 3);
    EXPECT_EQ(set.getParam(BROKER_TYPE_FUTURE, QuoteServer, "[::1]:2", false).servername, "b");
    EXPECT_EQ(set.getParam(BROKER_TYPE_FUTURE, TradeServer, "::1:2", true).servername, "a");
    EXPECT_EQ(set.getParam(BROKER_TYPE_CREDIT, QuoteServer, "::1:2", true).plateform, -1);
    EXPECT_FALSE(set.m_servers.contains(BROKER_TYPE_CREDIT));

    const auto found = [&](const char* key) {
        return std::tuple(set.getParamFromKey(key).port, set.getKeyType(key), set.getKeyQuoterType(key));
    };
    EXPECT_THAT(found("1_-1_b_0_::1"), FieldsAre(2, 1, 0));
    EXPECT_THAT(found("unknown"), FieldsAre(0, 2, 1));

    set.setCurrent(QuoteServer, BROKER_TYPE_FUTURE, "quote");
    set.setCurrent(EQuoterServerType(7), BROKER_TYPE_FUTURE, "trade");
    EXPECT_EQ(set.m_quoterCurrent[BROKER_TYPE_FUTURE], "quote");
    set.clear();
    EXPECT_FALSE(set.valid());
    EXPECT_EQ(set.m_servers.size(), 9);
    EXPECT_TRUE(set.m_gmServers[BROKER_TYPE_STOCK].isEmpty());
    EXPECT_EQ(set.m_quoterCurrent[BROKER_TYPE_FUTURE], "");
    EXPECT_EQ(set.m_traderCurrent[BROKER_TYPE_FUTURE], "trade");
}

} // namespace
