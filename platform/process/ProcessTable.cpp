#include <ksplatform/process/ProcessTable_p.h>

#include <boost/algorithm/string/predicate.hpp>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace utils {

std::vector<pid_t> listProcesses()
{
    std::vector<pid_t> processes;
    std::error_code error;
    for (fs::directory_iterator entry("/proc", error); entry != fs::directory_iterator(); entry.increment(error)) {
        if (const pid_t process = std::atoi(entry->path().filename().c_str()))
            processes.push_back(process);
    }
    return processes;
}

std::string executableOf(pid_t process)
{
    constexpr std::string_view replacedMark = " (deleted)";
    std::error_code error;
    std::string path = fs::read_symlink("/proc/" + std::to_string(process) + "/exe", error);
    if (boost::ends_with(path, replacedMark) && !fs::exists(path, error))
        path.resize(path.size() - replacedMark.size());
    return path;
}

} // namespace utils
