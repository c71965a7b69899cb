#include <ksplatform/files/SaveFile.h>

#include <ksplatform/files/CFileDescriptor_p.h>

#include <QFileInfo>
#include <QSaveFile>

bool utils::saveFile(const QString& path, const QByteArray& contents)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return false;

    // commit() flushes and syncs too, but renames even when either has failed.
    if (!file.flush() || ::fsync(file.handle()) != 0 || !file.commit())
        return false;

    syncDirectory(QFile::encodeName(QFileInfo(path).canonicalPath()).toStdString());
    return true;
}
