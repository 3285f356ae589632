// Fills, frames, rectangles, rounded rectangles, ellipses, polygons, lines,
// single pixels and 3-D edges, with Win32's pixel rules.
#include "DrawSupport.h"
#include "Regions.h"
#include "ScreenOverlay.h"
#include "StockObjects.h"

#include <platform/ui/GdiDraw.h>
#include <platform/ui/SysMetrics.h>

#include <QPolygon>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace platform::ui::gdi;

namespace {

using Pixel = std::uint32_t;

// Sorts the corners, since callers may give them in either order: (10, 8, 2, 3) becomes (2, 3, 10,
// 8). The insets that the shapes take afterwards rely on left and top being the smaller values.
QRect NormalisedLogical(int left, int top, int right, int bottom)
{
    return ToQRect(std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom));
}

// Wraps the colour in a temporary solid brush, so that pen outlines and edge bands take the same
// path through FillDeviceRegion as real brushes do.
void FillSolid(DeviceContext& dc, const QRegion& device, COLORREF color)
{
    BrushObject brush;
    brush.log.lbStyle = BS_SOLID;
    brush.log.lbColor = color;
    FillDeviceRegion(dc, device, brush);
}

// The one-pixel frame just inside a rectangle, thickness pixels thick.
QRegion FrameOf(const QRect& box, int thickness)
{
    // A box too small to have an inside is all frame: at 2 pixels wide and thickness 1, inner's
    // right edge falls left of its left edge, so inner is invalid and nothing is subtracted.
    const QRect inner = box.adjusted(thickness, thickness, -thickness, -thickness);
    return QRegion(box).subtracted(inner.isValid() ? QRegion(inner) : QRegion());
}

// The pixels of a region's border, width by height thick.
QRegion BorderOf(const QRegion& region, int width, int height)
{
    // A pixel stays in inner only if the pixels width to its left and right and height above and
    // below it are in the region too. With both at 1, a 5 by 5 square keeps its 3 by 3 middle, and
    // the ring around it is the border.
    QRegion inner = region;
    inner &= region.translated(width, 0);
    inner &= region.translated(-width, 0);
    inner &= region.translated(0, height);
    inner &= region.translated(0, -height);
    return region - inner;
}

// Outline with the pen, inside with the brush: the frame region and the inside
// region of a shape, in device coordinates.
void PaintShape(DeviceContext& dc, const QRegion& outline, const QRegion& inside)
{
    const DcState& state = dc.State();
    // The callers pass regions that don't overlap, so the order of the two fills doesn't show. A
    // DC without a brush leaves the inside as it was.
    if (state.brush)
        FillDeviceRegion(dc, inside, *state.brush);
    if (state.pen && !state.pen->IsNull())
        FillSolid(dc, outline, state.pen->log.lopnColor);
}

// A rounded shape: box in logical coordinates, right and bottom outside it.
BOOL RoundedShape(HDC handle, int left, int top, int right, int bottom, int ew, int eh)
{
    const auto dc = DcOf(handle);
    if (!dc)
        return FALSE;
    const QRect box = dc->ToDevice(NormalisedLogical(left, top, right, bottom));
    const PenObject* pen = dc->State().pen.get();
    if (!pen || pen->IsNull()) {
        // Without a pen Windows fills one pixel less to the right and the bottom.
        PaintShape(*dc, QRegion(), RoundedRegion(box.adjusted(0, 0, -1, -1), ew, eh));
        return TRUE;
    }
    const int width = pen->Width();
    const QRegion outer = RoundedRegion(box, ew, eh);
    // The corner ellipse shrinks along with the box, which keeps the ring's thickness around the
    // corners: a pen of width 2 turns a 10 by 10 corner ellipse into a 6 by 6 one.
    const QRegion inner =
        RoundedRegion(box.adjusted(width, width, -width, -width), ew - 2 * width, eh - 2 * width);
    PaintShape(*dc, outer - inner, inner);
    return TRUE;
}

// The pixels of a line from a to b without b (Bresenham), in device coordinates.
std::vector<QPoint> LinePixels(QPoint a, QPoint b)
{
    std::vector<QPoint> points;
    const int dx = std::abs(b.x() - a.x());
    const int dy = -std::abs(b.y() - a.y());
    const int sx = a.x() < b.x() ? 1 : -1;
    const int sy = a.y() < b.y() ? 1 : -1;
    // The error term weighs both directions at once, with dy kept negative, so one loop serves
    // every slope. From (0, 0) to (3, 1) it starts at 3 - 1 = 2 and yields (0, 0), (1, 0) and (2,
    // 1).
    int error = dx + dy;
    QPoint p = a;
    // The test comes before the push, which is what leaves b out; equal ends give an empty list.
    // Both steps below may happen in one round, which makes a diagonal move.
    while (p != b) {
        points.push_back(p);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.rx() += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.ry() += sy;
        }
    }
    return points;
}

// A mix mode's four-entry table, indexed by (pen bit << 1) | target bit, applied
// to every colour bit; lines write opaque pixels.
Pixel Mix(int rop2, Pixel target, Pixel pen)
{
    // The mix modes are numbered from 1 to 16, so one less is the table itself, and the clamp
    // keeps other values in that range. R2_XORPEN is 7 and gives table 6: the two middle terms,
    // where pen and target differ.
    const unsigned table = static_cast<unsigned>(std::clamp(rop2, R2_BLACK, R2_WHITE) - 1);
    Pixel bits = 0;
    if (table & 1u)
        bits |= ~pen & ~target;
    if (table & 2u)
        bits |= ~pen & target;
    if (table & 4u)
        bits |= pen & ~target;
    if (table & 8u)
        bits |= pen & target;
    return 0xFF000000u | (bits & 0x00FFFFFFu);
}

// Windows' patterns of one-pixel styled pens (on, off, ...), in pixels; empty
// for a solid pen.
std::vector<int> DashPattern(int style)
{
    switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

// Whether PutPenPixels can draw this pen: one pixel wide, and either solid or with a pattern in
// DashPattern. A PS_NULL pen has neither and is turned down.
bool IsThinPen(const PenObject& pen)
{
    if (pen.Width() != 1)
        return false;
    const int style = pen.Style();
    return style == PS_SOLID || style == PS_INSIDEFRAME || !DashPattern(style).empty();
}

// The points of a path that a pen of that style puts down; the pattern runs on
// from point to point.
std::vector<QPoint> StyledPixels(const std::vector<QPoint>& path, int style)
{
    const std::vector<int> pattern = DashPattern(style);
    if (pattern.empty())
        return path;
    std::vector<QPoint> shown;
    std::size_t part = 0;
    // Even parts are drawn and odd ones skipped. On a path of 30 points PS_DASH shows points 0 to
    // 17, skips 18 to 23 and shows 24 to 29. The patterns have an even number of parts, so
    // wrapping round starts with a drawn one again.
    int left = pattern[0];
    for (const QPoint& p : path) {
        if (part % 2 == 0)
            shown.push_back(p);
        if (--left == 0) {
            part = (part + 1) % pattern.size();
            left = pattern[part];
        }
    }
    return shown;
}

// The screen shows only lines that XOR: each is a mask the windows apply.
void DrawScreenPixels(DeviceContext& dc, const std::vector<QPoint>& points, COLORREF colour)
{
    const Pixel pen = ToPixel(colour) & 0x00FFFFFFu;
    Pixel mask = 0;
    // Each mode served here can be written as target XOR mask: for R2_NOTXORPEN, inverting the
    // result of an XOR equals XORing with the inverted pen, and R2_NOT flips all colour bits
    // whatever the pen. Other modes, R2_COPYPEN among them, draw nothing on the screen.
    switch (dc.State().rop2) {
    case R2_XORPEN: mask = pen; break;
    case R2_NOTXORPEN: mask = ~pen; break;
    case R2_NOT: mask = 0x00FFFFFFu; break;
    default: return;
    }
    platform::ui::XorScreenPixels(points, mask);
}

// A thin pen's pixels (device coordinates, each once) under the DC's mix mode.
void PutPenPixels(DeviceContext& dc, const std::vector<QPoint>& path, const PenObject& pen)
{
    const std::vector<QPoint> points = StyledPixels(path, pen.Style());
    if (points.empty())
        return;
    if (dc.GetTarget() == DeviceContext::Target::Screen) {
        DrawScreenPixels(dc, points, pen.log.lopnColor);
        return;
    }
    PixelRows rows(dc.GetSurface());
    if (!rows)
        return;
    const QRegion drawable = dc.DrawableRegion();
    const Pixel pixel = ToPixel(pen.log.lopnColor);
    const int rop2 = dc.State().rop2;
    QRect touched;
    for (const QPoint& p : points) {
        // Must come before the row access, because the path is worked out without regard to the
        // surface or the clipping and may run outside them.
        if (!drawable.contains(p))
            continue;
        Pixel& target = rows.Row(p.y())[p.x()];
        target = rop2 == R2_COPYPEN ? pixel : Mix(rop2, target, pixel);
        touched |= QRect(p, QSize(1, 1));
    }
    // The surface is marked once, with the box around the pixels written; a line that is clipped
    // away entirely marks nothing.
    if (!touched.isEmpty())
        dc.MarkDrawn(touched);
}

// The one-pixel outline of a device box, clockwise from its top-left corner,
// every pixel once.
std::vector<QPoint> BoxOutline(const QRect& box)
{
    std::vector<QPoint> points;
    if (box.isEmpty())
        return points;
    // Here opposite sides fall on the same pixels, so the walk below would list them twice, and an
    // XOR or NOT pen would undo its own drawing.
    if (box.width() == 1 || box.height() == 1) {
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                points.emplace_back(x, y);
        return points;
    }
    for (int x = box.left(); x <= box.right(); ++x)
        points.emplace_back(x, box.top());
    // Each side starts one pixel past the corner where the previous one ended, and the last stops
    // short of the first corner. A 3 by 3 box gives 3 + 2 + 2 + 1 = 8 points.
    for (int y = box.top() + 1; y <= box.bottom(); ++y)
        points.emplace_back(box.right(), y);
    for (int x = box.right() - 1; x >= box.left(); --x)
        points.emplace_back(x, box.bottom());
    for (int y = box.bottom() - 1; y > box.top(); --y)
        points.emplace_back(box.left(), y);
    return points;
}

// Draws one segment given in logical coordinates, either pixel by pixel through PutPenPixels or,
// for wide pens and for styled ones that simply copy, with QPainter. The DC's current position is
// neither read nor moved; that is LineTo's work.
void DrawLine(DeviceContext& dc, QPoint from, QPoint to)
{
    const PenObject* pen = dc.State().pen.get();
    if (!pen || pen->IsNull() || from == to)
        return;
    // Solid thin lines, and styled thin lines that mix, follow our own pixel rules.
    if (pen->IsThinSolid() || (IsThinPen(*pen) && dc.State().rop2 != R2_COPYPEN)) {
        PutPenPixels(dc, LinePixels(dc.ToDevice(from.x(), from.y()), dc.ToDevice(to.x(), to.y())), *pen);
        return;
    }
    // The painter's area is given in device coordinates and grown by the pen's width on every
    // side, so that a thick stroke and its ends fit. The drawing itself takes logical points,
    // hence from and to go in unconverted.
    const int margin = pen->Width();
    DcPainter painter(dc, dc.ToDevice(QRect(from, to).normalized().adjusted(-margin, -margin, margin, margin)));
    if (!painter.IsActive())
        return;
    painter->setPen(pen->ToQPen());
    painter->drawLine(from, to);
}

// Draws the segments one by one. With a thin solid pen each leaves out its end point, which the
// next one draws as its start, so a joint is not mixed twice; the last point of all stays undrawn.
void DrawPolyline(DeviceContext& dc, const POINT* points, int count)
{
    for (int i = 0; i + 1 < count; ++i)
        DrawLine(dc, QPoint(points[i].x, points[i].y), QPoint(points[i + 1].x, points[i + 1].y));
}

// The 3-D colours of one band of an edge: top-left and bottom-right.
struct BandColors {
    int topLeft;
    int bottomRight;
};

// Draws one pixel-wide band on the chosen sides and then moves those sides of box inwards, so that
// a second call lands just inside the first. The box is in logical coordinates and is changed for
// the caller.
void DrawBand(DeviceContext& dc, QRect& box, UINT sides, COLORREF topLeft, COLORREF bottomRight)
{
    if (box.isEmpty())
        return;
    const QRect device = dc.ToDevice(box);
    QRegion light;
    QRegion dark;
    // The light sides stop one pixel short, which leaves the top-right and bottom-left corners to
    // the dark sides. On a 10 by 10 box the light top covers columns 0 to 8 and the dark right
    // side column 9.
    if (sides & BF_TOP)
        light += QRect(device.left(), device.top(), device.width() - 1, 1);
    if (sides & BF_LEFT)
        light += QRect(device.left(), device.top(), 1, device.height() - 1);
    if (sides & BF_RIGHT)
        dark += QRect(device.right(), device.top(), 1, device.height());
    if (sides & BF_BOTTOM)
        dark += QRect(device.left(), device.bottom(), device.width(), 1);
    FillSolid(dc, light, topLeft);
    FillSolid(dc, dark, bottomRight);
    box.adjust((sides & BF_LEFT) ? 1 : 0, (sides & BF_TOP) ? 1 : 0, (sides & BF_RIGHT) ? -1 : 0,
               (sides & BF_BOTTOM) ? -1 : 0);
}

} // namespace

// BrushOf also takes a system colour + 1 in place of a handle, so COLOR_WINDOW + 1 fills without a
// brush being made. A missing DC, rectangle or brush answers 0 with nothing drawn.
int FillRect(HDC handle, const RECT* rect, HBRUSH brush)
{
    const auto dc = DcOf(handle);
    const auto fill = BrushOf(brush);
    if (!dc || !rect || !fill)
        return 0;
    FillDeviceRegion(*dc, QRegion(dc->ToDevice(ToQRect(*rect))), *fill);
    return 1;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush)
{
    const auto dc = DcOf(handle);
    const auto fill = BrushOf(brush);
    if (!dc || !rect || !fill)
        return 0;
    const QRect box = dc->ToDevice(ToQRect(*rect));
    // An empty rectangle has no frame to draw but still counts as success.
    if (!box.isEmpty())
        FillDeviceRegion(*dc, FrameOf(box, 1), *fill);
    return 1;
}

BOOL InvertRect(HDC handle, const RECT* rect)
{
    const auto dc = DcOf(handle);
    if (!dc || !rect)
        return FALSE;
    // Only the 24 colour bits flip and the top byte stays, so a second call with the same
    // rectangle restores the pixels.
    ForEachPixel(*dc, dc->ToDevice(ToQRect(*rect)), [](int, int, Pixel& d) { d ^= 0x00FFFFFFu; });
    return TRUE;
}

BOOL DrawFocusRect(HDC handle, const RECT* rect)
{
    const auto dc = DcOf(handle);
    if (!dc || !rect)
        return FALSE;
    const QRect box = dc->ToDevice(ToQRect(*rect));
    if (box.isEmpty())
        return TRUE;
    // Every other pixel of the frame is inverted, so a second call takes it away.
    for (const QRect& side : FrameOf(box, 1)) {
        ForEachPixel(*dc, side, [&box](int x, int y, Pixel& d) {
            // The parity is counted from the box's corner and not from each side's own start, so
            // the dots don't depend on how the frame region is split into rectangles.
            if (((x - box.left()) + (y - box.top())) % 2 == 0)
                d ^= 0x00FFFFFFu;
        });
    }
    return TRUE;
}

BOOL FillRgn(HDC handle, HRGN region, HBRUSH brush)
{
    const auto dc = DcOf(handle);
    const auto shape = FindAs<RegionObject>(region);
    const auto fill = BrushOf(brush);
    if (!dc || !shape || !fill)
        return FALSE;
    // A region object holds logical coordinates; the DC's offset moves a copy of it to device
    // coordinates, and the object itself stays as it was.
    FillDeviceRegion(*dc, shape->region.translated(dc->Offset()), *fill);
    return TRUE;
}

BOOL FrameRgn(HDC handle, HRGN region, HBRUSH brush, int width, int height)
{
    const auto dc = DcOf(handle);
    const auto shape = FindAs<RegionObject>(region);
    const auto fill = BrushOf(brush);
    // Sizes below 1 are refused, since BorderOf finds a border by shifting the region, and a shift
    // of 0 takes nothing away.
    if (!dc || !shape || !fill || width < 1 || height < 1)
        return FALSE;
    FillDeviceRegion(*dc, BorderOf(shape->region, width, height).translated(dc->Offset()), *fill);
    return TRUE;
}

BOOL PaintRgn(HDC handle, HRGN region)
{
    const auto dc = DcOf(handle);
    // FillRgn looks its brush up by handle, so the selected brush's handle is passed on rather
    // than the object. Without a selected brush the call fails.
    return dc && dc->State().brush ? FillRgn(handle, region, static_cast<HBRUSH>(dc->State().brushHandle)) : FALSE;
}

BOOL InvertRgn(HDC handle, HRGN region)
{
    const auto dc = DcOf(handle);
    const auto shape = FindAs<RegionObject>(region);
    if (!dc || !shape)
        return FALSE;
    // The rectangles of a QRegion don't overlap, so each pixel is flipped once, and a second call
    // restores the picture.
    for (const QRect& part : shape->region.translated(dc->Offset()))
        ForEachPixel(*dc, part, [](int, int, Pixel& d) { d ^= 0x00FFFFFFu; });
    return TRUE;
}

// Tries four ways in turn: no pen (fill only), a thin pen under a mix mode (pixel by pixel), a
// solid pen (two region fills) and, for what is left, a QPainter outline over the filled inside. A
// later case relies on the earlier ones having been ruled out.
BOOL Rectangle(HDC handle, int left, int top, int right, int bottom)
{
    const auto dc = DcOf(handle);
    if (!dc)
        return FALSE;
    const QRect box = dc->ToDevice(NormalisedLogical(left, top, right, bottom));
    const PenObject* pen = dc->State().pen.get();
    if (!pen || pen->IsNull()) {
        PaintShape(*dc, QRegion(), QRegion(box.adjusted(0, 0, -1, -1)));
        return TRUE;
    }
    // A thin outline under a mix mode (the NOT frame of a rubber band): drawn
    // twice it is gone again.
    if (IsThinPen(*pen) && dc->State().rop2 != R2_COPYPEN) {
        const QRect inner = box.adjusted(1, 1, -1, -1);
        // The brush stays off the outline's pixels, because the pen has to mix with what was there
        // before the call.
        PaintShape(*dc, QRegion(), inner.isValid() ? QRegion(inner) : QRegion());
        PutPenPixels(*dc, BoxOutline(box), *pen);
        return TRUE;
    }
    if (pen->Style() == PS_SOLID || pen->Style() == PS_INSIDEFRAME) {
        // Limits the pen to half the shorter side, rounded up. A pen of width 10 on a box 5 pixels
        // wide and taller becomes (5 + 1) / 2 = 3, which leaves no inside, so the frame fills the
        // box without reaching beyond it.
        const int width = std::min(pen->Width(), (std::min(box.width(), box.height()) + 1) / 2);
        const QRect inner = box.adjusted(width, width, -width, -width);
        PaintShape(*dc, FrameOf(box, width), inner.isValid() ? QRegion(inner) : QRegion());
        return TRUE;
    }
    PaintShape(*dc, QRegion(), QRegion(box.adjusted(1, 1, -1, -1)));
    DcPainter painter(*dc, box);
    if (painter.IsActive()) {
        painter->setPen(pen->ToQPen());
        painter->setBrush(Qt::NoBrush);
        // The painter takes logical coordinates, so the offset is taken out again. Qt's outline of
        // a rectangle reaches one pixel past its width and height, hence the one less: 9 wide is
        // outlined over 10 columns.
        painter->drawRect(box.translated(-dc->Offset()).adjusted(0, 0, -1, -1));
    }
    return TRUE;
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    return RoundedShape(dc, left, top, right, bottom, ellipseWidth, ellipseHeight);
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    // A corner ellipse as large as the whole box leaves no straight edge between the corners,
    // which makes the rounded rectangle an ellipse.
    return RoundedShape(dc, left, top, right, bottom, std::abs(right - left), std::abs(bottom - top));
}

BOOL Polygon(HDC handle, const POINT* points, int count)
{
    const auto dc = DcOf(handle);
    if (!dc || !points || count < 2)
        return FALSE;
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    const DcState& state = dc->State();
    // Room around the points for the half of the stroke that falls outside them.
    const int margin = state.pen ? state.pen->Width() : 1;
    DcPainter painter(*dc, dc->ToDevice(polygon.boundingRect()).adjusted(-margin, -margin, margin, margin));
    if (!painter.IsActive())
        return TRUE;
    painter->setPen(state.pen ? state.pen->ToQPen() : QPen(Qt::NoPen));
    painter->setBrush(state.brush ? state.brush->ToQBrush() : QBrush(Qt::NoBrush));
    painter->drawPolygon(polygon, state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return TRUE;
}

// Unlike PolylineTo, this neither starts from the current position nor moves it.
BOOL Polyline(HDC handle, const POINT* points, int count)
{
    const auto dc = DcOf(handle);
    if (!dc || !points || count < 2)
        return FALSE;
    DrawPolyline(*dc, points, count);
    return TRUE;
}

BOOL PolylineTo(HDC handle, const POINT* points, DWORD count)
{
    const auto dc = DcOf(handle);
    if (!dc || !points)
        return FALSE;
    // Each LineTo starts where the last one left the position, so the first segment begins at the
    // DC's current position and the last point becomes the new one. A count of 0 succeeds and
    // changes nothing.
    for (DWORD i = 0; i < count; ++i)
        LineTo(handle, points[i].x, points[i].y);
    return TRUE;
}

BOOL LineTo(HDC handle, int x, int y)
{
    const auto dc = DcOf(handle);
    if (!dc)
        return FALSE;
    DrawLine(*dc, dc->State().position, QPoint(x, y));
    // The position moves even when DrawLine put nothing down, as with a null pen. It is kept in
    // logical coordinates.
    dc->State().position = QPoint(x, y);
    return TRUE;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color)
{
    const auto dc = DcOf(handle);
    if (!dc)
        return CLR_INVALID;
    const QPoint device = dc->ToDevice(x, y);
    if (!dc->DrawableRegion().contains(device))
        return CLR_INVALID;
    ForEachPixel(*dc, QRect(device, QSize(1, 1)), [color](int, int, Pixel& d) { d = ToPixel(color); });
    // Masking off the top byte keeps a successful answer distinct from CLR_INVALID, which has all
    // bits set; SetPixelV depends on that.
    return color & 0x00FFFFFFu;
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color) { return SetPixel(dc, x, y, color) != CLR_INVALID; }

COLORREF GetPixel(HDC handle, int x, int y)
{
    const auto dc = DcOf(handle);
    if (!dc)
        return CLR_INVALID;
    PixelRows rows(dc->ReadSurface());
    const QPoint device = dc->ToDevice(x, y);
    // Both tests must pass before the row is indexed, as a point outside the drawable region may
    // have no pixel.
    if (!rows || !dc->DrawableRegion().contains(device))
        return CLR_INVALID;
    return ToColorRef(rows.ConstRow(device.y())[device.x()]);
}

BOOL DrawEdge(HDC handle, RECT* rect, UINT edge, UINT flags)
{
    const auto dc = DcOf(handle);
    if (!dc || !rect)
        return FALSE;
    QRect box = ToQRect(*rect);
    const bool soft = (flags & BF_SOFT) != 0;
    BandColors outer{COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    // Each band picks its colours by itself, so raised and sunken combine. EDGE_ETCHED is a sunken
    // outer and a raised inner band: shadow then highlight at the top left, highlight then shadow
    // at the bottom right, which looks like a groove.
    if (edge & BDR_SUNKENOUTER)
        outer = {COLOR_3DSHADOW, COLOR_3DHILIGHT};
    else if (soft)
        outer = {COLOR_3DHILIGHT, COLOR_3DDKSHADOW};
    BandColors inner{COLOR_3DHILIGHT, COLOR_3DSHADOW};
    if (edge & BDR_SUNKENINNER)
        inner = {COLOR_3DDKSHADOW, COLOR_3DLIGHT};
    else if (soft)
        inner = {COLOR_3DLIGHT, COLOR_3DSHADOW};
    // Comes after the choices above because mono and flat replace them whatever the edge; mono
    // wins if both are set.
    if (flags & BF_MONO) {
        outer = {COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
        inner = {COLOR_WINDOW, COLOR_WINDOW};
    } else if (flags & BF_FLAT) {
        outer = {COLOR_3DSHADOW, COLOR_3DSHADOW};
        inner = {COLOR_3DFACE, COLOR_3DFACE};
    }
    const UINT sides = flags & BF_RECT;
    // The outer band goes first, since DrawBand shrinks box for the inner one, the middle and the
    // adjusted rectangle. With both bands on all sides, (0, 0, 20, 20) comes back as (2, 2, 18,
    // 18) under BF_ADJUST.
    if (edge & BDR_OUTER)
        DrawBand(*dc, box, sides, GetSysColor(outer.topLeft), GetSysColor(outer.bottomRight));
    if (edge & BDR_INNER)
        DrawBand(*dc, box, sides, GetSysColor(inner.topLeft), GetSysColor(inner.bottomRight));
    if ((flags & BF_MIDDLE) && !box.isEmpty())
        FillSolid(*dc, QRegion(dc->ToDevice(box)), GetSysColor((flags & (BF_MONO | BF_FLAT)) ? COLOR_WINDOW : COLOR_3DFACE));
    if (flags & BF_ADJUST)
        *rect = ToRect(box);
    return TRUE;
}
