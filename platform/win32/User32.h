#pragma once

#include <ksplatform/win32/Types.h>
#include <ksplatform_export.h>

// The Win32 window calls that the library makes, put to the X11 window manager (EWMH).
// Without a display there are no windows, and every call on one returns 0.

inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_RESTORE = 9;

struct WINDOWPLACEMENT
{
    UINT length;
    UINT showCmd; ///< SW_SHOWNORMAL or SW_SHOWMINIMIZED
};

/// The topmost top-level window; `parent` must be 0.
KSPLATFORM_EXPORT HWND GetTopWindow(HWND parent);

/// The top-level window below this one; `relation` must be GW_HWNDNEXT.
KSPLATFORM_EXPORT HWND GetWindow(HWND window, UINT relation);

/// Writes the id of the window's process, or 0. X11 knows no threads, so the result is that id too.
KSPLATFORM_EXPORT DWORD GetWindowThreadProcessId(HWND window, DWORD* processId);

KSPLATFORM_EXPORT BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);

/// Raises the window above all others.
KSPLATFORM_EXPORT BOOL SetForegroundWindow(HWND window);

/// Brings a minimised window back; `command` must be SW_RESTORE.
KSPLATFORM_EXPORT BOOL ShowWindow(HWND window, int command);

/// Gives the window the keyboard focus.
KSPLATFORM_EXPORT BOOL SetActiveWindow(HWND window);
