#pragma once

#include <QDomDocument>
#include <QString>

#include <functional>

// What the two XML files have in common: a default copy and a user's copy, a named root, a ConfigVersion first.

namespace KS {

QString defaultCopyOf(const QString& fileName);
QString userCopyOf(const QString& fileName);

struct CXmlFile
{
    enum EStatus { Read, NotOpened, NotParsed, WrongRoot };

    EStatus status = NotOpened;
    QDomDocument document;
    int version = 0; ///< 0 when the file gives none
};

CXmlFile readXmlFile(const QString& path, const QString& rootTag);

/// Saves a document whose root `fill` completes. False, with the file untouched, when that fails.
[[nodiscard]] bool writeXmlFile(const QString& path, const QString& rootTag, int version,
                                const std::function<void(QDomElement& root, QDomDocument& document)>& fill);

} // namespace KS
