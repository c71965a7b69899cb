#pragma once

#include <ksenv_export.h>

#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

namespace KS {

/// The MD5 checksums of the client's program files.
///
/// The root owns one, which is empty until the host loads it. Takes no lock; all objects of this class belong to
/// the host's thread. Nothing is logged or thrown: what cannot be read is left out.
class KSENV_EXPORT CLocalBinFileMd5 : public QObject
{
public:
    CLocalBinFileMd5();
    explicit CLocalBinFileMd5(QString dir); ///< loads the directory
    ~CLocalBinFileMd5() override;

    /// Adds the entries of the directory's val.dat or, without one, hashes its *.dll and *.exe files and does the
    /// same for its subdirectories. Once any val.dat has been met in this process, directories without one are
    /// passed over.
    void load(QString dir);

    /// Checksums by file name, both in lower case.
    const QMap<QString, QString>& get() const { return m_md5Map; }

private:
    void walk(const QString& dir, QSet<QString>& visited);
    void readList(const QString& path);
    void hashFile(const QString& path, const QString& name);

    QMap<QString, QString> m_md5Map;
};

} // namespace KS
