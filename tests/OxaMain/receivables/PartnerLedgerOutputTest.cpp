// The partner ledger's print, preview and export on a real store: the designer's
// job (template, note type, title, entries, one copy every time, print or preview),
// the grid's rows as printed with the money typed by the symbol option, every
// entry the last load wrote (one without date and number too), amounts too small
// to show carried as the grid carries them, every variable cited by the shipped
// template, no print without a loaded ledger, both twins, and the export.
#include "DesignerJob.h"
#include "ExportRun.h"
#include "PartnerLedgerRig.h"

#include "../PrintVars.h"

#include "../bills/ExportReadBack.h"
#include "../bills/TemplateCitations.h"
#include "print/PrintDlg.h"
#include "print/PrintFieldFeed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace oxa::test {
namespace {

using namespace partnerledger;
using reportrig::Today;

class PartnerLedgerOutput : public PartnerLedgerRig {
  protected:
    // Builds the print variables straight from the dialog, without a designer, for the partner and
    // dates of the last load. The build has to succeed even when no ledger is loaded: it then
    // reports 0 rows instead of failing.
    PrintVariableMap Fill(int& rows)
    {
        PrintVariableMap vars;
        EXPECT_TRUE(dlg->BuildPrintData(dlg->m_strPartnerName, dlg->m_strLoadedFrom, dlg->m_strLoadedTo, vars, rows));
        return vars;
    }
};

// Each twin is opened, given its own partner and sent to the designer by both buttons, so one loop
// covers four jobs. The amounts 30 and 45 differ, so a page reading the other twin's ledger would
// be noticed.
TEST_F(PartnerLedgerOutput, PrintAndPreviewHandTheDesignerOneCopyOfTheLedger)
{
    // The payables job's title ends in 打印 while its note type does not, so the two are compared
    // apart.
    const struct {
        UINT idd;
        const char* file;
        const char* noteType;
        const char16_t* title;
    } twins[] = {{CRecItemListDlg::IDD, "RecItemBill.ndf", "应收欠款明细", u"应收欠款明细"},
                 {CPayItemListDlg::IDD, "PayItemBill.ndf", "应付欠款明细", u"应付欠款明细打印"}};
    const int water = Product();
    const int customer = Customer("张记便利店"), supplier = Supplier("华联食品批发部");
    Bill(true, customer, water, 30);
    Bill(false, supplier, water, 45);
    for (const auto& t : twins) {
        SCOPED_TRACE(t.file);
        Open(t.idd);
        const bool sale = t.idd == CRecItemListDlg::IDD;
        HandOver({sale ? customer : supplier}, 0, sale ? u"张记便利店" : u"华联食品批发部", u"0.00");
        for (int button : {Ids().print, static_cast<int>(CPartnerLedgerDlg::IDC_PREVIEW)}) {
            // Forgets the requests of the load, so that Sent() below holds only what printing
            // itself asks.
            recorder->Clear();
            // The last callback sets 4 copies in the designer; the job must still come out with 1.
            const DesignerJob job = RunDesigner(
                t.title, [&] { Click(button); }, [](CPrintDlg& designer) { designer.m_copies = 4; });
            ASSERT_TRUE(job.seen);
            // Start mode 2 prints and 4 previews.
            EXPECT_EQ(job.startMode, button == Ids().print ? 2 : 4);
            EXPECT_EQ(Utf8(job.file), t.file);
            EXPECT_EQ(Utf8(job.noteType), t.noteType);
            EXPECT_EQ(job.entries, 2) << "the opening line and the bill";
            EXPECT_EQ(job.copies, 1) << "one copy every print, whatever the designer kept";
            EXPECT_EQ(Sent(), (std::vector<std::string>{"shop.r"})) << "the grid is copied, not asked again";
            EXPECT_EQ(PrintVar(job.vars, "-1|CompanyName"), Utf8(dlg->m_strPartnerName) + "|varchar");
            EXPECT_EQ(PrintVar(job.vars, "2|OweAmount"), (sale ? "30.00" : "45.00") + std::string("|varchar"));
        }
        dlg->DestroyWindow();
    }
}

// The opening 300 comes from last month's bill; 126 more owed makes 426, and 200 paid leaves 226.
// That is three printed lines: the opening, the bill and the payment.
TEST_F(PartnerLedgerOutput, TheRowsAsTheGridShowsThemTypedByTheSymbolOption)
{
    const int water = Product();
    const int customer = Customer("张记便利店");
    Bill(true, customer, water, 300, 0, LastMonth());
    Bill(true, customer, water, 126);
    Payment(3, customer, 200);
    Open();
    const CString from = MonthStart();
    HandOver({customer}, 0, u"张记便利店", u"0.00");
    ASSERT_EQ(Cell(kColBalance, kOpeningRow), "300.00");
    for (int symbol : {0, 1}) {
        SCOPED_TRACE(symbol);
        // The option is read while the variables are built, so one loaded grid serves both rounds.
        // It changes the type of the lines' money only; the three sums stay varMoneyfloat in both.
        h.Main().m_nIsUseSymbol = symbol;
        int rows = 0;
        const PrintVariableMap vars = Fill(rows);
        ASSERT_EQ(rows, 3);
        const std::string type = symbol ? "|varMoneyfloat" : "|varchar";
        EXPECT_NE(PrintVar(vars, "-1|StoreName"), "(none)");
        EXPECT_EQ(PrintVar(vars, "-1|BillSdt"), Utf8(from) + "|varchar");
        EXPECT_EQ(PrintVar(vars, "-1|BillEdt"), Utf8(Today()) + "|varchar");
        EXPECT_EQ(PrintVar(vars, "1|Note"), "期初结存|varchar");
        EXPECT_EQ(PrintVar(vars, "1|BillDate"), Utf8(from) + "|varchar");
        EXPECT_EQ(PrintVar(vars, "1|Amount"), Cell(kColBalance, kOpeningRow) + type);
        for (long row = kFirstBillRow; row <= 4; ++row) {
            const std::string n = std::to_string(row - 1);
            EXPECT_EQ(PrintVar(vars, n + "|RowNo"), n + "|varchar");
            EXPECT_EQ(PrintVar(vars, n + "|BillCode"), Cell(kColCode, row) + "|varchar");
            EXPECT_EQ(PrintVar(vars, n + "|BillDate"), Cell(kColDate, row) + "|varchar");
            EXPECT_EQ(PrintVar(vars, n + "|Amount"), Cell(kColBalance, row) + type);
        }
        EXPECT_EQ(PrintVar(vars, "2|OweAmount"), "126.00" + type);
        EXPECT_EQ(PrintVar(vars, "2|InAmount"), "0.00" + type) << "an empty cell prints 0.00";
        EXPECT_EQ(PrintVar(vars, "3|InAmount"), "200.00" + type);
        EXPECT_EQ(PrintVar(vars, "-1|SumOweAmount"), "126.00|varMoneyfloat");
        EXPECT_EQ(PrintVar(vars, "-1|SumInAmount"), "200.00|varMoneyfloat");
        EXPECT_EQ(PrintVar(vars, "-1|SumAmount"), Cell(kColBalance, kTotalsRow) + "|varMoneyfloat");
        // The totals travel as -1 values and must not appear again as a fourth line.
        EXPECT_EQ(PrintVar(vars, "4|RowNo"), "(none)");

        // Every variable handed over is cited by the shipped template (the opening line holds only its
        // note, number, date and balance: the bills' row is looked at).
        const CString settings = print::PrintSettingsPath(platform::Utf8ToWide(OXA_BIN_DIR), u"应收欠款明细");
        const CString codes = print::ReadCitationList(settings, u"FCode");
        const CString names = print::ReadCitationList(settings, u"FCitationName");
        const std::set<std::string> cited =
            CitedVariables(QStringLiteral(OXA_BIN_DIR "/NoteFiles/RecItemBill.ndf"), vars, codes, names, 2);
        for (const auto& [key, value] : vars) {
            // Cuts the line prefix off, "2|OweAmount" becoming "OweAmount", since the template's
            // citations are compared by name alone.
            const std::string name = Utf8(key).substr(Utf8(key).find('|') + 1);
            EXPECT_EQ(cited.count(name), 1u) << name << " is not printed";
        }
    }
}

// The print holds every entry the last load wrote, one without date and number among them, and carries
// amounts too small to show as the grid does.
TEST_F(PartnerLedgerOutput, EveryEntryTheLoadWroteAndTheBalanceAsTheGridCarriesIt)
{
    Open();
    // The balance runs 0.004, 0.008, 0.012 and shows as 0.00, 0.01, 0.01. The middle entry has
    // neither number nor date and must still take its line.
    recorder->AnswerWith("rpt.rece.stat.detail", CannedDetail(0, {{"XSD001", "2026-03-02", 0.004, 0},
                                                                  {"", "", 0.004, 0},
                                                                  {"XSD003", "2026-03-04", 0.004, 0}}));
    // The reply is canned, so the partner 5 need not exist in the store.
    HandOver({5}, 0, u"张记便利店", u"0.00");
    int rows = 0;
    const PrintVariableMap vars = Fill(rows);
    EXPECT_EQ(rows, 4);
    // A variable with an empty value, which differs from the "(none)" of one that was not handed
    // over.
    EXPECT_EQ(PrintVar(vars, "3|BillCode"), "|varchar");
    EXPECT_EQ(PrintVar(vars, "3|Amount"), "0.01|varchar");
    EXPECT_EQ(PrintVar(vars, "4|BillCode"), "XSD003|varchar");
    EXPECT_EQ(PrintVar(vars, "4|OweAmount"), "0.00|varchar");
    EXPECT_EQ(PrintVar(vars, "4|Amount"), "0.01|varchar");
    // 0.012 rounds to 0.01; adding up the shown 0.00 amounts would give 0.00.
    EXPECT_EQ(PrintVar(vars, "-1|SumOweAmount"), "0.01|varMoneyfloat") << "the grid's totals row";
    EXPECT_EQ(PrintVar(vars, "-1|SumAmount"), "0.01|varMoneyfloat");
}

// Three states are told apart by the row count: no load yet gives 0, a loaded partner without
// bills gives 1, and a failed load after a good one gives 0 again.
TEST_F(PartnerLedgerOutput, NothingIsPrintedWithoutALoadedLedger)
{
    const int a = Customer("甲便利店"), b = Customer("乙超市");
    Open();
    // Starts at -1, so the 0 below proves that the build wrote it.
    int rows = -1;
    Fill(rows);
    EXPECT_EQ(rows, 0) << "before the first load";
    EXPECT_TRUE(Sent().empty());

    HandOver({a, b}, 0, u"甲便利店", u"0.00");
    Fill(rows);
    EXPECT_EQ(rows, 1) << "the opening line alone";
    recorder->Refuse("rpt.rece.stat.detail");
    HandOver({a, b}, 1, u"乙超市", u"0.00");
    // Drops the requests of the loads; the empty list at the end then speaks for the print alone.
    recorder->Clear();
    Fill(rows);
    EXPECT_EQ(rows, 0) << "a failed load leaves no ledger";
    // Called directly because a failed load disables the print button. Not even "shop.r" may go
    // out.
    const DesignerJob job = RunDesigner(u"应收欠款明细", [&] { dlg->PrintReport(2); });
    EXPECT_FALSE(job.seen);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PartnerLedgerOutput, TheExportNamesThePartnerAndWritesTheGrid)
{
    const int customer = Customer("张记便利店");
    Bill(true, customer, Product(), 88);
    Open();
    HandOver({customer}, 0, u"张记便利店", u"0.00");
    const std::filesystem::path dir = ExportFolder("ledger-export");
    const CString path = platform::Utf8ToWide((dir / "ledger.xlsx").string());
    const auto [requests, opened] = RunExport(path, [&] { Click(CPartnerLedgerDlg::IDC_EXPORT); });
    ASSERT_EQ(requests.size(), 1u);
    const std::string proposed = Utf8(requests[0].fileName);
    // rfind from position 0 is a test of the beginning; whatever follows the partner's name is
    // left open.
    EXPECT_EQ(proposed.rfind("应收欠款报告明细_张记便利店", 0), 0u) << proposed;
    ASSERT_EQ(opened.size(), 1u);
    const ReadBack sheet = ReadSheet(Utf8(path));
    ASSERT_TRUE(sheet.ok);
    // The cells are joined into one text, so the check does not depend on where the sheet places
    // them, and "88" is also found within "88.00".
    std::string all;
    for (const auto& [at, text] : sheet.cells)
        all += text + "|";
    for (const char* expected : {"期初结存", "增加应收款", "合计", "88"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << " in " << all;
    std::error_code ignored;
    // The error code form does not throw, so a folder that cannot be removed does not fail the
    // test.
    std::filesystem::remove_all(dir, ignored);
}

} // namespace
} // namespace oxa::test
