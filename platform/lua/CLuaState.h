#pragma once

#include <ksplatform_export.h>

#include <memory>
#include <string>
#include <string_view>

struct lua_State;

// Lua 5.1 without its panics: an error outside a protected call would end the process. Whatever is
// loaded or called through these functions runs in the "C" locale.

namespace luabase {

/// Owns a Lua state in which the standard libraries are open. For one thread at a time.
class KSPLATFORM_EXPORT CLuaState
{
public:
    /// Throws std::bad_alloc when Lua cannot start.
    CLuaState();

    lua_State* get() const { return m_pState.get(); }

private:
    std::unique_ptr<lua_State, void (*)(lua_State*)> m_pState;
};

/// Pushes the file as a function. On failure pushes the error and returns false.
KSPLATFORM_EXPORT bool loadFile(lua_State* state, const char* path);

/// Calls the function that lies below its arguments on the stack. On failure pushes the error and returns false.
KSPLATFORM_EXPORT bool protectedCall(lua_State* state, int arguments, int results);

/// Pushes the field `name` of the value at `index`. When the lookup raises an error, pushes that and returns false.
KSPLATFORM_EXPORT bool pushField(lua_State* state, int index, const char* name);

/// Pops the error value that a failed call left, and returns it as a text whatever its type.
KSPLATFORM_EXPORT std::string popErrorText(lua_State* state);

/// Whether Lua accepts the source's syntax. Nothing is run.
KSPLATFORM_EXPORT bool compiles(std::string_view source);

} // namespace luabase
