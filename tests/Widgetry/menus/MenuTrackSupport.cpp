/*
 * Runs real popup menus for the tests. A host window hands the menu messages to CSkinMenu, and
 * Track posts the test's driver to the GUI thread before it blocks in TrackPopupMenu, so the
 * driver runs inside the menu's own loop. The answers and the requested window positions are
 * collected in globals that a new Host or AskedSizes clears, so one of each can be in use at a
 * time.
 */
#include "MenuTrackSupport.h"

#include <platform/GuiThread.h>
#include <platform/Sync.h>

#include <QCoreApplication>
#include <QTimer>

#include <string_view>

namespace menutest {
namespace {

HostLog g_log;
std::vector<WINDOWPOS> g_asked;
HHOOK g_askHook = nullptr;

LRESULT HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITMENUPOPUP:
        CSkinMenu::OnInitMenuPopup(hwnd, CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam),
                                   HIWORD(lParam));
        return 0;
    case WM_MEASUREITEM: {
        const MSG message{hwnd, msg, wParam, lParam, 0, {}};
        if (CSkinMenu::OnMeasureItem(&message))
            return TRUE;
        break;
    }
    case WM_DRAWITEM: {
        auto* draw = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        if (draw != nullptr && draw->CtlType == ODT_MENU) {
            // For a menu, hwndItem holds the menu handle, which leads back to the CSkinMenu that
            // draws the item.
            if (CSkinMenu* menu = skinmenu::SkinMenuFromHandle(reinterpret_cast<HMENU>(draw->hwndItem)))
                menu->DrawItem(draw);
            return TRUE;
        }
        break;
    }
    case WM_MENUCHAR: {
        const LRESULT answer = CSkinMenu::FindKeyboardShortcut(LOWORD(wParam), HIWORD(wParam),
                                                               CMenu::FromHandle(reinterpret_cast<HMENU>(lParam)));
        g_log.menuChars.push_back(answer);
        return answer;
    }
    case WM_ERASEBKGND: {
        RECT rc{};
        GetClientRect(hwnd, &rc);
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)));
        FillRect(reinterpret_cast<HDC>(wParam), &rc, brush);
        DeleteObject(brush);
        return 1;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const char16_t* HostClass()
{
    // The static initialiser registers the class once for all hosts; registering the same name
    // again would fail.
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = HostProc;
        wc.lpszClassName = u"SkinMenuTestHost";
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
    return u"SkinMenuTestHost";
}

bool IsMenuWindow(HWND hwnd)
{
    char16_t name[16] = {};
    // The system's menu windows have the class #32768, six characters long.
    return GetClassNameW(hwnd, name, 16) == 6 && std::u16string_view(name, 6) == u"#32768";
}

LRESULT AskHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // This hook sees the message before the window procedure does. The structure belongs to the
    // sender, so it is copied.
    if (code == HC_ACTION && call->message == WM_WINDOWPOSCHANGING && IsMenuWindow(call->hwnd))
        g_asked.push_back(*reinterpret_cast<const WINDOWPOS*>(call->lParam));
    return CallNextHookEx(g_askHook, code, wParam, lParam);
}

} // namespace

Host::Host(COLORREF fill) : m_fill(fill)
{
    g_log = {};
    m_hwnd = CreateWindowExW(0, HostClass(), u"host", WS_POPUP, 40, 40, 400, 300, nullptr, nullptr, nullptr,
                             nullptr);
    // Set before the window is shown, because WM_ERASEBKGND reads the fill colour from here.
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(fill));
    ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);
    UpdateWindow(m_hwnd);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

Host::~Host()
{
    DestroyWindow(m_hwnd);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

HostLog& Host::Log() { return g_log; }

UINT Host::Track(HMENU menu, const std::function<void(HWND)>& drive)
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { EndMenu(); });
    guard.start(5000);
    // Posted first, since TrackPopupMenu does not return until the menu closes.
    platform::PostToGuiThread([&] {
        HWND root = FindWindowW(u"#32768", nullptr);
        drive(root);
    });
    // TPM_RETURNCMD makes the result the chosen id, or 0 when nothing was chosen.
    const BOOL chosen = TrackPopupMenu(menu, TPM_LEFTBUTTON | TPM_RETURNCMD, 80, 80, 0, m_hwnd, nullptr);
    guard.stop();
    return static_cast<UINT>(chosen);
}

void AppendRecordItem(CSkinMenu& menu, UINT id, LPCWSTR text)
{
    auto* record = new CSkinMenuItemData;
    record->m_strText = text;
    record->m_nFlags = MF_OWNERDRAW;
    record->m_nID = id;
    // The list and the menu item share one pointer, and nothing here deletes it.
    menu.m_itemList.Add(record);
    AppendMenuW(menu.GetSafeHmenu(), MF_OWNERDRAW, id, reinterpret_cast<LPCWSTR>(record));
}

RECT WindowRectOf(HWND hwnd)
{
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    return rc;
}

AskedSizes::AskedSizes()
{
    g_asked.clear();
    g_askHook = SetWindowsHookExW(WH_CALLWNDPROC, &AskHook, nullptr, GetCurrentThreadId());
}

AskedSizes::~AskedSizes()
{
    UnhookWindowsHookEx(g_askHook);
    g_askHook = nullptr;
}

const std::vector<WINDOWPOS>& AskedSizes::Asked() const { return g_asked; }

} // namespace menutest
