/*
 * Imitates the Win32 calls that list processes and find their executables. A caller walks a
 * snapshot for process ids, opens one, asks for its image path and closes both handles. Each
 * handle is a heap object that holds either a process list or an executable's path.
 * QueryDosDeviceW supplies the device prefix that links such an image path to drive C:.
 */
#include <ksplatform/win32/Kernel32.h>

#include <ksplatform/process/ProcessTable_p.h>

#include <QFile>
#include <QTextCodec>

#include <variant>

namespace {

// The length counts each escaped backslash as one character.
constexpr QLatin1String kRootDevice("\\Device\\HarddiskVolume1", 23);
constexpr QLatin1String kRootDrive("C:", 2);

struct CSnapshot
{
    std::vector<pid_t> processes;
    // Index of the entry to hand out next; equal to the size once the list is used up.
    size_t next = 0;
};

struct CProcess
{
    QString executable;
};

/// What a HANDLE points to.
using Object = std::variant<CSnapshot, CProcess>;

template <class Kind>
Kind* objectOf(HANDLE handle)
{
    // Gives null for a null handle and for one of the other kind, which callers report as failure.
    return std::get_if<Kind>(static_cast<Object*>(handle));
}

QString withBackslashes(QString path)
{
    return path.replace('/', '\\');
}

DWORD copyOut(const QString& text, wchar_t* buffer, DWORD size)
{
    const std::wstring wide = text.toStdWString();
    // The terminating null needs room as well: a text of 23 characters takes a buffer of 24. When
    // it does not fit, the buffer is left untouched.
    if (wide.size() >= size)
        return 0;
    std::copy_n(wide.c_str(), wide.size() + 1, buffer);
    return static_cast<DWORD>(wide.size());
}

} // namespace

UINT GetACP()
{
    const QByteArray name = QTextCodec::codecForLocale()->name();
    // The prefix covers GBK, GB2312 and GB18030 alike.
    if (name.startsWith("GB"))
        return 936;
    return name == "UTF-8" ? CP_UTF8 : 1252;
}

HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD)
{
    return flags == TH32CS_SNAPPROCESS ? new Object(CSnapshot{utils::listProcesses()}) : nullptr;
}

BOOL Process32FirstW(HANDLE snapshot, PROCESSENTRY32W* entry)
{
    // Rewinding lets the same snapshot be walked more than once.
    if (auto* list = objectOf<CSnapshot>(snapshot))
        list->next = 0;
    return Process32NextW(snapshot, entry);
}

BOOL Process32NextW(HANDLE snapshot, PROCESSENTRY32W* entry)
{
    auto* list = objectOf<CSnapshot>(snapshot);
    // The caller must fill in dwSize beforehand. A refused call does not use up an entry.
    if (!list || list->next == list->processes.size() || entry->dwSize != sizeof *entry)
        return false;
    entry->th32ProcessID = static_cast<DWORD>(list->processes[list->next++]);
    return true;
}

HANDLE OpenProcess(DWORD, BOOL, DWORD processId)
{
    // The path is fetched now and stored, so a later query does not depend on the process still
    // running.
    const std::string executable = utils::executableOf(static_cast<pid_t>(processId));
    return executable.empty() ? nullptr : new Object(CProcess{QFile::decodeName(executable.c_str())});
}

DWORD K32GetProcessImageFileNameW(HANDLE process, wchar_t* buffer, DWORD size)
{
    const auto* opened = objectOf<CProcess>(process);
    // /opt/client gives \Device\HarddiskVolume1\opt\client.
    return opened ? copyOut(kRootDevice + withBackslashes(opened->executable), buffer, size) : 0;
}

BOOL CloseHandle(HANDLE handle)
{
    // Null does no harm here, but any other handle may be closed only once.
    delete static_cast<Object*>(handle);
    return true;
}

DWORD QueryDosDeviceW(const wchar_t* drive, wchar_t* buffer, DWORD size)
{
    const bool isMapped = QString::fromWCharArray(drive).compare(kRootDrive, Qt::CaseInsensitive) == 0;
    return isMapped ? copyOut(kRootDevice, buffer, size) : 0;
}

QString utils::toDriveLetterPath(QString path)
{
    return path.startsWith('/') ? kRootDrive + withBackslashes(path) : path;
}
