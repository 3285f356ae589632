// The "msctls_progress32" class: a range, a position held inside it and a step;
// painted by the layer as a grey trough in a frame with the part done filled green.
#include "ControlSupport.h"
#include "WindowInternals.h"

#include <platform/ui/Gdi.h>
#include <platform/ui/ProgressBar.h>

#include <algorithm>

namespace platform::ui {
namespace {

// The bar's whole state. Messages change pos through MoveTo or SetRange, which keep it between low
// and max(low, high); Paint turns it into a filled length.
struct ProgressState final : ControlBase {
    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
};

constexpr COLORREF kFrame = RGB(188, 188, 188);
constexpr COLORREF kTrough = RGB(230, 230, 230);
constexpr COLORREF kDone = RGB(6, 176, 37);

int Clamped(const ProgressState& s, long long pos)
{
    // The wide argument lets callers add a step to pos without int overflow. std::clamp needs
    // ordered bounds, so a reversed range such as 50 to 10 holds the position at 50.
    return static_cast<int>(std::clamp<long long>(pos, s.low, std::max(s.low, s.high)));
}

void Fill(HDC dc, const RECT& rc, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
}

void Paint(HWND hwnd)
{
    PaintControl(hwnd, [](HDC dc, WindowRecord& r) {
        const ProgressState& s = ControlOf<ProgressState>(r);
        RECT rc = ToRECT(ClientRectOf(r));
        Fill(dc, rc, kFrame);
        InflateRect(&rc, -1, -1);
        Fill(dc, rc, kTrough);
        // Widened because high - low can exceed an int. An empty or reversed range shows just the
        // frame and trough.
        const long long span = static_cast<long long>(s.high) - s.low;
        if (span <= 0 || rc.right <= rc.left || rc.bottom <= rc.top)
            return;
        // In a client area 100 pixels wide the trough has 98; with range 0 to 200 and pos 50 the
        // fill is 98 * 50 / 200 = 24 pixels, rounded down. PBS_VERTICAL fills from the bottom up.
        const long long done = static_cast<long long>(s.pos) - s.low;
        RECT band = rc;
        if (r.style & PBS_VERTICAL)
            band.top = rc.bottom - static_cast<int>((rc.bottom - rc.top) * done / span);
        else
            band.right = rc.left + static_cast<int>((rc.right - rc.left) * done / span);
        if (band.right > band.left && band.bottom > band.top)
            Fill(dc, band, kDone);
    });
}

// Moves to pos (held in the range) and repaints on a change; answers the old position.
LRESULT MoveTo(HWND hwnd, ProgressState& s, long long pos)
{
    const int old = s.pos;
    s.pos = Clamped(s, pos);
    if (s.pos != old)
        InvalidateRect(hwnd, nullptr, FALSE);
    return old;
}

void SetRange(HWND hwnd, ProgressState& s, int low, int high)
{
    s.low = low;
    s.high = high;
    s.pos = Clamped(s, s.pos);
    // Repaints even when pos is unchanged, since the same pos fills a different share of a new
    // range.
    InvalidateRect(hwnd, nullptr, FALSE);
}

} // namespace

LRESULT ProgressBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* r = Record(hwnd);
    if (!r)
        return 0;
    ProgressState& s = ControlOf<ProgressState>(*r);
    LRESULT result = 0;
    if (HandleFontMessage(hwnd, s, msg, wParam, lParam, &result))
        return result;
    switch (msg) {
    // Lets mouse input pass to the window underneath.
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    // Claims the erase as done: Paint covers the whole client area itself, and erasing first would
    // only flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    // Both ends arrive as signed 16-bit halves, so the short casts keep a low end such as -10
    // negative.
    case PBM_SETRANGE: {
        const LRESULT old = MAKELPARAM(s.low, s.high);
        SetRange(hwnd, s, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return old;
    }
    // The ends are full ints here, but the answer packs only the low 16 bits of each old end;
    // PBM_GETRANGE gives them whole.
    case PBM_SETRANGE32: {
        const LRESULT old = MAKELPARAM(s.low, s.high);
        SetRange(hwnd, s, static_cast<int>(wParam), static_cast<int>(lParam));
        return old;
    }
    case PBM_GETRANGE:
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) {
            range->iLow = s.low;
            range->iHigh = s.high;
        }
        return wParam ? s.low : s.high;
    case PBM_SETPOS:
        return MoveTo(hwnd, s, static_cast<int>(wParam));
    // The cast to int keeps a negative delta negative, which moves the bar back.
    case PBM_DELTAPOS:
        return MoveTo(hwnd, s, static_cast<long long>(s.pos) + static_cast<int>(wParam));
    case PBM_GETPOS:
        return s.pos;
    case PBM_SETSTEP: {
        const int old = s.step;
        s.step = static_cast<int>(wParam);
        return old;
    }
    case PBM_STEPIT: {
        // Past the high end the bar starts again from the low end, as Windows' does.
        long long next = static_cast<long long>(s.pos) + s.step;
        // With range 0 to 100, step 10 and pos 95, next is 105 and becomes 5. Landing exactly on
        // 100 stays there for one step. A negative step does not wrap; MoveTo holds it at low.
        if (next > s.high)
            next = s.low + (next - s.high);
        return MoveTo(hwnd, s, next);
    }
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace platform::ui
