// The "#32768" window procedure: layout (MN_SIZEWINDOW), painting, the default
// frame, and the input it hands to the tracking.
#include "MenuWindow.h"

#include "ControlSupport.h"
#include "HostWidget.h"
#include "MenuTracking.h"
#include "WindowInternals.h"

#include <platform/ui/Gdi.h>

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace platform::ui {
namespace {

constexpr LRESULT kNoActivate = 3; // MA_NOACTIVATE

const MenuWindowParams* g_nextParams = nullptr;

const MenuRecord* MenuOf(const MenuWindowState& s)
{
    return FindMenu(s.params.menu);
}

QSize MeasureItem(const MenuWindowState& s, const MenuItem& item, int defaultHeight)
{
    if (!item.IsOwnerDrawn())
        return MeasureOwnItem(item);
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_MENU;
    measure.itemID = item.id;
    measure.itemHeight = static_cast<UINT>(defaultHeight);
    measure.itemData = item.data;
    SendMessageW(s.params.owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    return QSize(static_cast<int>(std::min<UINT>(measure.itemWidth, 0x7FFF)),
                 static_cast<int>(std::min<UINT>(measure.itemHeight, 0x7FFF)));
}

QRect ScreenAround(QPoint point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// Where the window goes: at the point by the TPM_* alignment, or beside its
// parent item, turned back where the screen ends.
QPoint Place(const MenuWindowParams& p, QSize size, const QMargins& frame)
{
    const QRect screen = ScreenAround(p.anchor);
    int x = p.anchor.x();
    int y = p.anchor.y();
    if (p.parentItem.isEmpty()) {
        if (p.flags & TPM_RIGHTALIGN)
            x -= size.width();
        else if (p.flags & TPM_CENTERALIGN)
            x -= size.width() / 2;
        if (p.flags & TPM_BOTTOMALIGN)
            y -= size.height();
        else if (p.flags & TPM_VCENTERALIGN)
            y -= size.height() / 2;
        if (x + size.width() > screen.right() + 1)
            x -= size.width();
        if (y + size.height() > screen.bottom() + 1)
            y -= size.height();
    } else {
        x = p.parentItem.right() + 1;
        y = p.parentItem.top() - frame.top();
        if (x + size.width() > screen.right() + 1)
            x = p.parentItem.left() - size.width();
        if (y + size.height() > screen.bottom() + 1)
            y = screen.bottom() + 1 - size.height();
    }
    x = std::clamp(x, screen.left(), std::max(screen.left(), screen.right() + 1 - size.width()));
    y = std::clamp(y, screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()));
    return QPoint(x, y);
}

// MN_SIZEWINDOW: the items measured, the frame asked for, the window sized and placed.
LRESULT Layout(HWND hwnd, MenuWindowState& s)
{
    const MenuRecord* menu = MenuOf(s);
    std::vector<QSize> sizes;
    if (menu) {
        const int defaultHeight = MeasureOwnItem(MenuItem{}).height();
        for (std::size_t i = 0; i < menu->items.size(); ++i) {
            // The owner may change the menu while it measures.
            menu = MenuOf(s);
            if (!menu || i >= menu->items.size())
                break;
            const MenuItem item = menu->items[i];
            sizes.push_back(MeasureItem(s, item, defaultHeight));
        }
    }
    int width = 0;
    int height = 0;
    for (const QSize& size : sizes) {
        width = std::max(width, size.width());
        height += size.height();
    }
    if (!Record(hwnd))
        return 0;
    // The window is the items and the class's 3-pixel frame, whatever the style or a
    // subclass's WM_NCCALCSIZE then leaves as the client area, where the items lie.
    const QSize window(width + s.frame.left() + s.frame.right(), height + s.frame.top() + s.frame.bottom());
    s.boxes.clear();
    int y = 0;
    for (const QSize& size : sizes) {
        s.boxes.emplace_back(0, y, width, size.height());
        y += size.height();
    }
    const QPoint at = Place(s.params, window, s.frame);
    SetWindowPos(hwnd, nullptr, at.x(), at.y(), window.width(), window.height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return MAKELRESULT(window.width(), window.height());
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

void PaintItems(HWND hwnd, const MenuWindowState& s, HDC dc, const QRect& area)
{
    for (std::size_t i = 0; i < s.boxes.size(); ++i) {
        const MenuRecord* menu = MenuOf(s);
        if (!menu || i >= menu->items.size() || !Record(hwnd))
            return;
        const QRect& box = s.boxes[i];
        if (!area.intersects(box))
            continue;
        const MenuItem item = menu->items[i];
        const bool selected = static_cast<int>(i) == s.selected;
        if (!item.IsOwnerDrawn()) {
            DrawOwnItem(dc, box, item, selected);
            continue;
        }
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_MENU;
        draw.itemID = item.id;
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = DrawState(item, selected);
        draw.hwndItem = reinterpret_cast<HWND>(s.params.menu);
        draw.hDC = dc;
        draw.rcItem = ToRECT(box);
        draw.itemData = item.data;
        const int saved = SaveDC(dc);
        SendMessageW(s.params.owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
        RestoreDC(dc, saved);
    }
}

QRect WindowArea(HWND hwnd)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return ToQRect(rc);
}

void Paint(HWND hwnd, const MenuWindowState& s)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc)
        PaintItems(hwnd, s, dc, IsRectEmpty(&ps.rcPaint) ? WindowArea(hwnd) : ToQRect(ps.rcPaint));
    EndPaint(hwnd, &ps);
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
    for (std::size_t i = 0; i < s->boxes.size(); ++i)
        if (s->boxes[i].contains(client))
            return static_cast<int>(i);
    return -1;
}

void SetMenuSelection(HWND menuWindow, int index)
{
    MenuWindowState* s = MenuStateOf(menuWindow);
    if (!s || s->selected == index)
        return;
    for (int changed : {s->selected, index}) {
        if (changed >= 0 && changed < static_cast<int>(s->boxes.size())) {
            const RECT rc = ToRECT(s->boxes[static_cast<std::size_t>(changed)]);
            InvalidateRect(menuWindow, &rc, FALSE);
        }
    }
    s->selected = index;
    UpdateWindow(menuWindow);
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
        return Layout(hwnd, *s);
    case MN_GETHMENU:
        return reinterpret_cast<LRESULT>(s->params.menu);
    case WM_NCCALCSIZE:
        return MenuNcCalcSize(hwnd, lParam);
    case WM_ERASEBKGND: {
        const RECT content = ToRECT(WindowArea(hwnd));
        FillRect(reinterpret_cast<HDC>(wParam), &content, GetSysColorBrush(COLOR_MENU));
        return 1;
    }
    case WM_PAINT:
        Paint(hwnd, *s);
        return 0;
    case WM_NCPAINT:
        MenuNcPaint(hwnd);
        return 0;
    case WM_PRINT:
        return MenuPrint(hwnd, reinterpret_cast<HDC>(wParam), lParam);
    case WM_PRINTCLIENT:
        if (HDC dc = reinterpret_cast<HDC>(wParam))
            PaintItems(hwnd, *s, dc, WindowArea(hwnd));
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
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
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
