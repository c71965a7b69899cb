#pragma once

#include <ksenv_export.h>

#include <QDomDocument>
#include <QObject>
#include <QString>

namespace KS {

/// A value type for the host; the library makes no use of it.
class KSENV_EXPORT CLocalConfigParam
{
public:
    QString m_strText;
};

/// The user's local settings, kept in zqlocalconfig.xml.
///
/// The root owns it but does not load it. It takes no lock, belongs to the host's thread and throws nothing.
class KSENV_EXPORT CLocalConfig : public QObject
{
public:
    CLocalConfig();
    ~CLocalConfig() override;

    /// Reads the user's copy or, only when there is none, the default copy. A file that cannot be read changes
    /// nothing and is not reported.
    void init();

    /// Deletes the user's copy and reads the default one.
    void restore();

    /// Saves the user's copy, or logs that it could not and leaves that copy as it is. Creates no directory.
    void flush();

    /// These read and write the element LastUpdateTime.
    void getLocalConfigSetting(const QDomElement& root);
    void saveLocalConfigSetting(QDomElement& parent, QDomDocument& document);

    bool versionValid() const { return m_nVersion == 1; }

    QString timeTag; ///< means nothing to the library
    int m_nVersion = 1;
};

} // namespace KS
