// CDlgStatementAccount: the template and the message map, the page's set-up,
// grid, layout, period, keys, grid events and painting.
#include "finance/DlgStatementAccount.h"

#include "framework/CompSelectDlg.h"
#include "framework/DateListDlg.h"
#include "framework/DecorativeBar.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageSteps.h"
#include "framework/PageTemplate.h"
#include "framework/PeriodBounds.h"
#include "framework/PopupSupport.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/SkinImage.h>

#include <platform/kits/Grid.h>
#include <platform/mfc/DialogTemplate.h>

#include <algorithm>

using D = CDlgStatementAccount;
using namespace statement;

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

constexpr COLORREF kCaptionText = RGB(60, 60, 60);
constexpr COLORREF kTitleKey = RGB(255, 0, 255);
constexpr COLORREF kBandKey = RGB(0, 0, 0);
constexpr COLORREF kRule = RGB(178, 178, 178);
constexpr int kHeaderHeight = 26;
constexpr int kRowHeight = 23;
constexpr int kGridTop = 77;
constexpr int kBarWidth = 15;
constexpr int kBarEnd = 18;

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr DWORD kButton = kShown | WS_TABSTOP | BS_OWNERDRAW;
constexpr DWORD kEdit = kShown | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kLabel = kShown | SS_LEFT | SS_CENTERIMAGE;

using pagetemplate::Item;

// Every control is placed by LayoutPage; the template makes them.
platform::DialogTemplate StatementTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 640;
    dialog.cy = 420;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    dialog.items = {
        Item(D::IDC_CAPTION, u"Button", u"", kButton),
        Item(D::IDC_PARTNER_LABEL, u"Static", u"", kLabel | SS_RIGHT),
        Item(D::IDC_PARTNER, u"Edit", u"", kEdit),
        Item(D::IDC_PARTNER_DROP, u"Button", u"", kButton),
        Item(D::IDC_DATE_LABEL, u"Static", u"日期：", kLabel & ~WS_VISIBLE),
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

const platform::DialogTemplateRegistrar g_statementTemplate(CDlgStatementAccount::IDD, StatementTemplate());

bool Right(const char16_t* code)
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(code) != FALSE;
}

bool FocusOn(const CWnd& wnd)
{
    return wnd.GetSafeHwnd() != nullptr && ::GetFocus() == wnd.GetSafeHwnd();
}

// Shares of the grid's width less its scroll bar; the code column only with "cfg.IsProdCode".
void ColumnShares(double (&shares)[kColumnCount + 1])
{
    const bool bProdCode = g_pMainDlg != nullptr && g_pMainDlg->m_nIsProdCode != 0;
    const double values[kColumnCount + 1] = {0.05, bProdCode ? 0.08 : 0, -1,  0.06, 0.08, 0.08, 0.08,
                                             0.08, 0.08,                 0.1, 0.1,  0.1,  0};
    std::copy(std::begin(values), std::end(values), std::begin(shares));
}

} // namespace

CDlgStatementAccount::CDlgStatementAccount(const CString& strMode, CWnd* pParent)
    : CDialog(IDD, pParent), m_nMode(ModeOfText(strMode))
{
}

// The popups go with the window (OnDestroy); these only catch a page never shown.
CDlgStatementAccount::~CDlgStatementAccount()
{
    delete m_pPartnerPicker;
    delete m_pPeriodList;
}

HWND CDlgStatementAccount::StatementGrid() const
{
    return m_hWnd != nullptr ? ::GetDlgItem(m_hWnd, IDC_GRID) : nullptr;
}

void CDlgStatementAccount::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CAPTION, m_btnCaption);
    DDX_Control(pDX, IDC_PARTNER_LABEL, m_lblPartner);
    DDX_Control(pDX, IDC_PARTNER, m_edPartner);
    DDX_Control(pDX, IDC_PARTNER_DROP, m_btnPartnerDrop);
    DDX_Control(pDX, IDC_DATE_LABEL, m_lblDate);
    DDX_Control(pDX, IDC_PERIOD, m_edPeriod);
    DDX_Control(pDX, IDC_PERIOD_DROP, m_btnPeriodDrop);
    DDX_Control(pDX, IDC_START_DATE, m_dtStart);
    DDX_Control(pDX, IDC_TO_LABEL, m_lblTo);
    DDX_Control(pDX, IDC_END_DATE, m_dtEnd);
    DDX_Control(pDX, IDC_STATISTICS, m_btnStatistics);
    DDX_Control(pDX, IDC_EXPORT, m_btnExport);
    DDX_Control(pDX, IDC_PRINT, m_btnPrint);
    DDX_Control(pDX, IDC_PREVIEW, m_btnPreview);
    DDX_Control(pDX, IDC_BAR_UP, m_btnBarUp);
    DDX_Control(pDX, IDC_BAR, m_btnBar);
    DDX_Control(pDX, IDC_BAR_DOWN, m_btnBarDown);
    DDX_DateTimeCtrl(pDX, IDC_START_DATE, m_tmStart);
    DDX_DateTimeCtrl(pDX, IDC_END_DATE, m_tmEnd);
    DDX_Text(pDX, IDC_PERIOD, m_strPeriod);
}

BOOL CDlgStatementAccount::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_strWorkPath = m_wts.GetWorkPath(0);
    m_hTitleSkin = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\childtitle.bmp");
    m_hBandSkin = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\elseoprate.bmp");

    for (CSkinBtn* pDrop : {&m_btnPartnerDrop, &m_btnPeriodDrop}) {
        pDrop->SetWindowText(u"");
        popups::SetDropArrow(*pDrop, m_strWorkPath);
    }
    SkinDecorativeBar(m_btnBarUp, m_btnBar, m_btnBarDown);
    m_btnCaption.SetFontType(800, 0);
    m_btnCaption.SetColor(kCaptionText, kCaptionText);
    m_btnCaption.SetAlignLeft(TRUE);
    m_btnCaption.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnCaption.SetWindowText(Texts().pszTitle);
    m_btnPrint.SetPrintButtonMode(0);
    m_btnPreview.SetPrintButtonMode(1);
    m_lblPartner.SetWindowText(Texts().pszPartnerLabel);
    m_lblDate.ShowWindow(SW_HIDE);
    if (g_pMainDlg != nullptr) {
        for (CWnd* pWnd : std::initializer_list<CWnd*>{&m_edPartner, &m_edPeriod, &m_dtStart, &m_dtEnd, &m_lblTo,
                                                        &m_lblPartner, &m_lblDate})
            pWnd->SetFont(&g_pMainDlg->m_font, TRUE);
    }

    SetUpGrid();

    // This month: its first day to now.
    CSysBLL sys;
    m_strPeriod = u"本月";
    m_tmStart = sys.CString2CTime(sys.GetTimeNowShort().Left(8) + u"01");
    m_tmEnd = CTime::GetCurrentTime();
    UpdateData(FALSE);

    m_balloon.Create(this, TRUE);
    m_balloon.SetBehaviour(12);
    m_balloon.SetDelayTime(2, 3000);
    m_partnerBalloon.Create(this, TRUE);
    m_edPartner.SetTips(Texts().pszHint);
    EnableOutput(FALSE);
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
    const bool bEachDiscount = g_pMainDlg != nullptr && g_pMainDlg->m_nIsUseEachDiscount != 0;
    const char16_t* const headers[kColumnCount + 1] = {
        u"行号", u"货品代码", u"品名规格", u"单位",  u"数量", bEachDiscount ? u"折后价" : u"原价", u"金额", u"备注",
        u"整单折扣金额", Texts().pszIncreaseHeader, Texts().pszPaidHeader, Texts().pszEndHeader, u"BillID"};
    for (long col = 0; col <= kColumnCount; ++col)
        SSSetData(hGrid, col, 0, headers[col]);
    SSSetRowHeightInPixels(hGrid, SS_ALL, kRowHeight);
    SSSetRowHeightInPixels(hGrid, 0, kHeaderHeight);

    // Column-wide types, so rows the grid gains later take them too.
    const int nCount = g_pMainDlg != nullptr ? g_pMainDlg->m_nCountDecimals : 2;
    const int nPrice = g_pMainDlg != nullptr ? g_pMainDlg->m_nPriceDecimals : 2;
    SS_CELLTYPE type;
    SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER);
    for (long col : {kColCode, kColName, kColUnit, kColRemark, kColProductId})
        SSSetCellTypeRange(hGrid, col, SS_ALL, col, SS_ALL, &type);
    SSSetTypeFloat(hGrid, &type, SSS_RIGHT_NUMBER | SSS_VCENTER_NUMBER, nCount, -100000000.0, 10000000000.0, u'.',
                   u',', FALSE);
    SSSetCellTypeRange(hGrid, kColQty, SS_ALL, kColQty, SS_ALL, &type);
    SSSetTypeFloat(hGrid, &type, SSS_RIGHT_NUMBER | SSS_VCENTER_NUMBER, nPrice, -100000000.0, 10000000000.0, u'.',
                   u',', FALSE);
    SSSetCellTypeRange(hGrid, kColPrice, SS_ALL, kColPrice, SS_ALL, &type);
    SSSetTypeCurrencyEx(hGrid, &type, SSS_RIGHT_NUMBER | SSS_VCENTER_NUMBER | SSS_SEPARATOR, 2, -999999999999.0,
                        999999999999.0, u'.', u',', FALSE, TRUE);
    for (long col : {kColAmount, kColDiscount, kColIncrease, kColPaid, kColEnd})
        SSSetCellTypeRange(hGrid, col, SS_ALL, col, SS_ALL, &type);
    SetGridRows(m_nVisibleRows);
}

void CDlgStatementAccount::SetGridRows(long nRows)
{
    const HWND hGrid = StatementGrid();
    if (SSGetMaxRows(hGrid) == nRows)
        return;
    SSSetMaxRows(hGrid, nRows);
    for (long row = 1; row <= nRows; ++row) {
        CString strNo;
        strNo.Format(u"%ld", row);
        SSSetData(hGrid, 0, row, strNo);
    }
}

void CDlgStatementAccount::EnableOutput(BOOL bEnable)
{
    for (CWnd* pButton : {static_cast<CWnd*>(&m_btnExport), static_cast<CWnd*>(&m_btnPrint),
                          static_cast<CWnd*>(&m_btnPreview)}) {
        if (pButton->GetSafeHwnd() != nullptr)
            pButton->EnableWindow(bEnable);
    }
}

// ---- layout ----

void CDlgStatementAccount::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || m_btnStatistics.GetSafeHwnd() == nullptr)
        return;
    LayoutPage();
}

void CDlgStatementAccount::LayoutPage()
{
    const HWND hGrid = StatementGrid();
    if (GetSafeHwnd() == nullptr || hGrid == nullptr || m_btnStatistics.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();
    ::ShowWindow(hGrid, SW_HIDE);

    // The top band, the title on the left, the rest from the right edge.
    constexpr int kTop = 3, kBottom = 27;
    auto place = [](CWnd& wnd, int l, int r) { pagesteps::Place(wnd, l, kTop, r, kBottom); };
    place(m_btnCaption, 15, 95);
    int x = W - 10;
    place(m_btnStatistics, x - 60, x);
    x -= 70;
    place(m_dtEnd, x - 85, x);
    x -= 85 + 1;
    place(m_lblTo, x - 12, x);
    x -= 12 + 1;
    place(m_dtStart, x - 85, x);
    x -= 85;
    place(m_btnPeriodDrop, x - 25, x);
    x -= 25;
    place(m_edPeriod, x - 50, x);
    x -= 50 + 10;
    place(m_btnPartnerDrop, x - 25, x);
    x -= 25;
    place(m_edPartner, x - 200, x);
    x -= 200;
    place(m_lblPartner, x - 50, x);

    // The action band: each button shown only with its right.
    pagesteps::Place(m_btnExport, 10, 42, 60, 67);
    pagesteps::Place(m_btnPrint, 70, 42, 130, 67);
    pagesteps::Place(m_btnPreview, 130, 42, 170, 67);
    pagesteps::Show(m_btnExport, Right(Texts().pszExportRight));
    pagesteps::Show(m_btnPrint, Right(Texts().pszPrintRight));
    pagesteps::Show(m_btnPreview, Right(Texts().pszPrintRight));

    // The grid: the rows that fit, one more when more than 16 fit and the statement is longer.
    const int nHeader = SSGetRowHeightInPixels(hGrid, 0);
    int nFit = std::max((H - 15 - kGridTop - nHeader) / kRowHeight, 1);
    if (nFit > 16 && nFit < SSGetMaxRows(hGrid))
        ++nFit;
    m_nVisibleRows = nFit;
    SetGridRows(std::max(m_nVisibleRows, m_nDataRows));
    m_nGridTop = kGridTop;
    ::MoveWindow(hGrid, 0, kGridTop, W, nHeader + kRowHeight * m_nVisibleRows, TRUE);
    double shares[kColumnCount + 1];
    ColumnShares(shares);
    CUtils::SetColumnWidthsByShare(hGrid, W, kColumnCount + 1, shares);
    PlaceGridBar();
    ::ShowWindow(hGrid, SW_SHOW);
    ::InvalidateRect(hGrid, nullptr, TRUE);
    Invalidate(FALSE);
}

// The drawn bar stands in for the grid's scroll bar while every row fits.
void CDlgStatementAccount::PlaceGridBar()
{
    const HWND hGrid = StatementGrid();
    if (hGrid == nullptr || m_btnBar.GetSafeHwnd() == nullptr)
        return;
    CRect rc;
    ::GetWindowRect(hGrid, &rc);
    ScreenToClient(&rc);
    const int nLeft = rc.right - kBarWidth;
    pagesteps::Place(m_btnBarUp, nLeft, rc.top, rc.right, rc.top + kBarEnd);
    pagesteps::Place(m_btnBar, nLeft, rc.top + kBarEnd, rc.right, rc.bottom - kBarEnd);
    pagesteps::Place(m_btnBarDown, nLeft, rc.bottom - kBarEnd, rc.right, rc.bottom);
    const bool bShow = SSGetMaxRows(hGrid) <= m_nVisibleRows;
    for (CSkinBtn* pPart : {&m_btnBarUp, &m_btnBar, &m_btnBarDown}) {
        pagesteps::Show(*pPart, bShow);
        if (bShow)
            pPart->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// ---- the period ----

void CDlgStatementAccount::OnStatistics()
{
    QueryStatement();
}

void CDlgStatementAccount::OnPeriodList()
{
    UpdateData(TRUE);
    if (!CDateListDlg::MakeOnce(m_pPeriodList, this))
        return;
    m_pPeriodList->ShowDropDown(m_edPeriod.GetSafeHwnd(), m_dtStart.GetSafeHwnd(), m_dtEnd.GetSafeHwnd(), g_pMainDlg,
                                0);
}

void CDlgStatementAccount::OnPeriodSetFocus()
{
    m_btnPeriodDrop.SetFocus();
    OnPeriodList();
}

void CDlgStatementAccount::OnStartDateChange(NMHDR*, LRESULT* pResult)
{
    UpdateData(TRUE);
    m_tmStart = periodbounds::BoundStart(m_tmStart, m_tmEnd, CTime::GetCurrentTime());
    m_strPeriod = u"自定义";
    UpdateData(FALSE);
    Invalidate(FALSE);
    if (pResult != nullptr)
        *pResult = 0;
}

void CDlgStatementAccount::OnEndDateChange(NMHDR*, LRESULT* pResult)
{
    UpdateData(TRUE);
    m_tmEnd = periodbounds::BoundEnd(m_tmEnd, m_tmStart, CTime::GetCurrentTime());
    m_strPeriod = u"自定义";
    UpdateData(FALSE);
    Invalidate(FALSE);
    if (pResult != nullptr)
        *pResult = 0;
}

// ---- keys ----

BOOL CDlgStatementAccount::PreTranslateMessage(MSG* pMsg)
{
    for (CPPToolTip* pBalloon : {&m_balloon, &m_partnerBalloon}) {
        if (pBalloon->GetSafeHwnd() != nullptr)
            pBalloon->RelayEvent(pMsg);
    }
    if (pMsg->message == WM_MOUSEWHEEL && PartnerPickerShown()) {
        m_pPartnerPicker->m_list.SetFocus();
        return TRUE;
    }
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);

    const HWND hGrid = StatementGrid();
    switch (pMsg->wParam) {
    case VK_ESCAPE:
        return TRUE;
    case VK_DOWN:
    case VK_UP: {
        const bool bDown = pMsg->wParam == VK_DOWN;
        if (FocusOn(m_edPartner) && PartnerPickerShown()) {
            m_pPartnerPicker->MoveSelection(bDown ? 1 : 0);
            return TRUE;
        }
        if (pagesteps::FocusInGrid(hGrid)) {
            long nCol = 0;
            long nRow = 0;
            SSGetActiveCell(hGrid, &nCol, &nRow);
            const long nLast = SSGetMaxRows(hGrid);
            long nNext = bDown ? nRow + 1 : nRow - 1;
            if (nNext > nLast)
                nNext = 1;
            if (nNext < 1)
                nNext = nLast;
            SSSetActiveCell(hGrid, nCol, nNext);
            m_balloon.HideTooltip();
            m_partnerBalloon.HideTooltip();
            return TRUE;
        }
        break;
    }
    case VK_RETURN:
        if (FocusOn(m_edPartner)) {
            if (PartnerPickerShown() && m_pPartnerPicker->m_nCurRow >= 0)
                m_pPartnerPicker->ReturnSelection(1);
        } else if (FocusOn(m_btnPartnerDrop)) {
            OnPartnerDrop();
        } else if (FocusOn(m_btnPeriodDrop)) {
            OnPeriodList();
        } else if (FocusOn(m_btnStatistics)) {
            OnStatistics();
        } else if (FocusOn(m_btnPrint)) {
            OnPrint();
        } else if (FocusOn(m_btnPreview)) {
            OnPreview();
        } else if (FocusOn(m_btnExport)) {
            OnExport();
        }
        return TRUE;
    default:
        break;
    }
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
    SSSetActiveCell(hGrid, 0, nRow);
}

void CDlgStatementAccount::OnGridKillFocus()
{
    m_balloon.HideTooltip();
    m_partnerBalloon.HideTooltip();
}

// ---- painting and the end ----

BOOL CDlgStatementAccount::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CDlgStatementAccount::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    const int W = paint.Width();
    CDC& dc = paint.Memory();
    paint.DrawTitleStrip(m_wts, m_hTitleSkin, CRect(0, 0, W, 33));
    if (m_hBandSkin != nullptr)
        m_wts.StretchBitmapV(&dc, m_hBandSkin, CRect(0, 79, W, 199), kBandKey, 255, 4);
    m_wts.ChangeWindowRgn(m_hWnd, &dc, kTitleKey, 0);
    dc.FillSolidRect(CRect(0, m_nGridTop - 1, W, m_nGridTop), kRule);
    paint.Show();
}

void CDlgStatementAccount::OnDestroy()
{
    CDialog::OnDestroy();
    popups::FreeMade(m_pPartnerPicker);
    popups::FreeMade(m_pPeriodList);
}
