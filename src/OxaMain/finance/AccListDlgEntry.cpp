// CAccListDlg: the entry panel. Income and expense entries (an item, an amount,
// the date, a partner, an account and a remark) and transfers between two
// accounts; the checks of a save in their order with the items, partners and
// accounts made on the way; the drop-downs of the panel and of the book's
// account; the link to the item list.
#include "finance/AccListDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "finance/MoneyFlowRules.h"
#include "framework/CompSelectDlg.h"
#include "framework/MoneyCompare.h"
#include "framework/PopupSupport.h"
#include "framework/ProjectTypeSelDlg.h"
#include "framework/SaveNames.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>

#include <initializer_list>

namespace {

using D = CAccListDlg;

// These three texts go into m_strKind, which is handed on to the item drop-down and to
// PartnerTypeOfKind, so they work as values and not just as wording.
constexpr const char16_t* kIncome = u"收入";
constexpr const char16_t* kExpense = u"支出";
constexpr const char16_t* kTransferKind = u"资金转款";
constexpr const char16_t* kNonZero = u"请输入非零的金额！";
constexpr int kPartnerListKind = 5; // customers first, then suppliers

// Reads empty while the control has no window, so callers need no check of their own.
CString TextOf(const CWnd& wnd)
{
    CString strText;
    if (wnd.GetSafeHwnd() != nullptr)
        wnd.GetWindowText(strText);
    return strText;
}

// Takes its text by value because CleanInputText works in place; the caller's string stays as it
// was.
CString Cleaned(CString strText)
{
    CMVGetJsonData::CleanInputText(strText);
    return strText;
}

CString IdText(int nId)
{
    CString strText;
    strText.Format(u"%d", nId);
    return strText;
}

// The message carries a pointer to the sender's text. It is copied into a CString here, so nothing
// kept in the dialog points into the sender's buffer; a null pointer reads as an empty text.
CString MessageText(WPARAM text)
{
    const auto* chars = reinterpret_cast<const char16_t*>(text);
    return chars != nullptr ? CString(chars) : CString();
}

// A drop-down that was not made yet is a null pointer and counts as hidden, so callers can ask
// before the first use.
bool IsShown(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindowVisible(pWnd->GetSafeHwnd());
}

void Hide(CWnd* pWnd)
{
    if (IsShown(pWnd))
        pWnd->ShowWindow(SW_HIDE);
}


// Goes by control id through the Win32 calls, so an id without a window is skipped and the
// controls need not be attached to members.
void EnableItems(CAccListDlg& dlg, std::initializer_list<int> ids, BOOL bEnable)
{
    for (int nId : ids)
        if (const HWND hItem = ::GetDlgItem(dlg.m_hWnd, nId))
            ::EnableWindow(hItem, bEnable);
}

int MoneyDecimals()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nMoneyDecimals : 2;
}

CString ZeroAmount()
{
    return CUtils::FormatNumber(0, MoneyDecimals());
}

// Without a main window nobody is signed in: no right is held.
bool HoldsRight(const char16_t* pszCode)
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(pszCode);
}

void RefuseRight(const char16_t* pszText)
{
    ShowMessageBox(u"", pszText, 64, 0, nullptr);
}

// The record of a name read for its id. The store reads by the id first, so an
// id picked for another name than the one now typed is dropped.
bool ReadNamed(const CString& strTable, const CString& strPickedId, const CString& strName, const CString& strFields,
               Json::Value& record)
{
    CMVGetJsonData client;
    // _wtoi gives 0 for an empty text, so without a picked id the record is read by its name. The
    // name is added to the fields for the comparison below.
    const int nPicked = _wtoi(strPickedId.GetString());
    if (!client.ReadRecord(strTable, nPicked > 0 ? nPicked : 0, strName, strFields + u",name", record))
        return false;
    // Example: id 7 was picked for one name and another was typed since. The read by 7 brings the
    // old name, the two differ, and the second read with id 0 looks for the typed name.
    if (nPicked > 0 && JsonText(JsonMember(record, "name")) != strName) {
        record = Json::Value();
        return client.ReadRecord(strTable, 0, strName, strFields + u",name", record) != FALSE;
    }
    return true;
}

// The edit shows its cue while it holds no text.
void WriteBox(CSkinEdit& box, const CString& strCue, const CString& strText, bool& bOwnWrite)
{
    if (box.GetSafeHwnd() == nullptr)
        return;
    // The old value is put back instead of false, so a write made inside another guarded write
    // does not end the outer guard. Setting the text notifies the dialog while the call runs, and
    // the change handlers then find the flag set and leave.
    const bool bWas = bOwnWrite;
    bOwnWrite = true;
    if (strText.IsEmpty() && !strCue.IsEmpty())
        box.SetTips(strCue);
    else
        box.SetWindowText(strText);
    bOwnWrite = bWas;
}

// The same guarded write for boxes that have no cue; an empty text simply empties the box.
void WriteText(CWnd& box, const CString& strText, bool& bOwnWrite)
{
    if (box.GetSafeHwnd() == nullptr)
        return;
    const bool bWas = bOwnWrite;
    bOwnWrite = true;
    box.SetWindowText(strText);
    bOwnWrite = bWas;
}

// A change of the box that nobody typed: the panel's own write, or the cue coming and going.
bool NotTyped(const CSkinEdit& box, bool bOwnWrite)
{
    return bOwnWrite || box.IsWritingCue() || box.IsShowingTips();
}

// A refusal beside its control: the focus, the text selected when asked, then
// the balloon (the grid closes the balloon when the focus leaves it).
void RefuseAt(CAccListDlg& dlg, int nId, const CString& strText, bool bSelectAll)
{
    CWnd* pItem = dlg.GetDlgItem(nId);
    if (pItem == nullptr)
        return;
    pItem->SetFocus();
    // Selects the whole text, so the next key typed replaces the refused value.
    if (bSelectAll)
        pItem->SendMessage(EM_SETSEL, 0, -1);
    CRect rect;
    pItem->GetWindowRect(&rect);
    // The balloon points a little inside the control's lower left corner, in screen coordinates: a
    // control with left 200 and bottom 330 gets it at (210, 320).
    dlg.ShowBalloon(strText, CPoint(rect.left + 10, rect.bottom - 10));
}

// The list stays open when it is the active window, when the focus went into one of its children,
// or when the edit has the focus again. Without these cases a click on the list would hide it
// before a row could be chosen.
void HideOnKillFocus(CWnd* pDrop, const CWnd& edit)
{
    if (!IsShown(pDrop))
        return;
    const HWND hFocus = ::GetFocus();
    if (::GetActiveWindow() == pDrop->m_hWnd || hFocus == edit.m_hWnd ||
        (hFocus != nullptr && ::IsChild(pDrop->m_hWnd, hFocus)))
        return;
    pDrop->ShowWindow(SW_HIDE);
}

} // namespace

// ---- the panel's controls ----

void CAccListDlg::DoEntryExchange(CDataExchange* pDX)
{
    // Must be read before the DDX_Control calls, which attach the button. The exchange runs again
    // with each UpdateData of a save, and by then the button has its window.
    const bool bFirst = m_btnItemDrop.GetSafeHwnd() == nullptr;
    DDX_Control(pDX, IDC_ITEM_LABEL, m_lblItem);
    DDX_Control(pDX, IDC_ITEM, m_edItem);
    DDX_Control(pDX, IDC_ITEM_DROP, m_btnItemDrop);
    DDX_Control(pDX, IDC_AMOUNT_LABEL, m_lblAmount);
    DDX_Control(pDX, IDC_AMOUNT, m_edAmount);
    DDX_Control(pDX, IDC_PARTNER_LABEL, m_lblPartner);
    DDX_Control(pDX, IDC_PARTNER, m_edPartner);
    DDX_Control(pDX, IDC_PARTNER_DROP, m_btnPartnerDrop);
    DDX_Control(pDX, IDC_DATE_LABEL, m_lblDate);
    DDX_Control(pDX, IDC_DATE, m_dtBusiness);
    DDX_Control(pDX, IDC_TIME, m_dtTime);
    DDX_Control(pDX, IDC_ACCOUNT_LABEL, m_lblAccount);
    DDX_Control(pDX, IDC_ACCOUNT, m_edAccount);
    DDX_Control(pDX, IDC_ACCOUNT_DROP, m_btnAccountDrop);
    DDX_Control(pDX, IDC_REMARK_LABEL, m_lblRemark);
    DDX_Control(pDX, IDC_REMARK, m_edRemark);
    DDX_Control(pDX, IDC_OUT_LABEL, m_lblOut);
    DDX_Control(pDX, IDC_OUT_ACCOUNT, m_edOutAccount);
    DDX_Control(pDX, IDC_OUT_DROP, m_btnOutDrop);
    DDX_Control(pDX, IDC_IN_LABEL, m_lblIn);
    DDX_Control(pDX, IDC_IN_ACCOUNT, m_edInAccount);
    DDX_Control(pDX, IDC_IN_DROP, m_btnInDrop);
    DDX_Control(pDX, IDC_TRANSFER_AMOUNT_LABEL, m_lblTransferAmount);
    DDX_Control(pDX, IDC_TRANSFER_AMOUNT, m_edTransferAmount);
    DDX_Control(pDX, IDC_TRANSFER_REMARK_LABEL, m_lblTransferRemark);
    DDX_Control(pDX, IDC_TRANSFER_REMARK, m_edTransferRemark);
    DDX_Control(pDX, IDC_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_CANCEL_ENTRY, m_btnCancelEntry);
    // When saving, this moves the picker's date into m_tmBusinessDate. The saves therefore call
    // UpdateData(TRUE) before they read the date, and a corrected date has to be written back into
    // the picker to last.
    DDX_DateTimeCtrl(pDX, IDC_DATE, m_tmBusinessDate);
    // The drop buttons get their arrow once, as the page's own do.
    if (bFirst) {
        const CString strWork = m_wts.GetWorkPath(0);
        for (CSkinBtn* pDrop : {&m_btnItemDrop, &m_btnPartnerDrop, &m_btnAccountDrop, &m_btnOutDrop, &m_btnInDrop}) {
            pDrop->SetWindowText(u"");
            popups::SetDropArrow(*pDrop, strWork);
        }
    }
}

// ---- starting an entry ----

namespace {

// Opens the panel for an income (mode 1) or an expense (mode 2). Asking for the mode already open
// returns at once, so what was typed so far is kept.
void StartEntry(CAccListDlg& dlg, int nMode)
{
    if (dlg.m_nEntryMode == nMode)
        return;
    // Message 2364 may come while a transfer is open.
    if (dlg.m_nEntryMode == 3)
        dlg.ShowTransferControls(FALSE);
    dlg.HideEntryDropDowns();
    // Set before LoadEntryPanel, because ApplyEntryTexts chooses the labels and cues by the mode.
    dlg.m_nEntryMode = nMode;
    const bool bIncome = nMode == 1;
    EnableItems(dlg, {bIncome ? D::IDC_EXPENSE : D::IDC_INCOME, D::IDC_TRANSFER}, FALSE);
    EnableItems(dlg, {bIncome ? D::IDC_INCOME : D::IDC_EXPENSE}, TRUE);
    // 0 makes the next save add a new entry; an id above 0 makes it change that entry.
    dlg.m_nChangeId = 0;
    dlg.m_strKind = bIncome ? kIncome : kExpense;
    dlg.LoadEntryPanel(CTime::GetCurrentTime(), ZeroAmount(), CString(), CString(), CString(), CString());
}

} // namespace

void CAccListDlg::OnRecordIncome()
{
    StartEntry(*this, 1);
}

void CAccListDlg::OnRecordExpense()
{
    StartEntry(*this, 2);
}

// Starts an entry on request of another window: 1 for income, 2 for expense; other values do
// nothing.
LRESULT CAccListDlg::OnStartEntryMessage(WPARAM wParam, LPARAM /*lParam*/)
{
    if (wParam == 1) {
        OnRecordIncome();
        // StartEntry sets these buttons too, but leaves early when the mode is already open.
        // Setting them here gives the same state in both cases.
        EnableItems(*this, {IDC_INCOME}, TRUE);
        EnableItems(*this, {IDC_EXPENSE}, FALSE);
    } else if (wParam == 2) {
        OnRecordExpense();
        EnableItems(*this, {IDC_EXPENSE}, TRUE);
        EnableItems(*this, {IDC_INCOME}, FALSE);
    }
    return 0;
}

void CAccListDlg::OnTransfer()
{
    // A second press while a transfer is open must not empty the boxes.
    if (m_nEntryMode == 3)
        return;
    HideEntryDropDowns();
    m_nEntryMode = 3;
    EnableItems(*this, {IDC_INCOME, IDC_EXPENSE}, FALSE);
    ShowTransferControls(TRUE);
    m_nChangeId = 0;
    m_strKind = kTransferKind;
    const CTime tmNow = CTime::GetCurrentTime();
    m_tmBusinessDate = tmNow;
    if (m_dtBusiness.GetSafeHwnd() != nullptr)
        m_dtBusiness.SetTime(m_tmBusinessDate);
    const CString strToday = CSysBLL().CTime2CString(tmNow);
    // The month the date handler compares with; starting from today, a pick within this month
    // needs no write to the picker.
    m_strMonthSeen = strToday;
    // Neither shown nor sent: a failed request leaves it empty.
    CString strCode;
    if (CMVGetJsonData().PrepareBillCode(u"ZKD", strToday, strCode))
        m_strTransferNumber = strCode;
    LoadTransferPanel(tmNow, ZeroAmount(), CString(), CString(), CString());
}

// ---- filling the panel ----

void CAccListDlg::ApplyEntryTexts()
{
    // In transfer mode the labels and cues keep their last wording, as the transfer has its own
    // boxes; the cues are still applied again below.
    if (m_nEntryMode == 1 || m_nEntryMode == 2) {
        const bool bIncome = m_nEntryMode == 1;
        m_strPartnerCue = u"请直接输入客户或者供应商名称";
        m_strItemCue = bIncome ? u"请直接输入收入项目名称" : u"请直接输入支出项目名称";
        if (m_lblAmount.GetSafeHwnd() != nullptr)
            m_lblAmount.SetWindowText(bIncome ? u"收入金额：" : u"支出金额：");
        if (m_lblItem.GetSafeHwnd() != nullptr)
            m_lblItem.SetWindowText(bIncome ? u"收入项目：" : u"支出项目：");
    }
    // Applying a cue can change the edit's content, and the change handlers must not take that for
    // typing, which would drop the picked id and open a list.
    const bool bWas = m_bEntryOwnWrite;
    m_bEntryOwnWrite = true;
    if (m_edPartner.GetSafeHwnd() != nullptr)
        m_edPartner.SetTips(m_strPartnerCue);
    if (m_edItem.GetSafeHwnd() != nullptr)
        m_edItem.SetTips(m_strItemCue);
    m_bEntryOwnWrite = bWas;
    if (m_lblAmount.GetSafeHwnd() != nullptr)
        m_lblAmount.StaticUpdata();
    if (m_lblItem.GetSafeHwnd() != nullptr)
        m_lblItem.StaticUpdata();
}

// Puts the panel into a known state: date, texts and buttons. The mode and m_strKind must be set
// before the call.
void CAccListDlg::LoadEntryPanel(const CTime& tmDate, const CString& strAmount, const CString& strItem,
                                 const CString& strPartner, const CString& strRemark, const CString& strAccount)
{
    // The output buttons stay off while an entry is open; OnCancelEntry turns them on again.
    EnableItems(*this, {IDC_EXPORT, IDC_PREVIEW, IDC_PRINT}, FALSE);
    ApplyEntryTexts();
    m_tmBusinessDate = tmDate;
    // Only the panel's date: the page's own boxes may hold a choice not read yet.
    if (m_dtBusiness.GetSafeHwnd() != nullptr)
        m_dtBusiness.SetTime(m_tmBusinessDate);
    EnableItems(*this, {IDC_TRANSFER}, FALSE);

    // The ids picked before belong to other names.
    m_strPickedItemId.Empty();
    m_strPickedPartnerId.Empty();
    // The writes go through the guard, so filling the panel neither opens a drop-down nor clears
    // an id.
    WriteText(m_edAmount, strAmount, m_bEntryOwnWrite);
    WriteBox(m_edItem, m_strItemCue, strItem, m_bEntryOwnWrite);
    WriteBox(m_edPartner, m_strPartnerCue, strPartner, m_bEntryOwnWrite);
    WriteText(m_edRemark, strRemark, m_bEntryOwnWrite);
    WriteText(m_edAccount, strAccount, m_bEntryOwnWrite);
    // The entry is booked on the book's own account.
    const CString strBook = TextOf(m_edBookAccount);
    WriteText(m_edAccount, strBook, m_bEntryOwnWrite);

    // No income or expense is recorded on a payment terminal's account.
    EnableItems(*this, {IDC_SAVE}, CCompSelectDlg::IsTerminalAccount(strBook) ? FALSE : TRUE);
    LayoutPanel();
}

// The account paid into comes before the one paid from. Both are plain texts, so swapped arguments
// would compile and turn the transfer round.
void CAccListDlg::LoadTransferPanel(const CTime& tmDate, const CString& strAmount, const CString& strInAccount,
                                    const CString& strOutAccount, const CString& strRemark)
{
    EnableItems(*this, {IDC_EXPORT, IDC_PREVIEW, IDC_PRINT}, FALSE);
    ApplyEntryTexts();
    m_tmBusinessDate = tmDate;
    if (m_dtBusiness.GetSafeHwnd() != nullptr)
        m_dtBusiness.SetTime(m_tmBusinessDate);
    WriteText(m_edTransferAmount, strAmount, m_bEntryOwnWrite);
    WriteText(m_edInAccount, strInAccount, m_bEntryOwnWrite);
    WriteText(m_edOutAccount, strOutAccount, m_bEntryOwnWrite);
    WriteText(m_edTransferRemark, strRemark, m_bEntryOwnWrite);
    LayoutPanel();
}

void CAccListDlg::ShowTransferControls(BOOL bShow)
{
    const int nShow = bShow ? SW_SHOW : SW_HIDE;
    // Walks the ids as one unbroken range, so the order of the constants matters: a control given
    // an id between these two is shown and hidden with the transfer, and one outside it is not.
    // Ids without a window are skipped.
    for (int nId = IDC_IN_LABEL; nId <= IDC_TRANSFER_REMARK; ++nId)
        if (const HWND hItem = ::GetDlgItem(m_hWnd, nId))
            ::ShowWindow(hItem, nShow);
    // Save and cancel serve the income and expense panel too, so hiding the transfer hides them as
    // well.
    for (int nId : {IDC_SAVE, IDC_CANCEL_ENTRY})
        if (const HWND hItem = ::GetDlgItem(m_hWnd, nId))
            ::ShowWindow(hItem, nShow);
}

void CAccListDlg::OnCancelEntry()
{
    HideEntryDropDowns();
    EnableItems(*this, {IDC_INCOME, IDC_EXPENSE, IDC_EXPORT, IDC_PREVIEW, IDC_PRINT, IDC_TRANSFER}, TRUE);
    // With mode 0 OnSave returns without doing anything, and a later start of the same kind is no
    // longer taken for a repeat.
    m_nEntryMode = 0;
    LayoutPanel();
    // Comes after LayoutPanel so that the hiding of the transfer's controls, save and cancel has
    // the last word.
    ShowTransferControls(FALSE);
}

void CAccListDlg::OnBusinessDateChange(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    if (pResult != nullptr)
        *pResult = 0;
    if (m_dtBusiness.GetSafeHwnd() == nullptr)
        return;
    // Starts from the date held, so a read that sets nothing leaves the date as it was.
    CTime tmPicked = m_tmBusinessDate;
    m_dtBusiness.GetTime(tmPicked);
    // The bounded date is stored before the month is compared, so the early return below skips the
    // picker's update and not the choice itself.
    m_tmBusinessDate = moneyflow::BoundedBusinessDate(tmPicked, CTime::GetCurrentTime());
    const CString strDate = CSysBLL().CTime2CString(m_tmBusinessDate);
    // A corrected date goes back into the picker even within the month last seen,
    // or the next read of the picker would take the refused date.
    const bool bCorrected = m_tmBusinessDate.GetTime() != tmPicked.GetTime();
    // Left(7) is the year and month of a date written like 2024-05-20. A change from there to
    // 2024-05-28 compares equal and ends here; one to 2024-06-02 goes on and becomes the month
    // seen.
    if (!bCorrected && strDate.Left(7) == m_strMonthSeen.Left(7))
        return;
    m_strMonthSeen = strDate;
    m_dtBusiness.SetTime(m_tmBusinessDate);
}

// ---- balloons ----

void CAccListDlg::ShowBalloon(const CString& strText, CPoint ptScreen)
{
    // Without the tooltip window there is no balloon; RefuseAt has then still moved the focus to
    // the control.
    if (m_balloon.GetSafeHwnd() == nullptr)
        return;
    m_balloon.SetDirection(0);
    // The balloon closes by itself after 3000 milliseconds.
    m_balloon.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 3000);
    m_balloon.SetCallbackHyperlink(m_hWnd, 0);
    POINT pt{ptScreen.x, ptScreen.y};
    m_balloon.ShowHelpTooltip(&pt, strText);
}

// ---- saving ----

BOOL CAccListDlg::CheckOrCreateAccount(const CString& strName)
{
    const CString strAccount = Cleaned(strName);
    if (strAccount.IsEmpty()) {
        int nId = IDC_ACCOUNT;
        // The name alone does not tell which of the two transfer boxes was empty, so the boxes are
        // read again. If the paying account is empty the refusal goes there, also when both are;
        // otherwise the receiving one must be the empty one.
        if (m_nEntryMode == 3)
            nId = Cleaned(TextOf(m_edOutAccount)).IsEmpty() ? IDC_OUT_ACCOUNT : IDC_IN_ACCOUNT;
        RefuseAt(*this, nId, u"请输入或选择结算账户", true);
        return FALSE;
    }
    // Found, or made after the question (never one of the terminals' names); the
    // transfer reads its two accounts by name, an entry by the id kept here.
    const int nPicked = m_nEntryMode == 3 ? 0 : _wtoi(m_strPickedAccountId.GetString());
    CString strId;
    // A false result ends the save; the picked id then stays as it was.
    if (!ResolveAccountByName(strAccount, nPicked, this, strId))
        return FALSE;
    // Step 8 of OnSave reads the account through this id, so an account made a moment ago is found
    // by it. In a transfer the second call overwrites the first one's id, which is why the
    // transfer does not use it.
    m_strPickedAccountId = strId;
    return TRUE;
}

// Runs the checks in a fixed order and leaves at the first that fails, with the boxes still filled
// so the operator can correct and save again. What needs no question to the service is checked
// first.
void CAccListDlg::OnSave()
{
    if (m_nEntryMode == 3) {
        SaveTransfer();
        return;
    }
    if (m_nEntryMode != 1 && m_nEntryMode != 2)
        return;
    HideEntryDropDowns();
    // Fetches the date from the picker; m_tmBusinessDate may otherwise be older than what is
    // shown.
    UpdateData(TRUE);
    CSysBLL sys;
    CMVGetJsonData client;

    // 1., 2. the date and the texts; a cue is no text
    const CString strDate = sys.CTime2CString(m_tmBusinessDate);
    CString strPartner = Cleaned(TextOf(m_edPartner));
    CString strItem = Cleaned(TextOf(m_edItem));
    const CString strRemark = Cleaned(TextOf(m_edRemark));
    if (strItem == m_strItemCue)
        strItem.Empty();
    if (strPartner == m_strPartnerCue)
        strPartner.Empty();

    // 3. the amount
    const CString strAmount = moneyflow::EntryAmountText(TextOf(m_edAmount));
    // The amount is tested before anything can be created, so an empty amount leaves no new
    // account, item or partner behind. The test is for zero alone; the sign is not looked at here.
    if (money::IsZero(moneyflow::ReadEntryAmount(strAmount))) {
        RefuseAt(*this, IDC_AMOUNT, kNonZero, true);
        return;
    }
    // 4. the item named
    if (strItem.IsEmpty()) {
        RefuseAt(*this, IDC_ITEM, u"请输入收支项目名称！", false);
        return;
    }
    // 5. the account
    const CString strAccount = Cleaned(TextOf(m_edAccount));
    // May ask a question and create the account; on success it also leaves the account's id in
    // m_strPickedAccountId for step 8.
    if (!CheckOrCreateAccount(strAccount))
        return;

    // 6. the item, made with the entry's kind when new
    int nItemId = 0;
    const int nItemFound = client.ProjectNameExists(strItem);
    // Three outcomes: below 0 the look-up failed and the save stops, 0 means the name is new,
    // above 0 it exists. A failure must not pass for a new name, or the item could be made twice.
    if (nItemFound < 0)
        return;
    if (nItemFound == 0) {
        CString strText = strItem;
        CString strPinyin;
        sys.GetFirstPY(strText, strPinyin);
        Json::Value reply;
        if (!client.AddProject(strItem, strPinyin, moneyflow::ItemKindOfMode(m_nEntryMode), 1, reply))
            return;
        // A new item gets its kind from the entry's mode, so the fit check of the other branch is
        // not needed here.
        nItemId = JsonInt(JsonMember(reply, "id"));
    } else {
        Json::Value record;
        if (!ReadNamed(u"projects", m_strPickedItemId, strItem, u"id,tye", record))
            return;
        nItemId = JsonInt(JsonMember(record, "id"));
        // Keeps income off an expense item and the reverse. The kind comes from the stored record,
        // since a typed name says nothing about it.
        if (!moneyflow::ItemKindFits(JsonInt(JsonMember(record, "tye")), m_nEntryMode)) {
            RefuseAt(*this, IDC_ITEM, u"记收入(支出)不能选择支出(收入)项目名称！", false);
            return;
        }
    }

    // 7. the partner, when one is named
    int nPartnerId = 0;
    // An id of 0 goes to the service when no partner is named; the partner is optional, unlike
    // item and account.
    if (!strPartner.IsEmpty()) {
        if (moneyflow::IsRefusedPartnerName(strPartner)) {
            CString strText;
            strText.Format(u"%s不能参与资金流水记收支项目！", strPartner.GetString());
            RefuseAt(*this, IDC_PARTNER, strText, false);
            return;
        }
        const int nType = moneyflow::PartnerTypeOfKind(m_strKind);
        // The name is looked for among customers and suppliers alike, whatever the entry's kind,
        // as the panel accepts either.
        const int nAsCustomer = client.FindCompanyByName(1, strPartner, nType);
        const int nAsSupplier = client.FindCompanyByName(2, strPartner, nType);
        // Creating needs two clear answers of 0. With -1 and 0 the name may exist on the side that
        // failed, and adding it could make a second record.
        if (nAsCustomer == 0 && nAsSupplier == 0) {
            CString strText = strPartner;
            CString strPinyin;
            sys.GetFirstPY(strText, strPinyin);
            Json::Value reply;
            if (!client.AddCompany(nType, strPartner, strPinyin, u"", u"", u"", u"", u"", u"", u"", u"", u"0", u"",
                                   reply))
                return;
            nPartnerId = JsonInt(JsonMember(reply, "id"));
            // Kept so that a save repeated after a later step stopped reads this partner by its
            // id.
            m_strPickedPartnerId = IdText(nPartnerId);
        } else if (nAsCustomer == 1 || nAsSupplier == 1) {
            Json::Value record;
            if (!ReadNamed(u"companies", m_strPickedPartnerId, strPartner, u"id", record))
                return;
            nPartnerId = JsonInt(JsonMember(record, "id"));
        }
        // Otherwise a look-up failed and none found the name: the entry goes without partner.
    }

    // 8. the account's id
    Json::Value account;
    if (!ReadNamed(u"accts", m_strPickedAccountId, strAccount, u"id", account))
        return;
    const int nAccountId = JsonInt(JsonMember(account, "id"));

    // 9. rights
    const bool bIncome = m_nEntryMode == 1;
    // Adding and changing have separate rights, and so have income and expense, which makes four
    // codes. The change id decides which pair applies.
    if (m_nChangeId > 0) {
        if (!HoldsRight(bIncome ? u"0805" : u"0810")) {
            RefuseRight(bIncome ? u"你没有修改收入单的权限！" : u"你没有修改支出单的权限！");
            return;
        }
    } else if (!HoldsRight(bIncome ? u"0801" : u"0809")) {
        RefuseRight(bIncome ? u"你没有新增收入单的权限！" : u"你没有新增支出单的权限！");
        return;
    }

    // 10. the entry
    if (m_nChangeId > 0) {
        // A failed call leaves the boxes, the picked ids and the change id alone, so the same save
        // can be tried again.
        if (!client.UpdateIncomeExpense(m_nChangeId, nItemId, strDate, nPartnerId, nAccountId, strAmount, strRemark))
            return;
    } else {
        Json::Value reply;
        if (!client.AddIncomeExpense(nItemId, strDate, nPartnerId, nAccountId, strAmount, strRemark, reply))
            return;
    }

    // 11. the next entry of the same kind can follow at once
    m_nChangeId = 0;
    // The account box keeps its text for the next entry; its id is found again by
    // CheckOrCreateAccount at the next save.
    m_strPickedAccountId.Empty();
    m_strPickedPartnerId.Empty();
    m_strPickedItemId.Empty();
    // Reloads the book for the period it shows, so the new entry appears if its date falls within
    // it.
    QueryFlows(m_tmStart, m_tmEnd);
    WriteText(m_edAmount, ZeroAmount(), m_bEntryOwnWrite);
    WriteBox(m_edItem, m_strItemCue, CString(), m_bEntryOwnWrite);
    WriteBox(m_edPartner, m_strPartnerCue, CString(), m_bEntryOwnWrite);
    WriteText(m_edRemark, CString(), m_bEntryOwnWrite);
}

// The transfer's counterpart of OnSave. It works with two accounts and no item or partner, and
// resolves both accounts by name.
void CAccListDlg::SaveTransfer()
{
    HideEntryDropDowns();
    UpdateData(TRUE);
    CSysBLL sys;
    CMVGetJsonData client;

    // 1., 2. the date and the texts (the amount loses its separators before the cleaning)
    const CString strDate = sys.CTime2CString(m_tmBusinessDate);
    // Both names are cleaned the same way before they are compared, so a difference that the
    // cleaning removes does not make them two accounts.
    const CString strIn = Cleaned(TextOf(m_edInAccount));
    const CString strOut = Cleaned(TextOf(m_edOutAccount));
    const CString strAmount = Cleaned(moneyflow::EntryAmountText(TextOf(m_edTransferAmount)));
    const CString strRemark = Cleaned(TextOf(m_edTransferRemark));

    // 3., 4., 5. both accounts, two different ones, an amount
    if (!CheckOrCreateAccount(strIn) || !CheckOrCreateAccount(strOut))
        return;
    // Compared after both names passed the account check, so two empty boxes get the message about
    // the missing account and not this one.
    if (strIn == strOut) {
        RefuseAt(*this, IDC_OUT_ACCOUNT, u"转出账户和转入账户不能相同！", false);
        return;
    }
    if (money::IsZero(moneyflow::ReadEntryAmount(strAmount))) {
        RefuseAt(*this, IDC_TRANSFER_AMOUNT, kNonZero, true);
        return;
    }

    // 6. the two ids, by name
    Json::Value in;
    Json::Value out;
    // Read with id 0, by name: the dialog keeps one picked account id, which cannot stand for two
    // accounts.
    if (!client.ReadRecord(u"accts", 0, strIn, u"id", in) || !client.ReadRecord(u"accts", 0, strOut, u"id", out))
        return;
    const int nInId = JsonInt(JsonMember(in, "id"));
    const int nOutId = JsonInt(JsonMember(out, "id"));

    // 7., 8., 9. the right, then the transfer
    if (m_nChangeId > 0) {
        if (!HoldsRight(u"0806")) {
            RefuseRight(u"你没有相应的权限！");
            return;
        }
        // A transfer is changed by the md value of its row and not by the row's id, so the row is
        // read first. The empty name leaves m_nChangeId as the key.
        Json::Value row;
        if (!client.ReadRecord(u"funds", m_nChangeId, CString(), u"md", row))
            return;
        if (!client.UpdateTransfer(JsonText(JsonMember(row, "md")), strDate, nInId, nOutId, strAmount, strRemark))
            return;
    } else {
        if (!HoldsRight(u"0804")) {
            RefuseRight(u"你没有相应的权限！");
            return;
        }
        Json::Value reply;
        if (!client.AddTransfer(strDate, nInId, nOutId, strAmount, strRemark, reply))
            return;
    }

    // Back to adding: without this the next save would overwrite the transfer just changed.
    m_nChangeId = 0;
    m_strMonthSeen = strDate;
    CString strCode;
    // Prepares the number for the next transfer with the date just used; if the request fails, the
    // previous number stays.
    if (client.PrepareBillCode(u"ZKD", strDate, strCode))
        m_strTransferNumber = strCode;
    QueryFlows(m_tmStart, m_tmEnd);
    WriteText(m_edTransferAmount, ZeroAmount(), m_bEntryOwnWrite);
    WriteText(m_edTransferRemark, CString(), m_bEntryOwnWrite);
    // Both accounts are emptied, unlike after an income or expense, so the next transfer has to
    // name them anew.
    WriteText(m_edInAccount, CString(), m_bEntryOwnWrite);
    WriteText(m_edOutAccount, CString(), m_bEntryOwnWrite);
    m_strPickedAccountId.Empty();
}

// ---- the item list ----

void CAccListDlg::OpenItemList()
{
    if (CMainHost* pMain = MainDlg())
        pMain->OpenPageByTitle(u"收支项目", 1);
}

void CAccListDlg::OnItemsLink()
{
    OpenItemList();
}

// ---- the drop-downs ----

namespace {

// Makes the item list at its first use and keeps it for later ones. The pointer is stored after
// Create succeeded, so a pointer that is set means a dialog with a window, and a failed attempt
// can be repeated.
bool MakeItemDrop(CAccListDlg& dlg)
{
    if (dlg.m_pItemDrop != nullptr)
        return true;
    auto* pMade = new CProjectTypeSelDlg(nullptr, g_pMainDlg, 0);
    if (!pMade->Create(CProjectTypeSelDlg::IDD, &dlg)) {
        delete pMade;
        return false;
    }
    dlg.m_pItemDrop = pMade;
    return true;
}

void ShowItemDrop(CAccListDlg& dlg, const CString& strText)
{
    if (MakeItemDrop(dlg))
        dlg.m_pItemDrop->ShowBelow(dlg.m_edItem.m_hWnd, strText, dlg.m_strKind);
    // The focus returns to the edit even when the list could not be made. The operator can type
    // on, and CommitEntryDropDown and MoveEntryDropDown look for the focus there.
    dlg.m_edItem.SetFocus();
}

void ShowPartnerDrop(CAccListDlg& dlg, const CString& strText)
{
    // The list is made at its first use; when that fails, the edit still gets the focus and the
    // name can be typed.
    if (CCompSelectDlg::MakeOnce(dlg.m_pPartnerDrop, &dlg, &dlg, 0))
        dlg.m_pPartnerDrop->ShowForPartner(strText, kPartnerListKind, dlg.m_edPartner.m_hWnd, g_pMainDlg, 0, 0, 0);
    dlg.m_edPartner.SetFocus();
}

// The whole list under the edit (load flag 0), or, with load flag 1, an emptied
// list that stays hidden; the terminals' accounts are left out.
void ShowAccountDrop(CAccListDlg& dlg, CSkinEdit& edit, const CString& strText, int nLoad)
{
    // One list serves the entry's account and both transfer accounts; the edit passed in says
    // where it belongs this time.
    if (CCompSelectDlg::MakeOnce(dlg.m_pAccountDrop, &dlg, &dlg, 0))
        dlg.m_pAccountDrop->ShowForSettleAccount(strText, nLoad, edit.m_hWnd, 0, 0, 1, 0);
}

} // namespace

void CAccListDlg::OnItemPicker()
{
    ShowItemDrop(*this, CString());
}

void CAccListDlg::OnItemTextChange()
{
    if (NotTyped(m_edItem, m_bEntryOwnWrite))
        return;
    // A typed name no longer belongs to the id picked before. An id from the list lasts if its
    // message comes after the text was written.
    m_strPickedItemId.Empty();
    if (popups::TypedInto(m_edItem))
        ShowItemDrop(*this, TextOf(m_edItem));
}

LRESULT CAccListDlg::OnItemPicked(WPARAM wParam, LPARAM /*lParam*/)
{
    m_strPickedItemId = MessageText(wParam);
    return 0;
}

void CAccListDlg::OnPartnerPicker()
{
    ShowPartnerDrop(*this, CString());
}

void CAccListDlg::OnPartnerTextChange()
{
    if (NotTyped(m_edPartner, m_bEntryOwnWrite))
        return;
    m_strPickedPartnerId.Empty();
    if (popups::TypedInto(m_edPartner))
        ShowPartnerDrop(*this, TextOf(m_edPartner));
}

// The partner's id comes in the second parameter, while items and accounts send theirs in the
// first.
LRESULT CAccListDlg::OnPartnerPicked(WPARAM /*wParam*/, LPARAM lParam)
{
    m_strPickedPartnerId = MessageText(static_cast<WPARAM>(lParam));
    return 0;
}

void CAccListDlg::OnAccountPicker()
{
    ShowAccountDrop(*this, m_edAccount, CString(), 0);
}

void CAccListDlg::OnInAccountPicker()
{
    ShowAccountDrop(*this, m_edInAccount, CString(), 0);
}

void CAccListDlg::OnOutAccountPicker()
{
    ShowAccountDrop(*this, m_edOutAccount, CString(), 0);
}

void CAccListDlg::OnAccountTextChange()
{
    if (NotTyped(m_edAccount, m_bEntryOwnWrite))
        return;
    m_strPickedAccountId.Empty();
    const CString strText = TextOf(m_edAccount);
    // The default account's name does not open the list, as there is nothing to choose then.
    if (strText != m_strDefaultAccount && popups::TypedInto(m_edAccount))
        ShowAccountDrop(*this, m_edAccount, strText, 0);
}

// No picked id is cleared here, as the transfer finds its accounts by name when it is saved. The
// same goes for the paying account.
void CAccListDlg::OnInAccountTextChange()
{
    if (NotTyped(m_edInAccount, m_bEntryOwnWrite))
        return;
    const CString strText = TextOf(m_edInAccount);
    if (strText != m_strDefaultAccount)
        ShowAccountDrop(*this, m_edInAccount, strText, 1);
}

void CAccListDlg::OnOutAccountTextChange()
{
    if (NotTyped(m_edOutAccount, m_bEntryOwnWrite))
        return;
    const CString strText = TextOf(m_edOutAccount);
    if (strText != m_strDefaultAccount)
        ShowAccountDrop(*this, m_edOutAccount, strText, 1);
}

LRESULT CAccListDlg::OnAccountPicked(WPARAM wParam, LPARAM /*lParam*/)
{
    // Both account drop-downs answer here; the book's choice is read by the next 统计.
    m_strPickedAccountId = MessageText(wParam);
    return 0;
}

// Each edit is paired with its own list. The three account edits share one, so moving from one of
// them to another closes it, while a focus that comes back to the same edit leaves it open.
void CAccListDlg::OnPickerEditKillFocus(UINT nId)
{
    switch (nId) {
    case IDC_ITEM:
        HideOnKillFocus(m_pItemDrop, m_edItem);
        break;
    case IDC_PARTNER:
        HideOnKillFocus(m_pPartnerDrop, m_edPartner);
        break;
    case IDC_ACCOUNT:
        HideOnKillFocus(m_pAccountDrop, m_edAccount);
        break;
    case IDC_IN_ACCOUNT:
        HideOnKillFocus(m_pAccountDrop, m_edInAccount);
        break;
    case IDC_OUT_ACCOUNT:
        HideOnKillFocus(m_pAccountDrop, m_edOutAccount);
        break;
    default:
        break;
    }
}

void CAccListDlg::OnBookAccountPicker()
{
    if (!CCompSelectDlg::MakeOnce(m_pBookAccountDrop, this, this, 0))
        return;
    // The list takes the focus: the read-only edit would hand it straight back.
    m_pBookAccountDrop->ShowForSettleAccount(CString(), 0, m_edBookAccount.m_hWnd, 0, 0, 0, 1);
}

void CAccListDlg::OnBookAccountSetFocus()
{
    // The drop-down hands the focus back to the edit when a row is chosen: it is not opened again then.
    const bool bChoosing = IsShown(m_pBookAccountDrop);
    // The read-only edit acts as a button: it passes the focus on to the drop button, and a click
    // on it opens the list.
    m_btnBookAccountDrop.SetFocus();
    if (!bChoosing)
        OnBookAccountPicker();
}

// ---- the page's keys, clicks and end ----

namespace {

// The window is checked first because GetFocus returns null when no window of the thread has the
// focus; a control without a window would otherwise seem focused.
bool FocusOn(const CWnd& wnd)
{
    return wnd.GetSafeHwnd() != nullptr && ::GetFocus() == wnd.m_hWnd;
}

} // namespace

// Handles Enter for the panel. TRUE tells the caller that the key is used up, FALSE that it is
// free for something else. An open list comes before the drop buttons.
BOOL CAccListDlg::CommitEntryDropDown()
{
    if (FocusOn(m_edItem) && IsShown(m_pItemDrop)) {
        m_pItemDrop->CommitSelection();
        return TRUE;
    }
    if (FocusOn(m_edPartner) && IsShown(m_pPartnerDrop)) {
        // Without a current row nothing is chosen, yet the key counts as used, so Enter on an open
        // list does not go on to another action.
        if (m_pPartnerDrop->m_nCurRow >= 0)
            m_pPartnerDrop->ReturnSelection(1);
        return TRUE;
    }
    if ((FocusOn(m_edAccount) || FocusOn(m_edInAccount) || FocusOn(m_edOutAccount)) && IsShown(m_pAccountDrop)) {
        if (m_pAccountDrop->m_nCurRow >= 0)
            m_pAccountDrop->ReturnSelection(1);
        return TRUE;
    }
    // On a drop button Enter opens its drop-down.
    if (FocusOn(m_btnItemDrop)) {
        OnItemPicker();
        return TRUE;
    }
    if (FocusOn(m_btnPartnerDrop)) {
        OnPartnerPicker();
        return TRUE;
    }
    if (FocusOn(m_btnAccountDrop)) {
        OnAccountPicker();
        return TRUE;
    }
    if (FocusOn(m_btnInDrop)) {
        OnInAccountPicker();
        return TRUE;
    }
    if (FocusOn(m_btnOutDrop)) {
        OnOutAccountPicker();
        return TRUE;
    }
    return FALSE;
}

// Moves the row in the open list while the focus stays in the edit, with 1 for down and 0 for up.
// The book's account list is not handled, since it takes the focus itself.
BOOL CAccListDlg::MoveEntryDropDown(bool bDown)
{
    if (FocusOn(m_edItem) && IsShown(m_pItemDrop)) {
        m_pItemDrop->MoveSelection(bDown ? 1 : 0);
        return TRUE;
    }
    if (FocusOn(m_edPartner) && IsShown(m_pPartnerDrop)) {
        m_pPartnerDrop->MoveSelection(bDown ? 1 : 0);
        return TRUE;
    }
    if ((FocusOn(m_edAccount) || FocusOn(m_edInAccount) || FocusOn(m_edOutAccount)) && IsShown(m_pAccountDrop)) {
        m_pAccountDrop->MoveSelection(bDown ? 1 : 0);
        return TRUE;
    }
    return FALSE;
}

// Gives the list control of the open drop-down, or null when none of the three is shown. The
// control belongs to the drop-down, so the caller must not keep it beyond that one's life. The
// book's account list is not among them.
CWnd* CAccListDlg::VisibleEntryDropDown() const
{
    if (IsShown(m_pItemDrop))
        return &m_pItemDrop->m_list;
    if (IsShown(m_pPartnerDrop))
        return &m_pPartnerDrop->m_list;
    if (IsShown(m_pAccountDrop))
        return &m_pAccountDrop->m_list;
    return nullptr;
}

// Called before a mode changes and before a save, so no list stays open over boxes that are about
// to be refilled. Drop-downs not made yet are passed over.
void CAccListDlg::HideEntryDropDowns()
{
    Hide(m_pPartnerDrop);
    Hide(m_pAccountDrop);
    Hide(m_pItemDrop);
    Hide(m_pBookAccountDrop);
}

// The dialog owns these four, which are made at first use and merely hidden in between; this is
// where they are given up.
void CAccListDlg::FreeEntryDropDowns()
{
    popups::FreeMade(m_pPartnerDrop);
    popups::FreeMade(m_pItemDrop);
    popups::FreeMade(m_pAccountDrop);
    popups::FreeMade(m_pBookAccountDrop);
}
