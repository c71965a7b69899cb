#include <ksplatform/process/Processes.h>

#include <ksplatform/process/ProcessTable_p.h>

#include <QFile>
#include <QProcess>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace utils {
namespace {

/// Cuts a new process loose from its parent's descriptors, session and signal settings.
struct CSpawnSettings
{
    CSpawnSettings()
    {
        posix_spawn_file_actions_init(&files);
        for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            posix_spawn_file_actions_addopen(&files, descriptor, "/dev/null", O_RDWR, 0);
        posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);

        sigset_t set;
        posix_spawnattr_init(&attributes);
        sigemptyset(&set);
        posix_spawnattr_setsigmask(&attributes, &set);
        sigfillset(&set);
        posix_spawnattr_setsigdefault(&attributes, &set);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }

    CSpawnSettings(const CSpawnSettings&) = delete;
    CSpawnSettings& operator=(const CSpawnSettings&) = delete;

    ~CSpawnSettings()
    {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&files);
    }

    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
};

/// Empty when the path leads nowhere.
fs::path canonicalOf(const fs::path& path)
{
    std::error_code error;
    return fs::weakly_canonical(path, error);
}

fs::path absoluteOf(const std::string& path)
{
    std::error_code error;
    return fs::absolute(path, error);
}

/// Where a process was started from. Both the file and the process's own executable may have changed since.
struct COrigin
{
    fs::path given;
    fs::path canonical;
};

/// The processes that startProcess has started. While the mutex is held none is reaped, so no id of them is reused.
struct CChildren
{
    std::mutex mutex;
    std::map<pid_t, COrigin> origins;
};

CChildren& children()
{
    static auto* all = new CChildren; // never destroyed: the reapers run on during exit
    return *all;
}

void reap(pid_t child)
{
    siginfo_t ending = {};
    while (::waitid(P_PID, child, &ending, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    const std::lock_guard lock(children().mutex);
    children().origins.erase(child);
    ::waitpid(child, nullptr, WNOHANG);
}

/// False also for a child that the host has reaped itself, and whose id may be a stranger's by now.
bool isRunningChild(pid_t process)
{
    siginfo_t ending = {};
    return ::waitid(P_PID, process, &ending, WEXITED | WNOWAIT | WNOHANG) == 0 && ending.si_pid == 0;
}

/// The caller holds the children's mutex.
std::set<pid_t> processesOf(const std::string& path)
{
    const fs::path given = absoluteOf(path);
    const fs::path canonical = canonicalOf(given);
    const auto isTheFile = [&](const fs::path& other) { return !canonical.empty() && other == canonical; };

    std::set<pid_t> matches;
    for (const auto& [child, origin] : children().origins) {
        if ((origin.given == given || isTheFile(origin.canonical)) && isRunningChild(child))
            matches.insert(child);
    }
    for (const pid_t process : listProcesses()) {
        if (process != ::getpid() && isTheFile(executableOf(process)))
            matches.insert(process);
    }
    return matches;
}

} // namespace

unsigned startProcess(const std::string& path, const std::string& arguments)
{
    std::vector<std::string> words{path};
    for (const QString& argument : QProcess::splitCommand(QFile::decodeName(arguments.c_str())))
        words.push_back(QFile::encodeName(argument).toStdString());
    std::vector<char*> argv(words.size() + 1, nullptr);
    std::transform(words.begin(), words.end(), argv.begin(), [](std::string& word) { return word.data(); });

    const CSpawnSettings settings;
    const COrigin origin{absoluteOf(path), canonicalOf(absoluteOf(path))};
    const std::lock_guard lock(children().mutex);
    pid_t child = 0;
    if (posix_spawn(&child, path.c_str(), &settings.files, &settings.attributes, argv.data(), environ) != 0)
        return 0;
    children().origins[child] = origin;
    std::thread(reap, child).detach();
    return static_cast<unsigned>(child);
}

bool isProcessAliveFull(std::string path, std::string& message)
{
    const std::lock_guard lock(children().mutex);
    if (!processesOf(path).empty())
        return true;
    message = ::access(path.c_str(), X_OK) == 0 ? "no such process" : "no such executable";
    return false;
}

void killProcessesFull(std::string path)
{
    const std::lock_guard lock(children().mutex);
    for (const pid_t process : processesOf(path))
        ::kill(process, SIGKILL);
}

} // namespace utils
