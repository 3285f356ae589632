// The paint flow: the invalid region, WM_ERASEBKGND and WM_PAINT, BeginPaint /
// EndPaint over the backing image, and the copy of that image to the screen.
#include "GdiInternal.h"
#include "ScreenOverlay.h"
#include "GuiCall.h"
#include "HostWidget.h"
#include "Surface.h"
#include "WindowInternals.h"

#include <platform/LastError.h>
#include <platform/ui/Gdi.h>

#include <QPaintEvent>
#include <QPainter>

#include <vector>

namespace platform::ui {
namespace {

HWND g_hostPainting = nullptr;  // the window whose paint event is copying its image right now

// What the screen shows under a child before it paints: its parent's pixels.
void SeedFromParent(WindowRecord& r, const QRegion& region)
{
    const WindowRecord* parent = r.IsChild() ? Record(r.parent) : nullptr;
    if (!parent || parent->backing.isNull() || r.backing.isNull())
        return;
    QPainter p(&r.backing);
    p.setClipRegion(region.translated(ClientOffset(r)));
    p.drawImage(-WidgetPos(r), parent->backing);
}

// The erase owed to a paint: WM_ERASEBKGND on a DC over the invalid region.
void Erase(WindowRecord& r, const QRegion& region)
{
    HWND hwnd = r.handle;
    r.eraseNeeded = false;
    HDC dc = CreateWindowSurfaceDC(hwnd, region);
    const LRESULT erased = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseWindowSurfaceDC(dc);
    r.erased = erased != 0;
}

// Windows' rule for the children a redraw reaches: all of them with RDW_ALLCHILDREN,
// none with RDW_NOCHILDREN, else those of a parent that does not clip its children
// (a parent drawing under its children obliges them to draw over it again).
bool ReachesChildren(const WindowRecord& r, UINT flags)
{
    if (flags & RDW_NOCHILDREN)
        return false;
    return (flags & RDW_ALLCHILDREN) || !(r.style & WS_CLIPCHILDREN);
}

void ValidateRegion(WindowRecord& r, const QRegion& region, bool dropErase)
{
    r.invalid -= region;
    if (dropErase)
        r.eraseNeeded = false;
    ++r.paintValidations;
}

// RDW_UPDATENOW: the window, then the children the redraw reaches, so children
// paint over what their parent just painted.
void PaintTree(HWND hwnd, UINT flags)
{
    WindowRecord* r = Record(hwnd);
    if (!r)
        return;
    PaintNow(*r);
    r = Record(hwnd);
    if (!r || !ReachesChildren(*r, flags))
        return;
    for (HWND child : std::vector<HWND>(r->children))
        PaintTree(child, flags);
}

} // namespace

void SyncBacking(WindowRecord& r)
{
    const QSize size = r.knownSize;
    if (r.backing.size() == size)
        return;
    const QSize old = r.backing.size();
    QImage fresh;
    if (!size.isEmpty()) {
        fresh = QImage(size, QImage::Format_RGB32);
        fresh.fill(Qt::white);
        if (!r.backing.isNull()) {
            QPainter p(&fresh);
            p.drawImage(0, 0, r.backing);
        }
    }
    r.backing = fresh;  // the same QImage object: pointers handed out stay valid
    QRegion exposed = QRegion(QRect(QPoint(0, 0), size)) - QRegion(QRect(QPoint(0, 0), old));
    const UINT cs = r.cls ? r.cls->style : 0;
    if (((cs & CS_HREDRAW) && old.width() != size.width()) || ((cs & CS_VREDRAW) && old.height() != size.height()))
        exposed = QRegion(QRect(QPoint(0, 0), size));
    InvalidateRegion(r, exposed.translated(-ClientOffset(r)), true);
}

void InvalidateRegion(WindowRecord& r, const QRegion& region, bool erase)
{
    const QRegion area = region & QRegion(ClientRectOf(r));
    if (area.isEmpty())
        return;
    r.invalid |= area;
    ++r.invalidations;
    if (erase)
        r.eraseNeeded = true;
    if (r.widget)
        r.widget->update(area.translated(ClientOffset(r)));
}

void RedrawTree(HWND hwnd, const QRegion& region, UINT flags)
{
    WindowRecord* r = Record(hwnd);
    if (!r)
        return;
    if (flags & RDW_INVALIDATE)
        InvalidateRegion(*r, region, (flags & RDW_ERASE) && !(flags & RDW_NOERASE));
    if (flags & RDW_VALIDATE)
        ValidateRegion(*r, region, (flags & RDW_NOERASE) != 0);
    if (!ReachesChildren(*r, flags))
        return;
    for (HWND child : r->children) {
        const WindowRecord* c = Record(child);
        if (!c || !(c->style & WS_VISIBLE))
            continue;
        const QRegion under = region & QRegion(QRect(c->knownPos, c->knownSize));
        if (!under.isEmpty())
            RedrawTree(child, under.translated(-(c->knownPos + ClientOffset(*c))), flags);
    }
}

void PaintNow(WindowRecord& r)
{
    // A hidden window (or one inside a hidden parent) keeps its invalid region
    // until it is shown: what lies under it has not been painted yet.
    const bool frameOwed = r.frameInvalid && !r.band.isNull();
    if ((r.invalid.isEmpty() && !frameOwed) || r.redrawOff || r.destroyed || !IsWindowVisible(r.handle) ||
        UpdatesLocked(r))
        return;
    RecordPtr keep = FindRecord(r.handle);
    if (!keep)
        return;
    HWND hwnd = r.handle;
    r.frameInvalid = false;
    // The frame first, as Windows paints it: the band before the client is erased.
    if (frameOwed) {
        SendMessageW(hwnd, WM_NCPAINT, 1, 0);
        if (!Record(hwnd) || r.invalid.isEmpty())
            return;
    }
    const QRegion region = r.invalid;
    SeedFromParent(r, region);
    if (r.eraseNeeded)
        Erase(r, region);
    else
        r.erased = true;
    const int validations = r.paintValidations;
    const int invalidations = r.invalidations;
    SendMessageW(hwnd, WM_PAINT, 0, 0);
    if (!Record(hwnd))
        return;
    if (r.control)
        r.control->Painted();
    // A window that neither validates nor asks for more would be asked again and again.
    if (r.paintValidations == validations && r.invalidations == invalidations)
        r.invalid -= region;
    r.paintedSinceShown = true;
    // A bordered child without a band draws its frame over the edge of what it just painted.
    if (HasBorderStyle(r) && r.band.isNull())
        SendMessageW(hwnd, WM_NCPAINT, 1, 0);
    if (!Record(hwnd))
        return;
    if (!r.invalid.isEmpty() && r.widget)
        r.widget->update(r.invalid.translated(ClientOffset(r)));
}

void PaintHost(HostWidget* host, QPaintEvent* e)
{
    HWND hwnd = host->Hwnd();
    WindowRecord* r = Record(hwnd);
    if (!r)
        return;
    PaintNow(*r);
    r = Record(hwnd);
    if (!r || r->backing.isNull())
        return;
    HWND outer = g_hostPainting;
    g_hostPainting = hwnd;
    QPainter p(host);
    for (const QRect& rect : e->region())
        p.drawImage(rect.topLeft(), r->backing, rect);
    PaintScreenOverlay(p, *host, r->backing, e->region());
    g_hostPainting = outer;
}

QImage* WindowBackingImage(HWND hwnd)
{
    WindowRecord* r = Record(hwnd);
    return r && !r->destroyed ? &r->backing : nullptr;
}

QRect WindowClientArea(HWND hwnd)
{
    const WindowRecord* r = Record(hwnd);
    return r ? ClientRectOf(*r).translated(ClientOffset(*r)) : QRect();
}

void WindowSurfaceChanged(HWND hwnd, const QRect& area)
{
    WindowRecord* r = Record(hwnd);
    if (!r)
        return;
    r->paintedSinceShown = true;
    if (!r->widget || hwnd == g_hostPainting)
        return;
    r->widget->update(area.isEmpty() ? r->widget->rect() : area);
}

} // namespace platform::ui

using namespace platform::ui;

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint)
{
    if (!paint)
        return nullptr;
    return OnGuiThread([&]() -> HDC {
        *paint = PAINTSTRUCT{};
        WindowRecord* r = Record(hwnd);
        if (!r) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        const QRegion region = r->invalid.isEmpty() ? QRegion(ClientRectOf(*r)) : r->invalid;
        // Invalidated with erasing after the paint began: erase now, as BeginPaint does.
        if (r->eraseNeeded)
            Erase(*r, region);
        paint->fErase = r->erased ? FALSE : TRUE;
        paint->rcPaint = ToRECT(r->invalid.boundingRect());
        r->invalid = QRegion();
        ++r->paintValidations;
        paint->hdc = CreateWindowSurfaceDC(hwnd, region);
        return paint->hdc;
    });
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint)
{
    if (!paint)
        return FALSE;
    OnGuiThread([&] {
        if (paint->hdc)
            ReleaseWindowSurfaceDC(paint->hdc);
    });
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    return OnGuiThread([&]() -> BOOL {
        const UINT flags = RDW_INVALIDATE | (erase ? RDW_ERASE : 0);
        if (!hwnd) {
            for (HWND top : TopLevelWindows())
                if (WindowRecord* r = Record(top))
                    RedrawTree(top, QRegion(ClientRectOf(*r)), flags | RDW_ALLCHILDREN);
            return TRUE;
        }
        WindowRecord* r = Record(hwnd);
        if (!r)
            return FALSE;
        RedrawTree(hwnd, rect ? QRegion(ToQRect(*rect)) : QRegion(ClientRectOf(*r)), flags);
        return TRUE;
    });
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    return OnGuiThread([&]() -> BOOL {
        WindowRecord* r = Record(hwnd);
        if (!r)
            return FALSE;
        ValidateRegion(*r, rect ? QRegion(ToQRect(*rect)) : r->invalid, rect == nullptr);
        return TRUE;
    });
}

BOOL UpdateWindow(HWND hwnd)
{
    return OnGuiThread([&]() -> BOOL {
        WindowRecord* r = Record(hwnd);
        if (!r)
            return FALSE;
        PaintNow(*r);
        return TRUE;
    });
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags)
{
    return OnGuiThread([&]() -> BOOL {
        WindowRecord* r = Record(hwnd);
        if (!r)
            return FALSE;
        QRegion area = rect ? QRegion(ToQRect(*rect)) : region ? RegionOf(region) : QRegion(ClientRectOf(*r));
        if (flags & (RDW_INVALIDATE | RDW_VALIDATE))
            RedrawTree(hwnd, area, flags);
        // A band's frame is painted with the next paint; a bordered child's edge at once.
        const bool bandless = r->band.isNull();
        if ((flags & RDW_FRAME) && (flags & RDW_INVALIDATE))
            InvalidateFrame(*r);
        if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
            PaintTree(hwnd, flags);
        if ((flags & RDW_FRAME) && bandless && Record(hwnd) && HasBorderStyle(*r))
            SendMessageW(hwnd, WM_NCPAINT, 1, 0);
        return TRUE;
    });
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase)
{
    return OnGuiThread([&]() -> BOOL {
        WindowRecord* r = Record(hwnd);
        if (!r)
            return FALSE;
        if (rect)
            *rect = ToRECT(r->invalid.boundingRect());
        if (erase && r->eraseNeeded && !r->invalid.isEmpty())
            Erase(*r, r->invalid);
        return r->invalid.isEmpty() ? FALSE : TRUE;
    });
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw)
{
    return OnGuiThread([&]() -> int {
        WindowRecord* r = Record(hwnd);
        if (!r)
            return 0;
        // Windows that shape themselves in every paint hand over the same shape each time: redrawing for
        // it would paint them again without end.
        const bool same = r->windowRegion == region ||
                          (r->windowRegion && region && RegionOf(r->windowRegion) == RegionOf(region));
        if (r->windowRegion && r->windowRegion != region)
            DeleteObject(r->windowRegion);
        r->windowRegion = region;
        if (r->widget && !same) {
            if (region)
                r->widget->setMask(RegionOf(region));
            else
                r->widget->clearMask();
        }
        if (redraw && !same)
            InvalidateRegion(*r, QRegion(ClientRectOf(*r)), true);
        return 1;
    });
}

int GetWindowRgn(HWND hwnd, HRGN region)
{
    return OnGuiThread([&]() -> int {
        WindowRecord* r = Record(hwnd);
        if (!r || !r->windowRegion || !region)
            return ERROR;
        return CombineRgn(region, r->windowRegion, nullptr, RGN_COPY);
    });
}
