#pragma once

#include <ksplatform/base/CSingletonT.h>

#include <list>
#include <mutex>
#include <set>
#include <string>

namespace luawrapper {

/// The modules that this client may use. None until the host sets them. Any thread.
class KSPLATFORM_EXPORT LuaModuleCtrl
{
public:
    void setEnabledModules(std::set<std::string> modules);

    /// Whether every one of the modules is enabled.
    bool checkModule(const std::list<std::string>& modules) const;

private:
    mutable std::mutex m_mutex;
    std::set<std::string> m_enabled;
};

} // namespace luawrapper

extern template class utils::CSingletonT<luawrapper::LuaModuleCtrl>;
