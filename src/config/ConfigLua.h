#pragma once

#include <ksenv/Directories.h>
#include <ksplatform/bson/Bson.h>
#include <ksplatform/lua/LuaConfig.h>

#include <QDir>

// config.lua, which the client configuration and the interbank lists both read.

namespace KS {

inline const QString g_strConfigLua = QStringLiteral("config.lua");

inline QString configLuaPath()
{
    return getConfigDir() + QDir::separator() + g_strConfigLua;
}

/// The settings that the file keeps under an application's name.
inline bson::BSONObj settingsOfApplication(luabase::LuaConfig& lua, const char* name)
{
    return bson::fromjson(lua.getConfig("getConfigByAppName", name));
}

} // namespace KS
