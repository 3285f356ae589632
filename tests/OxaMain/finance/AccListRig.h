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

    CString Balloon() const { return dlg->m_balloon.GetShownText(); }

    int bank = 0;
};

} // namespace oxa::test
