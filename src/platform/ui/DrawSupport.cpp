// The painter and pixel access behind the drawing calls.
#include "DrawSupport.h"

namespace platform::ui::gdi {

DcPainter::DcPainter(DeviceContext& dc, const QRect& deviceBounds) : m_dc(dc), m_bounds(deviceBounds)
{
    m_surface = dc.GetSurface();
    const Surface& surface = m_surface;
    if (!surface)
        return;
    // An early return leaves m_painter empty, so IsActive() is false and the destructor reports
    // nothing as drawn.
    const QRegion clip = dc.DrawableRegion();
    if (clip.isEmpty() || !clip.intersects(deviceBounds))
        return;
    m_painter.emplace(surface.image);
    if (!m_painter->isActive()) {
        m_painter.reset();
        return;
    }
    // Mirrors y for a flipped surface: with height 100, device row 0 lands on image row 99, as in
    // PixelRows.
    if (surface.flipped)
        m_painter->setTransform(QTransform(1, 0, 0, -1, 0, surface.image->height()));
    // The clip is in device coordinates, so it must be set before the translation, which would
    // otherwise shift it by the offset.
    m_painter->setClipRegion(clip);
    m_painter->translate(dc.Offset());
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Subtracting the offset cancels the translation, so the pattern stays fixed to the device:
    // origin 0, 0 with offset 10, 5 gives -10, -5.
    const QPoint brushOrigin = dc.State().brushOrg - dc.Offset();
    m_painter->setBrushOrigin(brushOrigin);
}

DcPainter::~DcPainter()
{
    if (!m_painter)
        return;
    // Painting ends before the area is reported; the member itself is destroyed only after this
    // body.
    m_painter->end();
    m_dc.MarkDrawn(m_bounds);
}

void FillDeviceRegion(DeviceContext& dc, const QRegion& device, const BrushObject& brush)
{
    if (brush.IsNull() || device.isEmpty())
        return;
    if (brush.IsSolid()) {
        const std::uint32_t pixel = ToPixel(brush.log.lbColor);
        for (const QRect& part : device)
            ForEachPixel(dc, part, [pixel](int, int, std::uint32_t& p) { p = pixel; });
        return;
    }
    DcPainter painter(dc, device.boundingRect());
    if (!painter.IsActive())
        return;
    const QPoint offset = dc.Offset();
    const QBrush qbrush = brush.ToQBrush();
    for (const QRect& part : device) {
        const QRect logical = part.translated(-offset);
        // A Qt hatch brush paints only its lines, so OPAQUE mode needs the gaps filled beforehand.
        if (brush.log.lbStyle == BS_HATCHED && dc.State().bkMode == OPAQUE)
            painter->fillRect(logical, ToQColor(dc.State().bkColor));
        painter->fillRect(logical, qbrush);
    }
}

bool HasAlpha(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] >> 24) != 0xFF)
                return true;
    }
    return false;
}

} // namespace platform::ui::gdi
