#pragma once
// What the income and expense items page's tests share (the page, the store and
// the recorder are MoneyPageRig's): items and money entries in the store, the
// grid's cells, the grid's notifications as a mouse raises them, the panel.
#include "MoneyPageRig.h"

#include "finance/AccTypeListDlg.h"
#include "finance/AccTypeListRules.h"
#include "framework/DateListDlg.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>

#include <algorithm>
#include <string>
#include <vector>

namespace oxa::test {

class AccTypeListRig : public MoneyPageRig<CAccTypeListDlg> {
  protected:
    using D = CAccTypeListDlg;

    // The page as the dispatcher makes it, laid out; then the recorder.
    void Open(int cx = 1000, int cy = 700)
    {
        MakePage(cx, cy);
        grid = dlg->ItemGrid();
        ASSERT_NE(grid, nullptr);
        Record();
    }

    // ---- the store ----
    int NewItem(const CString& name, int tye, int isProfit = 1)
    {
        return Direct([&] {
            Json::Value reply;
            EXPECT_TRUE(client.AddProject(name, u"", tye, isProfit, reply)) << Utf8(ShownText());
            return JsonInt(JsonMember(reply, "id"));
        });
    }
    // One money entry booked under the item: the item is in use from then on.
    void BookEntry(int itemId)
    {
        Direct([&] {
            Json::Value reply;
            EXPECT_TRUE(client.AddIncomeExpense(itemId, kBillDate, 0, kCashAccount, u"25", u"", reply))
                << Utf8(ShownText());
        });
    }
    // The live items as the store lists them.
    Json::Value StoredItems()
    {
        return Direct([&] {
            Json::Value reply;
            EXPECT_TRUE(client.QueryProjects(0, u"id,name,tye,is_profit,pinyin", reply));
            return reply;
        });
    }
    // A store without the built-in items, so the rows hold only the test's own.
    void DropBuiltIns()
    {
        Json::Value request;
        request["cmd"] = "exec_sql";
        request["sql"] = "delete from projects where is_sys = 1";
        const Json::Value reply = h.Raw(request);
        ASSERT_EQ(reply["rst"].asInt(), 1) << reply.toStyledString();
    }

    // ---- the grid ----
    long RowOf(const CString& name) const
    {
        const long rows = SSGetMaxRows(grid);
        for (long r = 1; r <= rows; ++r) {
            if (CellText(D::COL_NAME, r) == name)
                return r;
        }
        return 0;
    }
    long ItemRowCount() const
    {
        long count = 0;
        while (!CellText(D::COL_ID, count + 1).IsEmpty())
            ++count;
        return count;
    }
    COLORREF BackOf(long col, long row) const
    {
        COLORREF back = 0, fore = 0;
        SSGetColor(grid, col, row, &back, &fore);
        return back;
    }
    void Click(long col, long row)
    {
        SSSetActiveCell(grid, col, row);
        SS_CELLCOORD at{col, row};
        dlg->SendMessage(SSM_CLICK, D::IDC_GRID, reinterpret_cast<LPARAM>(&at));
    }
    void DoubleClick(long row)
    {
        SSSetActiveCell(grid, D::COL_NAME, row);
        SS_CELLCOORD at{D::COL_NAME, row};
        dlg->SendMessage(SSM_DBLCLK, D::IDC_GRID, reinterpret_cast<LPARAM>(&at));
        Settle();
    }
    // The operator picks an entry of the kind filter (0 全部, 1 收入, 2 支出).
    void Filter(int index)
    {
        dlg->m_lstKindFilter.SetCurSel(index);
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_KIND_FILTER, LBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(dlg->m_lstKindFilter.GetSafeHwnd()));
        Settle();
    }

    // ---- the page ----
    CString Balloon() const { return dlg->m_balloon.GetShownText(); }
    void Type(int id, const CString& text) { dlg->SetDlgItemText(id, text); }
    void Click(int id)
    {
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg->m_hWnd, id)));
        Settle();
    }
    bool KindListShown() const
    {
        return dlg->m_pKindList != nullptr && dlg->m_pKindList->GetSafeHwnd() != nullptr &&
               dlg->m_pKindList->IsWindowVisible();
    }
    // The kind list opened and one of its entries clicked.
    void PickKind(const CString& kind)
    {
        Click(D::IDC_KIND_DROP);
        ASSERT_TRUE(KindListShown());
        dlg->m_pKindList->ApplyChoice(kind, CTime(), CTime());
        Settle();
    }
    // Saves with the balloon closed and the recorder emptied first.
    BOOL Save()
    {
        dlg->m_balloon.HideTooltip();
        recorder->Clear();
        const BOOL saved = dlg->SaveItem();
        Settle();
        return saved;
    }

    static std::string U8(const CString& text) { return platform::WideToUtf8(text.str()); }
    // A text of a request as it went over the wire (UTF-8).
    static std::string Wire(const Json::Value& value) { return value.isString() ? value.asString() : std::string(); }
};

} // namespace oxa::test
