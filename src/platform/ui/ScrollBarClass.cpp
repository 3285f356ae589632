// The "ScrollBar" class over a QScrollBar, and the scroll functions for it.
//
// As on Windows the bar does not move itself: a click on an arrow or beside
// the thumb sends WM_VSCROLL / WM_HSCROLL (SB_LINEUP ... SB_PAGEDOWN) to the
// parent and shows whatever position the parent then sets. Only a dragged
// thumb follows the mouse (SB_THUMBTRACK); on its release the parent gets
// SB_THUMBPOSITION and SB_ENDSCROLL, and the thumb goes to the position set.
#include "ControlClassSupport.h"
#include "EmbeddedInput.h"
#include "HostWidget.h"
#include "Input.h"
#include "WindowInternals.h"

#include <platform/ui/ScrollBars.h>

#include <QScrollBar>

#include <algorithm>

namespace platform::ui {
namespace {

// min, max, page and pos are the control's truth, and the Qt bar only displays them: clicks become
// requests to the parent, the parent's messages change the state, and Show copies it to the bar.
// Each change of pos is clamped between min and LastPos.
struct ScrollState final : EmbeddedControl {
    // Becomes null by itself when Qt deletes the widget, hence the null tests before use.
    QPointer<QScrollBar> bar;
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    bool scrolled = false;  // a request went to the parent since the button went down

    QWidget* Shown() const override { return bar; }
};

int LastPos(const ScrollState& s)
{
    // The last position is the one whose page ends at max: 0 to 100 with page 10 gives 100 - 9 =
    // 91. Pages 0 and 1 both give 100, and a page larger than the range gives min.
    const int pageless = s.max - std::max(static_cast<int>(s.page) - 1, 0);
    return std::max(s.min, pageless);
}

// The Qt bar shows the state.
void Show(ScrollState& s)
{
    if (!s.bar)
        return;
    // With signals on, moving the slider here could come back through Action as a new request to
    // the parent. The range is set before the value because Qt clamps a value to the range it has.
    const QSignalBlocker quiet(s.bar);
    s.bar->setRange(s.min, LastPos(s));
    s.bar->setPageStep(std::max<int>(static_cast<int>(s.page), 1));
    s.bar->setValue(s.pos);
    s.bar->setSliderPosition(s.pos);
}

// SendMessageW returns only after the parent has handled the message. The parent may set a new
// position or destroy this control meanwhile, so callers must fetch the state again before using
// it. pos travels in the high word and keeps 16 bits: 70000 arrives as 4464.
void Request(HWND hwnd, UINT code, int pos = 0)
{
    const WindowRecord* r = Record(hwnd);
    if (!r || !r->IsChild())
        return;
    const UINT msg = (r->style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    SendMessageW(r->parent, msg, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(hwnd));
}

// One mapping serves both directions, since the horizontal codes have the same values as the
// vertical ones. SB_ENDSCROLL marks an action for which Action sends nothing.
UINT CodeOf(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
        return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
        return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return SB_BOTTOM;
    default:
        return SB_ENDSCROLL;
    }
}

// Declared ahead because its definition names Create, which connects the bar to Action and
// ThumbReleased, and both of these call it.
ScrollState* StateOf(HWND hwnd);

void Action(HWND hwnd, int action)
{
    ScrollState* s = StateOf(hwnd);
    if (!s || !s->bar)
        return;
    if (action == QAbstractSlider::SliderMove) {
        if (!s->bar->isSliderDown()) {  // Qt's own catching up after a drag
            s->bar->setSliderPosition(s->pos);
            return;
        }
        // Qt raises the action before it updates value(), so the dragged place is read from
        // sliderPosition(). It is stored before the request so that GetInfo can report it while
        // the parent handles SB_THUMBTRACK.
        s->trackPos = s->bar->sliderPosition();
        s->scrolled = true;
        Request(hwnd, SB_THUMBTRACK, s->trackPos);
        return;
    }
    const UINT code = CodeOf(action);
    if (code == SB_ENDSCROLL)
        return;
    // Qt has already moved the slider, say from 40 to 50 for a page, and would take 50 as the
    // value next; putting 40 back prevents that. This has to precede Request, after which s may be
    // gone.
    s->bar->setSliderPosition(s->pos);  // the parent decides where the bar goes
    s->scrolled = true;
    Request(hwnd, code);
}

void ThumbReleased(HWND hwnd)
{
    ScrollState* s = StateOf(hwnd);
    if (!s)
        return;
    Request(hwnd, SB_THUMBPOSITION, s->trackPos);
    // Either request may end the control, so the state is fetched anew after each. The final Show
    // puts the thumb at pos, which is its old place if the parent set nothing.
    if ((s = StateOf(hwnd)) != nullptr) {
        s->scrolled = false;
        Request(hwnd, SB_ENDSCROLL);
    }
    if ((s = StateOf(hwnd)) != nullptr)
        Show(*s);
}

void Create(HWND hwnd, WindowRecord& r, ScrollState& s, HostWidget& host)
{
    auto* bar = new QScrollBar((r.style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, &host);
    s.bar = bar;
    EmbedWidget(hwnd, &host, bar);
    // The handlers capture hwnd and not the state, so each signal looks the state up afresh. With
    // bar as the context object, the connections end with it.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [hwnd](int action) { Action(hwnd, action); });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [hwnd] { ThumbReleased(hwnd); });
    Show(s);
    s.Present(r);
}

ScrollState* StateOf(HWND hwnd) { return MadeControlOf<ScrollState, Create>(hwnd, u"ScrollBar"); }

int SetInfo(ScrollState& s, const SCROLLINFO& info)
{
    if (info.fMask & SIF_RANGE) {
        s.min = info.nMin;
        s.max = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE)
        s.page = std::min<UINT>(info.nPage, static_cast<UINT>(s.max - s.min + 1));
    if (info.fMask & SIF_POS)
        s.pos = info.nPos;
    // Clamped even if only the range or page changed: setting page 10 on 0 to 100 moves pos from
    // 95 to 91. Range and page come first because LastPos depends on them.
    s.pos = std::clamp(s.pos, s.min, LastPos(s));
    Show(s);
    return s.pos;
}

void GetInfo(const ScrollState& s, SCROLLINFO* info)
{
    if (info->fMask & SIF_RANGE) {
        info->nMin = s.min;
        info->nMax = s.max;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = s.page;
    if (info->fMask & SIF_POS)
        info->nPos = s.pos;
    // Outside a drag trackPos is left over from the last one, so pos is reported instead.
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = s.bar && s.bar->isSliderDown() ? s.trackPos : s.pos;
}

LRESULT ScrollMessage(HWND hwnd, const WindowRecord&, ScrollState& s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case SBM_SETPOS: {
        // The old position is the answer here, whereas SBM_SETSCROLLINFO answers with the new one.
        const int old = s.pos;
        s.pos = std::clamp(static_cast<int>(wParam), s.min, LastPos(s));
        Show(s);
        return old;
    }
    case SBM_GETPOS:
        return s.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        SCROLLINFO info;
        info.fMask = SIF_RANGE;
        info.nMin = static_cast<int>(wParam);
        info.nMax = static_cast<int>(lParam);
        const int old = s.pos;
        SetInfo(s, info);
        return old;
    }
    case SBM_GETRANGE:
        if (auto* minPos = reinterpret_cast<int*>(wParam))
            *minPos = s.min;
        if (auto* maxPos = reinterpret_cast<int*>(lParam))
            *maxPos = s.max;
        return 0;
    case SBM_SETSCROLLINFO:
        return lParam ? SetInfo(s, *reinterpret_cast<const SCROLLINFO*>(lParam)) : s.pos;
    case SBM_GETSCROLLINFO:
        if (!lParam)
            return FALSE;
        GetInfo(s, reinterpret_cast<SCROLLINFO*>(lParam));
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Cleared before Qt sees the press, since forwarding it may already raise Action and set
        // the flag.
        s.scrolled = false;
        ForwardQtInput(hwnd);
        return 0;
    case WM_LBUTTONUP: {
        // Both flags are read before forwarding, which may release the thumb and reach the parent;
        // afterwards s is used only if the window still has a record.
        const bool wasDragging = s.bar && s.bar->isSliderDown();
        const bool scrolled = s.scrolled;
        ForwardQtInput(hwnd);
        // A drag ends in ThumbReleased; arrows and page clicks end here.
        if (!wasDragging && scrolled && Record(hwnd)) {
            s.scrolled = false;
            Request(hwnd, SB_ENDSCROLL);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        ForwardQtInput(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the Qt bar covers the window: WM_PAINT only validates, as by default
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

// The scroll functions reach scroll bar controls only.
LRESULT ToControl(HWND hwnd, int bar, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return bar == SB_CTL ? SendMessageW(hwnd, msg, wParam, lParam) : 0;
}

} // namespace

LRESULT ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return EmbeddedControlProc<ScrollState, Create, ScrollMessage>(hwnd, msg, wParam, lParam);
}

} // namespace platform::ui

using namespace platform::ui;

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL)
{
    return info ? static_cast<int>(ToControl(hwnd, bar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(info))) : 0;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info)
{
    return info ? static_cast<BOOL>(ToControl(hwnd, bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info))) : FALSE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    return static_cast<int>(ToControl(hwnd, bar, SBM_SETPOS, static_cast<WPARAM>(pos), redraw));
}

int GetScrollPos(HWND hwnd, int bar) { return static_cast<int>(ToControl(hwnd, bar, SBM_GETPOS, 0, 0)); }

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL)
{
    if (bar != SB_CTL || !IsWindow(hwnd))
        return FALSE;
    // The message answers with the old position, which may well be 0, so success is judged by the
    // test above and not by the answer.
    SendMessageW(hwnd, SBM_SETRANGE, static_cast<WPARAM>(minPos), maxPos);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos)
{
    if (bar != SB_CTL || !IsWindow(hwnd))
        return FALSE;
    SendMessageW(hwnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(minPos), reinterpret_cast<LPARAM>(maxPos));
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    if (bar != SB_CTL || !IsWindow(hwnd))
        return FALSE;
    // SW_SHOWNA shows the bar without activating it.
    ShowWindow(hwnd, show ? SW_SHOWNA : SW_HIDE);
    return TRUE;
}
