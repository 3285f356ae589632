#pragma once
// What the money-flow book's tests share: the page on a real store with a second
// account (the rest of the set-up is MoneyPageRig's), and the grid's cells.
#include "MoneyPageRig.h"

#include "finance/AccListDlg.h"
#include "finance/MoneyFlowRules.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>

namespace oxa::test {

class AccListRig : public MoneyPageRig<CAccListDlg> {
  protected:
    void SetUp() override
    {
        MoneyPageRig::SetUp();
        bank = NewAccount(u"银行存款");
    }

    // The page as the dispatcher makes it, laid out at the owner's size; then the recorder.
    void Open(int cx = 1000, int cy = 700)
    {
        MakePage(cx, cy);
        grid = dlg->FlowGrid();
        ASSERT_NE(grid, nullptr);
        Record();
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
    void Click(int id) { dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

    HWND grid = nullptr;
    int bank = 0;
};

} // namespace oxa::test
