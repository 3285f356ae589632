#pragma once
// What the money-flow book's tests share: the page made as the dispatcher makes
// it, on a real store with a second account, a recorder in front of the store
// counting what the page sends, the grid's cells and the operator's rights.
#include "../billsave/RequestRecorder.h"
#include "../client/MoneyFixture.h"
#include "GuiWait.h"

#include "finance/AccListDlg.h"
#include "finance/MoneyFlowRules.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace oxa::test {

class AccListRig : public MoneyTest {
  protected:
    void SetUp() override
    {
        ClientHarness::TakeBoxes();
        ClientHarness::AnswerBoxesWith(1);
        if (g_pMainDlg != nullptr) {
            wasAdmin = g_pMainDlg->m_bIsAdmin;
            wasSymbol = g_pMainDlg->m_nIsUseSymbol;
        }
        owner = CreateWindowExW(0, u"Static", u"money", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
        bank = NewAccount(u"银行存款");
    }
    void TearDown() override
    {
        PointClientAt(h.Port());
        recorder.reset();
        ClientHarness::AnswerBoxesWith(1);
        if (dlg && dlg->m_hWnd)
            dlg->DestroyWindow();
        dlg.reset();
        if (IsWindow(owner))
            DestroyWindow(owner);
        if (g_pMainDlg != nullptr) {
            g_pMainDlg->m_bIsAdmin = wasAdmin;
            g_pMainDlg->m_nIsUseSymbol = wasSymbol;
            g_pMainDlg->m_arrRights.RemoveAll();
        }
        Settle();
    }

    // The page as the dispatcher makes it, laid out at the owner's size; then the recorder.
    void Open(int cx = 1000, int cy = 700)
    {
        dlg = std::make_unique<CAccListDlg>();
        ASSERT_TRUE(dlg->Create(CAccListDlg::IDD, CWnd::FromHandle(owner)));
        dlg->MoveWindow(0, 0, cx, cy);
        dlg->ShowWindow(SW_SHOW);
        Settle();
        grid = dlg->FlowGrid();
        ASSERT_NE(grid, nullptr);
        Record();
    }
    // From here on the recorder counts what the page sends.
    void Record()
    {
        recorder = std::make_unique<RequestRecorder>(h.Port());
        PointClientAt(recorder->Port());
    }
    std::vector<std::string> Sent() const { return recorder->Commands(); }
    // Runs fn against the store itself, the recorder left out.
    template <typename Fn> auto Direct(Fn fn)
    {
        PointClientAt(h.Port());
        struct Back {
            AccListRig* rig;
            ~Back() { PointClientAt(rig->recorder ? rig->recorder->Port() : rig->h.Port()); }
        } back{this};
        return fn();
    }

    CString CellText(long col, long row) const { return CUtils::GetCellText(grid, col, row); }
    void SetCell(long col, long row, const CString& text) { SSSetData(grid, col, row, text); }
    std::pair<long, long> Active() const
    {
        long c = 0, r = 0;
        SSGetActiveCell(grid, &c, &r);
        return {c, r};
    }
    CString Balloon() const { return dlg->m_balloon.GetShownText(); }
    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(dlg->m_hWnd, id)) != FALSE; }
    // The control's own shown state (the page itself may not be shown).
    bool Visible(int id) const { return (GetWindowLongW(GetDlgItem(dlg->m_hWnd, id), GWL_STYLE) & WS_VISIBLE) != 0; }
    CRect Placed(int id) const
    {
        CRect rect;
        ::GetWindowRect(GetDlgItem(dlg->m_hWnd, id), &rect);
        dlg->ScreenToClient(&rect);
        return rect;
    }
    CString ItemText(int id) const
    {
        CString text;
        dlg->GetDlgItemText(id, text);
        return text;
    }
    void Click(int id) { dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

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
    std::unique_ptr<CAccListDlg> dlg;
    std::unique_ptr<RequestRecorder> recorder;
    int bank = 0;
    int wasAdmin = 1, wasSymbol = 0;
};

} // namespace oxa::test
