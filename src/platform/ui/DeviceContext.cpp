// Device contexts: creation, the window surfaces, selection and saved states.
#include "DcImpl.h"
#include "StockObjects.h"
#include "Surface.h"

#include <platform/ui/Window.h>


namespace platform::ui::gdi {

// Keeps, for each device context, the selected objects, clips and saved states, and finds the
// pixels its target stands for. Handles resolve through DcOf to a shared DeviceContext; GetSurface
// then gives the selected bitmap, the window's backing image or a view of its client part. The
// screen has pixels for reading only, as a composed copy. A window context gathers the touched
// area in MarkDrawn and reports it to the window on release, so it has to end through ReleaseDC,
// DeleteDC or ReleaseWindowSurfaceDC for the drawing to be announced.
DeviceContext::DeviceContext(Target target, HWND hwnd, bool wholeWindow)
    : GdiObject(kKind), m_target(target), m_hwnd(hwnd), m_wholeWindow(wholeWindow)
{
    // Handle and object are kept in pairs: the handle is what SelectObject later returns as the
    // previous one, and the shared pointer holds the object while it is selected. Change both
    // together.
    m_state.penHandle = StockHandle(BLACK_PEN);
    m_state.pen = FindAs<PenObject>(m_state.penHandle);
    m_state.brushHandle = StockHandle(WHITE_BRUSH);
    m_state.brush = FindAs<BrushObject>(m_state.brushHandle);
    m_state.fontHandle = StockHandle(SYSTEM_FONT);
    m_state.font = FindAs<FontObject>(m_state.fontHandle);
    m_state.paletteHandle = StockHandle(DEFAULT_PALETTE);
    m_state.palette = FindAs<PaletteObject>(m_state.paletteHandle);
    // A memory context needs a bitmap to have a surface at all, so it starts with the default one.
    if (target == Target::Memory) {
        m_state.bitmapHandle = DefaultBitmapHandle();
        m_state.bitmap = FindAs<BitmapObject>(m_state.bitmapHandle);
    }
}

int DeviceContext::Save()
{
    // The level is the depth after the push, so the first save gives 1 and SaveDC can use 0 for a
    // bad handle.
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}

bool DeviceContext::Restore(int level)
{
    const int count = static_cast<int>(m_saved.size());
    // A negative level counts back from the newest save: with three saved, -1 gives 3 - 1 + 1 = 3
    // and -3 gives 1. Level 0 stays 0 and is refused.
    const int target = level < 0 ? count + level + 1 : level;
    if (target < 1 || target > count)
        return false;
    // Copied before the stack shrinks. The restored level goes too: restoring level 2 of 3 leaves
    // one saved state.
    m_state = m_saved[static_cast<std::size_t>(target - 1)];
    m_saved.resize(static_cast<std::size_t>(target - 1));
    return true;
}

Surface DeviceContext::GetSurface() const
{
    switch (m_target) {
    case Target::Memory:
        if (m_state.bitmap)
            return Surface{&m_state.bitmap->image, m_state.bitmap->bottomUp, {}};
        return {};
    case Target::Window: return WindowSurface();
    // There is nothing to draw into; ReadSurface supplies an image for reading.
    case Target::Screen: return {};
    }
    return {};
}

Surface DeviceContext::WindowSurface() const
{
    QImage* image = WindowBackingImage(m_hwnd);
    if (!image || image->isNull() || m_wholeWindow)
        return Surface{image, false, {}};
    const QRect client = WindowClientArea(m_hwnd);
    if (client == image->rect())
        return Surface{image, false, {}};
    // The offset below counts four bytes per pixel, so only 32-bit images can be viewed. A client
    // corner at (3, 20) starts the view 20 lines and 12 bytes into the image.
    if (client.isEmpty() || image->depth() != 32)
        return {};
    // A view into the window's pixels; bits() leaves the window sole owner of them.
    uchar* origin = image->bits() + client.y() * image->bytesPerLine() + client.x() * 4;
    // The view uses the window image's line length to step over the frame at both sides. It owns
    // no pixels, so it must not outlast the backing image's buffer; the Surface shares ownership
    // of the QImage object only.
    auto view = std::make_shared<QImage>(origin, client.width(), client.height(), image->bytesPerLine(),
                                         image->format());
    return Surface{view.get(), false, view};
}

Surface DeviceContext::ReadSurface() const
{
    if (m_target != Target::Screen)
        return GetSurface();
    // A snapshot: the screen may change afterwards without this image following. The Surface holds
    // the pointer so that the image outlives this call.
    auto screen = std::make_shared<QImage>(ComposeScreen());
    return Surface{screen.get(), false, screen};
}

QPoint DeviceContext::WindowImageOrigin() const
{
    return m_target == Target::Window && !m_wholeWindow ? WindowClientArea(m_hwnd).topLeft() : QPoint();
}

QRect DeviceContext::SurfaceRect() const
{
    if (m_target == Target::Screen)
        return ScreenImageRect();
    if (m_target == Target::Window) {
        const QImage* image = WindowBackingImage(m_hwnd);
        if (!image || image->isNull())
            return QRect();
        // Both rectangles start at (0, 0), because the client view begins at the client corner.
        return m_wholeWindow ? image->rect() : QRect(QPoint(0, 0), WindowClientArea(m_hwnd).size());
    }
    const Surface surface = GetSurface();
    return surface ? surface.image->rect() : QRect();
}

QRegion DeviceContext::DrawableRegion() const
{
    // Clips can only shrink the surface; an absent clip leaves it as it is.
    QRegion region(SurfaceRect());
    if (m_systemClip)
        region &= *m_systemClip;
    if (m_state.clip)
        region &= *m_state.clip;
    return region;
}

void DeviceContext::MarkDrawn(const QRect& device)
{
    // Clipped to the bounding rectangle, so with a clip in several pieces the mark may cover more
    // than was drawn, but not less of the given rectangle.
    const QRect touched = device & DrawableRegion().boundingRect();
    if (touched.isEmpty())
        return;
    m_drew = true;
    m_drawn |= touched;
}

std::shared_ptr<DeviceContext> DcOf(HDC dc) { return FindAs<DeviceContext>(dc); }

} // namespace platform::ui::gdi

using namespace platform::ui::gdi;

namespace platform::ui {

HDC CreateWindowSurfaceDC(HWND hwnd, const QRegion& clip, bool wholeWindow)
{
    auto dc = std::make_shared<DeviceContext>(DeviceContext::Target::Window, hwnd, wholeWindow);
    // An empty region here means no system clip, not a clip that blocks all drawing.
    if (!clip.isEmpty())
        dc->SetSystemClip(clip);
    return Register<HDC>(std::move(dc));
}

void ReleaseWindowSurfaceDC(HDC handle)
{
    const auto dc = DcOf(handle);
    if (!dc || dc->GetTarget() != DeviceContext::Target::Window)
        return;
    // The local shared pointer keeps the context readable after its handle is gone.
    UnregisterObject(handle, Kind::Dc);
    // The drawn area is in context coordinates and the window wants image coordinates: with the
    // client corner at (4, 24), a mark at (10, 10) is reported at (14, 34).
    if (dc->Drew())
        WindowSurfaceChanged(dc->Hwnd(), dc->DrawnArea().translated(dc->WindowImageOrigin()));
}

} // namespace platform::ui

HDC CreateCompatibleDC(HDC)
{
    return Register<HDC>(std::make_shared<DeviceContext>(DeviceContext::Target::Memory, nullptr));
}

BOOL DeleteDC(HDC handle)
{
    const auto dc = DcOf(handle);
    if (!dc)
        return FALSE;
    // Window contexts take the release path so that their drawing is reported.
    if (dc->GetTarget() == DeviceContext::Target::Window) {
        platform::ui::ReleaseWindowSurfaceDC(handle);
        return TRUE;
    }
    return UnregisterObject(handle, Kind::Dc) ? TRUE : FALSE;
}

HDC GetDC(HWND hwnd)
{
    if (!hwnd)
        return Register<HDC>(std::make_shared<DeviceContext>(DeviceContext::Target::Screen, nullptr));
    if (!IsWindow(hwnd))
        return nullptr;
    return platform::ui::CreateWindowSurfaceDC(hwnd, QRegion());
}

HDC GetWindowDC(HWND hwnd)
{
    if (!hwnd)
        return GetDC(nullptr);
    if (!IsWindow(hwnd))
        return nullptr;
    return platform::ui::CreateWindowSurfaceDC(hwnd, QRegion(), true);
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags)
{
    HDC dc = (flags & DCX_WINDOW) ? GetWindowDC(hwnd) : GetDC(hwnd);
    const auto region = FindAs<RegionObject>(clip);
    if (dc && region && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
        const auto impl = DcOf(dc);
        // Exclusion wins when both flags are set. It is stored as the surface minus the region,
        // since DrawableRegion can only intersect.
        if (flags & DCX_EXCLUDERGN)
            impl->SetSystemClip(QRegion(impl->SurfaceRect()).subtracted(region->region));
        else
            impl->SetSystemClip(region->region);
    }
    return dc;
}

int ReleaseDC(HWND, HDC handle)
{
    const auto dc = DcOf(handle);
    // Memory contexts end through DeleteDC and are left untouched here.
    if (!dc || dc->GetTarget() == DeviceContext::Target::Memory)
        return 0;
    if (dc->GetTarget() == DeviceContext::Target::Window)
        platform::ui::ReleaseWindowSurfaceDC(handle);
    else
        UnregisterObject(handle, Kind::Dc);
    return 1;
}

HWND WindowFromDC(HDC handle)
{
    const auto dc = DcOf(handle);
    return dc ? dc->Hwnd() : nullptr;
}

namespace {

// Replaces object and handle as one step and returns the old handle, so the caller can select it
// back.
template <typename T>
HGDIOBJ Swap(std::shared_ptr<T>& slot, void*& slotHandle, std::shared_ptr<T> object, HGDIOBJ handle)
{
    HGDIOBJ previous = slotHandle;
    slot = std::move(object);
    slotHandle = handle;
    return previous;
}

} // namespace

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object)
{
    const auto dc = DcOf(handle);
    const auto found = FindObject(object);
    if (!dc || !found)
        return nullptr;
    DcState& state = dc->State();
    switch (found->GetKind()) {
    case Kind::Pen:
        return Swap(state.pen, state.penHandle, std::static_pointer_cast<PenObject>(found), object);
    case Kind::Brush:
        return Swap(state.brush, state.brushHandle, std::static_pointer_cast<BrushObject>(found), object);
    case Kind::Font:
        return Swap(state.font, state.fontHandle, std::static_pointer_cast<FontObject>(found), object);
    case Kind::Bitmap:
        if (dc->GetTarget() != DeviceContext::Target::Memory)
            return nullptr;
        return Swap(state.bitmap, state.bitmapHandle, std::static_pointer_cast<BitmapObject>(found), object);
    case Kind::Region:
        // A region replaces the clip instead of filling a slot, so the result is SelectClipRgn's
        // integer code, not a previous handle.
        return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(SelectClipRgn(handle, static_cast<HRGN>(object))));
    case Kind::Palette:
        return Swap(state.palette, state.paletteHandle, std::static_pointer_cast<PaletteObject>(found), object);
    default:
        return nullptr;
    }
}

HGDIOBJ GetCurrentObject(HDC handle, UINT type)
{
    const auto dc = DcOf(handle);
    if (!dc)
        return nullptr;
    const DcState& state = dc->State();
    switch (type) {
    case OBJ_PEN: return state.penHandle;
    case OBJ_BRUSH: return state.brushHandle;
    case OBJ_FONT: return state.fontHandle;
    case OBJ_BITMAP: return state.bitmapHandle;
    case OBJ_PAL: return state.paletteHandle;
    default: return nullptr;
    }
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL) { return static_cast<HPALETTE>(SelectObject(dc, palette)); }

UINT RealizePalette(HDC) { return 0; }

int SaveDC(HDC handle)
{
    const auto dc = DcOf(handle);
    return dc ? dc->Save() : 0;
}

BOOL RestoreDC(HDC handle, int level)
{
    const auto dc = DcOf(handle);
    return dc && dc->Restore(level) ? TRUE : FALSE;
}
