// The business performance report's print, preview and export against a real
// data service: the summary print asked of the service again, its lines as the
// page groups them and SumBalance the page's net profit, the money typed by the
// symbol option; the detail print of an item; the period of the pickers printed
// before 统计; no designer without lines; the designer's page count kept across
// the views; and the export's title in both views and after 返回.
#include "AccProfitRig.h"
#include "DesignerJob.h"
#include "ExportRun.h"

#include "print/PrintDlg.h"

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

using namespace accprofit;

std::string Var(const PrintVariableMap& vars, const CString& key)
{
    const auto found = vars.find(key);
    return found == vars.end() ? std::string("<none>") : reportrig::Utf8(found->second);
}

double VarAmount(const PrintVariableMap& vars, const CString& key)
{
    const auto found = vars.find(key);
    // wcstod stops at the bar, so "300.25|varMoneyfloat" reads 300.25 whatever the type. A missing
    // key gives -1e9, because 0 could pass for a real amount.
    return found == vars.end() ? -1e9 : wcstod(found->second.GetString(), nullptr);
}

class AccProfitOutput : public AccProfitRig {
  protected:
    PrintVariableMap Summary(int expectedLines)
    {
        PrintVariableMap vars;
        int lines = -1;
        // The checks are EXPECT and not ASSERT because a function that returns a value cannot use
        // ASSERT. The line count starts at -1, so a fill that leaves it alone does not pass for
        // one that found 0 lines.
        EXPECT_TRUE(dlg->FillSummaryPrintData(dlg->m_strCategory, dlg->m_strItem, kFrom, kTo, vars, lines))
            << Utf8(ShownText());
        EXPECT_EQ(lines, expectedLines);
        return vars;
    }
    // The designer opened by a button, read, left with nCopies pages and closed.
    DesignerJob RunDesigner(int button, const char16_t* title, int nCopies)
    {
        // The qualified name is needed: inside the class this method hides the free function it
        // calls. nCopies is set in the designer after the page has filled it, so it shows up as
        // the starting count of the next run.
        return oxa::test::RunDesigner(
            title, [&] { Click(button); }, [nCopies](CPrintDlg& designer) { designer.m_copies = nCopies; });
    }
};

TEST_F(AccProfitOutput, TheSummaryPrintFollowsThePageAndEndsOnItsNetProfit)
{
    const int rent = NewItem(u"房租收入", 1);
    const int power = NewItem(u"水电费", 2);
    Entry(rent, u"300.25");
    Entry(power, u"80.5");
    Sell(3);
    Open();
    Query();
    // The page's own figure is read before the prints, and the print's SumBalance is held against
    // it further down.
    const double profit = Amount(D::kColIn, GroupRow(kNetProfit));
    const auto [revenue, cost] = ProfitReportTotals();
    for (int symbol : {0, 1}) {
        SCOPED_TRACE(symbol);
        g_pMainDlg->m_nIsUseSymbol = symbol;
        recorder->Clear();
        const PrintVariableMap vars = Summary(4);
        // The recorder was cleared after the page's query, so these two requests come from the
        // print alone.
        EXPECT_EQ(Sent(), (std::vector<std::string>{"shop.r", "rpt.fund.stat"})) << "the grid is not copied";
        // The symbol option changes the type of the amounts on the lines, not their text.
        const std::string type = symbol ? "varMoneyfloat" : "varchar";
        const struct {
            const char16_t* row;
            const char* typeName;
            const char* project;
        } lines[] = {
            {u"1", "销售收入", "房租收入"},
            {u"2", "销售收入", "销售收入"},
            {u"3", "销售成本", "销售成本"},
            {u"4", "经营费用", "水电费"},
        };
        for (const auto& line : lines) {
            const CString row = line.row;
            EXPECT_EQ(Var(vars, row + u"|RowNo"), Utf8(row) + "|varchar");
            EXPECT_EQ(Var(vars, row + u"|TypeName"), std::string(line.typeName) + "|varchar");
            EXPECT_EQ(Var(vars, row + u"|ProjectName"), std::string(line.project) + "|varchar");
        }
        EXPECT_EQ(Var(vars, u"1|InAmount"), "300.25|" + type);
        EXPECT_NEAR(VarAmount(vars, u"1|Balance"), revenue - cost + 300.25, 0.005) << "revenue less cost first";
        EXPECT_NEAR(VarAmount(vars, u"2|InAmount"), revenue, 0.005);
        EXPECT_NEAR(VarAmount(vars, u"3|OutAmount"), cost, 0.005);
        // A zero amount prints as a bare 0, while 80.5 gets its two decimals.
        EXPECT_EQ(Var(vars, u"4|InAmount"), "0|" + type);
        EXPECT_EQ(Var(vars, u"4|OutAmount"), "80.50|" + type);
        EXPECT_NEAR(VarAmount(vars, u"-1|SumBalance"), profit, 0.005) << "the page's net profit";
        EXPECT_NEAR(VarAmount(vars, u"-1|SumInAmount"), Amount(D::kColIn, 1), 0.005);
        EXPECT_NEAR(VarAmount(vars, u"-1|SumOutAmount"), Amount(D::kColOut, 1), 0.005);
        // Unlike the lines, the totals are typed as money under both values of the symbol option.
        for (const char16_t* total : {u"-1|SumBalance", u"-1|SumInAmount", u"-1|SumOutAmount"})
            EXPECT_NE(Var(vars, total).find("|varMoneyfloat"), std::string::npos) << Utf8(total);
        EXPECT_EQ(Var(vars, u"-1|AccountSdt"), "2026-03-01|varchar");
        EXPECT_EQ(Var(vars, u"-1|AccountEdt"), "2026-03-31|varchar");
        // The summary has no chosen category, so the variable is there with an empty text; the
        // detail print fills it with 支出.
        EXPECT_EQ(Var(vars, u"-1|AccountType"), "|varchar");
        EXPECT_NE(Var(vars, u"-1|StoreName"), "<none>");
    }
}

TEST_F(AccProfitOutput, TheDetailPrintOfAnItem)
{
    const int power = NewItem(u"水电费", 2);
    Entry(power, u"80.5", u"电费", NewPartner(2, "城东供电所"));
    Entry(power, u"19.5", u"水费", 0, u"2026-03-12");
    Open();
    Query();
    // The double click sets the category and item that the print call below hands over.
    DoubleClick(1, RowOf(u"水电费"));
    ASSERT_EQ(dlg->m_nViewMode, 2);
    recorder->Clear();
    PrintVariableMap vars;
    int lines = -1;
    ASSERT_TRUE(dlg->FillDetailPrintData(dlg->m_strCategory, dlg->m_strItem, kFrom, kTo, vars, lines));
    EXPECT_EQ(lines, 2);
    // The item is known to the page by name only, so rec.r finds its id before the entries are
    // asked for.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"shop.r", "rec.r", "rpt.fund.stat.detail"}));
    EXPECT_EQ(SentRequest("rpt.fund.stat.detail")["project_id"].asInt(), power);
    EXPECT_EQ(Var(vars, u"1|AccountDate"), "2026-03-10|varchar");
    EXPECT_EQ(Var(vars, u"1|CompanyName"), "城东供电所|varchar");
    EXPECT_EQ(Var(vars, u"1|AccountDesp"), "电费|varchar");
    EXPECT_EQ(Var(vars, u"2|ProjectName"), "水电费|varchar");
    EXPECT_EQ(Var(vars, u"2|Amount"), "19.50|varchar");
    // 80.5 + 19.5. The sum is typed as money although the line amounts here are plain text.
    EXPECT_EQ(Var(vars, u"-1|SumAmount"), "100.00|varMoneyfloat");
    EXPECT_EQ(Var(vars, u"-1|AccountType"), "支出|varchar");
    EXPECT_EQ(Var(vars, u"-1|AccProType"), "水电费|varchar");
    // rfind with position 0 looks only at the start of the text, so this checks the prefix and
    // leaves the rest of the code open.
    EXPECT_EQ(Var(vars, u"1|BillCode").rfind("SZD", 0), 0u) << Var(vars, u"1|BillCode");
}

// The designer gets the view's template and settings; the page count it was left with goes to the next
// print, in the other view too. The print reads the pickers, not the grid.
TEST_F(AccProfitOutput, PrintAndPreviewRunTheDesignerOnThePickersPeriod)
{
    const int power = NewItem(u"水电费", 2);
    Entry(power, u"80.5");
    // This entry lies outside March, so it stays out of the first two jobs and is the line that
    // marks the third as February's.
    Entry(power, u"7", u"二月", 0, u"2026-02-10");
    Open();
    Query();
    const DesignerJob preview = RunDesigner(D::IDC_PREVIEW, u"经营业绩报告", 3);
    ASSERT_TRUE(preview.seen) << Utf8(ShownText());
    EXPECT_EQ(preview.startMode, 4);
    EXPECT_EQ(Utf8(preview.file), "AccReportProfit.ndf");
    EXPECT_EQ(Utf8(preview.noteType), "经营业绩报告");
    EXPECT_EQ(preview.entries, 1);
    EXPECT_EQ(preview.copies, 1) << "1 when the page opens";

    DoubleClick(1, RowOf(u"水电费"));
    ASSERT_EQ(dlg->m_nViewMode, 2);
    // The page count goes 1, 3, 2 over the three jobs: each run starts with what the one before it
    // left behind. The order of the runs therefore matters to the checks on copies.
    const DesignerJob print = RunDesigner(D::IDC_PRINT, u"经营业绩报告打印", 2);
    ASSERT_TRUE(print.seen);
    EXPECT_EQ(print.startMode, 2);
    EXPECT_EQ(Utf8(print.file), "AccReportProfitList.ndf");
    EXPECT_EQ(Utf8(print.noteType), "经营业绩报告明细");
    EXPECT_EQ(print.copies, 3) << "what the designer held when the preview closed";
    EXPECT_EQ(print.entries, 1);

    // February in the pickers, the grid still March's: the print is February's.
    SetPeriod(CTime(2026, 2, 1, 0, 0, 0), CTime(2026, 2, 28, 0, 0, 0));
    const DesignerJob february = RunDesigner(D::IDC_PRINT, u"经营业绩报告打印", 1);
    ASSERT_TRUE(february.seen);
    EXPECT_EQ(february.copies, 2);
    EXPECT_EQ(Var(february.vars, u"-1|AccountSdt"), "2026-02-01|varchar");
    EXPECT_EQ(Var(february.vars, u"1|Amount"), "7.00|varchar");
    EXPECT_NEAR(Amount(D::kColAmount, 1), 80.5, 0.005) << "the grid keeps March";
}

TEST_F(AccProfitOutput, APeriodWithoutLinesOpensNoDesigner)
{
    Open();
    Query();
    // Even without lines the fill succeeds and writes its totals, so it is the line count of 0
    // that tells this case apart.
    EXPECT_EQ(Summary(0).count(u"-1|SumBalance"), 1u);
    ShownText();
    recorder->Clear();
    const DesignerJob job = RunDesigner(D::IDC_PRINT, u"经营业绩报告", 1);
    EXPECT_FALSE(job.seen);
    // The print still asks the service, because only the answer shows that there is nothing to
    // print.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"shop.r", "rpt.fund.stat"}));
    EXPECT_TRUE(ShownText().IsEmpty()) << "no message either";
}

TEST_F(AccProfitOutput, TheExportNamesTheView)
{
    Entry(NewItem(u"水电费", 2), u"40");
    Open();
    Query();
    std::vector<platform::FileDialogRequest> requests;
    std::vector<std::string> opened;
    // With no path in it, the file dialog's answer counts as cancelled, so the three exports leave
    // their suggested names and no opened file.
    const std::optional<CString> cancelled;
    HookExport(requests, cancelled, opened);
    Click(D::IDC_EXPORT);
    DoubleClick(1, RowOf(u"水电费"));
    Click(D::IDC_EXPORT);
    Click(D::IDC_BACK);
    Click(D::IDC_EXPORT);
    // The hook comes off before the ASSERT below, which could end the test early and leave it in
    // place.
    UnhookExport();
    ASSERT_EQ(requests.size(), 3u);
    const std::string names[] = {Utf8(requests[0].fileName), Utf8(requests[1].fileName), Utf8(requests[2].fileName)};
    EXPECT_EQ(names[0].rfind("经营业绩报告_", 0), 0u) << names[0];
    EXPECT_EQ(names[1].rfind("经营业绩报告_水电费_明细表_", 0), 0u) << names[1];
    EXPECT_EQ(names[2].rfind("经营业绩报告_", 0), 0u) << names[2];
    // The summary's prefix also begins the detail's name, so the prefix alone would not show that
    // 返回 took effect.
    EXPECT_EQ(names[2].find("明细表"), std::string::npos) << names[2];
    EXPECT_TRUE(opened.empty());
}

} // namespace
} // namespace oxa::test
