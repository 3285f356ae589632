// The skin pictures the build drew into Bin/Skin2: every table entry is there, in its format and size, with
// the key colour exact where a region or a transparent blit depends on it.
#include "SkinTable.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>


namespace {

using skingen::Kind;
using skingen::SkinEntry;
using skingen::skinTable;

// The alpha byte is 0, while QImage::pixel gives 0xFFFF00FF for opaque magenta. Mask a pixel with
// 0x00FFFFFF before comparing it with this.
constexpr QRgb kKey = 0x00FF00FF;

QString fileOf(const SkinEntry& entry)
{
    return QStringLiteral(OXA_BIN_DIR "/Skin2/") + QString::fromUtf8(entry.path);
}

// Only the path is lowered, so pass the extension in lower case and with its dot: "A.BMP" matches
// ".bmp" but would not match ".BMP".
bool hasExtension(const SkinEntry& entry, const char* extension)
{
    return QByteArray(entry.path).toLower().endsWith(extension);
}

// Reads an unsigned little-endian number of size bytes, starting from the highest byte: 28 00 00
// 00 gives 40. The caller makes sure that at + size lies within bytes.
std::uint32_t little(const QByteArray& bytes, int at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

// A pixel that drifted toward the key colour without being it: a blend into magenta somewhere.
bool nearKey(QRgb pixel)
{
    // With the alpha dropped, F010F0 counts as drifted (red and blue at least E0, green at most
    // 30), while FF00FF itself does not.
    const QRgb rgb = pixel & 0x00FFFFFF;
    return rgb != kKey && qRed(pixel) >= 0xE0 && qBlue(pixel) >= 0xE0 && qGreen(pixel) <= 0x30;
}

// Exact magenta; in a picture with alpha also fully transparent.
bool isKeyed(const QImage& image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    return (pixel & 0x00FFFFFF) == kKey && (!image.hasAlphaChannel() || qAlpha(pixel) == 0);
}

// Brings a picture to one of two 32-bit formats, keeping the difference between pictures with and
// without alpha, which isKeyed and the drift test ask about. A file that cannot be read comes back
// as a null image.
QImage loaded(const SkinEntry& entry)
{
    QImage image(fileOf(entry));
    return image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32)
                                   : image.convertToFormat(QImage::Format_RGB32);
}

TEST(SkinBitmaps, EveryEntryIsWrittenInItsFormatAndSize)
{
    for (const SkinEntry& entry : skinTable()) {
        SCOPED_TRACE(entry.path);
        QFile file(fileOf(entry));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing";
        if (hasExtension(entry, ".bmp")) {
            // The header is read byte by byte because row direction, bit depth and compression no
            // longer show once QImage has decoded the picture.
            const QByteArray bytes = file.readAll();
            // 54 is the 14-byte file header plus the 40-byte information header. The header reads
            // below end at byte 34 at the latest, so this keeps them within the array.
            ASSERT_GE(bytes.size(), 54);
            EXPECT_EQ(bytes.left(2), QByteArray("BM"));
            EXPECT_EQ(little(bytes, 14, 4), 40u) << "information header";
            EXPECT_EQ(static_cast<int>(little(bytes, 18, 4)), entry.width);
            EXPECT_EQ(static_cast<int>(little(bytes, 22, 4)), entry.height) << "positive height: bottom-up rows";
            EXPECT_EQ(little(bytes, 28, 2), 24u) << "bits per pixel";
            EXPECT_EQ(little(bytes, 30, 4), 0u) << "no compression";
            // BMP rows are padded to a multiple of four bytes: a width of 10 takes 30 bytes of
            // colour and a stride of 32.
            const int stride = (entry.width * 3 + 3) & ~3;
            // Offset 10 holds where the pixels start. The file may be longer than the header and
            // rows need, but not shorter.
            EXPECT_GE(bytes.size(), static_cast<int>(little(bytes, 10, 4)) + stride * entry.height);
        } else {
            QImageReader reader(&file);
            EXPECT_EQ(reader.size(), QSize(entry.width, entry.height));
            // Qt names the format "jpeg" whatever the file's extension; an extension that is none
            // of .bmp, .png and .jpg is expected to be a GIF.
            const QByteArray expected = hasExtension(entry, ".png") ? "png" : hasExtension(entry, ".jpg") ? "jpeg" : "gif";
            EXPECT_EQ(reader.format(), expected);
        }
    }
}

TEST(SkinBitmaps, KeyedCornersAreExactMagentaAroundAnOpaqueCentre)
{
    for (const SkinEntry& entry : skinTable()) {
        if (entry.corners == skingen::NoCorner)
            continue;
        SCOPED_TRACE(entry.path);
        const QImage image = loaded(entry);
        ASSERT_FALSE(image.isNull());
        const int right = image.width() - 1, bottom = image.height() - 1;
        // entry.corners is a set of bits, one per corner. A corner whose bit is not set is not
        // examined.
        const struct { std::uint8_t bit; int x, y; } corners[] = {
            {skingen::TopLeftCorner, 0, 0}, {skingen::TopRightCorner, right, 0},
            {skingen::BottomLeftCorner, 0, bottom}, {skingen::BottomRightCorner, right, bottom}};
        for (const auto& corner : corners) {
            if (entry.corners & corner.bit) {
                EXPECT_TRUE(isKeyed(image, corner.x, corner.y))
                    << "corner " << corner.x << "," << corner.y << " is " << std::hex << image.pixel(corner.x, corner.y);
            }
        }
        // One sample stands for the inside of the picture. The alpha check matters only for
        // pictures with alpha, since a pixel of an RGB32 image reads as 255.
        const QRgb centre = image.pixel(image.width() / 2, image.height() / 2);
        EXPECT_EQ(qAlpha(centre), 255);
        EXPECT_NE(centre & 0x00FFFFFF, kKey);
    }
}

TEST(SkinBitmaps, NoDrawnPixelIsBlendedTowardTheKey)
{
    for (const SkinEntry& entry : skinTable()) {
        // JPEG compression is lossy and can shift colours by itself, so a near-magenta pixel there
        // would not show a drawing fault.
        if (hasExtension(entry, ".jpg") || hasExtension(entry, ".gif"))
            continue;
        SCOPED_TRACE(entry.path);
        const QImage image = loaded(entry);
        // Counted per picture, so a bad one gives a single failure with the number of pixels
        // instead of one failure for each.
        int drifted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // The colour of a fully transparent pixel does not show, so it is not counted.
                if ((!image.hasAlphaChannel() || qAlpha(pixel) > 0) && nearKey(pixel))
                    ++drifted;
            }
        EXPECT_EQ(drifted, 0);
    }
}

// A window takes its region from the key pixels of its 3 x 3 corner squares only; a key pixel elsewhere
// would show as a magenta speck on the screen.
TEST(SkinBitmaps, WindowFramesKeyOnlyTheirCornerSquares)
{
    for (const SkinEntry& entry : skinTable()) {
        if (entry.kind != Kind::Frame && entry.kind != Kind::MenuBack)
            continue;
        SCOPED_TRACE(entry.path);
        const QImage image = loaded(entry);
        const int w = image.width(), h = image.height();
        int inCorners = 0, elsewhere = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!isKeyed(image, x, y))
                    continue;
                // Both coordinates must be near an edge. In a 10 x 10 picture that means 0 to 2 or
                // 7 to 9, so (0, 5) lies on the border but counts as elsewhere.
                const bool corner = (x < 3 || x >= w - 3) && (y < 3 || y >= h - 3);
                ++(corner ? inCorners : elsewhere);
            }
        EXPECT_EQ(elsewhere, 0);
        // This also fails for a picture that did not load: its size is 0, the loops do not run and
        // the count stays 0.
        EXPECT_GE(inCorners, 4) << "every rounded corner cuts at least its corner pixel";
    }
}

TEST(SkinBitmaps, AnimationsCarryTheirFrames)
{
    for (const SkinEntry& entry : skinTable()) {
        if (!hasExtension(entry, ".gif"))
            continue;
        SCOPED_TRACE(entry.path);
        QImageReader reader(fileOf(entry));
        ASSERT_TRUE(reader.supportsAnimation());
        // For a GIF entry, n is the number of frames. The count is taken twice, here as the reader
        // reports it and below by decoding, so a frame that cannot be decoded is noticed too.
        EXPECT_EQ(reader.imageCount(), entry.n);
        int frames = 0;
        // read() gives a null image when it can deliver no further frame, whether at the end or on
        // an error.
        for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
            EXPECT_EQ(frame.size(), QSize(entry.width, entry.height));
            ++frames;
        }
        EXPECT_EQ(frames, entry.n);
    }
}

} // namespace
