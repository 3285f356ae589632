#pragma once
// What the settlement accounts page's tests share (the page, the store, the
// recorder and the rights are MoneyPageRig's): one command refused as a failing
// store would, the grids' cells, the panel.
#include "MoneyPageRig.h"

#include "finance/ClearanceAccountRules.h"
#include "finance/DlgClearanceAccount.h"
#include "framework/DlgforEdit.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>

#include <string>
#include <vector>

namespace oxa::test {

class ClearanceAccountRig : public MoneyPageRig<CDlgClearanceAccount> {
  protected:
    using D = CDlgClearanceAccount;

    // The page as the dispatcher makes it, laid out at cx by cy; the tab's
    // activation loads it; then the recorder.
    void Open(int cx = 1000, int cy = 700)
    {
        MakePage(cx, cy);
        grid = dlg->AccountGrid();
        totals = dlg->TotalsGrid();
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(totals, nullptr);
        dlg->SendMessage(CDlgClearanceAccount::WM_TAB_ACTIVATED, 0, 0);
        Settle();
        Record();
    }
    // The page's requests of cmd are refused from here on (the others still recorded).
    void Refuse(const std::string& cmd) { recorder->Refuse(cmd); }

    // An account made at the store with its bank and balance; its id.
    int MakeAccount(const CString& name, double balance, const CString& bankName = CString(),
                    const CString& bankCode = CString())
    {
        return Direct([&] {
            Json::Value reply;
            EXPECT_TRUE(client.AddAccount(name, u"", bankName, bankCode, balance, reply)) << Utf8(ShownText());
            return JsonInt(JsonMember(reply, "id"));
        });
    }
    // The store's accounts as the page asks for them.
    std::vector<clearanceaccount::Account> StoredAccounts()
    {
        return Direct([&] {
            Json::Value reply;
            EXPECT_TRUE(client.QueryAccounts(clearanceaccount::kQueryFields, reply));
            return clearanceaccount::AccountsOfReply(reply);
        });
    }
    // The stored account of that name (id 0 when there is none).
    clearanceaccount::Account Stored(const CString& name)
    {
        for (const clearanceaccount::Account& account : StoredAccounts())
            if (account.strName == name)
                return account;
        return {};
    }

    double CellNumber(HWND hGrid, long col, long row) const
    {
        double value = 0;
        EXPECT_TRUE(SSGetFloat(hGrid, col, row, &value)) << "no number at " << col << "," << row;
        return value;
    }
    // The grid row showing the name; 0 when none does.
    long RowOf(const CString& name) const
    {
        for (long row = 1; row <= SSGetMaxRows(grid); ++row)
            if (CellText(D::kColName, row) == name)
                return row;
        return 0;
    }
    // The names the grid shows, top down.
    std::vector<CString> ShownNames() const
    {
        std::vector<CString> names;
        for (long row = 1; row <= SSGetMaxRows(grid) && !CellText(D::kColName, row).IsEmpty(); ++row)
            names.push_back(CellText(D::kColName, row));
        return names;
    }
    void DoubleClick(long col, long row)
    {
        SSSetActiveCell(grid, col, row);
        SS_CELLCOORD cell{col, row};
        dlg->SendMessage(SSM_DBLCLK, D::IDC_GRID, reinterpret_cast<LPARAM>(&cell));
        Settle();
    }

    void Type(int id, const CString& text) { dlg->SetDlgItemText(id, text); }
    CString Balloon() const { return dlg->m_balloon.GetShownText(); }
    // Saves with the balloon closed and the recorder emptied first.
    void Save()
    {
        dlg->m_balloon.HideTooltip();
        recorder->Clear();
        ClientHarness::TakeBoxes();
        Click(D::IDC_SAVE);
        Settle();
    }
    // The panel for a new account, filled in.
    void NewFilled(const CString& name, const CString& bankName, const CString& bankCode, const CString& balance)
    {
        Click(D::IDC_NEW);
        Type(D::IDC_NAME, name);
        Type(D::IDC_BANK_NAME, bankName);
        Type(D::IDC_BANK_CODE, bankCode);
        Type(D::IDC_BALANCE, balance);
    }

    // The search box's edit; typing into it as the keyboard does.
    HWND SearchEdit() const { return dlg->m_pSearch != nullptr ? dlg->m_pSearch->m_edit.GetSafeHwnd() : nullptr; }
    void Search(const CString& text)
    {
        const HWND edit = SearchEdit();
        ASSERT_NE(edit, nullptr);
        ::SetFocus(edit);
        ::SendMessageW(edit, EM_SETSEL, 0, -1);
        ::SendMessageW(edit, WM_CHAR, VK_BACK, 1);
        for (int i = 0; i < text.GetLength(); ++i)
            ::SendMessageW(edit, WM_CHAR, static_cast<WPARAM>(text.GetAt(i)), 1);
        Settle();
    }

    HWND totals = nullptr;
};

} // namespace oxa::test
