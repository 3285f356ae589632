// CAccBillQeuryDlg: the page — template, grids, look, layout and painting, the
// query, the period and the start date, the row highlight, the row buttons
// 删除 and 修改 and the hand-over of a bill to the entry page.
#include "finance/AccBillQeuryDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "finance/AccBillQueryRules.h"
#include "framework/DateListDlg.h"
#include "framework/DecorativeBar.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageSteps.h"
#include "framework/PageTemplate.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>
#include <Widgetry/SkinImage.h>

#include <MVBLL/SysBLL.h>

#include <platform/LastError.h>

#include <algorithm>

namespace {

using D = CAccBillQeuryDlg;
namespace bc = billquerycol;

constexpr COLORREF kTitleText = 0x3C3C3C;
constexpr COLORREF kBackground = 0xFAFAFA;
constexpr COLORREF kRule = 0xB2B2B2;
// A COLORREF keeps blue in its highest colour byte, so 0x800000 is blue 128 with no red or green.
constexpr COLORREF kButtonText = 0x800000; // navy
// These heights, in pixels, size the grid's rows in SetupGrids and also go into the grid height in
// LayoutControls. Changing a row height elsewhere would leave the totals row out of place.
constexpr int kHeaderHeight = 26;
constexpr int kRowHeight = 25;
constexpr int kTotalsHeight = 25;
// Bounds the currency cells of both grids on either side of zero.
constexpr double kAmountLimit = 1e15;

// Every control is placed again in OnSize; the template only names them.
platform::DialogTemplate BillQueryTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Page();
    using pagetemplate::kButton;
    using pagetemplate::kShown;
    dialog.items = {
        {D::IDC_TITLE, u"BUTTON", u"", kButton, 0, 10, 3, 60, 14},
        {D::IDC_PARTNER_LABEL, u"STATIC", u"供应商名称：", kShown, 0, 0, 0, 0, 0},
        {D::IDC_SEARCH, u"EDIT", u"", kShown | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 100, 3, 150, 14},
        {D::IDC_DATE_LABEL, u"STATIC", u"日期", kShown, 0, 265, 5, 15, 12},
        {D::IDC_PERIOD, u"EDIT", u"", kShown | WS_BORDER | WS_TABSTOP | ES_READONLY, 0, 280, 3, 25, 14},
        {D::IDC_PERIOD_PICK, u"BUTTON", u"", kButton, 0, 305, 3, 12, 14},
        {D::IDC_FROM_LABEL, u"STATIC", u"从", kShown, 0, 0, 0, 0, 0},
        {D::IDC_FROM, u"SysDateTimePick32", u"", kShown | WS_TABSTOP, 0, 318, 3, 45, 14},
        {D::IDC_TO_LABEL, u"STATIC", u"至", kShown, 0, 364, 5, 6, 12},
        {D::IDC_TO, u"SysDateTimePick32", u"", kShown | WS_TABSTOP, 0, 371, 3, 45, 14},
        {D::IDC_QUERY, u"BUTTON", u"查询(&Q)", kButton, 0, 420, 3, 30, 14},
        {D::IDC_BACK, u"BUTTON", u"返回(&B)", kButton, 0, 3, 22, 40, 14},
        {D::IDC_PRINT, u"BUTTON", u"打印(&P)", kButton, 0, 48, 22, 30, 14},
        {D::IDC_PREVIEW, u"BUTTON", u"预览", kButton, 0, 78, 22, 20, 14},
        {D::IDC_EXPORT, u"BUTTON", u"导出(&E)", kButton, 0, 104, 22, 40, 14},
        {D::IDC_LIST_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP, 0, 0, 40, 640, 300},
        {D::IDC_TOTAL_GRID, SS_CLASSNAME, u"", kShown, 0, 0, 340, 640, 14},
        {D::IDC_BAR_UP, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 630, 40, 8, 10},
        {D::IDC_BAR, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 630, 50, 8, 280},
        {D::IDC_BAR_DOWN, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 630, 330, 8, 10},
    };
    return dialog;
}

// Registers the template during static initialisation, so it is there before a dialog is
// constructed with this IDD.
const platform::DialogTemplateRegistrar g_billQueryTemplate(CAccBillQeuryDlg::IDD, BillQueryTemplate());

// Read from the main window at each call, so a changed setting counts from the next use; without a
// main window 2 digits are used.
int PriceDecimals()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nPriceDecimals : 2;
}

int MoneyDecimals()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nMoneyDecimals : 2;
}

} // namespace

// Only the start date has a change handler. The end date is simply read by UpdateData at the next
// query.
BEGIN_MESSAGE_MAP(CAccBillQeuryDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_BN_CLICKED(CAccBillQeuryDlg::IDC_QUERY, &CAccBillQeuryDlg::OnQuery)
    ON_BN_CLICKED(CAccBillQeuryDlg::IDC_BACK, &CAccBillQeuryDlg::OnBack)
    ON_BN_CLICKED(CAccBillQeuryDlg::IDC_PRINT, &CAccBillQeuryDlg::OnPrint)
    ON_BN_CLICKED(CAccBillQeuryDlg::IDC_PREVIEW, &CAccBillQeuryDlg::OnPreview)
    ON_BN_CLICKED(CAccBillQeuryDlg::IDC_EXPORT, &CAccBillQeuryDlg::OnExport)
    ON_BN_CLICKED(CAccBillQeuryDlg::IDC_PERIOD_PICK, &CAccBillQeuryDlg::OnPeriodDropDown)
    ON_NOTIFY(DTN_DATETIMECHANGE, CAccBillQeuryDlg::IDC_FROM, &CAccBillQeuryDlg::OnStartDateChange)
    ON_CONTROL(SSN_BUTTONCLICKED, CAccBillQeuryDlg::IDC_LIST_GRID, &CAccBillQeuryDlg::OnGridButton)
    ON_MESSAGE(CAccBillQeuryDlg::WM_GRID_CLICK, &CAccBillQeuryDlg::OnGridClick)
    ON_MESSAGE(CAccBillQeuryDlg::WM_GRID_ROW_CHANGE, &CAccBillQeuryDlg::OnGridRowChange)
    ON_MESSAGE(CAccBillQeuryDlg::WM_PERIOD_CHOSEN, &CAccBillQeuryDlg::OnPeriodChosen)
END_MESSAGE_MAP()

CAccBillQeuryDlg::CAccBillQeuryDlg(int nMode, CWnd* pParent) : CDialog(IDD, pParent), m_nMode(nMode) {}

// DestroyWindow frees the popup and clears the pointer, so this delete has work only when the
// dialog goes without that call.
CAccBillQeuryDlg::~CAccBillQeuryDlg()
{
    delete m_pPeriodList;
}

// Turns the page's mode into the kind number sent with the query and with the reading of a single
// bill.
int CAccBillQeuryDlg::KindValue() const
{
    return billquery::KindOf(m_nMode).nKind;
}

// The first exchange attaches the controls to their members; later ones leave them attached and
// only move the two times between pickers and variables.
void CAccBillQeuryDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TITLE, m_btnTitle);
    DDX_Control(pDX, IDC_SEARCH, m_editSearch);
    DDX_Control(pDX, IDC_PARTNER_LABEL, m_lblPartner);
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
    DDX_Control(pDX, IDC_BAR_UP, m_btnBarUp);
    DDX_Control(pDX, IDC_BAR, m_btnBar);
    DDX_Control(pDX, IDC_BAR_DOWN, m_btnBarDown);
    DDX_DateTimeCtrl(pDX, IDC_FROM, m_tmFrom);
    DDX_DateTimeCtrl(pDX, IDC_TO, m_tmTo);
}

// The grid has no wrapper member and is looked up by id at each call, which gives null once the
// window is gone.
HWND CAccBillQeuryDlg::ListGrid() const
{
    return ::GetDlgItem(m_hWnd, IDC_LIST_GRID);
}

HWND CAccBillQeuryDlg::TotalGrid() const
{
    return ::GetDlgItem(m_hWnd, IDC_TOTAL_GRID);
}

// Prepares dates, grids and look in that order and ends with a query, so the page opens already
// filled.
BOOL CAccBillQeuryDlg::OnInitDialog()
{
    // This month: from its first day to today.
    CSysBLL sys;
    const CString strToday = sys.GetTimeNowShort();
    m_tmTo = sys.CString2CTime(strToday);
    // The first eight characters keep year, month and both dashes: "2024-05-17" gives "2024-05-",
    // and with "01" the month's first day, "2024-05-01".
    m_tmFrom = sys.CString2CTime(strToday.Left(8) + u"01");
    // The base call runs the first data exchange. The two times must be set before it to reach the
    // pickers, and the controls can be used only after it.
    CDialog::OnInitDialog();
    CUtils::SetGridStandardLook(ListGrid(), TRUE, FALSE);
    CUtils::SetGridStandardLook(TotalGrid(), TRUE, FALSE);
    m_editPeriod.SetWindowText(u"本月");
    SetupGrids();

    const billquery::ListKind& kind = billquery::KindOf(m_nMode);
    m_btnTitle.SetWindowText(kind.pszCaption);
    // Kept in a member because ReadControls passes it to SearchText together with the text of the
    // box.
    m_strCue = kind.pszCue;
    SetupLook();
    m_editSearch.SetTips(m_strCue);
    m_tooltip.Create(this, TRUE);
    m_tooltip.SetDelayTime(2, 3000);

    // Nothing to print or export until a query has rows.
    for (CWnd* pButton :
         {static_cast<CWnd*>(&m_btnExport), static_cast<CWnd*>(&m_btnPrint), static_cast<CWnd*>(&m_btnPreview)})
        pButton->EnableWindow(FALSE);
    QueryBills();
    return TRUE;
}

// Sets up the list and, below it, a grid of one row for the total. Both have the same columns, so
// one set of widths lines the total up under the amounts.
void CAccBillQeuryDlg::SetupGrids()
{
    const HWND hList = ListGrid();
    const HWND hTotal = TotalGrid();
    const billquery::ListKind& kind = billquery::KindOf(m_nMode);

    SSSetMaxCols(hList, bc::kCount);
    SSSetMaxRows(hList, kInitialRows);
    SSSetRowHeightInPixels(hList, SS_ALL, kRowHeight);
    SSSetRowHeightInPixels(hList, 0, kHeaderHeight);
    SSSetUserResizeCols(hList, SS_RESIZE_OFF);
    SSSetUserResizeRows(hList, SS_RESIZE_OFF);
    // The index is the grid's column number, with column 0 for the row numbers, hence one entry
    // more than kCount. The order must follow the constants in billquerycol.
    const char16_t* const headers[bc::kCount + 1] = {u"行号",     u"单据日期", u"单据编号",    kind.pszPartner,
                                                     u"账户名称", u"银行账号", kind.pszAmount, u"说明",
                                                     u"操作",     u"操作",     u"ACCOUNTID"};
    for (long col = 0; col <= bc::kCount; ++col)
        SSSetData(hList, col, 0, headers[col]);
    // The two button columns share one heading cell.
    SSAddCellSpan(hList, bc::kDelete, 0, 2, 1);
    // m_cellType is a scratch structure: one call fills it and the next applies it to a range. It
    // is reused for each type, so nothing may refill it between the two.
    SSSetTypeStaticText(hList, &m_cellType, 0);
    SSSetCellTypeRange(hList, 1, 1, bc::kCount, kInitialRows, &m_cellType);
    SSSetTypeCurrencyEx(hList, &m_cellType, SSS_SEPARATOR, MoneyDecimals(), -kAmountLimit, kAmountLimit, u'.', u',',
                        FALSE, TRUE);
    // Comes after the static text for the whole range; the other way round the amount column would
    // lose its currency type.
    SSSetCellTypeRange(hList, bc::kAmount, 1, bc::kAmount, kInitialRows, &m_cellType);
    NumberRows();

    CUtils::SetGridStandardLook(hTotal, FALSE, FALSE);
    SSSetMaxCols(hTotal, bc::kCount);
    SSSetMaxRows(hTotal, 1);
    // With its heading row at height 0, the total's row sits directly under the list.
    SSSetRowHeightInPixels(hTotal, 0, 0);
    SSSetRowHeightInPixels(hTotal, 1, kTotalsHeight);
    SSSetUserResizeCols(hTotal, SS_RESIZE_OFF);
    SSSetUserResizeRows(hTotal, SS_RESIZE_OFF);
    SSSetTypeStaticText(hTotal, &m_cellType, 0);
    // Starts at column 0, unlike the list's range, because the label for the total stands there.
    SSSetCellTypeRange(hTotal, 0, 1, bc::kCount, 1, &m_cellType);
    SSSetData(hTotal, 0, 1, u"合计");
    // Joins columns 1 to 3 of the total's row, which carry no values, into one cell.
    SSAddCellSpan(hTotal, 1, 1, 3, 1);
    SSSetTypeCurrencyEx(hTotal, &m_cellType, SSS_SEPARATOR, MoneyDecimals(), -kAmountLimit, kAmountLimit, u'.', u',',
                        FALSE, TRUE);
    SSSetCellTypeRange(hTotal, bc::kAmount, 1, bc::kAmount, 1, &m_cellType);
}

void CAccBillQeuryDlg::SetupLook()
{
    m_hTitleBitmap = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\childtitle.bmp");
    m_btnTitle.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnTitle.SetFontType(800, 0);
    m_btnTitle.SetColor(kTitleText, kTitleText);
    m_btnTitle.SetAlignLeft(TRUE);
    SkinDecorativeBar(m_btnBarUp, m_btnBar, m_btnBarDown);
    m_btnPrint.SetPrintButtonMode(0);
    m_btnPreview.SetPrintButtonMode(1);
    const CString strWork = m_wts.GetWorkPath(0);
    m_btnPeriodPick.SetWindowText(u"");
    m_btnPeriodPick.SetImage(strWork + u"\\Skin2\\droparrow_normal.bmp", strWork + u"\\Skin2\\droparrow_on.bmp",
                             strWork + u"\\Skin2\\droparrow_press.bmp", strWork + u"\\Skin2\\droparrow_disable.bmp", 0);
    // The font belongs to the main window. The controls only borrow it, so it has to outlive them.
    if (g_pMainDlg != nullptr) {
        for (CWnd* pWnd : {static_cast<CWnd*>(&m_editSearch), static_cast<CWnd*>(&m_editPeriod),
                           static_cast<CWnd*>(&m_dtFrom), static_cast<CWnd*>(&m_dtTo)})
            pWnd->SetFont(&g_pMainDlg->m_font, TRUE);
    }
}

// Numbers blank rows as well as filled ones, so it has to run again whenever the row count
// changes.
void CAccBillQeuryDlg::NumberRows()
{
    const HWND hList = ListGrid();
    pagesteps::NumberRows(hList, 1, SSGetMaxRows(hList));
}

// Gives rows nFirst to nLast, both included, their two buttons. Rows outside the range stay static
// text and offer nothing to press.
void CAccBillQeuryDlg::SetBillButtons(long nFirst, long nLast)
{
    const HWND hList = ListGrid();
    SSSetTypeButton(hList, &m_cellType, SSB_PUSH, u"删除", 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, kButtonText);
    SSSetCellTypeRange(hList, bc::kDelete, nFirst, bc::kDelete, nLast, &m_cellType);
    SSSetTypeButton(hList, &m_cellType, SSB_PUSH, u"修改", 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, kButtonText);
    SSSetCellTypeRange(hList, bc::kChange, nFirst, bc::kChange, nLast, &m_cellType);
}

// ---- the query ----

void CAccBillQeuryDlg::ReadControls()
{
    // Brings the pickers' dates into m_tmFrom and m_tmTo, which the lines below turn into text.
    UpdateData(TRUE);
    CString strText;
    m_editSearch.GetWindowText(strText);
    m_strSearch = billquery::SearchText(strText, m_strCue);
    // The query takes its dates as text, such as "2024-05-01".
    m_strFrom = m_tmFrom.Format(u"%Y-%m-%d");
    m_strTo = m_tmTo.Format(u"%Y-%m-%d");
}

// Empties the list, asks the server and refills the grid in two passes, one to count and one to
// write. When the request fails the list stays empty.
void CAccBillQeuryDlg::QueryBills()
{
    if (GetSafeHwnd() == nullptr)
        return;
    ReadControls();
    const HWND hList = ListGrid();
    const HWND hTotal = TotalGrid();
    // The earlier cursor is kept because both ways out below have to put it back.
    const HCURSOR hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));

    // Every row loses its bill with its cells: only rows the answer fills below
    // get their buttons and id again, so no button acts on an earlier answer's bill.
    const long nBefore = SSGetMaxRows(hList);
    SSClearDataRange(hList, 1, 1, bc::kCount, nBefore);
    // Clearing the data leaves the cell types alone. The old buttons go only when the cells are
    // set back to static text.
    SSSetTypeStaticText(hList, &m_cellType, 0);
    SSSetCellTypeRange(hList, 1, 1, bc::kCount, nBefore, &m_cellType);
    // Reset before the request, so that a failed one leaves the count at 0.
    m_nFilledRows = 0;

    Json::Value reply;
    CMVGetJsonData client;
    if (!client.QueryPayments(m_strFrom, m_strTo, KindValue(), m_strSearch, reply)) {
        ::SetCursor(hOld);
        return;
    }

    const Json::Value& rows = ReplyRows(reply);
    // The answer names its fields in flds, and each value is found by name, so the order of the
    // server's columns does not matter.
    const CString strFields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
    const int nMd = CMVGetJsonData::GetFieldIndex(strFields, u"md");
    const int nDate = CMVGetJsonData::GetFieldIndex(strFields, u"opt_on");
    const int nCode = CMVGetJsonData::GetFieldIndex(strFields, u"code");
    const int nPartner = CMVGetJsonData::GetFieldIndex(strFields, u"company_name");
    const int nAmount = CMVGetJsonData::GetFieldIndex(strFields, u"amt");
    const int nRemark = CMVGetJsonData::GetFieldIndex(strFields, u"remark");

    // The rows the answer fills, counted first so the grid grows once; the fill
    // ends at a row that is no row of the set.
    long nShown = 0;
    // Only remembered here, so that the good rows still reach the grid before the message is
    // shown.
    bool bBadRow = false;
    for (const Json::Value& row : rows) {
        if (!row.isArray()) {
            bBadRow = true;
            break;
        }
        // A bill with a hidden code takes no row, and the second pass leaves it out of the total
        // too.
        if (!billquery::IsHiddenBillCode(JsonText(RowCell(row, nCode))))
            ++nShown;
    }
    // Blank rows fill up the visible area. With room for 20 rows, 12 bills give 20 rows, 8 of them
    // blank, and 45 bills give 45.
    const long nRows = std::max<long>(nShown, m_nVisibleRows);
    SSSetMaxRows(hList, nRows);
    // Added rows have no type yet. Growing from 20 to 45 sets rows 21 to 45.
    if (nRows > nBefore) {
        SSSetTypeStaticText(hList, &m_cellType, 0);
        SSSetCellTypeRange(hList, 1, nBefore + 1, bc::kCount, nRows, &m_cellType);
    }
    SSSetTypeCurrencyEx(hList, &m_cellType, SSS_SEPARATOR, MoneyDecimals(), -kAmountLimit, kAmountLimit, u'.', u',',
                        FALSE, TRUE);
    // The whole column is set again, since the reset above turned its old rows into static text
    // and the added rows started as static text too.
    SSSetCellTypeRange(hList, bc::kAmount, 1, bc::kAmount, nRows, &m_cellType);
    // Without a bill the range 1 to 0 would be no valid range.
    if (nShown > 0)
        SetBillButtons(1, nShown);

    // This pass must stop and skip by the same tests as the count. Otherwise nRow would run past
    // nShown into rows that have no buttons.
    double dTotal = 0;
    long nRow = 1;
    for (const Json::Value& row : rows) {
        if (!row.isArray())
            break;
        const CString strCode = JsonText(RowCell(row, nCode));
        if (billquery::IsHiddenBillCode(strCode))
            continue;
        const double dAmount = JsonReal(RowCell(row, nAmount));
        // Adds the amounts as received and not as formatted, so rounding for display does not
        // build up in the total.
        dTotal += dAmount;
        SSSetData(hList, bc::kDate, nRow, JsonText(RowCell(row, nDate)));
        SSSetData(hList, bc::kCode, nRow, strCode);
        SSSetData(hList, bc::kPartner, nRow, JsonText(RowCell(row, nPartner)));
        SSSetData(hList, bc::kAmount, nRow, CUtils::FormatNumber(dAmount, PriceDecimals()));
        // The bill's id, which DeleteBill and ChangeBill read back from this cell. Its column has
        // a width share of 0.
        SSSetData(hList, bc::kMd, nRow, JsonText(RowCell(row, nMd)));
        SSSetData(hList, bc::kRemark, nRow, JsonText(RowCell(row, nRemark)));
        ++nRow;
    }
    m_nFilledRows = nShown;
    NumberRows();

    const BOOL bAny = rows.empty() ? FALSE : TRUE;
    for (CWnd* pButton :
         {static_cast<CWnd*>(&m_btnExport), static_cast<CWnd*>(&m_btnPrint), static_cast<CWnd*>(&m_btnPreview)})
        pButton->EnableWindow(bAny);
    SSSetData(hTotal, bc::kAmount, 1, CUtils::FormatNumber(dTotal, PriceDecimals()));
    for (CSkinBtn* pPiece : {&m_btnBarUp, &m_btnBar, &m_btnBarDown})
        pPiece->ShowWindow(SW_HIDE);
    // The current row number survives a query, so the highlight stays at the same position
    // whatever bill is there now.
    PaintCurrentRow();
    ::SetCursor(hOld);

    // Comes last, when the rows before the bad one are in the grid and the cursor is restored,
    // because the message waits for the user.
    if (bBadRow) {
        CString strText;
        strText.Format(u"Read Json data error!%d", static_cast<int>(::GetLastError()));
        ShowMessageBox(u"收付款单查询", strText, 48, 0);
    }
}

// ---- the highlight and the clicks ----

void CAccBillQeuryDlg::PaintCurrentRow()
{
    const HWND hList = ListGrid();
    const long nCols = SSGetMaxCols(hList);
    const long nRows = SSGetMaxRows(hList);
    if (nRows < 1)
        return;
    // Resetting the whole grid first removes the old highlight without having to remember which
    // row had it.
    SSSetColorRange(hList, 1, 1, nCols, nRows, m_crNormalBack, m_crNormalText);
    // The list may have become shorter than the remembered row number, in which case no row is
    // highlighted.
    if (m_nCurrentRow >= 1 && m_nCurrentRow <= nRows)
        SSSetColorRange(hList, 1, m_nCurrentRow, nCols, m_nCurrentRow, m_crCurrentBack, m_crCurrentText);
}

// Highlights the clicked row. wParam holds the id of the grid, so clicks in the total's grid end
// here without effect.
LRESULT CAccBillQeuryDlg::OnGridClick(WPARAM wParam, LPARAM lParam)
{
    if (static_cast<int>(wParam) != IDC_LIST_GRID)
        return 0;
    long nCol = 0;
    long nRow = 0;
    CUtils::GetClickedCell(ListGrid(), lParam, nCol, nRow);
    if (nRow > 0) {
        m_nCurrentRow = nRow;
        PaintCurrentRow();
    }
    // Clicks in the columns before the remark move the active cell to column 0. From the remark
    // on, it stays where it is, because OnGridButton learns from the active cell which button was
    // pressed.
    if (nCol < bc::kRemark)
        SSSetActiveCell(ListGrid(), 0, nRow);
    return 0;
}

// Makes the highlight follow the active row when it moves without a click, and closes the period
// popup on the way.
LRESULT CAccBillQeuryDlg::OnGridRowChange(WPARAM wParam, LPARAM lParam)
{
    if (static_cast<int>(wParam) != IDC_LIST_GRID)
        return 0;
    HidePeriodPopup();
    long nCol = 0;
    long nRow = 0;
    // With leave data the target cell comes from there; without it, the grid is asked for its
    // active cell.
    if (const auto* pLeave = reinterpret_cast<const SS_LEAVECELL*>(lParam)) {
        nCol = pLeave->newCol;
        nRow = pLeave->newRow;
    } else {
        SSGetActiveCell(ListGrid(), &nCol, &nRow);
    }
    // A target without a real column and row keeps the highlight where it was.
    if (nCol > 0 && nRow > 0) {
        m_nCurrentRow = nRow;
        PaintCurrentRow();
    }
    if (nCol < bc::kRemark && nRow > 0)
        SSSetActiveCell(ListGrid(), 0, nRow);
    return 0;
}

// ---- the row buttons ----

void CAccBillQeuryDlg::OnGridButton()
{
    // The notification's handler gets no cell, so the active cell decides the button. This relies
    // on the click and row handlers leaving the active cell alone in the button columns.
    const HWND hList = ListGrid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hList, &nCol, &nRow);
    if (nRow > 0 && nCol == bc::kDelete)
        DeleteBill(nRow);
    else if (nRow > 0 && nCol == bc::kChange)
        ChangeBill(nRow);
    else
        SSSetActiveCell(hList, 0, nRow);
}

// Deletes a bill after a fixed series of checks: an id in the row, no link to the till, the user's
// right, and the user's consent. Each failed check ends the method before anything is deleted.
void CAccBillQeuryDlg::DeleteBill(long nRow)
{
    const HWND hList = ListGrid();
    const billquery::ListKind& kind = billquery::KindOf(m_nMode);
    const CString strMd = CUtils::GetCellText(hList, bc::kMd, nRow);
    // A row without an id is one of the blank filler rows, so there is nothing to delete.
    if (strMd.IsEmpty()) {
        SSSetActiveCell(hList, 0, nRow);
        return;
    }
    CMVGetJsonData client;
    Json::Value bill;
    // The bill is read from the server because its trade type and source, needed for the check
    // below, are not in the grid.
    if (!client.ReadPayment(KindValue(), strMd, bill))
        return;
    const CString strFields = CMVGetJsonData::JoinFieldNames(bill, u"flds");
    const Json::Value& rows = ReplyRows(bill);
    // rows[0u] needs an element to refer to, so an answer without rows is replaced by the shared
    // null value.
    const Json::Value& first = rows.empty() ? Json::Value::nullSingleton() : rows[0u];
    const int nTradeType = JsonInt(RowCell(first, CMVGetJsonData::GetFieldIndex(strFields, u"trade_type")));
    const int nTradeSrc = JsonInt(RowCell(first, CMVGetJsonData::GetFieldIndex(strFields, u"trade_src")));
    if (billquery::IsPosLinked(nTradeType, nTradeSrc)) {
        ShowMessageBox(u"提示", u"该单据已经关联POS收银，不能修改、删除", 64, 0);
        return;
    }
    // A missing main window counts as a missing right.
    if (g_pMainDlg == nullptr || !g_pMainDlg->HasRight(kind.pszDeleteRight)) {
        ShowGridTip(kind.pszNoRightTip, bc::kCode, nRow);
        SSSetActiveCell(hList, bc::kRemark, nRow);
        return;
    }
    // Only an answer of 1 goes on to the deletion.
    if (ShowMessageBox(u"删除收支记录", kind.pszConfirm, 32, 289) != 1)
        return;
    // The list is queried again instead of dropping one row, so that the total, the row numbers
    // and the buttons are rebuilt together.
    if (client.DeletePayment(CUtils::GetCellText(hList, bc::kMd, nRow)))
        QueryBills();
    SSSetActiveCell(hList, 0, nRow);
}

// Hands the bill to the entry page of the same kind: it builds a reference from code, partner and
// id, opens the page, sends it the reference and brings its tab forward.
void CAccBillQeuryDlg::ChangeBill(long nRow)
{
    const HWND hList = ListGrid();
    const CString strMd = CUtils::GetCellText(hList, bc::kMd, nRow);
    if (strMd.IsEmpty() || g_pMainDlg == nullptr) {
        SSSetActiveCell(hList, 0, nRow);
        return;
    }
    // Read before the entry page opens, while this grid is certain to be there; the check at the
    // end allows for its being gone by then.
    const CString strReference = billquery::BillReference(CUtils::GetCellText(hList, bc::kCode, nRow),
                                                          CUtils::GetCellText(hList, bc::kPartner, nRow), strMd);
    const CString strTitle = billquery::KindOf(m_nMode).pszEntryTitle;
    // Made when it is not open yet (its right checked then), else brought forward.
    g_pMainDlg->OpenPageByTitle(strTitle);
    // The page is looked up again because opening it can be refused, and then there is nothing to
    // send to.
    CWnd* pPage = g_pMainDlg->FindPage(strTitle);
    if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr) {
        // SendMessage returns only after the page has handled the message, so the pointer into the
        // local string stays valid meanwhile. A posted message would outlive the string.
        pPage->SendMessage(WM_PAGE_LINK, 3, reinterpret_cast<LPARAM>(strReference.GetString()));
        g_pMainDlg->ActivateTab(strTitle);
    }
    if (::IsWindow(hList))
        SSSetActiveCell(hList, 0, nRow);
}

// Shows a tip at a cell of the list, then moves the active cell to column 0 of that row.
void CAccBillQeuryDlg::ShowGridTip(const CString& strText, long nCol, long nRow)
{
    const HWND hList = ListGrid();
    CRect grid;
    ::GetWindowRect(hList, &grid);
    RECT cell{};
    // Without a rectangle for the cell there is no place for the tip, and it is left out.
    if (SSGetCellRect(hList, nCol, nRow, &cell)) {
        // The cell's rectangle counts from the grid's corner and the tip needs screen coordinates.
        // A grid at 100, 174 and a cell with left 200 and bottom 101 give the point 320, 265.
        CPoint point(grid.left + cell.left + 20, grid.top + cell.bottom - 10);
        m_tooltip.SetDelayTime(2, 3000);
        m_tooltip.ShowHelpTooltip(&point, strText);
    }
    SSSetActiveCell(hList, 0, nRow);
}

// ---- the period and the dates ----

void CAccBillQeuryDlg::HidePeriodPopup()
{
    // The popup is made only on first use, so both the object and its window may be absent.
    if (m_pPeriodList != nullptr && m_pPeriodList->GetSafeHwnd() != nullptr)
        m_pPeriodList->ShowWindow(SW_HIDE);
}

void CAccBillQeuryDlg::OnPeriodDropDown()
{
    // The popup is kept for later use and is owned by this page, which frees it in DestroyWindow
    // or in the destructor.
    if (!CDateListDlg::MakeOnce(m_pPeriodList, this))
        return;
    // The popup works on the three controls through their handles. The page's own date variables
    // catch up when ReadControls next runs UpdateData.
    m_pPeriodList->ShowDropDown(m_editPeriod.GetSafeHwnd(), m_dtFrom.GetSafeHwnd(), m_dtTo.GetSafeHwnd(), g_pMainDlg,
                                0);
}

// The chosen period counts from the next query on.
LRESULT CAccBillQeuryDlg::OnPeriodChosen(WPARAM, LPARAM)
{
    return 0;
}

void CAccBillQeuryDlg::OnStartDateChange(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    UpdateData(TRUE);
    // An empty result means that the chosen start date can stand.
    const CString strCorrected = billquery::StartDateCorrection(m_tmFrom);
    if (!strCorrected.IsEmpty()) {
        m_tmFrom = CSysBLL().CString2CTime(strCorrected);
        m_dtFrom.SetTime(m_tmFrom);
    }
    // Keeps the period from running backwards by moving the end to the start. A start of
    // 2024-06-10 with an end of 2024-05-31 makes both 2024-06-10.
    if (m_tmFrom > m_tmTo) {
        m_tmTo = m_tmFrom;
        UpdateData(FALSE);
    }
    // After a change by hand the dates need no longer match a named period, so the box says that
    // they are the user's own.
    m_editPeriod.SetWindowText(u"自定义");
}

// ---- buttons ----

void CAccBillQeuryDlg::OnQuery()
{
    QueryBills();
}

// Going back means opening the entry page of this kind; this method does not close the list
// itself.
void CAccBillQeuryDlg::OnBack()
{
    if (g_pMainDlg != nullptr)
        g_pMainDlg->OpenPageByTitle(billquery::KindOf(m_nMode).pszEntryTitle);
}

void CAccBillQeuryDlg::OnPrint()
{
    // Printing and preview share PrintBills and differ only in the number passed, 2 here and 4 in
    // OnPreview.
    PrintBills(2);
}

void CAccBillQeuryDlg::OnPreview()
{
    PrintBills(4);
}

void CAccBillQeuryDlg::OnExport()
{
    ExportBills();
}

// Enter and Esc neither run the query nor close the page.
BOOL CAccBillQeuryDlg::PreTranslateMessage(MSG* pMsg)
{
    // Swallowed before the dialog's own key handling, which would turn them into OK and Cancel.
    // This also covers keys typed in the child controls.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// Frees the popup ahead of the page's own window and clears the pointer, so that the destructor
// does not delete it a second time.
BOOL CAccBillQeuryDlg::DestroyWindow()
{
    if (m_pPeriodList != nullptr) {
        // The window has to go before the object that wraps it.
        if (m_pPeriodList->GetSafeHwnd() != nullptr)
            m_pPeriodList->DestroyWindow();
        delete m_pPeriodList;
        m_pPeriodList = nullptr;
    }
    return CDialog::DestroyWindow();
}

// ---- layout ----

void CAccBillQeuryDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // The first size message can arrive before the controls are attached. The lower bar button is
    // the last one attached, so its handle shows that the others are ready too. A minimised window
    // has no useful size to lay out.
    if (m_btnBarDown.GetSafeHwnd() == nullptr || nType == SIZE_MINIMIZED)
        return;
    LayoutControls(cx, cy);
}

void CAccBillQeuryDlg::LayoutControls(int cx, int cy)
{
    m_btnTitle.MoveWindow(CRect(20, 5, 120, 29), TRUE);
    // Left and right are equal, so the label takes no width.
    m_lblPartner.MoveWindow(CRect(cx - 650, 5, cx - 650, 29), TRUE);
    // The bar is fixed to the right edge. Its gaps and widths add up to 643, so at a width of 1000
    // it runs from 352 to 995 and leaves 5 pixels free. A changed width below needs this start
    // changed as well.
    int x = cx - 648;
    const struct {
        CWnd* wnd;
        int gap, width;
    } bar[] = {{&m_editSearch, 0, 250},   {&m_lblDate, 10, 30}, {&m_editPeriod, 0, 50},
               {&m_btnPeriodPick, 0, 25}, {&m_lblFrom, 0, 0},   {&m_dtFrom, 1, 100},
               {&m_lblTo, 0, 12},         {&m_dtTo, 0, 100},    {&m_btnQuery, 5, 60}};
    for (const auto& item : bar) {
        // The gap lies before its control, and x then moves past the control to start the next
        // one.
        x += item.gap;
        item.wnd->MoveWindow(CRect(x, 5, x + item.width, 29), TRUE);
        x += item.width;
    }

    m_btnBack.MoveWindow(CRect(5, 40, 83, 64), TRUE);
    m_btnPrint.MoveWindow(CRect(93, 40, 153, 64), TRUE);
    m_btnPreview.MoveWindow(CRect(153, 40, 193, 64), TRUE);
    m_btnExport.MoveWindow(CRect(203, 40, 281, 64), TRUE);

    const HWND hList = ListGrid();
    // Leaves 10 pixels under the button row, which ends at 64. OnPaint draws its rule from the
    // same member.
    m_nGridTop = 74;
    m_nVisibleRows =
        billquery::VisibleRows(cy, m_nGridTop, kHeaderHeight, kRowHeight, kMinVisibleRows, SSGetMaxRows(hList));
    const long nBefore = SSGetMaxRows(hList);
    // Only a list that fits the visible area is resized. A longer one keeps its row count, as
    // cutting it would drop bills.
    if (nBefore <= m_nVisibleRows) {
        SSSetMaxRows(hList, m_nVisibleRows);
        // Only the added rows get a type, so that the rows with bills keep their buttons.
        if (m_nVisibleRows > nBefore) {
            SSSetTypeStaticText(hList, &m_cellType, 0);
            SSSetCellTypeRange(hList, 1, nBefore + 1, bc::kCount, m_nVisibleRows, &m_cellType);
            SSSetTypeCurrencyEx(hList, &m_cellType, SSS_SEPARATOR, MoneyDecimals(), -kAmountLimit, kAmountLimit, u'.',
                                u',', FALSE, TRUE);
            SSSetCellTypeRange(hList, bc::kAmount, nBefore + 1, bc::kAmount, m_nVisibleRows, &m_cellType);
        }
        NumberRows();
    }
    // The height is a whole number of rows: 20 rows give 26 + 20 * 25 = 526, and the total's row
    // then starts at 74 + 526 = 600.
    const int nGridHeight = kHeaderHeight + m_nVisibleRows * kRowHeight;
    // Must be set before ApplyColumnWidths, which divides this width; OnPaint uses it for the
    // length of the rule.
    m_nGridWidth = cx;
    ::MoveWindow(hList, 0, m_nGridTop, cx, nGridHeight, TRUE);
    ::MoveWindow(TotalGrid(), 0, m_nGridTop + nGridHeight, cx, kTotalsHeight, TRUE);

    // The drawn bar stands in for the grid's scroll bar.
    PlaceDecorativeBar(m_btnBarUp, m_btnBar, m_btnBarDown, CRect(0, m_nGridTop, cx, m_nGridTop + nGridHeight),
                       m_nVisibleRows <= SSGetMaxRows(hList));
    ApplyColumnWidths();
    Invalidate(FALSE);
}

void CAccBillQeuryDlg::ApplyColumnWidths()
{
    // One share per column from column 0 on. The positive ones add up to 0.70, and the -1 at the
    // partner column is a mark for SetColumnWidthsByShare, not a share. Account name, bank account
    // and id get 0.
    const double shares[bc::kCount + 1] = {0.06, 0.15, 0.15, -1, 0, 0, 0.10, 0.10, 0.07, 0.07, 0};
    CUtils::SetColumnWidthsByShare(ListGrid(), m_nGridWidth, bc::kCount + 1, shares);
    // The same shares as the list, or the total would not stand under the amounts.
    CUtils::SetColumnWidthsByShare(TotalGrid(), m_nGridWidth, bc::kCount + 1, shares);
    ::InvalidateRect(ListGrid(), nullptr, TRUE);
    ::InvalidateRect(TotalGrid(), nullptr, TRUE);
}

// ---- painting ----

BOOL CAccBillQeuryDlg::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased without painting it. OnPaint covers the whole area itself,
    // and erasing first would make the page flicker.
    return TRUE;
}

// Draws into memory and shows the finished picture at once. The background has to come first,
// since the title strip and the rule lie on top of it.
void CAccBillQeuryDlg::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    const int w = paint.Width();
    paint.Memory().FillSolidRect(CRect(0, 0, w, paint.Height()), kBackground);
    paint.DrawTitleStrip(m_wts, m_hTitleBitmap, CRect(0, 0, w, 33));
    // One pixel high, directly above the grid: with the grid at 74 it fills the line from 73 to
    // 74.
    paint.Memory().FillSolidRect(CRect(0, m_nGridTop - 1, m_nGridWidth, m_nGridTop), kRule);
    // Nothing drawn above reaches the window before this call, so further drawing belongs in front
    // of it.
    paint.Show();
}
