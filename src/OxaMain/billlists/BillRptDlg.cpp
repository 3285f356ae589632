// CBillRptDlg: the window — template, controls, set-up, layout, painting, the
// filter strip and the keys.
#include "billlists/BillRptDlg.h"

#include "client/MVGetJsonData.h"
#include "framework/CompSelectDlg.h"
#include "framework/DecorativeBar.h"
#include "framework/DateListDlg.h"
#include "framework/OffscreenPaint.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <Widgetry/SkinImage.h>

#include <algorithm>

namespace {

using D = CBillRptDlg;

// The three bytes are equal, so the blue-green-red order of a COLORREF makes no difference.
constexpr COLORREF kTitleText = 0x3C3C3C;

// Every control is placed again in OnSize; the template only names them.
platform::DialogTemplate BillRptTemplate()
{
    platform::DialogTemplate dialog;
    // WS_CHILD makes this a page inside its parent, not a window of its own. WS_CLIPCHILDREN keeps
    // the page's painting off its controls.
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 223;
    dialog.cy = 117;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kButton = kShown | BS_OWNERDRAW | WS_TABSTOP;
    // The order of the items is also the tab order, so moving an entry changes how the keyboard
    // walks the strip.
    dialog.items = {
        {D::IDC_TITLE, u"BUTTON", u"", kButton, 0, 5, 2, 60, 12},
        {D::IDC_PARTNER_LABEL, u"STATIC", u"往来单位", kShown, 0, 0, 0, 0, 0},
        {D::IDC_PARTNER, u"EDIT", u"", kShown | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 70, 2, 50, 12},
        {D::IDC_PARTNER_PICK, u"BUTTON", u"", kButton, 0, 120, 2, 8, 12},
        {D::IDC_DATE_LABEL, u"STATIC", u"日期", kShown, 0, 0, 0, 0, 0},
        {D::IDC_PERIOD, u"EDIT", u"", kShown | WS_BORDER | WS_TABSTOP | ES_READONLY, 0, 130, 2, 20, 12},
        {D::IDC_PERIOD_PICK, u"BUTTON", u"", kButton, 0, 150, 2, 8, 12},
        {D::IDC_FROM_LABEL, u"STATIC", u"从", kShown, 0, 0, 0, 0, 0},
        {D::IDC_FROM, u"SysDateTimePick32", u"DateTimePicker1", kShown | WS_TABSTOP, 0, 160, 2, 30, 12},
        {D::IDC_TO_LABEL, u"STATIC", u"至", kShown, 0, 190, 4, 5, 10},
        {D::IDC_TO, u"SysDateTimePick32", u"DateTimePicker2", kShown | WS_TABSTOP, 0, 195, 2, 28, 12},
        {D::IDC_RUN, u"BUTTON", u"统计(&S)", kButton | BS_DEFPUSHBUTTON, 0, 195, 16, 28, 12},
        {D::IDC_PRINT, u"BUTTON", u"打印(&P)", kButton, 0, 5, 18, 28, 12},
        {D::IDC_PREVIEW, u"BUTTON", u"预览", kButton, 0, 33, 18, 20, 12},
        {D::IDC_EXPORT, u"BUTTON", u"导出(&E)", kButton, 0, 55, 18, 28, 12},
        {D::IDC_EXPAND, u"BUTTON", u"展开明细(&R)", kButton, 0, 85, 18, 32, 12},
        {D::IDC_SCROLL_UP, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 215, 34, 8, 8},
        {D::IDC_SCROLL_BAR, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 215, 42, 8, 60},
        {D::IDC_SCROLL_DOWN, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 215, 102, 8, 8},
        {D::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP, 0, 0, 34, 223, 80},
    };
    return dialog;
}

// An object at namespace scope, so the template is built during static initialisation, before a
// dialog can ask for it. IDD must be the id the constructor passes to CDialog.
const platform::DialogTemplateRegistrar g_billRptTemplate(CBillRptDlg::IDD, BillRptTemplate());

// Like MoneyDecimals, falls back to 2 decimals when there is no main window to take the setting
// from.
int CountDecimals()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nCountDecimals : 2;
}

int MoneyDecimals()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nMoneyDecimals : 2;
}

} // namespace

// The grid reports in two ways: its button click comes as a control notification, selection and
// activation as messages of this class. The partner picker answers with a message of its own
// class, which carries the id; the name arrives through the edit and its EN_CHANGE.
BEGIN_MESSAGE_MAP(CBillRptDlg, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_LBUTTONUP()
ON_EN_CHANGE(CBillRptDlg::IDC_PARTNER, &CBillRptDlg::OnPartnerChange)
ON_EN_KILLFOCUS(CBillRptDlg::IDC_PARTNER, &CBillRptDlg::OnPartnerKillFocus)
ON_EN_SETFOCUS(CBillRptDlg::IDC_PERIOD, &CBillRptDlg::OnPeriodSetFocus)
ON_BN_CLICKED(CBillRptDlg::IDC_PARTNER_PICK, &CBillRptDlg::OnPartnerPick)
ON_BN_CLICKED(CBillRptDlg::IDC_PERIOD_PICK, &CBillRptDlg::OnPeriodPick)
ON_BN_CLICKED(CBillRptDlg::IDC_RUN, &CBillRptDlg::OnRun)
ON_BN_CLICKED(CBillRptDlg::IDC_PRINT, &CBillRptDlg::OnPrint)
ON_BN_CLICKED(CBillRptDlg::IDC_PREVIEW, &CBillRptDlg::OnPreview)
ON_BN_CLICKED(CBillRptDlg::IDC_EXPORT, &CBillRptDlg::OnExport)
ON_BN_CLICKED(CBillRptDlg::IDC_EXPAND, &CBillRptDlg::OnExpandDetail)
ON_NOTIFY(DTN_DATETIMECHANGE, CBillRptDlg::IDC_FROM, &CBillRptDlg::OnFromDateChange)
ON_NOTIFY(DTN_DATETIMECHANGE, CBillRptDlg::IDC_TO, &CBillRptDlg::OnToDateChange)
ON_CONTROL(SSN_BUTTONCLICKED, CBillRptDlg::IDC_GRID, &CBillRptDlg::OnGridButton)
ON_MESSAGE(CBillRptDlg::WM_GRID_SELECT, &CBillRptDlg::OnGridSelect)
ON_MESSAGE(CBillRptDlg::WM_GRID_ACTIVATE, &CBillRptDlg::OnGridActivate)
ON_MESSAGE(CCompSelectDlg::WM_PARTNER_PICKED, &CBillRptDlg::OnPartnerPicked)
END_MESSAGE_MAP()

CBillRptDlg::CBillRptDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// OnDestroy has already deleted both popups and cleared the pointers when the window was destroyed
// in the usual way. Deleting null does nothing, so the two places do not clash.
CBillRptDlg::~CBillRptDlg()
{
    delete m_pCompSelect;
    delete m_pDateList;
}

HWND CBillRptDlg::Grid() const
{
    return ::GetDlgItem(m_hWnd, IDC_GRID);
}

// DDX_Control attaches the members on the first exchange, which CDialog::OnInitDialog starts;
// before that they have no window, and handlers that can run so early test for it. The two dates
// go both ways: UpdateData(TRUE) overwrites m_tmFrom and m_tmTo with what the pickers show.
void CBillRptDlg::DoDataExchange(CDataExchange* pDX)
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
    DDX_Control(pDX, IDC_RUN, m_btnRun);
    DDX_Control(pDX, IDC_PRINT, m_btnPrint);
    DDX_Control(pDX, IDC_PREVIEW, m_btnPreview);
    DDX_Control(pDX, IDC_EXPORT, m_btnExport);
    DDX_Control(pDX, IDC_EXPAND, m_btnExpand);
    DDX_Control(pDX, IDC_SCROLL_UP, m_btnScrollUp);
    DDX_Control(pDX, IDC_SCROLL_BAR, m_btnScrollBar);
    DDX_Control(pDX, IDC_SCROLL_DOWN, m_btnScrollDown);
    DDX_DateTimeCtrl(pDX, IDC_FROM, m_tmFrom);
    DDX_DateTimeCtrl(pDX, IDC_TO, m_tmTo);
}

BOOL CBillRptDlg::OnInitDialog()
{
    // This month: from its first day to today.
    const CString strToday = m_sysBll.GetTimeNowShort();
    // Both dates are set before CDialog::OnInitDialog, because its first data exchange writes them
    // into the pickers.
    m_tmTo = m_sysBll.CString2CTime(strToday);
    // Relies on a date text of the form YYYY-MM-DD: the first 8 characters are year and month with
    // both dashes, and "01" completes the first of the month.
    m_tmFrom = m_sysBll.CString2CTime(strToday.Left(8) + u"01");
    CDialog::OnInitDialog();

    // The three scroll buttons get their pictures in InitSkins but stay hidden, and OnSize gives
    // them no place.
    for (CSkinBtn* pBar : {&m_btnScrollUp, &m_btnScrollBar, &m_btnScrollDown})
        pBar->ShowWindow(SW_HIDE);
    m_editPeriod.SetWindowText(u"本月");
    m_dtFrom.SetTime(m_tmFrom);
    m_dtTo.SetTime(m_tmTo);
    InitTitle();
    InitSkins();
    InitGrid();

    // Kept as a member because OnPartnerChange compares the edit's text with it. A mode that is
    // neither sales nor purchases has an empty cue.
    m_strCue = IsSaleMode() ? CString(u"全部客户") : IsPurchaseMode() ? CString(u"全部供应商") : CString();
    m_editPartner.SetTips(m_strCue);
    m_editPartner.SetLimitText(100);

    m_cellTip.SetBehaviour(12);
    m_cellTip.SetCallbackHyperlink(m_hWnd, WM_TIP_LINK);
    m_cellTip.SetDelayTime(2, 3000);
    m_cellTip.SetDirection(16);
    m_cellTip.Create(this, TRUE);
    m_hintTip.Create(this, TRUE);

    EnableOutput(false);
    // Reads the pickers back, so the members start from what the page really shows.
    UpdateData(TRUE);
    // TRUE leaves the first focus to the dialog manager.
    return TRUE;
}

void CBillRptDlg::InitTitle()
{
    m_btnTitle.SetWindowText(IsSaleMode() ? u"销售统计报告" : u"进货统计报告");
}

void CBillRptDlg::InitSkins()
{
    // The handle is kept for OnPaint, which passes it to the painting of the page.
    m_hTitleBitmap = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\childtitle.bmp");
    if (g_pMainDlg != nullptr) {
        // The casts give the list one element type; without them the different control classes
        // could not share one initializer list. With no main window the controls keep the
        // template's font.
        for (CWnd* pWnd :
             {static_cast<CWnd*>(&m_editPartner), static_cast<CWnd*>(&m_editPeriod), static_cast<CWnd*>(&m_dtFrom),
              static_cast<CWnd*>(&m_dtTo), static_cast<CWnd*>(&m_lblPartner), static_cast<CWnd*>(&m_lblDate),
              static_cast<CWnd*>(&m_lblFrom), static_cast<CWnd*>(&m_lblTo)})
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
    m_btnScrollDown.SetHoverCursor(static_cast<HICON>(nullptr));
}

// Sets up rows, headers and cell types while the grid is hidden, so the steps do not show one by
// one. The row count is set before the heights, and the column count before the headers and the
// types that refer to columns.
void CBillRptDlg::InitGrid()
{
    const HWND hGrid = Grid();
    ::ShowWindow(hGrid, SW_HIDE);
    CUtils::SetGridStandardLook(hGrid, TRUE, FALSE);
    SSSetRowHeightInPixels(hGrid, 0, kHeaderHeight);
    SSSetCursor(hGrid, SS_CURSOR_DEFAULT, ::LoadCursorW(nullptr, IDC_ARROW));
    SSSetCursor(hGrid, SS_CURSOR_BUTTON, ::LoadCursorW(nullptr, IDC_HAND));
    SSSetMaxRows(hGrid, m_nVisibleRows);
    for (long row = 1; row <= m_nVisibleRows; ++row)
        SSSetRowHeightInPixels(hGrid, row, kRowHeight);
    // The column comes before the row in the grid's calls: this is column 0, row 1, the row header
    // of the first line. The header loop below writes to row 0 in the same way.
    SSSetData(hGrid, 0, 1, u"合计");

    const bool bProdCode = g_pMainDlg != nullptr && g_pMainDlg->m_nIsProdCode != 0;
    // What follows takes its positions from m_columns, so the layout with product codes and the
    // one without share this code. The headers must run from 0 to last, one more than the column
    // count.
    m_columns = billrpt::ColumnsFor(bProdCode);
    m_nColumnCount = static_cast<int>(m_columns.last);
    SSSetMaxCols(hGrid, m_columns.last);
    for (long col = 0; col <= m_columns.last; ++col)
        SSSetData(hGrid, col, 0, m_columns.headers[static_cast<std::size_t>(col)]);

    const long all = SS_ALL;
    // One m_cellType serves for each type in turn. The next SSSetType call overwrites it, so it
    // has to be applied to its columns before that.
    SSSetTypeStaticText(hGrid, &m_cellType, 73);
    // The layout without product codes has no such column to set.
    if (m_columns.code > 0)
        SSSetCellTypeRange(hGrid, m_columns.code, all, m_columns.code, all, &m_cellType);
    SSSetCellTypeRange(hGrid, m_columns.name, all, m_columns.name, all, &m_cellType);
    SSSetCellTypeRange(hGrid, m_columns.action, all, m_columns.action, all, &m_cellType);
    SSSetTypeEdit(hGrid, &m_cellType, 0, 5);
    SSSetCellTypeRange(hGrid, m_columns.unit, all, m_columns.unit, all, &m_cellType);
    SSSetTypeFloat(hGrid, &m_cellType, SSS_RIGHT_NUMBER | SSS_VCENTER_NUMBER, CountDecimals(), -100000000.0,
                   10000000000.0, u'.', u',', FALSE);
    SSSetCellTypeRange(hGrid, m_columns.qty, all, m_columns.qty, all, &m_cellType);
    const double range = bProdCode ? 1e12 : 1e15;
    SSSetTypeCurrencyEx(hGrid, &m_cellType, 0x10C20000, MoneyDecimals(), -range, range, u'.', u',', FALSE, TRUE);
    SSSetCellTypeRange(hGrid, m_columns.amount, all, m_columns.amount, all, &m_cellType);

    ::ShowWindow(hGrid, SW_SHOW);
    SSSetShadowColor(hGrid, 0xF0F0F0, 0x3C3C3C, 0xB2B2B2, 0xF0F0F0);
}

// ---- layout ----

void CBillRptDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before the controls are attached, when there is nothing to place. A
    // minimised window has no useful size, so the last layout is kept.
    if (m_btnExport.GetSafeHwnd() == nullptr || nType == SIZE_MINIMIZED)
        return;
    CRect window;
    GetWindowRect(&window);
    const int w = window.Width();
    const int h = window.Height();
    const HWND hGrid = Grid();
    ::ShowWindow(hGrid, SW_HIDE);

    // Apart from the title, the strip is measured from the right edge. In a window 1000 wide the
    // partner edit runs from 371 to 605 and the run button from 911 to 995. Three labels have
    // equal left and right values and so take no width; just the one between the two dates is
    // visible.
    const struct {
        CWnd* wnd;
        int left, right;
    } strip[] = {{&m_btnTitle, 20, 220},
                 {&m_lblPartner, w - 630, w - 630},
                 {&m_editPartner, w - 629, w - 395},
                 {&m_btnPartnerPick, w - 395, w - 370},
                 {&m_lblDate, w - 365, w - 365},
                 {&m_editPeriod, w - 364, w - 314},
                 {&m_btnPeriodPick, w - 314, w - 289},
                 {&m_lblFrom, w - 289, w - 289},
                 {&m_dtFrom, w - 288, w - 198},
                 {&m_lblTo, w - 197, w - 185},
                 {&m_dtTo, w - 184, w - 94},
                 {&m_btnRun, w - 89, w - 5}};
    for (const auto& item : strip)
        item.wnd->MoveWindow(CRect(item.left, 5, item.right, 29), TRUE);

    m_btnPrint.ShowWindow(SW_SHOW);
    m_btnPreview.ShowWindow(SW_SHOW);
    m_btnPrint.MoveWindow(CRect(10, 40, 94, 65), TRUE);
    m_btnPreview.MoveWindow(CRect(94, 40, 153, 65), TRUE);
    m_btnExport.MoveWindow(CRect(163, 40, 247, 65), TRUE);
    m_btnExpand.MoveWindow(CRect(257, 40, 352, 65), TRUE);

    m_nGridTop = 80;
    m_nBottomMargin = 10;
    // The pixels left below the strip are shared out in whole rows, plus one. At a height of 600
    // that is 600 - 10 - 80 - 49 = 461; with rows of 25 pixels it makes 18 + 1 = 19. In a very low
    // window the quotient can be negative, and m_nMinRows then takes over.
    m_nVisibleRows = std::max((h - m_nBottomMargin - m_nGridTop - 49) / kRowHeight + 1, m_nMinRows);
    const long nRows = SSGetMaxRows(hGrid);
    // Must come before the next test, since the added row can make the two counts equal: 19
    // visible of 20 rows becomes 20, and the branch below is then taken.
    if (m_nVisibleRows < nRows && m_nVisibleRows > m_nMinRows)
        ++m_nVisibleRows;
    // Rows are added to fill the window but not taken away here, because a smaller maximum would
    // cut off the report's last lines. Added rows need their height set as well.
    if (m_nVisibleRows >= nRows) {
        SSSetMaxRows(hGrid, m_nVisibleRows);
        for (long row = 1; row <= m_nVisibleRows; ++row)
            SSSetRowHeightInPixels(hGrid, row, kRowHeight);
    }
    ::MoveWindow(hGrid, 0, m_nGridTop, w, m_nVisibleRows * kRowHeight + kHeaderHeight, TRUE);
    m_nWidthBase = w;
    LayoutColumns();
    ::InvalidateRect(hGrid, nullptr, TRUE);
    ::ShowWindow(hGrid, SW_SHOW);
    Invalidate(FALSE);
    ShowStartHint();
}

// Until a report has rows the page points at 统计.
void CBillRptDlg::ShowStartHint()
{
    // OnSize calls this and can do so before OnInitDialog has created the tip, hence the handle
    // test. The style test keeps the hint from popping up over another page while this one is
    // hidden.
    if (m_bHasRows || m_hintTip.GetSafeHwnd() == nullptr || (GetStyle() & WS_VISIBLE) == 0)
        return;
    CRect run;
    m_btnRun.GetWindowRect(&run);
    // GetWindowRect gives screen coordinates, and the point lies 10 pixels inside the button's
    // upper left corner.
    CPoint point(run.left + 10, run.top + 10);
    m_hintTip.SetDirection(0);
    m_hintTip.SetDelayTime(2, 5000);
    m_hintTip.SetCallbackHyperlink(m_hWnd, WM_TIP_LINK, 1003);
    m_hintTip.ShowHelpTooltip(&point, u"请点击统计报表！\r\n");
}

// ---- painting ----

BOOL CBillRptDlg::OnEraseBkgnd(CDC*)
{
    // Tells Windows the background is done, so it is not filled before OnPaint draws the page from
    // its off-screen picture; filling it first would flicker.
    return TRUE;
}

void CBillRptDlg::OnPaint()
{
    OffscreenPaint::PaintListPage(this, m_wts, m_hTitleBitmap, m_nGridTop);
}

// Each popup's window goes before its object, and both go before the base class ends this window.
// Clearing the pointers matters because messages may still come in during destruction, and the
// handlers test them for null.
void CBillRptDlg::OnDestroy()
{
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

// ---- the partner ----

void CBillRptDlg::ShowPartnerPicker(const CString& strFilter)
{
    // The picker is made on first use and then kept. If it cannot be made, typing and the rest of
    // the page go on without it.
    if (!CCompSelectDlg::MakeOnce(m_pCompSelect, this))
        return;
    m_pCompSelect->ShowForPartner(strFilter, IsSaleMode() ? 1 : 2, m_editPartner.GetSafeHwnd(), g_pMainDlg, 1, 1, 1);
}

// Runs on each change of the text, whether typed or written by a pick. It filters the picker first
// and then asks whether the text names a partner at all, to decide if the report on show may stay.
void CBillRptDlg::OnPartnerChange()
{
    if (m_editPartner.GetSafeHwnd() == nullptr)
        return;
    CString strText;
    m_editPartner.GetWindowText(strText);
    // The cue can appear as the edit's text; it is no partner name and must start neither a search
    // nor a clearing of the report.
    if (strText == m_strCue)
        return;
    // Cleans the local copy; the edit keeps what was typed. Picker and lookups both use the
    // cleaned text.
    CMVGetJsonData::CleanInputText(strText);
    ShowPartnerPicker(strText);
    // Empty text means all partners, so there is no name to look up.
    if (strText.IsEmpty()) {
        m_strPartnerId.Empty();
        return;
    }
    const int nKind = IsSaleMode() ? 1 : IsPurchaseMode() ? 2 : 0;
    CMVGetJsonData client;
    // -1 is kept apart from 0: it ends the method at once and leaves the report standing. The
    // report is cleared when both lookups answer 0, so a match in either one is enough to keep it.
    const int nCustomer = client.FindCompanyByName(1, strText, nKind);
    if (nCustomer == -1)
        return;
    const int nSupplier = client.FindCompanyByName(2, strText, nKind);
    if (nSupplier == -1)
        return;
    // No such partner: the report shown is not one of this text. Its row buttons
    // and tags go too, so that no row still opens a detail.
    if (nCustomer == 0 && nSupplier == 0)
        ClearReport();
    // A pick writes its name first and then sends its id, so the id survives.
    m_strPartnerId.Empty();
}

void CBillRptDlg::OnPartnerPick()
{
    // The empty filter offers the whole list, whatever the edit holds. The focus then goes to the
    // edit, because PreTranslateMessage passes the arrow keys and Enter to the picker from there,
    // and because leaving the edit is what hides the picker.
    ShowPartnerPicker(CString());
    m_editPartner.SetFocus();
}

void CBillRptDlg::OnPartnerKillFocus()
{
    if (m_pCompSelect == nullptr || m_pCompSelect->GetSafeHwnd() == nullptr || !m_pCompSelect->IsWindowVisible())
        return;
    // The focus may have gone to the picker itself or to its list. Hiding it then would take the
    // row away before the click on it could count.
    const HWND hFocus = ::GetFocus();
    if (::GetActiveWindow() == m_pCompSelect->GetSafeHwnd() || hFocus == m_editPartner.GetSafeHwnd() ||
        (hFocus != nullptr && ::IsChild(m_pCompSelect->GetSafeHwnd(), hFocus)))
        return;
    m_pCompSelect->ShowWindow(SW_HIDE);
}

LRESULT CBillRptDlg::OnPartnerPicked(WPARAM, LPARAM lParam)
{
    // The message carries the address of the sender's text, so the id is copied before the handler
    // returns. A null address clears the id.
    const auto* pId = reinterpret_cast<const char16_t*>(lParam);
    m_strPartnerId = pId != nullptr ? CString(pId) : CString();
    return 1;
}

// Hides the popups but keeps their windows, so they can be shown again without being made anew.
void CBillRptDlg::HidePopups()
{
    for (CWnd* pPopup : {static_cast<CWnd*>(m_pCompSelect), static_cast<CWnd*>(m_pDateList)}) {
        if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
            pPopup->ShowWindow(SW_HIDE);
    }
    for (CPPToolTip* pTip : {&m_cellTip, &m_hintTip}) {
        if (pTip->GetSafeHwnd() != nullptr)
            pTip->HideTooltip();
    }
}

// Arrives for clicks on the bare page, as the controls get their own mouse messages; such a click
// closes whatever is open.
void CBillRptDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    HidePopups();
    CDialog::OnLButtonUp(nFlags, point);
}

// ---- the period ----

void CBillRptDlg::ShowPeriodList()
{
    if (m_pDateList == nullptr) {
        m_pDateList = new CDateListDlg(nullptr);
        // After a failed Create the object is deleted and the pointer cleared, so the next try
        // starts afresh instead of using a list without a window.
        if (!m_pDateList->Create(CDateListDlg::IDD, this)) {
            delete m_pDateList;
            m_pDateList = nullptr;
            return;
        }
    }
    m_pDateList->ShowDropDown(m_editPeriod.GetSafeHwnd(), m_dtFrom.GetSafeHwnd(), m_dtTo.GetSafeHwnd(), g_pMainDlg, 0);
}

void CBillRptDlg::OnPeriodPick()
{
    ShowPeriodList();
}

void CBillRptDlg::OnPeriodSetFocus()
{
    // The edit is read-only, so entering it can just mean choosing, and the list opens at once.
    ShowPeriodList();
}

void CBillRptDlg::OnDateChange(bool bFrom)
{
    // Must come first: it brings the picker's new date into the members, to which the two
    // references below are bound.
    UpdateData(TRUE);
    CTime& changed = bFrom ? m_tmFrom : m_tmTo;
    CTime& other = bFrom ? m_tmTo : m_tmFrom;
    // CorrectDates may alter both dates in place. The old values show which pickers no longer
    // match their members and need to be written again.
    const CTime before = changed;
    const CTime otherBefore = other;
    billrpt::CorrectDates(changed, other, bFrom);
    if (changed != before)
        (bFrom ? m_dtFrom : m_dtTo).SetTime(changed);
    if (other != otherBefore) {
        m_dtFrom.SetTime(m_tmFrom);
        m_dtTo.SetTime(m_tmTo);
    }
    // Dates picked by hand belong to no named period such as "本月" any more.
    m_editPeriod.SetWindowText(u"自定义");
}

void CBillRptDlg::OnFromDateChange(NMHDR*, LRESULT* pResult)
{
    OnDateChange(true);
    *pResult = 0;
}

void CBillRptDlg::OnToDateChange(NMHDR*, LRESULT* pResult)
{
    OnDateChange(false);
    *pResult = 0;
}

// ---- keys ----

BOOL CBillRptDlg::PreTranslateMessage(MSG* pMsg)
{
    // The tips have to see mouse messages before these reach their controls, so this stands ahead
    // of the early return for messages other than key presses.
    for (CPPToolTip* pTip : {&m_cellTip, &m_hintTip}) {
        if (pTip->GetSafeHwnd() != nullptr)
            pTip->RelayEvent(pMsg);
    }
    const bool bPopupShown =
        m_pCompSelect != nullptr && m_pCompSelect->GetSafeHwnd() != nullptr && m_pCompSelect->IsWindowVisible();
    // Wheel messages go to the window with the focus, which is the edit while one types. Moving
    // the focus to the list lets the wheel scroll it, and OnPartnerKillFocus leaves the picker
    // open because the list is its child.
    if (pMsg->message == WM_MOUSEWHEEL && bPopupShown) {
        if (CWnd* pList = m_pCompSelect->GetDlgItem(CCompSelectDlg::IDC_LIST))
            pList->SetFocus();
    }
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    const HWND hFocus = ::GetFocus();
    const bool bInPartner = hFocus == m_editPartner.GetSafeHwnd();
    switch (pMsg->wParam) {
    case VK_RETURN:
        if (bInPartner) {
            // m_nCurRow is below 0 while no row is chosen; Enter then does nothing.
            if (bPopupShown && m_pCompSelect->m_nCurRow >= 0)
                m_pCompSelect->ReturnSelection(1);
        } else if (hFocus == m_btnPartnerPick.GetSafeHwnd()) {
            ShowPartnerPicker(CString());
        } else if (hFocus == m_btnExport.GetSafeHwnd()) {
            OnExport();
        } else if (hFocus == m_btnPrint.GetSafeHwnd()) {
            PrintReport(2);
        } else if (hFocus == m_btnPreview.GetSafeHwnd()) {
            PrintReport(4);
        }
        // Enter is used up here wherever the focus is, so CDialog does not turn it into a press of
        // the default button.
        return TRUE;
    case VK_ESCAPE:
        // Without this CDialog would take Escape as a cancel and could end the page inside its
        // parent.
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        // The focus stays in the edit while the arrows move the picker's selection, so typing can
        // go on. With the picker closed the keys take their normal way.
        if (bInPartner && bPopupShown) {
            m_pCompSelect->MoveSelection(pMsg->wParam == VK_UP ? 0 : 1);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CDialog::PreTranslateMessage(pMsg);
}
