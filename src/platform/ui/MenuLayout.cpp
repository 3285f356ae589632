// The layout of a menu window: the items measured (the owner answers for the
// owner-drawn ones), set in columns (MF_MENUBREAK starts one), framed by the
// class's 3-pixel frame and placed on the screen.
#include "MenuWindow.h"

#include "WindowInternals.h"

#include <platform/ui/Gdi.h>
#include <platform/ui/SysMetrics.h>

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace platform::ui {
namespace {

QSize AskOwner(const MenuWindowState& s, const MenuItem& item, int defaultHeight)
{
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_MENU;
    measure.itemID = item.id;
    measure.itemHeight = static_cast<UINT>(defaultHeight);
    measure.itemData = item.data;
    SendMessageW(s.params.owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    // As on Windows the item is widened by a check mark's width; an owner that
    // wants an exact width (a title strip) answers that much less.
    const int width = static_cast<int>(std::min<UINT>(measure.itemWidth, 0x7FFF)) + GetSystemMetrics(SM_CXMENUCHECK);
    return QSize(std::max(width, 0), static_cast<int>(std::min<UINT>(measure.itemHeight, 0x7FFF)));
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

bool StartsColumn(const MenuItem& item)
{
    return (item.type & (MFT_MENUBREAK | MFT_MENUBARBREAK)) != 0;
}

// The items in columns: each column as wide as its widest item, every item as
// wide as its column; the area as high as the highest column.
QSize LayOutColumns(const std::vector<MenuItem>& items, const std::vector<QSize>& sizes, std::vector<QRect>* boxes)
{
    boxes->assign(sizes.size(), QRect());
    int x = 0;
    int height = 0;
    std::size_t first = 0;
    while (first < sizes.size()) {
        std::size_t end = first + 1;
        while (end < sizes.size() && !StartsColumn(items[end]))
            ++end;
        int width = 0;
        int y = 0;
        for (std::size_t i = first; i < end; ++i)
            width = std::max(width, sizes[i].width());
        for (std::size_t i = first; i < end; ++i) {
            (*boxes)[i] = QRect(x, y, width, sizes[i].height());
            y += sizes[i].height();
        }
        x += width;
        height = std::max(height, y);
        first = end;
    }
    return QSize(x, height);
}

} // namespace

void MeasureMenuWindow(HWND menuWindow)
{
    MenuWindowState* s = MenuStateOf(menuWindow);
    if (!s)
        return;
    s->measured.clear();
    const int defaultHeight = MeasureOwnItem(MenuItem{}).height();
    for (std::size_t i = 0;; ++i) {
        // The owner may change the menu, or destroy the window, while it measures.
        s = MenuStateOf(menuWindow);
        const MenuRecord* menu = s ? FindMenu(s->params.menu) : nullptr;
        if (!menu || i >= menu->items.size())
            return;
        const MenuItem item = menu->items[i];
        const QSize size = item.IsOwnerDrawn() ? AskOwner(*s, item, defaultHeight) : MeasureOwnItem(item);
        if ((s = MenuStateOf(menuWindow)))
            s->measured.push_back(size);
    }
}

LRESULT LayOutMenuWindow(HWND hwnd, MenuWindowState& s)
{
    const MenuRecord* menu = FindMenu(s.params.menu);
    if (!menu)
        return 0;
    std::vector<MenuItem> items(menu->items.begin(),
                                menu->items.begin() + static_cast<std::ptrdiff_t>(
                                                          std::min(menu->items.size(), s.measured.size())));
    std::vector<QSize> sizes(s.measured.begin(), s.measured.begin() + static_cast<std::ptrdiff_t>(items.size()));
    s.content = LayOutColumns(items, sizes, &s.boxes);
    // The window is the items and the class's 3-pixel frame, whatever the style or a
    // subclass's WM_NCCALCSIZE then leaves as the client area, where the items lie.
    const QSize window(s.content.width() + s.frame.left() + s.frame.right(),
                       s.content.height() + s.frame.top() + s.frame.bottom());
    const QPoint at = Place(s.params, window, s.frame);
    SetWindowPos(hwnd, nullptr, at.x(), at.y(), window.width(), window.height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return MAKELRESULT(window.width(), window.height());
}

} // namespace platform::ui
