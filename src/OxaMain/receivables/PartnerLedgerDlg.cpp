// CPartnerLedgerDlg: the window — the frame's roles, the opening, the grid's
// set-up and sizing, the layout, the rights, the keys, the commands, the grid's
// messages and painting.
#include "receivables/PartnerLedgerDlg.h"

#include "framework/DecorativeBar.h"
#include "framework/PageSteps.h"
#include "framework/PopupSupport.h"
#include "framework/Utils.h"
#include "receivables/PartnerLedgerRules.h"

#include <platform/kits/Grid.h>

#include <algorithm>

using namespace partnerledger;

// Only messages with fixed numbers are mapped here. Several control numbers depend on the
// variation and are known only at run time, so OnCommand and OnNotify compare them themselves.
BEGIN_MESSAGE_MAP(CPartnerLedgerDlg, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_MESSAGE(SSM_DBLCLK, &CPartnerLedgerDlg::OnGridDoubleClick)
ON_MESSAGE(SSM_CLICK, &CPartnerLedgerDlg::OnGridClick)
ON_MESSAGE(popups::kMsgChoiceWritten, &CPartnerLedgerDlg::OnListChoice)
END_MESSAGE_MAP()

namespace {

// Bounds the money columns on both sides, from minus this value to plus this value.
constexpr double kMoneyLimit = 999999999999.0;

// Joins two sources: controls with the same number in each variation come from the class's
// constants, the others from the variation's own set.
ReportFrameIds FrameIds(const PartnerLedgerIds& ids)
{
    ReportFrameIds frame;
    frame.title = CPartnerLedgerDlg::IDC_TITLE;
    frame.periodEdit = ids.periodEdit;
    frame.periodDrop = ids.periodDrop;
    frame.startDate = ids.startDate;
    frame.toLabel = ids.toLabel;
    frame.endDate = ids.endDate;
    frame.query = CPartnerLedgerDlg::IDC_QUERY;
    frame.exportButton = CPartnerLedgerDlg::IDC_EXPORT;
    frame.print = ids.print;
    frame.preview = CPartnerLedgerDlg::IDC_PREVIEW;
    frame.grid = ids.grid;
    frame.barUp = CPartnerLedgerDlg::IDC_BAR_UP;
    frame.barMid = CPartnerLedgerDlg::IDC_BAR_MID;
    frame.barDown = CPartnerLedgerDlg::IDC_BAR_DOWN;
    return frame;
}

// No chart and no row highlight; the end's year is corrected as the start's; one right for all output.
ReportFrameVariation FrameVariation(const PartnerLedgerVariation& v)
{
    ReportFrameVariation variation;
    variation.title = v.firstTitle;
    variation.titleRight = 320;
    variation.correctEndYear = true;
    variation.highlightRows = false;
    variation.exportRight = v.right;
    variation.printRight = v.right;
    return variation;
}

} // namespace

// m_frame is built from m_variation. Members are initialised in the order the class declares them,
// so m_variation has to be declared before m_frame.
CPartnerLedgerDlg::CPartnerLedgerDlg(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_variation(VariationOf(nIDTemplate)),
      m_frame(*this, FrameIds(m_variation.ids), FrameVariation(m_variation), nullptr)
{
    // Enter acts on 统计, 打印, the partner buttons, 返回, the period's drop button and 导出; not on 预览.
    std::erase(m_frame.m_enterButtons, IDC_PREVIEW);
    // These numbers differ between variations, so they are added at run time from the chosen set.
    for (int id : {m_variation.ids.previous, m_variation.ids.next, m_variation.ids.back})
        m_frame.m_enterButtons.push_back(id);
}

CPartnerLedgerDlg::~CPartnerLedgerDlg() = default;

HWND CPartnerLedgerDlg::Grid() const
{
    return m_frame.Grid();
}

void CPartnerLedgerDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The frame binds its own controls; the five bound below belong to this window and not to the
    // frame.
    m_frame.Exchange(pDX);
    const PartnerLedgerIds& ids = m_variation.ids;
    DDX_Control(pDX, ids.previous, m_btnPrevious);
    DDX_Control(pDX, ids.next, m_btnNext);
    DDX_Control(pDX, ids.back, m_btnBack);
    DDX_Control(pDX, ids.nameCaption, m_lblNameCaption);
    DDX_Control(pDX, ids.name, m_lblName);
}

// The frame's opening, but no request: the page waits for a partner, both dates now.
BOOL CPartnerLedgerDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which binds the frame's and this window's controls;
    // everything after it relies on them.
    CDialog::OnInitDialog();
    m_frame.Open();
    CReportFrame::UseStandardFont({&m_lblNameCaption, &m_lblName});
    m_frame.m_tmStart = CTime::GetCurrentTime();
    // Copied rather than read from the clock again, so both ends are exactly the same moment and
    // can't fall on two days around midnight.
    m_frame.m_tmEnd = m_frame.m_tmStart;
    WritePeriod();
    // 导出 is never disabled; 打印 and 预览 wait for a load.
    m_frame.m_btnExport.EnableWindow(TRUE);
    SetUpGrid();
    return TRUE;
}

// ---- the grid ----

void CPartnerLedgerDlg::SetUpGrid()
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    // The grid's set-up happens once, at opening. Later changes of the row count go through
    // SizeGrid, which numbers the new rows itself.
    CUtils::SetGridStandardLook(hGrid, FALSE, TRUE);
    SSSetCursor(hGrid, SS_CURSOR_DEFAULT, ::LoadCursorW(nullptr, IDC_ARROW));
    SSSetCursor(hGrid, SS_CURSOR_BUTTON, ::LoadCursorW(nullptr, IDC_HAND));
    SSSetUserResizeRows(hGrid, SS_RESIZE_OFF);
    SSSetMaxCols(hGrid, kColumnCount);
    SSSetMaxRows(hGrid, m_frame.m_nVisibleRows);
    // One more entry than kColumnCount because column 0, the row numbers, has a heading too. The
    // three money headings come from the variation; the last two columns hold keys under plain
    // names.
    const char16_t* const headers[kColumnCount + 1] = {
        u"行号", u"业务日期", u"业务编号", u"摘要", m_variation.increaseHeader, m_variation.decreaseHeader,
        m_variation.balanceHeader, u"ID", u"ProjectType"};
    for (long col = 0; col <= kColumnCount; ++col)
        SSSetData(hGrid, col, 0, headers[col]);
    // Every row 23 pixels (rows the grid gains later too), the header and the totals row 26.
    SSSetRowHeightInPixels(hGrid, SS_ALL, reportframe::kRowHeight);
    // The two tall rows are set after the height for all rows, so the later calls decide for them.
    SSSetRowHeightInPixels(hGrid, 0, reportframe::kTallRowHeight);
    SSSetRowHeightInPixels(hGrid, kTotalsRow, reportframe::kTallRowHeight);

    // Column-wide types, so rows the grid gains later take them too.
    SS_CELLTYPE type;
    // One type variable serves both kinds of column: it is applied to the text columns first, then
    // refilled as currency. Applying it after the refill would turn the text columns into money.
    SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER);
    SSSetCellTypeRange(hGrid, kColDate, SS_ALL, kColRemark, SS_ALL, &type);
    SSSetCellTypeRange(hGrid, kColId, SS_ALL, kColProjectType, SS_ALL, &type);
    // The money columns, from kColIncrease to kColBalance, show two decimals, right-aligned, with
    // a comma between thousands.
    SSSetTypeCurrencyEx(hGrid, &type, SSS_RIGHT_NUMBER | SSS_VCENTER_NUMBER | SSS_SEPARATOR, 2, -kMoneyLimit,
                        kMoneyLimit, u'.', u',', FALSE, TRUE);
    SSSetCellTypeRange(hGrid, kColIncrease, SS_ALL, kColBalance, SS_ALL, &type);
    // The totals row's date, number and remark are one empty cell.
    SSAddCellSpan(hGrid, kColDate, kTotalsRow, kColRemark - kColDate + 1, 1);
    SSSetData(hGrid, kColRow, kTotalsRow, u"合计");
    // The opening row gets number 1, so the numbers count ledger rows and differ from the grid's
    // own row indexes.
    pagesteps::NumberRows(hGrid, kOpeningRow, SSGetMaxRows(hGrid), 1);
}

void CPartnerLedgerDlg::SizeGrid(long nRows, bool bMayShrink)
{
    const HWND hGrid = Grid();
    const long nBefore = SSGetMaxRows(hGrid);
    // With 30 rows and 20 asked for, the grid stays at 30 unless bMayShrink is set, then drops to
    // 20. With 35 asked for it grows either way, and rows 31 to 35 get numbers.
    const long nAfter = bMayShrink ? nRows : std::max(nBefore, nRows);
    if (nAfter == nBefore)
        return;
    SSSetMaxRows(hGrid, nAfter);
    // Row headers are never cleared: only the rows the grid gained need their numbers.
    if (nAfter > nBefore)
        pagesteps::NumberRows(hGrid, std::max(nBefore + 1, kOpeningRow), nAfter, 1);
}

// ---- the layout and the rights ----

void CPartnerLedgerDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // A minimised window has no useful client area; laying out for it would shrink the grid to
    // nearly nothing.
    if (nType != SIZE_MINIMIZED)
        LayOut();
}

void CPartnerLedgerDlg::LayOut()
{
    const HWND hGrid = Grid();
    // WM_SIZE can arrive while the window is still being created, before DoDataExchange has bound
    // the buttons. The back button is tested as a sign that the binding has taken place.
    if (GetSafeHwnd() == nullptr || hGrid == nullptr || m_btnBack.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    ::ShowWindow(hGrid, SW_HIDE);
    // The visible rows are worked out from the new height first, because the row count, the places
    // and the bar below all depend on them.
    m_frame.m_nVisibleRows = reportframe::VisibleRows(client.Height(), SSGetMaxRows(hGrid));
    // m_nUsedRows and the visible rows together give the row count. Shrinking is allowed here, so
    // a smaller window can give up rows it gained when it was larger.
    const long nRows = reportframe::GridRowCount(m_nUsedRows, m_frame.m_nVisibleRows);
    SizeGrid(nRows, true);

    const LedgerPlaces places = PlaceLedger(client.Width(), m_variation.partnerButtonWidth, m_frame.m_nVisibleRows);
    const struct {
        CWnd* wnd;
        // A reference into places, not a copy; places lives to the end of the function, so it
        // outlasts the loop.
        const CRect& place;
    } controls[] = {{&m_frame.m_btnTitle, places.title},       {&m_frame.m_btnQuery, places.query},
                    {&m_frame.m_dtEnd, places.endDate},        {&m_frame.m_lblTo, places.toLabel},
                    {&m_frame.m_dtStart, places.startDate},    {&m_frame.m_btnPeriodDrop, places.periodDrop},
                    {&m_frame.m_edPeriod, places.period},      {&m_btnNext, places.next},
                    {&m_btnPrevious, places.previous},         {&m_btnBack, places.back},
                    {&m_frame.m_btnExport, places.exportButton}, {&m_frame.m_btnPrint, places.print},
                    {&m_frame.m_btnPreview, places.preview}};
    for (const auto& control : controls)
        pagesteps::Place(*control.wnd, control.place.left, control.place.top, control.place.right,
                         control.place.bottom);
    ::MoveWindow(hGrid, places.grid.left, places.grid.top, places.grid.Width(), places.grid.Height(), TRUE);
    const std::vector<double>& shares = ColumnShares();
    // The shares are applied to the full client width after the grid has been moved, so the
    // columns follow each resize.
    CUtils::SetColumnWidthsByShare(hGrid, client.Width(), static_cast<int>(shares.size()), shares.data());
    // Gets the same nRows that SizeGrid was given, so the bar is decided on the row count the grid
    // now has.
    PlaceDecorativeBar(m_frame.m_btnBarUp, m_frame.m_btnBarMid, m_frame.m_btnBarDown, places.grid,
                       reportframe::DrawnBarShows(false, m_frame.m_nVisibleRows, nRows));
    // Each layout, also one caused by a resize, puts the active cell back on the date of the
    // opening row.
    SSSetActiveCell(hGrid, kColDate, kOpeningRow);
    // Not optional: the grid was hidden at the start of the layout, and this call shows it again.
    ApplyRights();
    ::InvalidateRect(hGrid, nullptr, TRUE);
    Invalidate(FALSE);
}

void CPartnerLedgerDlg::ApplyRights()
{
    // Undoes the hiding in LayOut. A new early return between the two would leave the grid
    // invisible.
    if (const HWND hGrid = Grid())
        ::ShowWindow(hGrid, SW_SHOW);
    // These controls are shown whatever the rights are. 导出, 打印 and 预览 are left out of the list on
    // purpose of order: the frame's ApplyRights runs last, after everything here is visible.
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_frame.m_edPeriod), static_cast<CWnd*>(&m_frame.m_btnPeriodDrop),
                       static_cast<CWnd*>(&m_frame.m_dtStart), static_cast<CWnd*>(&m_frame.m_lblTo),
                       static_cast<CWnd*>(&m_frame.m_dtEnd), static_cast<CWnd*>(&m_frame.m_btnQuery),
                       static_cast<CWnd*>(&m_btnBack), static_cast<CWnd*>(&m_btnNext),
                       static_cast<CWnd*>(&m_btnPrevious), static_cast<CWnd*>(&m_frame.m_btnTitle)})
        pagesteps::Show(*pWnd, true);
    m_frame.ApplyRights();
}

// ---- keys and commands ----

BOOL CPartnerLedgerDlg::PreTranslateMessage(MSG* pMsg)
{
    // The frame sees each key first, including Enter for the buttons in m_enterButtons. A message
    // it takes goes no further; the rest get the usual dialog handling.
    if (m_frame.HandleKey(pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CPartnerLedgerDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the control's number and the high word its notification code, so one control
    // can send several kinds of command.
    const int nId = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    const PartnerLedgerIds& ids = m_variation.ids;
    // Handled before the test for BN_CLICKED, because gaining the focus arrives under a different
    // code and would be passed on there.
    if (nId == ids.periodEdit && nCode == EN_SETFOCUS) {
        m_frame.OnPeriodFocus();
        return TRUE;
    }
    if (nCode != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    // A chain of comparisons and not a switch, since the numbers in ids are run-time values and
    // can't be case labels.
    if (nId == IDC_QUERY)
        RefreshLedger();
    else if (nId == ids.previous)
        ShowPreviousPartner();
    else if (nId == ids.next)
        ShowNextPartner();
    else if (nId == ids.back)
        ReturnToReport();
    else if (nId == IDC_EXPORT)
        ExportLedger();
    else if (nId == ids.print)
        PrintReport(2);
    else if (nId == IDC_PREVIEW)
        PrintReport(4);
    else if (nId == ids.periodDrop)
        m_frame.OnPeriodDrop();
    else
        return CDialog::OnCommand(wParam, lParam);
    // TRUE marks the command as handled, so it isn't routed further; commands not recognised above
    // have already gone to the base class.
    return TRUE;
}

BOOL CPartnerLedgerDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    const PartnerLedgerIds& ids = m_variation.ids;
    // Only the two date pickers are handled here; notifications of other controls, and a missing
    // header, go to the base class.
    if (pHeader != nullptr && (static_cast<int>(pHeader->idFrom) == ids.startDate ||
                               static_cast<int>(pHeader->idFrom) == ids.endDate)) {
        if (pHeader->code == DTN_DATETIMECHANGE) {
            if (static_cast<int>(pHeader->idFrom) == ids.startDate)
                m_frame.OnStartChange();
            else
                m_frame.OnEndChange();
            // The frame's handler runs first, and only then is its period text copied, so this
            // window's copy matches the frame after a date change.
            m_strPeriod = m_frame.m_strPeriod;
        }
        // Gaining the focus is taken without any action. Other picker notifications, such as the
        // calendar opening, still reach the base class.
        if (pHeader->code == DTN_DATETIMECHANGE || pHeader->code == NM_SETFOCUS) {
            if (pResult != nullptr)
                *pResult = 0;
            return TRUE;
        }
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

// A choice of the period list only fills the pickers and the edit; 统计 reloads.
LRESULT CPartnerLedgerDlg::OnListChoice(WPARAM, LPARAM lParam)
{
    // lParam carries the choice and is handed to the frame as an int; no ledger request starts
    // here.
    m_frame.OnListChoice(static_cast<int>(lParam));
    return 0;
}

void CPartnerLedgerDlg::ReturnToReport()
{
    // Sent and not posted, so the host has dealt with the page switch by the time this returns.
    // Without a parent nothing happens.
    if (CWnd* pHost = GetParent())
        pHost->SendMessage(WM_SWITCH_PAGE, 0, 0);
}

// ---- the grid's messages ----

LRESULT CPartnerLedgerDlg::OnGridDoubleClick(WPARAM wParam, LPARAM)
{
    const HWND hGrid = Grid();
    // wParam carries the number of the grid that sent the message; a double click from a different
    // one is ignored.
    if (hGrid == nullptr || static_cast<int>(wParam) != m_variation.ids.grid)
        return 0;
    long nCol = 0;
    long nRow = 0;
    // The row stays the one that was active; only the column changes, so a double click on an
    // amount ends on that row's date.
    SSGetActiveCell(hGrid, &nCol, &nRow);
    SSSetActiveCell(hGrid, kColDate, nRow);
    return 0;
}

// The ledger has no row highlight.
LRESULT CPartnerLedgerDlg::OnGridClick(WPARAM, LPARAM)
{
    return 0;
}

// ---- painting and the end ----

BOOL CPartnerLedgerDlg::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased without drawing it, which avoids a flash before OnPaint
    // draws.
    return TRUE;
}

void CPartnerLedgerDlg::OnPaint()
{
    m_frame.Paint();
}

void CPartnerLedgerDlg::OnDestroy()
{
    // The frame is closed down before the base class handles the message, while this window and
    // its controls still exist.
    m_frame.Destroy();
    CDialog::OnDestroy();
}
