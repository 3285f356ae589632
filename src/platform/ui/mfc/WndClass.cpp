// AfxRegisterWndClass: one class per set of attributes, named after them.
#include <platform/mfc/Wnd.h>
#include <platform/mfc/WinApp.h>

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

// Derives a class name from the instance, style, cursor, brush and icon, and registers a window
// class under it only when GetClassInfoW finds none. Equal arguments therefore return the same
// pointer. The lock is held until return, so two threads cannot both miss the lookup and register.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    char name[128];
    std::snprintf(name, sizeof name, "Afx:%p:%x:%p:%p:%p", static_cast<void*>(AfxGetInstanceHandle()), nClassStyle,
                  static_cast<void*>(hCursor), static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    const std::u16string wide(name, name + std::char_traits<char>::length(name));
    // The names are kept so that the pointers handed out stay valid.
    static std::mutex lock;
    static std::set<std::u16string> names;
    std::lock_guard<std::mutex> guard(lock);
    // Set nodes never move, so later inserts leave this c_str() valid; a duplicate insert yields
    // the stored string.
    const char16_t* kept = names.insert(wide).first->c_str();
    WNDCLASS wc{};
    if (::GetClassInfoW(AfxGetInstanceHandle(), kept, &wc))
        return kept;
    wc = WNDCLASS{};
    wc.style = nClassStyle;
    wc.lpfnWndProc = &::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = kept;
    return ::RegisterClassW(&wc) ? kept : nullptr;
}
