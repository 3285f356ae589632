// The receivables and payables reports' print, preview and export against a
// real data service: the report asked of the service again with the money typed
// by the symbol option and one copy each time, the print narrowed as the page
// narrows (a partner the service matches by the text but the page leaves out is
// not printed), the print following the controls rather than the last query, no
// print without rows or without the shop, and the export's title of each twin.
#include "../PrintVars.h"
#include "DesignerJob.h"
#include "ExportRun.h"
#include "PartnerReportRig.h"

#include "print/PrintDlg.h"

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

using namespace partnerreport;
using PartnerReportOutput = PartnerReportRig;

// The printed row of a partner's name ("1", "2" ...); "" when it is not printed.
std::string PrintedRow(const PrintVariableMap& vars, const std::string& name)
{
    // The lookup stops at row 50, so a test that prints more rows than that would see "" for a
    // partner standing further down.
    for (int row = 1; row <= 50; ++row) {
        // The whole stored value is compared, type included, so a name counts as found when it was
        // put in as varchar. With "3|CompanyName" holding "客甲|varchar", asking for 客甲 gives "3".
        if (PrintVar(vars, std::to_string(row) + "|CompanyName") == name + "|varchar")
            return std::to_string(row);
    }
    return std::string();
}

TEST_F(PartnerReportOutput, ThePrintAsksTheServiceAgainAndTypesRowMoneyByTheSymbolOption)
{
    // One partner of each twin still owes and one has paid in full: 100 + 250 - 50 = 300, and 0 +
    // 80 - 80 = 0. The two kinds get different names, so a row of the wrong twin cannot pass for
    // the right one.
    for (bool payable : {false, true}) {
        SCOPED_TRACE(payable ? "payables" : "receivables");
        const std::string owing = payable ? "供甲" : "客甲";
        const std::string settled = payable ? "供乙" : "客乙";
        Bill(payable, PartnerOfKind(payable, owing, 100), 250, 50);
        Bill(payable, PartnerOfKind(payable, settled), 80, 80);
        Open(payable);
        for (int symbol : {0, 1}) {
            SCOPED_TRACE(symbol);
            h.Main().m_nIsUseSymbol = symbol;
            // The opening has already sent the report command once, so the recorder is emptied to
            // leave the print's own requests.
            recorder->Clear();
            const DesignerJob job = RunDesigner(Kind().pszPrintTitle, [&] { Click(Ids().print); });
            ASSERT_TRUE(job.seen) << Utf8(ShownText());
            // The order counts as well: the shop is asked for first and the report second. A print
            // taken from the grid would lack the second request.
            EXPECT_EQ(Sent(), (std::vector<std::string>{"shop.r", Command()})) << "the grid is not copied";
            EXPECT_EQ(job.startMode, 2);
            EXPECT_EQ(job.entries, 2);
            EXPECT_EQ(job.copies, 1);
            EXPECT_EQ(Utf8(job.file), Utf8(Kind().pszTemplate));
            EXPECT_EQ(Utf8(job.noteType), Utf8(Kind().pszTitle));
            const std::string type = symbol ? "|varMoneyfloat" : "|varchar";
            // The row number is looked up by name, because the order in which the service returns
            // the partners is not what this test checks.
            const std::string row = PrintedRow(job.vars, owing);
            ASSERT_FALSE(row.empty());
            EXPECT_EQ(PrintVar(job.vars, row + "|RowNo"), row + "|varchar");
            EXPECT_EQ(PrintVar(job.vars, row + "|InitAmount"), "100.00" + type);
            EXPECT_EQ(PrintVar(job.vars, row + "|AddAmount"), "250.00" + type);
            EXPECT_EQ(PrintVar(job.vars, row + "|GetAmount"), "50.00" + type);
            EXPECT_EQ(PrintVar(job.vars, row + "|Balance"), "300.00" + type);
            EXPECT_EQ(PrintVar(job.vars, PrintedRow(job.vars, settled) + "|Balance"), "0.00" + type)
                << "a settled partner prints like any other";
            // The totals keep the money type under both symbol options, unlike the row amounts
            // above. They add both partners: 250 + 80 = 330, 50 + 80 = 130, and 100 + 330 - 130 =
            // 300.
            EXPECT_EQ(PrintVar(job.vars, "-1|SumInitAmount"), "100.00|varMoneyfloat");
            EXPECT_EQ(PrintVar(job.vars, "-1|SumAddAmount"), "330.00|varMoneyfloat");
            EXPECT_EQ(PrintVar(job.vars, "-1|SumGetAmount"), "130.00|varMoneyfloat");
            EXPECT_EQ(PrintVar(job.vars, "-1|SumBalance"), "300.00|varMoneyfloat");
            // The first eight characters of today's text are the year and month with their dashes,
            // so 2005-01-17 gives "2005-01-" and then 2005-01-01.
            EXPECT_EQ(PrintVar(job.vars, "-1|BillSdt"), Utf8(reportrig::Today().Left(8) + u"01") + "|varchar");
            EXPECT_EQ(PrintVar(job.vars, "-1|BillEdt"), Utf8(reportrig::Today()) + "|varchar");
            EXPECT_NE(PrintVar(job.vars, "-1|StoreName"), "(none)");
        }
        // The preview goes through the same designer run as the print and is told apart by its
        // start mode, 4 against 2.
        const DesignerJob preview = RunDesigner(Kind().pszPrintTitle, [&] { Click(Ids().preview); });
        ASSERT_TRUE(preview.seen);
        EXPECT_EQ(preview.startMode, 4);
        EXPECT_EQ(preview.copies, 1) << "one copy every time";
        // The option lives in the main window's object, which both passes share, so it is put back
        // once this twin is done.
        h.Main().m_nIsUseSymbol = 0;
    }
}

TEST_F(PartnerReportOutput, ThePrintLeavesOutWhatThePageLeavesOut)
{
    // The longer name contains the shorter one, so a match by text finds both and the picked id
    // has to tell them apart.
    const int zhang = Customer("张三", 10);
    Customer("张三丰", 20);
    Open();
    Pick(u"张三", zhang);
    Click(Ids().query);
    ASSERT_EQ(Names(), (std::vector<std::string>{"张三"}));

    recorder->Clear();
    PrintVariableMap vars;
    // The count starts at -1, a value no row count can have, so the check below proves that the
    // call wrote it.
    int rows = -1;
    // The data is built here without the designer, which lets the test see the row count and the
    // request beside the variables.
    EXPECT_TRUE(page->BuildPrintData(u"张三", page->m_frame.StartText(), page->m_frame.EndText(), vars, rows));
    const Json::Value sent = SentRequest("rpt.rece.stat");
    EXPECT_EQ(sent["strcmp"].asString(), "张三");
    EXPECT_FALSE(sent.isMember("company_id"));
    EXPECT_EQ(recorder->Reply("rpt.rece.stat")["rows"].size(), 2u) << "the service matches both by the text";
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(PrintedRow(vars, "张三"), "1");
    EXPECT_EQ(PrintedRow(vars, "张三丰"), "");
    // The total is taken after the narrowing: 10.00 for the one kept partner, not the 30.00 of
    // both reply rows.
    EXPECT_EQ(PrintVar(vars, "-1|SumInitAmount"), "10.00|varMoneyfloat");

    const DesignerJob job = RunDesigner(Kind().pszPrintTitle, [&] { Click(Ids().preview); });
    ASSERT_TRUE(job.seen);
    EXPECT_EQ(job.entries, 1);
    EXPECT_EQ(PrintedRow(job.vars, "张三丰"), "");
}

TEST_F(PartnerReportOutput, ThePrintFollowsTheControlsNotTheLastQuery)
{
    Customer("客甲", 10);
    Customer("供销社", 20);
    Open();
    ASSERT_EQ(Names().size(), 2u);
    // No query is clicked after this change, so the grid still shows two partners while the print
    // must already ask for the trimmed name.
    page->m_edPartner.SetWindowText(u" 客甲 ");
    recorder->Clear();
    DesignerJob job = RunDesigner(Kind().pszPrintTitle, [&] { Click(Ids().print); });
    ASSERT_TRUE(job.seen);
    EXPECT_EQ(SentRequest("rpt.rece.stat")["strcmp"].asString(), "客甲");
    EXPECT_EQ(job.entries, 1);
    EXPECT_EQ(Utf8(page->m_strPartner), "客甲");
    EXPECT_EQ(Names().size(), 2u) << "the grid stays as the last query left it";

    // The hint text in the box stands for no filter, which is why the request below carries no
    // strcmp.
    page->m_edPartner.SetWindowText(u"全部客户");
    // The start is moved first, so it lies before the end at each step and the page has no reason
    // to correct it.
    ChangeDate(true, CTime(2005, 1, 1, 0, 0, 0));
    ChangeDate(false, CTime(2005, 1, 31, 0, 0, 0));
    recorder->Clear();
    job = RunDesigner(Kind().pszPrintTitle, [&] { Click(Ids().print); });
    ASSERT_TRUE(job.seen) << "the opening balances stand in any period";
    const Json::Value sent = SentRequest("rpt.rece.stat");
    EXPECT_EQ(sent["from_on"].asString(), "2005-01-01");
    EXPECT_EQ(sent["to_on"].asString(), "2005-01-31");
    EXPECT_FALSE(sent.isMember("strcmp"));
    EXPECT_EQ(PrintVar(job.vars, "-1|BillSdt"), "2005-01-01|varchar");
    EXPECT_EQ(PrintVar(job.vars, "-1|BillEdt"), "2005-01-31|varchar");
    EXPECT_EQ(job.entries, 2);
}

TEST_F(PartnerReportOutput, NothingIsPrintedWithoutRowsOrWithoutTheShop)
{
    Open(true);
    ShownText();
    DesignerJob job = RunDesigner(Kind().pszPrintTitle, [&] { Click(Ids().print); });
    EXPECT_FALSE(job.seen);
    EXPECT_TRUE(ShownText().IsEmpty()) << "no message either";
    PrintVariableMap vars;
    int rows = -1;
    // An empty report still counts as success: the return value tells whether the data could be
    // asked for, and the row count tells whether there is anything to print.
    EXPECT_TRUE(page->BuildPrintData(CString(), page->m_frame.StartText(), page->m_frame.EndText(), vars, rows));
    EXPECT_EQ(rows, 0);

    // With a supplier in the store the report would have a row, so the failure below comes from
    // the refused shop request and not from an empty report.
    Supplier("供甲", 10);
    recorder->Clear();
    recorder->Refuse("shop.r");
    vars.clear();
    EXPECT_FALSE(page->BuildPrintData(CString(), page->m_frame.StartText(), page->m_frame.EndText(), vars, rows));
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(SentRequest("rpt.paya.stat").isNull()) << "the report is not asked for";
}

TEST_F(PartnerReportOutput, TheExportSavesTheGridUnderEachTwinsTitle)
{
    for (bool payable : {false, true}) {
        SCOPED_TRACE(payable ? "payables" : "receivables");
        PartnerOfKind(payable, payable ? "供甲" : "客甲", 10);
        Open(payable);
        const std::filesystem::path dir = ExportFolder("partner-report");
        const ExportRun run = RunExport(CString(platform::Utf8ToWide((dir / "report.xls").string()).c_str()),
                                        [&] { Click(Ids().exportButton); });
        // This has to stop the test when it fails, since the next line reads the first element.
        ASSERT_EQ(run.requests.size(), 1u);
        const std::string proposed = Utf8(run.requests[0].fileName);
        // A search limited to position 0 tests for a prefix; what follows the underscore in the
        // proposed name is left open.
        EXPECT_EQ(proposed.rfind(Utf8(Kind().pszExportTitle) + "_", 0), 0u) << proposed;
        EXPECT_EQ(run.opened.size(), 1u);
        // Both passes ask for the same folder name, so the first twin's file is removed before the
        // second twin exports.
        std::filesystem::remove_all(dir);
    }
}

} // namespace
} // namespace oxa::test
