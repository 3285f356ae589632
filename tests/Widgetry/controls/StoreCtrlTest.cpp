// The item strip: its 32 counted slots and 16 row places, look-ups by caption,
// the windows tied to items, selection, the mouse, and the embossed painting.
#include "ButtonTestSupport.h"

#include <Widgetry/VantorStoreCtrl.h>

#include <gtest/gtest.h>

using namespace buttontest;

namespace {

constexpr int kId = 1403;

struct StripRig {
    StripRig()
    {
        // A plain static, as a dialog would hold it.
        hwnd = ::CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 60, parent.m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), nullptr, nullptr);
        strip.SubclassWindow(hwnd);
        // Items are 80 x 40 with a gap of 4, so item i begins at 84 x i.
        strip.SetItemSize(80, 40, 4);
    }
    // Captions are the stem and a running number from 0, so they differ within one call. A second
    // call with the same stem would repeat them.
    void Add(int n, const char* stem = "项")
    {
        for (int i = 0; i < n; ++i)
            strip.AddItem(CString(QString("%1%2").arg(stem).arg(i).toStdU16String().c_str()), u"", u"", 0, 0, 0, 0, 0);
    }
    ParentWindow parent;
    CVantorStoreCtrl strip;
    HWND hwnd = nullptr;
};

TEST(StoreCtrl, ThirtyTwoItemsAreKeptAndTheThirtyThirdIsRefused)
{
    StripRig rig;
    rig.Add(32);
    EXPECT_EQ(rig.strip.GetItemCount(), 32);
    EXPECT_EQ(rig.strip.AddItem(u"多余", u"", u"", 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(rig.strip.GetItemCount(), 32);
    EXPECT_EQ(rig.strip.LastItem(), 31);
    EXPECT_EQ(rig.strip.HasItem(u"多余"), 0);
    // The row takes the first 16 of the 32 items; the other 16 are the extra ones.
    EXPECT_EQ(rig.strip.GetExtraItemCount(), 16);
    EXPECT_EQ(rig.strip.HasExtraItems(), 1);

    // Slot 16 is the seventeenth item; 17 and -1 answer none.
    ASSERT_NE(rig.strip.GetItem(16), nullptr);
    EXPECT_EQ(rig.strip.GetItem(16)->strCaption, CString(u"项16"));
    EXPECT_EQ(rig.strip.GetItem(17), nullptr);
    EXPECT_EQ(rig.strip.GetItem(-1), nullptr);

    // A caption in a row place only: marked, but -1; one past the row: its place less 16.
    EXPECT_EQ(rig.strip.SelectItem(u"项3"), -1);
    EXPECT_EQ(rig.strip.FindItem(u"项3")->dwFlags & 1, 1u);
    EXPECT_EQ(rig.strip.SelectItem(u"项20"), 4);
    EXPECT_EQ(rig.strip.FindItem(u"项3")->dwFlags & 1, 0u);

    rig.strip.RemoveAllItems();
    EXPECT_EQ(rig.strip.FindItem(u"项0"), nullptr);
    EXPECT_EQ(rig.strip.LastItem(), -1);
    EXPECT_EQ(rig.strip.GetItemCount(), 0);
}

TEST(StoreCtrl, LongCaptionsAreRefusedAndLongTextsCut)
{
    StripRig rig;
    const CString caption31(std::u16string(31, u'名').c_str());
    // AddItem answers 0 for success and -1 for refusal. It is not an index: the second item taken
    // in this test gets 0 as well.
    EXPECT_EQ(rig.strip.AddItem(caption31, u"", u"", 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(rig.strip.AddItem(caption31 + u"多", u"", u"", 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(rig.strip.GetItemCount(), 1);
    const CString long300(std::u16string(300, u'x').c_str());
    ASSERT_EQ(rig.strip.AddItem(u"长", long300, long300, 1, 2, 3, 4, 0), 0);
    EXPECT_EQ(rig.strip.FindItem(u"长")->strText1.GetLength(), 255);
    EXPECT_EQ(rig.strip.FindItem(u"长")->strText2.GetLength(), 255);
}

TEST(StoreCtrl, TheRowIsLaidOutAndTheMouseHoversAndSelects)
{
    StripRig rig;
    rig.Add(3);
    rig.strip.RecalcLayout();
    EXPECT_EQ(rig.strip.GetItem(0)->rect, CRect(0, 0, 80, 40));
    // Two slots of 84 give 168, and the item is 80 wide, so it ends at 248.
    EXPECT_EQ(rig.strip.GetItem(2)->rect, CRect(168, 0, 248, 40));
    EXPECT_EQ(rig.strip.ItemsFit(), 0) << "three rows of 44 do not fit 60 - 20";

    ::SendMessageW(rig.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(100, 10));
    EXPECT_EQ(rig.strip.HoverItem(), 1);
    ::SendMessageW(rig.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(200, 10));
    EXPECT_EQ(rig.strip.SelectedItem(), 2);
    // The queued leave resets the hover where it passes the pre-translation.
    MSG leave{rig.hwnd, WM_MOUSELEAVE, 0, 0, 0, {}};
    rig.strip.PreTranslateMessage(&leave);
    EXPECT_EQ(rig.strip.HoverItem(), -1);
    EXPECT_EQ(::SendMessageW(rig.hwnd, WM_MOUSELEAVE, 0, 0), 0);
}

TEST(StoreCtrl, OneItemsWindowShowsAndAnEmptyPlaceHidesThemAll)
{
    StripRig rig;
    rig.Add(3);
    CWnd pages[3];
    for (int i = 0; i < 3; ++i) {
        pages[i].CreateEx(0, nullptr, u"page", WS_CHILD | WS_VISIBLE, 0, 60, 100, 100, rig.parent.m_hWnd, nullptr);
        rig.strip.SetItemWnd(CString(QString("项%1").arg(i).toStdU16String().c_str()), &pages[i]);
    }
    rig.strip.SetItemWnd(u"项0", nullptr); // no window: the tie stays
    EXPECT_EQ(rig.strip.GetItemWnd(u"项0"), &pages[0]);
    rig.strip.ShowItemWnd(1);
    EXPECT_FALSE(pages[0].IsWindowVisible());
    EXPECT_TRUE(pages[1].IsWindowVisible());
    // Place 7 holds no item, as three were added. The call is still carried out and hides the
    // windows of the others.
    rig.strip.ShowItemWnd(7);
    for (CWnd& page : pages)
        EXPECT_FALSE(page.IsWindowVisible());
    // The choice is kept as a mark on the item, and ShowSelectedItemWnd finds the window through
    // it without being given an index.
    rig.strip.SelectItem(u"项2");
    rig.strip.ShowSelectedItemWnd();
    EXPECT_TRUE(pages[2].IsWindowVisible());
    EXPECT_FALSE(pages[0].IsWindowVisible());
}

TEST(StoreCtrl, CaptionsAreEmbossedOverAWhiteGround)
{
    StripRig rig;
    rig.Add(1, "商品");
    rig.strip.RecalcLayout();
    RepaintNow(rig.hwnd);
    int dark = 0;
    // Scans just the first item's rectangle for the exact text colour. A COLORREF holds blue,
    // green, red from the high byte down, so 0x526048 is RGB(72, 96, 82).
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x)
            dark += PixelAt(rig.hwnd, x, y) == COLORREF(0x526048) ? 1 : 0;
    EXPECT_GT(dark, 10);
    EXPECT_EQ(PixelAt(rig.hwnd, 300, 50), RGB(255, 255, 255));

    // The repaint is needed because pixels are read from what was last painted, and the counter
    // must start again from 0.
    rig.strip.RemoveAllItems();
    RepaintNow(rig.hwnd);
    dark = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x)
            dark += PixelAt(rig.hwnd, x, y) == COLORREF(0x526048) ? 1 : 0;
    EXPECT_EQ(dark, 0) << "only the ground after every item went";
}

} // namespace
