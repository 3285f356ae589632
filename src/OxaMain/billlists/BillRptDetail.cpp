// CBillRptDetail: the window — template, controls, set-up, layout and painting.
#include "billlists/BillRptDetail.h"

#include "framework/OffscreenPaint.h"
#include "host/MainHost.h"

#include <Widgetry/SkinImage.h>

#include <platform/mfc/DialogTemplate.h>

namespace {

using D = CBillRptDetail;

constexpr COLORREF kTitleText = 0x3C3C3C;
// Both heights are defined again in BillRptDetailLoad.cpp, where SetupGrid applies them to the
// grid. The two pairs must stay equal, or the row count and grid height worked out in OnSize no
// longer fit the real rows.
constexpr int kHeaderHeight = 26;
constexpr int kRowHeight = 23;

// Every control is placed again in OnSize; the template only names them.
platform::DialogTemplate DetailTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 187;
    dialog.cy = 94;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    // The two date pickers are disabled because they just display the period of the hand-over;
    // ParseHandover fills them.
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kButton = kShown | BS_OWNERDRAW | WS_TABSTOP;
    dialog.items = {
        {D::IDC_TITLE, u"BUTTON", u"", kButton, 0, 10, 3, 120, 14},
        {D::IDC_DATE_LABEL, u"STATIC", u"日期", kShown, 0, 0, 0, 0, 0},
        {D::IDC_FROM, u"SysDateTimePick32", u"", kShown | WS_DISABLED, 0, 90, 3, 45, 14},
        {D::IDC_TO_LABEL, u"STATIC", u"至", kShown, 0, 136, 5, 6, 12},
        {D::IDC_TO, u"SysDateTimePick32", u"", kShown | WS_DISABLED, 0, 142, 3, 45, 14},
        {D::IDC_BACK, u"BUTTON", u"返回(&R)", kButton, 0, 3, 22, 40, 14},
        {D::IDC_PRINT, u"BUTTON", u"打印(&P)", kButton, 0, 48, 22, 30, 14},
        {D::IDC_PREVIEW, u"BUTTON", u"预览", kButton, 0, 78, 22, 20, 14},
        {D::IDC_EXPORT, u"BUTTON", u"导出(&E)", kButton, 0, 104, 22, 40, 14},
        {D::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP, 0, 0, 40, 187, 54},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_detailTemplate(CBillRptDetail::IDD, DetailTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CBillRptDetail, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_BN_CLICKED(CBillRptDetail::IDC_BACK, &CBillRptDetail::OnBack)
ON_BN_CLICKED(CBillRptDetail::IDC_PRINT, &CBillRptDetail::OnPrint)
ON_BN_CLICKED(CBillRptDetail::IDC_PREVIEW, &CBillRptDetail::OnPreview)
ON_BN_CLICKED(CBillRptDetail::IDC_EXPORT, &CBillRptDetail::OnExport)
ON_MESSAGE(CBillRptDetail::WM_GRID_ACTIVATE, &CBillRptDetail::OnGridNotify501)
ON_MESSAGE(CBillRptDetail::WM_GRID_SELECT, &CBillRptDetail::OnGridNotify50A)
END_MESSAGE_MAP()

CBillRptDetail::CBillRptDetail(CWnd* pParent) : CDialog(IDD, pParent) {}
CBillRptDetail::~CBillRptDetail() = default;

void CBillRptDetail::DoDataExchange(CDataExchange* pDX)
{
    // The controls are bound to their members here, first from CDialog::OnInitDialog. The grid has
    // no member and is reached through Grid().
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TO, m_dtTo);
    DDX_Control(pDX, IDC_FROM, m_dtFrom);
    DDX_Control(pDX, IDC_TO_LABEL, m_lblTo);
    DDX_Control(pDX, IDC_DATE_LABEL, m_lblDate);
    DDX_Control(pDX, IDC_BACK, m_btnBack);
    DDX_Control(pDX, IDC_TITLE, m_btnTitle);
    DDX_Control(pDX, IDC_PREVIEW, m_btnPreview);
    DDX_Control(pDX, IDC_PRINT, m_btnPrint);
    DDX_Control(pDX, IDC_EXPORT, m_btnExport);
}

HWND CBillRptDetail::Grid() const
{
    return ::GetDlgItem(m_hWnd, IDC_GRID);
}

BOOL CBillRptDetail::OnInitDialog()
{
    // Has to run first: it binds the controls that the three calls below work on.
    CDialog::OnInitDialog();
    UpdateTitle();
    InitSkin();
    SetupGrid();
    return TRUE;
}

void CBillRptDetail::InitSkin()
{
    m_hTitleBitmap = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\childtitle.bmp");
    m_btnTitle.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnTitle.SetFontType(800, 0);
    m_btnTitle.SetColor(kTitleText, kTitleText);
    m_btnTitle.SetAlignLeft(TRUE);
    m_btnPrint.SetPrintButtonMode(0);
    m_btnPreview.SetPrintButtonMode(1);
    // Without a main window the four controls keep the font of the dialog template.
    if (g_pMainDlg != nullptr) {
        for (CWnd* pWnd : {static_cast<CWnd*>(&m_dtFrom), static_cast<CWnd*>(&m_dtTo), static_cast<CWnd*>(&m_lblDate),
                           static_cast<CWnd*>(&m_lblTo)})
            pWnd->SetFont(&g_pMainDlg->m_font, TRUE);
    }
}

// Escape never closes the page, also when no container stands above it.
BOOL CBillRptDetail::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// ---- layout ----

void CBillRptDetail::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the window is being created, before the controls are bound; a
    // minimised window has no useful size to lay out.
    if (m_btnTitle.GetSafeHwnd() == nullptr || nType == SIZE_MINIMIZED)
        return;
    // The grid stays hidden while its rows, size and columns change and is shown again at the end,
    // so the steps between are not drawn.
    const HWND hGrid = Grid();
    ::ShowWindow(hGrid, SW_HIDE);
    CRect window;
    GetWindowRect(&window);
    // The date controls hang on the right edge. With w = 1000 the first picker takes 796 to 886,
    // the label 887 to 899 and the second picker 900 to 990.
    const int w = window.Width();
    const int h = window.Height();

    m_btnTitle.MoveWindow(CRect(20, 5, 520, 29), TRUE);
    m_lblDate.MoveWindow(CRect(w - 205, 5, w - 205, 29), TRUE);
    m_dtFrom.MoveWindow(CRect(w - 204, 5, w - 114, 29), TRUE);
    m_lblTo.MoveWindow(CRect(w - 113, 5, w - 101, 29), TRUE);
    m_dtTo.MoveWindow(CRect(w - 100, 5, w - 10, 29), TRUE);
    m_dtFrom.EnableWindow(FALSE);
    m_dtTo.EnableWindow(FALSE);
    m_btnBack.MoveWindow(CRect(10, 40, 94, 65), TRUE);
    m_btnPrint.MoveWindow(CRect(104, 40, 188, 65), TRUE);
    m_btnPreview.MoveWindow(CRect(188, 40, 247, 65), TRUE);
    m_btnExport.MoveWindow(CRect(257, 40, 341, 65), TRUE);

    m_nGridTop = 70;
    m_nBottomMargin = 10;
    // The division drops the remainder and the 1 adds a row for it. With h = 600: 600 - 10 - 70 -
    // 26 = 494, 494 / 23 = 21, so 22 rows.
    m_nFitRows = (h - m_nBottomMargin - m_nGridTop - kHeaderHeight) / kRowHeight + 1;
    const long nRows = SSGetMaxRows(hGrid);
    // A low page still gets m_nMinRows rows, 16 by default, and the grid then runs past its bottom
    // edge. With h = 400 the formula gives 13, which becomes 16. When the grid holds more rows
    // than fit, one more is added, so 22 becomes 23.
    if (m_nFitRows < m_nMinRows)
        m_nFitRows = m_nMinRows;
    else if (m_nFitRows < nRows && m_nFitRows > m_nMinRows)
        ++m_nFitRows;
    // The row count grows here but is not cut, so loaded lines survive a smaller window. Rows
    // added at the end need their height and their number in column 0; if the counts are equal the
    // loop does nothing.
    if (m_nFitRows >= nRows) {
        SSSetMaxRows(hGrid, m_nFitRows);
        for (long row = nRows + 1; row <= m_nFitRows; ++row) {
            SSSetRowHeightInPixels(hGrid, row, kRowHeight);
            CString strNo;
            strNo.Format(u"%ld", row);
            SSSetData(hGrid, 0, row, strNo);
        }
    }
    ::MoveWindow(hGrid, 0, m_nGridTop, w, m_nFitRows * kRowHeight + kHeaderHeight, TRUE);
    // SetColumnWidths shares out m_nGridWidth, so the new width must be stored before the call.
    m_nGridWidth = w;
    SetColumnWidths();
    ::InvalidateRect(hGrid, nullptr, TRUE);
    ::ShowWindow(hGrid, SW_SHOW);
}

// ---- painting ----

BOOL CBillRptDetail::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CBillRptDetail::OnPaint()
{
    // Paints the page background as a whole, which is why OnEraseBkgnd claims the erasing as done.
    OffscreenPaint::PaintListPage(this, m_wts, m_hTitleBitmap, m_nGridTop);
}
