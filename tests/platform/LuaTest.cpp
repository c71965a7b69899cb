/*
 * Checks that Lua failures surface as CLuaError with a useful message, both while a file is loaded
 * and when one of its functions is called. Loading errors must name the file too. A runner must
 * stay usable after failed calls.
 */
#include "support/Support.h"

#include <ksplatform/lua/LuaConfig.h>

namespace {

using luabase::CLuaError;

TEST(LuaConfig, ALoadFailureNamesTheFileAndCarriesLuasMessage)
{
    writeFile("syntax.lua", "x = = 1");
    writeFile("raises.lua", "error('no licence')");
    // An error value that is no string has no text of its own, so Lua's substitute message is
    // expected.
    writeFile("table.lua", "error({})");
    const std::pair<const char*, const char*> cases[] = {
        {"missing.lua", "cannot open"},
        {"syntax.lua", "unexpected symbol"},
        {"raises.lua", "no licence"},
        {"table.lua", "error object is a table value"},
    };
    for (const auto& [file, message] : cases) {
        const std::string path = installed(file).toStdString();
        EXPECT_THAT([&] { luabase::LuaConfig().init(path); },
                    ThrowsMessage<CLuaError>(AllOf(HasSubstr(path), HasSubstr(message))));
    }
}

TEST(LuaConfig, AFailingCallThrowsAndTheRunnerGoesOn)
{
    // The addition keeps recurses() from being a tail call, so the stack really grows. The
    // metatable makes reading an undeclared global raise an error. Lua turns the \0 into a zero
    // byte, which C++ leaves alone in a raw string.
    writeFile("a.lua", R"(
        function echo(text) return '<' .. tostring(text) .. '\0>' end
        function raises() error('no licence') end
        function number() return 5 end
        function recurses() return 1 + recurses() end
        setmetatable(_G, {__index = function(_, name) error('undeclared ' .. name) end}))");
    luabase::LuaConfig lua;
    lua.init(installed("a.lua").toStdString());

    const std::pair<const char*, const char*> cases[] = {
        {"raises", "no licence"},
        {"number", "returned a number"},
        {"recurses", "stack overflow"},
        {"absent", "undeclared absent"},
    };
    // All four calls share one runner, so whatever a failure left behind would disturb the next.
    for (const auto& failing : cases)
        EXPECT_THAT([&] { lua.getConfig(failing.first); }, ThrowsMessage<CLuaError>(HasSubstr(failing.second)));

    using namespace std::string_literals;
    // A missing argument arrives as nil. The s suffix keeps the zero byte in the expected string,
    // where a plain literal would end.
    EXPECT_EQ(lua.getConfig("echo"), "<nil\0>"s);
    EXPECT_EQ(lua.getConfig("echo", "中"), "<中\0>"s);
}

} // namespace
