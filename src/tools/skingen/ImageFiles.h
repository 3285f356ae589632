// Writing the pictures: Windows BMP (24 bits, bottom-up, no compression), PNG, JPEG and animated GIF.
#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace skingen {

enum class FileFormat { Bmp, Png, Jpeg, Gif, Unknown };

// The format a file name asks for, by its extension (any case).
FileFormat formatOf(const QString& path);

// Each returns an empty text on success, else what went wrong.
QString writeBmp24(const QImage& image, const QString& path);
QString writeWithQt(const QImage& image, const QString& path, const char* format);
// Frames of equal size; pixels with alpha below half become transparent. delay in hundredths of a second.
QString writeGif(const std::vector<QImage>& frames, const QString& path, int delay);

} // namespace skingen
