#pragma once

#include <ksplatform_export.h>

#include <QByteArray>
#include <QString>

namespace utils {

/// Replaces a file's contents in one step: after a failure, a kill or a full disk the file is the old one or the
/// new one, whole. Keeps the file's mode, follows a symbolic link and creates no directory.
[[nodiscard]] KSPLATFORM_EXPORT bool saveFile(const QString& path, const QByteArray& contents);

} // namespace utils
