// The "#32768" window procedure: painting the items (the owner draws the
// owner-drawn ones), the selection, the default frame, and the input it hands
// to the tracking.
#include "MenuWindow.h"

#include "ControlSupport.h"
#include "HostWidget.h"
#include "MenuTracking.h"
#include "WindowInternals.h"

#include <platform/ui/Gdi.h>

namespace platform::ui {
namespace {

constexpr LRESULT kNoActivate = 3; // MA_NOACTIVATE

const MenuWindowParams* g_nextParams = nullptr;

const MenuRecord* MenuOf(const MenuWindowState& s)
{
    return FindMenu(s.params.menu);
}

UINT DrawState(const MenuItem& item, bool selected)
{
    UINT state = selected ? ODS_SELECTED : 0;
    if (item.state & MF_GRAYED)
        state |= ODS_GRAYED;
    if (item.state & MF_DISABLED)
        state |= ODS_DISABLED;
    if (item.state & MFS_CHECKED)
        state |= ODS_CHECKED;
    if (item.state & MFS_DEFAULT)
        state |= ODS_DEFAULT;
    return state;
}

// The owner draws the item into the DC as it is, clipped to the menu's client
// area (a title strip paints beyond its item); the submenu arrow follows inside
// whatever clip the owner left.
void OwnerDraws(const MenuWindowState& s, HDC dc, const QRect& box, const MenuItem& item, bool selected, UINT action)
{
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_MENU;
    draw.itemID = item.id;
    draw.itemAction = action;
    draw.itemState = DrawState(item, selected);
    draw.hwndItem = reinterpret_cast<HWND>(s.params.menu);
    draw.hDC = dc;
    draw.rcItem = ToRECT(box);
    draw.itemData = item.data;
    const int saved = SaveDC(dc);
    SendMessageW(s.params.owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
    if (SubMenuOf(item))
        DrawSubmenuArrow(dc, box, GetSysColor(item.IsGrayed() ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
    RestoreDC(dc, saved);
}

// Draws the items listed (all when none are) into a DC of the window.
void DrawItems(HWND hwnd, HDC dc, const std::vector<int>& only, UINT action)
{
    const MenuWindowState* s = MenuStateOf(hwnd);
    if (!s || !dc)
        return;
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, 0, 0, s->content.width(), s->content.height());
    const std::size_t count = only.empty() ? s->boxes.size() : only.size();
    for (std::size_t n = 0; n < count; ++n) {
        // The owner may change the menu or destroy the window while it draws.
        s = MenuStateOf(hwnd);
        const MenuRecord* menu = s ? MenuOf(*s) : nullptr;
        const int i = only.empty() ? static_cast<int>(n) : only[n];
        if (!menu || i < 0 || i >= static_cast<int>(std::min(menu->items.size(), s->boxes.size())))
            continue;
        const QRect box = s->boxes[static_cast<std::size_t>(i)];
        const MenuItem item = menu->items[static_cast<std::size_t>(i)];
        const bool selected = i == s->selected;
        if (item.IsOwnerDrawn())
            OwnerDraws(*s, dc, box, item, selected, action);
        else
            DrawOwnItem(dc, box, item, selected);
    }
    RestoreDC(dc, saved);
}

void Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    DrawItems(hwnd, dc, {}, ODA_DRAWENTIRE);
    EndPaint(hwnd, &ps);
}

// The menu's background (MENUINFO's brush, else the menu colour) over the client area.
void Erase(const MenuWindowState& s, HDC dc)
{
    const MenuRecord* menu = MenuOf(s);
    const RECT content = ToRECT(QRect(QPoint(0, 0), s.content));
    FillRect(dc, &content, menu && menu->background ? menu->background : GetSysColorBrush(COLOR_MENU));
}

void TakeParams(HWND hwnd, MenuWindowState& s)
{
    if (g_nextParams)
        s.params = *g_nextParams;
    g_nextParams = nullptr;
    // A menu takes neither the activation nor the focus, and sits where it is put.
    if (HostWidget* host = HostOf(hwnd)) {
        host->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint);
        host->setAttribute(Qt::WA_ShowWithoutActivating);
    }
}

} // namespace

void SetNextMenuWindowParams(const MenuWindowParams* params)
{
    g_nextParams = params;
}

MenuWindowState* MenuStateOf(HWND menuWindow)
{
    WindowRecord* r = Record(menuWindow);
    if (!r || !IsClass(menuWindow, u"#32768"))
        return nullptr;
    return &ControlOf<MenuWindowState>(*r);
}

int MenuItemAt(HWND menuWindow, QPoint client)
{
    const MenuWindowState* s = MenuStateOf(menuWindow);
    if (!s)
        return -1;
    const QPoint at = client;
    for (std::size_t i = 0; i < s->boxes.size(); ++i)
        if (s->boxes[i].contains(at))
            return static_cast<int>(i);
    return -1;
}

// A new selection is drawn at once through a DC of the window, as Windows
// does, not through a paint.
void SetMenuSelection(HWND menuWindow, int index)
{
    MenuWindowState* s = MenuStateOf(menuWindow);
    if (!s || s->selected == index)
        return;
    const int old = s->selected;
    s->selected = index;
    if (!IsWindowVisible(menuWindow))
        return;
    std::vector<int> changed;
    for (int i : {old, index})
        if (i >= 0)
            changed.push_back(i);
    if (changed.empty())
        return;
    HDC dc = GetDC(menuWindow);
    DrawItems(menuWindow, dc, changed, ODA_SELECT);
    ReleaseDC(menuWindow, dc);
}

QRect MenuItemScreenRect(HWND menuWindow, int index)
{
    const MenuWindowState* s = MenuStateOf(menuWindow);
    const WindowRecord* r = Record(menuWindow);
    if (!s || !r || index < 0 || index >= static_cast<int>(s->boxes.size()))
        return {};
    return s->boxes[static_cast<std::size_t>(index)].translated(ScreenOrigin(*r));
}

LRESULT MenuWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    MenuWindowState* s = MenuStateOf(hwnd);
    if (!s)
        return 0;
    switch (msg) {
    case WM_NCCREATE:
        TakeParams(hwnd, *s);
        return TRUE;
    case MN_SIZEWINDOW:
        return LayOutMenuWindow(hwnd, *s);
    case MN_GETHMENU:
        return reinterpret_cast<LRESULT>(s->params.menu);
    case WM_NCCALCSIZE:
        return MenuNcCalcSize(hwnd, lParam);
    case WM_ERASEBKGND:
        if (HDC dc = reinterpret_cast<HDC>(wParam))
            Erase(*s, dc);
        return 1;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_NCPAINT:
        MenuNcPaint(hwnd);
        return 0;
    case WM_PRINT:
        return MenuPrint(hwnd, reinterpret_cast<HDC>(wParam), lParam);
    case WM_PRINTCLIENT:
        DrawItems(hwnd, reinterpret_cast<HDC>(wParam), {}, ODA_DRAWENTIRE);
        return 0;
    case WM_TIMER:
        if (wParam == kSubmenuTimer)
            MenuWindowRested(hwnd);
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
        MenuWindowMouse(hwnd, msg, QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        MenuWindowKey(hwnd, wParam);
        return 0;
    case WM_CHAR:
        MenuWindowChar(hwnd, static_cast<char16_t>(wParam));
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
        return 0;
    case WM_MOUSEACTIVATE:
        return kNoActivate;
    case WM_NCDESTROY:
        MenuWindowGone(hwnd);
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace platform::ui
