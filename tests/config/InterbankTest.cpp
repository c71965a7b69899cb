#include "support/CLogCapture.h"
#include "support/Support.h"

#include <ksenv/CIBankDataConfig.h>
#include <ksplatform/lua/LuaConfig.h>

namespace {

using KS::CIBankDataConfig;

KS::IBankConfig_t load(const QByteArray& bonds, const QByteArray& counterparties)
{
    writeFile("config/config.lua", "function getConfigByAppName(name) return ({ interbankBondInfoConfig = [[" + bonds +
                                       "]], interbankCounterpartyConfig = [[" + counterparties + "]] })[name] end");
    CIBankDataConfig::getInstance()->initIBankConfig();
    return CIBankDataConfig::getInstance()->getIBankConfig();
}

TEST(Interbank, ListsBecomeTablesAndASecondLoadAddsToThem)
{
    KS::IBankConfig_t lists =
        load("{m_nValue1: 1, m_nValue2: 2, m_strNumberList: '5,-1,0,x,7', m_strTextList: ' 甲,,b',"
             "m_strNameListA: 'x, y ,z', m_strIdListA: '3, 1', m_strNameListB: 'p,q,r', m_strIdListB: '2,2,x,9'}",
             "{m_strList1: 'one, A', m_strList2: 'two', m_strList3: 'three', m_strList4: 'four'}");

    EXPECT_THAT(lists, FieldsAre(1, 2, IsEmpty(), ElementsAre(Pair(0, 5), Pair(1, 7)), ElementsAre("甲", "", "b"),
                                 ElementsAre(Pair(1, "y"), Pair(3, "x")), ElementsAre(Pair(0, "r"), Pair(2, "p")),
                                 ElementsAre(Pair(1, "")), ElementsAre(Pair(1, "three")),
                                 ElementsAre(Pair(1, "one"), Pair(2, "A")), ElementsAre(Pair(1, "four")),
                                 ElementsAre(Pair(1, "two")), ElementsAre(Pair(1, ""))));

    lists = load("{m_nValue1: 8, m_strTextList: 'c'}", "{m_strList3: 'new,more'}");
    EXPECT_EQ(lists.nBondValue1, 8);
    EXPECT_THAT(lists.vecBondTexts, ElementsAre("甲", "", "b", "c"));
    EXPECT_THAT(lists.mapCounterparty1, ElementsAre(Pair(1, "three"), Pair(2, "more")));
}

TEST(Interbank, EachHalfFailsAloneButABrokenFileThrows)
{
    const CLogCapture log;
    const KS::IBankConfig_t lists = load("{broken", "{m_strList5: 'five'}");
    EXPECT_THAT(lists.vecBondTexts, IsEmpty());
    EXPECT_THAT(lists.mapCounterparty5, ElementsAre(Pair(1, "five")));
    EXPECT_EQ(load("{m_nValue1: 3}", "{broken").nBondValue1, 3);

    const auto line = [](const char* message) {
        return taggedLine("ERROR", CIBankDataConfig::getInstance(), "KS::CIBankDataConfig::initIBankConfig", message);
    };
    EXPECT_THAT(log.lines(), ElementsAre(line("get interbankBondInfo config error."),
                                         line("get interbankCounterparty config error.")));

    removePath("config/config.lua");
    EXPECT_THROW(CIBankDataConfig::getInstance()->initIBankConfig(), luabase::CLuaError);
}

} // namespace
