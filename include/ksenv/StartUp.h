#pragma once

#include <ksenv_export.h>
#include <ksplatform/win32/Types.h>

#include <QString>

class QApplication;

// What a host does while it starts: on its main thread, once its application object exists. Nothing is logged.

/// Makes the system's code page the one that Qt uses for local 8-bit text.
KSENV_EXPORT void initEncoding(QApplication& app);

/// Creates userdata with its folders users, dumps, data and log. False when one of them is not there afterwards.
KSENV_EXPORT bool initDirectories();

/// True when no other process runs this executable. Otherwise brings that process's windows to the front and
/// returns false.
KSENV_EXPORT bool checkSameProcess();

/// Turns a device path (\Device\HarddiskVolume1\app\client) into a drive-letter path (C:\app\client), both in the
/// caller's buffer of `size` characters and as the result. When no drive maps the device, or the buffer is too
/// small, the result is empty and the buffer is unchanged.
KSENV_EXPORT QString normalizeNTPath(wchar_t* path, DWORD size);

/// Brings the windows of the first process that runs `path` to the front; that may be the caller's own.
/// Takes a drive-letter path or an absolute local one.
KSENV_EXPORT void makeTopWindowByPath(const QString& path);

/// Raises and activates every top-level window of the process, restoring the minimised ones.
KSENV_EXPORT void makeTopWindowByPid(DWORD pid);
