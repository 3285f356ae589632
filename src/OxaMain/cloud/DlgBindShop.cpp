// CDlgBindShop: the window, the list of cloud shops and the binding.
#include "cloud/DlgBindShop.h"

#include "client/MVGetJsonData.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>
#include <Widgetry/SkinImage.h>
#include <Widgetry/SkinSubWindow.h>
#include <Widgetry/VantorWTS.h>

namespace {

constexpr const char16_t* kTitle = u"绑定网络账号已有的店铺数据，可实现多终端管理一家店铺";
// OnBind reads this entry and the token's before the binding and writes them back after it.
constexpr const char16_t* kOnlineUserKey = u"OnlineUser";
constexpr const char16_t* kTokenKey = u"sys.user.token";

// The item rectangles, in dialog units, are provisional: OnInitDialog has LayoutControls place the
// controls in pixels.
platform::DialogTemplate BindShopTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    // 404 * 6 / 4 = 606 and 257 * 13 / 8 = 417.6, for a dialog font averaging 6 by 13 pixels.
    dialog.cx = 404; // 606 x 418 pixels
    dialog.cy = 257;
    dialog.caption = kTitle;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    using D = CDlgBindShop;
    constexpr DWORD kShown = WS_VISIBLE | WS_TABSTOP;
    dialog.items = {
        {D::IDC_CLOSE, u"BUTTON", u"", BS_PUSHBUTTON | kShown, 0, 378, 0, 26, 15},
        {D::IDC_CONFIRM, u"BUTTON", u"我已经了解，确实需要绑定", BS_PUSHBUTTON | kShown, 0, 20, 172, 113, 12},
        {D::IDC_SHOPS, u"COMBOBOX", u"", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | kShown, 0, 123, 191, 167, 100},
        {D::IDC_BIND, u"BUTTON", u"立即绑定", BS_PUSHBUTTON | kShown, 0, 133, 236, 53, 15},
        {D::IDC_CANCEL, u"BUTTON", u"取消", BS_PUSHBUTTON | kShown, 0, 233, 236, 53, 15},
    };
    return dialog;
}

// Built during static initialisation with the same IDD that the constructor passes to CDialog.
const platform::DialogTemplateRegistrar g_bindShopTemplate(CDlgBindShop::IDD, BindShopTemplate());

void MakeFont(CFont& font, int nWeight)
{
    // A positive height asks for a cell 13 high, leading included; a negative one would ask for
    // the character height.
    font.CreateFont(13, 0, 0, 0, nWeight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, FF_SWISS, u"宋体");
}

} // namespace

// The close box and the cancel button share a handler. Whoever sends 10068 must pass a device
// context in wParam and a RECT pointer in lParam, as OnFramePaint casts both.
BEGIN_MESSAGE_MAP(CDlgBindShop, CDialog)
ON_BN_CLICKED(CDlgBindShop::IDC_CLOSE, &CDlgBindShop::OnCloseClicked)
ON_WM_CTLCOLOR()
ON_BN_CLICKED(CDlgBindShop::IDC_BIND, &CDlgBindShop::OnBind)
ON_BN_CLICKED(CDlgBindShop::IDC_CANCEL, &CDlgBindShop::OnCloseClicked)
ON_CBN_SELCHANGE(CDlgBindShop::IDC_SHOPS, &CDlgBindShop::OnSelectShop)
ON_BN_CLICKED(CDlgBindShop::IDC_CONFIRM, &CDlgBindShop::OnConfirm)
ON_MESSAGE(10068, &CDlgBindShop::OnFramePaint)
END_MESSAGE_MAP()

CDlgBindShop::CDlgBindShop(CString strNetId, CWnd* pParent) : CDialog(IDD, pParent), m_strNetId(std::move(strNetId))
{
    // Taken once at construction, for the account binding at the end of OnBind.
    if (g_pMainDlg != nullptr) {
        m_strCloudAccount = g_pMainDlg->m_strCloudAccount;
        m_strCloudPassword = g_pMainDlg->m_strCloudPassword;
    }
    m_pPicture = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\uploadnet\\绑定对话框.png");
    MakeFont(m_fontNormal, FW_NORMAL);
    MakeFont(m_fontBold, FW_BOLD);
}

void CDlgBindShop::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CLOSE, m_btnClose);
    DDX_Control(pDX, IDC_SHOPS, m_cboShops);
    DDX_Control(pDX, IDC_BIND, m_btnBind);
    DDX_Control(pDX, IDC_CANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_CONFIRM, m_chkConfirm);
}

BOOL CDlgBindShop::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the control members to their windows; they
    // cannot be used before it.
    CDialog::OnInitDialog();
    SetWindowText(kTitle);
    m_btnClose.SetBackgroundImage(u"\\skin2\\standard\\close_normal.bmp", u"\\skin2\\standard\\close_over.bmp",
                                  u"\\skin2\\standard\\close_down.bmp", u"\\skin2\\standard\\close_over.bmp");
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 1);

    // Stays disabled and empty until OnConfirm sees the box ticked.
    m_cboShops.EnableWindow(FALSE);
    if (g_pMainDlg != nullptr && g_pMainDlg->m_font.GetSafeHandle() != nullptr)
        m_cboShops.SetFont(&g_pMainDlg->m_font);
    const CString work = CVantorWTS().GetWorkPath(0);
    m_cboShops.SetCombBoxSytle(work + u"\\Skin2\\login\\下拉箭头\\dropdown.bmp",
                               work + u"\\Skin2\\login\\下拉箭头\\dropdown_on.bmp", RGB(113, 174, 231));
    m_chkConfirm.SetCheckSkin(work + u"\\Skin2\\login\\ChexBox.bmp", 16, 16);

    Json::Value reply;
    // The shops are fetched once; OnConfirm refills the list from m_shops without asking again.
    if (CMVGetJsonData().QueryCloudShops(shopbind::kShopFields, reply))
        m_shops = shopbind::ReadCloudShops(reply);

    // A popup is positioned in screen coordinates, so the main window's client area is converted
    // before the dialog is centred on it. Without a main window this step is skipped.
    if (g_pMainDlg != nullptr && g_pMainDlg->GetSafeHwnd() != nullptr) {
        CRect client;
        g_pMainDlg->GetClientRect(&client);
        g_pMainDlg->ClientToScreen(&client);
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, client.left + (client.Width() - kWidth) / 2,
                       client.top + (client.Height() - kHeight) / 2, kWidth, kHeight, 0);
    }
    // Needs the final size, as the close box hangs from the right edge and the two lower buttons
    // from the bottom.
    LayoutControls();
    return TRUE;
}

void CDlgBindShop::LayoutControls()
{
    CRect c;
    GetClientRect(&c);
    struct Place {
        CWnd& control;
        CRect rect;
    } places[] = {
        {m_btnClose, {c.right - 39, c.top, c.right, c.top + 24}},
        {m_chkConfirm, {c.left + 30, c.top + 280, c.left + 200, c.top + 300}},
        {m_cboShops, {c.left + 185, c.top + 310, c.left + 435, c.top + 330}},
        {m_btnBind, {c.left + 200, c.bottom - 34, c.left + 280, c.bottom - 10}},
        {m_btnCancel, {c.left + 350, c.bottom - 34, c.left + 430, c.bottom - 10}},
    };
    // Moves the controls in one batch; if it cannot be started, they stay where they are.
    HDWP batch = ::BeginDeferWindowPos(static_cast<int>(std::size(places)));
    for (const Place& place : places) {
        // DeferWindowPos may return a different handle, which has to replace the old one; null
        // means the batch is lost and must not be ended.
        if (batch != nullptr)
            batch = ::DeferWindowPos(batch, place.control.m_hWnd, nullptr, place.rect.left, place.rect.top,
                                     place.rect.Width(), place.rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (batch != nullptr)
        ::EndDeferWindowPos(batch);
}

HBRUSH CDlgBindShop::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Handles are compared because pWnd may be a temporary wrapper rather than m_cboShops itself.
    if (pWnd != nullptr && pWnd->m_hWnd == m_cboShops.m_hWnd) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(RGB(0, 0, 0));
        // A stock brush needs no deleting; being hollow, it leaves the background as it is.
        return static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CDlgBindShop::OnCloseClicked()
{
    OnCancel();
}

LRESULT CDlgBindShop::OnFramePaint(WPARAM wParam, LPARAM lParam)
{
    const auto* pFrame = reinterpret_cast<const RECT*>(lParam);
    if (wParam == 0 || pFrame == nullptr)
        return 1;
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    // Positions below are offsets from the frame's corner, as the rectangle need not start at 0.
    const int l = pFrame->left, t = pFrame->top, r = pFrame->right;
    constexpr UINT kLine = DT_SINGLELINE | DT_LEFT;
    auto text = [pDC](const CString& s, CRect box) { pDC->DrawText(s, s.GetLength(), &box, kLine); };

    // Kept to be selected back at the end, so the device context does not go on holding a member
    // font.
    CFont* pOld = pDC->SelectObject(&m_fontNormal);
    pDC->SetTextColor(RGB(90, 90, 90));
    if (m_pPicture != nullptr)
        m_pPicture->TransparentBlt(pDC->GetSafeHdc(), l + 30, t + 105);
    text(u"以下情况需要绑定，绑定后不能解绑，请谨慎操作", CRect(l + 30, t + 65, r - 10, t + 81));

    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(178, 178, 178));
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(l, t + 25);
    pDC->LineTo(r, t + 25);
    // The local pen must leave the device context before its destructor deletes it.
    pDC->SelectObject(pOldPen);

    pDC->SelectObject(&m_fontBold);
    text(u"请选择需要绑定的店铺:", CRect(l + 30, t + 313, l + 200, t + 333));
    text(u"网络账号:", CRect(l + 30, t + 45, l + 85, t + 61));
    pDC->SetTextColor(RGB(58, 133, 198));
    text(m_strNetId, CRect(l + 95, t + 45, l + 195, t + 61));
    pDC->SelectObject(pOld);
    return 1;
}

void CDlgBindShop::OnConfirm()
{
    // The template makes this a plain push button, which does not toggle by itself, so the mark is
    // flipped here and then read back.
    m_chkConfirm.SetCheck(m_chkConfirm.GetCheck() ? 0 : 1);
    const bool ticked = m_chkConfirm.GetCheck() != 0;
    m_cboShops.EnableWindow(ticked ? TRUE : FALSE);
    // Unticking leaves the list empty, so OnBind finds no selection.
    m_cboShops.ResetContent();
    if (!ticked)
        return;
    for (const auto& [guid, name] : m_shops.names) {
        // Shops without a name are left out, so a list position is no index into m_shops; the
        // binding looks the shop up by its name.
        if (!name.IsEmpty())
            m_cboShops.InsertString(m_cboShops.GetCount(), name);
    }
    // SetCurSel sends no CBN_SELCHANGE, so OnSelectShop does not run for this preselection; OnBind
    // reads the selection itself.
    if (m_cboShops.GetCount() > 0)
        m_cboShops.SetCurSel(0);
}

void CDlgBindShop::OnSelectShop()
{
    const int selected = m_cboShops.GetCurSel();
    if (selected >= 0)
        m_cboShops.GetLBText(selected, m_strChosenShop);
}

// Reads the saved account and token, binds the shop, updates its details, writes both entries back
// and last binds the account; if that last step succeeds, the dialog closes with IDOK.
void CDlgBindShop::OnBind()
{
    // The shop the list shows selected is bound, not one chosen before a refill.
    const int selected = m_cboShops.GetCurSel();
    if (selected >= 0)
        m_cboShops.GetLBText(selected, m_strChosenShop);
    else
        m_strChosenShop.Empty();
    const CString guid = shopbind::GuidForName(m_shops, m_strChosenShop);
    // Ends the handler before any stored entry is read or written.
    if (guid.IsEmpty())
        return;
    auto field = [this, &guid](const char16_t* name) { return shopbind::Field(m_shops, guid, name); };

    // The binding replaces the store's key-value entries: the saved account and
    // token are carried across. A value that could not be read is not written
    // back (an empty write would lose the saved account).
    CMVGetJsonData data;
    CString onlineUser, token;
    // The first argument is 0 for these reads and 1 for the writes below; the result decides
    // whether the entry is written back.
    const BOOL haveUser = data.AccessKeyValue(0, kOnlineUserKey, CString(), CString(), onlineUser);
    const BOOL haveToken = data.AccessKeyValue(0, kTokenKey, CString(), CString(), token);
    onlineUser.TrimRight();
    token.TrimRight();

    Json::Value reply;
    // A failed binding leaves the dialog open, with neither entry written back.
    if (!data.BindCloudShop(guid, reply))
        return;
    if (!reply.isNull() && g_pMainDlg != nullptr)
        g_pMainDlg->m_strShopGuid = guid;
    data.UpdateShopInfo(field(u"industry"), CString(), m_strChosenShop, field(u"addr"), field(u"tel"), CString(),
                        field(u"mail"));
    CString unused;
    // Has to come after the binding, which would otherwise replace the entries again.
    if (haveUser)
        data.AccessKeyValue(1, kOnlineUserKey, onlineUser, u"保存云平台账号", unused);
    if (haveToken)
        data.AccessKeyValue(1, kTokenKey, token, u"保存用户Token信息", unused);

    Json::Value bound;
    // The shop is bound by now, and a failure here does not undo that: the dialog stays open and
    // another click runs the whole sequence again.
    if (data.BindAccountToNetId(field(u"mail"), m_strCloudAccount, m_strCloudPassword, field(u"tel"), bound)) {
        EndDialog(IDOK);
        return;
    }
    ShowMessageBox(u"提示信息", u"云平台账号绑定当前网络账号及店铺失败,请稍后再试！", 64, 0, nullptr);
}
