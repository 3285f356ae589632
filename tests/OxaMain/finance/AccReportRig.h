#pragma once
// What the fund statistics report's tests share: the page made as the
// dispatcher makes it on a real store, items and their entries of this month,
// a recorder in front of the store counting what the page sends, the grid's
// cells, the kind list's choices and the operator's rights.
#include "../RecordedMoneyTest.h"
#include "../framework/ReportFrameRig.h"
#include "GuiWait.h"
#include "ReportPageRig.h"

#include "finance/AccReportDlg.h"
#include "finance/AccReportRules.h"
#include "framework/DateListDlg.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace oxa::test {

class AccReportRig : public ReportPageTest {
  protected:
    using D = CAccReportDlg;

    void ClosePageAndOwner() override { reportrig::ClosePageAndHost(dlg, owner); }

    // The page as the dispatcher makes it (no parent, then its template under the tab area's window).
    void Open(int cx = 1000, int cy = 620)
    {
        dlg = std::make_unique<CAccReportDlg>();
        Record();
        ASSERT_TRUE(dlg->Create(CAccReportDlg::IDD, CWnd::FromHandle(owner)));
        dlg->MoveWindow(0, 0, cx, cy);
        dlg->ShowWindow(SW_SHOW);
        Settle();
        grid = dlg->Grid();
        ASSERT_NE(grid, nullptr);
    }

    int NewItem(const CString& name, int kind)
    {
        Json::Value reply;
        EXPECT_TRUE(Direct([&] { return client.AddProject(name, u"", kind, 1, reply); })) << Utf8(ShownText());
        return JsonInt(JsonMember(reply, "id"));
    }
    // An entry of the item today (in the opening period), in cash.
    void Entry(int item, const CString& amount, const CString& remark = CString(), int partner = 0)
    {
        Json::Value reply;
        EXPECT_TRUE(Direct([&] {
            return client.AddIncomeExpense(item, reportrig::Today(), partner, kCashAccount, amount, remark, reply);
        })) << Utf8(ShownText());
    }

    CString Cell(long col, long row) const { return CUtils::GetCellText(grid, col, row); }
    // The data rows' column texts from row 2 down to the first empty one in col.
    std::vector<std::string> Column(long col, long keyCol = 1) const
    {
        return reportrig::ColumnTexts(grid, col, keyCol);
    }
    // The totals view's row of an item; 0 when none.
    long RowOf(const CString& item) const
    {
        for (long row = 2; row <= SSGetMaxRows(grid); ++row) {
            if (Cell(D::kColItem, row) == item)
                return row;
        }
        return 0;
    }
    std::pair<long, long> Active() const { return reportrig::ActiveCell(grid); }
    CString ItemText(int id) const
    {
        CString text;
        dlg->GetDlgItemText(id, text);
        return text;
    }
    bool Shown(int id) const { return reportrig::IsShown(*dlg, id); }
    bool Enabled(int id) const { return reportrig::IsEnabled(*dlg, id); }
    CRect Placed(int id) const { return reportrig::PlacedIn(*dlg, id); }
    void Click(int id) { dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

    // A choice in the kind list, as a click on its entry makes it.
    void ChooseKind(const CString& kind)
    {
        Click(D::IDC_KIND_DROP);
        ASSERT_NE(dlg->m_frame.m_pList, nullptr);
        dlg->m_frame.m_pList->ApplyChoice(kind, CTime(), CTime());
        Settle();
    }
    // The grid's double-click on a row, its active cell there first.
    void DoubleClick(long col, long row)
    {
        SSSetActiveCell(grid, col, row);
        dlg->SendMessage(SSM_DBLCLK, CAccReportDlg::IDC_GRID, 0);
        Settle();
    }
    void ChangeDate(bool bStart, const CTime& day) { reportrig::ChangeFrameDate(*dlg, dlg->m_frame, bStart, day); }
    // The operator holds exactly these rights (no administrator).
    void OnlyRights(std::initializer_list<const char16_t*> codes) { reportrig::GrantOnly(h.Main(), codes); }

    HWND grid = nullptr;
    std::unique_ptr<CAccReportDlg> dlg;
};

} // namespace oxa::test
