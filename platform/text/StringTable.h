#pragma once

#include <ksplatform_export.h>

#include <QString>

namespace JW {

/// An entry of the installation's config/stringtable.ini: from the section `table`, else from [default], else
/// empty. The file is read anew by every call.
KSPLATFORM_EXPORT QString getStringTable(QString table, int entry);

} // namespace JW
