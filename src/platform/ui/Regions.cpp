// Regions: rectangles, rounded rectangles, ellipses, polygons and their combinations.
#include "DcImpl.h"
#include "GdiInternal.h"
#include "Regions.h"

#include <platform/ui/GdiObjects.h>

#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::ui::gdi {

// Builds the shape one pixel row at a time, each row shortened equally at both ends by the corner
// ellipse. Ellipse sizes are limited to the box, so oversized ones give a full ellipse.
QRegion RoundedRegion(const QRect& box, int ellipseWidth, int ellipseHeight)
{
    if (box.isEmpty())
        return QRegion();
    const double a = std::min(std::max(ellipseWidth, 0), box.width()) / 2.0;
    const double b = std::min(std::max(ellipseHeight, 0), box.height()) / 2.0;
    // Corners with a half axis under one pixel are not rounded at all.
    if (a < 1.0 || b < 1.0)
        return QRegion(box);
    const int height = box.height();
    std::vector<QRect> rows;
    for (int i = 0; i < height; ++i) {
        // Measured at the middle of the pixel row; dy is how far that lies into the top or bottom
        // corner zone, and 0 between them.
        const double centre = i + 0.5;
        double dy = 0;
        if (centre < b)
            dy = b - centre;
        else if (centre > height - b)
            dy = centre - (height - b);
        int inset = 0;
        if (dy > 0) {
            const double t = dy / b;
            // For a 20 by 20 box with a 10 by 10 ellipse, a and b are 5. Row 0 has dy 4.5 and t
            // 0.9, giving an inset of 2.82, rounded to 3, and a width of 14. Rows 1 and 2 both
            // round to an inset of 1.
            inset = static_cast<int>(std::lround(a - a * std::sqrt(std::max(0.0, 1.0 - t * t))));
        }
        const int width = box.width() - 2 * inset;
        // In a narrow box the inset can round up to half the width, which leaves nothing of the
        // row.
        if (width <= 0)
            continue;
        const QRect row(box.left() + inset, box.top() + i, width, 1);
        // Equal neighbouring rows grow into one rectangle, which keeps the list short; rows 1 and
        // 2 of the example above become one.
        if (!rows.empty() && rows.back().left() == row.left() && rows.back().width() == row.width()
            && rows.back().bottom() + 1 == row.top())
            rows.back().setBottom(row.bottom());
        else
            rows.push_back(row);
    }
    QRegion region;
    // setRects needs rectangles sorted from top to bottom without overlap, which the loop's order
    // guarantees.
    region.setRects(rows.data(), static_cast<int>(rows.size()));
    return region;
}

} // namespace platform::ui::gdi

using namespace platform::ui::gdi;

namespace {

HRGN NewRegion(const QRegion& region)
{
    auto object = std::make_shared<RegionObject>();
    object->region = region;
    return Register<HRGN>(std::move(object));
}

// Windows leaves the right column and bottom row out of rounded and elliptic regions.
QRect RoundedBox(int left, int top, int right, int bottom)
{
    // QRect's corner points are inclusive, so one pixel comes off for that and one for the omitted
    // edge: 0 to 20 becomes 0 to 18, 19 pixels wide. Sides less than two apart give an empty box
    // and so an empty region.
    return QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                 QPoint(std::max(left, right) - 2, std::max(top, bottom) - 2));
}

} // namespace

namespace platform::ui {

QRegion RegionOf(HRGN region)
{
    // An unknown handle gives an empty region, which callers cannot tell from a region that really
    // is empty.
    const auto object = FindAs<RegionObject>(region);
    return object ? object->region : QRegion();
}

HRGN CreateRegion(const QRegion& region) { return NewRegion(region); }

} // namespace platform::ui

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    return NewRegion(QRegion(ToQRect(std::min(left, right), std::min(top, bottom), std::max(left, right),
                                     std::max(top, bottom))));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    return NewRegion(RoundedRegion(RoundedBox(left, top, right, bottom), ellipseWidth, ellipseHeight));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    // An ellipse is a rounded rectangle whose corner ellipse is as large as the box. A box one
    // pixel wide or high therefore comes out as a plain rectangle.
    const QRect box = RoundedBox(left, top, right, bottom);
    return NewRegion(RoundedRegion(box, box.width(), box.height()));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect)
{
    return rect ? CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    if (!points || count < 3)
        return nullptr;
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    // Any mode other than WINDING counts as alternate filling.
    return NewRegion(QRegion(polygon, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
}

// Writes into the existing dest, which must already be a region. dest may also be one of the
// sources, as the result is computed before it is stored.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode)
{
    const auto target = FindAs<RegionObject>(dest);
    const auto a = FindAs<RegionObject>(src1);
    if (!target || !a)
        return ERROR;
    // Handled before src2 is looked up, so a copy may pass null there, as GetWindowRgn does.
    if (mode == RGN_COPY) {
        target->region = a->region;
        return RegionKind(target->region);
    }
    const auto b = FindAs<RegionObject>(src2);
    if (!b)
        return ERROR;
    switch (mode) {
    case RGN_AND: target->region = a->region & b->region; break;
    case RGN_OR: target->region = a->region | b->region; break;
    case RGN_XOR: target->region = a->region ^ b->region; break;
    case RGN_DIFF: target->region = a->region - b->region; break;
    // An unknown mode leaves dest untouched.
    default: return ERROR;
    }
    return RegionKind(target->region);
}

int OffsetRgn(HRGN region, int dx, int dy)
{
    const auto object = FindAs<RegionObject>(region);
    if (!object)
        return ERROR;
    // Changes the region behind the handle, so every holder of that handle sees the move.
    object->region.translate(dx, dy);
    return RegionKind(object->region);
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    const auto object = FindAs<RegionObject>(region);
    return object && object->region.contains(QPoint(x, y)) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect)
{
    const auto object = FindAs<RegionObject>(region);
    return object && rect && object->region.intersects(ToQRect(*rect)) ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    const auto first = FindAs<RegionObject>(a);
    const auto second = FindAs<RegionObject>(b);
    // Two unknown handles are not equal, while two valid empty regions are.
    return first && second && first->region == second->region ? TRUE : FALSE;
}

int GetRgnBox(HRGN region, RECT* rect)
{
    const auto object = FindAs<RegionObject>(region);
    // On ERROR the caller's rectangle is left as it was; an empty region sets it to all zeros.
    if (!object || !rect)
        return ERROR;
    *rect = object->region.isEmpty() ? RECT{} : ToRect(object->region.boundingRect());
    return RegionKind(object->region);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom)
{
    const auto object = FindAs<RegionObject>(region);
    if (!object)
        return FALSE;
    // The handle stays the same and only its contents are replaced; swapped sides are put in order
    // as in CreateRectRgn.
    object->region = QRegion(
        ToQRect(std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)));
    return TRUE;
}
