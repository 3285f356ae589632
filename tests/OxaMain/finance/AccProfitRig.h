#pragma once
// What the business performance report's tests share: the page made as the
// dispatcher makes it on a real store, in a period of its own (March 2026, the
// trade fixture's bill date); items that count in the profit and their entries,
// sales that bring revenue and cost; the grid's rows by their caption or item, the
// page's dates changed as the pickers report it, and a main window that records
// where the cost-of-sales row sends the operator.
#include "MoneyPageRig.h"
#include "ReportPageRig.h"
#include "framework/ReportFrameRig.h"

#include "finance/AccProfitDlg.h"
#include "finance/AccProfitRules.h"
#include "shell/MVMainDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test {

// The main window as the page sees it, where the page's way to the profit report is recorded instead of
// taken: "page:<title>" and "report:<from>..<to>", in order. Its rights are its own.
class ProfitWayMain : public CMVMainDlg {
  public:
    std::vector<std::string> calls;
    void OpenPageByTitle(CString strTitle, int) override { calls.push_back("page:" + reportrig::Utf8(strTitle)); }
    void OpenProfitReport(CString strFrom, CString strTo) override
    {
        calls.push_back("report:" + reportrig::Utf8(strFrom) + ".." + reportrig::Utf8(strTo));
    }
};

class AccProfitRig : public MoneyPageRig<CAccProfitDlg> {
  protected:
    using D = CAccProfitDlg;

    static constexpr const char16_t* kFrom = u"2026-03-01";
    static constexpr const char16_t* kTo = u"2026-03-31";

    // The page as the dispatcher makes it, the recorder in front from its construction on.
    void Open(int cx = 1000, int cy = 620)
    {
        Record();
        MakePage(cx, cy);
        grid = dlg->Grid();
        ASSERT_NE(grid, nullptr);
    }
    // The period set in the pickers as the operator sets them (the start first, so that neither date is
    // bounded by the other's old value whatever today is), then 统计.
    void Query(const CTime& from = CTime(2026, 3, 1, 0, 0, 0), const CTime& to = CTime(2026, 3, 31, 0, 0, 0))
    {
        SetPeriod(from, to);
        Click(D::IDC_QUERY);
        Settle();
    }
    void SetPeriod(const CTime& from, const CTime& to)
    {
        ChangeDate(true, from);
        ChangeDate(false, to);
        ChangeDate(true, from);
    }
    void ChangeDate(bool bStart, const CTime& day) { reportrig::ChangeFrameDate(*dlg, dlg->m_frame, bStart, day); }

    // An income (1) or expense (2) item that counts in the profit.
    int NewItem(const CString& name, int kind)
    {
        Json::Value reply;
        EXPECT_TRUE(Direct([&] { return client.AddProject(name, u"", kind, 1, reply); })) << Utf8(ShownText());
        return JsonInt(JsonMember(reply, "id"));
    }
    // An entry of the item in March 2026, in cash.
    void Entry(int item, const CString& amount, const CString& remark = CString(), int partner = 0,
               const CString& day = u"2026-03-10")
    {
        Json::Value reply;
        EXPECT_TRUE(Direct([&] {
            return client.AddIncomeExpense(item, day, partner, kCashAccount, amount, remark, reply);
        })) << Utf8(ShownText());
    }
    // A sale of qty pieces at 10 (cost 5 each) on the fixture's bill date.
    void Sell(double qty)
    {
        Direct([&] {
            SaveSale(kWalkInCustomer, product != 0 ? product : (product = NewProduct("业绩货品")), qty);
            return true;
        });
    }
    // The profit report's totals of the period, straight from the service.
    std::pair<double, double> ProfitReportTotals()
    {
        Json::Value request;
        request["cmd"] = "rpt.profit.company.stat";
        request["from_on"] = Utf8(kFrom);
        request["to_on"] = Utf8(kTo);
        const Json::Value reply = h.Raw(request);
        double revenue = 0, cost = 0;
        for (Json::ArrayIndex r = 0; r < RowTotal(reply); ++r) {
            revenue += JsonReal(Cell(reply, r, "sum_out_amt"));
            cost += JsonReal(Cell(reply, r, "sum_cost_amt"));
        }
        return {revenue, cost};
    }

    // A grid cell's amount, its currency marks left out.
    double Amount(long col, long row) const
    {
        CString plain = CellText(col, row);
        CUtils::StripMoneySymbols(plain);
        return wcstod(plain.GetString(), nullptr);
    }
    // The summary's row of a group caption (column 1) or an item (column 2); 0 when none.
    long RowOf(const CString& text, long col = D::kColItem) const
    {
        for (long row = 2; row <= SSGetMaxRows(grid); ++row) {
            if (CellText(col, row) == text)
                return row;
        }
        return 0;
    }
    long GroupRow(const CString& caption) const { return RowOf(caption, D::kColGroup); }
    // Columns 1 and 2 of the filled rows, joined by "/", down to the 净利润 row or the first empty one.
    std::vector<std::string> SummaryRows() const
    {
        std::vector<std::string> rows;
        for (long row = 2; row <= SSGetMaxRows(grid); ++row) {
            const CString group = CellText(D::kColGroup, row), item = CellText(D::kColItem, row);
            if (group.IsEmpty() && item.IsEmpty())
                break;
            rows.push_back(Utf8(group) + "/" + Utf8(item));
        }
        return rows;
    }
    void DoubleClick(long col, long row)
    {
        SSSetActiveCell(grid, col, row);
        dlg->SendMessage(SSM_DBLCLK, D::IDC_GRID, 0);
        Settle();
    }

    int product = 0;
};

} // namespace oxa::test
