#include <ksenv/CMarketNameConfig.h>

#include <ksplatform/lua/CLuaState.h>
#include <ksplatform/text/CodePages.h>
#include <ksplatform/text/Texts.h>

#include <fmt/format.h>
#include <luabind/lua_include.hpp>
#include <luabind/object.hpp>

#include <iostream>

namespace KS {
namespace {

constexpr char kPath[] = "../indexConfig/config.lua";
constexpr char kTable[] = "MarketNameConfig";

/// luabind's exception, with a text that says what to mend.
class CBadEntry : public luabind::cast_failed
{
public:
    CBadEntry(lua_State* state, int position, const char* field)
        : cast_failed(state, typeid(std::string)),
          m_message(fmt::format("{0}: entry {1} of {2} has no text '{3}'", kPath, position, kTable, field))
    {
    }

    const char* what() const noexcept override { return m_message.what(); }

private:
    std::runtime_error m_message; // copies without throwing
};

/// Nil unless `table` is one and the lookup succeeds. luabind's own indexing is unprotected and would let Lua end
/// the process.
luabind::object fieldOf(const luabind::object& table, const char* name)
{
    lua_State* state = table.interpreter();
    const int top = lua_gettop(state);
    table.push(state);
    if (!lua_istable(state, -1) || !luabase::pushField(state, -1, name))
        lua_pushnil(state);
    luabind::object field(luabind::from_stack(state, -1));
    lua_settop(state, top);
    return field;
}

QString textOf(const luabind::object& entry, int position, const char* name)
{
    const luabind::object field = fieldOf(entry, name);
    if (luabind::type(field) != LUA_TSTRING)
        throw CBadEntry(entry.interpreter(), position, name);
    auto text = luabind::object_cast<std::string>(field);
    utils::safeGbk2Utf8(text);
    return JW::sToQs(text);
}

} // namespace

CMarketNameConfig::CMarketNameConfig()
{
    load();
}

CMarketNameConfig::~CMarketNameConfig() = default;

void CMarketNameConfig::load()
{
    const luabase::CLuaState lua;
    if (!luabase::loadFile(lua.get(), kPath))
        std::cerr << "luaL_loadfile(" << kPath << ") err: " << luabase::popErrorText(lua.get()) << std::endl;
    else if (!luabase::protectedCall(lua.get(), 0, 0))
        std::cerr << "lua_pcall err: " << luabase::popErrorText(lua.get()) << std::endl;
    else if (!initMarketNamesProcess(lua.get()))
        std::cerr << "'MarketNameConfig' should be a table structure." << std::endl;
}

bool CMarketNameConfig::initMarketNamesProcess(lua_State* L)
{
    const luabind::object table = fieldOf(luabind::globals(L), kTable);
    if (luabind::type(table) != LUA_TTABLE)
        return false;

    int position = 1;
    for (luabind::iterator entry(table), end; entry != end; ++entry, ++position) {
        const QString market = textOf(*entry, position, "market");
        m_dataMap.insert(market, textOf(*entry, position, "cnname"));
    }
    return true;
}

} // namespace KS
