#include <ksplatform/files/SaveFile.h>

#include <ksplatform/files/CFileDescriptor_p.h>

#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

#include <tuple>

bool utils::saveFile(const QString& path, const QByteArray& contents)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return false;

    // commit() flushes and syncs too, but renames even when either has failed.
    if (!file.flush() || ::fsync(file.handle()) != 0)
        return false;
    bool committed = false;
    keepingOwner(path, [&] { committed = file.commit(); });

    if (committed)
        syncDirectory(QFile::encodeName(QFileInfo(path).canonicalPath()).toStdString());
    return committed;
}

void utils::keepingOwner(const QString& path, const std::function<void()>& rewrite)
{
    // One entry of one open directory, before and after: a user who swaps links meanwhile must not make root hand
    // over some other file.
    const QFileInfo target(QFileInfo(path).canonicalFilePath());
    const CFileDescriptor directory(::open(QFile::encodeName(target.path()), O_PATH | O_DIRECTORY | O_CLOEXEC));
    const QByteArray name = QFile::encodeName(target.fileName());
    struct stat old = {};
    const bool existed = ::fstatat(directory.get(), name, &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode);

    rewrite();

    // Only root may give a file away, but any user may pass it to a group of theirs.
    if (existed && ::fchownat(directory.get(), name, old.st_uid, old.st_gid, AT_SYMLINK_NOFOLLOW) != 0)
        std::ignore = ::fchownat(directory.get(), name, static_cast<uid_t>(-1), old.st_gid, AT_SYMLINK_NOFOLLOW);
}
