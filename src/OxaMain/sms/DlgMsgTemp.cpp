// CDlgMsgTemp: the window, the order grid, the layout and the painting.
#include "sms/DlgMsgTemp.h"

#include "framework/OffscreenPaint.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "sms/SmsPaint.h"

#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>
#include <platform/kits/Grid.h>

namespace {

using D = CDlgMsgTemp;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kText = RGB(67, 67, 67);
constexpr COLORREF kFrame = RGB(178, 178, 178);
// LayoutControls divides the free height by this, and FillGrid sets the same height as a plain 25
// on rows it adds, so the two must change together.
constexpr int kRowHeight = 25;
constexpr int kHeaderHeight = 26;
// The data columns. Column 0 holds the row numbers, so the tables of headers and shares below have
// kColumns + 1 entries.
constexpr int kColumns = 8;

// The positions here are only the starting ones: LayoutControls moves the controls to pixel
// positions once they are attached.
platform::DialogTemplate MsgTempTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 420;
    dialog.cy = 300;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    constexpr DWORD kShown = WS_VISIBLE;
    dialog.items = {
        {D::IDC_TITLE, u"EDIT", u"", ES_AUTOHSCROLL | WS_TABSTOP | kShown, 0, 33, 50, 333, 16},
        {D::IDC_CONTENT, u"EDIT", u"", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP | kShown, 0, 33,
         84, 333, 40},
        {D::IDC_SUBMIT, u"BUTTON", u"提交", BS_OWNERDRAW | WS_TABSTOP | kShown, 0, 313, 131, 53, 20},
        {D::IDC_NOTE, u"BUTTON", u"", BS_OWNERDRAW | kShown, 0, 33, 127, 280, 13},
        {D::IDC_GRID, SS_CLASSNAME, u"", WS_TABSTOP | kShown, 0, 13, 167, 394, 120},
    };
    return dialog;
}

// Registered during static initialisation, so the template is known before a page is built with
// this IDD.
const platform::DialogTemplateRegistrar g_msgTempTemplate(CDlgMsgTemp::IDD, MsgTempTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CDlgMsgTemp, CDialog)
    ON_BN_CLICKED(CDlgMsgTemp::IDC_SUBMIT, &CDlgMsgTemp::OnSubmit)
    ON_EN_CHANGE(CDlgMsgTemp::IDC_CONTENT, &CDlgMsgTemp::OnChangeContent)
    ON_MESSAGE(CDlgMsgTemp::kGridClick, &CDlgMsgTemp::OnGridButtonClick)
    ON_MESSAGE(CDlgMsgTemp::WM_LIST_DONE, &CDlgMsgTemp::OnListDone)
    ON_MESSAGE(CDlgMsgTemp::WM_SUBMIT_DONE, &CDlgMsgTemp::OnSubmitDone)
    ON_MESSAGE(CDlgMsgTemp::WM_REVIEW_DONE, &CDlgMsgTemp::OnReviewDone)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgMsgTemp::CDlgMsgTemp(CWnd* pParent) : CDialog(IDD, pParent)
{
    // Both images are borrowed from the image manager, and the destructor does not delete them.
    m_pImgStrip = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\advance\\item_bk.bmp");
    m_pImgPanel = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\advance\\msg_bk.bmp");
}

CDlgMsgTemp::~CDlgMsgTemp()
{
    // OnDestroy has already joined the workers of a page whose window was destroyed; this covers
    // an object that goes without that message.
    m_listWorker.Join();
    m_submitWorker.Join();
    m_reviewWorker.Join();
}

void CDlgMsgTemp::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NOTE, m_btnNote);
    DDX_Control(pDX, IDC_CONTENT, m_editContent);
    DDX_Control(pDX, IDC_TITLE, m_editTitle);
    DDX_Control(pDX, IDC_SUBMIT, m_btnSubmit);
}

BOOL CDlgMsgTemp::OnInitDialog()
{
    // Runs DoDataExchange, which attaches the edits and buttons, so it must come before the calls
    // on them below.
    CDialog::OnInitDialog();
    // The grid is used through its raw handle, not a wrapper. InitOrderGrid, LayoutControls,
    // ClearGrid and FillGrid skip it while the handle is null.
    m_hGrid = ::GetDlgItem(m_hWnd, IDC_GRID);
    InitOrderGrid();
    // The fonts belong to the main window and must outlive their use here.
    if (g_pMainDlg != nullptr && g_pMainDlg->m_fontText.GetSafeHandle() != nullptr) {
        m_editTitle.SetFont(&g_pMainDlg->m_fontText);
        m_editContent.SetFont(&g_pMainDlg->m_fontText);
    }
    CVantorWTS wts;
    const CString work = wts.GetWorkPath(0);
    m_btnSubmit.SetImage(work + u"\\Skin2\\advance\\pay_normal.bmp", work + u"\\Skin2\\advance\\pay_on.bmp",
                         work + u"\\Skin2\\advance\\pay_press.bmp", work + u"\\Skin2\\advance\\pay_normal.bmp", 0);
    m_btnSubmit.SetColor(RGB(255, 255, 255), RGB(250, 250, 250));
    m_btnSubmit.SetFontType(400, 0);
    m_btnNote.SetColor(RGB(255, 0, 0), RGB(255, 0, 0));
    m_btnNote.SetAlignLeft(1);
    m_btnNote.SetHoverCursor(static_cast<HICON>(nullptr));
    m_editContent.EnableMultline(TRUE);
    m_editContent.SetLimitText(kContentLimit);
    m_editTitle.SetLimitText(kTitleLimit);
    LoadOrderList();
    // The first review check comes after one second. If the list has arrived by then, OnTimer can
    // follow its pending orders; if not, OnTimer only sets m_bFirstCheckDone, and OnListDone
    // starts the two-minute timer instead.
    SetTimer(kReviewTimer, 1000, nullptr);
    LayoutControls();
    return TRUE;
}

void CDlgMsgTemp::OnDestroy()
{
    // Stopped before the joins, so that it does not start another review while the page is going.
    KillTimer(kReviewTimer);
    // Their results are posted to this window: wait for them while it exists.
    m_listWorker.Join();
    m_submitWorker.Join();
    m_reviewWorker.Join();
    CDialog::OnDestroy();
}

BOOL CDlgMsgTemp::PreTranslateMessage(MSG* pMsg)
{
    return CDialog::PreTranslateMessage(pMsg);
}

void CDlgMsgTemp::InitOrderGrid()
{
    if (m_hGrid == nullptr)
        return;
    CUtils::SetGridStandardLook(m_hGrid, FALSE, FALSE);
    // A starting size: LayoutControls and FillGrid only raise it.
    SSSetMaxRows(m_hGrid, 5);
    SSSetMaxCols(m_hGrid, kColumns);
    // The index is the column number. The last header is blank because column 8 holds the status
    // number for the code, not for the reader.
    static const char16_t* const kHeaders[] = {u"行号", u"订单编号", u"标题", u"内容", u"审核结果",
                                               u"审核说明", u"操作", u"操作", u""};
    for (int col = 0; col <= kColumns; ++col)
        SSSetData(m_hGrid, col, 0, kHeaders[col]);
    SSSetRowHeightInPixels(m_hGrid, 0, kHeaderHeight);
    for (long row = 1; row <= SSGetMaxRows(m_hGrid); ++row)
        SSSetRowHeightInPixels(m_hGrid, row, kRowHeight);
}

void CDlgMsgTemp::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    LayoutControls();
}

void CDlgMsgTemp::LayoutControls()
{
    // WM_SIZE can arrive while the dialog is still being created, before the controls are
    // attached.
    if (!::IsWindow(m_btnSubmit.GetSafeHwnd()))
        return;
    CRect client;
    GetClientRect(&client);
    // These offsets pair with the fixed coordinates in OnPaint: the title's caption ends at 75 and
    // the content's at 126, where the boxes begin. Move both together.
    m_editTitle.MoveWindow(50, client.top + 75, 500, 25, TRUE);
    m_editContent.MoveWindow(50, client.top + 126, 500, 60, TRUE);
    m_btnSubmit.MoveWindow(470, client.top + 196, 80, 30, TRUE);
    m_btnNote.MoveWindow(50, client.top + 191, 420, 20, TRUE);
    if (m_hGrid == nullptr)
        return;
    const int top = client.top + 251;
    // For a client height of 600, top is 251 and 600 - 20 - 251 - 26 leaves 303, so 12 whole rows
    // fit and the grid is 26 + 300 = 326 high.
    const int available = client.bottom - 20 - top - kHeaderHeight;
    const int rows = available > 0 ? available / kRowHeight : 0;
    // Added rows would have the grid's own default height, so the height is set again on all of
    // them.
    if (rows > SSGetMaxRows(m_hGrid)) {
        SSSetMaxRows(m_hGrid, rows);
        for (long row = 1; row <= rows; ++row)
            SSSetRowHeightInPixels(m_hGrid, row, kRowHeight);
    }
    const int width = client.Width() - 40;
    ::MoveWindow(m_hGrid, client.left + 20, top, width > 0 ? width : 0, kHeaderHeight + rows * kRowHeight, TRUE);
    // The text column takes what the others leave.
    static const double kShares[kColumns + 1] = {0.06, 0, 0.2, -1, 0.15, 0, 0.08, 0, 0};
    // The fixed shares take 0.49 of the width together. Columns 1 and 8 have share 0 but still
    // hold the order code and status, which OnGridButtonClick reads back.
    CUtils::SetColumnWidthsByShareEx(m_hGrid, width, kColumns + 1, kShares, 16);
}

BOOL CDlgMsgTemp::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area itself; erasing first would only make it flicker.
    return TRUE;
}

void CDlgMsgTemp::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    CDC& dc = paint.Memory();
    const CRect client(0, 0, paint.Width(), paint.Height());
    // The order is from back to front: white ground, bottom strip, panel, then the texts and the
    // frame.
    dc.FillSolidRect(&client, kWhite);
    if (m_pImgStrip != nullptr && m_pImgStrip->GetHeight() > 0) {
        const int h = m_pImgStrip->GetHeight();
        // A piece two pixels wide is stretched over the full width, along the bottom edge.
        m_pImgStrip->StretchBlt(dc.GetSafeHdc(), 0, client.bottom - h, client.Width(), h, 0, 0, 2, h);
    }
    smspaint::DrawNineGrid(m_pImgPanel, dc.GetSafeHdc(), CRect(20, 40, client.right - 20, 240), 1, 1, 1, 125);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kText);
    CFont* pOld = nullptr;
    if (g_pMainDlg != nullptr && g_pMainDlg->m_fontBold.GetSafeHandle() != nullptr)
        pOld = dc.SelectObject(&g_pMainDlg->m_fontBold);
    constexpr UINT kLine = DT_SINGLELINE | DT_VCENTER;
    CRect head(20, 10, client.right, 30);
    dc.DrawText(u"自定义短信模板可用短信群发，是您提高效率，抓住客户的必备武器！", &head, kLine);
    CRect title(50, 50, 550, 75);
    dc.DrawText(u"请填写短信模板的名称（如客户关怀等，名称不能和现有的短信模板名称相同）", &title, kLine);
    CRect content(50, 101, 350, 126);
    dc.DrawText(u"请填写短信模板的内容", &content, kLine);
    // The font belongs to the main window, so it is taken out of the memory DC before that DC is
    // given up.
    if (pOld != nullptr)
        dc.SelectObject(pOld);
    const int bottom = client.bottom - 20;
    // The lines run one pixel outside the grid, which LayoutControls puts at x 20 and y 251: left
    // edge, top edge and bottom edge.
    dc.FillSolidRect(19, 250, 1, bottom - 250, kFrame);
    dc.FillSolidRect(19, 250, client.right - 20 - 19, 1, kFrame);
    dc.FillSolidRect(19, bottom, client.right - 20 - 19, 1, kFrame);
    paint.Show();
}
