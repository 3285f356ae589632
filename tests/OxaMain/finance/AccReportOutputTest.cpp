// The fund statistics report's print, preview and export against a real data
// service: the totals print asked of the service again with the money typed by
// the symbol option, the detail print of an item and of a kind without an item,
// no print without rows, the designer's copies kept for the next print, and the
// export's title in both views.
#include "AccReportRig.h"
#include "DesignerJob.h"
#include "ModalScript.h"
#include "ReplyRig.h"

#include "print/PrintDlg.h"

#include <platform/mfc/FileDialog.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace oxa::test {
namespace {

using replyrig::Var;

// Two ways into the output: Prepare asks the page for a print job and reads its variables with no
// window, while RunDesigner goes through the real button and the designer dialog. Tests of the
// printed figures use the first, tests of the number of copies use the second.
class AccReportOutput : public AccReportRig {
  protected:
    ReportPrintJob Prepare(int action, bool expected = true)
    {
        ReportPrintJob job;
        // The text is streamed only when the check fails, so a passing call leaves ShownText()
        // unread for the test to look at afterwards.
        EXPECT_EQ(dlg->PreparePrint(action, job), expected) << Utf8(ShownText());
        return job;
    }

    using Seen = DesignerJob;
    // The designer opened by a button, read, left with nCopies and closed.
    Seen RunDesigner(int button, const char16_t* title, int nCopies)
    {
        // The call needs its namespace: inside the class the bare name finds this member, which
        // takes other arguments, and hides the free function.
        return oxa::test::RunDesigner(
            title, [&] { Click(button); }, [nCopies](CPrintDlg& designer) { designer.m_copies = nCopies; });
    }
};

// One page prints twice, with the option off and on. Only the type of the row money may change;
// the texts stay varchar and the sums stay varMoneyfloat in both rounds.
TEST_F(AccReportOutput, TheTotalsPrintAsksAgainAndTypesRowMoneyByTheSymbolOption)
{
    Entry(NewItem(u"房租收入", 1), u"1200.5");
    Entry(NewItem(u"水电费", 2), u"300.25");
    Open();
    for (int symbol : {0, 1}) {
        SCOPED_TRACE(symbol);
        h.Main().m_nIsUseSymbol = symbol;
        recorder->Clear();
        // The option is set and the recorder cleared before this call, so the job follows the
        // current setting and Sent() holds the requests of this print alone.
        const ReportPrintJob job = Prepare(2);
        EXPECT_EQ(Sent(), (std::vector<std::string>{"shop.r", "rpt.inout.stat"})) << "the grid is not copied";
        EXPECT_EQ(Utf8(job.file), "AccReportBill.ndf");
        EXPECT_EQ(Utf8(job.noteType), "收支统计报告");
        EXPECT_EQ(Utf8(job.title), "收支统计报告");
        EXPECT_EQ(job.rows, 2);
        EXPECT_EQ(job.action, 2);
        const std::string type = symbol ? "varMoneyfloat" : "varchar";
        EXPECT_EQ(Var(job.vars, u"1|ProjectName"), "房租收入|varchar");
        EXPECT_EQ(Var(job.vars, u"1|InAmount"), "1200.50|" + type);
        EXPECT_EQ(Var(job.vars, u"2|OutAmount"), "300.25|" + type);
        // The balance runs from row to row: 1200.50 in, less 300.25 out on the second line, leaves
        // 900.25, which is also the sum below.
        EXPECT_EQ(Var(job.vars, u"2|Balance"), "900.25|" + type);
        EXPECT_EQ(Var(job.vars, u"-1|SumInAmount"), "1200.50|varMoneyfloat");
        EXPECT_EQ(Var(job.vars, u"-1|SumBalance"), "900.25|varMoneyfloat");
        // The period opens on the first of the month: the first 8 characters of a date such as
        // 2026-03-17 are kept and 01 is put behind them.
        EXPECT_EQ(Var(job.vars, u"-1|AccountSdt"), Utf8(reportrig::Today().Left(8) + u"01") + "|varchar");
        EXPECT_EQ(Var(job.vars, u"-1|AccountEdt"), Utf8(reportrig::Today()) + "|varchar");
        EXPECT_NE(Var(job.vars, u"-1|StoreName"), "<none>");
        EXPECT_EQ(Var(job.vars, u"-1|AccountType"), "|varchar");
    }
}

TEST_F(AccReportOutput, TheDetailPrintOfAnItemAndOfAKindWithoutOne)
{
    // Two entries under one item and a third under another of the same kind tell the item's sum,
    // 200 + 35.5 = 235.50, from the kind's, 247.80 with the 12.3 added. The income of 1000 must
    // stay out of both.
    const int power = NewItem(u"水电费", 2);
    Entry(power, u"200", u"电费");
    Entry(power, u"35.5", u"水费");
    Entry(NewItem(u"办公用品", 2), u"12.3", u"纸");
    Entry(NewItem(u"房租收入", 1), u"1000");
    Open();
    DoubleClick(1, RowOf(u"水电费"));
    ASSERT_EQ(dlg->m_nMode, 2);
    recorder->Clear();
    ReportPrintJob job = Prepare(4);
    EXPECT_FALSE(SentRequest("rec.r").isMember("id")) << "the print finds the item by its name";
    EXPECT_EQ(Utf8(job.file), "AccReportItemBill.ndf");
    EXPECT_EQ(Utf8(job.noteType), "收支统计明细");
    EXPECT_EQ(Utf8(job.title), "收支统计明细打印");
    EXPECT_EQ(job.action, 4);
    EXPECT_EQ(job.rows, 2);
    EXPECT_EQ(Var(job.vars, u"1|Amount"), "200.00|varchar") << "an expense item prints its expense";
    EXPECT_EQ(Var(job.vars, u"2|AccountDesp"), "水费|varchar");
    EXPECT_EQ(Var(job.vars, u"-1|SumAmount"), "235.50|varMoneyfloat");
    EXPECT_EQ(Var(job.vars, u"-1|AccProType"), "水电费|varchar");

    // A kind chosen in the detail empties the item: no item's kind is known, and
    // the print shows what the grid shows.
    ChooseKind(u"支出");
    ASSERT_TRUE(ItemText(D::IDC_ITEM).IsEmpty() || ItemText(D::IDC_ITEM) == accreport::kAllItems);
    job = Prepare(2);
    EXPECT_EQ(job.rows, 3);
    EXPECT_EQ(Var(job.vars, u"1|Amount"), Utf8(Cell(D::kColAmount, 2)) + "|varchar");
    EXPECT_EQ(Var(job.vars, u"3|Amount"), "12.30|varchar");
    EXPECT_EQ(Var(job.vars, u"-1|SumAmount"), "247.80|varMoneyfloat");
    EXPECT_EQ(Var(job.vars, u"-1|AccountType"), "支出|varchar");
    EXPECT_EQ(Var(job.vars, u"-1|AccProType"), "|varchar");
}

// A sales return pays money back under the sales item: the detail counts it
// against the item, so the grid, its print and the totals' balance show one net.
TEST_F(AccReportOutput, AReturnLessensTheDetailOfItsItemInTheGridAndThePrint)
{
    // A sale of 30 and a return of 10 in the same month. The totals keep them on two sides, 30.00
    // in and 10.00 out, while the detail has one signed column that adds up to 20.00.
    const int product = NewProduct("退货货品");
    SaveSale(kWalkInCustomer, product, 3, 1, 30);
    SaveSale(kWalkInCustomer, product, -1, 2, -10);
    Open();
    ChangeDate(true, CTime(2026, 3, 1, 0, 0, 0));
    ChangeDate(false, CTime(2026, 3, 31, 0, 0, 0));
    // The start is set once more after the end, so the query runs from 1 March whatever the two
    // changes before it did to each other.
    ChangeDate(true, CTime(2026, 3, 1, 0, 0, 0));
    Click(D::IDC_QUERY);
    const long row = RowOf(u"销售收入");
    ASSERT_GT(row, 1);
    EXPECT_EQ(Utf8(Cell(D::kColIn, row)), "30.00");
    EXPECT_EQ(Utf8(Cell(D::kColOut, row)), "10.00");
    DoubleClick(1, row);
    ASSERT_EQ(dlg->m_nMode, 2);
    EXPECT_EQ(Column(D::kColAmount, D::kColDate), (std::vector<std::string>{"30.00", "-10.00"}));
    EXPECT_EQ(Utf8(Cell(D::kColAmount, 1)), "20.00") << "the item's net, not 40.00";
    const ReportPrintJob job = Prepare(2);
    EXPECT_EQ(Var(job.vars, u"2|Amount"), "-10.00|varchar");
    EXPECT_EQ(Var(job.vars, u"-1|SumAmount"), "20.00|varMoneyfloat") << "as the grid, not 30.00";
}

TEST_F(AccReportOutput, NothingIsPrintedWithoutRows)
{
    // The dates are changed without a query, so the prints have to find the period empty by
    // themselves. Both actions must refuse.
    Open();
    ChangeDate(true, CTime(2005, 1, 1, 0, 0, 0));
    ChangeDate(false, CTime(2005, 1, 31, 0, 0, 0));
    // Text shown up to here is read off first, so that the check at the end speaks of the two
    // prints only.
    ShownText();
    Prepare(2, false);
    Prepare(4, false);
    EXPECT_TRUE(ShownText().IsEmpty()) << "no message either";
}

TEST_F(AccReportOutput, PrintAndPreviewRunTheDesignerAndKeepItsCopies)
{
    // The copies are followed through both runs: the preview starts with 1 and leaves 3, the print
    // starts with 3 and leaves 2, and the page ends with 2. Each step has its own number, so a
    // value that was not handed on would show.
    Entry(NewItem(u"房租收入", 1), u"10");
    Open();
    const Seen preview = RunDesigner(D::IDC_PREVIEW, u"收支统计报告", 3);
    ASSERT_TRUE(preview.seen) << Utf8(ShownText());
    EXPECT_EQ(preview.startMode, 4);
    EXPECT_EQ(preview.entries, 1);
    EXPECT_EQ(preview.copies, 1) << "1 when the page opens";
    EXPECT_EQ(Utf8(preview.file), "AccReportBill.ndf");
    const Seen print = RunDesigner(D::IDC_PRINT, u"收支统计报告", 2);
    ASSERT_TRUE(print.seen);
    EXPECT_EQ(print.startMode, 2);
    EXPECT_EQ(print.copies, 3) << "what the designer held when the preview closed";
    EXPECT_EQ(dlg->m_frame.m_nPrintCopies, 2);
}

TEST_F(AccReportOutput, TheExportNamesTheView)
{
    Entry(NewItem(u"水电费", 2), u"40");
    Open();
    std::vector<std::string> proposed;
    // The hook stands in for the file dialog: it notes the proposed name and returns no path.
    platform::SetFileDialogHook([&](const platform::FileDialogRequest& request, int*) -> std::optional<CString> {
        proposed.push_back(Utf8(request.fileName));
        return std::nullopt;
    });
    Click(D::IDC_EXPORT);
    DoubleClick(1, RowOf(u"水电费"));
    Click(D::IDC_EXPORT);
    // The hook refers to a local vector, so it is taken away before the test can end. The
    // assertion comes after it because a failed ASSERT leaves the function at once.
    platform::SetFileDialogHook({});
    ASSERT_EQ(proposed.size(), 2u);
    // rfind from position 0 compares the beginning only; what follows the last underscore is left
    // open.
    EXPECT_EQ(proposed[0].rfind("收支统计表_", 0), 0u) << proposed[0];
    EXPECT_EQ(proposed[1].rfind("收支统计_水电费_明细表_", 0), 0u) << proposed[1];
}

} // namespace
} // namespace oxa::test
