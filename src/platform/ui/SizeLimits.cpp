/*
 * Asks a top-level window for its minimum tracking size, keeps the answer in its record and turns
 * it into the Qt widget's minimum size. ApplyMinTrackSize sends no message itself: it works from
 * the size QueryMinTrackSize last kept.
 */
#include "SizeLimits.h"

#include "HostWidget.h"
#include "WindowInternals.h"

#include <platform/ui/SysMetrics.h>

#include <algorithm>

namespace platform::ui {
namespace {

QSize DesktopMinimum()
{
    return QSize(GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK));
}

} // namespace

QSize QueryMinTrackSize(HWND hwnd)
{
    WindowRecord* r = Record(hwnd);
    if (!r || r->IsChild())
        return QSize();
    MINMAXINFO info{};
    info.ptMaxSize = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    info.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    r = Record(hwnd); // the window may have gone while it answered
    if (!r)
        return QSize();
    // A negative answer is kept as 0.
    r->minTrack = QSize(std::max<LONG>(info.ptMinTrackSize.x, 0), std::max<LONG>(info.ptMinTrackSize.y, 0));
    return r->minTrack;
}

void ApplyMinTrackSize(WindowRecord& r, bool forFrameSizing, QSize size)
{
    HostWidget* widget = r.widget.data();
    if (!widget || r.IsChild())
        return;
    const QSize desktop = DesktopMinimum();
    if (r.minTrack.width() <= desktop.width() && r.minTrack.height() <= desktop.height())
        return;
    // Each dimension is limited separately: a kept minimum of 400 by 300 and a size of 350 by 500
    // give 350 by 300.
    widget->setMinimumSize(forFrameSizing ? r.minTrack : r.minTrack.boundedTo(size));
}

} // namespace platform::ui
