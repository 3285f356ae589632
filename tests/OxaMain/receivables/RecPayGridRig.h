#pragma once
// The receipt and payment screen's accounts grid driven as its grid and its
// account picker drive it: notices, keys and the picker's answer.
#include "RecPayRig.h"

#include "framework/CompSelectDlg.h"

#include <platform/CodePage.h>

#include <string>
#include <utility>

namespace oxa::test {

class RecPayGridRig : public RecPayRig {
  protected:
    // The page shown, as its tab shows it: cells have their places.
    void Open()
    {
        RecPayRig::Open();
        dlg->MoveWindow(0, 0, 1000, 700);
        dlg->ShowWindow(SW_SHOW);
        Settle();
    }
    void Activate(long col, long row) { SSSetActiveCell(grid, col, row); }
    std::pair<long, long> Active() const
    {
        long c = 0, r = 0;
        SSGetActiveCell(grid, &c, &r);
        return {c, r};
    }
    LRESULT Notify(UINT message, LPARAM lParam = 0, WPARAM id = CRecPayAdd::IDC_ACCOUNT_GRID)
    {
        return ::SendMessageW(dlg->m_hWnd, message, id, lParam);
    }
    LRESULT Leave(long col, long row)
    {
        Activate(col, row);
        SS_LEAVECELL leave{col, row, col + 1, row};
        return Notify(SSM_LEAVECELL, reinterpret_cast<LPARAM>(&leave));
    }
    void Click(long col, long row)
    {
        Activate(col, row);
        SS_CELLCOORD cell{col, row};
        Notify(SSM_CLICK, reinterpret_cast<LPARAM>(&cell));
    }
    // The account picker's answer as it sends it.
    void Pick(const CString& lastId, const CString& records)
    {
        CString text = records;
        ::SendMessageW(dlg->m_hWnd, CCompSelectDlg::WM_ACCOUNT_PICKED, reinterpret_cast<WPARAM>(lastId.GetString()),
                       reinterpret_cast<LPARAM>(&text));
    }
    // A key as the screen sees it before the grid, with the focus in the grid.
    BOOL Key(UINT vk)
    {
        ::SetFocus(grid);
        MSG msg{};
        msg.hwnd = ::GetFocus();
        msg.message = WM_KEYDOWN;
        msg.wParam = vk;
        return dlg->PreTranslateMessage(&msg);
    }
    int Account(const char16_t* name, const char16_t* bankName, const char16_t* bankCode)
    {
        return Direct([&] {
            Json::Value reply;
            EXPECT_TRUE(client.AddAccount(name, u"", bankName, bankCode, 0, reply)) << reply.toStyledString();
            return JsonInt(JsonMember(reply, "id"));
        });
    }
    std::string Cell(long col, long row) const { return platform::WideToUtf8(CellText(col, row).GetString()); }
    std::string Total() const { return platform::WideToUtf8(CUtils::GetCellText(dlg->TotalGrid(), 4, 1).GetString()); }
};

} // namespace oxa::test
