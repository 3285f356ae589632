// The product list's frame and layout in a real window against a real data
// service: the zero-stock setting, rights on the button bar and the panel,
// the code column, keys, the stock cell, the panel shown by the layout, and
// pictures of the page.
#include "../client/TradeFixture.h"
#include "GuiWait.h"
#include "ProdListWindow.h"
#include "WindowShots.h"

#include "products/ProdListDlg.h"

#include <platform/Profile.h>
#include <platform/kits/Grid.h>

#include <memory>

namespace oxa::test {
namespace {

using D = CProdListDlg;

// Each test opens the page itself through Open instead of finding it ready after SetUp, because
// the zero-stock setting, the rights and the code option have to be in place before the window is
// built.
class ProdListFrame : public TradeTest {
  protected:
    void SetUp() override
    {
        // The default operator is an administrator, who sees the whole button bar; a test that
        // needs fewer rights calls WithRights.
        h.Main().m_bIsAdmin = 1;
        g_pMainDlg = &h.Main();
        // TakeBoxes hands over the recorded message boxes and empties the record, so a later count
        // holds only what the test itself caused.
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        // The window was opened on *m_page, so it has to close before the page object is freed.
        m_window.Close();
        m_page.reset();
    }
    void SetHideZeroStock(const char16_t* value)
    {
        // A null value makes WritePrivateProfileStringW delete the key, which is how the
        // missing-key case is set up even when an earlier value was written.
        WritePrivateProfileStringW(u"SysSetting", u"HideZeroStock", value, h.WorkPath() + u"\\UserCfg\\SysSetting.ini");
    }
    void WithRights(std::initializer_list<const char16_t*> rights)
    {
        // The administrator flag has to go as well, since an administrator sees the bar without
        // any entry in the list. The list is emptied first, so a second call replaces the rights
        // instead of adding to them.
        h.Main().m_bIsAdmin = 0;
        h.Main().m_arrRights.RemoveAll();
        for (const char16_t* right : rights)
            h.Main().m_arrRights.Add(right);
    }
    D& Open(int width = 1100, int height = 700)
    {
        m_page = std::make_unique<D>();
        // EXPECT is used because ASSERT only compiles in a function returning void; after a failed
        // opening the test therefore goes on with the returned page.
        EXPECT_TRUE(m_window.Open(*m_page, width, height));
        return *m_page;
    }
    // The page of a loop's case goes before the next case opens its own.
    void CloseCase()
    {
        m_window.CloseScreen();
        m_page.reset();
    }
    static CRect RectOf(CWnd& page, CWnd& control)
    {
        CRect rc;
        control.GetWindowRect(&rc);
        // GetWindowRect answers in screen coordinates; converted to the page's client area, the
        // rectangle can be compared with the layout's own numbers wherever the window stands.
        page.ScreenToClient(&rc);
        return rc;
    }
    static CString Text(CWnd& wnd) { return ProdListWindow::Text(wnd); }
    void Key(HWND target, WPARAM vk)
    {
        // The message goes straight to PreTranslateMessage and is not dispatched afterwards, so
        // the control itself never receives the key. A TRUE result means that the page took it;
        // target says which control the key was meant for.
        MSG msg{};
        msg.hwnd = target;
        msg.message = WM_KEYDOWN;
        msg.wParam = vk;
        m_lastKeyTaken = m_page->PreTranslateMessage(&msg);
    }

    std::unique_ptr<D> m_page;
    ProdListWindow m_window;
    BOOL m_lastKeyTaken = FALSE;
};

// Create is not called here, so each method meets a null window. ApplyRights and SetColumnWidths
// have no result to check: the test passes when they return and the destructor runs through.
TEST_F(ProdListFrame, AnObjectWithoutAWindowIsBuiltAndDestroyed)
{
    D page;
    EXPECT_EQ(page.Grid(), nullptr);
    EXPECT_FALSE(page.SetProductPicture(1, u"x.jpg"));
    page.ApplyRights();
    page.SetColumnWidths();
}

TEST_F(ProdListFrame, TheZeroStockSettingSetsTheFlagAndTheLabel)
{
    // A missing key counts like 0 and shows everything, while 1 and even the text "yes" hide the
    // zero stock. The label names what the next click will do, so it is the opposite of the
    // present state.
    const struct {
        const char16_t* value; // null: the key is missing
        BOOL showAll;
        const char16_t* label;
    } cases[] = {{nullptr, TRUE, u"隐藏零库存(&S)"},
                 {u"0", TRUE, u"隐藏零库存(&S)"},
                 {u"1", FALSE, u"显示全部(&S)"},
                 {u"yes", FALSE, u"显示全部(&S)"}};
    for (const auto& c : cases) {
        SetHideZeroStock(c.value);
        D& page = Open();
        EXPECT_EQ(page.m_bShowAll, c.showAll) << (c.value ? "value" : "missing");
        EXPECT_EQ(Text(page.m_btnZeroStock), CString(c.label));
        CloseCase();
    }
}

TEST_F(ProdListFrame, WithoutRightsTheButtonBarClosesUpFromTheLeft)
{
    WithRights({u"1000"});
    D& page = Open();
    for (CWnd* pWnd : std::initializer_list<CWnd*>{&page.m_btnNewProduct, &page.m_btnBatchDelete, &page.m_btnImport,
                                                   &page.m_btnExport, &page.m_btnChangeCategory,
                                                   &page.m_editTargetCategory, &page.m_btnTargetCategoryDrop,
                                                   &page.m_btnAddType, &page.m_btnStockReport}) {
        EXPECT_FALSE(pWnd->IsWindowVisible()) << pWnd->GetDlgCtrlID();
    }
    // Buttons without their right shrink to zero width instead of only being hidden, so they leave
    // no gap for the controls after them.
    for (CWnd* pWnd : std::initializer_list<CWnd*>{&page.m_btnNewProduct, &page.m_btnPrint, &page.m_btnPreview,
                                                   &page.m_btnZeroStock, &page.m_chkSelectAll})
        EXPECT_EQ(RectOf(page, *pWnd).Width(), 0) << pWnd->GetDlgCtrlID();
    // With the buttons before it at no width, the progress label starts at 10, the place where the
    // new-product button stands when all rights are given.
    EXPECT_EQ(RectOf(page, page.m_lblProgress).left, 10);
    EXPECT_EQ(RectOf(page, page.m_lblProgress).top, 42);
    // Delete and edit disappear from the grid as zero-width columns, while the stop column stays
    // visible with this set of rights.
    EXPECT_EQ(SSGetColWidthInPixels(page.Grid(), D::COL_DELETE), 0);
    EXPECT_EQ(SSGetColWidthInPixels(page.Grid(), D::COL_EDIT), 0);
    EXPECT_GT(SSGetColWidthInPixels(page.Grid(), D::COL_STOP), 0);
}

TEST_F(ProdListFrame, WithAllRightsTheBarRunsInItsOrder)
{
    D& page = Open();
    // The first button is 80 wide and ends at 90; the next one starts at 100, so the gap is 10.
    // Preview, in contrast, joins directly onto the right edge of print.
    EXPECT_EQ(RectOf(page, page.m_btnNewProduct), CRect(10, 42, 90, 67));
    EXPECT_EQ(RectOf(page, page.m_btnBatchDelete).left, 100);
    EXPECT_EQ(RectOf(page, page.m_btnPreview).left, RectOf(page, page.m_btnPrint).right);
    EXPECT_EQ(RectOf(page, page.m_chkSelectAll).top, 50);
    EXPECT_EQ(SSGetColWidthInPixels(page.Grid(), D::COL_PUR_PRICE), 0) << "hidden for every operator";
    // A zero width alone could be dragged open again with the mouse, so resizing must be off for
    // this column too.
    EXPECT_EQ(SSGetUserResizeCol(page.Grid(), D::COL_PUR_PRICE), SS_RESIZE_OFF);
}

TEST_F(ProdListFrame, ThePanelMasksPricesWithoutThePriceRight)
{
    for (const bool bPrices : {true, false}) {
        // Both branches set the administrator flag, because the second case has to undo what the
        // first one left in the shared main window.
        if (bPrices)
            h.Main().m_bIsAdmin = 1;
        else
            WithRights({u"1000", u"1001"});
        D& page = Open();
        // The flag only asks for the panel; it is the call to LayoutControls that places and shows
        // it.
        page.m_bEditPanelRequested = TRUE;
        page.LayoutControls();
        Settle();
        // The panel is laid out in quarters of the page width: 1100 / 4 = 275, so a price field is
        // 275 - 105 = 170 wide. Field and mask trade places, and whichever is not in use has zero
        // width.
        const int q = 1100 / 4;
        EXPECT_EQ(RectOf(page, page.m_editPurPrice).Width(), bPrices ? q - 105 : 0);
        EXPECT_EQ(RectOf(page, page.m_editPurPriceMask).Width(), bPrices ? 0 : q - 105);
        EXPECT_EQ(RectOf(page, page.m_editInitPrice).Width(), bPrices ? q - 105 : 0);
        EXPECT_EQ(RectOf(page, page.m_editInitPriceMask).Width(), bPrices ? 0 : q - 105);
        EXPECT_EQ(Text(page.m_editPurPriceMask), CString(u"***"));
        CloseCase();
    }
}

TEST_F(ProdListFrame, TheCodeOptionWidensTheCodeColumnAndShortensTheName)
{
    for (const int nCode : {0, 1}) {
        // The option is set before Open, so that the grid's columns and the panel are both laid
        // out with it.
        h.Main().m_nIsProdCode = nCode;
        D& page = Open();
        page.m_bEditPanelRequested = TRUE;
        page.LayoutControls();
        Settle();
        const int q = 1100 / 4;
        EXPECT_EQ(SSGetColWidthInPixels(page.Grid(), D::COL_CODE) > 0, nCode == 1);
        // With q = 275 the name ends at 90 + 825 - 95 = 820 without the code field and at 90 + 550
        // - 60 = 580 with it, which frees 240 pixels.
        EXPECT_EQ(RectOf(page, page.m_editName).right, nCode ? 90 + 2 * q - 60 : 90 + 3 * q - 95);
        EXPECT_EQ(page.m_editCode.IsWindowVisible() != FALSE, nCode == 1);
        CloseCase();
    }
}

TEST_F(ProdListFrame, ThePanelIsShownAndHiddenByTheLayout)
{
    D& page = Open();
    EXPECT_FALSE(page.m_editName.IsWindowVisible());
    // The buttons end at 67 and the grid follows 10 below them. The open panel pushes it down by
    // 204 to 281, and closing the panel has to hide its fields again.
    EXPECT_EQ(page.m_nGridTop, 77);
    page.m_bEditPanelRequested = TRUE;
    page.LayoutControls();
    Settle();
    EXPECT_TRUE(page.m_editName.IsWindowVisible());
    EXPECT_TRUE(page.m_bEditPanelLaidOut);
    EXPECT_EQ(page.m_nGridTop, 281);
    EXPECT_EQ(RectOf(page, page.m_editRemark).top, 247);
    SaveShot(page.GetSafeHwnd(), OXA_SHOTS_DIR, "pages/prodlist-panel");
    page.m_bEditPanelRequested = FALSE;
    page.LayoutControls();
    Settle();
    EXPECT_FALSE(page.m_editName.IsWindowVisible());
    EXPECT_FALSE(page.m_bEditPanelLaidOut);
    SaveShot(page.GetSafeHwnd(), OXA_SHOTS_DIR, "pages/prodlist");
}

TEST_F(ProdListFrame, ASmallPageStillHoldsFourRows)
{
    // With the grid starting at 77, a page 200 high has at most 123 pixels left below the bar, yet
    // the layout must not go under four rows.
    D& page = Open(700, 200);
    EXPECT_EQ(page.m_nRowsPerPage, 4);
    EXPECT_GE(SSGetMaxRows(page.Grid()), 4);
}

TEST_F(ProdListFrame, UpAndDownWrapAroundTheGrid)
{
    D& page = Open();
    const HWND hGrid = page.Grid();
    const long nRows = SSGetMaxRows(hGrid);
    ::SetFocus(hGrid);
    // Starting on the last row, a single Down must land on row 1, and a single Up from there must
    // return to the last row.
    SSSetActiveCell(hGrid, 1, nRows);
    Key(hGrid, VK_DOWN);
    EXPECT_TRUE(m_lastKeyTaken);
    EXPECT_EQ(page.m_nHighlightRow, 1);
    Key(hGrid, VK_UP);
    EXPECT_EQ(page.m_nHighlightRow, nRows);
    COLORREF back = 0, fore = 0;
    // Moving the highlight takes two steps: the new row gets the highlight colour and the row just
    // left gets its normal colour back. Row 1 was highlighted by the Down before, so it shows
    // whether the second step happened.
    SSGetColor(hGrid, 2, nRows, &back, &fore);
    EXPECT_EQ(back, page.m_crHighlightBack);
    SSGetColor(hGrid, 2, 1, &back, &fore);
    EXPECT_EQ(back, page.m_crNormalBack);
}

TEST_F(ProdListFrame, EnterAndEscapeAreTakenAndZeroInThePageEditDoesNothing)
{
    D& page = Open();
    page.m_nCurPage = 1;
    page.m_editPageNumber.SetWindowText(u"0");
    page.m_editPageNumber.SetFocus();
    // Enter counts as taken even though page 0 loads nothing, and the current page stays 1.
    Key(page.m_editPageNumber.GetSafeHwnd(), VK_RETURN);
    EXPECT_TRUE(m_lastKeyTaken);
    EXPECT_EQ(page.m_nCurPage, 1);
    // A dialog by default turns Escape into IDCANCEL and closes, so the page has to take the key
    // itself.
    Key(page.m_editPageNumber.GetSafeHwnd(), VK_ESCAPE);
    EXPECT_TRUE(m_lastKeyTaken);
    EXPECT_TRUE(page.IsWindowVisible()) << "Escape does not close the page";
}

TEST_F(ProdListFrame, TheStockCellOpensTheReportOncePerRow)
{
    D& page = Open();
    const HWND hGrid = page.Grid();
    // The rows get their names by hand, so the test needs no products in the data service.
    SSSetData(hGrid, D::COL_NAME, 2, u"矿泉水");
    SSSetData(hGrid, D::COL_NAME, 3, u"可乐");
    ClientHarness::TakeBoxes();
    const auto click = [&](long row) {
        // The message carries only the grid's id and no row, so the cell has to be active before
        // it is sent for the page to find the row.
        SSSetActiveCell(hGrid, D::COL_STOCK, row);
        page.SendMessage(D::WM_GRID_CELL_CHANGED, D::IDC_GRID, 0);
    };
    // Without the report's right each opening is refused with a message, so the openings can be counted.
    WithRights({u"1000"});
    click(2);
    const size_t nFirst = ClientHarness::TakeBoxes().size();
    EXPECT_EQ(nFirst, 1u) << "the main window refuses the report";
    // The page remembers the row it last opened the report for, even when the report was refused;
    // only a different row, here 3, asks again.
    click(2);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "the same row again opens nothing";
    click(3);
    EXPECT_EQ(ClientHarness::TakeBoxes().size(), 1u);
}

TEST_F(ProdListFrame, TheRatioTextFollowsTheUnits)
{
    D& page = Open();
    page.SendMessage(D::WM_UNIT_WRITTEN);
    // The pattern is 1, second unit, equals sign, ratio, first unit; parts still empty appear as
    // 辅, () and 主. With 个, 箱 and 12 it becomes 1箱=12个.
    EXPECT_EQ(Text(page.m_editRatio), CString(u"1辅=()主"));
    page.m_editUnit.SetWindowText(u"个");
    page.m_editUnit2.SetWindowText(u"箱");
    page.m_strRatioValue = u"12";
    page.SendMessage(D::WM_UNIT_WRITTEN);
    EXPECT_EQ(Text(page.m_editRatio), CString(u"1箱=12个"));
}

} // namespace
} // namespace oxa::test
