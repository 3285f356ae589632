// The account rows of CRecPayAdd: the grids' notices, the overlay edit in
// which account names are typed, the lookup of known accounts, the accounts
// chosen in the picker and the keys inside the grid.
#include "receivables/RecPayAdd.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/CompSelectDlg.h"
#include "framework/Utils.h"
#include "receivables/RecPayRules.h"

#include <MVBLL/SysBLL.h>

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

#include <algorithm>

using namespace recpay;

namespace {

bool IsShown(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindowVisible(pWnd->GetSafeHwnd());
}

bool IsActiveWindow(const CWnd* pWnd)
{
    const CWnd* pActive = CWnd::GetActiveWindow();
    return pActive != nullptr && pWnd != nullptr && pActive->GetSafeHwnd() == pWnd->GetSafeHwnd();
}

bool ActiveCell(HWND hGrid, long& nCol, long& nRow)
{
    nCol = 0;
    nRow = 0;
    return hGrid != nullptr && SSGetActiveCell(hGrid, &nCol, &nRow) != FALSE;
}

CString CleanCell(HWND hGrid, long nCol, long nRow)
{
    CString text = CUtils::GetCellText(hGrid, nCol, nRow);
    CMVGetJsonData::CleanInputText(text);
    return text;
}

} // namespace

// ---- reading and writing the rows ----

int CRecPayAdd::AccountRowsShown() const
{
    const HWND hGrid = AccountGrid();
    return hGrid ? std::max<int>(m_nRowCount, static_cast<int>(SSGetMaxRows(hGrid))) : 0;
}

AccountRows CRecPayAdd::ReadAccountRows() const
{
    AccountRows rows;
    const HWND hGrid = AccountGrid();
    if (!hGrid)
        return rows;
    const long n = SSGetMaxRows(hGrid);
    rows.resize(static_cast<size_t>(std::max<long>(n, 0)));
    for (long r = 1; r <= n; ++r) {
        AccountRow& row = rows[static_cast<size_t>(r - 1)];
        for (int c = 1; c <= kAccountCols; ++c) {
            if (c == kColAmount) {
                double value = 0;
                if (SSGetFloat(hGrid, c, r, &value))
                    row[c].Format(u"%.10g", value);
            } else if (c != kColHandle) {
                row[c] = CUtils::GetCellText(hGrid, c, r);
            }
        }
    }
    return rows;
}

void CRecPayAdd::WriteAccountRows(const AccountRows& rows)
{
    const HWND hGrid = AccountGrid();
    if (!hGrid)
        return;
    const long n = static_cast<long>(rows.size());
    if (SSGetMaxRows(hGrid) != n)
        SSSetMaxRows(hGrid, n);
    if (n < 1)
        return;
    // The picker mark of column 2 is the marker's, not a value of the row.
    SSClearDataRange(hGrid, kColName, 1, kColName, n);
    SSClearDataRange(hGrid, kColBankName, 1, kAccountCols, n);
    for (long r = 1; r <= n; ++r) {
        const AccountRow& row = rows[static_cast<size_t>(r - 1)];
        for (int c = 1; c <= kAccountCols; ++c) {
            if (c == kColHandle || row[c].IsEmpty())
                continue;
            if (c == kColAmount)
                SSSetFloat(hGrid, c, r, _wtof(row[c]));
            else
                SSSetData(hGrid, c, r, row[c]);
        }
    }
}

BOOL CRecPayAdd::IsAccountListed(const CString& strName) const
{
    return ListedRow(ReadAccountRows(), strName) > 0;
}

// ---- the account picker ----

void CRecPayAdd::ShowAccountPicker(const CString& strFilter)
{
    if (!CCompSelectDlg::MakeOnce(m_pAccountPicker, this))
        return;
    // The typed text does not filter the accounts: the whole list is offered.
    m_pAccountPicker->ShowForSettleAccount(strFilter, 0, AccountGrid(), 1, kColName, 1, 0);
}

void CRecPayAdd::HideAccountPicker()
{
    if (IsShown(m_pAccountPicker))
        m_pAccountPicker->ShowWindow(SW_HIDE);
}

// ---- the overlay edit ----

void CRecPayAdd::OpenOverlay(long nRow)
{
    const HWND hGrid = AccountGrid();
    if (!hGrid || !m_edOverlay.GetSafeHwnd() || nRow < 1)
        return;
    RECT cell{};
    if (!SSGetCellRect(hGrid, kColName, nRow, &cell))
        return;
    CRect grid;
    ::GetWindowRect(hGrid, &grid);
    ScreenToClient(&grid);
    const int left = grid.left + cell.left + 1;
    const int top = grid.top + cell.top + 4;
    m_edOverlay.SetWindowPos(&CWnd::wndTop, left, top, cell.right - cell.left, cell.bottom - cell.top - 5,
                             SWP_SHOWWINDOW);
    m_nOverlayRow = static_cast<int>(nRow);
    m_edOverlay.SetWindowText(CUtils::GetCellText(hGrid, kColName, nRow));
    m_edOverlay.SetSel(0, -1);
    m_edOverlay.SetFocus();
}

void CRecPayAdd::OnOverlayChange()
{
    if (!m_edOverlay.GetSafeHwnd() || !m_edOverlay.IsWindowVisible())
        return;
    CString text;
    m_edOverlay.GetWindowText(text);
    CSysBLL::GetSafeString(text);
    if (CCompSelectDlg::MakeOnce(m_pAccountPicker, this))
        m_pAccountPicker->ShowForSettleAccount(text, 0, AccountGrid(), 1, kColName, 1, 0);
    m_edOverlay.SetFocus();
}

void CRecPayAdd::OnOverlaySetFocus()
{
    const HWND hGrid = AccountGrid();
    if (hGrid && m_nOverlayRow >= 1)
        SSSetActiveCell(hGrid, kColName, m_nOverlayRow);
    m_edOverlay.SetFocus();
}

void CRecPayAdd::OnOverlayKillFocus()
{
    const HWND hGrid = AccountGrid();
    if (hGrid && m_nOverlayRow >= 1 && m_nOverlayRow <= SSGetMaxRows(hGrid)) {
        CString text;
        m_edOverlay.GetWindowText(text);
        // Another name makes the row's account id and known mark stale: the
        // lookup would read the earlier account by its id.
        if (text != CUtils::GetCellText(hGrid, kColName, m_nOverlayRow)) {
            SSSetData(hGrid, kColId, m_nOverlayRow, u"");
            SSSetData(hGrid, kColKnown, m_nOverlayRow, u"");
        }
        SSSetData(hGrid, kColName, m_nOverlayRow, text);
    }
    // The list opened for a grid cell moves the focus into the grid for a moment: it stays then.
    const HWND hFocus = ::GetFocus();
    const bool bInGrid = hFocus != nullptr && hGrid != nullptr && (hFocus == hGrid || ::GetParent(hFocus) == hGrid);
    if (IsShown(m_pAccountPicker) && !IsActiveWindow(m_pAccountPicker) && hFocus != m_edOverlay.GetSafeHwnd() &&
        !bInGrid)
        m_pAccountPicker->ShowWindow(SW_HIDE);
}

// ---- the lookup of a known account ----

BOOL CRecPayAdd::LookUpAccountRow(long nRow)
{
    const HWND hGrid = AccountGrid();
    if (!hGrid || nRow < 1)
        return TRUE;
    const CString strName = CleanCell(hGrid, kColName, nRow);
    if (strName.IsEmpty())
        return TRUE;
    const int nId = _wtoi(CleanCell(hGrid, kColId, nRow));
    Json::Value reply;
    if (!CMVGetJsonData().ReadRecord(u"accts", nId > 0 ? nId : 0, strName, u"id,bank_name,bank_code", reply))
        return FALSE;
    const int nFound = JsonInt(JsonMember(reply, "id"));
    if (nFound > 0) {
        SSSetData(hGrid, kColBankName, nRow, JsonText(JsonMember(reply, "bank_name")));
        SSSetData(hGrid, kColBankCode, nRow, JsonText(JsonMember(reply, "bank_code")));
        SSSetData(hGrid, kColKnown, nRow, u"1");
        // Each row keeps its own account's id.
        CString id;
        id.Format(u"%d", nFound);
        SSSetData(hGrid, kColId, nRow, id);
    } else {
        SSSetData(hGrid, kColKnown, nRow, u"0");
    }
    return TRUE;
}

void CRecPayAdd::MoveAccountCell(long nCol, long nRow)
{
    const HWND hGrid = AccountGrid();
    long c = 0, r = 0;
    if (!ActiveCell(hGrid, c, r))
        return;
    SS_LEAVECELL leave{c, r, nCol, nRow};
    OnGridLeaveCell(IDC_ACCOUNT_GRID, reinterpret_cast<LPARAM>(&leave));
    SSSetActiveCell(hGrid, nCol, nRow);
}

// ---- the grids' notices ----

LRESULT CRecPayAdd::OnGridClick(WPARAM wParam, LPARAM)
{
    UpdateData(TRUE);
    if (wParam == IDC_TOTAL_GRID) {
        SSSetActiveCell(TotalGrid(), 1, 1);
        return 0;
    }
    if (wParam != IDC_ACCOUNT_GRID) {
        HideAccountPicker();
        return 0;
    }
    const HWND hGrid = AccountGrid();
    HidePartnerPicker();
    long c = 0, r = 0;
    if (!ActiveCell(hGrid, c, r))
        return 0;
    if (c == kColName) {
        // The list first: it leaves the focus in the grid, and the overlay takes it after.
        ShowAccountPicker(CString());
        OpenOverlay(r);
    } else if (c == kColHandle) {
        ShowAccountPicker(CString());
    } else if (c == kColBankCode && CleanCell(hGrid, kColKnown, r) == u"1") {
        // A known account's number is the service's: back to its name.
        SSSetActiveCell(hGrid, kColName, r);
    }
    if (c != kColName && m_edOverlay.GetSafeHwnd())
        m_edOverlay.ShowWindow(SW_HIDE);
    MarkCurrentRow();
    return 0;
}

LRESULT CRecPayAdd::OnGridDoubleClick(WPARAM wParam, LPARAM)
{
    if (wParam == IDC_TOTAL_GRID) {
        SSSetActiveCell(TotalGrid(), 1, 1);
        return 0;
    }
    if (wParam != IDC_ACCOUNT_GRID)
        return 0;
    long c = 0, r = 0;
    if (!ActiveCell(AccountGrid(), c, r))
        return 0;
    if (c == kColName)
        OpenOverlay(r);
    else
        SSSetActiveCell(AccountGrid(), 0, r);
    return 0;
}

LRESULT CRecPayAdd::OnGridLeaveCell(WPARAM wParam, LPARAM lParam)
{
    if (wParam != IDC_ACCOUNT_GRID)
        return 0;
    const HWND hGrid = AccountGrid();
    const auto* pLeave = reinterpret_cast<const SS_LEAVECELL*>(lParam);
    if (m_pAccountPicker && pLeave && pLeave->newCol > 0 && pLeave->newRow > 0) {
        HideAccountPicker();
        UpdateWindow();
    }
    long c = 0, r = 0;
    if (!ActiveCell(hGrid, c, r))
        return 0;
    if (c == kColName && !LookUpAccountRow(r))
        return -1;
    UpdateTotal();
    const long nLast = SSGetMaxRows(hGrid);
    if (r >= nLast) {
        for (int col : {kColName, kColHandle, kColBankName}) {
            if (!CUtils::GetCellText(hGrid, col, r).IsEmpty()) {
                m_nRowCount = static_cast<int>(nLast) + 1;
                SSSetMaxRows(hGrid, m_nRowCount);
                ::InvalidateRect(hGrid, nullptr, TRUE);
                break;
            }
        }
    }
    return 0;
}

LRESULT CRecPayAdd::OnGridEditChange(WPARAM wParam, LPARAM)
{
    if (wParam != IDC_ACCOUNT_GRID)
        return 0;
    // Only the account cells offer the accounts: an amount or a number being typed keeps its keys.
    long c = 0, r = 0;
    if (ActiveCell(AccountGrid(), c, r) && (c == kColName || c == kColHandle))
        ShowAccountPicker(CString());
    return 0;
}

LRESULT CRecPayAdd::OnGridKeyDown(WPARAM wParam, LPARAM lParam)
{
    if (wParam != IDC_ACCOUNT_GRID)
        HideAccountPicker();
    UpdateData(TRUE);
    if (wParam != IDC_ACCOUNT_GRID)
        return 0;
    const HWND hGrid = AccountGrid();
    long c = 0, r = 0;
    if (!ActiveCell(hGrid, c, r))
        return 0;
    const UINT nKey = LOWORD(lParam);
    if (nKey == VK_LEFT || nKey == VK_RIGHT)
        return 0;
    if (c == kColName && (nKey == VK_UP || nKey == VK_DOWN) && IsShown(m_pAccountPicker))
        m_pAccountPicker->MoveSelection(nKey == VK_DOWN ? 1 : 0);
    if (c == kColBankCode) {
        const CString text = CleanCell(hGrid, kColBankCode, r);
        const CString digits = DigitsOnly(text);
        if (digits != CUtils::GetCellText(hGrid, kColBankCode, r))
            SSSetData(hGrid, kColBankCode, r, digits);
    }
    return 0;
}

LRESULT CRecPayAdd::OnGridRightButton(WPARAM wParam, LPARAM lParam)
{
    if (wParam != IDC_ACCOUNT_GRID)
        return 0;
    auto* pButton = reinterpret_cast<SS_RBUTTON*>(lParam);
    if (!pButton)
        return 0;
    m_nMenuRow = pButton->row > 0 ? static_cast<int>(pButton->row) : 1;
    pButton->kind = 0;
    return 0;
}

LRESULT CRecPayAdd::OnGridRightClick(WPARAM wParam, LPARAM lParam)
{
    if (wParam != IDC_ACCOUNT_GRID)
        return 0;
    // The row the menu acts on, when no right-button notice named it.
    if (m_nMenuRow < 1) {
        const auto* pCell = reinterpret_cast<const SS_CELLCOORD*>(lParam);
        m_nMenuRow = pCell && pCell->row > 0 ? static_cast<int>(pCell->row) : 1;
    }
    ShowRowMenu();
    return 0;
}

void CRecPayAdd::OnAccountGridKillFocus()
{
    // The list shown for the overlay edit stays while the name is typed there.
    const HWND hFocus = ::GetFocus();
    if (hFocus != nullptr && hFocus == m_edOverlay.GetSafeHwnd())
        return;
    if (IsShown(m_pAccountPicker) && !IsActiveWindow(m_pAccountPicker))
        m_pAccountPicker->ShowWindow(SW_HIDE);
}

// ---- accounts chosen in the picker ----

LRESULT CRecPayAdd::OnAccountsPicked(WPARAM wParam, LPARAM lParam)
{
    const auto* pRecords = reinterpret_cast<const CString*>(lParam);
    const HWND hGrid = AccountGrid();
    if (!pRecords || pRecords->IsEmpty() || !hGrid)
        return 0;
    const std::vector<ChosenAccount> chosen = SplitChosenAccounts(*pRecords);
    if (chosen.empty())
        return 0;
    long c = 0, r = 0;
    ActiveCell(hGrid, c, r);
    if (r < 1)
        r = m_nOverlayRow >= 1 ? m_nOverlayRow : 1;
    const CString strLastId = wParam ? CString(reinterpret_cast<const char16_t*>(wParam)) : CString();

    AccountRows rows = ReadAccountRows();
    int nListed = 0;
    if (!PlaceChosenAccounts(rows, static_cast<int>(r), chosen, strLastId, m_nVisibleRows, &nListed)) {
        if (nListed > 0) {
            RECT cell{};
            SSGetCellRect(hGrid, kColName, r, &cell);
            CPoint at(cell.left + 20, cell.bottom - 10);
            ::ClientToScreen(hGrid, &at);
            m_helpTip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 3000);
            m_helpTip.ShowHelpTooltip(&at, u"该名称已经存在，请重新选择!\r\n");
            SSSetActiveCell(hGrid, 0, r);
        }
        return 0;
    }
    WriteAccountRows(rows);
    m_nRowCount = std::max(m_nRowCount, static_cast<int>(rows.size()));
    const long nCount = static_cast<long>(chosen.size());
    // Only the last account's id came with the answer; the others are found by name.
    for (long k = 0; k + 1 < nCount; ++k)
        LookUpAccountRow(r + k);
    SSSetActiveCell(hGrid, kColName, r + nCount - 1);
    MarkCurrentRow();
    if (m_edOverlay.GetSafeHwnd()) {
        // Hidden first: the chosen name written into it is no typing that offers the accounts again.
        m_edOverlay.ShowWindow(SW_HIDE);
        if (m_nOverlayRow >= 1)
            m_edOverlay.SetWindowText(CUtils::GetCellText(hGrid, kColName, m_nOverlayRow));
    }
    // The walk goes on from the grid (Enter to the bank number, then the amount).
    ::SetFocus(hGrid);
    UpdateTotal();
    return 0;
}

// ---- keys inside the grid and in the overlay edit ----

BOOL CRecPayAdd::PreTranslateAccountKey(MSG* pMsg, BOOL* pbPassOn)
{
    if (pbPassOn)
        *pbPassOn = TRUE;
    if (!pMsg || pMsg->message != WM_KEYDOWN)
        return FALSE;
    const HWND hGrid = AccountGrid();
    const HWND hFocus = ::GetFocus();
    const bool bOverlay = hFocus != nullptr && hFocus == m_edOverlay.GetSafeHwnd();
    const bool bGrid = hGrid != nullptr && hFocus != nullptr && (hFocus == hGrid || ::GetParent(hFocus) == hGrid);
    const UINT nKey = static_cast<UINT>(pMsg->wParam);
    const bool bPicking = IsShown(m_pAccountPicker) && m_pAccountPicker->m_nCurRow >= 0;
    // Enter is consumed: the dialog's own handling would press the default
    // button (save and new) or walk the grid a second time.
    if (nKey == VK_RETURN && bOverlay) {
        if (bPicking) {
            m_pAccountPicker->ReturnSelection(1);
        } else if (hGrid && m_nOverlayRow >= 1) {
            // The typed name stays (the overlay's focus loss writes it); the walk goes on in the grid.
            ::SetFocus(hGrid);
            SSSetActiveCell(hGrid, kColName, m_nOverlayRow);
            m_edOverlay.ShowWindow(SW_HIDE);
        }
        return TRUE;
    }
    if (nKey == VK_RETURN && bGrid) {
        if (bPicking)
            m_pAccountPicker->ReturnSelection(1);
        long c = 0, r = 0;
        if (!ActiveCell(hGrid, c, r))
            return TRUE;
        if (c == kColName) {
            MoveAccountCell(kColBankCode, r);
        } else if (c == kColBankCode) {
            MoveAccountCell(kColAmount, r);
        } else {
            UpdateTotal();
            if (r >= SSGetMaxRows(hGrid)) {
                SSSetMaxRows(hGrid, r + 1);
                m_nRowCount = std::max(m_nRowCount, static_cast<int>(r) + 1);
            }
            MoveAccountCell(kColName, r + 1);
            MarkCurrentRow();
        }
        return TRUE;
    }
    if (nKey == VK_DOWN && bGrid) {
        if (IsShown(m_pAccountPicker))
            return TRUE; // the grid's key notice moves the highlight
        long c = 0, r = 0;
        if (!ActiveCell(hGrid, c, r))
            return TRUE;
        MoveAccountCell(c, r >= SSGetMaxRows(hGrid) ? 1 : r + 1);
        MarkCurrentRow();
        return TRUE;
    }
    if (pbPassOn)
        *pbPassOn = FALSE;
    return FALSE;
}
