#include <ksplatform/lua/CLuaState.h>

#include <ksplatform/base/CClassicLocale_p.h>

#include <lua.hpp>

#include <new>

namespace luabase {
namespace {

int openLibraries(lua_State* state)
{
    luaL_openlibs(state);
    return 0;
}

int getField(lua_State* state)
{
    lua_gettable(state, 1);
    return 1;
}

void closeState(lua_State* state)
{
    const utils::CClassicLocale locale; // for the finalisers
    lua_close(state);
}

} // namespace

CLuaState::CLuaState() : m_pState(luaL_newstate(), closeState)
{
    if (!m_pState || lua_cpcall(get(), openLibraries, nullptr) != 0)
        throw std::bad_alloc();
}

bool loadFile(lua_State* state, const char* path)
{
    const utils::CClassicLocale locale;
    return luaL_loadfile(state, path) == 0;
}

bool protectedCall(lua_State* state, int arguments, int results)
{
    const utils::CClassicLocale locale;
    return lua_pcall(state, arguments, results, 0) == 0;
}

bool pushField(lua_State* state, int index, const char* name)
{
    lua_pushvalue(state, index);
    lua_pushcfunction(state, getField);
    lua_insert(state, -2);
    lua_pushstring(state, name);
    return protectedCall(state, 2, 1);
}

std::string popErrorText(lua_State* state)
{
    const utils::CClassicLocale locale; // the value may be a number
    std::string text = lua_isstring(state, -1)
                           ? lua_tostring(state, -1)
                           : std::string("(error object is a ") + luaL_typename(state, -1) + " value)";
    lua_pop(state, 1);
    return text;
}

bool compiles(std::string_view source)
{
    // Lua skips a first line that starts with "#" in files, but not in buffers.
    if (!source.empty() && source.front() == '#')
        source.remove_prefix(std::min(source.find('\n'), source.size()));
    const CLuaState state;
    const utils::CClassicLocale locale;
    return luaL_loadbuffer(state.get(), source.data(), source.size(), "source") == 0;
}

} // namespace luabase
