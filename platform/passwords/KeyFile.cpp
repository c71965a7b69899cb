#include <ksplatform/passwords/KeyFile_p.h>

#include <ksplatform/files/CFileDescriptor_p.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <utility>

namespace utils {
namespace {

/// The key that the process last read. Plain data, because a destructor may still save at exit.
struct
{
    std::mutex mutex;
    size_t pathHash = 0;
    std::optional<Key> key;
} g_lastRead;

std::string absolutePathIn(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? value : "";
}

Key randomKey()
{
    Key key;
    randombytes_buf(key.data(), key.size());
    return key;
}

std::optional<Key> readKeyFile(const std::string& path)
{
    Key key;
    unsigned char contents[sizeof key + 1]; // one byte more shows a file that is too long
    const CFileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.isOpen() || ::read(file.get(), contents, sizeof contents) != static_cast<ssize_t>(key.size()))
        return std::nullopt;
    std::copy_n(contents, key.size(), key.begin());
    return key;
}

void createKeyFile(const std::filesystem::path& path, const Key& key)
{
    const std::filesystem::path directory = path.parent_path();
    std::error_code ignored;
    std::filesystem::create_directories(directory.parent_path(), ignored);
    ::mkdir(directory.c_str(), S_IRWXU);

    std::string draftPath = path.string() + ".XXXXXX";
    const CFileDescriptor draft(::mkostemp(draftPath.data(), O_CLOEXEC)); // mode 0600
    if (!draft.isOpen())
        return;

    // link() never overwrites: when two clients make a key at once, both go on with the winner's.
    if (::write(draft.get(), key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(draft.get()) == 0 &&
        ::link(draftPath.c_str(), path.c_str()) == 0)
        syncDirectory(directory);
    ::unlink(draftPath.c_str());
}

} // namespace

std::string keyFilePath()
{
    if (const std::string dataHome = absolutePathIn("XDG_DATA_HOME"); !dataHome.empty())
        return dataHome + "/ksenv/password.key";
    if (const std::string home = absolutePathIn("HOME"); !home.empty())
        return home + "/.local/share/ksenv/password.key";
    return {};
}

std::optional<Key> readKey()
{
    const std::string path = keyFilePath();
    const std::optional<Key> key = readKeyFile(path);

    const size_t pathHash = std::hash<std::string>()(path);
    const std::lock_guard lock(g_lastRead.mutex);
    if (std::exchange(g_lastRead.pathHash, pathHash) != pathHash || key)
        g_lastRead.key = key;
    return key;
}

std::optional<Key> knownKey()
{
    std::unique_lock lock(g_lastRead.mutex);
    if (g_lastRead.pathHash == std::hash<std::string>()(keyFilePath()))
        return g_lastRead.key;
    lock.unlock();
    return readKey();
}

std::optional<Key> readOrCreateKey()
{
    if (const std::optional<Key> key = readKey())
        return key;
    if (const std::string path = keyFilePath(); !path.empty())
        createKeyFile(path, knownKey().value_or(randomKey()));
    return readKey();
}

} // namespace utils
