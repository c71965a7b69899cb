#pragma once

#include <ksenv_export.h>

#include <QMap>
#include <QObject>
#include <QString>
#include <luabind/error.hpp>

namespace KS {

/// The markets' display names, from ../indexConfig/config.lua below the working directory.
///
/// The root owns it. It takes no lock and belongs to the host's thread.
class KSENV_EXPORT CMarketNameConfig : public QObject
{
public:
    /// Calls load().
    CMarketNameConfig();
    ~CMarketNameConfig() override;

    /// Adds the file's names to the table. A file that does not run, or defines no table MarketNameConfig, is
    /// reported on the standard error stream. An entry without the texts `market` and `cnname` throws
    /// luabind::cast_failed, whose what() names the entry; the entries before it are kept.
    void load();

    /// The reading half of load(), for a Lua 5.1 state that the caller owns and in which the file has run.
    /// False when the state has no such table. Leaves the Lua stack as it was.
    bool initMarketNamesProcess(lua_State* L);

    /// Display names by market code.
    const QMap<QString, QString>& getDataMap() const { return m_dataMap; }

private:
    QMap<QString, QString> m_dataMap;
};

} // namespace KS
