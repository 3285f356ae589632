// CInsertList: the rows it draws itself and the row under the mouse.
#include "GuiWait.h"
#include "WindowShots.h"

#include "framework/InsertList.h"

#include <platform/afxwin.h>

#include <gtest/gtest.h>

#include <QImage>

#include <memory>

using oxa::test::GrabWindow;
using oxa::test::Settle;

namespace {

constexpr UINT kTemplate = 19251;
constexpr int kListId = 1557;

// A namespace-scope object, so the template is registered before any test body creates the dialog.
// LVS_OWNERDRAWFIXED is what sends each row through DrawItem, where CountingList counts it.
const platform::DialogTemplateRegistrar g_template(kTemplate, [] {
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_VISIBLE;
    dialog.cx = 150;
    dialog.cy = 120;
    dialog.items = {
        {kListId, WC_LISTVIEWW, u"",
         LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | LVS_OWNERDRAWFIXED | WS_VISIBLE, 0, 0,
         0, 150, 120},
    };
    return dialog;
}());

// Counts the rows drawn.
class CountingList : public CInsertList {
  public:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        ++drawn;
        CInsertList::DrawItem(lpDrawItemStruct);
    }
    int drawn = 0;
};

class InsertList : public ::testing::Test {
  protected:
    void SetUp() override
    {
        dialog = std::make_unique<CDialog>(kTemplate, nullptr);
        ASSERT_TRUE(dialog->Create(kTemplate, nullptr));
        // The control exists only once Create has succeeded, and the styles, images and columns
        // below need the subclassed window.
        ASSERT_TRUE(list.SubclassDlgItem(kListId, dialog.get()));
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
        // Nothing is put in the image list; its height of 24 is the usual way to set the row
        // height of a report list.
        images.Create(1, 24, ILC_COLOR32 | ILC_MASK, 1, 1);
        list.SetImageList(&images, LVSIL_SMALL);
        list.InsertColumn(0, u"单位ID", LVCFMT_LEFT, 0);
        list.InsertColumn(1, u"货品单位", LVCFMT_LEFT, 200);
        for (const char16_t* unit : {u"瓶", u"箱", u"个", u"包"}) {
            const int row = list.InsertItem(list.GetItemCount(), unit);
            // Each unit stands in both columns, although column 0 has width 0.
            list.SetItemText(row, 1, unit);
        }
        Settle();
    }
    void TearDown() override
    {
        // A hovered row leaves the mouse captured, so it is let go before the window is destroyed
        // and cannot carry over into the next test.
        if (::GetCapture() == list.m_hWnd)
            ::ReleaseCapture();
        list.UnsubclassWindow();
        dialog->DestroyWindow();
        Settle();
    }
    CRect Row(int row) const
    {
        CRect rc;
        list.GetItemRect(row, &rc, LVIR_BOUNDS);
        return rc;
    }
    // Sent, not posted, so the hover row and the capture can be checked on return; painting still
    // needs Settle. A negative coordinate travels as 16 bits: y = -5 becomes 0xFFFB and is read
    // back as signed.
    void MoveTo(CPoint pt) { list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y)); }
    QImage Picture()
    {
        // RDW_UPDATENOW paints before the grab, so the picture shows the flag just set.
        list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return GrabWindow(list.m_hWnd);
    }
    // Right and bottom are exclusive, and an empty area counts as the same.
    static bool SameArea(const QImage& a, const QImage& b, const CRect& rc)
    {
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    return false;
        return true;
    }

    std::unique_ptr<CDialog> dialog;
    CountingList list;
    CImageList images;
};

TEST_F(InsertList, TheCloseImageShowsOnlyOnTheSelectedAndTheHoveredRow)
{
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // Row 1 is selected and row 3 hovered, so both reasons for showing the image are present at
    // once and rows 0 and 2 are plain.
    MoveTo(Row(3).CenterPoint());
    ASSERT_EQ(list.m_nHoverItem, 3);
    list.SetShowDeleteButton(FALSE);
    const QImage without = Picture();
    list.SetShowDeleteButton(TRUE);
    const QImage with = Picture();
    ASSERT_FALSE(with.isNull());
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        // Clipped to x 0 to 200, the width of the visible column.
        const CRect close = CInsertList::CloseImageRect(Row(row)) & CRect(0, Row(row).top, 200, Row(row).bottom);
        // Only the flag differs between the two pictures, so rows 0 and 2 must match and rows 1
        // and 3 must not.
        EXPECT_EQ(SameArea(without, with, close), row == 0 || row == 2);
    }
    // A plain row keeps its light ground where the image would be.
    const CRect plain = CInsertList::CloseImageRect(Row(0));
    EXPECT_EQ(QColor(with.pixel(plain.left + 5, plain.top + 5)), QColor(0xFA, 0xFA, 0xFA));
    oxa::test::SaveShot(list.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("pages/insert-list"));
}

TEST_F(InsertList, HoverHoldsTheMouseAndRepaintsOnlyOnARowChange)
{
    MoveTo(Row(0).CenterPoint());
    EXPECT_EQ(list.m_nHoverItem, 0);
    EXPECT_EQ(::GetCapture(), list.m_hWnd);
    Settle();
    // The first hover has already painted, so counting starts after Settle; otherwise its rows
    // would be taken for the second move's.
    list.drawn = 0;
    MoveTo(Row(0).CenterPoint() + CPoint(5, 2)); // the same row: nothing to draw
    Settle();
    EXPECT_EQ(list.drawn, 0);
    MoveTo(Row(2).CenterPoint());
    Settle();
    EXPECT_EQ(list.m_nHoverItem, 2);
    EXPECT_GT(list.drawn, 0);

    CRect client;
    list.GetClientRect(&client);
    struct Case {
        const char* where;
        CPoint pt;
    };
    // The first point is still inside the client area, 10 pixels from its right edge, yet has to
    // end the hover like the two points outside.
    const Case leaving[] = {
        {"the scroll strip", CPoint(client.right - 10, Row(1).CenterPoint().y)},
        {"above the list", CPoint(20, -5)},
        {"right of the list", CPoint(client.right + 30, Row(1).CenterPoint().y)},
    };
    for (const Case& c : leaving) {
        SCOPED_TRACE(c.where);
        // Every case starts again from a hovered row with the mouse held; without that, the -1
        // left by the case before would satisfy the checks.
        MoveTo(Row(1).CenterPoint());
        ASSERT_EQ(list.m_nHoverItem, 1);
        ASSERT_EQ(::GetCapture(), list.m_hWnd);
        MoveTo(c.pt);
        EXPECT_EQ(list.m_nHoverItem, -1);
        EXPECT_NE(::GetCapture(), list.m_hWnd);
        // Moving on outside, with no row hovered, never takes the mouse again.
        MoveTo(c.pt + CPoint(1, 0));
        EXPECT_NE(::GetCapture(), list.m_hWnd);
    }
}

TEST_F(InsertList, TheTextLeavesRoomForTheCloseImageOnEveryRow)
{
    // A long text reaches the close image's strip only while no image is shown.
    const CString longText(u'宽', 40);
    list.SetItemText(0, 0, longText);
    // Two pixels wide: with the row ending at 200 it covers x 177 and 178. The 2 pixels left out
    // at top and bottom keep row edges from counting as ink.
    const CRect strip(Row(0).right - 23, Row(0).top + 2, Row(0).right - 21, Row(0).bottom - 2);
    // Row 0 is neither selected nor hovered, so its ground is the plain 0xFA grey and any other
    // colour is text.
    auto inked = [&](const QImage& image) {
        for (int y = strip.top; y < strip.bottom; ++y)
            for (int x = strip.left; x < strip.right; ++x)
                if (QColor(image.pixel(x, y)) != QColor(0xFA, 0xFA, 0xFA))
                    return true;
        return false;
    };
    list.SetShowDeleteButton(FALSE);
    EXPECT_TRUE(inked(Picture()));
    list.SetShowDeleteButton(TRUE);
    // No image is drawn on row 0 even now, so a clean strip shows that the flag alone shortens the
    // text.
    EXPECT_FALSE(inked(Picture()));
}

} // namespace
