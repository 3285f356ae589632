// CStoreMgr: the window, its number check and the painted notes.
#include "sms/StoreMgr.h"

#include "framework/ControlTip.h"
#include "framework/PageSteps.h"
#include "host/MainHost.h"

#include <Widgetry/SkinSubWindow.h>
#include <Widgetry/VantorWTS.h>

#include <mutex>

namespace {

using D = CStoreMgr;

// Positions here are dialog units. LayoutControls later moves all controls but the two notes,
// which stay where the template puts them. The minimise button is the one item without WS_VISIBLE.
platform::DialogTemplate StoreMgrTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_SYSMENU | DS_SETFONT | DS_MODALFRAME | WS_CAPTION;
    dialog.cx = 240;
    dialog.cy = 160;
    dialog.caption = u"商铺秘书";
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_VISIBLE;
    dialog.items = {
        {D::IDC_HEADLINE, u"BUTTON", u"商铺秘书使用前请输入接收短信的手机号码", BS_OWNERDRAW | kShown, 0, 67, 55, 163, 8},
        {D::IDC_LABEL, u"STATIC", u"老板电话(必填)：", kShown, 0, 71, 75, 67, 16},
        {D::IDC_MOBILE, u"EDIT", u"", ES_AUTOHSCROLL | WS_TABSTOP | kShown, WS_EX_CLIENTEDGE, 145, 75, 80, 16},
        {D::IDC_NOTE1, u"STATIC", u"温馨提示：每日岚舟青禾门市版将前一日的店铺收入、支出、应收", kShown, 0, 20, 100, 210, 10},
        {D::IDC_NOTE2, u"STATIC", u"款、应付款、库存情况通过短信发送至您预设的手机号码。", kShown, 0, 20, 110, 210, 10},
        {IDOK, u"BUTTON", u"确定", BS_DEFPUSHBUTTON | WS_TABSTOP | kShown, 0, 187, 137, 40, 16},
        {D::IDC_CLOSE, u"BUTTON", u"", BS_OWNERDRAW | kShown, 0, 217, 0, 23, 16},
        {D::IDC_MINIMIZE, u"BUTTON", u"", BS_OWNERDRAW, 0, 197, 0, 20, 16},
    };
    return dialog;
}

// Built during static initialisation, so the template is handed over under IDD before normal code
// opens the dialog.
const platform::DialogTemplateRegistrar g_storeMgrTemplate(CStoreMgr::IDD, StoreMgrTemplate());

// Guards g_sender, which belongs to the process and not to a dialog: it is set once from outside
// and used by each window opened later.
std::mutex g_senderLock;
CStoreMgr::SummarySender g_sender;

using pagesteps::Place;

} // namespace

// IDOK needs no entry, since CDialog itself routes that button to OnOK.
BEGIN_MESSAGE_MAP(CStoreMgr, CDialog)
    ON_BN_CLICKED(CStoreMgr::IDC_CLOSE, &CStoreMgr::OnCloseButton)
    ON_BN_CLICKED(CStoreMgr::IDC_MINIMIZE, &CStoreMgr::OnMinimizeButton)
    ON_WM_SIZE()
    ON_MESSAGE(CStoreMgr::WM_SKIN_PAINT_TEXT, &CStoreMgr::OnSkinPaintText)
END_MESSAGE_MAP()

void CStoreMgr::SetSummarySender(SummarySender sender)
{
    // Replaces the earlier sender. An empty one is accepted and makes SendSummary do nothing.
    std::lock_guard<std::mutex> lock(g_senderLock);
    g_sender = std::move(sender);
}

void CStoreMgr::Open()
{
    // The dialog lives on the stack, which works because DoModal returns only after the window has
    // closed.
    CStoreMgr dialog(nullptr);
    dialog.DoModal();
}

CStoreMgr::CStoreMgr(CWnd* pParent) : CDialog(IDD, pParent) {}

CStoreMgr::~CStoreMgr() = default;

void CStoreMgr::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HEADLINE, m_btnHeadline);
    DDX_Control(pDX, IDC_LABEL, m_lblMobile);
    DDX_Control(pDX, IDC_MOBILE, m_editMobile);
    DDX_Control(pDX, IDC_NOTE1, m_lblNote1);
    DDX_Control(pDX, IDC_NOTE2, m_lblNote2);
    DDX_Control(pDX, IDOK, m_btnOk);
    DDX_Control(pDX, IDC_CLOSE, m_btnClose);
    DDX_Control(pDX, IDC_MINIMIZE, m_btnMinimize);
}

BOOL CStoreMgr::OnInitDialog()
{
    // Comes first: the base call runs DoDataExchange, and the control members used below have no
    // window before that.
    CDialog::OnInitDialog();
    // The system caption is removed, so closing is left to the dialog's own button in the top
    // right corner.
    ModifyStyle(WS_CAPTION | DS_MODALFRAME, WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    SetWindowText(CString(CMainHost::kProductName) + u"-商铺秘书");

    CVantorWTS wts;
    const CString work = wts.GetWorkPath(0);
    m_btnClose.SetImage(work + u"\\Skin2\\main\\btn_close_normal.bmp", work + u"\\Skin2\\main\\btn_close_press.bmp",
                        work + u"\\Skin2\\main\\btn_close_on.bmp", work + u"\\Skin2\\main\\btn_close_normal.bmp", 0);
    m_btnMinimize.SetImage(work + u"\\Skin2\\main\\btn_min_on.bmp", work + u"\\Skin2\\main\\btn_min_press.bmp",
                           work + u"\\Skin2\\main\\btn_min_on.bmp", work + u"\\Skin2\\main\\btn_min_normal.bmp", 0);
    // The button is still placed and handled, but stays out of sight.
    m_btnMinimize.ShowWindow(SW_HIDE);

    // The main window may be absent or its font not yet created; the edit then keeps the
    // template's font.
    if (g_pMainDlg != nullptr && g_pMainDlg->m_font.GetSafeHandle() != nullptr)
        m_editMobile.SetFont(&g_pMainDlg->m_font);
    // The skin engine's extra call on the edit changes nothing here.
    m_editMobile.SetPositiveNumber(TRUE);
    // Whole numbers of at most 12 digits. OnOK asks for at least 11, so 11 or 12 characters get
    // through.
    m_editMobile.SetDecimalDigits(0);
    m_editMobile.SetIntegerDigits(12);
    m_editMobile.SetLimitText(12);
    // Only an administrator may type a number. Without a main window there is no flag to read, and
    // the edit is disabled.
    m_editMobile.EnableWindow(g_pMainDlg != nullptr && g_pMainDlg->m_bIsAdmin != 0);

    m_btnHeadline.SetHoverCursor(static_cast<HICON>(nullptr));
    m_lblNote1.EnableMulLine(1);

    m_tooltip.Create(this);
    m_tooltip.SetDirection(16);
    m_tooltip.SetDelayTime(2, 3000);
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 1);
    // Needed here although OnSize also does it, because sizes that arrive before the controls are
    // bound are skipped.
    LayoutControls();
    return TRUE;
}

void CStoreMgr::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    LayoutControls();
}

void CStoreMgr::LayoutControls()
{
    // WM_SIZE can come while the window is being created, before the buttons exist.
    if (!::IsWindow(m_btnOk.GetSafeHwnd()))
        return;
    CRect client;
    GetClientRect(&client);
    Place(m_btnHeadline, 100, 85, 345, 97);
    Place(m_lblMobile, 107, 115, 207, 139);
    Place(m_editMobile, 217, 115, 337, 139);
    // The left group has fixed places, while these three follow the client's edges. In a client of
    // 360 by 260 the OK button spans 280 to 340 across and 225 to 249 down, and the close button
    // 326 to 360 across.
    Place(m_btnOk, client.right - 80, client.bottom - 35, client.right - 20, client.bottom - 11);
    Place(m_btnClose, client.right - 34, 0, client.right, 24);
    Place(m_btnMinimize, client.right - 64, 0, client.right - 34, 24);
}

void CStoreMgr::ShowTip(const CString& strText, CWnd* pWnd)
{
    ShowTipAtControl(m_tooltip, pWnd, TipCorner::BottomLeft, CPoint(10, -10), strText);
}

void CStoreMgr::OnOK()
{
    CString mobile;
    m_editMobile.GetWindowText(mobile);
    // Stays null when the number passes. Emptiness is tested first, because an empty text is also
    // shorter than 11 and would get the wrong message.
    const char16_t* refusal = nullptr;
    if (mobile.IsEmpty())
        refusal = u"请输入老板手机号码！";
    else if (mobile.GetLength() < 11)
        refusal = u"请输入正确的手机号码！";
    if (refusal != nullptr) {
        ShowTip(refusal, &m_editMobile);
        // A start of -1 removes any selection, so further typing does not overwrite the number.
        m_editMobile.SetSel(-1, 0);
        return;
    }
    // Runs before the base call ends the dialog, so the window stays up until the sender returns.
    SendSummary();
    CDialog::OnOK();
}

void CStoreMgr::SendSummary()
{
    // The sender is copied under the lock and called outside it. A slow one then does not block
    // SetSummarySender, and one that calls SetSummarySender does not deadlock on the non-recursive
    // mutex.
    SummarySender sender;
    {
        std::lock_guard<std::mutex> lock(g_senderLock);
        sender = g_sender;
    }
    if (sender)
        sender();
}

void CStoreMgr::OnCloseButton()
{
    // Leaves through the cancel path: the number is not checked and nothing is sent.
    CDialog::OnCancel();
}

void CStoreMgr::OnMinimizeButton()
{
    ShowWindow(SW_MINIMIZE);
}

LRESULT CStoreMgr::OnSkinPaintText(WPARAM wParam, LPARAM lParam)
{
    // The message carries the device context in wParam and the area to paint in lParam; if either
    // is null nothing is drawn.
    auto* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    const auto* pRect = reinterpret_cast<const RECT*>(lParam);
    if (pDC == nullptr || pRect == nullptr)
        return 1;
    // The context belongs to the sender of the message. Saving it lets RestoreDC put back its
    // mode, colour and font, so the main window's font does not stay selected in it.
    const int saved = pDC->SaveDC();
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    if (g_pMainDlg != nullptr && g_pMainDlg->m_font.GetSafeHandle() != nullptr)
        pDC->SelectObject(&g_pMainDlg->m_font);
    // Offsets count from the given area's corner, not from the window's. With an area starting at
    // 0, 0 and 480 wide, this line runs from 55 to 470 and from 227 to 243.
    CRect online(pRect->left + 55, pRect->top + 227, pRect->right - 10, pRect->top + 243);
    pDC->DrawText(u"需要您的电脑可以上网！", &online, DT_SINGLELINE);
    CRect send(pRect->left + 365, pRect->top + 208, pRect->right - 10, pRect->top + 224);
    pDC->DrawText(u"短信发送", &send, DT_SINGLELINE);
    pDC->RestoreDC(saved);
    return 1;
}
