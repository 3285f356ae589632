// Pictures in templates: embedded as PNG bytes, sized by their own resolution.
#include "NoteEditor.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cmath>

namespace platform::kits::print {

QSize PictureSize(const QByteArray& picture)
{
    QImage image;
    if (picture.isEmpty() || !image.loadFromData(picture) || image.isNull())
        return {};
    // Dots per metre; a picture that names none is taken at 96 dpi.
    const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 96 / 0.0254;
    const int width = static_cast<int>(std::lround(image.width() / dpmX * 10000));
    const int height = static_cast<int>(std::lround(image.height() / dpmY * 10000));
    return QSize(std::max(1, width), std::max(1, height));
}

bool LoadPictureAsPng(const QString& path, QByteArray& png)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return false;
    png = std::move(bytes);
    return true;
}

} // namespace platform::kits::print
