#pragma once

#include <ksplatform_export.h>

#include <QString>

#include <string>

namespace utils {

/// The directory of the running executable, without a trailing separator. Needs no application object.
KSPLATFORM_EXPORT std::string getAppDir();

/// The directory above getAppDir().
KSPLATFORM_EXPORT std::string getInstallationDir();

/// A path that was written with backslashes, in this system's separators.
KSPLATFORM_EXPORT QString nativePath(QString path);

} // namespace utils
