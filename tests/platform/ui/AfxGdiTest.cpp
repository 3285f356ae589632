// The MFC drawing classes: ownership, FromHandle, selection wrappers, fonts by
// point size and image lists.
#include "GdiTestSupport.h"

#include <platform/afxgdi.h>

using gditest::Canvas;
using gditest::Hex;

// A wrapper deletes its handle when it is destroyed or creates a new object, but not after Detach.
// The handle value is kept outside the scope so that GetObjectType can show, by answering 0, that
// the object is gone.
TEST(AfxGdi, ObjectsOwnTheirHandlesUntilDetached)
{
    HGDIOBJ handle = nullptr;
    {
        CBrush brush(RGB(1, 2, 3));
        handle = brush.GetSafeHandle();
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(CBrush::FromHandle(static_cast<HBRUSH>(handle)), &brush) << "the attached object";
        EXPECT_TRUE(brush.CreateSolidBrush(RGB(4, 5, 6)));
        EXPECT_EQ(GetObjectType(handle), 0u) << "creating again deletes the handle held";
        // The variable still names the deleted first brush, so it is refreshed to let the check
        // after the scope watch the second one.
        handle = brush.GetSafeHandle();
        EXPECT_FALSE(brush.Attach(GetStockObject(BLACK_BRUSH))) << "Attach takes no second handle";
    }
    EXPECT_EQ(GetObjectType(handle), 0u) << "deleted with its object";

    CPen pen(PS_SOLID, 1, RGB(9, 9, 9));
    // From here the pen no longer owns the handle, so the test has to delete it itself.
    HGDIOBJ detached = pen.Detach();
    EXPECT_EQ(pen.GetSafeHandle(), nullptr);
    // No object is attached to the handle now, so FromHandle supplies a wrapper of its own, and a
    // second lookup must return that same pointer.
    CPen* temporary = CPen::FromHandle(static_cast<HPEN>(detached));
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->GetSafeHandle(), detached);
    EXPECT_EQ(CPen::FromHandle(static_cast<HPEN>(detached)), temporary) << "one wrapper per handle";
    LOGPEN log{};
    EXPECT_GT(temporary->GetLogPen(&log), 0);
    EXPECT_EQ(log.lopnColor, RGB(9, 9, 9));
    EXPECT_TRUE(DeleteObject(detached));
    // Deleting the handle also ends the lookup, so a dead handle gives null and not the earlier
    // wrapper.
    EXPECT_EQ(CPen::FromHandle(static_cast<HPEN>(detached)), nullptr);
}

TEST(AfxGdi, SelectionAnswersThePreviousWrapper)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 6, 6));
    // A new memory DC already holds a default bitmap, so even the first selection has a previous
    // one to return. It is kept so that it can be selected back before the DC is deleted.
    CBitmap* old = dc.SelectObject(&bitmap);
    ASSERT_NE(old, nullptr);
    // The previous object is now our own bitmap, so its very address must come back and not a
    // second wrapper.
    EXPECT_EQ(dc.SelectObject(&bitmap), &bitmap);
    CFont font;
    // The size is in tenths of a point: 90 is 9 points, and 9 * 96 / 72 = 12 pixels. The negative
    // lfHeight means character height without internal leading.
    ASSERT_TRUE(font.CreatePointFont(90, u"宋体"));
    LOGFONT log{};
    font.GetLogFont(&log);
    EXPECT_EQ(log.lfHeight, -12) << "9 points at 96 DPI";
    CFont* oldFont = dc.SelectObject(&font);
    ASSERT_NE(oldFont, nullptr);
    EXPECT_EQ(dc.GetCurrentFont(), &font);
    // The arguments are x, y, width and height, so pixels 1 and 2 are filled in both directions,
    // and (3, 3) lies just outside on the bitmap's black ground.
    dc.FillSolidRect(1, 1, 2, 2, RGB(7, 8, 9));
    EXPECT_EQ(Hex(dc.GetPixel(2, 2)), Hex(RGB(7, 8, 9)));
    EXPECT_EQ(Hex(dc.GetPixel(3, 3)), Hex(RGB(0, 0, 0)));
    const CSize extent = dc.GetTextExtent(CString(u"中文"));
    // Two full-width characters of 12 pixels each.
    EXPECT_EQ(extent.cx, 24);
    dc.SelectObject(oldFont);
    dc.SelectObject(old);
    // The handle value is saved because the wrapper gives it up in DeleteDC.
    HDC handle = dc.GetSafeHdc();
    EXPECT_EQ(CDC::FromHandle(handle), &dc);
    EXPECT_TRUE(dc.DeleteDC());
    EXPECT_EQ(GetObjectType(handle), 0u);
}

TEST(AfxGdi, RegionsCombineThroughTheirWrappers)
{
    CRgn a;
    CRgn b;
    CRgn both;
    a.CreateRectRgn(0, 0, 10, 10);
    // The box spans 5 to 15, as the right and bottom edges are exclusive. Its corner pixel (15,
    // 15) is cut off by the rounding, while (12, 12) lies inside it but outside the first region.
    b.CreateRoundRectRgn(5, 5, 16, 16, 4, 4);
    // CombineRgn stores into a region that must already exist, so an empty one is created first.
    both.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(both.PtInRegion(12, 12));
    EXPECT_FALSE(both.PtInRegion(15, 15));
    EXPECT_EQ(CRgn::FromHandle(both), &both);
}

TEST(ImageList, MaskColourCutsOutAndIconsComeBack)
{
    // Two 2 x 2 pictures side by side; magenta is the mask colour.
    Canvas strip(4, 2, RGB(255, 0, 255));
    // Pixel (0, 0) falls into picture 0. Pixel (3, 1) falls into picture 1 at (1, 1), since 3 - 2
    // = 1.
    SetPixel(strip.Dc(), 0, 0, RGB(10, 20, 30));
    SetPixel(strip.Dc(), 3, 1, RGB(40, 50, 60));
    CImageList list;
    ASSERT_TRUE(list.Create(2, 2, ILC_COLORDDB | ILC_MASK, 0, 10));
    CBitmap* bitmap = CBitmap::FromHandle(strip.Bitmap());
    ASSERT_NE(bitmap, nullptr);
    // Add answers the index of the first new picture. The strip's width decides how many there
    // are: 4 / 2 = 2.
    EXPECT_EQ(list.Add(bitmap, RGB(255, 0, 255)), 0);
    EXPECT_EQ(list.GetImageCount(), 2);
    int cx = 0;
    int cy = 0;
    EXPECT_TRUE(list.GetIconSize(&cx, &cy));
    EXPECT_EQ(cx, 2);

    Canvas target(2, 2, RGB(0, 0, 255));
    CDC* dc = CDC::FromHandle(target.Dc());
    ASSERT_TRUE(list.Draw(dc, 1, CPoint(0, 0), ILD_TRANSPARENT));
    EXPECT_EQ(Hex(target.At(1, 1)), Hex(RGB(40, 50, 60)));
    EXPECT_EQ(Hex(target.At(0, 0)), Hex(RGB(0, 0, 255))) << "masked pixel";

    // The extracted icon is separate from the list and must be destroyed by the caller. Adding it
    // back appends a third picture, at index 2.
    HICON icon = list.ExtractIcon(0);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(list.Add(icon), 2);
    ICONINFO info{};
    // GetIconInfo hands out a colour and a mask bitmap that belong to the caller, hence the two
    // DeleteObject calls further down.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    HDC probe = CreateCompatibleDC(nullptr);
    // In an icon mask, white marks pixels that let the target through and black marks pixels that
    // are drawn.
    HGDIOBJ old = SelectObject(probe, info.hbmMask);
    EXPECT_EQ(Hex(GetPixel(probe, 1, 1)), Hex(RGB(255, 255, 255))) << "transparent in the mask";
    EXPECT_EQ(Hex(GetPixel(probe, 0, 0)), Hex(RGB(0, 0, 0)));
    SelectObject(probe, old);
    DeleteDC(probe);
    // The pair rebuilds the same icon.
    HICON rebuilt = CreateIconIndirect(&info);
    Canvas again(2, 2, RGB(0, 0, 255));
    // Width and height 0 without DI_DEFAULTSIZE draw the icon in its own size, here 2 x 2.
    DrawIconEx(again.Dc(), 0, 0, rebuilt, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(Hex(again.At(0, 0)), Hex(RGB(10, 20, 30)));
    EXPECT_EQ(Hex(again.At(1, 1)), Hex(RGB(0, 0, 255)));
    DestroyIcon(rebuilt);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
    // The list holds three pictures by now, so index 9 is out of range.
    EXPECT_FALSE(list.Draw(dc, 9, CPoint(0, 0), ILD_NORMAL));
}

TEST(ImageList, DefaultMaskColourIsEachPicturesCornerAndNoneMasksNothing)
{
    // Two 2 x 2 pictures: the first has a red corner and one red pixel more, the second a green corner.
    Canvas strip(4, 2, RGB(200, 200, 200));
    SetPixel(strip.Dc(), 0, 0, RGB(255, 0, 0));
    SetPixel(strip.Dc(), 1, 1, RGB(255, 0, 0));
    SetPixel(strip.Dc(), 2, 0, RGB(0, 255, 0));
    SetPixel(strip.Dc(), 3, 1, RGB(255, 0, 0));
    struct Case {
        const char* name;
        COLORREF mask;
        // what shows at (0,0), (1,1), (1,0) of each picture over blue
        COLORREF first[3];
        COLORREF second[3];
    };
    const COLORREF blue = RGB(0, 0, 255), grey = RGB(200, 200, 200), red = RGB(255, 0, 0), green = RGB(0, 255, 0);
    // With CLR_DEFAULT the first picture's corner is red, so both its red pixels vanish. The
    // second one's corner is green, so only that corner goes and its red pixel stays. With grey as
    // the mask, the unpainted pixel (1, 0) vanishes in both pictures instead.
    const Case cases[] = {
        {"default", CLR_DEFAULT, {blue, blue, grey}, {blue, red, grey}},
        {"none", CLR_NONE, {red, red, grey}, {green, red, grey}},
        {"grey", RGB(200, 200, 200), {red, red, blue}, {green, red, blue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HIMAGELIST list = ImageList_Create(2, 2, ILC_COLORDDB | ILC_MASK, 0, 10);
        // All three cases read the same strip, so adding it must not change its pixels: the later
        // cases still expect the red and green that the first one masks.
        ASSERT_EQ(ImageList_AddMasked(list, strip.Bitmap(), c.mask), 0);
        for (int picture = 0; picture < 2; ++picture) {
            // Each picture gets a fresh blue target, so a masked pixel cannot show what an earlier
            // drawing left.
            Canvas target(2, 2, blue);
            ASSERT_TRUE(ImageList_Draw(list, picture, target.Dc(), 0, 0, ILD_TRANSPARENT));
            const COLORREF* expected = picture == 0 ? c.first : c.second;
            EXPECT_EQ(Hex(target.At(0, 0)), Hex(expected[0])) << picture;
            EXPECT_EQ(Hex(target.At(1, 1)), Hex(expected[1])) << picture;
            EXPECT_EQ(Hex(target.At(1, 0)), Hex(expected[2])) << picture;
        }
        ImageList_Destroy(list);
    }
}
