// The settings of a DC: colours, modes, origins, the clip region and the current position.
#include "DcImpl.h"

#include <platform/ui/DesktopAnswers.h>

#include <climits>

using namespace platform::ui::gdi;

namespace {

// "No clip region" stands for the whole device, whatever its size later.
const QRect kWholeDevice(-(1 << 26), -(1 << 26), 1 << 27, 1 << 27);

// The common body of the attribute setters: the member pointer picks the field, and the old value
// is the answer. A failure value is returned when the handle names no DC, so each caller passes
// one that suits its attribute.
template <typename T, typename Field>
T Exchange(HDC handle, Field DcState::*field, T value, T failure)
{
    const auto dc = DcOf(handle);
    if (!dc)
        return failure;
    T previous = static_cast<T>(dc->State().*field);
    dc->State().*field = value;
    return previous;
}

template <typename T, typename Field>
T Read(HDC handle, Field DcState::*field, T failure)
{
    const auto dc = DcOf(handle);
    return dc ? static_cast<T>(dc->State().*field) : failure;
}

// Sets or shifts one of the DC's points. The old point is written before the change: with (10, 5)
// stored, a relative move by (3, -2) reports (10, 5) and leaves (13, 3).
BOOL MovePoint(HDC handle, QPoint DcState::*field, int x, int y, bool relative, POINT* old)
{
    const auto dc = DcOf(handle);
    if (!dc)
        return FALSE;
    QPoint& point = dc->State().*field;
    if (old)
        *old = POINT{point.x(), point.y()};
    point = relative ? point + QPoint(x, y) : QPoint(x, y);
    return TRUE;
}

BOOL ReadPoint(HDC handle, QPoint DcState::*field, POINT* out)
{
    const auto dc = DcOf(handle);
    if (!dc || !out)
        return FALSE;
    const QPoint& point = dc->State().*field;
    *out = POINT{point.x(), point.y()};
    return TRUE;
}

// Classifies what drawing can really touch, not just the clip that was set, so a clip with area
// can still be reported as NULLREGION.
int ClipKind(const DeviceContext& dc) { return RegionKind(dc.DrawableRegion()); }

int CombineClip(HDC handle, const QRegion& region, int mode)
{
    const auto dc = DcOf(handle);
    if (!dc)
        return ERROR;
    std::optional<QRegion>& clip = dc->State().clip;
    // A missing clip is replaced by the huge rectangle, so that RGN_AND yields the region itself
    // and RGN_DIFF the device with a hole in it. It is a copy, and an unknown mode returns before
    // the stored clip is touched.
    const QRegion current = clip ? *clip : QRegion(kWholeDevice);
    switch (mode) {
    case RGN_AND: clip = current & region; break;
    case RGN_OR: clip = current | region; break;
    case RGN_XOR: clip = current ^ region; break;
    case RGN_DIFF: clip = current - region; break;
    case RGN_COPY: clip = region; break;
    default: return ERROR;
    }
    return ClipKind(*dc);
}

} // namespace

COLORREF SetTextColor(HDC dc, COLORREF color) { return Exchange(dc, &DcState::textColor, color, CLR_INVALID); }
COLORREF GetTextColor(HDC dc) { return Read(dc, &DcState::textColor, CLR_INVALID); }
COLORREF SetBkColor(HDC dc, COLORREF color) { return Exchange(dc, &DcState::bkColor, color, CLR_INVALID); }
COLORREF GetBkColor(HDC dc) { return Read(dc, &DcState::bkColor, CLR_INVALID); }

int SetBkMode(HDC dc, int mode)
{
    // Rejected modes leave the DC unchanged. The answer 0 cannot be mistaken for a former mode, as
    // neither valid constant is 0.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return Exchange(dc, &DcState::bkMode, mode, 0);
}
int GetBkMode(HDC dc) { return Read(dc, &DcState::bkMode, 0); }

int SetStretchBltMode(HDC dc, int mode)
{
    // The stretch modes are consecutive numbers, so a range test covers them.
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return Exchange(dc, &DcState::stretchMode, mode, 0);
}
int GetStretchBltMode(HDC dc) { return Read(dc, &DcState::stretchMode, 0); }

int SetPolyFillMode(HDC dc, int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return Exchange(dc, &DcState::polyFillMode, mode, 0);
}
int GetPolyFillMode(HDC dc) { return Read(dc, &DcState::polyFillMode, 0); }
int SetROP2(HDC dc, int mode) { return Exchange(dc, &DcState::rop2, mode, 0); }
int GetROP2(HDC dc) { return Read(dc, &DcState::rop2, 0); }
int SetMapMode(HDC dc, int mode) { return Exchange(dc, &DcState::mapMode, mode, 0); }
int GetMapMode(HDC dc) { return Read(dc, &DcState::mapMode, 0); }
// Zero is a real alignment, and the default, so failure needs a value with all bits set.
UINT SetTextAlign(HDC dc, UINT align) { return Exchange(dc, &DcState::textAlign, align, 0xFFFFFFFFu); }
UINT GetTextAlign(HDC dc) { return Read(dc, &DcState::textAlign, 0xFFFFFFFFu); }
// Zero and negative spacing are legitimate answers, which leaves INT_MIN to mark failure.
int SetTextCharacterExtra(HDC dc, int extra) { return Exchange(dc, &DcState::charExtra, extra, INT_MIN); }
int GetTextCharacterExtra(HDC dc) { return Read(dc, &DcState::charExtra, INT_MIN); }

COLORREF GetNearestColor(HDC dc, COLORREF color)
{
    if (!DcOf(dc))
        return CLR_INVALID;
    const int colours = platform::ui::CurrentDesktopAnswers().numColors;
    // Without a palette of at most 256 colours, the colour is its own nearest match, with the top
    // byte cleared.
    if (colours <= 0 || colours > 256)
        return color & 0x00FFFFFFu;
    // A palette screen: each channel to the nearest of six even steps, the colour cube such a palette holds.
    auto step = [](COLORREF value) -> COLORREF { return ((value & 0xFFu) + 25) / 51 * 51; };
    // Adding 25 before dividing by 51 rounds to the nearest step: 200 becomes 225 / 51 = 4, so
    // 204, while 25 becomes 0 and 26 becomes 51. The step masks its input to one byte, so the
    // shifted channels do not mix.
    return step(color) | (step(color >> 8) << 8) | (step(color >> 16) << 16);
}

BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* old) { return MovePoint(dc, &DcState::brushOrg, x, y, false, old); }
BOOL GetBrushOrgEx(HDC dc, POINT* origin) { return ReadPoint(dc, &DcState::brushOrg, origin); }
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* old) { return MovePoint(dc, &DcState::windowOrg, x, y, false, old); }
BOOL GetWindowOrgEx(HDC dc, POINT* origin) { return ReadPoint(dc, &DcState::windowOrg, origin); }
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* old)
{
    return MovePoint(dc, &DcState::windowOrg, dx, dy, true, old);
}
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* old)
{
    return MovePoint(dc, &DcState::viewportOrg, x, y, false, old);
}
BOOL GetViewportOrgEx(HDC dc, POINT* origin) { return ReadPoint(dc, &DcState::viewportOrg, origin); }
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* old)
{
    return MovePoint(dc, &DcState::viewportOrg, dx, dy, true, old);
}
BOOL MoveToEx(HDC dc, int x, int y, POINT* old) { return MovePoint(dc, &DcState::position, x, y, false, old); }
BOOL GetCurrentPositionEx(HDC dc, POINT* position) { return ReadPoint(dc, &DcState::position, position); }

BOOL LPtoDP(HDC handle, POINT* points, int count)
{
    const auto dc = DcOf(handle);
    // A null array is accepted when there are no points to convert.
    if (!dc || (!points && count > 0))
        return FALSE;
    // Logical to device is a pure shift by viewport origin minus window origin. With a viewport
    // origin of (10, 0) and a window origin of (0, 20) the offset is (10, -20), and (5, 30)
    // becomes (15, 10).
    const QPoint offset = dc->Offset();
    for (int i = 0; i < count; ++i) {
        points[i].x += offset.x();
        points[i].y += offset.y();
    }
    return TRUE;
}

BOOL DPtoLP(HDC handle, POINT* points, int count)
{
    const auto dc = DcOf(handle);
    if (!dc || (!points && count > 0))
        return FALSE;
    // The exact inverse of LPtoDP, with the same offset subtracted.
    const QPoint offset = dc->Offset();
    for (int i = 0; i < count; ++i) {
        points[i].x -= offset.x();
        points[i].y -= offset.y();
    }
    return TRUE;
}

int SelectClipRgn(HDC handle, HRGN region)
{
    const auto dc = DcOf(handle);
    if (!dc)
        return ERROR;
    // A null region removes the clip altogether, which is different from an empty region, where
    // nothing can be drawn.
    if (!region) {
        dc->State().clip.reset();
        return ClipKind(*dc);
    }
    const auto found = FindAs<RegionObject>(region);
    if (!found)
        return ERROR;
    // The clip is a copy, so the caller may change or delete the region afterwards. Its
    // coordinates are taken as device coordinates, without the DC's offset.
    dc->State().clip = found->region;
    return ClipKind(*dc);
}

int ExtSelectClipRgn(HDC handle, HRGN region, int mode)
{
    // Copying is left to SelectClipRgn because there a null region has a meaning, namely no clip.
    if (mode == RGN_COPY)
        return SelectClipRgn(handle, region);
    const auto found = FindAs<RegionObject>(region);
    return found ? CombineClip(handle, found->region, mode) : ERROR;
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom)
{
    const auto dc = DcOf(handle);
    if (!dc)
        return ERROR;
    // The rectangle is logical, unlike the regions above, and is shifted to device coordinates
    // before it meets the clip.
    return CombineClip(handle, QRegion(dc->ToDevice(ToQRect(left, top, right, bottom))), RGN_AND);
}

int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom)
{
    const auto dc = DcOf(handle);
    if (!dc)
        return ERROR;
    // On a DC without a clip this cuts the rectangle out of the whole device.
    return CombineClip(handle, QRegion(dc->ToDevice(ToQRect(left, top, right, bottom))), RGN_DIFF);
}

int OffsetClipRgn(HDC handle, int dx, int dy)
{
    const auto dc = DcOf(handle);
    if (!dc)
        return ERROR;
    // Without a clip there is nothing to move, and the DC stays unrestricted. The distances apply
    // in device units.
    if (dc->State().clip)
        dc->State().clip->translate(dx, dy);
    return ClipKind(*dc);
}

int GetClipBox(HDC handle, RECT* rect)
{
    const auto dc = DcOf(handle);
    if (!dc || !rect)
        return ERROR;
    // The box covers everything that limits drawing and is handed back in logical coordinates:
    // with an offset of (10, -20), a device box starting at (10, 0) is reported from (0, 20).
    const QRegion drawable = dc->DrawableRegion();
    if (drawable.isEmpty()) {
        *rect = RECT{};
        return NULLREGION;
    }
    *rect = ToRect(drawable.boundingRect().translated(-dc->Offset()));
    return RegionKind(drawable);
}

int GetClipRgn(HDC handle, HRGN region)
{
    const auto dc = DcOf(handle);
    const auto target = FindAs<RegionObject>(region);
    if (!dc || !target)
        return -1;
    // Only the clip set on the DC counts here, not the wider limits GetClipBox reports. With none
    // set the answer is 0 and the target region keeps its contents; -1 means a bad handle.
    if (!dc->State().clip)
        return 0;
    target->region = *dc->State().clip;
    return 1;
}

BOOL PtVisible(HDC handle, int x, int y)
{
    const auto dc = DcOf(handle);
    return dc && dc->DrawableRegion().contains(dc->ToDevice(x, y)) ? TRUE : FALSE;
}

BOOL RectVisible(HDC handle, const RECT* rect)
{
    const auto dc = DcOf(handle);
    // A partial overlap is enough to count as visible.
    return dc && rect && dc->DrawableRegion().intersects(dc->ToDevice(ToQRect(*rect))) ? TRUE : FALSE;
}
