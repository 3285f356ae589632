// The profit report's print, preview and export against a real data service:
// each view and level asked of the service again, the summary's money typed by
// the symbol option, a category standing for its products, the stars without
// the cost right, no designer without rows, the copies kept for the next print,
// and the export's proposed name.
#include "ProfitRig.h"

#include "../DesignerJob.h"
#include "../ExportRun.h"
#include "../ReplyRig.h"

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

using replyrig::Var;

class ProfitPrint : public ProfitRig {
  protected:
    void SetUp() override
    {
        ProfitRig::SetUp();
        drinks = Category("饮料");
        cola = Product("可乐", "A01", 2, drinks);
        juice = Product("果汁", "A02", 3, drinks);
        bread = Product("面包", "B01", 1);
        a = Partner("张记便利店", "a");
        b = Partner("李记超市", "b");
        Sell(a, {{cola, 5, 2}, {bread, 3, 1}}); // 10 - 4, 3 - 1
        Sell(b, {{juice, 0, 1}});               // 0 - 3
    }
    // The builder of the level as the page calls it, with the period of the page.
    PrintVariableMap Build(bool detail, int view, const CString& name, int expectedRows)
    {
        PrintVariableMap vars;
        int rows = -1;
        const CString start = dlg->m_frame.StartText(), end = dlg->m_frame.EndText();
        const BOOL ok = detail ? dlg->BuildDetailPrintData(view, name, start, end, vars, rows)
                               : dlg->BuildSummaryPrintData(view, name, start, end, vars, rows);
        EXPECT_TRUE(ok) << Utf8(ShownText());
        EXPECT_EQ(rows, expectedRows);
        return vars;
    }
    int drinks = 0, cola = 0, juice = 0, bread = 0, a = 0, b = 0;
};

// The summary by partner: the store and the period on top, each partner's row in the reply's
// order, its money typed by the symbol option and the totals always money.
TEST_F(ProfitPrint, TheSummaryAsksAgainAndTypesRowMoneyByTheSymbolOption)
{
    Open();
    Query();
    for (int symbol : {0, 1}) {
        SCOPED_TRACE(symbol);
        h.Main().m_nIsUseSymbol = symbol;
        recorder->Clear();
        const DesignerJob job = RunDesigner(u"客户利润报告打印", [&] { Click(D::IDC_PRINT); });
        ASSERT_TRUE(job.seen);
        EXPECT_EQ(Sent(), (std::vector<std::string>{"shop.r", "rpt.profit.company.stat"})) << "the grid is not copied";
        EXPECT_EQ(Utf8(job.file), "CustProfitBill.ndf");
        EXPECT_EQ(Utf8(job.noteType), "客户利润报告");
        EXPECT_EQ(job.startMode, 2);
        EXPECT_EQ(job.entries, 2);
        const std::string type = symbol ? "varMoneyfloat" : "varchar";
        EXPECT_EQ(Var(job.vars, u"1|CompanyName"), "张记便利店|varchar");
        EXPECT_EQ(Var(job.vars, u"1|SaleAmount"), "13.00|" + type);
        EXPECT_EQ(Var(job.vars, u"1|CostAmount"), "5.00|" + type);
        EXPECT_EQ(Var(job.vars, u"1|Profit"), "8.00|" + type);
        EXPECT_EQ(Var(job.vars, u"1|ProfitRate"), "61.54%|varchar");
        EXPECT_EQ(Var(job.vars, u"2|ProfitRate"), "0.00%|varchar") << "sales 0";
        EXPECT_EQ(Var(job.vars, u"2|Profit"), "-3.00|" + type);
        EXPECT_EQ(Var(job.vars, u"-1|SumSaleAmount"), "13.00|varMoneyfloat");
        EXPECT_EQ(Var(job.vars, u"-1|SumProfit"), "5.00|varMoneyfloat");
        EXPECT_EQ(Var(job.vars, u"-1|BillSdt"), Utf8(reportrig::Today().Left(8) + u"01") + "|varchar");
        EXPECT_EQ(Var(job.vars, u"-1|BillEdt"), Utf8(reportrig::Today()) + "|varchar");
        EXPECT_NE(Var(job.vars, u"-1|StoreName"), "<none>");
    }
}

// The designer's copies go to the next print; 预览 starts it in preview.
TEST_F(ProfitPrint, PreviewStartsThePreviewAndTheCopiesAreKept)
{
    Open();
    Query();
    const DesignerJob preview = RunDesigner(
        u"客户利润报告打印", [&] { Click(D::IDC_PREVIEW); }, [](CPrintDlg& designer) { designer.m_copies = 3; });
    ASSERT_TRUE(preview.seen);
    EXPECT_EQ(preview.startMode, 4);
    EXPECT_EQ(preview.copies, 1);
    const DesignerJob print = RunDesigner(u"客户利润报告打印", [&] { Click(D::IDC_PRINT); });
    ASSERT_TRUE(print.seen);
    EXPECT_EQ(print.copies, 3);
}

// The detail is a flat list of the reply's lines (no headers, no 小计), the date only by partner,
// the amounts always money; with a category and 全部货品 the category's products one by one.
TEST_F(ProfitPrint, TheDetailPrintsEveryLineAndACategoryStandsForItsProducts)
{
    Open();
    Query();
    Click(D::IDC_LEVEL);
    Settle();
    recorder->Clear();
    const DesignerJob byPartner = RunDesigner(u"客户利润明细打印", [&] { Click(D::IDC_PRINT); });
    ASSERT_TRUE(byPartner.seen);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"shop.r", "rpt.profit.company.stat.detail"}));
    EXPECT_EQ(Request("rpt.profit.company.stat.detail")["company_id"].asInt(), 0);
    EXPECT_EQ(Utf8(byPartner.file), "CustProfitItemBill.ndf");
    EXPECT_EQ(byPartner.entries, 3);
    EXPECT_EQ(Var(byPartner.vars, u"1|BillDate"), Utf8(reportrig::Today()) + "|varchar");
    EXPECT_EQ(Var(byPartner.vars, u"2|ProductName"), "面包|varchar");
    EXPECT_EQ(Var(byPartner.vars, u"2|SalePrice"), "3.00|varMoneyfloat");
    EXPECT_EQ(Var(byPartner.vars, u"3|CompanyName"), "李记超市|varchar");
    EXPECT_EQ(Var(byPartner.vars, u"-1|SumProdCount"), "4.00|varCountfloat");
    EXPECT_EQ(Var(byPartner.vars, u"-1|SumCostAmount"), "8.00|varMoneyfloat");

    ChooseView(u"按货品");
    Write(D::IDC_CATEGORY, u"饮料");
    Write(D::IDC_NAME, u"全部货品");
    recorder->Clear();
    const DesignerJob byProduct = RunDesigner(u"货品利润明细打印", [&] { Click(D::IDC_PRINT); });
    ASSERT_TRUE(byProduct.seen);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"shop.r", "rec.r", "rec.r", "sele_sql",
                                                "rpt.profit.product.stat.detail", "rpt.profit.product.stat.detail"}));
    const std::vector<Json::Value> lookups = Requests("rec.r");
    EXPECT_EQ(lookups[0]["tbl"].asString(), "products");
    EXPECT_EQ(lookups[1]["tbl"].asString(), "ptypes");
    EXPECT_EQ(Utf8(byProduct.noteType), "货品利润明细");
    EXPECT_EQ(byProduct.entries, 2);
    EXPECT_EQ(Var(byProduct.vars, u"1|ProductName"), "可乐|varchar");
    EXPECT_EQ(Var(byProduct.vars, u"2|ProductName"), "果汁|varchar");
    EXPECT_EQ(Var(byProduct.vars, u"1|BillDate"), "<none>");
    EXPECT_EQ(Utf8(ItemText(D::IDC_NAME)), "全部货品") << "the box keeps its text";
}

TEST_F(ProfitPrint, TheProductSummaryPrintTakesTheCategoryThroughItsName)
{
    Open();
    const PrintVariableMap category = Build(false, profit::kProductView, u"饮料", 2);
    EXPECT_EQ(Request("rpt.profit.product.stat")["ptype_id"].asInt(), drinks);
    EXPECT_EQ(Var(category, u"1|ProductCode"), "A01|varchar");
    EXPECT_EQ(Var(category, u"1|OutCount"), "2.00|varCountfloat");
    EXPECT_EQ(Var(category, u"-1|SumProdCount"), "3.00|varCountfloat");

    recorder->Clear();
    const PrintVariableMap one = Build(false, profit::kProductView, u"面包", 1);
    EXPECT_EQ(Request("rpt.profit.product.stat")["product_id"].asInt(), bread);
    EXPECT_EQ(Var(one, u"1|UnitName"), "个|varchar");

    recorder->Clear();
    Build(false, profit::kProductView, u"", 3);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"shop.r", "rpt.profit.product.stat"})) << "no name: no lookups";
}

TEST_F(ProfitPrint, WithoutTheCostRightCostProfitAndRateAreStars)
{
    OnlyRights({u"0900", u"0901", u"0903"});
    Open();
    for (bool detail : {false, true}) {
        SCOPED_TRACE(detail);
        const PrintVariableMap vars = Build(detail, profit::kPartnerView, u"", detail ? 3 : 2);
        for (const char16_t* key :
             {u"1|CostAmount", u"1|Profit", u"1|ProfitRate", u"-1|SumCostAmount", u"-1|SumProfit"})
            EXPECT_EQ(Var(vars, key), "***|varchar") << Utf8(key);
        EXPECT_NE(Var(vars, u"1|SaleAmount"), "***|varchar");
    }
}

// Nothing to print: no designer, no message.
TEST_F(ProfitPrint, APeriodWithoutSalesOpensNoDesigner)
{
    Open();
    dlg->m_frame.m_tmStart = CTime(2001, 1, 1, 0, 0, 0);
    dlg->m_frame.m_tmEnd = CTime(2001, 1, 31, 0, 0, 0);
    dlg->UpdateData(FALSE);
    recorder->Clear();
    const DesignerJob job = RunDesigner(u"客户利润报告打印", [&] { dlg->PrintReport(2); });
    EXPECT_FALSE(job.seen);
    EXPECT_EQ(CountSent("rpt.profit.company.stat"), 1);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// The export proposes "_" and the date and time, the grid's title being empty.
TEST_F(ProfitPrint, TheExportProposesAnUntitledName)
{
    Open();
    Query();
    std::vector<std::string> proposed;
    platform::SetFileDialogHook([&](const platform::FileDialogRequest& request, int*) -> std::optional<CString> {
        proposed.push_back(Utf8(request.fileName));
        return std::nullopt;
    });
    Click(D::IDC_EXPORT);
    platform::SetFileDialogHook({});
    ASSERT_EQ(proposed.size(), 1u);
    EXPECT_EQ(proposed[0].rfind("_", 0), 0u) << proposed[0];
    EXPECT_GT(proposed[0].size(), 8u);
}

} // namespace
} // namespace oxa::test
