// The non-client band: WM_NCCALCSIZE at creation, at resizing and on
// SWP_FRAMECHANGED, and where the band puts a window's client area.
//
// DefWindowProc keeps the rectangle, so a window has a band only when its
// procedure shrinks it; the desktop's own frame of a captioned window stays
// outside the window rectangle, as before.
#include "HostWidget.h"
#include "WindowInternals.h"

#include <algorithm>

namespace platform::ui {
namespace {

// The band a client rectangle leaves inside a window rectangle, kept inside the window.
QMargins BandBetween(const RECT& window, const RECT& client)
{
    const int width = std::max<int>(0, window.right - window.left);
    const int height = std::max<int>(0, window.bottom - window.top);
    const int left = std::clamp<int>(client.left - window.left, 0, width);
    const int top = std::clamp<int>(client.top - window.top, 0, height);
    const int right = std::clamp<int>(window.right - client.right, 0, width - left);
    const int bottom = std::clamp<int>(window.bottom - client.bottom, 0, height - top);
    return QMargins(left, top, right, bottom);
}

RECT WindowInParent(const WindowRecord& r)
{
    return ToRECT(QRect(r.knownPos, r.knownSize));
}

// A new band moves the client area and the children's widgets with it; the
// caller repaints the client area once the window has its new size.
bool ApplyBand(HWND hwnd, const QMargins& band)
{
    WindowRecord* r = Record(hwnd);
    if (!r || r->band == band)
        return false;
    r->band = band;
    for (HWND child : r->children)
        if (WindowRecord* c = Record(child); c && c->widget)
            c->widget->move(WidgetPos(*c));
    r->frameInvalid = true;
    if (r->control)
        r->control->HostResized();
    return true;
}

} // namespace

QPoint ClientOffset(const WindowRecord& r) { return QPoint(r.band.left(), r.band.top()); }

QPoint WidgetPos(const WindowRecord& r)
{
    const WindowRecord* parent = r.IsChild() ? Record(r.parent) : nullptr;
    return parent ? r.knownPos + ClientOffset(*parent) : r.knownPos;
}

void InvalidateFrame(WindowRecord& r)
{
    if (r.band.isNull())
        return;
    r.frameInvalid = true;
    if (r.widget)
        r.widget->update();
}

void CalcFrameAtCreation(HWND hwnd)
{
    WindowRecord* r = Record(hwnd);
    if (!r)
        return;
    const RECT window = WindowInParent(*r);
    RECT rect = window;
    SendMessageW(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rect));
    if (ApplyBand(hwnd, BandBetween(window, rect)))
        if (WindowRecord* again = Record(hwnd))
            InvalidateRegion(*again, QRegion(ClientRectOf(*again)), true);
}

bool RecalcFrame(HWND hwnd, const WINDOWPOS& pos)
{
    WindowRecord* r = Record(hwnd);
    if (!r)
        return false;
    WINDOWPOS copy = pos;
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = RECT{pos.x, pos.y, pos.x + std::max(pos.cx, 0), pos.y + std::max(pos.cy, 0)};
    params.rgrc[1] = WindowInParent(*r);
    params.rgrc[2] = ToRECT(ClientRectOf(*r).translated(r->knownPos + ClientOffset(*r)));
    params.lppos = &copy;
    const RECT proposed = params.rgrc[0];
    SendMessageW(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    const bool changed = ApplyBand(hwnd, BandBetween(proposed, params.rgrc[0]));
    if (WindowRecord* again = Record(hwnd); again && (pos.flags & SWP_FRAMECHANGED))
        InvalidateFrame(*again);
    return changed;
}

} // namespace platform::ui
