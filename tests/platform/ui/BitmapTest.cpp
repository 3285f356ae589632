// Bitmaps: depths, the bits going out and in, and BMP files.
#include "GdiTestSupport.h"

#include <platform/QtText.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

using gditest::Canvas;
using gditest::Hex;

// Raw bits start with the top row and store each pixel as blue, green, red and a fourth byte. The
// one painted pixel is off centre, so a wrong row or byte order would move its bytes.
TEST(Bitmaps, BitsAreTopDownAndBlueFirst)
{
    Canvas canvas(3, 2, RGB(0, 0, 0));
    SetPixel(canvas.Dc(), 2, 1, RGB(0x11, 0x22, 0x33));
    BITMAP info{};
    GetObjectW(canvas.Bitmap(), sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    // 3 pixels of 4 bytes each.
    EXPECT_EQ(info.bmWidthBytes, 12);
    EXPECT_EQ(info.bmBits, nullptr) << "not a DIB section";
    unsigned char bytes[24] = {};
    EXPECT_EQ(GetBitmapBits(canvas.Bitmap(), sizeof bytes, bytes), 24);
    // Row 1 starts at byte 12, and pixel 2 lies 2 * 4 = 8 bytes further on.
    const unsigned char* pixel = bytes + 12 + 8;
    EXPECT_EQ(pixel[0], 0x33);
    EXPECT_EQ(pixel[1], 0x22);
    EXPECT_EQ(pixel[2], 0x11);
    EXPECT_EQ(GetBitmapBits(canvas.Bitmap(), 5, bytes), 5) << "a short buffer takes what fits";
}

TEST(Bitmaps, DepthsKeepTheirRowLayout)
{
    struct Case {
        const char* name;
        UINT bits;
        int widthBytes;
    };
    // Rows are padded to an even number of bytes: 3 bits need 1 byte and take 2, 3 * 3 = 9 bytes
    // take 10, and 3 * 4 = 12 fit as they are.
    const Case cases[] = {{"one bit", 1, 2}, {"24 bits", 24, 10}, {"32 bits", 32, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> in(static_cast<std::size_t>(c.widthBytes) * 2, 0);
        if (c.bits == 1) {
            in[0] = 0xA0;  // white, black, white
        } else {
            const int size = static_cast<int>(c.bits / 8);
            in[0] = 0x30;  // first pixel blue 0x30, green 0x20, red 0x10
            in[1] = 0x20;
            in[2] = 0x10;
            // Byte 2 of a pixel is red. For 24 bits the index is 10 + 2 * 3 + 2 = 18, for 32 bits
            // it is 12 + 2 * 4 + 2 = 22.
            in[static_cast<std::size_t>(c.widthBytes + 2 * size + 2)] = 0xFF;  // last pixel of row 1 red
        }
        HBITMAP bitmap = CreateBitmap(3, 2, 1, c.bits, in.data());
        ASSERT_NE(bitmap, nullptr);
        BITMAP info{};
        GetObjectW(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmBitsPixel, c.bits);
        EXPECT_EQ(info.bmWidthBytes, c.widthBytes);
        // The filler differs from every input byte, so a byte that was not written shows up in the
        // comparison.
        std::vector<unsigned char> out(in.size(), 0xEE);
        EXPECT_EQ(GetBitmapBits(bitmap, static_cast<LONG>(out.size()), out.data()), static_cast<LONG>(out.size()));
        if (c.bits == 1) {
            // Only the top three bits are pixels; the rest of the row is padding and is not
            // compared.
            EXPECT_EQ(out[0] & 0xE0, 0xA0);
        } else {
            for (std::size_t i = 0; i < in.size(); ++i) {
                // The fourth byte of a 32-bit pixel carries no colour and is left out. For 24 bits
                // all bytes count, including the padding, which must come back as 0.
                if (c.bits == 24 || i % 4 != 3) {
                    EXPECT_EQ(out[i], in[i]) << i;
                }
            }
        }
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        // A set bit in a one-bit bitmap reads as white. In the other depths the bytes 30 20 10 are
        // blue, green and red, so the colour reads as RGB(0x10, 0x20, 0x30).
        EXPECT_EQ(Hex(GetPixel(dc, 0, 0)), Hex(c.bits == 1 ? RGB(255, 255, 255) : RGB(0x10, 0x20, 0x30)));
        if (c.bits != 1) {
            EXPECT_EQ(Hex(GetPixel(dc, 2, 1)), Hex(RGB(255, 0, 0)));
        }
        // The bitmap is taken out of the DC first, since one that is still selected should not be
        // deleted.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    EXPECT_EQ(CreateBitmap(2, 2, 1, 8, nullptr), nullptr) << "palette depths are not offered";
}

TEST(Bitmaps, GetDIBitsGivesBottomUpRowsForABmpFile)
{
    Canvas canvas(3, 2, RGB(0, 0, 0));
    SetPixel(canvas.Dc(), 0, 0, RGB(0xAA, 0xBB, 0xCC));
    BITMAPINFO info{};
    // biSize tells the call which header it was given. With biBitCount still 0 and no buffer, the
    // call only fills in the bitmap's own format.
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    EXPECT_EQ(GetDIBits(canvas.Dc(), canvas.Bitmap(), 0, 2, nullptr, &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(info.bmiHeader.biWidth, 3);
    EXPECT_EQ(info.bmiHeader.biHeight, 2);
    EXPECT_EQ(info.bmiHeader.biBitCount, 32);
    // The filled header is reused with another depth, so the second call has to convert from 32 to
    // 24 bits.
    info.bmiHeader.biBitCount = 24;
    // Rows in this format are padded to four bytes: 3 * 3 = 9 becomes 12.
    unsigned char rows[2 * 12] = {};
    EXPECT_EQ(GetDIBits(canvas.Dc(), canvas.Bitmap(), 0, 2, rows, &info, DIB_RGB_COLORS), 2);
    // A positive biHeight means bottom-up rows, so the top row starts at byte 12 and the bottom
    // row at byte 0.
    EXPECT_EQ(rows[12], 0xCC) << "the top row comes last";
    EXPECT_EQ(rows[13], 0xBB);
    EXPECT_EQ(rows[14], 0xAA);
    EXPECT_EQ(rows[0], 0);
}

TEST(LoadImage, BmpFilesKeepTheirDepthAsDibSections)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("皮肤.bmp"));
    QImage picture(4, 3, QImage::Format_RGB888);
    picture.fill(QColor(10, 20, 30));
    // The marked pixel is in the bottom right corner, so a picture loaded upside down would fail
    // the check at (3, 2).
    picture.setPixelColor(3, 2, QColor(255, 0, 255));
    ASSERT_TRUE(picture.save(path, "BMP"));
    const CString name = FromQString(QDir::toNativeSeparators(path));

    struct Case {
        const char* name;
        UINT flags;
        WORD bits;
    };
    // LR_CREATEDIBSECTION keeps the file's 24 bits, while a load without it converts to the
    // screen's 32. LR_DEFAULTSIZE does not resize a bitmap here, so both cases expect 4 x 3.
    const Case cases[] = {{"DIB section", LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_DEFAULTSIZE, 24},
                          {"screen bitmap", LR_LOADFROMFILE, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, name, IMAGE_BITMAP, 0, 0, c.flags));
        ASSERT_NE(bitmap, nullptr);
        BITMAP info{};
        GetObjectW(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, 4);
        EXPECT_EQ(info.bmHeight, 3);
        EXPECT_EQ(info.bmBitsPixel, c.bits);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        EXPECT_EQ(Hex(GetPixel(dc, 0, 0)), Hex(RGB(10, 20, 30)));
        EXPECT_EQ(Hex(GetPixel(dc, 3, 2)), Hex(RGB(255, 0, 255)));
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // Without LR_LOADFROMFILE the name means a resource and not a path, so even an existing file
    // is not opened.
    EXPECT_EQ(LoadImageW(nullptr, name, IMAGE_BITMAP, 0, 0, 0), nullptr) << "no resources to load from";
    EXPECT_EQ(LoadImageW(nullptr, u"/no/such/file.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    const QString png = folder.filePath(QStringLiteral("x.png"));
    ASSERT_TRUE(picture.save(png, "PNG"));
    // The picture is the one that loaded as BMP before, so only the file format can cause the
    // refusal.
    EXPECT_EQ(LoadImageW(nullptr, FromQString(png), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr)
        << "LoadImage reads BMP files only";
}

TEST(LoadImage, IconFilesGiveTheNearestSize)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.ico"));
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    icon.setPixelColor(8, 8, QColor(255, 0, 0));
    ASSERT_TRUE(icon.save(path, "ICO")) << "the Qt ICO plugin is missing";
    // Size 0 without LR_DEFAULTSIZE asks for the size stored in the file, here 16.
    auto handle = static_cast<HICON>(LoadImageW(nullptr, FromQString(path), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(handle, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(handle, &info));
    BITMAP bm{};
    GetObjectW(info.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 16) << "natural size";
    // The bitmaps from GetIconInfo are the caller's copies; deleting them leaves the icon usable
    // for the drawing below.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);

    Canvas canvas(32, 32, RGB(0, 0, 255));
    // The canvas is larger than the icon, which is drawn 16 x 16 at the origin, so icon and canvas
    // coordinates agree.
    ASSERT_TRUE(DrawIconEx(canvas.Dc(), 0, 0, handle, 16, 16, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(Hex(canvas.At(8, 8)), Hex(RGB(255, 0, 0)));
    EXPECT_EQ(Hex(canvas.At(0, 0)), Hex(RGB(0, 0, 255))) << "transparent pixels leave the target";
    EXPECT_TRUE(DestroyIcon(handle));
    // A destroyed icon's handle must be refused and not drawn from stale data.
    EXPECT_FALSE(DrawIconEx(canvas.Dc(), 0, 0, handle, 16, 16, 0, nullptr, DI_NORMAL));

    // The file holds only a 16 x 16 picture, so the 32 pixels asked for by LR_DEFAULTSIZE can only
    // come from scaling it up.
    auto large = static_cast<HICON>(LoadImageW(nullptr, FromQString(path), IMAGE_ICON, 0, 0,
                                               LR_LOADFROMFILE | LR_DEFAULTSIZE));
    ASSERT_NE(large, nullptr);
    ASSERT_TRUE(GetIconInfo(large, &info));
    GetObjectW(info.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 32) << "the desktop's icon size";
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(large);
}
