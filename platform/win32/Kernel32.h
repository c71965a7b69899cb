#pragma once

#include <ksplatform/win32/Types.h>
#include <ksplatform_export.h>

#include <QString>

// The Win32 process and device calls that the library makes, answered from /proc.
// The root of the file system is the one device, \Device\HarddiskVolume1, and is mapped to the drive C:.

/// Room for any path of this system behind a device name.
inline constexpr DWORD MAX_PATH = 4096 + 64;

inline constexpr UINT CP_UTF8 = 65001;
inline constexpr DWORD TH32CS_SNAPPROCESS = 0x2;
inline constexpr DWORD PROCESS_VM_READ = 0x10;
inline constexpr DWORD PROCESS_QUERY_INFORMATION = 0x400;

struct PROCESSENTRY32W
{
    DWORD dwSize;
    DWORD th32ProcessID;
};

/// The code page that Qt uses for local 8-bit text: UTF-8, unless the host has set another codec.
KSPLATFORM_EXPORT UINT GetACP();

/// A list of the processes that exist now, to be closed with CloseHandle. Null for other flags.
KSPLATFORM_EXPORT HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId);
KSPLATFORM_EXPORT BOOL Process32FirstW(HANDLE snapshot, PROCESSENTRY32W* entry);
KSPLATFORM_EXPORT BOOL Process32NextW(HANDLE snapshot, PROCESSENTRY32W* entry);

/// To be closed with CloseHandle. Null for a process that has ended or that the caller may not look at.
KSPLATFORM_EXPORT HANDLE OpenProcess(DWORD access, BOOL inherit, DWORD processId);

/// Writes the executable's path in device form and returns its length; 0 when it does not fit.
KSPLATFORM_EXPORT DWORD K32GetProcessImageFileNameW(HANDLE process, wchar_t* buffer, DWORD size);

KSPLATFORM_EXPORT BOOL CloseHandle(HANDLE handle);

/// Writes the device behind a drive name such as "C:" and returns its length; 0 for a drive that is not mapped.
KSPLATFORM_EXPORT DWORD QueryDosDeviceW(const wchar_t* drive, wchar_t* buffer, DWORD size);

namespace utils {

/// The drive-letter form of a local path: /opt/client gives C:\opt\client. Any other text comes back unchanged.
KSPLATFORM_EXPORT QString toDriveLetterPath(QString path);

} // namespace utils
