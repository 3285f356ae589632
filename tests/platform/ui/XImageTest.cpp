// The image kit: an image taken from a bitmap and written as a file.
#include "GdiTestSupport.h"

#include <platform/QtText.h>
#include <platform/kits/XImage.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <utility>

using gditest::Canvas;

namespace {

// Saves a two-coloured bitmap through CxImage into a temporary folder, then checks the raw bytes
// of the file or loads it again and draws it on a fresh canvas. The path and byte helpers convert
// between CString and Qt, so the tests see what really lies on disk. Lossy formats are compared
// with a tolerance, lossless ones exactly.
CString PathIn(const QTemporaryDir& folder, const char* name)
{
    return FromQString(folder.filePath(QString::fromLatin1(name)));
}

// A file that cannot be opened gives an empty array, just like an empty file.
QByteArray Bytes(const CString& path)
{
    QFile file(ToQString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// 20 x 10: red left half, blue right half.
struct TwoColours : Canvas {
    // The base paints everything red, then columns 10 to 19 are filled blue, so the colour edge
    // lies between x = 9 and x = 10.
    TwoColours() : Canvas(20, 10, RGB(255, 0, 0))
    {
        const RECT right{10, 0, 20, 10};
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(Dc(), &right, blue);
        DeleteObject(blue);
    }
};

// Compares channel by channel, since JPEG shifts colours slightly. With the default tolerance a
// red of 231 still matches 255, and 230 does not.
bool Near(COLORREF a, COLORREF b, int tolerance = 24)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

} // namespace

TEST(XImage, ABitmapBecomesAnImageThatSavesAsAJfifFile)
{
    QTemporaryDir folder;
    TwoColours canvas;
    CxImage image;
    ASSERT_TRUE(image.CreateFromHBITMAP(canvas.Bitmap()));
    EXPECT_EQ(image.GetWidth(), 20u);
    EXPECT_EQ(image.GetHeight(), 10u);

    const CString jpeg = PathIn(folder, "out.jpg");
    ASSERT_TRUE(image.Save(jpeg, CXIMAGE_FORMAT_JPG));
    const QByteArray bytes = Bytes(jpeg);
    ASSERT_GE(bytes.size(), 10);
    EXPECT_EQ(bytes.left(3), QByteArray("\xFF\xD8\xFF", 3));
    // Two bytes of start marker, two of APP0 marker and two of segment length come before the
    // identifier.
    EXPECT_EQ(bytes.mid(6, 4), QByteArray("JFIF")) << "the content check finds JFIF at offset 6";

    CxImage back;
    ASSERT_TRUE(back.Load(jpeg, CXIMAGE_FORMAT_JPG));
    EXPECT_EQ(back.GetWidth(), 20u);
    EXPECT_EQ(back.GetHeight(), 10u);
    Canvas shown(20, 10, RGB(0, 0, 0));
    ASSERT_TRUE(back.Draw(shown.Dc(), 0, 0));
    // Both samples keep away from the colour edge, where JPEG loss shows most.
    EXPECT_TRUE(Near(shown.At(2, 5), RGB(255, 0, 0)));
    EXPECT_TRUE(Near(shown.At(17, 5), RGB(0, 0, 255)));

    // PNG and BMP keep the pixels exactly.
    for (const auto& [name, type] : {std::pair{"out.png", CXIMAGE_FORMAT_PNG}, std::pair{"out.bmp", CXIMAGE_FORMAT_BMP}}) {
        SCOPED_TRACE(name);
        const CString path = PathIn(folder, name);
        ASSERT_TRUE(image.Save(path, type));
        CxImage again;
        ASSERT_TRUE(again.Load(path, type));
        Canvas drawn(20, 10, RGB(0, 0, 0));
        again.Draw(drawn.Dc(), 0, 0);
        // These pixels touch the edge from both sides, so a shift by one column would be seen.
        EXPECT_EQ(drawn.At(9, 0), RGB(255, 0, 0));
        EXPECT_EQ(drawn.At(10, 9), RGB(0, 0, 255));
    }
}

TEST(XImage, AFailedSaveLeavesTheFileAsItWas)
{
    QTemporaryDir folder;
    const CString path = PathIn(folder, "kept.jpg");
    {
        // The inner scope closes the file, so its content is on disk before Save is tried.
        QFile file(ToQString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier");
    }
    CxImage empty;
    EXPECT_FALSE(empty.Save(path, CXIMAGE_FORMAT_JPG)) << "nothing to write";
    TwoColours canvas;
    CxImage image;
    ASSERT_TRUE(image.CreateFromHBITMAP(canvas.Bitmap()));
    EXPECT_FALSE(image.Save(path, CXIMAGE_FORMAT_GIF)) << "no GIF writer";
    EXPECT_FALSE(image.Save(PathIn(folder, "no/such/folder/x.jpg"), CXIMAGE_FORMAT_JPG));
    // Two of the refused saves were aimed at this path, and neither may truncate it.
    EXPECT_EQ(Bytes(path), QByteArray("earlier"));

    ASSERT_TRUE(image.Save(path, CXIMAGE_FORMAT_JPG)) << "a written file replaces the old one";
    EXPECT_EQ(Bytes(path).left(2), QByteArray("\xFF\xD8", 2));

    EXPECT_FALSE(empty.CreateFromHBITMAP(nullptr));
    EXPECT_FALSE(empty.IsValid());
}
