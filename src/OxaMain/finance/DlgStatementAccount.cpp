// CDlgStatementAccount: the template and the message map, the page's set-up,
// grid, layout, period, keys, grid events and painting.
#include "finance/DlgStatementAccount.h"

#include "framework/CompSelectDlg.h"
#include "framework/DecorativeBar.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageSteps.h"
#include "framework/PageTemplate.h"
#include "framework/PopupSupport.h"
#include "framework/ReportFrameRules.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <Widgetry/SkinImage.h>

#include <platform/kits/Grid.h>
#include <platform/mfc/DialogTemplate.h>

#include <algorithm>

using D = CDlgStatementAccount;
using namespace statement;

// The grid reports in two ways: the SSM_ entries are messages with parameters, the SSN_ entries
// are control notifications tied to IDC_GRID whose handlers get no arguments and must ask the grid
// for its active cell.
BEGIN_MESSAGE_MAP(CDlgStatementAccount, CDialog)
// the window (this file)
ON_BN_CLICKED(IDC_STATISTICS, &CDlgStatementAccount::OnStatistics)
ON_BN_CLICKED(IDC_PERIOD_DROP, &CDlgStatementAccount::OnPeriodList)
ON_EN_SETFOCUS(IDC_PERIOD, &CDlgStatementAccount::OnPeriodSetFocus)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_START_DATE, &CDlgStatementAccount::OnStartDateChange)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_END_DATE, &CDlgStatementAccount::OnEndDateChange)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_MESSAGE(popups::kMsgChoiceWritten, &CDlgStatementAccount::OnListChoice)
ON_MESSAGE(SSM_DBLCLK, &CDlgStatementAccount::OnGridDoubleClick)
ON_MESSAGE(SSM_CLICK, &CDlgStatementAccount::OnGridClick)
ON_MESSAGE(SSM_KEYDOWN, &CDlgStatementAccount::OnGridKey)
ON_CONTROL(SSN_BUTTONCLICKED, IDC_GRID, &CDlgStatementAccount::OnGridButton)
ON_CONTROL(SSN_KILLFOCUS, IDC_GRID, &CDlgStatementAccount::OnGridKillFocus)
// the partner box and the build (DlgStatementAccountQuery.cpp)
ON_BN_CLICKED(IDC_PARTNER_DROP, &CDlgStatementAccount::OnPartnerDrop)
ON_EN_CHANGE(IDC_PARTNER, &CDlgStatementAccount::OnPartnerChange)
ON_EN_KILLFOCUS(IDC_PARTNER, &CDlgStatementAccount::OnPartnerKillFocus)
ON_MESSAGE(CCompSelectDlg::WM_PARTNER_PICKED, &CDlgStatementAccount::OnPartnerPicked)
ON_MESSAGE(WM_OPEN_STATEMENT, &CDlgStatementAccount::OnOpenStatement)
// printing and the export (DlgStatementAccountOutput.cpp)
ON_BN_CLICKED(IDC_PRINT, &CDlgStatementAccount::OnPrint)
ON_BN_CLICKED(IDC_PREVIEW, &CDlgStatementAccount::OnPreview)
ON_BN_CLICKED(IDC_EXPORT, &CDlgStatementAccount::OnExport)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kBandKey = RGB(0, 0, 0);
constexpr int kHeaderHeight = 26;
// Used both to set the row height and to work out how many rows fit, so the grid's window ends on
// a whole row.
constexpr int kRowHeight = 23;
// The frame's variation, the layout and the painting all take the grid's top from here and must
// agree. It has to stay below the action band, whose buttons end at 67.
constexpr int kGridTop = 77;

using pagetemplate::Hidden;
using pagetemplate::Item;
using pagetemplate::kButton;
using pagetemplate::kEdit;
using pagetemplate::kLabel;
using pagetemplate::kShown;

// Every control is placed by LayoutPage; the template makes them.
platform::DialogTemplate StatementTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Page();
    dialog.items = {
        Item(D::IDC_CAPTION, u"Button", u"", kButton),
        Item(D::IDC_PARTNER_LABEL, u"Static", u"", kLabel | SS_RIGHT),
        Item(D::IDC_PARTNER, u"Edit", u"", kEdit),
        Item(D::IDC_PARTNER_DROP, u"Button", u"", kButton),
        Item(D::IDC_DATE_LABEL, u"Static", u"日期：", Hidden(kLabel)),
        Item(D::IDC_PERIOD, u"Edit", u"", kEdit | ES_READONLY),
        Item(D::IDC_PERIOD_DROP, u"Button", u"", kButton),
        Item(D::IDC_START_DATE, u"SysDateTimePick32", u"", kShown | WS_TABSTOP),
        Item(D::IDC_TO_LABEL, u"Static", u"至", kLabel | SS_CENTER),
        Item(D::IDC_END_DATE, u"SysDateTimePick32", u"", kShown | WS_TABSTOP),
        Item(D::IDC_STATISTICS, u"Button", u"统计(&S)", kButton),
        Item(D::IDC_EXPORT, u"Button", u"导出(&E)", kButton),
        Item(D::IDC_PRINT, u"Button", u"打印(&P)", kButton),
        Item(D::IDC_PREVIEW, u"Button", u"预览", kButton),
        Item(D::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP),
        Item(D::IDC_BAR_UP, u"Button", u"", kShown | BS_OWNERDRAW),
        Item(D::IDC_BAR, u"Button", u"", kShown | BS_OWNERDRAW),
        Item(D::IDC_BAR_DOWN, u"Button", u"", kShown | BS_OWNERDRAW),
    };
    return dialog;
}

// Constructed with the other statics of the program, so the template is registered under IDD
// before a page is created with that id.
const platform::DialogTemplateRegistrar g_statementTemplate(CDlgStatementAccount::IDD, StatementTemplate());

// The handle is tested first because GetFocus returns null when no window of this thread has the
// focus; a control not yet created would otherwise compare equal to it and count as focused.
bool FocusOn(const CWnd& wnd)
{
    return wnd.GetSafeHwnd() != nullptr && ::GetFocus() == wnd.GetSafeHwnd();
}

// Tells the shared frame which controls of this dialog it works with. The partner label, box and
// drop button and the date label are not among them; DoDataExchange binds those in the page
// itself.
ReportFrameIds FrameIds()
{
    ReportFrameIds ids;
    ids.title = D::IDC_CAPTION;
    ids.periodEdit = D::IDC_PERIOD;
    ids.periodDrop = D::IDC_PERIOD_DROP;
    ids.startDate = D::IDC_START_DATE;
    ids.toLabel = D::IDC_TO_LABEL;
    ids.endDate = D::IDC_END_DATE;
    ids.query = D::IDC_STATISTICS;
    ids.exportButton = D::IDC_EXPORT;
    ids.print = D::IDC_PRINT;
    ids.preview = D::IDC_PREVIEW;
    ids.grid = D::IDC_GRID;
    ids.barUp = D::IDC_BAR_UP;
    ids.barMid = D::IDC_BAR;
    ids.barDown = D::IDC_BAR_DOWN;
    return ids;
}

// No chart, the start alone corrected, the period printed as BillSdt and BillEdt, one copy a print.
ReportFrameVariation FrameVariation(const ModeTexts& texts)
{
    ReportFrameVariation variation;
    variation.title = texts.pszTitle;
    // The same right edge that LayoutPage gives the title button; change both together.
    variation.titleRight = 95;
    variation.gridTop = kGridTop;
    variation.hasChart = false;
    variation.correctEndYear = false;
    variation.highlightRows = false;
    variation.periodStartName = u"BillSdt";
    variation.periodEndName = u"BillEdt";
    variation.keepCopies = false;
    variation.exportRight = texts.pszExportRight;
    variation.printRight = texts.pszPrintRight;
    return variation;
}

// Shares of the grid's width less its scroll bar; the code column only with "cfg.IsProdCode".
void ColumnShares(double (&shares)[kColumnCount + 1])
{
    const bool bProdCode = g_pMainDlg != nullptr && g_pMainDlg->m_nIsProdCode != 0;
    // One share for each column, starting with the row number in column 0. The positive shares add
    // up to 0.89 with the code column and 0.81 without it, so a wider column must be paid for
    // within what remains to 1. The last column, headed BillID, has share 0.
    const double values[kColumnCount + 1] = {
        0.05, bProdCode ? 0.08 : 0, -1, 0.06, 0.08, 0.08, 0.08, 0.08, 0.08, 0.1, 0.1, 0.1, 0};
    std::copy(std::begin(values), std::end(values), std::begin(shares));
}

} // namespace

// m_nMode has to be declared before m_frame in the class: members are initialised in order of
// declaration, and the frame's variation is made from the texts of that mode.
CDlgStatementAccount::CDlgStatementAccount(const CString& strMode, CWnd* pParent)
    : CDialog(IDD, pParent), m_nMode(ModeOfText(strMode)),
      m_frame(*this, FrameIds(), FrameVariation(TextsOf(m_nMode)), nullptr)
{
    // Enter on the partner's drop button opens the picker, as on the frame's buttons.
    m_frame.m_enterButtons.push_back(IDC_PARTNER_DROP);
}

// The picker goes with the window (OnDestroy); this only catches a page never shown.
CDlgStatementAccount::~CDlgStatementAccount()
{
    delete m_pPartnerPicker;
}

HWND CDlgStatementAccount::StatementGrid() const
{
    // Null until the window exists, which lets SetUpGrid, LayoutPage and PlaceGridBar return
    // quietly when called too early.
    return m_hWnd != nullptr ? ::GetDlgItem(m_hWnd, IDC_GRID) : nullptr;
}

void CDlgStatementAccount::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    m_frame.Exchange(pDX);
    DDX_Control(pDX, IDC_PARTNER_LABEL, m_lblPartner);
    DDX_Control(pDX, IDC_PARTNER, m_edPartner);
    DDX_Control(pDX, IDC_PARTNER_DROP, m_btnPartnerDrop);
    DDX_Control(pDX, IDC_DATE_LABEL, m_lblDate);
}

BOOL CDlgStatementAccount::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the control members to their windows.
    // Everything below works on those members, so it cannot move above this line.
    CDialog::OnInitDialog();
    // The frame's opening: fonts, skins, the title, the split print button, 本月, the hint, output off.
    m_frame.Open();
    m_hBandSkin = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\elseoprate.bmp");
    m_btnPartnerDrop.SetWindowText(u"");
    popups::SetDropArrow(m_btnPartnerDrop, m_frame.m_strWorkPath);
    m_lblPartner.SetWindowText(Texts().pszPartnerLabel);
    // LayoutPage gives this label no place, so it has to stay hidden; shown, it would sit wherever
    // the template put it.
    m_lblDate.ShowWindow(SW_HIDE);
    CReportFrame::UseStandardFont({&m_edPartner, &m_lblPartner, &m_lblDate});

    SetUpGrid();
    m_partnerBalloon.Create(this, TRUE);
    m_edPartner.SetTips(Texts().pszHint);
    // No statement until 统计: the page waits for a partner.
    return TRUE;
}

// ---- the grid ----

void CDlgStatementAccount::SetUpGrid()
{
    const HWND hGrid = StatementGrid();
    if (hGrid == nullptr)
        return;
    CUtils::SetGridStandardLook(hGrid, FALSE, FALSE);
    SSSetMaxCols(hGrid, kColumnCount);
    // Changes only the heading of the price column; its cell type and decimals are the same either
    // way.
    const bool bEachDiscount = g_pMainDlg != nullptr && g_pMainDlg->m_nIsUseEachDiscount != 0;
    const char16_t* const headers[kColumnCount + 1] = {u"行号",
                                                       u"货品代码",
                                                       u"品名规格",
                                                       u"单位",
                                                       u"数量",
                                                       bEachDiscount ? u"折后价" : u"原价",
                                                       u"金额",
                                                       u"备注",
                                                       u"整单折扣金额",
                                                       Texts().pszIncreaseHeader,
                                                       Texts().pszPaidHeader,
                                                       Texts().pszEndHeader,
                                                       u"BillID"};
    for (long col = 0; col <= kColumnCount; ++col)
        SSSetData(hGrid, col, 0, headers[col]);
    SSSetRowHeightInPixels(hGrid, SS_ALL, kRowHeight);
    SSSetRowHeightInPixels(hGrid, 0, kHeaderHeight);

    // Column-wide types, so rows the grid gains later take them too.
    const int nCount = g_pMainDlg != nullptr ? g_pMainDlg->m_nCountDecimals : 2;
    const int nPrice = g_pMainDlg != nullptr ? g_pMainDlg->m_nPriceDecimals : 2;
    // One structure is refilled for each kind of cell, so every SSSetType call must be followed by
    // its SSSetCellTypeRange before the next kind overwrites it.
    SS_CELLTYPE type;
    SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER);
    for (long col : {kColCode, kColName, kColUnit, kColRemark, kColProductId})
        SSSetCellTypeRange(hGrid, col, SS_ALL, col, SS_ALL, &type);
    // Quantity and price share one range, from -100,000,000 to 10,000,000,000, and differ only in
    // their decimals, which come from the main window's settings or are 2 without it.
    SSSetTypeFloat(hGrid, &type, SSS_RIGHT_NUMBER | SSS_VCENTER_NUMBER, nCount, -100000000.0, 10000000000.0, u'.', u',',
                   FALSE);
    SSSetCellTypeRange(hGrid, kColQty, SS_ALL, kColQty, SS_ALL, &type);
    SSSetTypeFloat(hGrid, &type, SSS_RIGHT_NUMBER | SSS_VCENTER_NUMBER, nPrice, -100000000.0, 10000000000.0, u'.', u',',
                   FALSE);
    SSSetCellTypeRange(hGrid, kColPrice, SS_ALL, kColPrice, SS_ALL, &type);
    SSSetTypeCurrencyEx(hGrid, &type, SSS_RIGHT_NUMBER | SSS_VCENTER_NUMBER | SSS_SEPARATOR, 2, -999999999999.0,
                        999999999999.0, u'.', u',', FALSE, TRUE);
    for (long col : {kColAmount, kColDiscount, kColIncrease, kColPaid, kColEnd})
        SSSetCellTypeRange(hGrid, col, SS_ALL, col, SS_ALL, &type);
    SetGridRows(m_nVisibleRows);
}

// Sets the row count and numbers the rows from 1. Both callers in these functions have checked the
// grid's handle already. An unchanged count returns at once, so repeated sizing does not renumber
// the grid.
void CDlgStatementAccount::SetGridRows(long nRows)
{
    const HWND hGrid = StatementGrid();
    if (SSGetMaxRows(hGrid) == nRows)
        return;
    SSSetMaxRows(hGrid, nRows);
    pagesteps::NumberRows(hGrid, 1, nRows);
}

// ---- layout ----

void CDlgStatementAccount::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the dialog is being created, before the controls are attached. A
    // minimised window has no useful client area, and laying it out would cut the grid down to a
    // single row.
    if (nType == SIZE_MINIMIZED || m_edPartner.GetSafeHwnd() == nullptr)
        return;
    LayoutPage();
}

// Places everything from the current client size and can be run again at any time. The grid is
// hidden while its rows, size and column widths change and is shown once they fit together.
void CDlgStatementAccount::LayoutPage()
{
    const HWND hGrid = StatementGrid();
    if (GetSafeHwnd() == nullptr || hGrid == nullptr || m_edPartner.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();
    ::ShowWindow(hGrid, SW_HIDE);

    // The top band: the title on the left, the rest from the right edge.
    constexpr int kTop = 3, kBottom = 27;
    pagesteps::Place(m_frame.m_btnTitle, 15, kTop, 95, kBottom);
    // Listed from the right edge leftwards, in step with the pieces below: entry i of one
    // describes entry i of the other. A control added to one list needs its piece at the same
    // place in the other.
    CWnd* const bar[] = {
        &m_frame.m_btnQuery, &m_frame.m_dtEnd,  &m_frame.m_lblTo, &m_frame.m_dtStart, &m_frame.m_btnPeriodDrop,
        &m_frame.m_edPeriod, &m_btnPartnerDrop, &m_edPartner,     &m_lblPartner};
    const std::vector<reportframe::BarPiece> pieces = {{60, 10}, {85, 10}, {12, 1},  {85, 1}, {25, 0},
                                                       {50, 0},  {25, 10}, {200, 0}, {50, 0}};
    const std::vector<CRect> places = reportframe::PlaceLeftwards(W, kTop, kBottom, pieces);
    for (std::size_t i = 0; i < places.size(); ++i)
        pagesteps::Place(*bar[i], places[i].left, places[i].top, places[i].right, places[i].bottom);

    // The action band: export, print and preview at their places, each shown only with its right.
    pagesteps::Place(m_frame.m_btnExport, 10, 42, 60, 67);
    pagesteps::Place(m_frame.m_btnPrint, 70, 42, 130, 67);
    pagesteps::Place(m_frame.m_btnPreview, 130, 42, 170, 67);
    m_frame.ApplyRights();

    // The grid: the rows that fit, one more when more than 16 fit and the statement is longer.
    const int nHeader = SSGetRowHeightInPixels(hGrid, 0);
    // With a client height of 600 and a header of 26, (600 - 15 - 77 - 26) / 23 gives 20 rows; if
    // the grid already holds 30 rows, the next test makes that 21. The lower bound of 1 keeps a
    // row in a very low window, where the division gives 0 or less.
    int nFit = std::max((H - 15 - kGridTop - nHeader) / kRowHeight, 1);
    if (nFit > 16 && nFit < SSGetMaxRows(hGrid))
        ++nFit;
    m_nVisibleRows = nFit;
    // Short statements are filled up with blank rows and long ones keep all of theirs: 5 data rows
    // with 21 visible give 21 rows, 30 data rows give 30.
    SetGridRows(std::max(m_nVisibleRows, m_nDataRows));
    ::MoveWindow(hGrid, 0, kGridTop, W, nHeader + kRowHeight * m_nVisibleRows, TRUE);
    double shares[kColumnCount + 1];
    ColumnShares(shares);
    CUtils::SetColumnWidthsByShare(hGrid, W, kColumnCount + 1, shares);
    // Comes after the rows are set, because it compares m_nVisibleRows with the grid's row count
    // to decide whether the drawn bar shows.
    PlaceGridBar();
    ::ShowWindow(hGrid, SW_SHOW);
    ::InvalidateRect(hGrid, nullptr, TRUE);
    Invalidate(FALSE);
}

// The drawn bar stands in for the grid's scroll bar while every row fits.
void CDlgStatementAccount::PlaceGridBar()
{
    const HWND hGrid = StatementGrid();
    if (hGrid == nullptr)
        return;
    PlaceDecorativeBar(*this, hGrid, m_frame.m_btnBarUp, m_frame.m_btnBarMid, m_frame.m_btnBarDown,
                       reportframe::DrawnBarShows(false, m_nVisibleRows, SSGetMaxRows(hGrid)));
}

// ---- the period ----

void CDlgStatementAccount::OnStatistics()
{
    QueryStatement();
}

void CDlgStatementAccount::OnPeriodList()
{
    // UpdateData runs DoDataExchange, and with it the frame's own Exchange, before the frame
    // handles the drop button.
    UpdateData(TRUE);
    m_frame.OnPeriodDrop();
}

// The list hands the focus back here after a choice: the dates it wrote are read back then.
void CDlgStatementAccount::OnPeriodSetFocus()
{
    UpdateData(TRUE);
    m_frame.OnPeriodFocus();
}

LRESULT CDlgStatementAccount::OnListChoice(WPARAM, LPARAM lParam)
{
    // The choice travels in lParam; what it means for the dates is left to the frame.
    m_frame.OnListChoice(static_cast<int>(lParam));
    return 0;
}

void CDlgStatementAccount::OnStartDateChange(NMHDR*, LRESULT* pResult)
{
    m_frame.OnStartChange();
    if (pResult != nullptr)
        *pResult = 0;
}

void CDlgStatementAccount::OnEndDateChange(NMHDR*, LRESULT* pResult)
{
    m_frame.OnEndChange();
    if (pResult != nullptr)
        *pResult = 0;
}

// ---- keys ----

BOOL CDlgStatementAccount::PreTranslateMessage(MSG* pMsg)
{
    // The balloons see the message before any return below, since a tooltip follows the mouse only
    // through relayed events. The handle is tested because messages can come through before
    // OnInitDialog has created them.
    for (CPPToolTip* pBalloon : {&m_frame.m_hint, &m_partnerBalloon}) {
        if (pBalloon->GetSafeHwnd() != nullptr)
            pBalloon->RelayEvent(pMsg);
    }
    // The partner box first: its picker takes the wheel, Enter and the arrows while it shows; Enter goes no
    // further from the box.
    const bool bInPartner = FocusOn(m_edPartner);
    if (CCompSelectDlg::TakeBoxMessage(m_pPartnerPicker, *pMsg, bInPartner))
        return TRUE;
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);

    switch (pMsg->wParam) {
    case VK_RETURN:
        if (bInPartner)
            return TRUE;
        break;
    case VK_DOWN:
    case VK_UP:
        // Moving through the grid's rows hides the partner balloon, but the key is not used up: it
        // goes on to the frame.
        if (pagesteps::FocusInGrid(StatementGrid()))
            m_partnerBalloon.HideTooltip();
        break;
    default:
        break;
    }
    // The frame has to come before the base class, whose dialog handling takes keys such as Enter,
    // Tab and the arrows for itself.
    if (m_frame.HandleKey(pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// ---- the grid's events ----

LRESULT CDlgStatementAccount::OnGridDoubleClick(WPARAM, LPARAM)
{
    UpdateData(TRUE);
    const HWND hGrid = StatementGrid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    // Keeps the row and moves to the name column, so a double click on the amount in row 4 ends on
    // the name in row 4.
    SSSetActiveCell(hGrid, kColName, nRow);
    return 0;
}

LRESULT CDlgStatementAccount::OnGridClick(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CDlgStatementAccount::OnGridKey(WPARAM, LPARAM)
{
    return 0;
}

void CDlgStatementAccount::OnGridButton()
{
    const HWND hGrid = StatementGrid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    // Column 0 is the row number, so the active cell leaves the button while its row stays the
    // same.
    SSSetActiveCell(hGrid, 0, nRow);
}

void CDlgStatementAccount::OnGridKillFocus()
{
    // Both balloons are tied to work in the grid and would otherwise stay on the screen after the
    // focus has gone elsewhere.
    m_frame.HideHint();
    m_partnerBalloon.HideTooltip();
}

// ---- painting and the end ----

BOOL CDlgStatementAccount::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased so that Windows does not fill it first; OnPaint draws the
    // page through an offscreen picture, and a fill before it would flicker.
    return TRUE;
}

void CDlgStatementAccount::OnPaint()
{
    OffscreenPaint::PaintListPage(this, m_wts, m_frame.m_hTitleStrip, kGridTop, 0, m_hBandSkin, 79, 199, kBandKey);
}

void CDlgStatementAccount::OnDestroy()
{
    // While WM_DESTROY is handled the page and its child windows still exist, so the picker and
    // the frame are released here and not left to the destructor, which runs after the windows are
    // gone.
    CDialog::OnDestroy();
    popups::FreeMade(m_pPartnerPicker);
    m_frame.Destroy();
}
