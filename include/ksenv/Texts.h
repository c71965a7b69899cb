#pragma once

#include <ksenv_export.h>

#include <QString>

#include <string>

// A QString as bytes, cut at its first U+0000. Any thread.

namespace KS {

KSENV_EXPORT std::string qsToUtf8String(const QString& text);

/// In the system's code page, for calls that take narrow paths.
KSENV_EXPORT std::string qsToLocal8BitString(const QString& text);

} // namespace KS
