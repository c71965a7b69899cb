#pragma once

#include <cstdint>

// The Win32 types that the start-up helpers are written in.

using BOOL = int;
using DWORD = std::uint32_t;
using UINT = unsigned;
using HANDLE = void*;
using HWND = std::uintptr_t; ///< an X11 window; 0 for none
