/*
 * Lays a canvas over a ground colour or keeps its alpha, then walks the pixels to put the key
 * colour where nothing was drawn and to move drawn pixels off it.
 */
#include "KeyColour.h"

#include "SkinTable.h"

#include <QPainter>

namespace skingen {
namespace {

constexpr QRgb kKey = 0xFF000000u | kKeyColour;
// A drawn pixel that happens to equal the key is moved one step off it.
constexpr QRgb kNearKey = 0xFFFE00FEu;

QImage over(const QImage& canvas, const QColor& ground)
{
    QImage result(canvas.size(), QImage::Format_RGB32);
    result.fill(ground.rgb());
    QPainter painter(&result);
    painter.drawImage(0, 0, canvas);
    painter.end();
    return result;
}

} // namespace

QImage keyedOpaque(const QImage& canvas, const QColor& ground)
{
    // Coverage has to come from a separate copy, because the canvas laid over ground is opaque and
    // no longer tells drawn pixels from untouched ones.
    const QImage source = canvas.convertToFormat(QImage::Format_ARGB32);
    QImage result = over(canvas, ground);
    for (int y = 0; y < result.height(); ++y) {
        const QRgb* drawn = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if (qAlpha(drawn[x]) == 0)
                out[x] = kKey;
            else if ((out[x] | 0xFF000000u) == kKey)
                out[x] = kNearKey;
        }
    }
    return result;
}

QImage keyedWithAlpha(const QImage& canvas)
{
    QImage result = canvas.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        QRgb* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if (qAlpha(out[x]) == 0)
                out[x] = kKeyColour; // alpha 0, colour magenta
            else if ((out[x] & 0x00FFFFFFu) == kKeyColour)
                out[x] = (out[x] & 0xFF000000u) | (kNearKey & 0x00FFFFFFu);
        }
    }
    return result;
}

QImage flattened(const QImage& canvas, const QColor& ground)
{
    return over(canvas, ground);
}

} // namespace skingen
