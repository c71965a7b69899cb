#include <ksplatform/files/Paths.h>

#include <QDir>

#include <filesystem>

namespace utils {

std::string getAppDir()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::string getInstallationDir()
{
    return std::filesystem::path(getAppDir()).parent_path();
}

QString nativePath(QString path)
{
    return path.replace('\\', QDir::separator());
}

} // namespace utils
