// CCostItemListDlg: the window — template, controls, set-up, messages, keys and painting.
#include "stock/CostItemListDlg.h"

#include "framework/DateListDlg.h"
#include "framework/DecorativeBar.h"
#include "framework/OffscreenPaint.h"
#include "host/MainHost.h"

#include <Widgetry/SkinImage.h>

namespace {

using D = CCostItemListDlg;

constexpr COLORREF kTitleText = 0x3C3C3C;
constexpr int kGridTop = 80;

// Every control is placed again in OnSize; the template names them and gives their texts.
platform::DialogTemplate CostItemListTemplate()
{
    platform::DialogTemplate dialog;
    // There is no WS_VISIBLE, so the page is created hidden and has to be shown explicitly.
    // WS_CLIPCHILDREN keeps the page's own painting off its controls.
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 420;
    dialog.cy = 250;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    // Owner-draw leaves the look of these buttons to the skin classes attached in DoDataExchange;
    // WS_TABSTOP lets Tab reach them.
    constexpr DWORD kButton = kShown | BS_OWNERDRAW | WS_TABSTOP;
    dialog.items = {
        {D::IDC_TITLE, u"BUTTON", u"库存统计报告", kButton, 0, 7, 1, 150, 12},
        {D::IDC_FROM_LABEL, u"STATIC", u"日期：", WS_CHILD, 0, 0, 0, 0, 0},
        {D::IDC_PREV_PRODUCT, u"BUTTON", u"上一货品(&B)", kButton, 0, 160, 1, 36, 12},
        {D::IDC_NEXT_PRODUCT, u"BUTTON", u"下一货品(&N)", kButton, 0, 200, 1, 36, 12},
        {D::IDC_PERIOD, u"EDIT", u"本月", kShown | WS_BORDER | WS_TABSTOP | ES_READONLY, 0, 240, 1, 20, 12},
        {D::IDC_PERIOD_DROP, u"BUTTON", u"", kButton, 0, 260, 1, 12, 12},
        {D::IDC_FROM, u"SysDateTimePick32", u"", kShown | WS_TABSTOP | DTS_RIGHTALIGN, 0, 273, 1, 42, 12},
        {D::IDC_TO_LABEL, u"STATIC", u"至", kShown, 0, 316, 2, 6, 12},
        {D::IDC_TO, u"SysDateTimePick32", u"", kShown | WS_TABSTOP | DTS_RIGHTALIGN, 0, 323, 1, 42, 12},
        {D::IDC_QUERY, u"BUTTON", u"统计(&S)", kButton, 0, 370, 1, 30, 12},
        {D::IDC_BACK, u"BUTTON", u"返回(&R)", kButton, 0, 5, 20, 32, 12},
        {D::IDC_EXPORT, u"BUTTON", u"导出(&E)", kButton, 0, 42, 20, 32, 12},
        {D::IDC_PRINT, u"BUTTON", u"打印(&P)", kButton, 0, 80, 20, 30, 12},
        {D::IDC_PREVIEW, u"BUTTON", u"预览", kButton, 0, 110, 20, 20, 12},
        {D::IDC_RECALC, u"BUTTON", u"重新核算", kButton, 0, 380, 20, 32, 12},
        {D::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP, 0, 0, 40, 420, 200},
        {D::IDC_BAR_UP, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 413, 40, 7, 8},
        {D::IDC_BAR, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 413, 48, 7, 184},
        {D::IDC_BAR_DOWN, u"BUTTON", u"", kShown | BS_OWNERDRAW, 0, 413, 232, 7, 8},
    };
    return dialog;
}

// Registered during static initialisation, so the template is already known when a page with this
// IDD is created.
const platform::DialogTemplateRegistrar g_costItemListTemplate(CCostItemListDlg::IDD, CostItemListTemplate());

} // namespace

// Mouse clicks reach the operations through this map, whereas Enter is dispatched separately in
// PreTranslateMessage; a new button that should answer Enter needs an entry in both. The two grid
// messages share one handler.
BEGIN_MESSAGE_MAP(CCostItemListDlg, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_LBUTTONUP()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_BN_CLICKED(CCostItemListDlg::IDC_PREV_PRODUCT, &CCostItemListDlg::OnPrevProduct)
ON_BN_CLICKED(CCostItemListDlg::IDC_NEXT_PRODUCT, &CCostItemListDlg::OnNextProduct)
ON_BN_CLICKED(CCostItemListDlg::IDC_QUERY, &CCostItemListDlg::OnQuery)
ON_BN_CLICKED(CCostItemListDlg::IDC_RECALC, &CCostItemListDlg::OnRecalc)
ON_BN_CLICKED(CCostItemListDlg::IDC_PERIOD_DROP, &CCostItemListDlg::OnPeriodDropDown)
ON_EN_SETFOCUS(CCostItemListDlg::IDC_PERIOD, &CCostItemListDlg::OnPeriodSetFocus)
ON_NOTIFY(DTN_DATETIMECHANGE, CCostItemListDlg::IDC_FROM, &CCostItemListDlg::OnFromChange)
ON_NOTIFY(DTN_DATETIMECHANGE, CCostItemListDlg::IDC_TO, &CCostItemListDlg::OnToChange)
ON_BN_CLICKED(CCostItemListDlg::IDC_EXPORT, &CCostItemListDlg::OnExport)
ON_BN_CLICKED(CCostItemListDlg::IDC_PRINT, &CCostItemListDlg::OnPrint)
ON_BN_CLICKED(CCostItemListDlg::IDC_PREVIEW, &CCostItemListDlg::OnPreview)
ON_BN_CLICKED(CCostItemListDlg::IDC_BACK, &CCostItemListDlg::OnBack)
ON_MESSAGE(CCostItemListDlg::WM_GRID_ACTIVATE, &CCostItemListDlg::OnGridMessage)
ON_MESSAGE(CCostItemListDlg::WM_GRID_SELECT, &CCostItemListDlg::OnGridMessage)
END_MESSAGE_MAP()

CCostItemListDlg::CCostItemListDlg(CWnd* pParent) : CDialog(IDD, pParent), m_periodName(u"本月")
{
    // The clock is read once and copied, so both dates start on the same day even around midnight.
    m_fromDate = CTime::GetCurrentTime();
    m_toDate = m_fromDate;
}

CCostItemListDlg::~CCostItemListDlg()
{
    // Normally OnDestroy has already freed the popup and cleared the pointer, which makes this a
    // delete of null. It matters when the page's window was never created or destroyed.
    delete m_periodPopup;
}

// The DDX_Control lines attach the window classes, and the last three carry values.
// UpdateData(TRUE) reads the dates and the period name into the members, UpdateData(FALSE) writes
// them out.
void CCostItemListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TITLE, m_btnTitle);
    DDX_Control(pDX, IDC_PERIOD, m_editPeriod);
    DDX_Control(pDX, IDC_PERIOD_DROP, m_btnPeriodDrop);
    DDX_Control(pDX, IDC_FROM, m_dtFrom);
    DDX_Control(pDX, IDC_TO, m_dtTo);
    DDX_Control(pDX, IDC_TO_LABEL, m_lblTo);
    DDX_Control(pDX, IDC_QUERY, m_btnQuery);
    DDX_Control(pDX, IDC_PREV_PRODUCT, m_btnPrev);
    DDX_Control(pDX, IDC_NEXT_PRODUCT, m_btnNext);
    DDX_Control(pDX, IDC_BACK, m_btnBack);
    DDX_Control(pDX, IDC_EXPORT, m_btnExport);
    DDX_Control(pDX, IDC_PRINT, m_btnPrint);
    DDX_Control(pDX, IDC_PREVIEW, m_btnPreview);
    DDX_Control(pDX, IDC_RECALC, m_btnRecalc);
    DDX_Control(pDX, IDC_BAR_UP, m_btnBarUp);
    DDX_Control(pDX, IDC_BAR, m_btnBar);
    DDX_Control(pDX, IDC_BAR_DOWN, m_btnBarDown);
    DDX_DateTimeCtrl(pDX, IDC_FROM, m_fromDate);
    DDX_DateTimeCtrl(pDX, IDC_TO, m_toDate);
    DDX_Text(pDX, IDC_PERIOD, m_periodName);
}

HWND CCostItemListDlg::Grid() const
{
    // The grid is a plain window without a wrapper object, looked up on each call. The result is
    // null while the page has no window, so callers that may run then must check it.
    return ::GetDlgItem(m_hWnd, IDC_GRID);
}

// The base call comes first because it runs the data exchange that attaches the controls; the
// skin, font and image calls below need those attached windows.
BOOL CCostItemListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The page owns this bitmap: OnPaint only borrows it, and OnDestroy deletes it.
    m_hTitleBitmap = m_wts.LoadImageFile(m_wts.GetWorkPath(0) + u"\\Skin2\\childtitle.bmp");
    m_btnTitle.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnTitle.SetFontType(800, 0);
    m_btnTitle.SetColor(kTitleText, kTitleText);
    m_btnTitle.SetAlignLeft(TRUE);
    SkinDecorativeBar(m_btnBarUp, m_btnBar, m_btnBarDown);
    const CString strWork = m_wts.GetWorkPath(0);
    m_btnPeriodDrop.SetWindowText(u"");
    m_btnPeriodDrop.SetImage(strWork + u"\\Skin2\\droparrow_normal.bmp", strWork + u"\\Skin2\\droparrow_on.bmp",
                             strWork + u"\\Skin2\\droparrow_press.bmp", strWork + u"\\Skin2\\droparrow_disable.bmp", 0);
    m_btnPrint.SetPrintButtonMode(0);
    m_btnPreview.SetPrintButtonMode(1);
    // Without a main window the period and date fields simply keep the template's font.
    if (g_pMainDlg != nullptr) {
        for (CWnd* pWnd :
             {static_cast<CWnd*>(&m_editPeriod), static_cast<CWnd*>(&m_dtFrom), static_cast<CWnd*>(&m_dtTo)})
            pWnd->SetFont(&g_pMainDlg->m_font, TRUE);
    }
    m_minRows = 13;
    InitGrid();
    // No ledger has been loaded at this point, so there is nothing to print or preview yet.
    m_btnPrint.EnableWindow(FALSE);
    m_btnPreview.EnableWindow(FALSE);
    UpdateData(FALSE);
    return TRUE;
}

BOOL CCostItemListDlg::OnEraseBkgnd(CDC*)
{
    // Claiming the background as erased stops Windows from filling it before OnPaint draws the
    // page, which would flicker.
    return TRUE;
}

void CCostItemListDlg::OnPaint()
{
    OffscreenPaint::PaintListPage(this, m_wts, m_hTitleBitmap, kGridTop);
}

void CCostItemListDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The popup is only hidden, so its object and window remain for the next opening. This runs
    // for clicks on the page's own surface; a button or the grid receives its own mouse messages.
    if (m_periodPopup != nullptr && m_periodPopup->GetSafeHwnd() != nullptr)
        m_periodPopup->ShowWindow(SW_HIDE);
    CDialog::OnLButtonUp(nFlags, point);
}

void CCostItemListDlg::DestroyPeriodPopup()
{
    // The window has to go before the object that handles its messages. Clearing the pointer
    // afterwards makes a second call harmless, as when OnClose is followed by OnDestroy, and keeps
    // the destructor from deleting the popup twice.
    if (m_periodPopup != nullptr && m_periodPopup->GetSafeHwnd() != nullptr)
        m_periodPopup->DestroyWindow();
    delete m_periodPopup;
    m_periodPopup = nullptr;
}

void CCostItemListDlg::OnClose()
{
    DestroyPeriodPopup();
    CDialog::OnClose();
}

void CCostItemListDlg::OnDestroy()
{
    // Repeated here because a page destroyed along with its parent gets no WM_CLOSE.
    DestroyPeriodPopup();
    if (m_hTitleBitmap != nullptr) {
        ::DeleteObject(m_hTitleBitmap);
        m_hTitleBitmap = nullptr;
    }
    CDialog::OnDestroy();
}

LRESULT CCostItemListDlg::OnGridMessage(WPARAM, LPARAM)
{
    // The message's parameters are ignored; the position is read from the grid itself.
    OnGridCellNotify();
    return 0;
}

void CCostItemListDlg::OnGridCellNotify()
{
    long col = 0, row = 0;
    // Moves the active cell to column 0 and keeps the row, so a click in column 4 of row 7 ends at
    // column 0, row 7. Nothing moves when the grid reports no active cell.
    if (SSGetActiveCell(Grid(), &col, &row))
        SSSetActiveCell(Grid(), 0, row);
}

void CCostItemListDlg::OnBack()
{
    // Sent rather than posted, so the host has handled the switch by the time this returns.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_SHOW_LEDGER, 0, 0);
}

// ---- keys ----

BOOL CCostItemListDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    // Swallowed before the dialog handling sees it, which would otherwise turn Esc into a cancel
    // command.
    if (pMsg->wParam == VK_ESCAPE)
        return TRUE;
    const HWND hFocus = ::GetFocus();
    if (pMsg->wParam == VK_RETURN) {
        const int nId = hFocus != nullptr ? ::GetDlgCtrlID(hFocus) : 0;
        // Control ids are only meaningful among the page's direct children. With the focus
        // nowhere, or inside a child's own window such as an editor within the grid, Enter is
        // swallowed without running anything.
        if (hFocus == nullptr || ::GetParent(hFocus) != m_hWnd)
            return TRUE;
        switch (nId) {
        case IDC_QUERY:
            OnQuery();
            break;
        case IDC_PREV_PRODUCT:
            OnPrevProduct();
            break;
        case IDC_NEXT_PRODUCT:
            OnNextProduct();
            break;
        case IDC_PRINT:
            OnPrint();
            break;
        case IDC_BACK:
            OnBack();
            break;
        case IDC_PERIOD_DROP:
            OnPeriodDropDown();
            break;
        case IDC_EXPORT:
            OnExport();
            break;
        // Enter on a control not listed, for example a date field, does nothing. Returning TRUE
        // below also keeps it from becoming the dialog's default OK command.
        default:
            break;
        }
        return TRUE;
    }
    const HWND hGrid = Grid();
    // The arrows are taken over only while the grid or a direct child window of it has the focus;
    // elsewhere, as in the date fields, they keep their normal meaning.
    if ((pMsg->wParam == VK_DOWN || pMsg->wParam == VK_UP) && hGrid != nullptr && hFocus != nullptr &&
        (hFocus == hGrid || ::GetParent(hFocus) == hGrid)) {
        long col = 0, row = 0;
        SSGetActiveCell(hGrid, &col, &row);
        const long nRows = SSGetMaxRows(hGrid);
        // The row wraps at both ends: with 20 rows, Down on row 20 goes to row 1 and Up on row 1
        // goes to row 20.
        if (pMsg->wParam == VK_DOWN)
            row = row >= nRows ? 1 : row + 1;
        else
            row = row <= 1 ? nRows : row - 1;
        SSSetActiveCell(hGrid, 0, row);
        // Ends a keyboard move with the same step that follows a grid message, so mouse and keys
        // leave the active cell in the same column.
        OnGridCellNotify();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}
