// CPriceSearchDlg: the frame — the template of dialog 202, set-up, the two tips
// with the double-click hint, key routing, the private messages and closing.
#include "products/PriceSearchDlg.h"

#include "client/LocalService.h"
#include "framework/ShowPicture.h"
#include "host/MainHost.h"
#include "products/PriceSearchEditDlg.h"

#include <platform/Profile.h>

namespace {

using D = CPriceSearchDlg;

// Every control is placed in pixels by the layout; the template only names them.
platform::DialogTemplate PriceSearchTemplate()
{
    // Plain constants and u"" literals fill the template, so building it at start-up depends on no
    // other global being ready.
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 600;
    dialog.cy = 360;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kButton = kShown | BS_OWNERDRAW | WS_TABSTOP;
    constexpr DWORD kHidden = WS_CHILD;
    struct Item {
        int id;
        const char16_t* cls;
        const char16_t* text;
        DWORD style;
    };
    // Ids 1608 and 1607 stand in this order on purpose: captions 5 and 6 then follow
    // kPageButtonIds, and so does the tab order, which Windows takes from the order of creation.
    const Item items[] = {
        {D::IDC_EDIT_ROW, u"BUTTON", u"修改", kButton},
        {D::IDC_PREV_GROUP, u"BUTTON", u"", kButton},
        {1603, u"BUTTON", u"1", kButton},
        {1604, u"BUTTON", u"2", kButton},
        {1605, u"BUTTON", u"3", kButton},
        {1606, u"BUTTON", u"4", kButton},
        {1608, u"BUTTON", u"5", kButton},
        {1607, u"BUTTON", u"6", kButton},
        {1609, u"BUTTON", u"7", kButton},
        {1610, u"BUTTON", u"8", kButton},
        {1611, u"BUTTON", u"9", kButton},
        {1612, u"BUTTON", u"10", kButton},
        {D::IDC_NEXT_GROUP, u"BUTTON", u"", kButton},
        {D::IDC_RESULT_LINE, u"STATIC", u"", kHidden},
        {D::IDC_NONE_TITLE, u"STATIC", u"", kShown},
        {D::IDC_NONE_LINE1, u"STATIC", u"", kShown},
        {D::IDC_NONE_LINE2, u"STATIC", u"", kShown},
        {D::IDC_NONE_PICTURE, u"BUTTON", u"", kShown | BS_OWNERDRAW},
        {D::IDC_SEARCH_TEXT, u"EDIT", u"", kHidden | ES_AUTOHSCROLL},
        {D::IDC_ADD_PRODUCT, u"BUTTON", u"+ 增加货品(&A)", kHidden | BS_OWNERDRAW},
        {D::IDC_SEARCH_BOX, u"EDIT", u"", kHidden | ES_AUTOHSCROLL},
        {D::IDC_SEARCH_BOX_BUTTON, u"BUTTON", u"", kHidden},
        {D::IDC_LOGO, u"BUTTON", u"", kShown | BS_OWNERDRAW},
        {D::IDC_HOME, u"BUTTON", u"", kHidden},
        {D::IDC_FIND_PRICE, u"BUTTON", u"查价格", kHidden},
        {D::IDC_INDUSTRY, u"BUTTON", u"查询行业价格", kHidden | BS_AUTOCHECKBOX},
        {D::IDC_NONE_ADD_HINT, u"STATIC", u"找不到相符的货品资料，请点击增加货品！", kHidden},
        {D::IDC_NONE_EXTRA, u"STATIC", u"", kHidden},
        {D::IDC_PLAIN_1622, u"BUTTON", u"", kHidden},
        {D::IDC_PLAIN_1531, u"BUTTON", u"", kHidden},
    };
    for (const Item& item : items)
        dialog.items.push_back({item.id, item.cls, item.text, item.style, 0, 0, 0, 10, 10});
    return dialog;
}

// A namespace-scope object: the template is built and handed over during static initialisation,
// before a page can be constructed with IDD.
const platform::DialogTemplateRegistrar g_priceSearchTemplate(CPriceSearchDlg::IDD, PriceSearchTemplate());

// The page-bar controls and "修改": the ones whose action Enter repeats.
bool IsButtonOfPage(int nId)
{
    // PreTranslateMessage asks this before it calls RunButton. The id 0, which it passes when the
    // page itself has the focus, matches nothing here and gives false.
    if (nId == D::IDC_EDIT_ROW || nId == D::IDC_PREV_GROUP || nId == D::IDC_NEXT_GROUP)
        return true;
    for (int id : D::kPageButtonIds)
        if (id == nId)
            return true;
    return false;
}

// Gives both tips the same look. When the tip window can't be created the settings are skipped,
// and the methods that use a tip test its handle again first.
void SetupTip(CPPToolTip& tip, CWnd* pOwner)
{
    tip.Create(pOwner, TRUE);
    if (tip.GetSafeHwnd() == nullptr)
        return;
    tip.SetBehaviour(12);
    // A clicked link comes back to the page as WM_TIP_LINK, which the message map sends to
    // OnTooltipLink.
    tip.SetCallbackHyperlink(pOwner->GetSafeHwnd(), D::WM_TIP_LINK);
    tip.SetDirection(1);
    tip.SetBorder(RGB(140, 160, 200), 1, 1);
    tip.SetColorBk(RGB(255, 255, 255), RGB(255, 255, 255), RGB(235, 245, 255));
}

// ShowDoubleClickTip reads and OnTooltipLink writes through this one path, so the choice saved by
// the link is the one found next time. It is joined anew at each call and follows g_strWorkPath.
CString SettingsFile()
{
    return g_strWorkPath + u"\\UserCfg\\SysSetting.ini";
}

} // namespace

// The ten page buttons share one range entry because their ids, 1603 to 1612, have no gaps;
// OnPageButton gets the id and has to map it to a screen position, as 1608 is button 5 and 1607 is
// button 6.
BEGIN_MESSAGE_MAP(CPriceSearchDlg, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_CLOSE()
ON_WM_CTLCOLOR()
ON_MESSAGE(CPriceSearchDlg::WM_TIP_LINK, &CPriceSearchDlg::OnTooltipLink)
ON_BN_CLICKED(CPriceSearchDlg::IDC_EDIT_ROW, &CPriceSearchDlg::OnEditProduct)
ON_BN_CLICKED(CPriceSearchDlg::IDC_PREV_GROUP, &CPriceSearchDlg::OnPrevGroup)
ON_BN_CLICKED(CPriceSearchDlg::IDC_NEXT_GROUP, &CPriceSearchDlg::OnNextGroup)
ON_COMMAND_RANGE(1603, 1612, &CPriceSearchDlg::OnPageButton)
ON_BN_CLICKED(CPriceSearchDlg::IDC_FIND_PRICE, &CPriceSearchDlg::OnHiddenCommand)
ON_BN_CLICKED(CPriceSearchDlg::IDC_SEARCH_BOX_BUTTON, &CPriceSearchDlg::OnHiddenCommand)
ON_BN_CLICKED(CPriceSearchDlg::IDC_INDUSTRY, &CPriceSearchDlg::OnHiddenCommand)
ON_BN_CLICKED(CPriceSearchDlg::IDC_PLAIN_1622, &CPriceSearchDlg::OnHiddenCommand)
ON_BN_CLICKED(CPriceSearchDlg::IDC_PLAIN_1531, &CPriceSearchDlg::OnHiddenCommand)
ON_BN_CLICKED(CPriceSearchDlg::IDC_HOME, &CPriceSearchDlg::OnHiddenCommand)
END_MESSAGE_MAP()

CPriceSearchDlg::CPriceSearchDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CPriceSearchDlg::~CPriceSearchDlg()
{
    // A page deleted without its window going first still lets its popups go.
    ReleasePopups();
}

// Binds the members to the template's windows. CDialog::OnInitDialog runs this through UpdateData,
// so until then the button and edit members have no window.
void CPriceSearchDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EDIT_ROW, m_btnEditRow);
    DDX_Control(pDX, IDC_PREV_GROUP, m_btnPrev);
    DDX_Control(pDX, IDC_NEXT_GROUP, m_btnNext);
    // The index is the screen position less one: m_btnPages[4] is bound to id 1608 and
    // m_btnPages[5] to 1607. Code that walks m_btnPages therefore goes from left to right.
    for (int k = 0; k < pricesearch::kPageButtons; ++k)
        DDX_Control(pDX, kPageButtonIds[k], m_btnPages[k]);
    DDX_Control(pDX, IDC_NONE_TITLE, m_stNoneTitle);
    DDX_Control(pDX, IDC_NONE_LINE1, m_stNoneLine1);
    DDX_Control(pDX, IDC_NONE_LINE2, m_stNoneLine2);
    DDX_Control(pDX, IDC_NONE_PICTURE, m_btnNonePicture);
    DDX_Control(pDX, IDC_SEARCH_TEXT, m_edtSearchText);
    DDX_Control(pDX, IDC_SEARCH_BOX, m_edtSearchBox);
}

BOOL CPriceSearchDlg::OnInitDialog()
{
    // Has to come first: it binds the controls that the image, caption and font calls below work
    // on.
    CDialog::OnInitDialog();
    const CString strSkin = g_strWorkPath + u"\\Skin2\\";
    // The page owns this bitmap until FreeTitleStrip deletes it; PaintPage leaves the strip out
    // while the handle is null.
    m_hTitleStrip = m_wts.LoadImageFile(strSkin + u"childtitle.bmp");

    const CString strDialog = strSkin + u"dialog\\";
    m_btnEditRow.SetImage(strDialog + u"btn_l_normal.bmp", strDialog + u"btn_l_on.bmp",
                          strDialog + u"btn_l_press.bmp", strDialog + u"btn_l_disable.bmp", 0);
    m_btnPrev.SetImage(strSkin + u"prev_normal.bmp", strSkin + u"prev_on.bmp", strSkin + u"prev_on.bmp",
                       strSkin + u"prev_on.bmp", 0);
    m_btnPrev.SetWindowText(u"<<");
    m_btnNext.SetImage(strSkin + u"next_normal.bmp", strSkin + u"next_on.bmp", strSkin + u"next_on.bmp",
                       strSkin + u"next_on.bmp", 0);
    m_btnNext.SetWindowText(u">>");
    // Counts from 1, unlike the m_btnPages index.
    HighlightPageButton(1);
    m_btnNonePicture.SetImage(strSkin + u"info.bmp", strSkin + u"info.bmp", strSkin + u"info.bmp",
                              strSkin + u"info.bmp", 0);

    // The fonts are borrowed from the main window, not copied, so they must outlive these
    // controls. Without a main window the controls keep the font they have.
    if (g_pMainDlg != nullptr) {
        for (CWnd* pEdit : {static_cast<CWnd*>(&m_edtSearchText), static_cast<CWnd*>(&m_edtSearchBox)})
            pEdit->SetFont(&g_pMainDlg->m_font);
        m_stNoneTitle.SetTextFont(&g_pMainDlg->m_fontBold, FALSE);
        m_stNoneLine1.SetTextFont(&g_pMainDlg->m_font, FALSE);
        m_stNoneLine2.SetTextFont(&g_pMainDlg->m_font, FALSE);
    }
    m_stNoneTitle.SetTextColor(RGB(60, 60, 60));

    // Only the list, its page bar and the no-result block ever show.
    for (int id : {IDC_EDIT_ROW, IDC_RESULT_LINE, IDC_NONE_TITLE, IDC_NONE_LINE1, IDC_NONE_LINE2, IDC_NONE_PICTURE,
                   IDC_NONE_EXTRA, IDC_NONE_ADD_HINT, IDC_SEARCH_TEXT, IDC_ADD_PRODUCT, IDC_SEARCH_BOX,
                   IDC_SEARCH_BOX_BUTTON, IDC_HOME, IDC_FIND_PRICE, IDC_INDUSTRY, IDC_PLAIN_1622, IDC_PLAIN_1531,
                   IDC_PREV_GROUP, IDC_NEXT_GROUP})
        if (CWnd* pItem = GetDlgItem(id))
            pItem->ShowWindow(SW_HIDE);
    for (int id : kPageButtonIds)
        if (CWnd* pItem = GetDlgItem(id))
            pItem->ShowWindow(SW_HIDE);
    CheckDlgButton(IDC_INDUSTRY, BST_UNCHECKED);

    CreateTooltips();
    // The picture popup is made ahead of the first hover. If its window can't be created the
    // object is deleted and the pointer stays null, and ShowRowPicture tries again when a row
    // needs it.
    if (m_pPicture == nullptr) {
        m_pPicture = new CShowPicture();
        if (!m_pPicture->Create(CShowPicture::IDD, this)) {
            delete m_pPicture;
            m_pPicture = nullptr;
        }
    }
    LayoutControls();
    return TRUE;
}

void CPriceSearchDlg::CreateTooltips()
{
    SetupTip(m_tipMessage, this);
    SetupTip(m_tipDoubleClick, this);
}

// DestroyWindow calls this whatever state the page is in, so a tip that was never created is
// passed over.
void CPriceSearchDlg::HideTooltips()
{
    if (m_tipMessage.GetSafeHwnd() != nullptr)
        m_tipMessage.HideTooltip();
    if (m_tipDoubleClick.GetSafeHwnd() != nullptr)
        m_tipDoubleClick.HideTooltip();
}

void CPriceSearchDlg::CloseEditor()
{
    if (m_pEditDlg == nullptr)
        return;
    // The member is cleared before the window is destroyed. Whatever runs during DestroyWindow
    // then sees no editor, and a nested CloseEditor returns at once instead of deleting the object
    // twice.
    CPriceSearchEditDlg* pEditor = m_pEditDlg;
    m_pEditDlg = nullptr;
    if (pEditor->GetSafeHwnd() != nullptr)
        pEditor->DestroyWindow();
    delete pEditor;
}

void CPriceSearchDlg::ShowMessageTip(const CString& strText)
{
    if (m_tipMessage.GetSafeHwnd() == nullptr)
        return;
    // The pointer position is in screen coordinates and is passed on unconverted. The tip goes by
    // itself after 3000 ms.
    CPoint point;
    ::GetCursorPos(&point);
    m_tipMessage.SetBehaviour(12);
    m_tipMessage.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 3000);
    m_tipMessage.ShowHelpTooltip(&point, strText);
}

// Both tips see each message first, before a key can be swallowed below. Escape and Enter then end
// here, so CDialog doesn't turn them into its Cancel and OK commands.
BOOL CPriceSearchDlg::PreTranslateMessage(MSG* pMsg)
{
    if (m_tipMessage.GetSafeHwnd() != nullptr)
        m_tipMessage.RelayEvent(pMsg);
    if (m_tipDoubleClick.GetSafeHwnd() != nullptr)
        m_tipDoubleClick.RelayEvent(pMsg);
    const bool bKey = pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP || pMsg->message == WM_CHAR;
    if (bKey && pMsg->wParam == VK_ESCAPE)
        return TRUE;
    // Enter is taken over just for the page and its child windows; an Enter meant for another
    // window goes on to the base class.
    const bool bOurs = pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd);
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && bOurs) {
        // With the focus on id 1608, for instance, Enter runs OnPageButton(1608) as a click would.
        // In a control that is not on the page bar, Enter is swallowed without effect.
        const int nId = pMsg->hwnd != m_hWnd ? ::GetDlgCtrlID(pMsg->hwnd) : 0;
        if (IsButtonOfPage(nId))
            RunButton(nId);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// Everything but the three named ids is taken for a page button, so a caller must check the id
// with IsButtonOfPage first.
void CPriceSearchDlg::RunButton(int nId)
{
    if (nId == IDC_EDIT_ROW)
        OnEditProduct();
    else if (nId == IDC_PREV_GROUP)
        OnPrevGroup();
    else if (nId == IDC_NEXT_GROUP)
        OnNextGroup();
    else
        OnPageButton(static_cast<UINT>(nId));
}

void CPriceSearchDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_TIP)
        ShowDoubleClickTip();
    CDialog::OnTimer(nIDEvent);
}

void CPriceSearchDlg::ShowDoubleClickTip()
{
    // These two lines stand before the tests on purpose. The timer fires once per start, and
    // OnMouseMove ignores the rows until m_bHoverTracking is set, so hovering has to be turned on
    // even when no tip is shown.
    KillTimer(TIMER_TIP);
    m_bHoverTracking = TRUE;
    // A missing file or key counts as 1, so the tip appears until its link has stored 0.
    if (::GetPrivateProfileIntW(u"SHOWTOOLTIP", kTipKey, 1, SettingsFile()) != 1)
        return;
    // The hint is pointless with an empty list, and it is held back from a user without right
    // 1002.
    if (m_arrRecords.GetSize() == 0 || g_pMainDlg == nullptr || !g_pMainDlg->HasRight(u"1002"))
        return;
    // The anchor button is hidden, but a hidden window still has a rectangle, and that is all the
    // tip needs.
    CWnd* pAnchor = GetDlgItem(IDC_ADD_PRODUCT);
    if (pAnchor == nullptr || m_tipDoubleClick.GetSafeHwnd() == nullptr)
        return;
    CRect rc;
    pAnchor->GetWindowRect(&rc);
    // Screen coordinates: an anchor with left 700 and bottom 80 puts the tip at (650, 110).
    CPoint point(rc.left - 50, rc.bottom + 30);
    m_tipDoubleClick.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 3000);
    m_tipDoubleClick.ShowHelpTooltip(&point, pricesearch::DoubleClickTipText(CMainHost::kProductName));
}

// The link is known by its text; one with different text changes nothing. The stored 0 makes
// ShowDoubleClickTip return early from the next search on. The result is 1 in either case.
LRESULT CPriceSearchDlg::OnTooltipLink(WPARAM wParam, LPARAM)
{
    const auto* pLink = reinterpret_cast<const char16_t*>(wParam);
    if (pLink != nullptr && CString(pLink) == kTipLink) {
        ::WritePrivateProfileStringW(u"SHOWTOOLTIP", kTipKey, u"0", SettingsFile());
        m_tipDoubleClick.HideTooltip();
    }
    return 1;
}

// The colour and font set here hold for the title's own drawing; the background brush stays the
// one the base class chose.
HBRUSH CPriceSearchDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hBrush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd != nullptr && pWnd->GetDlgCtrlID() == IDC_NONE_TITLE) {
        if (g_pMainDlg != nullptr)
            pDC->SelectObject(&g_pMainDlg->m_fontBold);
        pDC->SetTextColor(RGB(60, 60, 60));
    }
    return hBrush;
}

// Reports the background as erased without touching it. PaintPage fills the whole client area off
// screen, and an erase before that would flicker.
BOOL CPriceSearchDlg::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CPriceSearchDlg::FreeTitleStrip()
{
    if (m_hTitleStrip != nullptr) {
        ::DeleteObject(m_hTitleStrip);
        m_hTitleStrip = nullptr;
    }
}

// OnClose, DestroyWindow and the destructor all come through here, possibly one after another.
// Each resource is set to null once released, so a second pass finds nothing to do. Anything new
// that the page owns and frees here must follow the same pattern.
void CPriceSearchDlg::ReleasePopups()
{
    FreeTitleStrip();
    CloseEditor();
    if (m_pPicture != nullptr) {
        if (m_pPicture->GetSafeHwnd() != nullptr)
            m_pPicture->DestroyWindow();
        delete m_pPicture;
        m_pPicture = nullptr;
    }
}

void CPriceSearchDlg::OnClose()
{
    ReleasePopups();
    CDialog::OnClose();
}

// The order matters: the timer can be killed only while the page has its window, and the tips and
// popups go before the page's own window does.
BOOL CPriceSearchDlg::DestroyWindow()
{
    if (GetSafeHwnd() != nullptr)
        KillTimer(TIMER_TIP);
    HideTooltips();
    ReleasePopups();
    return CDialog::DestroyWindow();
}
