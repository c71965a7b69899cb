#pragma once

#include <ksplatform/lua/CLuaState.h>

#include <stdexcept>
#include <string>

namespace luabase {

/// A failure of a Lua file; what() names the file and carries Lua's message.
class KSPLATFORM_EXPORT CLuaError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Runs a Lua file and asks its global functions for texts. Every failure is a CLuaError, after which the runner
/// can be used on. For one thread at a time.
class KSPLATFORM_EXPORT LuaConfig
{
public:
    /// Loads and runs the file.
    void init(std::string path);

    /// The text that the function returns.
    std::string getConfig(std::string function);
    std::string getConfig(std::string function, std::string argument);

private:
    std::string call(const std::string& function, const std::string* argument);

    CLuaState m_state;
    std::string m_strPath;
};

} // namespace luabase
