// CDlgClearanceAccount: the edit panel (a new account, an account opened for
// change), saving, cancelling, deleting, the bank account number's empty rule,
// the balloons, and the grid's double-click, row change and button cells.
#include "finance/DlgClearanceAccount.h"

#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "print/PrintFieldFeed.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

namespace {

// Shows the wait cursor for the life of the object.
class WaitCursor {
  public:
    // SetCursor hands back the cursor it replaces. That handle is kept so the destructor can
    // restore it on every way out of the block, including the early return in SaveAccount when the
    // store refuses.
    WaitCursor() : m_hOld(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { ::SetCursor(m_hOld); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    HCURSOR m_hOld;
};

} // namespace

// ---- the panel's fields ----

void CDlgClearanceAccount::ResetPanelFields()
{
    m_edName.SetWindowText(u"");
    m_edBankName.SetWindowText(u"");
    m_edBankCode.SetWindowTextW(CString());
    m_edInitAmount.SetWindowTextW(u"0.00");
    m_edBalance.SetWindowTextW(u"0.00");
}

// Name, bank name and bank account number; the opening balance stays read-only.
void CDlgClearanceAccount::EnableAccountFields(BOOL bEnable)
{
    m_edName.EnableWindow(bEnable);
    m_edBankName.EnableWindow(bEnable);
    m_edBankCode.EnableWindow(bEnable);
    m_edInitAmount.EnableWindow(FALSE);
    m_edInitAmount.SetReadOnly(TRUE);
}

// Takes the texts as they stand in the controls, by control id. The opening balance is left out:
// its field is read-only and neither AddAccount nor UpdateAccount is given it.
clearanceaccount::PanelInput CDlgClearanceAccount::ReadPanel() const
{
    clearanceaccount::PanelInput input;
    GetDlgItemText(IDC_NAME, input.strName);
    GetDlgItemText(IDC_BANK_NAME, input.strBankName);
    GetDlgItemText(IDC_BANK_CODE, input.strBankCode);
    GetDlgItemText(IDC_BALANCE, input.strBalance);
    return input;
}

void CDlgClearanceAccount::ShowFieldBalloon(int nControlId, const CString& strText)
{
    CWnd* pField = GetDlgItem(nControlId);
    if (pField == nullptr)
        return;
    // The balloon is optional, the focus is not: without a tooltip window the field is still
    // focused, so the operator at least lands on the input that was refused.
    if (m_balloon.GetSafeHwnd() != nullptr) {
        CRect rc;
        pField->GetWindowRect(&rc);
        // Screen coordinates, a little inside the field's lower left corner: a field with left 200
        // and bottom 140 gets its balloon at 210, 130.
        POINT pt{rc.left + 10, rc.bottom - 10};
        m_balloon.SetDirection(0);
        m_balloon.SetDelayTime(2, 3000);
        m_balloon.SetCallbackHyperlink(m_hWnd, 0);
        m_balloon.ShowHelpTooltip(&pt, strText);
    }
    pField->SetFocus();
}

// ---- new, change, cancel ----

void CDlgClearanceAccount::OnNew()
{
    NewAccount();
}

void CDlgClearanceAccount::NewAccount()
{
    // The flag is what guards the panel here, not the disabled button: OpenAccountForEdit opens
    // the panel without disabling m_btnNew, so a click on it during a change must do nothing.
    if (m_bPanelOpen)
        return;
    m_bPanelOpen = true;
    m_bExisting = false;
    ResetPanelFields();
    m_btnNew.EnableWindow(FALSE);
    EnableAccountFields(TRUE);
    LayoutPage();
    Invalidate(FALSE);
    m_edName.SetFocus();
}

// Fills the panel from the row's cells alone, without asking the store. With the panel already
// open the layout stays and the fields, id and name are replaced by those of the new row. Row 0 is
// the header and is refused.
void CDlgClearanceAccount::OpenAccountForEdit(long nRow)
{
    const HWND hGrid = AccountGrid();
    if (hGrid == nullptr || nRow < 1)
        return;
    const CString strName = CUtils::GetCellText(hGrid, kColName, nRow);
    const CString strBankName = CUtils::GetCellText(hGrid, kColBankName, nRow);
    const CString strBankCode = CUtils::GetCellText(hGrid, kColBankCode, nRow);
    const CString strInit = CUtils::GetCellText(hGrid, kColInit, nRow);
    const CString strBalance = CUtils::GetCellFloatText(hGrid, kColBalance, nRow, 2);
    const int nId = _wtoi(CUtils::GetCellText(hGrid, kColId, nRow).GetString());

    m_bExisting = true;
    if (!m_bPanelOpen) {
        m_bPanelOpen = true;
        ResetPanelFields();
        LayoutPage();
        Invalidate(FALSE);
    }
    m_edName.SetWindowText(strName);
    m_edBankName.SetWindowText(strBankName);
    m_edBankCode.SetWindowTextW(strBankCode);
    m_edInitAmount.SetWindowTextW(strInit);
    m_edBalance.SetWindowTextW(strBalance);
    // A default account keeps its name and bank: only its balance changes.
    EnableAccountFields(clearanceaccount::IsDefaultAccountName(strName) ? FALSE : TRUE);
    // SaveAccount updates by this id and compares the typed name with m_strEditName;
    // DeleteAccountRow uses the id to refuse the account in edit. Both values outlive the edit, so
    // they count only together with m_bExisting or m_bEditing.
    m_nEditId = nId;
    m_strEditName = strName;
    m_bEditing = true;
}

void CDlgClearanceAccount::OnCancelEdit()
{
    CancelEdit();
}

void CDlgClearanceAccount::CancelEdit()
{
    // Each path in these functions that opens or closes the panel sets m_bPanelOpen before it
    // calls LayoutPage; keep that order when adding another.
    m_bPanelOpen = false;
    m_bExisting = false;
    m_bEditing = false;
    m_bBankEmpty = false;
    m_btnNew.EnableWindow(TRUE);
    LoadAccounts();
    ResetPanelFields();
    ShowPanelControls(false);
    LayoutPage();
    Invalidate(FALSE);
}

// ---- saving ----

void CDlgClearanceAccount::OnSave()
{
    SaveAccount();
}

// Runs in stages that each may stop it: the input rules, the look-up of the name, then the write.
// Up to the write a refusal returns with the typed text still in the panel; the fields are emptied
// only further down.
bool CDlgClearanceAccount::SaveAccount()
{
    using namespace clearanceaccount;
    // With the flag down, OnBankCodeKillFocus leaves the number alone when the focus moves during
    // saving, for example to a field with a balloon.
    m_bBankEmpty = false;
    const CString strSymbol = print::SystemCurrencySymbol();
    const InputError error = FirstInputError(ReadPanel(), strSymbol);
    if (error != InputError::None) {
        // Three errors have a field of their own; whatever else FirstInputError reports is shown
        // at the balance. A new error kind therefore needs its own branch here unless it concerns
        // the balance.
        const int nField = error == InputError::EmptyName         ? IDC_NAME
                           : error == InputError::BankCodeMissing ? IDC_BANK_CODE
                           : error == InputError::BankNameMissing ? IDC_BANK_NAME
                                                                  : IDC_BALANCE;
        ShowFieldBalloon(nField, InputErrorText(error));
        return false;
    }
    CMVGetJsonData client;
    const CString strChecked = NameForChecks(ReadPanel().strName);
    if (NeedsExistenceCheck(m_bExisting, strChecked, m_strEditName)) {
        // The answer has three cases: below 0 the look-up failed, 0 means the name is free, above
        // 0 it is taken.
        const int nFound = client.FindAccountByName(strChecked);
        // A failed look-up has told the operator; the name may well be taken.
        if (nFound < 0) {
            m_edName.SetFocus();
            return false;
        }
        if (nFound > 0) {
            ShowFieldBalloon(IDC_NAME, NameTakenText(strChecked));
            return false;
        }
    }

    const PanelInput input = ReadPanel();
    double dBalance = 0;
    ReadBalance(input.strBalance, strSymbol, 2, dBalance);
    // GetFirstPY works on this copy, so the write below still sends input.strName as it was read
    // from the panel.
    CString strName = input.strName;
    CString strPinyin;
    CSysBLL().GetFirstPY(strName, strPinyin);
    bool bStored = false;
    if (IsCardTerminalName(NameForChecks(input.strName))) {
        ShowMessageBox(u"", kTerminalConflictText, 64, 0, nullptr);
    } else {
        WaitCursor wait;
        Json::Value reply;
        // m_bExisting chooses between update and add, so it has to keep its value until the write
        // is done; it is reset only at the end. An add has no id to pass, since m_nEditId may
        // still hold the account changed last.
        bStored = (m_bExisting ? client.UpdateAccount(m_nEditId, input.strName, strPinyin, input.strBankName,
                                                      input.strBankCode, dBalance)
                               : client.AddAccount(input.strName, strPinyin, input.strBankName, input.strBankCode,
                                                   dBalance, reply)) != FALSE;
        // The store refused the write and said why: what was typed stays to be put right.
        if (!bStored) {
            m_edName.SetFocus();
            return false;
        }
    }

    ::InvalidateRect(AccountGrid(), nullptr, TRUE);
    m_edBalance.SetWindowTextW(u"0.00");
    m_edName.SetWindowText(u"");
    m_edInitAmount.SetWindowTextW(CString());
    m_edBankName.SetWindowText(u"");
    m_edBankCode.SetWindowTextW(CString());
    m_bEditing = false;
    m_edName.SetFocus();
    EnableAccountFields(TRUE);
    LoadAccounts();
    // Only a change closes the panel. After a new account it stays open with empty fields and
    // m_btnNew still disabled, ready for the next entry.
    if (m_bExisting) {
        m_bExisting = false;
        m_bPanelOpen = false;
        LayoutPage();
        Invalidate(FALSE);
        m_btnNew.EnableWindow(TRUE);
    }
    return bStored;
}

// ---- the bank account number: an empty field stays empty ----

void CDlgClearanceAccount::OnBankCodeSetFocus()
{
    CString strText;
    m_edBankCode.GetWindowText(strText);
    // Remembers whether the field was empty on entry and, through OnBankCodeChange, after each
    // change. OnBankCodeKillFocus then empties the field again if so, whatever text it shows by
    // that time.
    m_bBankEmpty = strText.IsEmpty();
}

void CDlgClearanceAccount::OnBankCodeChange()
{
    OnBankCodeSetFocus();
}

void CDlgClearanceAccount::OnBankCodeKillFocus()
{
    if (m_bBankEmpty)
        m_edBankCode.SetWindowTextW(CString());
}

// ---- deleting ----

void CDlgClearanceAccount::DeleteAccountRow(long nRow)
{
    const HWND hGrid = AccountGrid();
    if (hGrid == nullptr || nRow < 1)
        return;
    const int nId = _wtoi(CUtils::GetCellText(hGrid, kColId, nRow).GetString());
    const CString strName = CUtils::GetCellText(hGrid, kColName, nRow);
    // _wtoi gives 0 for an empty cell, so a blank row of the grid ends here before any question is
    // asked.
    if (nId <= 0)
        return;
    // m_bEditing is tested first because m_nEditId keeps the last id after an edit ends; by the id
    // alone, an account changed earlier could not be deleted.
    if (m_bEditing && nId == m_nEditId) {
        ShowMessageBox(u"删除账户", u"该结算账户正在修改，无法删除!", 32, 0, nullptr);
        return;
    }
    CString strQuestion;
    strQuestion.Format(u"您确认要删除 %s 该账户吗？", strName.GetString());
    if (ShowMessageBox(u"删除账户", strQuestion, 32, 1, nullptr) != 1)
        return;
    BOOL bDeleted = FALSE;
    {
        WaitCursor wait;
        bDeleted = CMVGetJsonData().DeleteAccount(nId);
    }
    if (bDeleted)
        LoadAccounts();
}

// ---- the grid's events ----

LRESULT CDlgClearanceAccount::OnGridDoubleClick(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) == IDC_TOTALS) {
        SSSetActiveCell(TotalsGrid(), 0, 1);
        return 0;
    }
    const HWND hGrid = AccountGrid();
    long nCol = 0;
    long nRow = 0;
    if (static_cast<int>(wParam) != IDC_GRID || !ActiveCell(nCol, nRow))
        return 0;
    // Happens before the tests below, so the active cell leaves the balance column even when the
    // account is not opened.
    if (nCol == kColBalance)
        SSSetActiveCell(hGrid, 0, nRow);
    const CString strName = CUtils::GetCellText(hGrid, kColName, nRow);
    if (clearanceaccount::IsCardTerminalName(strName) || !HasRight(u"1802"))
        return 0;
    // Cleans a copy, and only to decide: a name that cleans down to nothing counts as a blank row,
    // while the panel gets the cell's own text.
    CString strCleaned = strName;
    CMVGetJsonData::CleanInputText(strCleaned);
    if (strCleaned.IsEmpty())
        return 0;
    OpenAccountForEdit(nRow);
    return 0;
}

LRESULT CDlgClearanceAccount::OnGridCellChange(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) == IDC_GRID)
        HighlightRows();
    return 0;
}

void CDlgClearanceAccount::OnGridButton()
{
    // The notification carries no cell, so the active cell tells which row and which of the two
    // button columns was pressed.
    long nCol = 0;
    long nRow = 0;
    if (!ActiveCell(nCol, nRow))
        return;
    if (nCol == kColDelete)
        DeleteAccountRow(nRow);
    else if (nCol == kColChange)
        OpenAccountForEdit(nRow);
}
