#include "support/CLogCapture.h"
#include "support/Support.h"

#include <ksenv/CAlgorithmConfig.h>
#include <ksplatform/lua/LuaConfig.h>
#include <ksplatform/trading/TradingBase.h>

#include <cfloat>

namespace {

using KS::CAlgorithmConfig;
using namespace vqservice;

void writeAlgorithm(const QString& file, const QByteArray& json, const QByteArray& function = "content")
{
    writeFile("algorithms/" + file, "function getAlgoName() return '" + function + "' end function " + function +
                                        "() return [=[" + json + "]=] end");
}

CAlgorithmConfig::ParamsPtr activated(CAlgorithmConfig& config, const std::string& name)
{
    config.pushAlgoVec(name);
    return config.getAlgoParam(name);
}

TEST(Algorithms, FilesAreReadInReverseOrderOfTheirNames)
{
    removePath("algorithms");
    CAlgorithmConfig config;
    writeAlgorithm("a.lua", "{content: {m_strAlgoName: 'same', m_vParams: [{m_nParamId: 1}]}}");
    writeAlgorithm("b.lua", "{content: {m_strAlgoName: 'same', m_vParams: [{m_nParamId: 2}]}}");
    for (const char* ignored : {"c.txt", "d.LUA", ".e.lua", "sub.lua/f.lua"})
        writeAlgorithm(ignored, "{content: {m_strAlgoName: 'ignored'}}");
    writeAlgorithm("Z.lua", "{content: {m_strTitle: 'sorts first'}}", "getAlgorithmsHelpParam");
    writeAlgorithm("h.lua", "{content: {m_strTitle: 'sorts last'}}", "getAlgorithmsHelpParam");
    writeAlgorithm("x.lua", "{}", "getCustomAlgorithmsHelpParam");
    writeAlgorithm("y.lua", "{content: {}}", "getCustomAlgorithmsHelpParam");

    config.init(); // the directory was missing the first time

    EXPECT_EQ(config.getAlgoParam("same"), nullptr) << "loaded, but not active";
    EXPECT_EQ(activated(config, "same")->m_vParams.at(0).m_nParamId, 2);
    EXPECT_EQ(activated(config, "ignored"), nullptr);
    const auto twice = activated(config, "same");
    EXPECT_THAT(config.getAlgoritmsParams(), ElementsAre(twice, twice));
    EXPECT_EQ(config.getZqAlgoHelpParam()->m_strTitle, "sorts first");
    EXPECT_EQ(config.getCustomAlgoHelpParam(), nullptr);

    writeAlgorithm("new.lua", "{content: {m_strAlgoName: 'new'}}");
    config.init();
    EXPECT_EQ(activated(config, "new"), nullptr);
}

TEST(Algorithms, AFailingFileIsLoggedAndLetsTheNextInitLoadAgain)
{
    for (const char* json : {"{broken", "{content: 5}"}) {
        const CLogCapture log;
        writeAlgorithm("z.lua", json);
        CAlgorithmConfig config;
        EXPECT_THAT(log.lines(), ElementsAre(taggedLine("INFO", &config, "KS::CAlgorithmConfig::init",
                                                        "Get AlgoParams error, ConfigFile: " +
                                                            installed("algorithms/z.lua").toStdString())));
        EXPECT_NE(activated(config, "TWAP"), nullptr);

        writeFile("algorithms/z.lua", "x = = 1");
        EXPECT_THAT([&] { config.init(); }, ThrowsMessage<luabase::CLuaError>(HasSubstr("z.lua")));
        writeAlgorithm("z.lua", "{content: {m_strAlgoName: 'mended'}}");
        config.init();
        EXPECT_NE(activated(config, "mended"), nullptr);
    }
}

TEST(Algorithms, TheHostReplacesHelpAndAddsSets)
{
    CAlgorithmConfig config;
    const CLogCapture log;
    const auto titles = [&] {
        return std::pair(config.getZqAlgoHelpParam()->m_strTitle, config.getCustomAlgoHelpParam()->m_strTitle);
    };

    config.setHelpParam(ORDER_TYPE_CUSTOM_ALGORITHM, "{content: {m_strTitle: 'custom'}}");
    EXPECT_THAT(titles(), Pair("算法交易说明", "custom"));
    config.setHelpParam(ORDER_TYPE_ORDINARY, "{content: {m_strTitle: 'general'}}");
    config.setHelpParam(ORDER_TYPE_ORDINARY, "{}");
    config.readConfig("{}", "empty");
    config.readConfig("{content: 'text'}", "mine");
    config.init();
    config.setHelpParam(ORDER_TYPE_ORDINARY, "{broken");
    EXPECT_THAT(titles(), Pair("general", "custom"));
    EXPECT_THAT(config.getAlgoritmsParams(), IsEmpty());
    EXPECT_THAT(log.lines(),
                ElementsAre(taggedLine("INFO", &config, "KS::CAlgorithmConfig::readConfig", "read mine error"),
                            taggedLine("ERROR", &config, "KS::CAlgorithmConfig::setHelpParam",
                                       "setAlgorithmHelpParam  error.")));

    config.init(); // only the failed help has asked for this
    EXPECT_THAT(titles(), Pair("算法交易说明", "自定义算法说明"));
}

TEST(Algorithms, ActiveSetsDeclareStrategyTypes)
{
    CAlgorithmConfig config;
    const auto add = [&](const std::string& name, const std::string& params) {
        config.readConfig("{content: {m_strAlgoName: '" + name + "', m_vStrategyParams: [" + params + "]}}", name);
        return config.hasT0Algo(name);
    };
    EXPECT_FALSE(add("uneven", "{m_nParamId: 1, m_strKeyText: 'a,b', m_strValueText: 'x'}"));
    EXPECT_FALSE(add("other id", "{m_nParamId: 2, m_strKeyText: 'a', m_strValueText: 'x'}"));
    EXPECT_TRUE(add("empty", "{m_nParamId: 1}"));
    EXPECT_TRUE(add(
        "two",
        "{m_nParamId: 1, m_strKeyText: 'a,,b', m_strValueText: 'x,,y'}, {m_nParamId: 1, m_strKeyText: 'a', m_strValueText: 'z'}"));
    EXPECT_THAT((std::vector{config.getStrategyType("two", "a"), config.getStrategyType("two", "b"),
                             config.getStrategyType("two", "c")}),
                ElementsAre("z", "y", ""));

    EXPECT_EQ(config.getStrategyType("INTRADAY", "积极"), "");
    config.pushAlgoVec("INTRADAY");
    EXPECT_EQ(config.getStrategyType("INTRADAY", "积极"), "active");
}

TEST(Algorithms, TheRatioParameterIsShownHiddenAndSet)
{
    CAlgorithmConfig config;
    CAlgorithmParam& ratio = activated(config, "TWAP")->m_vVisibleParams.at(0);
    const auto after = [&](const char* visibleText, const CAlgorithmConfig::VisibilityMap& visibility, double value) {
        ratio.m_strVisibleText = visibleText;
        ratio.m_strRatioText = "old";
        config.resetZQAlgoParamVislble(visibility, "TWAP", value);
        return std::pair(ratio.m_strVisibleText, ratio.m_strRatioText);
    };
    const auto flag = [](bool visible, EOrderType type = ORDER_TYPE_ZQ_ALGORITHM) {
        return CAlgorithmConfig::VisibilityMap{{type, {{ALGO_VISIBLE_FIELD_RATIO, visible}}}};
    };
    EXPECT_THAT(after("text", flag(false), 0.5), Pair("text", "old")) << "an algorithm of another order type";

    DataHelper::setOrderTypeByAuthority("TWAP", ORDER_TYPE_ZQ_ALGORITHM);
    EXPECT_THAT(after("text", {}, 0.5), Pair("", "old"));
    EXPECT_THAT(after("text", flag(false, ORDER_TYPE_CUSTOM_ALGORITHM), 0.5), Pair("text", "old"));
    EXPECT_THAT(after("text", flag(false), 0.125), Pair("", "12.50"));
    EXPECT_THAT(after("text", flag(true), DBL_MAX), Pair("text", "old"));
    EXPECT_THAT(after("", flag(true), 1), Pair("量比上限", "100.00"));
    config.getAlgoParam("TWAP")->m_vParams.clear();
    EXPECT_THAT(after("", flag(true), 0), Pair("", "0.00"));
}

} // namespace
