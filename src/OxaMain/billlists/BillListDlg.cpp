// CBillListDlg: the window — template, controls, set-up, layout and painting.
#include "billlists/BillListDlg.h"

#include "framework/CompSelectDlg.h"
#include "framework/DateListDlg.h"
#include "framework/DecorativeBar.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageTemplate.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <Widgetry/SkinImage.h>

namespace {

using D = CBillListDlg;

constexpr COLORREF kTitleText = 0x3C3C3C;
constexpr int kHeaderHeight = 26;
// Used both to size the rows and to work out how many fit, so the grid's height in LayoutControls
// is right only while both use this value.
constexpr int kRowHeight = 22;
constexpr int kTotalsHeight = 25;
constexpr int kScrollWidth = 15;
constexpr int kScrollEnd = 18;
constexpr int kShareReserve = 17;

// Every control is placed again in OnSize; the template only names them.
platform::DialogTemplate BillListTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Page();
    using pagetemplate::kButton;
    using pagetemplate::kShown;
    dialog.items = {
        {D::IDC_TITLE, u"BUTTON", u"", kButton, 0, 10, 3, 60, 14},
        {D::IDC_PARTNER_LABEL, u"STATIC", u"往来:", kShown, 0, 0, 0, 0, 0},
        {D::IDC_PARTNER, u"EDIT", u"", kShown | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 100, 3, 150, 14},
        {D::IDC_PARTNER_PICK, u"BUTTON", u"", kButton, 0, 250, 3, 12, 14},
        {D::IDC_DATE_LABEL, u"STATIC", u"日期", kShown, 0, 265, 5, 15, 12},
        {D::IDC_PERIOD, u"EDIT", u"", kShown | WS_BORDER | WS_TABSTOP | ES_READONLY, 0, 280, 3, 25, 14},
        {D::IDC_PERIOD_PICK, u"BUTTON", u"", kButton, 0, 305, 3, 12, 14},
        {D::IDC_FROM_LABEL, u"STATIC", u"从", kShown, 0, 0, 0, 0, 0},
        {D::IDC_FROM, u"SysDateTimePick32", u"", kShown | WS_TABSTOP, 0, 318, 3, 45, 14},
        {D::IDC_TO_LABEL, u"STATIC", u"至", kShown, 0, 364, 5, 6, 12},
        {D::IDC_TO, u"SysDateTimePick32", u"", kShown | WS_TABSTOP, 0, 371, 3, 45, 14},
        {D::IDC_QUERY, u"BUTTON", u"查找(&Q)", kButton | BS_DEFPUSHBUTTON, 0, 420, 3, 30, 14},
        {D::IDC_BACK, u"BUTTON", u"返回(&R)", kButton, 0, 3, 22, 40, 14},
        {D::IDC_PRINT, u"BUTTON", u"打印(&P)", kButton, 0, 48, 22, 30, 14},
        {D::IDC_PREVIEW, u"BUTTON", u"预览", kButton, 0, 78, 22, 20, 14},
        {D::IDC_EXPORT, u"BUTTON", u"导出(&E)", kButton, 0, 104, 22, 40, 14},
        {D::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP, 0, 0, 40, 640, 300},
        {D::IDC_TOTAL_GRID, SS_CLASSNAME, u"", kShown, 0, 0, 340, 640, 14},
        {D::IDC_SCROLL_UP, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 630, 40, 8, 10},
        {D::IDC_SCROLL_BAR, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 630, 50, 8, 280},
        {D::IDC_SCROLL_DOWN, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 630, 330, 8, 10},
    };
    return dialog;
}

// The template is registered during static initialisation under the same IDD that the constructor
// hands to CDialog, so it is in place before a page is created.
const platform::DialogTemplateRegistrar g_billListTemplate(CBillListDlg::IDD, BillListTemplate());

const char16_t* const kCue = u"请输入单据号或客户名或者品名规格或备注或说明或营业员";

} // namespace

// The grid reports in two ways: a click on a button cell comes as a control notification of
// IDC_GRID, while selection, double click and focus come as messages of their own. The partner
// picker and the period list also answer by message.
BEGIN_MESSAGE_MAP(CBillListDlg, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_LBUTTONUP()
ON_EN_CHANGE(CBillListDlg::IDC_PARTNER, &CBillListDlg::OnPartnerChange)
ON_EN_KILLFOCUS(CBillListDlg::IDC_PARTNER, &CBillListDlg::OnPartnerKillFocus)
ON_EN_SETFOCUS(CBillListDlg::IDC_PERIOD, &CBillListDlg::OnPeriodSetFocus)
ON_BN_CLICKED(CBillListDlg::IDC_PARTNER_PICK, &CBillListDlg::OnPartnerPick)
ON_BN_CLICKED(CBillListDlg::IDC_PERIOD_PICK, &CBillListDlg::OnPeriodPick)
ON_BN_CLICKED(CBillListDlg::IDC_QUERY, &CBillListDlg::OnQuery)
ON_BN_CLICKED(CBillListDlg::IDC_BACK, &CBillListDlg::OnBack)
ON_BN_CLICKED(CBillListDlg::IDC_PRINT, &CBillListDlg::OnPrint)
ON_BN_CLICKED(CBillListDlg::IDC_PREVIEW, &CBillListDlg::OnPreview)
ON_BN_CLICKED(CBillListDlg::IDC_EXPORT, &CBillListDlg::OnExport)
ON_NOTIFY(DTN_DATETIMECHANGE, CBillListDlg::IDC_FROM, &CBillListDlg::OnFromDateChange)
ON_NOTIFY(DTN_DATETIMECHANGE, CBillListDlg::IDC_TO, &CBillListDlg::OnToDateChange)
ON_CONTROL(SSN_BUTTONCLICKED, CBillListDlg::IDC_GRID, &CBillListDlg::OnGridButton)
ON_MESSAGE(CBillListDlg::WM_GRID_SELECT, &CBillListDlg::OnGridSelect)
ON_MESSAGE(CBillListDlg::WM_GRID_ACTIVATE, &CBillListDlg::OnGridActivate)
ON_MESSAGE(CBillListDlg::WM_GRID_FOCUS, &CBillListDlg::OnGridFocus)
ON_MESSAGE(CCompSelectDlg::WM_PARTNER_PICKED, &CBillListDlg::OnPartnerPicked)
ON_MESSAGE(CBillListDlg::WM_PERIOD_CHOSEN, &CBillListDlg::OnPeriodChosen)
END_MESSAGE_MAP()

CBillListDlg::CBillListDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// OnDestroy deletes the popups and sets both pointers to null, so these deletes do work only when
// the page object goes away without its window having been destroyed.
CBillListDlg::~CBillListDlg()
{
    delete m_pCompSelect;
    delete m_pDateList;
}

void CBillListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TITLE, m_btnTitle);
    DDX_Control(pDX, IDC_PARTNER_LABEL, m_lblPartner);
    DDX_Control(pDX, IDC_PARTNER, m_editPartner);
    DDX_Control(pDX, IDC_PARTNER_PICK, m_btnPartnerPick);
    DDX_Control(pDX, IDC_DATE_LABEL, m_lblDate);
    DDX_Control(pDX, IDC_PERIOD, m_editPeriod);
    DDX_Control(pDX, IDC_PERIOD_PICK, m_btnPeriodPick);
    DDX_Control(pDX, IDC_FROM_LABEL, m_lblFrom);
    DDX_Control(pDX, IDC_FROM, m_dtFrom);
    DDX_Control(pDX, IDC_TO_LABEL, m_lblTo);
    DDX_Control(pDX, IDC_TO, m_dtTo);
    DDX_Control(pDX, IDC_QUERY, m_btnQuery);
    DDX_Control(pDX, IDC_BACK, m_btnBack);
    DDX_Control(pDX, IDC_PRINT, m_btnPrint);
    DDX_Control(pDX, IDC_PREVIEW, m_btnPreview);
    DDX_Control(pDX, IDC_EXPORT, m_btnExport);
    DDX_Control(pDX, IDC_SCROLL_UP, m_btnScrollUp);
    DDX_Control(pDX, IDC_SCROLL_BAR, m_btnScrollBar);
    DDX_Control(pDX, IDC_SCROLL_DOWN, m_btnScrollDown);
    // The date members travel in both directions: into the pickers when the dialog starts, and
    // back out of them when the data is saved from the controls. They need a valid period before
    // the first exchange.
    DDX_DateTimeCtrl(pDX, IDC_FROM, m_tmFrom);
    DDX_DateTimeCtrl(pDX, IDC_TO, m_tmTo);
}

// The grids have no wrapper object, so their handles are looked up by control number at each use.
// The result is null until the page's window and its controls exist.
HWND CBillListDlg::BillGrid() const
{
    return ::GetDlgItem(m_hWnd, IDC_GRID);
}

HWND CBillListDlg::TotalGrid() const
{
    return ::GetDlgItem(m_hWnd, IDC_TOTAL_GRID);
}

// The order counts. InitPeriod comes before the base call because the base call runs
// DoDataExchange, which puts the dates into the pickers. Grids and skins come after it because the
// controls are attached only then.
BOOL CBillListDlg::OnInitDialog()
{
    InitPeriod();
    CDialog::OnInitDialog();
    InitGrids();
    InitSkins();
    m_dtFrom.SetTime(m_tmFrom);
    m_dtTo.SetTime(m_tmTo);
    m_editPeriod.SetWindowText(u"本月");

    // The mode must be set before the window is created, as titles and headings are chosen only
    // here. With neither of the two modes the page title stays blank and the cue is empty.
    m_strCue = IsSaleMode() || IsPurchaseMode() ? CString(kCue) : CString();
    if (IsSaleMode())
        m_btnTitle.SetWindowText(u"销售单列表");
    else if (IsPurchaseMode())
        m_btnTitle.SetWindowText(u"进货单列表");
    m_editPartner.SetTips(m_strCue);
    m_editPartner.SetTextLengLimit(100);
    m_editPartner.SetLimitText(100);

    // Period, cue and grids are set up by now, so the first load works on a complete page.
    LoadList();

    m_tooltip.Create(this, TRUE);
    m_tooltip.SetBehaviour(12);
    m_tooltip.SetCallbackHyperlink(m_hWnd, WM_TIP_LINK);
    m_tooltip.SetDelayTime(2, 3000);
    m_tooltip.SetDirection(16);

    SSSetColUserSortIndicator(BillGrid(), COL_DATE, 1);
    SSSetUserColAction(BillGrid(), 1);
    return TRUE;
}

// This month: from its first day to today.
void CBillListDlg::InitPeriod()
{
    const CString strToday = m_sysBll.GetTimeNowShort();
    m_tmTo = m_sysBll.CString2CTime(strToday);
    // The first eight characters keep year and month with the dashes: "2024-05-17" gives
    // "2024-05-" and then "2024-05-01". This relies on a two-digit month in the short date.
    m_tmFrom = m_sysBll.CString2CTime(strToday.Left(8) + u"01");
}

// Both grids get the same columns, because the totals line is a second grid placed right under the
// first and has to match it column by column.
void CBillListDlg::InitGrids()
{
    const HWND hGrid = BillGrid();
    const HWND hTotal = TotalGrid();
    CUtils::SetGridStandardLook(hGrid, FALSE, FALSE);
    // Column 0 is the row heading and is not counted, so the highest column number is passed, not
    // COL_COUNT.
    SSSetMaxCols(hGrid, COL_COUNT - 1);
    SSSetMaxRows(hGrid, m_nVisibleRows);
    SSSetRowHeightInPixels(hGrid, 0, kHeaderHeight);
    for (long row = 1; row <= m_nVisibleRows; ++row)
        SSSetRowHeightInPixels(hGrid, row, kRowHeight);
    const bool bSale = IsSaleMode();
    // The entries follow the Column enum by position. A column added there needs its heading here
    // and its share in ApplyColumnWidths at the same index.
    const char16_t* const headers[COL_COUNT] = {u"行号",
                                                u"单据日期",
                                                u"单据编号",
                                                bSale ? u"客户名称" : u"供应商名称",
                                                bSale ? u"销售金额" : u"进货金额",
                                                u"整单折后金额",
                                                bSale ? u"收款金额" : u"付款金额",
                                                u"结算账户",
                                                u"说明",
                                                u"制单人",
                                                u"ID",
                                                u"订单编号",
                                                u"营业员",
                                                u"操作",
                                                u"操作"};
    for (long col = 0; col < COL_COUNT; ++col)
        SSSetData(hGrid, col, 0, headers[col]);
    // The delete and change columns carry the same heading text, so merging equal neighbours shows
    // them under one heading.
    SSSetRowMerge(hGrid, SS_HEADER_ROWS, 2);

    CUtils::SetGridStandardLook(hTotal, FALSE, FALSE);
    SSSetMaxCols(hTotal, COL_COUNT - 1);
    SSSetMaxRows(hTotal, 1);
    // The totals grid's heading row gets no height, which leaves only the line with the sums
    // visible.
    SSSetRowHeightInPixels(hTotal, 0, 0);
    SSSetRowHeightInPixels(hTotal, 1, kTotalsHeight);
    // m_cellType is a work buffer: each call fills it and the next one applies it to a range. The
    // text type goes over the whole row first, then the currency type over the three amount
    // columns; the other way round, the text type would replace it.
    SSSetTypeStaticText(hTotal, &m_cellType, 131146);
    SSSetCellTypeRange(hTotal, 0, 1, COL_COUNT - 1, 1, &m_cellType);
    SSSetData(hTotal, 0, 1, u"合计");
    // Date, code and partner have no sum, so their three cells are joined into one blank cell
    // beside the label.
    SSAddCellSpan(hTotal, 1, 1, 3, 1);
    const int nMoney = g_pMainDlg != nullptr ? g_pMainDlg->m_nMoneyDecimals : 2;
    SSSetTypeCurrencyEx(hTotal, &m_cellType, 0x10C20000, nMoney, -999999999999.0, 999999999999.0, u'.', u',', FALSE,
                        TRUE);
    SSSetCellTypeRange(hTotal, COL_BILL_AMT, 1, COL_PAY_AMT, 1, &m_cellType);
}

void CBillListDlg::InitSkins()
{
    m_hTitleBitmap = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\childtitle.bmp");
    // The page can be set up without a main window; it then keeps its default fonts, as rights and
    // decimals elsewhere also fall back.
    if (g_pMainDlg != nullptr) {
        for (CWnd* pWnd : {static_cast<CWnd*>(&m_editPartner), static_cast<CWnd*>(&m_editPeriod),
                           static_cast<CWnd*>(&m_dtFrom), static_cast<CWnd*>(&m_dtTo)})
            pWnd->SetFont(&g_pMainDlg->m_font, TRUE);
    }
    m_btnTitle.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnTitle.SetFontType(800, 0);
    m_btnTitle.SetColor(kTitleText, kTitleText);
    m_btnTitle.SetAlignLeft(TRUE);

    const CString strWork = m_wts.GetWorkPath(0);
    for (CSkinBtn* pDrop : {&m_btnPartnerPick, &m_btnPeriodPick}) {
        pDrop->SetWindowText(u"");
        pDrop->SetImage(strWork + u"\\Skin2\\droparrow_normal.bmp", strWork + u"\\Skin2\\droparrow_on.bmp",
                        strWork + u"\\Skin2\\droparrow_press.bmp", strWork + u"\\Skin2\\droparrow_disable.bmp", 0);
    }
    m_btnPrint.SetPrintButtonMode(0);
    m_btnPreview.SetPrintButtonMode(1);

    SkinBarPictures(m_btnScrollUp, m_btnScrollBar, m_btnScrollDown, strWork);
    m_btnScrollUp.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnScrollBar.SetHoverCursor(static_cast<HICON>(nullptr));
}

// ---- layout ----

void CBillListDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // Size messages can arrive before the controls are attached, and the export button's handle
    // serves as the sign that they are. A minimised window is skipped because its size of zero
    // would squeeze the layout.
    if (m_btnExport.GetSafeHwnd() == nullptr || nType == SIZE_MINIMIZED)
        return;
    LayoutControls(cx, cy);
}

// Places everything from the client size. The grids are hidden while rows, widths and positions
// change, so no half-finished state shows, and they come back at the end.
void CBillListDlg::LayoutControls(int cx, int cy)
{
    const HWND hGrid = BillGrid();
    const HWND hTotal = TotalGrid();
    ::ShowWindow(hGrid, SW_HIDE);
    ::ShowWindow(hTotal, SW_HIDE);

    m_btnTitle.MoveWindow(CRect(20, 5, 120, 29), TRUE);
    // The filter bar is aligned to the right edge. At a width of 1000 it starts at 278, and the
    // query button ends at 992, 8 pixels short of the edge.
    const int x0 = cx - 722;
    // Left and right are offsets from x0. The partner and "from" labels get equal values, hence no
    // width, and stay out of sight.
    const struct {
        CWnd* wnd;
        int left, right;
    } bar[] = {{&m_lblPartner, 0, 0},  {&m_editPartner, 1, 318},  {&m_btnPartnerPick, 318, 343},
               {&m_lblDate, 348, 378}, {&m_editPeriod, 379, 429}, {&m_btnPeriodPick, 429, 454},
               {&m_lblFrom, 454, 454}, {&m_dtFrom, 455, 545},     {&m_lblTo, 546, 558},
               {&m_dtTo, 559, 649},    {&m_btnQuery, 654, 714}};
    for (const auto& item : bar)
        item.wnd->MoveWindow(CRect(x0 + item.left, 5, x0 + item.right, 29), TRUE);
    m_btnQuery.SetWindowText(u"查询(&Q)");

    m_btnBack.MoveWindow(CRect(5, 40, 83, 65), TRUE);
    // Remembers where the button row ends, so that export closes the gap when printing is not
    // allowed: it spans 203 to 281 beside the print buttons and 93 to 171 without them.
    int nLastRight = 83;
    const bool bPrint = g_pMainDlg != nullptr && g_pMainDlg->HasRight(RightCode(u"0303", u"0403"));
    if (bPrint) {
        m_btnPrint.MoveWindow(CRect(93, 40, 153, 65), TRUE);
        m_btnPreview.MoveWindow(CRect(153, 40, 193, 65), TRUE);
        nLastRight = 193;
    }
    m_btnPrint.ShowWindow(bPrint ? SW_SHOW : SW_HIDE);
    m_btnPreview.ShowWindow(bPrint ? SW_SHOW : SW_HIDE);
    const bool bExport = g_pMainDlg != nullptr && g_pMainDlg->HasRight(RightCode(u"0304", u"0404"));
    if (bExport)
        m_btnExport.MoveWindow(CRect(nLastRight + 10, 40, nLastRight + 88, 65), TRUE);
    m_btnExport.ShowWindow(bExport ? SW_SHOW : SW_HIDE);

    m_nGridTop = 65 + 8;
    // The 51 is the heading height plus the totals height, 26 + 25, and must follow them. At a
    // height of 700 with the default margin, (700 - 36 - 73 - 51) / 22 gives 24 rows. A small
    // window still gets the minimum, even if the grid then runs past its bottom.
    m_nVisibleRows = std::max((cy - m_nBottomMargin - m_nGridTop - 51) / kRowHeight, m_nMinRows);
    const long nRows = SSGetMaxRows(hGrid);
    // A list longer than the page gets one more row, whose 22 pixels may come out of the bottom
    // margin; with the default 36 at least 14 remain. At the minimum row count this is not done.
    if (nRows > m_nVisibleRows && m_nVisibleRows > m_nMinRows)
        ++m_nVisibleRows;
    // The row count is only ever raised here, to fill the page with blank rows. When the grid
    // already has more rows than fit, it is left alone, so no bill is cut off.
    if (m_nVisibleRows >= nRows) {
        SSSetMaxRows(hGrid, m_nVisibleRows);
        for (long row = 1; row <= m_nVisibleRows; ++row)
            SSSetRowHeightInPixels(hGrid, row, kRowHeight);
        NumberRows();
    }
    const int nGridBottom = m_nGridTop + m_nVisibleRows * kRowHeight + kHeaderHeight;
    ::MoveWindow(hGrid, 0, m_nGridTop, cx, nGridBottom - m_nGridTop, TRUE);
    ::MoveWindow(hTotal, 0, nGridBottom, cx, kTotalsHeight, TRUE);
    // The width has to be stored before the next two calls, which both read it. The scroll bar
    // also measures the totals grid, so that grid must already be at its new place.
    m_nGridWidth = cx;
    ApplyColumnWidths();
    LayoutScrollBar();
    ::ShowWindow(hGrid, SW_SHOW);
    ::ShowWindow(hTotal, SW_SHOW);
    Invalidate(FALSE);
}

void CBillListDlg::ApplyColumnWidths()
{
    const bool bHidden = AmountsHidden();
    const bool bSale = IsSaleMode();
    const bool bDelete = g_pMainDlg != nullptr && g_pMainDlg->HasRight(RightCode(u"0302", u"0402"));
    const bool bChange = g_pMainDlg != nullptr && g_pMainDlg->HasRight(RightCode(u"0306", u"0406"));
    // The partner column has -1 in place of a share. The others add up to 0.93 at most, in a sales
    // list with both row actions allowed, so room is left for it. When amounts are hidden their
    // three columns shrink to nothing and the remark doubles from 0.09 to 0.18.
    const double shares[COL_COUNT] = {0.05,
                                      0.08,
                                      0.1,
                                      -1,
                                      bHidden ? 0 : 0.09,
                                      bHidden ? 0 : 0.1,
                                      bHidden ? 0 : 0.09,
                                      0.08,
                                      bHidden ? 0.18 : 0.09,
                                      0,
                                      0,
                                      bSale ? 0.09 : 0,
                                      bSale ? 0.06 : 0,
                                      bDelete ? 0.05 : 0,
                                      bChange ? 0.05 : 0};
    // The same shares and the same width go to both grids, which keeps each sum under its column.
    CUtils::SetColumnWidthsByShareEx(BillGrid(), m_nGridWidth, COL_COUNT, shares, kShareReserve);
    CUtils::SetColumnWidthsByShareEx(TotalGrid(), m_nGridWidth, COL_COUNT, shares, kShareReserve);
}

// The drawn bar stands in for the grid's own while every row fits.
void CBillListDlg::LayoutScrollBar()
{
    CRect totals;
    ::GetWindowRect(TotalGrid(), &totals);
    // The window rectangle comes in screen coordinates, while MoveWindow needs the page's own. The
    // bar runs from the top of the grid to the bottom of the totals line.
    ScreenToClient(&totals);
    const int left = m_nGridWidth - kScrollWidth;
    const int bottom = totals.bottom;
    m_btnScrollUp.MoveWindow(CRect(left, m_nGridTop, m_nGridWidth, m_nGridTop + kScrollEnd), TRUE);
    m_btnScrollDown.MoveWindow(CRect(left, bottom - kScrollEnd, m_nGridWidth, bottom), TRUE);
    m_btnScrollBar.MoveWindow(CRect(left, m_nGridTop + kScrollEnd, m_nGridWidth, bottom - kScrollEnd), TRUE);
    const int nShow = m_nVisibleRows >= SSGetMaxRows(BillGrid()) ? SW_SHOW : SW_HIDE;
    for (CSkinBtn* part : {&m_btnScrollUp, &m_btnScrollBar, &m_btnScrollDown}) {
        part->ShowWindow(nShow);
        // The bar overlaps the grids, which are its siblings, so it is raised above them.
        // Position, size and activation stay untouched, so raising it does not activate anything.
        if (nShow == SW_SHOW)
            part->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// ---- painting ----

BOOL CBillListDlg::OnEraseBkgnd(CDC*)
{
    // Reports the background as done, since OnPaint draws the page through an offscreen picture;
    // erasing first would make it flicker.
    return TRUE;
}

void CBillListDlg::OnPaint()
{
    // Uses the grid top from the last layout, so a change of m_nGridTop needs a repaint, which
    // LayoutControls asks for at its end.
    OffscreenPaint::PaintListPage(this, m_wts, m_hTitleBitmap, m_nGridTop);
}

void CBillListDlg::OnDestroy()
{
    // A popup may never have been made, or may exist without a window, so both are tested. The
    // window is destroyed before its object is deleted, and the pointers are cleared because the
    // destructor deletes them again.
    for (CWnd* pPopup : {static_cast<CWnd*>(m_pCompSelect), static_cast<CWnd*>(m_pDateList)}) {
        if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
            pPopup->DestroyWindow();
    }
    delete m_pCompSelect;
    m_pCompSelect = nullptr;
    delete m_pDateList;
    m_pDateList = nullptr;
    CDialog::OnDestroy();
}
