#pragma once

#include <ksplatform_export.h>

#include <QByteArray>
#include <QString>

#include <functional>

namespace utils {

/// Replaces a file's contents in one step: after a failure, a kill or a full disk the file is the old one or the
/// new one, whole. Keeps the file's mode and, where the system allows, its owner and group. Follows a symbolic link,
/// creates no directory, and needs the right to write in the file's.
[[nodiscard]] KSPLATFORM_EXPORT bool saveFile(const QString& path, const QByteArray& contents);

/// Gives the file that `rewrite` puts in this one's place its owner and group, where the system allows.
KSPLATFORM_EXPORT void keepingOwner(const QString& path, const std::function<void()>& rewrite);

} // namespace utils
