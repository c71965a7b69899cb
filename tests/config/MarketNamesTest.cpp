#include "support/Support.h"

#include <ksenv/CMarketNameConfig.h>
#include <ksplatform/lua/CLuaState.h>

#include <lua.hpp>

namespace {

using KS::CMarketNameConfig;

const QString kFile = "indexConfig/config.lua";

TEST(MarketNames, AreDecodedFromGbkAndAddedByEveryLoad)
{
    ASSERT_TRUE(readFile(kFile).contains(gbk("上海证券")));
    CMarketNameConfig config;
    EXPECT_EQ(config.getDataMap()["SH"], "上海证券");
    EXPECT_EQ(config.getDataMap()["PRO"], "专业");

    writeFile(kFile, "MarketNameConfig = { {market = 'SH', cnname = 'a'}, {market = 'SH', cnname = ('b'):upper()},"
                     "named = setmetatable({market = 'X', extra = 1}, {__index = {cnname = '新'}}) }");
    config.load();
    EXPECT_EQ(config.getDataMap()["SH"], "B");
    EXPECT_EQ(config.getDataMap()["X"], "新");
    EXPECT_EQ(config.getDataMap()["SZ"], "深圳证券");
}

TEST(MarketNames, AFileThatGivesNoTableIsReportedOnStandardError)
{
    const std::pair<const char*, const char*> cases[] = {
        {"x = = 1",
         "luaL_loadfile(../indexConfig/config.lua) err: ../indexConfig/config.lua:1: unexpected symbol near '='\n"},
        {"error('stop', 0)", "lua_pcall err: stop\n"},
        {"error({})", "lua_pcall err: (error object is a table value)\n"},
        {"MarketNameConfig = 'text'", "'MarketNameConfig' should be a table structure.\n"},
        {"setmetatable(_G, {__index = error})", "'MarketNameConfig' should be a table structure.\n"},
    };
    for (const auto& [lua, report] : cases) {
        writeFile(kFile, lua);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(CMarketNameConfig().getDataMap().isEmpty());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), report);
    }
}

TEST(MarketNames, ABadEntryThrowsAndKeepsThoseBeforeIt)
{
    for (const QByteArray bad : {"{market = 'B', cnname = 5}", "{cnname = 'b'}", "5", "true", "'text'", "print",
                                 "setmetatable({}, {__index = error})"}) {
        SCOPED_TRACE(bad.toStdString());
        const luabase::CLuaState lua;
        ASSERT_EQ(luaL_dostring(lua.get(), "MarketNameConfig = { {market = 'A', cnname = 'a'}, " + bad + '}'), 0);
        CMarketNameConfig config;

        EXPECT_THAT([&] { config.initMarketNamesProcess(lua.get()); },
                    ThrowsMessage<luabind::cast_failed>(HasSubstr("indexConfig/config.lua: entry 2")));
        EXPECT_EQ(config.getDataMap()["A"], "a");
        EXPECT_EQ(lua_gettop(lua.get()), 0);
    }
}

} // namespace
