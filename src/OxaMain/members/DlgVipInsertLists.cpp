// CDlgVipInsert: the sex, level and customer lists, the keys and the mouse.
#include "members/DlgVipInsert.h"

#include "framework/CompSelectDlg.h"
#include "host/MainHost.h"

namespace {

// Each list is given its tag when it is shown, and OnPickResult compares the tag that comes back.
// The values must differ from one another.
constexpr int kTagSex = 1;
constexpr int kTagLevel = 2;
constexpr int kTagCustomer = 3;
// Height of the drag band in client pixels, so y 0 to 24 drags the card. The close box lies within
// it but is a child window and gets its own clicks.
constexpr int kDragBand = 25;

} // namespace

// ---- the three lists ----

bool CDlgVipInsert::ListShown(const CCompSelectDlg* pList) const
{
    return CCompSelectDlg::IsShown(pList);
}

// The list is made on first use and then kept in the member for later calls. If it cannot be had,
// the method returns before touching the pointer.
void CDlgVipInsert::ShowSexList()
{
    if (!CCompSelectDlg::MakeOnce(m_pSexList, this))
        return;
    m_pSexList->m_nOwnerTag = kTagSex;
    CString current;
    m_editSex.GetWindowText(current);
    m_pSexList->ShowForMemberLevel(m_editSex.GetSafeHwnd(), u"男~女", current, CString(), FALSE);
}

void CDlgVipInsert::ShowLevelList()
{
    if (!CCompSelectDlg::MakeOnce(m_pLevelList, this))
        return;
    m_pLevelList->m_nOwnerTag = kTagLevel;
    CString current;
    m_editLevel.GetWindowText(current);
    m_pLevelList->ShowForMemberLevelQuery(m_editLevel.GetSafeHwnd(), g_pMainDlg, current);
}

void CDlgVipInsert::ShowCustomerList()
{
    if (!CCompSelectDlg::MakeOnce(m_pCustomerList, this))
        return;
    m_pCustomerList->m_nOwnerTag = kTagCustomer;
    m_pCustomerList->ShowForPartner(CString(), 1, m_editCustomer.GetSafeHwnd(), g_pMainDlg, 0, 0, 0);
}

// Runs over all three members although some lists may never have been opened, so ListShown has to
// answer false for a null pointer.
void CDlgVipInsert::HideLists()
{
    for (CCompSelectDlg* list : {m_pSexList, m_pLevelList, m_pCustomerList})
        if (ListShown(list))
            list->ShowWindow(SW_HIDE);
}

// A list stays while it became the active window or the focus is in its edit (or in pAlsoKeeps).
void CDlgVipInsert::HideListOnKillFocus(CCompSelectDlg* pList, CWnd& edit, CWnd* pAlsoKeeps)
{
    // Also keeps the calls below from using a null list.
    if (!ListShown(pList))
        return;
    // GetFocus gives null when the focus has gone to another program, hence the test before
    // IsChild. The level list passes its drop button as pAlsoKeeps, so moving to that button does
    // not hide the list just before the click.
    const HWND hActive = ::GetActiveWindow();
    const HWND hFocus = ::GetFocus();
    if (hActive == pList->m_hWnd || (hFocus != nullptr && ::IsChild(pList->m_hWnd, hFocus)) || hFocus == edit.m_hWnd ||
        (pAlsoKeeps != nullptr && hFocus == pAlsoKeeps->m_hWnd))
        return;
    pList->ShowWindow(SW_HIDE);
}

void CDlgVipInsert::OnSexSetFocus()
{
    // The focus coming back from the list as it answers must not open it again.
    if (!ListShown(m_pSexList))
        ShowSexList();
}

void CDlgVipInsert::OnSexKillFocus()
{
    HideListOnKillFocus(m_pSexList, m_editSex, nullptr);
}

void CDlgVipInsert::OnLevelSetFocus()
{
    if (!ListShown(m_pLevelList))
        ShowLevelList();
}

void CDlgVipInsert::OnLevelKillFocus()
{
    HideListOnKillFocus(m_pLevelList, m_editLevel, &m_btnLevelDrop);
}

void CDlgVipInsert::OnCustomerKillFocus()
{
    HideListOnKillFocus(m_pCustomerList, m_editCustomer, nullptr);
}

void CDlgVipInsert::OnCustomerDrop()
{
    ShowCustomerList();
}

void CDlgVipInsert::OnLevelDrop()
{
    ShowLevelList();
}

// Receives the picked row as tag and text. The level needs more than its name in the edit: its
// factor is looked up and shown as the discount. The id found here is not kept.
LRESULT CDlgVipInsert::OnPickResult(WPARAM wParam, LPARAM lParam)
{
    if (wParam != kTagLevel)
        return 0; // the list has written the sex or the customer into its edit already
    const auto* chars = reinterpret_cast<const char16_t*>(lParam);
    const CString name = chars != nullptr ? CString(chars) : CString();
    int nLevelId = 0;
    double dDisc = 100.0;
    FindLevel(name, nLevelId, dDisc);
    // This format writes six decimals, so a factor of 0.85 is stored as "0.850000".
    m_strDiscount.Format(u"%f", dDisc);
    ShowDiscount(m_strDiscount);
    return 0;
}

// ---- keys and the mouse ----

bool CDlgVipInsert::TakeHighlighted(CCompSelectDlg* pList)
{
    // A negative row means nothing is highlighted. The shown test stands first because it also
    // covers a list not yet made.
    if (!ListShown(pList) || pList->m_nCurRow < 0)
        return false;
    pList->ReturnSelection(1);
    return true;
}

// Acts by the focused control and returns TRUE in every case, so Enter in a plain field such as
// the address does nothing and never reaches the dialog's default button.
BOOL CDlgVipInsert::OnEnterKey(HWND hFocus)
{
    if (hFocus == m_editCustomer.m_hWnd) {
        TakeHighlighted(m_pCustomerList);
    } else if (hFocus == m_editSex.m_hWnd) {
        // The first Enter makes and opens the list. Once it exists, Enter takes the highlighted
        // row, and does nothing while the list is hidden.
        if (m_pSexList == nullptr)
            ShowSexList();
        else
            TakeHighlighted(m_pSexList);
    } else if (hFocus == m_editLevel.m_hWnd) {
        if (m_pLevelList == nullptr)
            ShowLevelList();
        else
            TakeHighlighted(m_pLevelList);
    } else if (hFocus == m_btnCustomerDrop.m_hWnd) {
        ShowCustomerList();
    } else if (hFocus == m_btnLevelDrop.m_hWnd) {
        ShowLevelList();
    } else if (hFocus == m_btnPrevious.m_hWnd) {
        OnPrevious();
    } else if (hFocus == m_btnNext.m_hWnd) {
        OnNext();
    } else if (hFocus == m_btnSaveNew.m_hWnd) {
        OnSaveNew();
    } else if (hFocus == m_btnSave.m_hWnd) {
        OnSave();
    } else if (hFocus == m_btnClose.m_hWnd) {
        OnCloseCard();
    }
    return TRUE;
}

// The tip sees each message first, before a branch below can consume it.
BOOL CDlgVipInsert::PreTranslateMessage(MSG* pMsg)
{
    if (m_tip.GetSafeHwnd() != nullptr)
        m_tip.RelayEvent(pMsg);
    if (pMsg->message == WM_MOUSEWHEEL && ListShown(m_pCustomerList)) {
        // The rows get the focus so that the wheel scrolls the customers while the user is still
        // in the edit.
        m_pCustomerList->m_list.SetFocus();
        return CBaseDlg::PreTranslateMessage(pMsg);
    }
    if (pMsg->message != WM_KEYDOWN)
        return CBaseDlg::PreTranslateMessage(pMsg);
    const HWND hFocus = ::GetFocus();
    switch (pMsg->wParam) {
    case VK_RETURN:
        return OnEnterKey(hFocus);
    case VK_ESCAPE:
        return TRUE;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        // While the customer list is open, right and down pass 1 and left and up pass 0 to move
        // its selection. In other fields, or with the list closed, the arrows keep their normal
        // work.
        if (hFocus == m_editCustomer.m_hWnd && ListShown(m_pCustomerList)) {
            m_pCustomerList->MoveSelection(pMsg->wParam == VK_RIGHT || pMsg->wParam == VK_DOWN ? 1 : 0);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CBaseDlg::PreTranslateMessage(pMsg);
}

// A click anywhere in the card closes the lists; only the top band drags the card.
void CDlgVipInsert::OnLButtonDown(UINT, CPoint)
{
    HideLists();
}

LRESULT CDlgVipInsert::OnNcHitTest(CPoint point)
{
    // The point arrives in screen coordinates. A copy is converted because the base call below
    // needs the original.
    CPoint client = point;
    ScreenToClient(&client);
    if (client.y >= 0 && client.y < kDragBand)
        return HTCAPTION;
    return CBaseDlg::OnNcHitTest(point);
}
