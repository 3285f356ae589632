// Pictures: decoding by format or content, key colour, alpha, cutting and drawing.
#include "GdiTestSupport.h"

#include <platform/QtText.h>
#include <platform/ui/Picture.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

using gditest::Canvas;
using gditest::Hex;
using platform::ui::Picture;

namespace {

// A 4 x 2 picture: left half opaque red, right half half-transparent blue.
QImage Sample()
{
    // This format keeps colours unmultiplied by alpha, so the right half stores blue as 255 beside
    // an alpha of 128.
    QImage image(4, 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixelColor(x, y, x < 2 ? QColor(255, 0, 0, 255) : QColor(0, 0, 255, 128));
    return image;
}

// Qt writes no GIF: the same picture as a GIF (red left, blue right, no alpha).
const unsigned char kGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x04, 0x00, 0x02, 0x00, 0x80, 0x00, 0x00,
                              0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00,
                              0x02, 0x00, 0x00, 0x02, 0x05, 0x04, 0x98, 0x10, 0x60, 0x52, 0x00, 0x3B};

} // namespace

// The claimed format is no more than a hint: a picture must load by its content even when the
// claim is wrong or absent. Each row writes a file, loads it with the claimed format, and checks
// size, alpha and the red left half.
TEST(Picture, DecodesEveryFormatByNameOrByContent)
{
    QTemporaryDir folder;
    struct Case {
        const char* name;
        // The Qt writer that makes the file, or null for the GIF, which is written from the bytes
        // above.
        const char* writer;
        Picture::Format claimed;
        bool alpha;
    };
    const Case cases[] = {
        {"PNG as PNG", "png", Picture::Format::Png, true},
        {"PNG claimed to be BMP", "png", Picture::Format::Bmp, true},
        {"PNG without a format", "png", Picture::Format::Unknown, true},
        {"JPEG as JPEG", "jpeg", Picture::Format::Jpeg, false},
        {"GIF as GIF", nullptr, Picture::Format::Gif, false},
        {"GIF claimed to be PNG", nullptr, Picture::Format::Png, false},
        {"BMP claimed to be JPEG", "bmp", Picture::Format::Jpeg, false},
        {"ICO", "ico", Picture::Format::Ico, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file name has no extension, so it gives no clue to the format when the picture is
        // loaded.
        const QString path = folder.filePath(QStringLiteral("picture-%1").arg(QString::fromLatin1(c.name)));
        if (c.writer) {
            ASSERT_TRUE(QImageWriter::supportedImageFormats().contains(c.writer)) << "Qt image plugin missing";
            QImage source = Sample();
            // Drops the alpha channel before writing, so that the file holds none for HasAlpha to
            // find.
            if (!c.alpha)
                source = source.convertToFormat(QImage::Format_RGB32);
            ASSERT_TRUE(source.save(path, c.writer));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(reinterpret_cast<const char*>(kGif), sizeof kGif);
        }
        Picture picture;
        ASSERT_TRUE(picture.Load(FromQString(path), c.claimed));
        EXPECT_EQ(picture.GetWidth(), 4);
        EXPECT_EQ(picture.GetHeight(), 2);
        EXPECT_EQ(picture.HasAlpha(), c.alpha);
        const COLORREF left = picture.GetPixelColor(0, 0);
        // Limits instead of exact values, because JPEG is lossy and, in a picture this small, lets
        // red and blue run into each other.
        EXPECT_GT(GetRValue(left), 200) << Hex(left);
        EXPECT_LT(GetBValue(left), 60) << Hex(left);
    }
    // One object goes through a missing file and then through unreadable bytes. After both
    // failures it must still be empty, so MakeBitmap has nothing to return.
    Picture missing;
    EXPECT_FALSE(missing.Load(u"/no/such/picture.png"));
    EXPECT_FALSE(missing.IsValid());
    const char garbage[] = "not a picture at all";
    EXPECT_FALSE(missing.LoadFromMemory(garbage, sizeof garbage));
    EXPECT_EQ(missing.MakeBitmap(), nullptr);
}

TEST(Picture, DrawsWithAlphaKeyColourAndStretching)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Sample().save(&buffer, "png");
    Picture picture;
    ASSERT_TRUE(picture.LoadFromMemory(png.constData(), static_cast<std::size_t>(png.size()), Picture::Format::Png));

    Canvas canvas(8, 4, RGB(255, 255, 255));
    // Drawn at its own size, the picture covers x 1..4 and y 1..2 of the canvas. Pixel (3, 1) is
    // therefore the first blue column, while (0, 0) and (5, 1) lie just outside and must stay
    // white.
    ASSERT_TRUE(picture.Draw(canvas.Dc(), 1, 1));
    EXPECT_EQ(Hex(canvas.At(1, 1)), Hex(RGB(255, 0, 0)));
    const COLORREF mixed = canvas.At(3, 1);
    // Alpha 128 lets 127/255 of the white through, so red falls to about 127. Blue stays 255, as
    // both colours have it in full.
    EXPECT_NEAR(GetRValue(mixed), 127, 2) << "half-transparent blue over white";
    EXPECT_EQ(GetBValue(mixed), 255);
    EXPECT_EQ(Hex(canvas.At(0, 0)), Hex(RGB(255, 255, 255)));
    EXPECT_EQ(Hex(canvas.At(5, 1)), Hex(RGB(255, 255, 255)));

    // A uniform alpha and a key colour: red is left out, blue becomes opaque.
    picture.SetAlpha(255);
    picture.SetTransparentColor(RGB(255, 0, 0));
    Canvas keyed(8, 4, RGB(0, 255, 0));
    // The target is twice the picture in both directions. Canvas pixel (0, 0) comes from the red
    // left half, which the key colour leaves out, and (7, 3) from the blue pixel (3, 1).
    ASSERT_TRUE(picture.Draw(keyed.Dc(), RECT{0, 0, 8, 4}));
    EXPECT_EQ(Hex(keyed.At(0, 0)), Hex(RGB(0, 255, 0)));
    EXPECT_EQ(Hex(keyed.At(7, 3)), Hex(RGB(0, 0, 255))) << "stretched to the whole target";

    // The rectangle reaches to x = 10 but the picture ends at 4, which leaves columns 2 and 3.
    const Picture right = picture.Crop(RECT{2, 0, 10, 2});
    EXPECT_EQ(right.GetWidth(), 2) << "cut to the picture";
    // Starts beyond the 4 x 2 picture, so nothing is left to cut and the result is an invalid
    // picture.
    EXPECT_FALSE(picture.Crop(RECT{5, 5, 9, 9}).IsValid());

    // The bitmap belongs to the caller, who deletes it at the end.
    HBITMAP bitmap = picture.MakeBitmap();
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 4);
    EXPECT_EQ(info.bmBitsPixel, 32);
    Picture again;
    ASSERT_TRUE(again.CreateFromBitmap(bitmap));
    EXPECT_EQ(Hex(again.GetPixelColor(3, 1)), Hex(RGB(0, 0, 255)));
    // A bitmap holds pixels only, so the key colour set on the first picture does not come along.
    EXPECT_FALSE(again.HasTransparentColor());
    DeleteObject(bitmap);
}
