#include <ksplatform/lua/LuaConfig.h>

#include <lua.hpp>

namespace luabase {

void LuaConfig::init(std::string path)
{
    m_strPath = std::move(path);
    lua_State* state = m_state.get();
    if (!loadFile(state, m_strPath.c_str()) || !protectedCall(state, 0, 0))
        throw CLuaError("cannot load " + m_strPath + ": " + popErrorText(state));
}

std::string LuaConfig::getConfig(std::string function)
{
    return call(function, nullptr);
}

std::string LuaConfig::getConfig(std::string function, std::string argument)
{
    return call(function, &argument);
}

std::string LuaConfig::call(const std::string& function, const std::string* argument)
{
    const auto failure = [&](const std::string& why) { return CLuaError(function + " of " + m_strPath + ": " + why); };
    lua_State* state = m_state.get();
    lua_settop(state, 0);

    if (!pushField(state, LUA_GLOBALSINDEX, function.c_str()))
        throw failure(popErrorText(state));
    if (argument)
        lua_pushlstring(state, argument->data(), argument->size());
    if (!protectedCall(state, argument ? 1 : 0, 1))
        throw failure(popErrorText(state));
    if (lua_type(state, -1) != LUA_TSTRING)
        throw failure(std::string("returned a ") + luaL_typename(state, -1) + " value instead of a text");

    size_t size = 0;
    const char* text = lua_tolstring(state, -1, &size);
    return {text, size};
}

} // namespace luabase
