// Skin pictures, the skin cache and the off-screen paint DC.
#include "PaintTestSupport.h"

#include <Widgetry/MemDC.h>
#include <Widgetry/SkinImage.h>

#include <platform/QtText.h>

using gditest::Canvas;
using gditest::Hex;
using painttest::MakeImage;
using painttest::PaintTest;
using painttest::ProgramScratch;
using painttest::SaveImage;

namespace {

// The canvas background. Whatever differs from it counts as drawn, so test pictures avoid white.
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The key colour that the transparent bitmap calls leave out.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// One colour for every pixel, so scaling cannot change it and a sample at any drawn place can be
// compared with it.
COLORREF Plain(int, int)
{
    return RGB(10, 120, 200);
}

// Gives each test its own scratch folder, made with the fixture object and removed with it. Save()
// fills it and FullPath() names files in it, whether or not they exist, which is how the tests ask
// for missing ones.
class SkinImageTest : public PaintTest {
protected:
    // A picture file of pixel() in the scratch folder; answers its full path.
    CString Save(const std::string& file, const painttest::PixelFunction& pixel, const char* format, int width = 6,
                 int height = 4, const std::function<int(int, int)>& alpha = nullptr)
    {
        // The content follows format, not the ending of the file name, so a test can put PNG data
        // into a .bmp file. EXPECT is used because an ASSERT cannot stand in a function that
        // returns a value.
        EXPECT_TRUE(SaveImage(MakeImage(width, height, pixel, alpha), m_files.Path(file), format)) << file;
        return FullPath(file);
    }
    CString FullPath(const std::string& file) const { return FromQString(QString::fromStdString(m_files.Path(file))); }

    ProgramScratch m_files;
};

} // namespace

TEST_F(SkinImageTest, LoadsByTheLastThreeLettersOfThePath)
{
    // Between them the files vary the case of the ending, the match between ending and content,
    // and whether the content can be decoded.
    Save("plain.BMP", Plain, "bmp");
    Save("plain.png", Plain, "png");
    Save("photo.Jpg", Plain, "jpeg");
    Save("png-inside.bmp", Plain, "png");
    Save("png-inside.gif", Plain, "png");
    painttest::WriteBytes(m_files.Path("broken.jpg"), "not a picture at all");
    struct Case {
        const char* name;
        const char* file;
        int result;
        int width; // 0: nothing loaded (0 x 0, no bitmap)
    };
    const Case cases[] = {
        {"BMP in capitals", "plain.BMP", 1, 6},
        {"PNG", "plain.png", 1, 6},
        {"JPG in mixed case", "photo.Jpg", 1, 6},
        {"BMP the picture decoder has to read", "png-inside.bmp", 1, 6},
        {"missing BMP still counts as loaded", "missing.bmp", 1, 0},
        {"missing PNG", "missing.png", 0, 0},
        {"undecodable JPG", "broken.jpg", 0, 0},
        {"extension not handled", "png-inside.gif", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSkinImage image;
        // A result of 1 is no proof of a picture: the missing BMP answers 1 with size 0 and no
        // bitmap. Width or handle has to be looked at as well.
        EXPECT_EQ(image.LoadImageW(FullPath(c.file)), c.result);
        EXPECT_EQ(image.GetWidth(), c.width);
        // Saved pictures are 6 x 4 by default, so the height follows from whether anything was
        // loaded.
        EXPECT_EQ(image.GetHeight(), c.width ? 4 : 0);
        EXPECT_EQ(image.GetImageHandle() != nullptr, c.width != 0);
    }
}

TEST_F(SkinImageTest, LoadingAgainForgetsThePreviousPicture)
{
    CSkinImage image;
    ASSERT_EQ(image.LoadImageW(Save("first.png", Plain, "png")), 1);
    // Asking for the handle also makes the PNG's bitmap, so the checks below show that a failed
    // load drops the bitmap as well as the decoded picture.
    ASSERT_NE(image.GetImageHandle(), nullptr);
    EXPECT_EQ(image.LoadImageW(FullPath("gone.png")), 0);
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_EQ(image.GetImageHandle(), nullptr);
    Canvas canvas(10, 10, kWhite);
    // With nothing loaded, Draw answers 0 and all 10 x 10 pixels stay white.
    EXPECT_EQ(image.Draw(canvas.Dc(), 0, 0), 0);
    EXPECT_EQ(canvas.Count(kWhite), 100);
}

TEST_F(SkinImageTest, PngGetsItsBitmapOnceOnDemand)
{
    CSkinImage image;
    ASSERT_EQ(image.LoadImageW(Save("button.png", Plain, "png")), 1);
    Canvas canvas(10, 10, kWhite);
    // Before a bitmap is asked for, the keyed blit draws the decoded picture and answers 0.
    EXPECT_EQ(image.TransparentBlt(canvas.Dc(), 0, 0), 0);
    EXPECT_EQ(canvas.At(0, 0), Plain(0, 0)) << Hex(canvas.At(0, 0));
    // This call makes the bitmap from the decoded picture; the second call must hand out the same
    // one and not make another.
    HBITMAP first = image.GetImageHandle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(image.GetImageHandle(), first);
    // Now that a bitmap exists the keyed blit goes through it, and the answer is no longer 0.
    EXPECT_NE(image.TransparentBlt(canvas.Dc(), 2, 2), 0);
    EXPECT_EQ(image.Draw(canvas.Dc(), 0, 0), 1); // the decoded picture stays
}

TEST_F(SkinImageTest, DrawNeedsADecodedPicture)
{
    CSkinImage bmp;
    ASSERT_EQ(bmp.LoadImageW(Save("frame.bmp", Plain, "bmp")), 1);
    CSkinImage png;
    ASSERT_EQ(png.LoadImageW(Save("frame.png", Plain, "png")), 1);
    Canvas canvas(20, 10, kWhite);
    // A BMP that loads straight into a bitmap leaves no decoded picture behind, so Draw answers 0
    // and touches none of the 20 x 10 pixels. Such an image has to go through the blits.
    EXPECT_EQ(bmp.Draw(canvas.Dc(), 0, 0), 0);
    EXPECT_EQ(canvas.Count(kWhite), 200);
    EXPECT_EQ(png.Draw(canvas.Dc(), 10, 3), 1);
    EXPECT_EQ(canvas.InkBounds(kWhite), QRect(10, 3, 6, 4));
    // The rectangle form scales the 6 x 4 picture into 3 x 3. Right and bottom are exclusive, so
    // 2, 2 is the last pixel it covers.
    EXPECT_EQ(png.Draw(canvas.Dc(), CRect(0, 0, 3, 3)), 1);
    EXPECT_EQ(canvas.At(2, 2), Plain(0, 0)) << Hex(canvas.At(2, 2));
}

// Left end red over blue, middle green, right end yellow over cyan, the top
// left pixel magenta: a 20 x 30 picture drawn twice as high.
TEST_F(SkinImageTest, StretchBltExDrawsBothEndsInTheFullHeight)
{
    // The ends are five columns wide, 0..4 and 15..19, to match the two fives given to
    // StretchBltEx below. The colour changes at row 15, halfway down, so a wrong vertical scale
    // shows up.
    const auto pixel = [](int x, int y) -> COLORREF {
        if (x == 0 && y == 0)
            return kMagenta;
        if (x < 5)
            return y < 15 ? RGB(255, 0, 0) : RGB(0, 0, 255);
        if (x >= 15)
            return y < 15 ? RGB(255, 255, 0) : RGB(0, 255, 255);
        return RGB(0, 160, 0);
    };
    struct Case {
        const char* name;
        const char* file;
        const char* format;
        bool keyed; // bitmaps leave the magenta out; decoded pictures draw it
    };
    const Case cases[] = {
        {"bitmap", "ends.bmp", "bmp", true},
        {"decoded PNG", "ends.png", "png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSkinImage image;
        ASSERT_EQ(image.LoadImageW(Save(c.file, pixel, c.format, 20, 30)), 1);
        Canvas canvas(100, 70, kWhite);
        // The target is 60 x 60: the 30 rows double. The samples at x 12 and 67 lie inside the
        // outer five columns, 10..14 and 65..69.
        EXPECT_EQ(image.StretchBltEx(canvas.Dc(), CRect(10, 5, 70, 65), 5, 5), 1);
        EXPECT_EQ(canvas.At(12, 8), RGB(255, 0, 0)) << Hex(canvas.At(12, 8));
        // Row 64 is the last one drawn; (64 - 5) / 2 gives source row 29, the bottom of the
        // picture.
        EXPECT_EQ(canvas.At(12, 64), RGB(0, 0, 255)) << Hex(canvas.At(12, 64));
        EXPECT_EQ(canvas.At(67, 8), RGB(255, 255, 0)) << Hex(canvas.At(67, 8));
        EXPECT_EQ(canvas.At(67, 64), RGB(0, 255, 255)) << Hex(canvas.At(67, 64));
        EXPECT_EQ(canvas.At(40, 35), RGB(0, 160, 0)) << Hex(canvas.At(40, 35));
        // Leaving out the one corner pixel does not shrink the bounds, as its neighbours still
        // touch both edges.
        EXPECT_EQ(canvas.InkBounds(kWhite), QRect(10, 5, 60, 60));
        EXPECT_EQ(canvas.At(10, 5) == kWhite, c.keyed) << Hex(canvas.At(10, 5));
    }
    // An image that never loaded anything answers 0.
    CSkinImage empty;
    Canvas canvas(10, 10, kWhite);
    EXPECT_EQ(empty.StretchBltEx(canvas.Dc(), CRect(0, 0, 10, 10), 2, 2), 0);
}

// Every pixel of the 60 x 100 picture has its own colour; margins 25, 40, 10, 50.
TEST_F(SkinImageTest, Draw9gridKeepsTheCornersUnscaled)
{
    // The largest values are 59 * 4 = 236 and 99 * 2 = 198, so no channel overflows a byte. Red
    // gives the source column and green the source row of a drawn pixel.
    const auto pixel = [](int x, int y) { return RGB(x * 4, y * 2, 50); };
    // Used as four widths in the order left, top, right, bottom, not as a rectangle. They leave 60
    // - 25 - 10 = 25 columns and 100 - 40 - 50 = 10 rows to be stretched.
    const CRect margins(25, 40, 10, 50);
    const CRect dest(10, 10, 210, 310);
    struct Corner {
        const char* name;
        int destX, destY, srcX, srcY, width, height;
    };
    // Right and bottom corners are measured from the far edges. The bottom right one starts at 210
    // - 10 = 200, 310 - 50 = 260 in the target and at 60 - 10 = 50, 100 - 50 = 50 in the picture.
    const Corner corners[] = {
        {"top left", 10, 10, 0, 0, 25, 40},
        {"top right", 200, 10, 50, 0, 10, 40},
        {"bottom right", 200, 260, 50, 50, 10, 50},
        {"bottom left", 10, 260, 0, 50, 25, 50},
    };
    struct Case {
        const char* name;
        const char* file;
        const char* format;
    };
    for (const Case& c : {Case{"bitmap", "grid.bmp", "bmp"}, Case{"PNG", "grid.png", "png"}}) {
        SCOPED_TRACE(c.name);
        CSkinImage image;
        ASSERT_EQ(image.LoadImageW(Save(c.file, pixel, c.format, 60, 100)), 1);
        Canvas canvas(220, 320, kWhite);
        EXPECT_EQ(image.Draw9grid(canvas.Dc(), dest, margins), 1);
        for (const Corner& corner : corners) {
            SCOPED_TRACE(corner.name);
            // Mismatches are counted and reported once per corner, since the largest corner alone
            // has 25 * 50 = 1250 pixels.
            int wrong = 0;
            for (int y = 0; y < corner.height; ++y)
                for (int x = 0; x < corner.width; ++x)
                    wrong += canvas.At(corner.destX + x, corner.destY + y) != pixel(corner.srcX + x, corner.srcY + y);
            EXPECT_EQ(wrong, 0);
        }
        // The top edge keeps its rows and stretches the middle columns 25..49.
        const COLORREF top = canvas.At(117, 20);
        // Row 20 is ten below the target's top, so it shows source row 10, with green 10 * 2 = 20.
        EXPECT_EQ(GetGValue(top), 20) << Hex(top);
        // Stretching may pick or blend columns, so only the range is fixed: 25 * 4 = 100 up to 49
        // * 4 = 196.
        EXPECT_GE(GetRValue(top), 100);
        EXPECT_LE(GetRValue(top), 196);
        // The centre stretches both ways: columns 25..49, rows 40..49.
        const COLORREF centre = canvas.At(117, 150);
        // By the same reasoning green lies between 40 * 2 = 80 and 49 * 2 = 98.
        EXPECT_GE(GetGValue(centre), 80) << Hex(centre);
        EXPECT_LE(GetGValue(centre), 98) << Hex(centre);
        EXPECT_EQ(canvas.InkBounds(kWhite), QRect(10, 10, 200, 300));
    }
    CSkinImage empty;
    Canvas canvas(20, 20, kWhite);
    // Without a picture the call answers 0 and leaves all 20 x 20 pixels alone.
    EXPECT_EQ(empty.Draw9grid(canvas.Dc(), CRect(0, 0, 20, 20), CRect(2, 2, 2, 2)), 0);
    EXPECT_EQ(canvas.Count(kWhite), 400);
}

TEST_F(SkinImageTest, Draw9gridTransparentLeavesTheKeyedCornersOut)
{
    // Two opposite corners are keyed, so both the first and the last pixel of the picture are
    // tried.
    const auto pixel = [](int x, int y) { return (x == 0 && y == 0) || (x == 19 && y == 19) ? kMagenta : Plain(x, y); };
    // The same two pixels are fully transparent in the PNG, where alpha and not the colour decides
    // what is left out.
    const auto alpha = [](int x, int y) { return (x == 0 && y == 0) || (x == 19 && y == 19) ? 0 : 255; };
    struct Case {
        const char* name;
        const char* file;
        const char* format;
        bool withAlpha;
    };
    for (const Case& c :
         {Case{"bitmap with magenta", "round.bmp", "bmp", false}, Case{"PNG with alpha", "round.png", "png", true}}) {
        SCOPED_TRACE(c.name);
        CSkinImage image;
        // The lambda and nullptr share no common type, so the conditional needs the explicit
        // std::function; nullptr then becomes an empty one, meaning opaque.
        ASSERT_EQ(image.LoadImageW(Save(c.file, pixel, c.format, 20, 20,
                                        c.withAlpha ? std::function<int(int, int)>(alpha) : nullptr)),
                  1);
        Canvas canvas(50, 50, kWhite);
        EXPECT_EQ(image.Draw9gridTransparent(canvas.Dc(), CRect(5, 5, 45, 45), CRect(5, 5, 5, 5)), 1);
        // The target covers 5..44 both ways, so its two keyed corners are 5, 5 and 44, 44. The
        // background shows there, while the pixel next to the first is drawn.
        EXPECT_EQ(canvas.At(5, 5), kWhite) << Hex(canvas.At(5, 5));
        EXPECT_EQ(canvas.At(44, 44), kWhite) << Hex(canvas.At(44, 44));
        EXPECT_EQ(canvas.At(6, 5), Plain(0, 0)) << Hex(canvas.At(6, 5));
        EXPECT_EQ(canvas.At(25, 25), Plain(0, 0)) << Hex(canvas.At(25, 25));
        EXPECT_EQ(canvas.At(4, 4), kWhite);
    }
}

TEST_F(SkinImageTest, BlitsCopyPartsOfTheBitmap)
{
    // Columns 0..2 are red. The rest is blue below a magenta first row, so a keyed and a plain
    // copy differ in that row alone.
    const auto pixel = [](int x, int y) { return x < 3 ? RGB(200, 0, 0) : (y == 0 ? kMagenta : RGB(0, 0, 200)); };
    CSkinImage image;
    ASSERT_EQ(image.LoadImageW(Save("parts.bmp", pixel, "bmp")), 1);
    Canvas canvas(30, 20, kWhite);
    // Copies a 3 x 4 piece starting at source column 3 to 1, 1. BitBlt knows no key colour, so the
    // magenta row arrives as it is, and x 4 is the first column past the piece.
    EXPECT_EQ(image.BitBlt(canvas.Dc(), 1, 1, 3, 4, 3, 0), 1);
    EXPECT_EQ(canvas.At(1, 1), kMagenta);
    EXPECT_EQ(canvas.At(1, 2), RGB(0, 0, 200));
    EXPECT_EQ(canvas.At(4, 1), kWhite);
    // Draws the whole picture at 10, 1: source column 3 lands on x 13 and source row 0 on y 1.
    EXPECT_NE(image.TransparentBlt(canvas.Dc(), 10, 1), 0);
    EXPECT_EQ(canvas.At(13, 1), kWhite); // the magenta row is left out
    EXPECT_EQ(canvas.At(13, 2), RGB(0, 0, 200));
    // A fresh canvas, so that the bounds and the count below see this blit alone.
    Canvas stretched(30, 20, kWhite);
    // The red 3 x 4 part is doubled both ways, which makes 6 * 8 = 48 red pixels.
    EXPECT_NE(image.StretchBlt(stretched.Dc(), 20, 0, 6, 8, 0, 0, 3, 4), 0);
    EXPECT_EQ(stretched.InkBounds(kWhite), QRect(20, 0, 6, 8));
    EXPECT_EQ(stretched.Count(RGB(200, 0, 0)), 48);
}

// The cache looks below the program's folder; each test starts and ends without one.
class SkinImageMgrTest : public SkinImageTest {
protected:
    // The cache is shared by the whole process and the scratch folder has the same name in each
    // test, so entries left by one test could answer for a file of the next.
    void SetUp() override { CSkinImageMgr::DestroyInstance(); }
    void TearDown() override { CSkinImageMgr::DestroyInstance(); }
};

TEST_F(SkinImageMgrTest, OneImagePerNameAsSpelled)
{
    Save("Pic.png", Plain, "png");
    CSkinImageMgr* cache = CSkinImageMgr::GetInstance();
    ASSERT_EQ(CSkinImageMgr::GetInstance(), cache);
    CSkinImage* first = cache->GetImage(m_files.Name("Pic.png"));
    EXPECT_EQ(first->GetWidth(), 6);
    // A second request by the same name hands out the same object and does not make another image.
    EXPECT_EQ(cache->GetImage(m_files.Name("Pic.png")), first);
    // Another spelling is another entry, loaded again (the file system finds either).
    CSkinImage* other = cache->GetImage(m_files.Name("PIC.png"));
    EXPECT_NE(other, first);
    EXPECT_EQ(other->GetWidth(), 6);
    HBITMAP handle = cache->GetItemHandle(m_files.Name("Pic.png"));
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(cache->GetItemHandle(m_files.Name("Pic.png")), handle);
    // The handle lookup works on the cached image itself, so both ways lead to one bitmap.
    EXPECT_EQ(first->GetImageHandle(), handle);
}

TEST_F(SkinImageMgrTest, AMissingFileStaysCachedEmptyUntilRemoved)
{
    CSkinImageMgr* cache = CSkinImageMgr::GetInstance();
    CSkinImage* missing = cache->GetImage(m_files.Name("late.png"));
    // A file that cannot be found still yields an image object, so callers have to look at its
    // size and not for null.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->GetWidth(), 0);
    Save("late.png", Plain, "png");
    // The file exists now, but the empty entry is found first and the disk is not looked at again.
    EXPECT_EQ(cache->GetImage(m_files.Name("late.png")), missing);
    EXPECT_EQ(cache->GetItemHandle(m_files.Name("late.png")), nullptr);
    // Answers 1 when an entry was dropped and 0 when there was none. The next GetImage then reads
    // the file.
    EXPECT_EQ(cache->RemoveItem(m_files.Name("late.png")), 1);
    EXPECT_EQ(cache->RemoveItem(m_files.Name("late.png")), 0);
    EXPECT_EQ(cache->GetImage(m_files.Name("late.png"))->GetWidth(), 6);

    EXPECT_EQ(cache->GetImage(m_files.Name("later.png"))->GetWidth(), 0);
    Save("later.png", Plain, "png");
    // Clearing the whole cache has the same effect on a name that was looked up too early.
    EXPECT_EQ(cache->RemoveAll(), 1);
    EXPECT_EQ(cache->GetImage(m_files.Name("later.png"))->GetWidth(), 6);
}

TEST_F(SkinImageMgrTest, DestroyInstanceStartsAFreshCache)
{
    // Caches an empty entry before the file is written; if it outlived DestroyInstance, the last
    // lookup would still report width 0.
    EXPECT_EQ(CSkinImageMgr::GetInstance()->GetImage(m_files.Name("skin.bmp"))->GetWidth(), 0);
    Save("skin.bmp", Plain, "bmp");
    CSkinImageMgr::DestroyInstance();
    EXPECT_EQ(CSkinImageMgr::hInstance, nullptr);
    CSkinImageMgr::DestroyInstance(); // twice is harmless
    EXPECT_EQ(CSkinImageMgr::GetInstance()->GetImage(m_files.Name("skin.bmp"))->GetWidth(), 6);
    EXPECT_NE(CSkinImageMgr::hInstance, nullptr);
}

// Needs the application for drawing but no picture files, so it does without the scratch folder.
class MemDCTest : public PaintTest {};

TEST_F(MemDCTest, AnEmptyRectCoversExactlyTheClipBox)
{
    Canvas canvas(40, 30, kWhite);
    CDC* target = CDC::FromHandle(canvas.Dc());
    // CMemDC fills its area with the target's background colour, so green marks what was copied
    // but not painted.
    target->SetBkColor(RGB(0, 200, 0));
    // The clip box is 20 x 15 pixels at 5, 5. With no rectangle given, CMemDC takes this as its
    // area.
    target->IntersectClipRect(5, 5, 25, 20);
    {
        // The inner scope matters: the copy to the target happens when this object is destroyed,
        // so the pixels are checked after the brace.
        CMemDC memory(target);
        memory->FillSolidRect(CRect(10, 10, 12, 12), RGB(255, 0, 0));
        target->SelectClipRgn(nullptr); // so that only the copy's own extent limits it
    }
    EXPECT_EQ(canvas.InkBounds(kWhite), QRect(5, 5, 20, 15));
    EXPECT_EQ(canvas.At(5, 5), RGB(0, 200, 0)) << Hex(canvas.At(5, 5));
    EXPECT_EQ(canvas.At(24, 19), RGB(0, 200, 0));
    EXPECT_EQ(canvas.At(10, 10), RGB(255, 0, 0));
    // The red rectangle ends before 12, so this pixel shows the background fill.
    EXPECT_EQ(canvas.At(12, 12), RGB(0, 200, 0));
}

TEST_F(MemDCTest, DrawsInTheTargetsCoordinatesAndShowsOnlyWhenDone)
{
    Canvas canvas(40, 30, kWhite);
    CDC* target = CDC::FromHandle(canvas.Dc());
    target->SetBkColor(RGB(0, 0, 120));
    {
        // The area is 20 x 12 pixels, but drawing still uses the target's coordinates, not ones
        // that begin at the area's corner.
        CMemDC memory(target, CRect(10, 8, 30, 20));
        memory->FillSolidRect(CRect(0, 0, 12, 10), RGB(255, 0, 0)); // partly outside the area
        // All 40 * 30 = 1200 pixels are still white: nothing shows while the memory DC is alive.
        EXPECT_EQ(canvas.Count(kWhite), 1200);
    }
    EXPECT_EQ(canvas.InkBounds(kWhite), QRect(10, 8, 20, 12));
    // Only the overlap of the fill with the area arrives, columns 10..11 and rows 8..9; from 12,
    // 10 on the background colour shows.
    EXPECT_EQ(canvas.At(10, 8), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(11, 9), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(12, 10), RGB(0, 0, 120));
    EXPECT_EQ(canvas.At(29, 19), RGB(0, 0, 120));
}

TEST_F(MemDCTest, APrintingTargetIsDrawnDirectly)
{
    Canvas canvas(20, 20, kWhite);
    CDC* target = CDC::FromHandle(canvas.Dc());
    target->m_bPrinting = TRUE;
    {
        CMemDC memory(target, CRect(0, 0, 10, 10));
        // For a printing target no memory bitmap comes between: the object uses the target's own
        // DC handle.
        EXPECT_EQ(memory.m_hDC, canvas.Dc());
        EXPECT_TRUE(memory.IsPrinting());
        memory->FillSolidRect(CRect(2, 2, 4, 4), RGB(255, 0, 0));
        // The pixel is there while the object is still alive, unlike in the buffered case.
        EXPECT_EQ(canvas.At(2, 2), RGB(255, 0, 0));
    }
    target->m_bPrinting = FALSE;
    // GetObjectType gives 0 for a handle that is no longer valid.
    EXPECT_NE(GetObjectType(canvas.Dc()), 0u); // the target's DC was not deleted
    // Only the 2 x 2 fill was drawn; the rest of the 10 x 10 area got no background fill.
    EXPECT_EQ(canvas.InkBounds(kWhite), QRect(2, 2, 2, 2));
}
