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
#include <thread>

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

void reap(pid_t child)
{
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

std::vector<pid_t> processesOf(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const std::string wanted = fs::weakly_canonical(fs::absolute(path, error), error);
    if (wanted.empty())
        return {};

    std::vector<pid_t> matches;
    for (const pid_t process : listProcesses()) {
        if (process != ::getpid() && executableOf(process) == wanted)
            matches.push_back(process);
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
    pid_t child = 0;
    if (posix_spawn(&child, path.c_str(), &settings.files, &settings.attributes, argv.data(), environ) != 0)
        return 0;
    std::thread(reap, child).detach();
    return static_cast<unsigned>(child);
}

bool isProcessAliveFull(std::string path, std::string& message)
{
    if (!processesOf(path).empty())
        return true;
    message = ::access(path.c_str(), X_OK) == 0 ? "no such process" : "no such executable";
    return false;
}

void killProcessesFull(std::string path)
{
    for (const pid_t process : processesOf(path))
        ::kill(process, SIGKILL);
}

} // namespace utils
