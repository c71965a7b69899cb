#include <ksplatform/files/SaveFile.h>

#include <ksplatform/files/CFileDescriptor_p.h>

#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

#include <optional>
#include <tuple>

namespace {

std::optional<struct stat> statusOf(const QString& path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path), &status) == 0 ? std::optional(status) : std::nullopt;
}

/// Only root may give a file away, but any user may pass it to a group of theirs.
void handOver(const QFileDevice& file, const std::optional<struct stat>& old)
{
    if (old && ::fchown(file.handle(), old->st_uid, old->st_gid) != 0)
        std::ignore = ::fchown(file.handle(), static_cast<uid_t>(-1), old->st_gid);
}

} // namespace

bool utils::saveFile(const QString& path, const QByteArray& contents)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return false;
    handOver(file, statusOf(path));

    // commit() flushes and syncs too, but renames even when either has failed.
    if (!file.flush() || ::fsync(file.handle()) != 0 || !file.commit())
        return false;

    syncDirectory(QFile::encodeName(QFileInfo(path).canonicalPath()).toStdString());
    return true;
}

void utils::keepingOwner(const QString& path, const std::function<void()>& rewrite)
{
    const std::optional<struct stat> old = statusOf(path);
    rewrite();
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        handOver(file, old);
}
