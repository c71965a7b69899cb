#include <ksenv/StartUp.h>

#include <ksenv/Directories.h>
#include <ksplatform/text/Texts.h>
#include <ksplatform/win32/Kernel32.h>
#include <ksplatform/win32/User32.h>

#include <QCoreApplication>
#include <QDir>
#include <QTextCodec>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Handle = std::unique_ptr<void, BOOL (*)(HANDLE)>;

/// The drive name, such as "C:", that maps the device; empty when none does.
std::wstring driveOf(const std::wstring& device)
{
    for (std::wstring drive = L"A:"; drive[0] <= L'Z'; ++drive[0]) {
        wchar_t target[MAX_PATH];
        if (QueryDosDeviceW(drive.c_str(), target, MAX_PATH) != 0 &&
            JW::wsToQString(target).compare(JW::wsToQString(device), Qt::CaseInsensitive) == 0)
            return drive;
    }
    return {};
}

/// The drive-letter path of a process's executable; empty when it cannot be told.
QString executableOf(DWORD pid)
{
    const Handle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, false, pid), CloseHandle);
    wchar_t image[MAX_PATH] = {};
    const DWORD length = process ? K32GetProcessImageFileNameW(process.get(), image, MAX_PATH) : 0;
    return length == 0 ? QString() : normalizeNTPath(image, length);
}

std::optional<DWORD> findProcess(const QString& path, std::optional<DWORD> skipped)
{
    const QString wanted = utils::toDriveLetterPath(path);
    const Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0), CloseHandle);
    if (!snapshot || wanted.isEmpty())
        return std::nullopt;

    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        const DWORD pid = entry.th32ProcessID;
        // Drive-letter paths compare without case, even where the file system tells the two apart.
        if (pid != skipped && executableOf(pid).compare(wanted, Qt::CaseInsensitive) == 0)
            return pid;
    }
    return std::nullopt;
}

std::vector<HWND> windowsOf(DWORD pid)
{
    std::vector<HWND> windows;
    for (HWND window = GetTopWindow({}); window; window = GetWindow(window, GW_HWNDNEXT)) {
        DWORD owner = 0;
        if (GetWindowThreadProcessId(window, &owner) != 0 && owner == pid)
            windows.push_back(window);
    }
    return windows;
}

} // namespace

void initEncoding(QApplication&)
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("System"));
}

bool initDirectories()
{
    const QDir userData(KS::getZqAppDataDir());
    if (!userData.exists())
        userData.mkpath(".");

    bool complete = true;
    for (const char* name : {"./users", "./dumps", "./data", "./log"}) {
        if (!userData.exists(name))
            userData.mkdir(name);
        complete &= QFileInfo(userData, name).isDir();
    }
    return complete;
}

bool checkSameProcess()
{
    const auto self = static_cast<DWORD>(QCoreApplication::applicationPid());
    const std::optional<DWORD> other = findProcess(QCoreApplication::applicationFilePath(), self);
    if (other)
        makeTopWindowByPid(*other);
    return !other;
}

QString normalizeNTPath(wchar_t* path, DWORD size)
{
    const std::wstring devicePath = path;
    const size_t first = devicePath.find(L'\\', 1);
    const size_t endOfDevice = first == std::wstring::npos ? first : devicePath.find(L'\\', first + 1);
    if (endOfDevice == std::wstring::npos)
        return {};

    const std::wstring drive = driveOf(devicePath.substr(0, endOfDevice));
    const std::wstring drivePath = drive + devicePath.substr(endOfDevice);
    if (drive.empty() || drivePath.size() >= size)
        return {};
    std::copy_n(drivePath.c_str(), drivePath.size() + 1, path);
    return JW::wsToQString(drivePath);
}

void makeTopWindowByPath(const QString& path)
{
    if (const std::optional<DWORD> pid = findProcess(path, std::nullopt))
        makeTopWindowByPid(*pid);
}

void makeTopWindowByPid(DWORD pid)
{
    // Listed first: raising a window changes the order that the listing walks.
    for (const HWND window : windowsOf(pid)) {
        SetForegroundWindow(window);
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        if (GetWindowPlacement(window, &placement) && placement.showCmd == SW_SHOWMINIMIZED)
            ShowWindow(window, SW_RESTORE);
        SetActiveWindow(window);
    }
}
