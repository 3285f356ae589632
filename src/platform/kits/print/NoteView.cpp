// The control's window: the design view of the template's first page and the
// operator's mouse and keys, which go to design mode.
#include "NoteHost.h"
#include "NotePainter.h"
#include "NoteState.h"

#include "../../ui/Surface.h"

#include <platform/ui/VirtualKeys.h>

#include <QPainter>

#include <algorithm>

namespace platform::kits::print {
namespace {

constexpr int kPad = 12;        // grey around the paper, pixels
constexpr int kWheelStep = 60;  // pixels a wheel notch scrolls

// The design view lays out one copy with one detail row, each active text
// showing its field in braces; the other rows show as blank table lines.
NoteJob DesignJob(const NoteState& s)
{
    // Rows per page and orientation follow the control's own job; copies and entries are fixed,
    // whatever that job holds.
    NoteJob job;
    job.copies = 1;
    job.entries = {1};
    job.rowsPerPage = s.job.rowsPerPage;
    job.orientation = s.job.orientation;
    job.design = true;
    return job;
}

void DesignFeed(const QString& field, int, QString& answer)
{
    // Without a field name the answer stays as it came in.
    if (!field.isEmpty())
        answer = u'{' + field + u'}';
}

QSize ClientSize(HWND hwnd)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return QSize(rc.right - rc.left, rc.bottom - rc.top);
}

// Fit to the width: the paper fills the view across, and the wheel scrolls down it.
QTransform ViewTransform(HWND hwnd, NoteState& s, const QSizeF& paper)
{
    const QSize client = ClientSize(hwnd);
    // The lower bounds avoid a division by zero and keep the scale positive in a very narrow
    // window, so that ToTemplate can invert the transform. A client 1074 wide and paper of 2100
    // give (1074 - 24) / 2100 = 0.5.
    const double scale = std::max(0.02, (client.width() - 2.0 * kPad) / std::max(1.0, paper.width()));
    const int pageHeight = static_cast<int>(paper.height() * scale) + 2 * kPad;
    // The scroll is limited here because the page's height in pixels is known only now. Paper of
    // 2970 at 0.5 is 1485 + 24 = 1509 pixels high, so a client 900 high scrolls by 609 at most.
    s.scrollY = std::clamp(s.scrollY, 0, std::max(0, pageHeight - client.height()));
    return QTransform(scale, 0, 0, scale, kPad, kPad - s.scrollY);
}

void PaintView(HWND hwnd, NoteState& s)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    QImage* image = ui::WindowBackingImage(hwnd);
    if (dc && image && !image->isNull()) {
        const NoteJob job = DesignJob(s);
        const QSizeF paper = PaperSize(s.tmpl, job);
        // Kept in the state because the mouse messages that follow map their points back through
        // it.
        s.toDevice = ViewTransform(hwnd, s, paper);
        // The tolerance is in template units: at a scale of 0.5, 4 pixels are 8 units.
        s.editor.SetPickTolerance(qRound(4 / s.toDevice.m11())); // about 4 pixels
        QPainter p(image);
        p.fillRect(image->rect(), QColor(128, 128, 128));
        const QRectF sheet = s.toDevice.mapRect(QRectF(QPointF(0, 0), paper));
        p.fillRect(sheet.translated(3, 3), QColor(90, 90, 90));
        p.fillRect(sheet, Qt::white);
        const std::vector<NotePage> pages = Paginate(s.tmpl, job, DesignFeed);
        NotePaintOptions options;
        options.toDevice = s.toDevice;
        options.paper = paper;
        options.design = true;
        PaintNotePage(p, s.tmpl, pages.empty() ? NotePage{} : pages.front(), options);
        s.editor.PaintOverlay(p, s.toDevice);
    }
    // Ends the paint even when there was nothing to draw on; otherwise the window would stay
    // invalid and be asked to paint again.
    EndPaint(hwnd, &ps);
}

QPoint ToTemplate(const NoteState& s, LPARAM lParam)
{
    const QPointF client(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    // Until the first paint toDevice is the identity, and client pixels pass through unscaled.
    return s.toDevice.inverted().map(client).toPoint();
}

void Repaint(HWND hwnd)
{
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Design mode tells the host of each change and selection, and the view follows.
void WireEditor(HWND hwnd, NoteState& s)
{
    // Both callbacks capture the handle and not the state.
    s.editor.onChanged = [hwnd](int undoSteps) {
        Repaint(hwnd);
        RaiseNoteEvent(hwnd, QStringLiteral("UndoRedoChange"), NoteVariant(std::int32_t{undoSteps}));
    };
    s.editor.onSelectionChanged = [hwnd] {
        Repaint(hwnd);
        // Looked up afresh, so nothing is raised once the handle has no note state.
        if (NoteState* now = NoteOf(hwnd))
            RaiseNoteSelection(hwnd, now->tmpl, now->editor.Selection());
    };
}

} // namespace

NoteState* NoteOf(HWND hwnd)
{
    ui::WindowRecord* r = ui::Record(hwnd);
    // The window procedure tells this control's windows from others; the record's state may be
    // taken as a NoteState only after this test.
    if (!r || !r->cls || r->cls->proc != &NoteProc)
        return nullptr;
    NoteState& s = ui::ControlOf<NoteState>(*r);
    // hwnd doubles as the mark that the editor is wired, so the callbacks are set once, at the
    // first lookup. NoteProc starts with this lookup, so they are in place before it handles a
    // message.
    if (!s.hwnd) {
        s.hwnd = hwnd;
        WireEditor(hwnd, s);
    }
    return &s;
}

LRESULT NoteProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    NoteState* s = NoteOf(hwnd);
    if (!s)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    LRESULT result = 0;
    if (ui::HandleFontMessage(hwnd, *s, msg, wParam, lParam, &result))
        return result;
    switch (msg) {
    case WM_PAINT:
        PaintView(hwnd, *s);
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased, since PaintView fills the whole image itself.
        return 1;
    case WM_SIZE:
    case WM_SHOWWINDOW:
        Repaint(hwnd);
        return 0;
    case WM_GETDLGCODE:
        // Keeps a dialog from using the arrow keys for its own navigation, so they reach the
        // editor.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        // With the capture, moves and the release still arrive when the cursor leaves the window
        // during a drag.
        SetCapture(hwnd);
        s->pressed = true;
        s->editor.Press(ToTemplate(*s, lParam), (wParam & MK_SHIFT) != 0);
        Repaint(hwnd);
        return 0;
    case WM_MOUSEMOVE:
        if (s->pressed) {
            s->editor.Move(ToTemplate(*s, lParam));
            Repaint(hwnd);
        }
        return 0;
    case WM_LBUTTONUP:
        if (s->pressed) {
            s->pressed = false;
            // The editor gets its release before ReleaseCapture, which brings WM_CAPTURECHANGED.
            s->editor.Release(ToTemplate(*s, lParam));
            ReleaseCapture();
            Repaint(hwnd);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Once the capture has gone elsewhere, moves and the button's release are ignored until
        // the next press.
        s->pressed = false;
        return 0;
    case WM_KEYDOWN:
        if (s->editor.Key(static_cast<int>(wParam), GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0))
            Repaint(hwnd);
        return 0;
    case WM_MOUSEWHEEL:
        // Only the wheel's direction counts, not the size of its delta. The value may leave the
        // valid range here; ViewTransform brings it back at the next paint.
        s->scrollY += GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -kWheelStep : kWheelStep;
        Repaint(hwnd);
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace platform::kits::print
