// CProdListDlg: placing the controls on every resize and whenever the edit
// panel opens or closes, the panel's show and hide, and painting.
#include "products/ProdListDlg.h"

#include "framework/OffscreenPaint.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>

#include <algorithm>

namespace {

// Computes the window's geometry from the client width and height in one pass, LayoutControls,
// which OnSize runs once the controls exist. RowPlacer chains the controls of a row, so a refused
// one closes the gap instead of leaving a hole. The pass leaves the grid top, rows per page and
// grid width in members, and OnPaint draws its rules from the first two, so painting relies on an
// earlier layout. The pass ends in ShowEditPanel, which sets visibility and hands over to
// ApplyRights.
constexpr int kHeaderHeight = 26;
constexpr int kRowHeight = 23;
constexpr int kMinRows = 4;
// Height kept free under the grid; the bottom bar's highest control starts at H - 47, inside this
// strip.
constexpr int kBottomReserve = 77;
constexpr int kBarWidth = 15;
constexpr int kBarEnd = 18;
constexpr int kTreeWidth = 150;
constexpr COLORREF kRule = 0xB2B2B2;

// Without a main window no right is granted, so the controls that depend on one collapse.
BOOL Right(const char16_t* code)
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(code);
}

// Places controls left to right along one row; a control the operator may not
// use gets zero width at the last right edge, with no gap.
class RowPlacer {
  public:
    RowPlacer(int top, int bottom, int x) : m_top(top), m_bottom(bottom), m_right(x) {}
    // From x = 0, a gap of 10 and width 80 give 10 to 90; a refused control then sits at 90 with
    // no width, and the next one, 60 wide, takes 100 to 160. A negative top means the row's own;
    // passing another moves only the upper edge, as the bottom stays shared.
    CRect Place(CWnd& wnd, int gap, int width, BOOL bAllowed = TRUE, int top = -1)
    {
        const int left = bAllowed ? m_right + gap : m_right;
        const CRect rc(left, top < 0 ? m_top : top, left + (bAllowed ? width : 0), m_bottom);
        wnd.MoveWindow(rc, TRUE);
        m_right = rc.right;
        return rc;
    }
    int Right() const { return m_right; }

  private:
    int m_top;
    int m_bottom;
    int m_right;
};

} // namespace

void CProdListDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // A size message can arrive before the child controls are created, and a minimized window has
    // no useful client area, so both leave the layout alone.
    if (nType == SIZE_MINIMIZED || m_btnNewProduct.GetSafeHwnd() == nullptr)
        return;
    LayoutControls();
}

void CProdListDlg::LayoutControls()
{
    const BOOL bPanel = m_bEditPanelRequested;
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();
    // The panel's columns are cut in quarters of the width. With W = 1000, Q is 250, and the
    // worked numbers below use that width.
    const int Q = W / 4;
    const double q = Q;
    const BOOL bCode = g_pMainDlg != nullptr && g_pMainDlg->m_nIsProdCode != 0;
    const BOOL bPrices = Right(u"0100");

    // Title and search bar, the search from the right.
    m_btnTitle.MoveWindow(CRect(15, 3, 118, 28), TRUE);
    // The chain starts at the right edge, each control taking its place from the one before: at W
    // = 1000 the button spans 930 to 990, the drop button 895 to 920, the edit 702 to 895 and its
    // label 662 to 702.
    const CRect find(W - 70, 3, W - 10, 27);
    m_btnFind.MoveWindow(find, TRUE);
    const CRect drop(find.left - 10 - 25, 3, find.left - 10, 27);
    m_btnSearchDrop.MoveWindow(drop, TRUE);
    const CRect search(drop.left - 193, 3, drop.left, 27);
    m_editSearch.MoveWindow(search, TRUE);
    m_lblSearch.MoveWindow(CRect(search.left - 40, 3, search.left, 27), TRUE);

    // Button bar, closing up from the left.
    RowPlacer bar(42, 67, 0);
    bar.Place(m_btnNewProduct, 10, 80, Right(u"1001"));
    bar.Place(m_btnBatchDelete, 10, 80, Right(u"1003"));
    bar.Place(m_btnImport, 10, 60, Right(u"1004"));
    bar.Place(m_btnExport, 10, 60, Right(u"1005"));
    bar.Place(m_btnPrint, 10, 60, Right(u"1009"));
    bar.Place(m_btnPreview, 0, 40, Right(u"1009"));
    bar.Place(m_btnZeroStock, 10, 85, Right(u"1009"));
    bar.Place(m_btnChangeCategory, 10, 85, Right(u"1007"));
    bar.Place(m_editTargetCategory, 0, 85, Right(u"1007"));
    bar.Place(m_btnTargetCategoryDrop, 0, 25, Right(u"1007"));
    const BOOL bSelectAll = Right(u"1003");
    bar.Place(m_chkSelectAll, 10, 85, bSelectAll, 50);
    // Beside a visible check box the label starts at 50 to line up with it; without the box it
    // takes the full height of the bar from 42.
    bar.Place(m_lblProgress, 10, 150, TRUE, bSelectAll ? 50 : 42);

    // Bottom edge of whatever stands above the grid: 67 for the button bar alone, 271 once the
    // panel is open, so the grid top becomes 77 or 281.
    int nLastBottom = 67;
    m_bEditPanelLaidOut = bPanel;
    if (bPanel) {
        const auto label = [](CWnd& wnd, int top) { wnd.MoveWindow(CRect(5, top, 90, top + 24), TRUE); };
        // Row 1: name, code, and the picture box beside the rows.
        label(m_lblName, 87);
        RowPlacer row1(87, 111, 90);
        // Both widths bring the row to the same right edge. At Q = 250 the name with a code runs
        // 90 to 530 and the code 600 to 745; without a code the name alone runs 90 to 745. The
        // later rows end at that edge too, so change these numbers together.
        row1.Place(m_editName, 0, bCode ? static_cast<int>(2 * q - 60) : static_cast<int>(3 * q - 95));
        if (bCode) {
            row1.Place(m_lblCode, 10, 60);
            row1.Place(m_editCode, 0, static_cast<int>(q - 105));
        }
        const int nEditRight = row1.Right();
        // The picture is centred in the column right of the rows: with the edits ending at 745, it
        // spans 800 to 950. The two buttons below span 810 to 940, around the same middle of 875.
        const CRect picture(nEditRight + 10 + ((Q - 10) / 2 - 75), 87, nEditRight + 10 + ((Q - 10) / 2 - 75) + 150,
                            87 + 150);
        m_btnPicture.MoveWindow(picture, TRUE);
        CRect frame = picture;
        frame.InflateRect(1, 1);
        m_btnPictureFrame.MoveWindow(frame, TRUE);
        const int nButtonsLeft = nEditRight + 10 + ((Q - 20) / 2 - 60);
        m_btnPictureImport.MoveWindow(CRect(nButtonsLeft, frame.bottom + 6, nButtonsLeft + 60, frame.bottom + 31), TRUE);
        m_btnPictureDelete.MoveWindow(
            CRect(nButtonsLeft + 70, frame.bottom + 6, nButtonsLeft + 130, frame.bottom + 31), TRUE);

        // Row 2: category, opening stock, opening cost (masked without the price right).
        label(m_lblCategory, 121);
        RowPlacer row2(121, 145, 90);
        row2.Place(m_editCategory, 0, static_cast<int>(q - 80));
        row2.Place(m_btnCategoryDrop, 0, 25);
        row2.Place(m_lblInitStock, 10, 85);
        row2.Place(m_editInitStock, 0, static_cast<int>(q - 100));
        // This mask gets no width, so the stock edit keeps the whole slot, unlike the price masks,
        // which swap with their edits.
        row2.Place(m_editInitStockMask, 0, 0);
        row2.Place(m_lblInitPrice, 10, 60);
        // The edit and its mask share one slot with opposite conditions. With the right the edit
        // takes 600 to 745 and the mask has no width after it; without it the edit collapses at
        // 600 and the mask fills the same place.
        row2.Place(m_editInitPrice, 0, static_cast<int>(q - 105), bPrices);
        row2.Place(m_editInitPriceMask, 0, static_cast<int>(q - 105), !bPrices);

        // Row 3: main unit, current stock, purchase price.
        label(m_lblUnit, 155);
        RowPlacer row3(155, 179, 90);
        row3.Place(m_editUnit, 0, static_cast<int>(q - 80));
        row3.Place(m_btnUnitDrop, 0, 25);
        row3.Place(m_lblStock, 10, 85);
        row3.Place(m_editStock, 0, static_cast<int>(q - 100));
        row3.Place(m_lblPurPrice, 10, 60);
        row3.Place(m_editPurPrice, 0, static_cast<int>(q - 105), bPrices);
        row3.Place(m_editPurPriceMask, 0, static_cast<int>(q - 105), !bPrices);

        // Row 4: auxiliary unit, maximum stock, retail price.
        label(m_lblUnit2, 189);
        RowPlacer row4(189, 213, 90);
        row4.Place(m_editUnit2, 0, static_cast<int>(q - 80));
        row4.Place(m_btnUnit2Drop, 0, 25);
        row4.Place(m_lblMaxStock, 10, 85);
        row4.Place(m_editMaxStock, 0, static_cast<int>(q - 100));
        row4.Place(m_lblSalePrice, 10, 60);
        row4.Place(m_editSalePrice, 0, static_cast<int>(q - 105));

        // Row 5: ratio, minimum stock, wholesale price.
        label(m_lblRatio, 218);
        m_lblRatioHint.MoveWindow(CRect(45, 218, 90, 242), TRUE);
        RowPlacer row5(218, 242, 90);
        // 55 less than a quarter equals the edit plus drop button of the rows above (q - 80 + 25),
        // so the next label lines up at 295.
        row5.Place(m_editRatio, 0, static_cast<int>(q - 55));
        row5.Place(m_lblMinStock, 10, 85);
        const CRect minStock = row5.Place(m_editMinStock, 0, static_cast<int>(q - 100));
        row5.Place(m_lblTradePrice, 10, 60);
        const CRect trade = row5.Place(m_editTradePrice, 0, static_cast<int>(q - 105));

        // Row 6: save and cancel under the wholesale price, the remark.
        RowPlacer row6(247, 271, trade.left);
        row6.Place(m_btnSave, 0, 65);
        row6.Place(m_btnCancelEdit, 10, 65);
        label(m_lblRemark, 247);
        m_editRemark.MoveWindow(CRect(90, 247, minStock.right, 271), TRUE);
        nLastBottom = 271;
    }

    // The grid and its rows.
    const HWND hGrid = Grid();
    m_nGridTop = nLastBottom + 10;
    m_nBottomReserve = kBottomReserve;
    const long nGridRows = SSGetMaxRows(hGrid);
    // With H = 700 and the panel closed, 700 - 77 - 77 - 26 leaves 520, which is 22 whole rows of
    // 23. With the panel open, 316 gives 13, less one below, so 12. The minimum of 4 holds even if
    // the window is too low for it.
    int nRows = (H - kBottomReserve - m_nGridTop - kHeaderHeight) / kRowHeight;
    if (bPanel)
        --nRows;
    nRows = std::max(nRows, kMinRows);
    // When the grid already holds more rows than fit, a page above 15 rows gets one more, which
    // may reach into the reserve: 22 becomes 23 and the grid ends at 633 instead of 610. nGridRows
    // is the count from before this pass.
    if (nRows < nGridRows && nRows > 15)
        ++nRows;
    m_nRowsPerPage = nRows;
    // The grid has at least a full page of rows, so a short list is followed by blank ones. Code
    // that walks the rows must therefore not take the maximum as the number of products.
    const long nNewRows = std::max<long>(m_nRowsPerPage, m_nLoadedRows - 1);
    if (nNewRows != nGridRows) {
        SSSetMaxRows(hGrid, nNewRows);
        // Set after the count, so that newly added rows get the height the page calculation
        // assumes.
        SSSetRowHeightInPixels(hGrid, SS_ALL, kRowHeight);
    }
    const int nGridBottom = m_nGridTop + 1 + m_nRowsPerPage * kRowHeight + kHeaderHeight;
    ::MoveWindow(hGrid, kTreeWidth, m_nGridTop + 1, W - kTreeWidth, nGridBottom - m_nGridTop - 1, TRUE);
    m_nGridWidth = W - kTreeWidth;

    // The drawn scroll bar stands in for the grid's own while every row fits.
    const int nBarLeft = W - kBarWidth;
    m_btnBarUp.MoveWindow(CRect(nBarLeft, m_nGridTop + 1, W, m_nGridTop + 1 + kBarEnd), TRUE);
    m_btnBar.MoveWindow(CRect(nBarLeft, m_nGridTop + 1 + kBarEnd, W, nGridBottom - kBarEnd), TRUE);
    m_btnBarDown.MoveWindow(CRect(nBarLeft, nGridBottom - kBarEnd, W, nGridBottom), TRUE);
    // The maximum is read again because it may just have changed; nGridRows would be stale here.
    const int nBarShow = m_nRowsPerPage >= SSGetMaxRows(hGrid) ? SW_SHOW : SW_HIDE;
    for (CSkinBtn* pPart : {&m_btnBarUp, &m_btnBar, &m_btnBarDown}) {
        pPart->ShowWindow(nBarShow);
        // The drawn bar covers the right strip of the grid itself, so it has to be raised above
        // it. The zero position and size are ignored through the flags, and the focus stays where
        // it was.
        if (nBarShow == SW_SHOW)
            pPart->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    // Bottom bar: the stock report and the paging.
    const BOOL bStock = Right(u"0500");
    m_btnStockReportIcon.MoveWindow(CRect(5, H - 47, 40, H - 12), TRUE);
    m_btnStockReport.MoveWindow(CRect(50, H - 47, 130, H - 12), TRUE);
    m_btnStockReportIcon.ShowWindow(bStock ? SW_SHOW : SW_HIDE);
    m_btnStockReport.ShowWindow(bStock ? SW_SHOW : SW_HIDE);
    const int G = m_nGridWidth / 2 - 15;
    m_btnFirstPage.MoveWindow(CRect(G, H - 32, G + 12, H - 24), TRUE);
    m_btnPrevPage.MoveWindow(CRect(G + 20, H - 32, G + 32, H - 24), TRUE);
    m_btnNextPage.MoveWindow(CRect(G + 72, H - 32, G + 84, H - 24), TRUE);
    m_btnLastPage.MoveWindow(CRect(G + 92, H - 32, G + 104, H - 24), TRUE);
    m_editPageNumber.MoveWindow(CRect(G + 42, H - 36, G + 62, H - 20), TRUE);
    m_btnPageText.MoveWindow(CRect(G + 109, H - 36, G + 232, H - 20), TRUE);

    // Tree area beside the grid.
    if (Right(u"1006")) {
        // The add button takes the last 25 pixels of the tree's column and the tree stops one
        // pixel above it; for a grid bottom of 610 that is 585 to 610, with the tree ending at
        // 584.
        m_btnAddType.MoveWindow(CRect(0, nGridBottom - 25, kTreeWidth, nGridBottom), TRUE);
        m_treeType.MoveWindow(CRect(0, m_nGridTop, kTreeWidth, nGridBottom - 26), TRUE);
    } else {
        m_treeType.MoveWindow(CRect(0, m_nGridTop, kTreeWidth, nGridBottom), TRUE);
    }

    InvalidateRect(CRect(0, 67, W, nGridBottom), FALSE);
    // Each layout, a plain resize included, moves the active cell back to the first one, so a
    // caller that needs the old cell has to restore it afterwards.
    SSSetActiveCell(hGrid, 1, 1);
    SetColumnWidths();
    // ShowEditPanel takes a BOOL, which works because SW_SHOW is 5 and SW_HIDE is 0.
    ShowEditPanel(bPanel ? SW_SHOW : SW_HIDE);
    ::InvalidateRect(hGrid, nullptr, FALSE);
}

void CProdListDlg::ShowEditPanel(BOOL bShow)
{
    const int nCmd = bShow ? SW_SHOW : SW_HIDE;
    const BOOL bCode = g_pMainDlg != nullptr && g_pMainDlg->m_nIsProdCode != 0;
    for (CWnd* pWnd : std::initializer_list<CWnd*>{
             &m_lblName,        &m_editName,          &m_btnPicture,       &m_btnPictureFrame, &m_btnPictureImport,
             &m_btnPictureDelete, &m_lblCategory,     &m_editCategory,     &m_btnCategoryDrop, &m_lblInitStock,
             &m_editInitStock,  &m_editInitStockMask, &m_lblInitPrice,     &m_editInitPrice,   &m_editInitPriceMask,
             &m_lblUnit,        &m_editUnit,          &m_btnUnitDrop,      &m_lblStock,        &m_editStock,
             &m_lblPurPrice,    &m_editPurPrice,      &m_editPurPriceMask, &m_lblUnit2,        &m_editUnit2,
             &m_btnUnit2Drop,   &m_lblMaxStock,       &m_editMaxStock,     &m_lblSalePrice,    &m_editSalePrice,
             &m_lblRatio,       &m_lblRatioHint,      &m_editRatio,        &m_lblMinStock,     &m_editMinStock,
             &m_lblTradePrice,  &m_editTradePrice,    &m_btnSave,          &m_btnCancelEdit,   &m_lblRemark,
             &m_editRemark})
        pWnd->ShowWindow(nCmd);
    // The code pair needs the setting as well as an open panel. With the setting off,
    // LayoutControls does not place it, and showing it would put it at a stale position.
    m_lblCode.ShowWindow(bCode ? nCmd : SW_HIDE);
    m_editCode.ShowWindow(bCode ? nCmd : SW_HIDE);
    // These are shown whether the panel opens or closes, and without asking for rights.
    for (CWnd* pWnd : std::initializer_list<CWnd*>{&m_btnTitle, &m_btnNewProduct, &m_btnImport, &m_btnExport,
                                                   &m_btnBatchDelete, &m_editSearch, &m_btnFind, &m_btnZeroStock,
                                                   &m_btnAddType, &m_treeType, &m_btnChangeCategory,
                                                   &m_btnTargetCategoryDrop, &m_editTargetCategory})
        pWnd->ShowWindow(SW_SHOW);
    ::ShowWindow(Grid(), SW_SHOW);
    // Has to come last: the loops above show controls regardless of rights, and would override
    // whatever ApplyRights decided before them.
    ApplyRights();
}

BOOL CProdListDlg::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows the background is dealt with; OnPaint brings the picture up from an
    // off-screen bitmap, and a separate erase before it would flicker.
    return TRUE;
}

void CProdListDlg::OnPaint()
{
    CVantorWTS wts;
    // Taken from the members the last layout set, so a change to the height formula there has to
    // be repeated here.
    const int nGridBottom = m_nGridTop + m_nRowsPerPage * kRowHeight + kHeaderHeight;
    {
        OffscreenPaint paint(this);
        if (!paint.Ready())
            return;
        const int w = paint.Width();
        const int h = paint.Height();
        CDC& dc = paint.Memory();
        if (m_hPanelBitmap != nullptr) {
            wts.StretchBitmapV(&dc, m_hPanelBitmap, CRect(0, 79, w, 299), 0xFF00FF, 255, 4);
            wts.StretchBitmapV(&dc, m_hPanelBitmap, CRect(0, h - 55, w, h), 0xFF00FF, 255, 4);
        }
        paint.DrawTitleStrip(wts, m_hTitleBitmap, CRect(0, 0, w, 33));
        wts.ChangeWindowRgn(GetSafeHwnd(), &dc, 0xFF00FF, 0);
        paint.Show();
        // The rules go straight to the screen after Show, since the copied picture would otherwise
        // cover them. They fill the pixel left of the grid, which starts at x = 150, and the line
        // above it.
        CDC& screen = paint.Screen();
        screen.FillSolidRect(CRect(149, m_nGridTop, 150, nGridBottom), kRule);
        screen.FillSolidRect(CRect(149, m_nGridTop, w - 1, m_nGridTop + 1), kRule);
    }
}
