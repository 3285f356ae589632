// The utility object's bitmap drawing, copies, BMP files, window regions and child windows.
#include "PaintTestSupport.h"

#include <Widgetry/VantorWTS.h>

#include <platform/QtText.h>
#include <platform/ui/Window.h>

#include <cstring>

using gditest::Canvas;
using gditest::Hex;
using painttest::MakeBitmap;
using painttest::MakeImage;
using painttest::PaintTest;
using painttest::ProgramScratch;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Owns a bitmap for the length of a test.
struct Bitmap {
    explicit Bitmap(HBITMAP h) : handle(h) {}
    ~Bitmap() { DeleteObject(handle); }
    // Copying is ruled out because two owners would delete the same handle.
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    HBITMAP handle;
};

class DrawingTest : public PaintTest {
protected:
    CSize SizeOf(HBITMAP bitmap)
    {
        CSize size;
        m_wts.GetBitmapSize(bitmap, size);
        return size;
    }

    CVantorWTS m_wts;
};

} // namespace

TEST_F(DrawingTest, GradientHas128TruncatedBands)
{
    struct Case {
        const char* name;
        int vertical;
        RECT rect;
        COLORREF from, to;
        POINT probe;
        COLORREF expected;
    };
    // Band i has the colour from + (to - from) * i / 128, cut to whole numbers. Over 256 columns a
    // band is 2 wide, so band 64 starts at 10 + 128 = 138 with 127, and band 127 gives 255 * 127 /
    // 128 = 253. Over 100 rows band i starts at 100 * i / 128: bands 0 and 1 both start at row 0,
    // which leaves band 0 empty. In the last case red falls to 200 - 198.4, cut to 1.
    const Case cases[] = {
        {"first band is black", 0, {10, 5, 266, 9}, RGB(0, 0, 0), kWhite, {10, 5}, RGB(0, 0, 0)},
        {"band 64 truncates 127.5", 0, {10, 5, 266, 9}, RGB(0, 0, 0), kWhite, {138, 6}, RGB(127, 127, 127)},
        {"last band is 253, never white", 0, {10, 5, 266, 9}, RGB(0, 0, 0), kWhite, {265, 8}, RGB(253, 253, 253)},
        {"100 rows: band 0 is empty, row 0 is band 1", 1, {0, 0, 20, 100}, RGB(0, 0, 0), kWhite, {5, 0}, RGB(1, 1, 1)},
        {"100 rows: the last row is band 127", 1, {0, 0, 20, 100}, RGB(0, 0, 0), kWhite, {5, 99}, RGB(253, 253, 253)},
        {"falling and rising channels",
         0,
         {0, 0, 128, 10},
         RGB(200, 100, 0),
         RGB(0, 100, 200),
         {127, 0},
         RGB(1, 100, 198)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pure blue occurs in none of the gradients, so whatever is not blue afterwards was drawn.
        // The ink bounds therefore show that the bands fill the rectangle and do not spill over
        // it.
        Canvas canvas(300, 120, RGB(0, 0, 255));
        m_wts.DrawGradientRect(canvas.Dc(), c.vertical, c.rect, c.from, c.to);
        EXPECT_EQ(canvas.At(c.probe.x, c.probe.y), c.expected) << Hex(canvas.At(c.probe.x, c.probe.y));
        EXPECT_EQ(canvas.InkBounds(RGB(0, 0, 255)),
                  QRect(c.rect.left, c.rect.top, c.rect.right - c.rect.left, c.rect.bottom - c.rect.top));
    }
}

TEST_F(DrawingTest, AlphaPixelWeighsBy256ths)
{
    struct Case {
        const char* name;
        COLORREF back, front;
        BYTE alpha;
        COLORREF expected;
    };
    // The values fit (back * (256 - alpha) + front * alpha) / 256, cut down after adding. Alpha
    // 255 gives 200 * 255 / 256 = 199 for red and 255 / 256 = 0 for blue. White on white stays 255
    // because the weights add up to 256.
    const Case cases[] = {
        {"255 is not quite the front colour", RGB(0, 0, 255), RGB(200, 100, 0), 255, RGB(199, 99, 0)},
        {"0 is the back colour", RGB(10, 20, 30), RGB(250, 250, 250), 0, RGB(10, 20, 30)},
        {"128 is the mean", RGB(100, 100, 100), RGB(200, 200, 200), 128, RGB(150, 150, 150)},
        {"white on white stays white", kWhite, kWhite, 255, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_wts.AlphaPixel(c.back, c.front, c.alpha), c.expected)
            << Hex(m_wts.AlphaPixel(c.back, c.front, c.alpha));
    }
}

// Columns 0..3 and 8..11 each have their own colour; the middle is grey.
TEST_F(DrawingTest, StretchBitmapHKeepsBothEndsUndistorted)
{
    // Steps of 40 give the end columns clearly different colours, so an end that is shifted or
    // stretched by a single column is noticed. None of them is the key colour.
    const auto column = [](int x, int) -> COLORREF {
        if (x < 4)
            return RGB(40 * (x + 1), 0, 0);
        if (x >= 8)
            return RGB(0, 40 * (x - 7), 0);
        return RGB(128, 128, 128);
    };
    Bitmap bitmap(MakeBitmap(12, 3, column));
    // Width 8 leaves room for the two ends alone, 9 adds a single middle column, and 31 spreads
    // the four grey columns over 23.
    for (int width : {8, 9, 31}) {
        SCOPED_TRACE(width);
        Canvas canvas(60, 10, kWhite);
        CRect rect(5, 2, 5 + width, 5);
        m_wts.StretchBitmapH(CDC::FromHandle(canvas.Dc()), bitmap.handle, rect, kMagenta, 255, 4);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(canvas.At(rect.left + k, 3), column(k, 0)) << k;
            // The right end is counted back from the right edge: the last four columns show source
            // columns 8 to 11 at any of the widths.
            EXPECT_EQ(canvas.At(rect.right - 4 + k, 3), column(8 + k, 0)) << k;
        }
        for (int x = rect.left + 4; x < rect.right - 4; ++x)
            EXPECT_EQ(canvas.At(x, 3), RGB(128, 128, 128)) << x;
        EXPECT_EQ(canvas.InkBounds(kWhite), QRect(5, 2, width, 3));
    }
    // The same along the other axis.
    Bitmap rows(MakeBitmap(3, 12, [&](int x, int y) { return column(y, x); }));
    Canvas canvas(10, 40, kWhite);
    // The rectangle covers rows 5 to 34, so the lower end occupies rows 31 to 34 and the grey
    // middle is sampled at row 20.
    m_wts.StretchBitmapV(CDC::FromHandle(canvas.Dc()), rows.handle, CRect(2, 5, 5, 35), kMagenta, 255, 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(canvas.At(3, 5 + k), column(k, 0)) << k;
        EXPECT_EQ(canvas.At(3, 31 + k), column(8 + k, 0)) << k;
    }
    EXPECT_EQ(canvas.At(3, 20), RGB(128, 128, 128));
}

TEST_F(DrawingTest, DrawBitmapLeavesOutTheKeyAndAppliesTheOpacity)
{
    Bitmap bitmap(MakeBitmap(4, 4, [](int x, int y) { return x == 0 && y == 0 ? kMagenta : RGB(0, 0, 200); }));
    Canvas canvas(20, 20, kWhite);
    // 4 x 4 pixels go to 8 x 8, so a source pixel covers 2 x 2. The keyed corner leaves (2, 2) to
    // (3, 3) white, and (4, 4) belongs to the next source pixel. The bounds still start at (2, 2)
    // because the rest of the top row and left column is drawn.
    m_wts.DrawBitmap(CDC::FromHandle(canvas.Dc()), bitmap.handle, CRect(2, 2, 10, 10), kMagenta, 255);
    EXPECT_EQ(canvas.At(2, 2), kWhite);
    EXPECT_EQ(canvas.At(3, 3), kWhite);
    EXPECT_EQ(canvas.At(4, 4), RGB(0, 0, 200));
    EXPECT_EQ(canvas.InkBounds(kWhite), QRect(2, 2, 8, 8));
    m_wts.DrawBitmap(CDC::FromHandle(canvas.Dc()), bitmap.handle, CRect(12, 12, 16, 16), kMagenta, 128);
    // About half of blue 200 over white: red is 255 / 2 = 127 and blue (200 + 255) / 2 = 227. The
    // margin of 2 allows for rounding in the blend.
    const COLORREF half = canvas.At(14, 14);
    EXPECT_NEAR(GetRValue(half), 127, 2) << Hex(half);
    EXPECT_NEAR(GetBValue(half), 227, 2) << Hex(half);
    // The source bitmap is left as it was.
    EXPECT_EQ(m_wts.GetBitmapColor(bitmap.handle, 0, 0), kMagenta);
    // A null bitmap must draw nothing, so the number of white pixels stays the same.
    const int white = canvas.Count(kWhite);
    m_wts.DrawBitmap(CDC::FromHandle(canvas.Dc()), nullptr, CRect(0, 0, 20, 20), kMagenta, 255);
    EXPECT_EQ(canvas.Count(kWhite), white);
}

// A 20 x 20 bitmap whose red channel tells its column, green its row.
TEST_F(DrawingTest, Draw9gridWithoutCentreDrawsTheFullWidthBand)
{
    Bitmap bitmap(MakeBitmap(20, 20, [](int x, int y) { return RGB(x * 10, y * 10, 77); }));
    // The target is 60 x 60 for a 20 x 20 source. The margins are not all equal, so a corner taken
    // with the wrong margin can show.
    const CRect dest(10, 10, 70, 70);
    const CRect margins(5, 5, 5, 10);
    struct Case {
        const char* name;
        int drawCentre;
        bool leftOfDest; // the band starts at x = -1, whatever the left edge
    };
    for (const Case& c : {Case{"centre", 1, false}, Case{"band", 0, true}}) {
        SCOPED_TRACE(c.name);
        Canvas canvas(80, 80, kWhite);
        EXPECT_EQ(m_wts.Draw9grid(bitmap.handle, canvas.Dc(), dest, margins, c.drawCentre), 1);
        EXPECT_EQ(canvas.At(10, 10), RGB(0, 0, 77)); // the corners stay
        // The corners are copied unscaled: the last target pixel is source pixel (19, 19), with 19
        // * 10 = 190 in red and green.
        EXPECT_EQ(canvas.At(69, 69), RGB(190, 190, 77));
        // Without the centre, the inner band begins outside the target, at x = -1. Column 2 lies
        // left of the target and is inked just in that case.
        EXPECT_EQ(canvas.At(2, 30) != kWhite, c.leftOfDest) << Hex(canvas.At(2, 30));
        EXPECT_EQ(canvas.At(2, 64) != kWhite, c.leftOfDest);
        EXPECT_EQ(canvas.At(2, 65), kWhite); // the band ends 5 rows above the bottom
        EXPECT_EQ(canvas.At(72, 30), kWhite);
        // The band covers the left edge with the bitmap's inner columns.
        EXPECT_EQ(GetRValue(canvas.At(10, 40)) != 0, c.leftOfDest) << Hex(canvas.At(10, 40));
    }
    Canvas canvas(10, 10, kWhite);
    // A null bitmap is reported by 0, where the successful calls above return 1.
    EXPECT_EQ(m_wts.Draw9grid(nullptr, canvas.Dc(), CRect(0, 0, 10, 10), CRect(2, 2, 2, 2), 1), 0);
}

TEST_F(DrawingTest, StretchBitmapTakesTheWholeBitmapOrAPart)
{
    Bitmap source(MakeBitmap(4, 2, [](int x, int) { return x < 2 ? RGB(200, 0, 0) : RGB(0, 0, 200); }));
    CBitmap* wrapper = CBitmap::FromHandle(source.handle);
    Canvas canvas(30, 10, kWhite);
    // Everything doubles in size, so the border between red and blue moves from column 2 to column
    // 4. Columns 3 and 4 are the pixels on either side of it.
    m_wts.StretchBitmap(CDC::FromHandle(canvas.Dc()), 0, 0, 8, 4, wrapper);
    EXPECT_EQ(canvas.At(3, 3), RGB(200, 0, 0));
    EXPECT_EQ(canvas.At(4, 0), RGB(0, 0, 200));
    EXPECT_EQ(canvas.InkBounds(kWhite), QRect(0, 0, 8, 4));
    Canvas part(30, 10, kWhite);
    // The last four numbers pick the 2 x 2 blue half of the source. Stretched to 6 x 6 it must
    // give 36 pure blue pixels, with no red drawn in from next to it.
    m_wts.StretchBitmap(CDC::FromHandle(part.Dc()), 10, 0, 6, 6, wrapper, 2, 0, 2, 2);
    EXPECT_EQ(part.InkBounds(kWhite), QRect(10, 0, 6, 6));
    EXPECT_EQ(part.Count(RGB(0, 0, 200)), 36);
}

TEST_F(DrawingTest, LoadAnyTypePictureGuessesTheFormatFromTheFirstBytes)
{
    ProgramScratch files;
    const auto pixel = [](int x, int) { return x < 3 ? RGB(250, 0, 0) : RGB(0, 0, 250); };
    // The names disagree with the contents: no extension, a JPEG called .bmp and a BMP called
    // .png. A loader that went by the extension would fail on them.
    ASSERT_TRUE(painttest::SaveImage(MakeImage(6, 4, pixel), files.Path("nameless"), "png"));
    ASSERT_TRUE(painttest::SaveImage(MakeImage(6, 4, pixel), files.Path("photo.bmp"), "jpeg"));
    ASSERT_TRUE(painttest::SaveImage(MakeImage(6, 4, pixel), files.Path("bitmap.png"), "bmp"));
    // The first bytes look like a PNG, so the guess succeeds and the decoder has to be the one
    // that rejects the file.
    painttest::WriteBytes(files.Path("noise.png"), "\x89PNG but nothing more");
    const auto full = [&](const char* file) { return FromQString(QString::fromStdString(files.Path(file))); };
    struct Case {
        const char* name;
        CString path;
        int fullPath;
        bool valid;
    };
    const Case cases[] = {
        {"PNG without an extension", full("nameless"), 1, true},
        {"JPEG named .bmp", full("photo.bmp"), 1, true},
        {"BMP named .png", full("bitmap.png"), 1, true},
        {"relative to the work path", files.Name("nameless"), 0, true},
        {"missing file", full("missing.png"), 1, false},
        {"empty path", CString(), 1, false},
        {"not a picture", full("noise.png"), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::ui::Picture picture = m_wts.LoadAnyTypePicture(c.path, c.fullPath);
        EXPECT_EQ(picture.IsValid(), c.valid);
        if (c.valid) {
            EXPECT_EQ(picture.GetWidth(), 6);
            EXPECT_EQ(picture.GetHeight(), 4);
            // The limits are loose because JPEG does not keep 250 exactly. The two pixels are
            // opposite corners, away from the colour border at column 3.
            EXPECT_GT(GetRValue(picture.GetPixelColor(0, 0)), 200);
            EXPECT_GT(GetBValue(picture.GetPixelColor(5, 3)), 200);
        }
    }
}

TEST_F(DrawingTest, LoadImageFileGivesTheCallersBitmap)
{
    ProgramScratch files;
    ASSERT_TRUE(
        painttest::SaveImage(MakeImage(6, 4, [](int, int) { return RGB(0, 128, 255); }), files.Path("a.png"), "png"));
    const CString path = FromQString(QString::fromStdString(files.Path("a.png")));
    Canvas canvas(4, 4);
    // The same file is loaded without and with a DC, and both ways must give the same size and
    // colour.
    for (CDC* dc : {static_cast<CDC*>(nullptr), CDC::FromHandle(canvas.Dc())}) {
        SCOPED_TRACE(dc ? "with a DC" : "without a DC");
        // The returned handle belongs to the caller, so the owner object deletes it at the end of
        // each round.
        Bitmap bitmap(m_wts.LoadImageFile(dc, path));
        ASSERT_NE(bitmap.handle, nullptr);
        EXPECT_EQ(SizeOf(bitmap.handle), CSize(6, 4));
        EXPECT_EQ(m_wts.GetBitmapColor(bitmap.handle, 5, 3), RGB(0, 128, 255));
    }
    EXPECT_EQ(m_wts.LoadImageFile(u"/no/such/picture.png"), nullptr);
    EXPECT_EQ(m_wts.GetBitmapColor(nullptr, 0, 0), 0u);
    EXPECT_EQ(SizeOf(nullptr), CSize(0, 0));
}

TEST_F(DrawingTest, CopyDCToBitmapCopiesTheRectangle)
{
    Canvas canvas(20, 20, kWhite);
    const RECT red{5, 5, 10, 10};
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(canvas.Dc(), &red, brush);
    DeleteObject(brush);
    // The area starts one pixel before the red square, so red covers 1 to 5 in the copy. Pixel (6,
    // 6) comes from (10, 10), just past the square, because the right and bottom edges of a RECT
    // are not filled.
    RECT area{4, 4, 12, 12};
    Bitmap copy(m_wts.CopyDCToBitmap(canvas.Dc(), &area));
    ASSERT_NE(copy.handle, nullptr);
    EXPECT_EQ(SizeOf(copy.handle), CSize(8, 8));
    EXPECT_EQ(m_wts.GetBitmapColor(copy.handle, 0, 0), kWhite);
    EXPECT_EQ(m_wts.GetBitmapColor(copy.handle, 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(m_wts.GetBitmapColor(copy.handle, 6, 6), kWhite);
    // Left equals right, so the area has no width although it has a height; nothing can be copied
    // and null is expected.
    RECT empty{5, 5, 5, 9};
    EXPECT_EQ(m_wts.CopyDCToBitmap(canvas.Dc(), &empty), nullptr);
    EXPECT_EQ(m_wts.CopyDCToBitmap(canvas.Dc(), nullptr), nullptr);
}

namespace {

// The 54 header bytes the BMP files start with, for a width x height picture.
std::string BmpHeader(std::uint32_t width, std::uint32_t height)
{
    // The whole header starts as zero bytes. Fields not put below, the file size and image size
    // among them, are therefore expected to be zero in the written file.
    std::string header(54, '\0');
    // Writes a value with its lowest byte first, as BMP files store numbers, whatever the byte
    // order of the machine.
    const auto put = [&](int at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            header[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // 19778 is 0x4D42, which gives the letters "BM" with the low byte first.
    put(0, 19778, 2);
    // The pixels start at byte 54, after a file header of 14 bytes and an information header of
    // 40.
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, width, 4);
    put(22, height, 4);
    put(26, 1, 2);
    // The depth is 32 bits whatever the source had. Rows of 4-byte pixels need no filler bytes at
    // their end.
    put(28, 32, 2);
    return header;
}

} // namespace

TEST_F(DrawingTest, SaveHBitmapToFileWritesBottomUp32BitRows)
{
    ProgramScratch files;
    const auto pixel = [](int x, int y) { return RGB(x + 1, y + 10, 7 * x + y); };
    // File rows bottom-up: source row 1 first; blue, green, red, then the fourth byte.
    const auto rows = [&](char fourth) {
        std::string bytes;
        for (int y : {1, 0})
            for (int x = 0; x < 3; ++x)
                bytes +=
                    std::string{static_cast<char>(GetBValue(pixel(x, y))), static_cast<char>(GetGValue(pixel(x, y))),
                                static_cast<char>(GetRValue(pixel(x, y))), fourth};
        return bytes;
    };
    // A monochrome 3 x 2: white, black, white over black, white, black.
    const unsigned char mono[] = {0xA0, 0x00, 0x40, 0x00};
    // The length is given because the literal contains a zero byte, at which the string would
    // otherwise end.
    const std::string white("\xFF\xFF\xFF\x00", 4);
    const std::string black(4, '\0');
    struct Case {
        const char* name;
        HBITMAP bitmap;
        std::string expected;
    };
    // The bitmaps are created with the table and deleted one by one in the loop. In the monochrome
    // case the second source row, 0x40, comes first in the file: black, white, black.
    const Case cases[] = {
        {"24 bits: the fourth byte is 0", MakeBitmap(3, 2, pixel, 24), BmpHeader(3, 2) + rows('\0')},
        {"32 bits: copied as they are", MakeBitmap(3, 2, pixel, 32), BmpHeader(3, 2) + rows('\xFF')},
        {"1 bit: converted to 32 bits", CreateBitmap(3, 2, 1, 1, mono),
         BmpHeader(3, 2) + black + white + black + white + black + white},
        {"no bitmap: a 0 x 0 picture", nullptr, BmpHeader(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = files.Path("saved.bmp");
        EXPECT_EQ(m_wts.SaveHBitmapToFile(c.bitmap, path.c_str()), 0);
        EXPECT_EQ(painttest::ReadBytes(path), c.expected);
        if (c.bitmap)
            DeleteObject(c.bitmap);
    }
    Bitmap bitmap(MakeBitmap(3, 2, pixel, 24));
    // A file that cannot be opened gives 1; the calls that succeed give 0, even the one without a
    // bitmap.
    EXPECT_EQ(m_wts.SaveHBitmapToFile(bitmap.handle, "/no/such/folder/saved.bmp"), 1);
    // The path is in the ANSI code page.
    const std::string chinese = platform::ToBytes(u"位图.bmp", 936);
    const std::string folder = files.Path("");
    // The path goes in as code page 936 bytes, and the file is then looked up by its name in this
    // source. Its size is the 54 header bytes and 3 * 2 * 4 = 24 bytes of pixels.
    EXPECT_EQ(m_wts.SaveHBitmapToFile(bitmap.handle,
                                      (platform::ToBytes(platform::Utf8ToWide(folder), 936) + chinese).c_str()),
              0);
    EXPECT_EQ(painttest::ReadBytes(files.Path("位图.bmp")).size(), 54u + 24u);
}

namespace {

// Windows need the Qt application; each test destroys what it made.
class WindowDrawingTest : public DrawingTest {
protected:
    HWND Popup(int x, int y, int width, int height)
    {
        HWND window =
            CreateWindowExW(0, u"STATIC", u"", WS_POPUP, x, y, width, height, nullptr, nullptr, nullptr, nullptr);
        EXPECT_NE(window, nullptr);
        // Top-level windows are remembered for TearDown. Child does not do this, because
        // destroying a window destroys its children with it.
        m_windows.push_back(window);
        return window;
    }
    static HWND Child(HWND parent, int x, int y, int width, int height)
    {
        HWND window = CreateWindowExW(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE, x, y, width, height, parent, nullptr,
                                      nullptr, nullptr);
        EXPECT_NE(window, nullptr);
        return window;
    }
    void TearDown() override
    {
        for (HWND window : m_windows)
            DestroyWindow(window);
    }

    // The place of a window in its parent's client coordinates. Only the corner is converted;
    // width and height are the same on the screen and in the parent.
    static RECT PlaceInParent(HWND window)
    {
        RECT rect{};
        GetWindowRect(window, &rect);
        POINT corner{rect.left, rect.top};
        ScreenToClient(GetParent(window), &corner);
        return RECT{corner.x, corner.y, corner.x + rect.right - rect.left, corner.y + rect.bottom - rect.top};
    }

    std::vector<HWND> m_windows;
};

} // namespace

TEST_F(WindowDrawingTest, BackBitmapsCopyWhatTheParentShows)
{
    HWND parent = Popup(100, 50, 100, 80);
    HWND child = Child(parent, 20, 10, 30, 20);
    // The colour tells the place: x * 2 stays below 200 and y * 3 below 240, so no value wraps and
    // a shift by one pixel changes it.
    const auto pixel = [](int x, int y) { return RGB(x * 2, y * 3, 90); };
    {
        Bitmap picture(MakeBitmap(100, 80, pixel));
        HDC dc = GetDC(parent);
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, picture.handle);
        BitBlt(dc, 0, 0, 100, 80, source, 0, 0, SRCCOPY);
        // The picture is taken out of the DC before its owner deletes it at the end of this block.
        // The parent's DC is released too, before the copies are made.
        SelectObject(source, old);
        DeleteDC(source);
        ReleaseDC(parent, dc);
    }
    struct Case {
        const char* name;
        HBITMAP copy;
        CSize size;
        POINT first; // where the copy's top left pixel is in the parent
    };
    // The child sits at (20, 10) in the parent. For the rectangle at (5, 4) that gives 20 + 5 = 25
    // and 10 + 4 + 2 = 16, the extra 2 being the downward shift.
    const Case cases[] = {
        {"client area", m_wts.GetBackBitmap(child), CSize(30, 20), {20, 10}},
        {"a rectangle, 2 pixels lower", m_wts.GetBackBitmap(child, CRect(5, 4, 15, 10)), CSize(10, 6), {25, 16}},
        {"whole window", m_wts.GetBackBitmapW(child), CSize(30, 20), {20, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap copy(c.copy);
        ASSERT_NE(copy.handle, nullptr);
        EXPECT_EQ(SizeOf(copy.handle), c.size);
        EXPECT_EQ(m_wts.GetBitmapColor(copy.handle, 0, 0), pixel(c.first.x, c.first.y));
        // The opposite corner is checked as well, so a copy that is scaled or starts at the right
        // place with the wrong extent fails.
        EXPECT_EQ(m_wts.GetBitmapColor(copy.handle, c.size.cx - 1, c.size.cy - 1),
                  pixel(c.first.x + c.size.cx - 1, c.first.y + c.size.cy - 1));
    }
    // The popup has no parent to copy from, so the three calls give null.
    EXPECT_EQ(m_wts.GetBackBitmap(parent), nullptr);
    EXPECT_EQ(m_wts.GetBackBitmap(parent, CRect(0, 0, 5, 5)), nullptr);
    EXPECT_EQ(m_wts.GetBackBitmapW(parent), nullptr);
}

TEST_F(WindowDrawingTest, ChangeWindowRgnCutsKeyPixelsOfTheCorners)
{
    struct Case {
        const char* name;
        int width, height, n;
        std::vector<POINT> holes, kept;
    };
    // The same pixels are keyed in every case. In a 100 x 80 window squares of 36 leave columns 36
    // to 63 free, so (50, 40) and (40, 2) are kept though they have the key colour. Squares of 3
    // reach only (0, 0) and (99, 79). At 60 x 50 the right-hand squares start at column 24 and the
    // lower ones at row 14, so the same two pixels are cut.
    const std::vector<POINT> keyed{{0, 0}, {5, 5}, {3, 30}, {90, 3}, {3, 70}, {99, 79}, {50, 40}, {40, 2}};
    const Case cases[] = {
        {"0 means 36 x 36",
         100,
         80,
         0,
         {{0, 0}, {5, 5}, {3, 30}, {90, 3}, {3, 70}, {99, 79}},
         {{50, 40}, {40, 2}, {6, 6}}},
        {"negative means 36 too",
         100,
         80,
         -4,
         {{0, 0}, {5, 5}, {3, 30}, {90, 3}, {3, 70}, {99, 79}},
         {{50, 40}, {40, 2}}},
        {"3 x 3 only", 100, 80, 3, {{0, 0}, {99, 79}}, {{5, 5}, {3, 30}, {90, 3}, {3, 70}, {50, 40}, {40, 2}}},
        // 60 x 50 with 36 x 36 squares: every pixel lies in one of them.
        {"a window under 2n: the squares overlap",
         60,
         50,
         36,
         {{0, 0}, {5, 5}, {3, 30}, {50, 40}, {40, 2}},
         {{6, 6}, {59, 49}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND window = Popup(0, 0, c.width, c.height);
        Canvas skin(c.width, c.height, kWhite);
        // Points beyond a smaller skin, such as (90, 3) in the 60 x 50 case, change nothing,
        // because SetPixel ignores places outside the bitmap.
        for (const POINT& p : keyed)
            SetPixel(skin.Dc(), p.x, p.y, kMagenta);
        m_wts.ChangeWindowRgn(window, CDC::FromHandle(skin.Dc()), kMagenta, c.n);
        // GetWindowRgn copies into a region that must already exist; it gives 0 when the window
        // has none.
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(GetWindowRgn(window, region), 0);
        for (const POINT& p : c.holes)
            EXPECT_FALSE(PtInRegion(region, p.x, p.y)) << p.x << "," << p.y;
        for (const POINT& p : c.kept)
            EXPECT_TRUE(PtInRegion(region, p.x, p.y)) << p.x << "," << p.y;
        // Column c.width is the first one outside, so the region must not reach past the window.
        EXPECT_FALSE(PtInRegion(region, c.width, 10));
        DeleteObject(region);
    }
    HWND untouched = Popup(0, 0, 10, 10);
    m_wts.ChangeWindowRgn(untouched, nullptr, kMagenta, 0);
    m_wts.ChangeWindowRgn(nullptr, CDC::FromHandle(Canvas(4, 4).Dc()), kMagenta, 0);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // 0 means that no region was set: the call without a DC left the window as it was.
    EXPECT_EQ(GetWindowRgn(untouched, region), 0);
    DeleteObject(region);
}

TEST_F(WindowDrawingTest, ChangeWindowRgnByPixelRoundsTheClientArea)
{
    HWND window = Popup(0, 0, 100, 80);
    Canvas any(4, 4);
    m_wts.ChangeWindowRgnByPixel(window, CDC::FromHandle(any.Dc()), 20, 20);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(window, region), 0);
    // The rounding cuts the corner itself, while the middles of the edges stay. Column 99 is the
    // last inside and 100 the first outside, which shows that the region reaches the full width.
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_TRUE(PtInRegion(region, 50, 0));
    EXPECT_TRUE(PtInRegion(region, 99, 40));
    EXPECT_TRUE(PtInRegion(region, 50, 79));
    EXPECT_FALSE(PtInRegion(region, 100, 40));
    DeleteObject(region);
}

TEST_F(WindowDrawingTest, SetAplhaTogglesTheLayeredStyle)
{
    HWND window = Popup(0, 0, 20, 20);
    const auto layered = [&] { return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; };
    ASSERT_FALSE(layered());
    EXPECT_EQ(m_wts.SetAplha(window, 200, 0, 2), 1);
    EXPECT_TRUE(layered());
    // The same arguments again: the style is switched, not set, so a second call removes it and
    // still returns 1.
    EXPECT_EQ(m_wts.SetAplha(window, 200, 0, 2), 1);
    EXPECT_FALSE(layered());
}

TEST_F(WindowDrawingTest, ShowWindowAnimateEndsShownOrHidden)
{
    // These have the values of the AnimateWindow flags AW_HIDE, AW_ACTIVATE and AW_BLEND.
    constexpr DWORD kHide = 0x00010000, kActivate = 0x00020000, kBlend = 0x00080000;
    HWND window = Popup(0, 0, 20, 20);
    EXPECT_EQ(m_wts.ShowWindowAnimate(window, 200, kActivate | kBlend), 1);
    EXPECT_TRUE(IsWindowVisible(window));
    // Hiding comes second because it needs the window that the first call has shown.
    EXPECT_EQ(m_wts.ShowWindowAnimate(window, 200, kHide | kBlend), 1);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(m_wts.ShowWindowAnimate(nullptr, 200, kBlend), 0);
}

TEST_F(WindowDrawingTest, ChildWindowOperationsReachEveryDescendant)
{
    HWND parent = Popup(30, 30, 200, 150);
    HWND first = Child(parent, 10, 10, 80, 60);
    HWND grandchild = Child(first, 5, 5, 20, 20);
    HWND second = Child(parent, 100, 20, 30, 30);

    EXPECT_EQ(m_wts.FindChildPoupWindow(parent), 0);
    // The popup bit is put two levels down, so a search that looks only at direct children would
    // miss it. The second child has no such descendant and still gives 0.
    SetWindowLongPtrW(grandchild, GWL_STYLE, GetWindowLongPtrW(grandchild, GWL_STYLE) | WS_POPUP);
    EXPECT_NE(m_wts.FindChildPoupWindow(parent), 0);
    EXPECT_EQ(m_wts.FindChildPoupWindow(second), 0);
    // The bit is removed before the move, because GetParent returns the owner and not the parent
    // for a window with WS_POPUP, and PlaceInParent relies on it.
    SetWindowLongPtrW(grandchild, GWL_STYLE,
                      GetWindowLongPtrW(grandchild, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_POPUP));

    // A negative dy survives the packing; each window moves within its own parent.
    m_wts.MoveChildWindow(parent, 3, -2);
    // From (10, 10) the corner goes to (13, 8) and the size stays 80 x 60. The grandchild goes
    // from (5, 5) to (8, 3) in its own parent, so on the screen it moves by both steps, 6 and -4.
    EXPECT_EQ(CRect(PlaceInParent(first)), CRect(13, 8, 93, 68));
    EXPECT_EQ(CRect(PlaceInParent(grandchild)), CRect(8, 3, 28, 23));
    EXPECT_EQ(CRect(PlaceInParent(second)), CRect(103, 18, 133, 48));

    // Clears what the move and the creation left to be painted, so an update area found below
    // comes from ShowChildWindow.
    for (HWND window : {first, grandchild, second})
        ValidateRect(window, nullptr);
    m_wts.ShowChildWindow(parent);
    for (HWND window : {first, grandchild, second}) {
        RECT update{};
        EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));
    }
    m_wts.SetDrawMode(parent, nullptr); // does nothing
}
