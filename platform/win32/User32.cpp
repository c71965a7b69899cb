/*
 * Carries out Win32 window calls on an X11 desktop, with window ids as HWNDs. The functions share
 * one connection, opened at first use; without a usable display they return 0 or false. Queries
 * read properties kept by the window manager and the clients. Changes are sent as requests,
 * followed by a round trip to the server.
 */
#include <ksplatform/win32/User32.h>

#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace {

template <class Reply>
auto owned(Reply* reply)
{
    // xcb allocates replies with malloc and leaves them to the caller to free. A failed request
    // yields an empty pointer.
    return std::unique_ptr<Reply, void (*)(void*)>(reply, std::free);
}

/// The connection to the X server that DISPLAY names.
class CDisplay
{
public:
    /// Connects at the first call. Null when there is no display.
    static CDisplay* get()
    {
        // Built once, also when threads race, so a failed first connection is not tried again. The
        // error check on every call notices a connection that broke later.
        static CDisplay display;
        return display.m_bUsable && !xcb_connection_has_error(display.connection()) ? &display : nullptr;
    }

    CDisplay(const CDisplay&) = delete;
    CDisplay& operator=(const CDisplay&) = delete;

    ~CDisplay()
    {
        // Runs before the members are destroyed, so the connection is still open here. The atoms
        // exist only if the set-up succeeded.
        if (m_bUsable)
            xcb_ewmh_connection_wipe(&m_ewmh);
    }

    std::vector<xcb_window_t> windowsFromTop()
    {
        xcb_ewmh_get_windows_reply_t list;
        const auto request = xcb_ewmh_get_client_list_stacking(&m_ewmh, m_nScreen);
        if (!xcb_ewmh_get_client_list_stacking_reply(&m_ewmh, request, &list, nullptr))
            return {};
        // Copied before the wipe, because the list points into the reply's memory.
        std::vector<xcb_window_t> windows(list.windows, list.windows + list.windows_len);
        xcb_ewmh_get_windows_reply_wipe(&list);
        // The window manager lists windows from the bottom up, while the Win32 calls walk from the
        // top down.
        std::reverse(windows.begin(), windows.end());
        return windows;
    }

    uint32_t processOf(xcb_window_t window)
    {
        // Stays 0 when the window does not state its process or the request fails.
        uint32_t process = 0;
        xcb_ewmh_get_wm_pid_reply(&m_ewmh, xcb_ewmh_get_wm_pid(&m_ewmh, window), &process, nullptr);
        return process;
    }

    bool isMinimised(xcb_window_t window)
    {
        const xcb_atom_t wmState = atom("WM_STATE");
        // Reads one 32-bit unit, the first field of WM_STATE, which holds the state.
        const auto request = xcb_get_property(connection(), false, window, wmState, wmState, 0, 1);
        const auto state = owned(xcb_get_property_reply(connection(), request, nullptr));
        // A window without the property gives a length of 0 and counts as not minimised. The check
        // also keeps the line below from reading a value that is not there.
        return state && xcb_get_property_value_length(state.get()) == sizeof(uint32_t) &&
               *static_cast<uint32_t*>(xcb_get_property_value(state.get())) == XCB_ICCCM_WM_STATE_ICONIC;
    }

    bool raise(xcb_window_t window)
    {
        // Without a sibling, "above" means above all other windows. The request goes to the window
        // manager, which decides.
        xcb_ewmh_request_restack_window(&m_ewmh, m_nScreen, window, XCB_NONE, XCB_STACK_MODE_ABOVE);
        return sync();
    }

    bool restore(xcb_window_t window)
    {
        // Under the X conventions a client leaves the iconic state by having its window mapped
        // again.
        xcb_map_window(connection(), window);
        return sync();
    }

    bool activate(xcb_window_t window)
    {
        // Window managers may ignore a program that asks for itself, but obey one that acts for the user.
        xcb_ewmh_request_change_active_window(&m_ewmh, m_nScreen, window, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                              XCB_CURRENT_TIME, XCB_NONE);
        return sync();
    }

private:
    // xcb_connect writes the preferred screen into m_nScreen, which therefore has to be declared
    // before m_pConnection: initialised later, it would be reset to 0. Even a failed connection is
    // an object that must be passed to xcb_disconnect.
    CDisplay() : m_pConnection(xcb_connect(nullptr, &m_nScreen), xcb_disconnect)
    {
        m_bUsable = !xcb_connection_has_error(connection()) &&
                    xcb_ewmh_init_atoms_replies(&m_ewmh, xcb_ewmh_init_atoms(connection(), &m_ewmh), nullptr);
    }

    xcb_connection_t* connection() const { return m_pConnection.get(); }

    xcb_atom_t atom(std::string_view name)
    {
        // The false asks the server to create the atom if it does not exist yet. The name is
        // passed with its length and needs no terminator.
        const auto request = xcb_intern_atom(connection(), false, static_cast<uint16_t>(name.size()), name.data());
        const auto reply = owned(xcb_intern_atom_reply(connection(), request, nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    /// Waits until the server has seen every request: the caller is usually about to exit.
    bool sync()
    {
        // The focus itself is of no interest. The server handles a connection's requests in order,
        // so this reply shows that the earlier ones were processed, though not that the window
        // manager has acted on them.
        return owned(xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr)) != nullptr;
    }

    int m_nScreen = 0;
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> m_pConnection;
    xcb_ewmh_connection_t m_ewmh{};
    bool m_bUsable = false;
};

std::vector<xcb_window_t> windowsFromTop()
{
    CDisplay* display = CDisplay::get();
    return display ? display->windowsFromTop() : std::vector<xcb_window_t>();
}

template <class Result>
Result onDisplay(Result (CDisplay::*operation)(xcb_window_t), HWND window)
{
    CDisplay* display = CDisplay::get();
    // Without a display the result is value-initialised: 0 for a process, false for an action.
    return display ? (display->*operation)(static_cast<xcb_window_t>(window)) : Result{};
}

} // namespace

HWND GetTopWindow(HWND parent)
{
    const std::vector<xcb_window_t> windows = windowsFromTop();
    // Only top-level windows are known, so any parent gives 0.
    return parent != 0 || windows.empty() ? 0 : windows.front();
}

HWND GetWindow(HWND window, UINT relation)
{
    const std::vector<xcb_window_t> windows = windowsFromTop();
    const auto found = std::find(windows.begin(), windows.end(), window);
    // The distance to the end is 0 for an unknown window and 1 for the lowest, and neither has a
    // successor. Of three windows, the first has distance 3 and gives the second.
    return relation != GW_HWNDNEXT || windows.end() - found < 2 ? 0 : found[1];
}

DWORD GetWindowThreadProcessId(HWND window, DWORD* processId)
{
    // The process id also serves as the thread id; 0 means that it is unknown. The pointer is
    // written unconditionally and must not be null.
    return *processId = onDisplay(&CDisplay::processOf, window);
}

BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement)
{
    // The caller must set length before the call, as with dwSize in the process calls.
    if (!CDisplay::get() || placement->length != sizeof *placement)
        return false;
    placement->showCmd = onDisplay(&CDisplay::isMinimised, window) ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    return true;
}

BOOL SetForegroundWindow(HWND window)
{
    return onDisplay(&CDisplay::raise, window);
}

BOOL ShowWindow(HWND window, int command)
{
    // Any command but SW_RESTORE returns false without a request being sent.
    return command == SW_RESTORE && onDisplay(&CDisplay::restore, window);
}

BOOL SetActiveWindow(HWND window)
{
    return onDisplay(&CDisplay::activate, window);
}
