#include <ksplatform/lua/LuaModuleCtrl.h>

#include <algorithm>

template class utils::CSingletonT<luawrapper::LuaModuleCtrl>;

namespace luawrapper {

void LuaModuleCtrl::setEnabledModules(std::set<std::string> modules)
{
    const std::lock_guard lock(m_mutex);
    m_enabled = std::move(modules);
}

bool LuaModuleCtrl::checkModule(const std::list<std::string>& modules) const
{
    const std::lock_guard lock(m_mutex);
    return std::all_of(modules.begin(), modules.end(), [this](const auto& name) { return m_enabled.count(name) != 0; });
}

} // namespace luawrapper
