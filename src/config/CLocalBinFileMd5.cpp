#include <ksenv/CLocalBinFileMd5.h>

#include <ksplatform/files/Paths.h>
#include <ksplatform/text/Texts.h>

#include <QCryptographicHash>
#include <QDir>

namespace KS {
namespace {

constexpr int kPieceSize = 256 * 1024;

bool s_bValFileFound = false;

bool isProgramFile(const QString& name)
{
    return name.endsWith(".dll") || name.endsWith(".exe");
}

QString lowerCased(const QByteArray& bytes)
{
    return JW::sToQs(bytes.toStdString()).toLower();
}

} // namespace

CLocalBinFileMd5::CLocalBinFileMd5() = default;
CLocalBinFileMd5::~CLocalBinFileMd5() = default;

CLocalBinFileMd5::CLocalBinFileMd5(QString dir)
{
    load(std::move(dir));
}

void CLocalBinFileMd5::load(QString dir)
{
    QSet<QString> visited;
    walk(dir, visited);
}

/// `visited` holds canonical paths, so that no link leads into a directory a second time.
void CLocalBinFileMd5::walk(const QString& dir, QSet<QString>& visited)
{
    const QString list = dir + utils::nativePath(R"(\val.dat)");
    if (QFileInfo::exists(list)) {
        s_bValFileFound = true;
        readList(list);
        return;
    }

    const QDir directory(dir);
    if (s_bValFileFound || visited.contains(directory.canonicalPath()))
        return;
    visited << directory.canonicalPath();

    for (const QFileInfo& entry : directory.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot)) {
        if (entry.isDir())
            walk(entry.absoluteFilePath(), visited);
        else if (entry.isFile() && isProgramFile(entry.fileName()))
            hashFile(entry.filePath(), entry.fileName());
    }
}

void CLocalBinFileMd5::readList(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return;

    for (const QByteArray& line : file.readAll().replace("\r\n", "\n").split('\n')) {
        if (const int comma = line.indexOf(','); comma >= 0)
            m_md5Map.insert(lowerCased(line.left(comma)), lowerCased(line.mid(comma + 1)));
    }
}

void CLocalBinFileMd5::hashFile(const QString& path, const QString& name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;

    QCryptographicHash hash(QCryptographicHash::Md5);
    QByteArray piece(kPieceSize, Qt::Uninitialized);
    qint64 size = 0;
    while ((size = file.read(piece.data(), piece.size())) > 0)
        hash.addData(piece.constData(), static_cast<int>(size));
    if (size == 0) // else the read failed, and the sum would be that of a fragment
        m_md5Map.insert(name.toLower(), hash.result().toHex());
}

} // namespace KS
