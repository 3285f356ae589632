// The "#32768" window's non-client part: a 3-pixel band while WS_BORDER is set
// (a skin that takes the style off gets none from here), its frame, and the
// window printed into a given DC.
#include "MenuWindow.h"

#include "WindowInternals.h"

#include <platform/ui/Gdi.h>

namespace platform::ui {
namespace {

constexpr int kBorder = 3;

QRect WindowBox(HWND hwnd)
{
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    return QRect(0, 0, rc.right - rc.left, rc.bottom - rc.top);
}

bool Bordered(HWND hwnd) { return (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_BORDER) != 0; }

} // namespace

QMargins MenuStyleFrame(HWND hwnd)
{
    return Bordered(hwnd) ? QMargins(kBorder, kBorder, kBorder, kBorder) : QMargins();
}

LRESULT MenuNcCalcSize(HWND hwnd, LPARAM lParam)
{
    // Both forms start with the rectangle: a RECT, or NCCALCSIZE_PARAMS' rgrc[0].
    auto* rc = reinterpret_cast<RECT*>(lParam);
    if (!rc)
        return 0;
    const QMargins frame = MenuStyleFrame(hwnd);
    rc->left += frame.left();
    rc->top += frame.top();
    rc->right = std::max(rc->left, rc->right - frame.right());
    rc->bottom = std::max(rc->top, rc->bottom - frame.bottom());
    return 0;
}

void MenuNcPaint(HWND hwnd)
{
    if (!Bordered(hwnd))
        return;
    if (HDC dc = GetWindowDC(hwnd)) {
        DrawDefaultFrame(dc, WindowBox(hwnd), MenuStyleFrame(hwnd));
        ReleaseDC(hwnd, dc);
    }
}

LRESULT MenuPrint(HWND hwnd, HDC dc, LPARAM parts)
{
    if (!dc || ((parts & PRF_CHECKVISIBLE) && !IsWindowVisible(hwnd)))
        return 0;
    const bool frame = (parts & PRF_NONCLIENT) != 0;
    if (frame && Bordered(hwnd))
        DrawDefaultFrame(dc, WindowBox(hwnd), MenuStyleFrame(hwnd));
    if (!(parts & (PRF_ERASEBKGND | PRF_CLIENT)))
        return 0;
    // The client part lies where the client area does in the window, or at the
    // DC's origin when the frame is not printed.
    POINT origin{0, 0};
    if (frame)
        ClientToScreen(hwnd, &origin);
    RECT window{};
    GetWindowRect(hwnd, &window);
    RECT client{};
    GetClientRect(hwnd, &client);
    const int dx = frame ? origin.x - window.left : 0;
    const int dy = frame ? origin.y - window.top : 0;
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, dx, dy, dx + client.right, dy + client.bottom);
    POINT previous{};
    GetViewportOrgEx(dc, &previous);
    SetViewportOrgEx(dc, previous.x + dx, previous.y + dy, nullptr);
    if ((parts & PRF_ERASEBKGND) && IsWindow(hwnd))
        SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    if ((parts & PRF_CLIENT) && IsWindow(hwnd))
        SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), parts);
    RestoreDC(dc, saved);
    return 0;
}

} // namespace platform::ui
