#pragma once
// What the tests of a money page share: the page made as the dispatcher makes it
// (no parent, then Create on its template) inside an owner window, on a real
// store, a recorder in front of the store counting what the page sends, the
// page's grid and controls read, a click, a key and a button cell pressed as the
// page gets them, and the operator's rights and options given back afterwards.
#include "GuiWait.h"
#include "RecordedMoneyTest.h"

#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace oxa::test {

template <class Page> class MoneyPageRig : public RecordedMoneyTest {
  protected:
    void SetUp() override
    {
        ClientHarness::TakeBoxes();
        ClientHarness::AnswerBoxesWith(1);
        if (g_pMainDlg != nullptr) {
            was = Options{g_pMainDlg->m_bIsAdmin,           g_pMainDlg->m_nIsUseSymbol,   g_pMainDlg->m_nIsProdCode,
                          g_pMainDlg->m_nIsUseEachDiscount, g_pMainDlg->m_nCountDecimals, g_pMainDlg->m_nPriceDecimals};
        }
        owner = CreateWindowExW(0, u"Static", u"money", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override
    {
        StopRecording();
        ClientHarness::AnswerBoxesWith(1);
        if (dlg && dlg->m_hWnd)
            dlg->DestroyWindow();
        dlg.reset();
        if (IsWindow(owner))
            DestroyWindow(owner);
        if (g_pMainDlg != nullptr) {
            g_pMainDlg->m_bIsAdmin = was.admin;
            g_pMainDlg->m_nIsUseSymbol = was.symbol;
            g_pMainDlg->m_nIsProdCode = was.prodCode;
            g_pMainDlg->m_nIsUseEachDiscount = was.eachDiscount;
            g_pMainDlg->m_nCountDecimals = was.countDecimals;
            g_pMainDlg->m_nPriceDecimals = was.priceDecimals;
            g_pMainDlg->m_arrRights.RemoveAll();
        }
        Settle();
    }

    // The page made (of args) and shown at cx by cy in the owner (the recorder not yet in front).
    template <typename... Args> void MakePage(int cx, int cy, Args&&... args)
    {
        dlg = std::make_unique<Page>(std::forward<Args>(args)...);
        ASSERT_TRUE(dlg->Create(Page::IDD, CWnd::FromHandle(owner)));
        dlg->MoveWindow(0, 0, cx, cy);
        dlg->ShowWindow(SW_SHOW);
        Settle();
    }
    bool SentAny(const std::string& cmd) const
    {
        const std::vector<std::string> all = Sent();
        return std::find(all.begin(), all.end(), cmd) != all.end();
    }
    int CountSent(const std::string& cmd) const
    {
        const std::vector<std::string> all = Sent();
        return static_cast<int>(std::count(all.begin(), all.end(), cmd));
    }

    // The page's grid (its Open sets grid).
    CString CellText(long col, long row) const { return CUtils::GetCellText(grid, col, row); }
    void SetCell(long col, long row, const CString& text) { SSSetData(grid, col, row, text); }
    std::pair<long, long> Active() const
    {
        long c = 0, r = 0;
        SSGetActiveCell(grid, &c, &r);
        return {c, r};
    }
    bool IsButton(long col, long row) const
    {
        SS_CELLTYPE type;
        return SSGetCellType(grid, col, row, &type) && type.kind == SSCellKind::Button;
    }
    // A press on a button cell as the grid reports it: the cell made active, the
    // button's command, then the click of the same cell.
    void PressButton(long col, long row)
    {
        const int id = ::GetDlgCtrlID(grid);
        SSSetActiveCell(grid, col, row);
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, SSN_BUTTONCLICKED), reinterpret_cast<LPARAM>(grid));
        SS_CELLCOORD cell{col, row};
        dlg->SendMessage(SSM_CLICK, id, reinterpret_cast<LPARAM>(&cell));
        Settle();
    }

    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(dlg->m_hWnd, id)) != FALSE; }
    // The control's own shown state (the page itself may not be shown).
    bool Visible(int id) const { return (GetWindowLongW(GetDlgItem(dlg->m_hWnd, id), GWL_STYLE) & WS_VISIBLE) != 0; }
    CRect Placed(HWND hwnd) const
    {
        CRect rect;
        ::GetWindowRect(hwnd, &rect);
        dlg->ScreenToClient(&rect);
        return rect;
    }
    CRect Placed(int id) const { return Placed(GetDlgItem(dlg->m_hWnd, id)); }
    CString ItemText(int id) const
    {
        CString text;
        dlg->GetDlgItemText(id, text);
        return text;
    }
    void Click(int id) { dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // A key pressed where the focus is, as the page's message loop hands it over first.
    bool KeyDown(UINT key)
    {
        MSG msg{};
        msg.hwnd = ::GetFocus();
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        return dlg->PreTranslateMessage(&msg) != FALSE;
    }

    // The operator holds exactly these rights (no administrator).
    void OnlyRights(std::initializer_list<const char16_t*> codes)
    {
        ASSERT_NE(g_pMainDlg, nullptr);
        g_pMainDlg->m_bIsAdmin = 0;
        g_pMainDlg->m_arrRights.RemoveAll();
        for (const char16_t* code : codes)
            g_pMainDlg->m_arrRights.Add(code);
    }

    HWND owner = nullptr;
    HWND grid = nullptr;
    std::unique_ptr<Page> dlg;
    struct Options {
        int admin = 1, symbol = 0, prodCode = 0, eachDiscount = 0, countDecimals = 2, priceDecimals = 2;
    };
    Options was;
};

} // namespace oxa::test
