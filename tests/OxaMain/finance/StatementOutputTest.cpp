// The statement's print, preview and export on a real store: the designer's job
// (template, note type, title, rows, one copy every time), the variables of a
// built statement closing on the partner's stored balance, the date left out
// under a bill of the same day, the old-template fields by the setting, the
// money types by the symbol option, every row the build wrote and none below,
// no print of a grid a build left without its statement, and the export read back.
#include "DesignerJob.h"
#include "ExportRun.h"
#include "ModalScript.h"
#include "StatementRig.h"

#include "../bills/ExportReadBack.h"
#include "print/PrintDlg.h"


#include <platform/Process.h>
#include <platform/Profile.h>
#include <platform/mfc/FileDialog.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace oxa::test {
namespace {

using D = CDlgStatementAccount;
using namespace statement;

// Keys are "row|field", with row -1 for what holds for the whole statement; the stored text is
// "value|type". A key that was not set gives "(none)", so a field left out can be told from a
// blank one, which reads "|varchar".
std::string Var(const PrintVariableMap& vars, const std::string& key)
{
    const auto it = vars.find(CString(platform::Utf8ToWide(key)));
    return it == vars.end() ? std::string("(none)") : platform::WideToUtf8(it->second.str());
}

// Cuts at the last '|', so "45.75|varMoneyfloat" gives "45.75". A missing key has no '|' and comes
// back whole as "(none)", which matches no expected amount.
std::string Value(const PrintVariableMap& vars, const std::string& key)
{
    const std::string v = Var(vars, key);
    return v.substr(0, v.rfind('|'));
}

// Every test starts from the same four bookings of one customer, so the balances can be followed
// by hand: 50 opening, 80 after the first March bill, 86 after the second and 45.75 after the
// receipt.
class StatementOutput : public StatementRig {
  protected:
    void SetUp() override
    {
        StatementRig::SetUp();
        cola = NewProduct("可乐");
        customer = NewPartner(1, "打印客户");
        // A line is product, unit, price, quantity: 10 × 5 = 50. The date lies before the period
        // BuildIt asks for, so this bill shows up as the opening balance and not as a row of its
        // own.
        StoreBill(true, customer, u"2026-02-20", {{cola, 1, 10, 5}}); // 50 before the period
        // 2.5 × 4 + 30 × 1 = 40 with 10 paid at once, which takes the balance from 50 to 80.
        StoreBill(true, customer, u"2026-03-05", {{cola, 1, 2.5, 4}, {cola, 2, 30, 1}}, 1, 10, u"首单");
        // Adds 3 × 2 = 6. Sharing its date with the bill above is what lets a test see the
        // repeated date left blank.
        StoreBill(true, customer, u"2026-03-05", {{cola, 1, 3, 2}}); // the same day
        StorePayment(3, customer, u"2026-03-08", 40.25);
        // The operator's settings in a folder of this test's own, which the page takes for its work folder.
        settingsFolder = std::filesystem::temp_directory_path() / ("statement-settings-" + std::to_string(getpid()));
        // Makes the folder and no file; the ini comes into being when a test writes a key, so the
        // other tests run without settings.
        std::filesystem::create_directories(settingsFolder / "UserCfg");
        workPath = platform::Utf8ToWide(settingsFolder.string()).c_str();
        settings = workPath + u"\\UserCfg\\SysSetting.ini";
    }
    void TearDown() override
    {
        std::error_code ignored;
        // The error_code overload does not throw, so a folder that cannot be removed does not keep
        // the base class from its own teardown.
        std::filesystem::remove_all(settingsFolder, ignored);
        StatementRig::TearDown();
    }
    // Hides the base class's Open. The work path is set once the page exists, so whatever reads
    // the settings after the opening finds this test's folder; open pages through this method and
    // not through the base.
    void Open(const char16_t* mode = u"应收")
    {
        StatementRig::Open(mode);
        dlg->m_frame.m_strWorkPath = workPath;
    }
    // Starting on 1 March puts the February bill into the opening and the other three bookings
    // into the rows.
    void BuildIt(const char16_t* name = u"打印客户") { Build(name, Day(2026, 3, 1), Day(2030, 12, 31)); }
    // Builds the variables without opening the designer, with the partner's name taken from the
    // box. The count starts at -1, so a call that leaves it untouched fails even where 0 entries
    // are expected.
    PrintVariableMap Fill(int expectedEntries)
    {
        PrintVariableMap vars;
        int entries = -1;
        CString partner;
        dlg->m_edPartner.GetWindowText(partner);
        EXPECT_TRUE(dlg->BuildPrintVariables(partner, vars, entries, dlg->Mode())) << Utf8(ShownText());
        EXPECT_EQ(entries, expectedEntries);
        return vars;
    }

    using Job = DesignerJob;
    // Runs the print as the buttons do; the designer is read, left at leaveCopies copies and closed.
    Job Print(int button, int leaveCopies)
    {
        return RunDesigner(
            dlg->Texts().pszPrintTitle, [&] { Click(button); },
            [leaveCopies](CPrintDlg& designer) { designer.m_copies = leaveCopies; });
    }

    int cola = 0;
    int customer = 0;
    std::filesystem::path settingsFolder;
    CString workPath;
    CString settings;
};

TEST_F(StatementOutput, PrintAndPreviewHandTheDesignerTheStatementWithOneCopyEachTime)
{
    const struct {
        const char16_t* mode;
        const char* file;
        const char* noteType;
        const char* title;
    } cases[] = {
        {u"应收", "RecAccountChecking.ndf", "应收对账单", "应收对账单打印"},
        {u"应付", "PayAccountChecking.ndf", "应付对账单", "应付对账单打印"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Open(c.mode);
        BuildIt();
        // Two sale rows, their three lines and the receipt make six; the February bill is counted
        // in the opening row alone.
        ASSERT_EQ(dlg->m_nBuiltRows, 6) << "three bills, one with two lines, and a receipt";
        // Left at 3 copies on purpose: the print below must start from 1 again and not from what
        // the preview was closed with.
        const Job preview = Print(D::IDC_PREVIEW, 3);
        ASSERT_TRUE(preview.seen) << Utf8(ShownText());
        EXPECT_EQ(preview.startMode, 4);
        EXPECT_EQ(preview.entries, 7) << "the opening row and every row the build wrote";
        EXPECT_EQ(preview.copies, 1);
        EXPECT_EQ(Utf8(preview.file), c.file);
        EXPECT_EQ(Utf8(preview.noteType), c.noteType);
        EXPECT_EQ(Utf8(preview.title), c.title);
        EXPECT_EQ(Value(preview.vars, "-1|CompanyName"), "打印客户");

        const Job print = Print(D::IDC_PRINT, 3);
        ASSERT_TRUE(print.seen);
        EXPECT_EQ(print.startMode, 2);
        EXPECT_EQ(print.copies, 1) << "the copies the designer was left at are not kept";
        dlg->DestroyWindow();
    }
}

TEST_F(StatementOutput, ThePrintedStatementClosesOnThePartnersStoredBalance)
{
    Open();
    Json::Value shop;
    // The expected name comes from the store itself, so the test does not depend on what the shop
    // is called.
    ASSERT_TRUE(Direct([&] { return client.ReadShopInfo(shop); }));
    for (int symbol : {0, 1}) {
        SCOPED_TRACE(symbol);
        // Changed while the page stays open, with a new build and fill after it. The amounts are
        // the same in both passes; the type of the row amounts is what differs.
        g_pMainDlg->m_nIsUseSymbol = symbol;
        BuildIt();
        const PrintVariableMap vars = Fill(7);
        // Applies to the amounts and prices in the rows. The three sums below are varMoneyfloat
        // under either option, and a quantity is varCountfloat.
        const std::string money = symbol ? "varMoneyfloat" : "varchar";
        EXPECT_EQ(Var(vars, "-1|StoreName"), Utf8(JsonText(JsonMember(shop, "name"))) + "|varchar");
        EXPECT_EQ(Var(vars, "-1|BillSdt"), "2026-03-01|varchar");
        EXPECT_EQ(Var(vars, "-1|BillEdt"), "2030-12-31|varchar");
        EXPECT_EQ(Var(vars, "1|ProductName"), "期初|varchar");
        EXPECT_EQ(Var(vars, "1|EndAmount"), "50.00|" + money) << "the balance before the period";
        // Row 2 the first bill, 3 and 4 its lines, 5 the second bill of that day, 6 its line, 7 the receipt.
        EXPECT_EQ(Var(vars, "2|BillDate"), "2026-03-05|varchar");
        // The grid shows date, kind and number in one text, parted by blanks; what follows the
        // last blank is the bill's number.
        EXPECT_EQ(Value(vars, "2|BillCode"), Cell(kColCode, 2).substr(Cell(kColCode, 2).rfind(' ') + 1));
        EXPECT_EQ(Var(vars, "2|AddAmount"), "40.00|" + money);
        EXPECT_EQ(Var(vars, "2|GetAmount"), "10.00|" + money);
        // 50 + 40 - 10 = 80.
        EXPECT_EQ(Var(vars, "2|EndAmount"), "80.00|" + money);
        EXPECT_EQ(Var(vars, "2|Remark"), "首单|varchar");
        EXPECT_EQ(Var(vars, "3|ProductName"), "可乐|varchar");
        EXPECT_EQ(Var(vars, "3|OutCount"), "4.00|varCountfloat");
        EXPECT_EQ(Var(vars, "3|SalePrice"), "2.50|" + money);
        EXPECT_EQ(Var(vars, "4|UnitName"), "箱|varchar");
        EXPECT_EQ(Var(vars, "5|BillDate"), "|varchar") << "the same day as the bill before";
        EXPECT_EQ(Var(vars, "7|BillDate"), "2026-03-08|varchar");
        // 80 + 6 for the second bill, less the receipt of 40.25, is 45.75.
        EXPECT_EQ(Var(vars, "7|EndAmount"), "45.75|" + money);
        EXPECT_EQ(Var(vars, "8|RowNo"), "(none)");
        EXPECT_EQ(Var(vars, "-1|SumAddAmount"), "46.00|varMoneyfloat");
        EXPECT_EQ(Var(vars, "-1|SumGetAmount"), "50.25|varMoneyfloat");
        // The sums agree with the rows: 50 + 46.00 - 50.25 = 45.75, where 50.25 is the 10 paid on
        // the bill and the 40.25 received.
        EXPECT_EQ(Var(vars, "-1|SumEndAmount"), "45.75|varMoneyfloat");
        EXPECT_EQ(Value(vars, "-1|SumEndAmount"), Utf8(CUtils::FormatNumber(StoredBalance(customer), 2)));
        EXPECT_EQ(Value(vars, "-1|SumEndAmount"), Cell(kColEnd, 7)) << "the grid's last balance";
    }
}

TEST_F(StatementOutput, TheOldTemplateFieldsFollowTheSettingOnTheReceivableStatementOnly)
{
    const struct {
        const char16_t* mode;
        const char16_t* setting; // nullptr: not set
        bool oldFields;
    } cases[] = {
        {u"应收", nullptr, true},
        {u"应收", u"0", true},
        {u"应收", u"1", false},
        {u"应付", u"1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.mode) + "/" + (c.setting ? Utf8(c.setting) : "none"));
        // A null value deletes the key, so "not set" is tested as a missing key and not as an
        // empty one.
        WritePrivateProfileString(u"SYSCONFIG", u"UseNewTemplate", c.setting, settings);
        Open(c.mode);
        BuildIt();
        const PrintVariableMap vars = Fill(7);
        // Row 2 is a bill row. The setting decides whether it has these two fields at all, not
        // whether they are blank.
        EXPECT_EQ(Var(vars, "2|ProductName") != "(none)", c.oldFields);
        EXPECT_EQ(Var(vars, "2|SaleAmount") != "(none)", c.oldFields);
        if (c.oldFields) {
            EXPECT_EQ(Value(vars, "2|ProductName"), Cell(kColCode, 2));
        }
        EXPECT_EQ(Value(vars, "3|ProductName"), "可乐") << "the lines' own fields whatever the setting";
        dlg->DestroyWindow();
    }
}

TEST_F(StatementOutput, EveryRowTheBuildWroteIsPrintedAndNoneBelow)
{
    Open();
    BuildIt();
    // Opening row, six built rows, then the totals in row 8.
    ASSERT_EQ(dlg->m_nTotalsRow, 8);
    // Changed in the grid after the build: the print takes its text from the cells, and a blank
    // name must neither end the printed rows nor drop its own.
    SetCell(kColName, 3, u"");     // a line of no name in the middle
    SetCell(kColName, 9, u"残留"); // text below the totals
    SetCell(kColEnd, 9, u"999");
    const PrintVariableMap vars = Fill(7);
    EXPECT_EQ(Var(vars, "3|ProductName"), "|varchar");
    EXPECT_EQ(Var(vars, "4|UnitName"), "箱|varchar") << "the rows after it are printed";
    EXPECT_EQ(Var(vars, "7|RowNo"), "7|varchar");
    EXPECT_EQ(Var(vars, "8|RowNo"), "(none)") << "the totals row is no printed row";
    EXPECT_EQ(Var(vars, "9|RowNo"), "(none)");
}

TEST_F(StatementOutput, APeriodWithoutBillsPrintsItsOpeningAndClosesOnNothing)
{
    Open();
    // All four bookings lie before April, so the opening is the full 45.75 and the totals follow
    // it directly in row 2.
    Build(u"打印客户", Day(2026, 4, 1), Day(2026, 4, 30));
    ASSERT_EQ(Cell(kColCode, 2), "合计");
    ASSERT_TRUE(Enabled(D::IDC_PRINT));
    const PrintVariableMap vars = Fill(1);
    EXPECT_EQ(Value(vars, "1|EndAmount"), "45.75");
    EXPECT_EQ(Var(vars, "2|RowNo"), "(none)");
    // With no bill in the period the closing sum is 0.00; it is not filled from the opening in row
    // 1.
    EXPECT_EQ(Value(vars, "-1|SumEndAmount"), "0.00");
    EXPECT_EQ(Value(vars, "-1|SumAddAmount"), "0.00");
}

// A build that stopped (here: an unknown name) leaves the buttons as they were
// but no statement in the grid: the print does not open.
TEST_F(StatementOutput, AGridWithoutItsStatementIsNotPrinted)
{
    Open();
    BuildIt();
    // The good build before it matters: it enables the buttons, which the failed build leaves
    // alone.
    BuildIt(u"无此单位");
    ASSERT_TRUE(Enabled(D::IDC_PRINT));
    // BuildPrintVariables still returns true here; the count of 0 is what tells that there is
    // nothing to print.
    const PrintVariableMap vars = Fill(0);
    EXPECT_EQ(Var(vars, "1|RowNo"), "(none)");
}

TEST_F(StatementOutput, TheExportWritesTheGridAndReadsBack)
{
    Open();
    BuildIt();
    const std::filesystem::path dir = ExportFolder("statement-export");
    const CString path = platform::Utf8ToWide((dir / "statement.xlsx").string());
    const auto [requests, opened] = RunExport(path, [&] { Click(D::IDC_EXPORT); });

    ASSERT_EQ(requests.size(), 1u);
    const std::string proposed = Utf8(requests[0].fileName);
    // Tests the start of the proposed name alone; what follows the underscore is left open.
    EXPECT_EQ(proposed.rfind("应收对账单_", 0), 0u) << proposed;
    ASSERT_EQ(opened.size(), 1u);
    const ReadBack sheet = ReadSheet(Utf8(path));
    ASSERT_TRUE(sheet.ok);
    // Whole cell texts for the words, and one joined string for the amounts and for the failure
    // message.
    std::set<std::string> texts;
    std::string all;
    for (const auto& [at, text] : sheet.cells) {
        texts.insert(text);
        all += text + "|";
    }
    for (const std::string& expected :
         {std::string("品名规格"), std::string("期末应收款"), std::string("2026-03-01 期初"), Cell(kColCode, 2),
          std::string("可乐"), std::string("合计")})
        EXPECT_EQ(texts.count(expected), 1u) << expected << " in " << all;
    // Looked for as parts of the joined text, so an amount passes whether the sheet holds it as 80
    // or as 80.00.
    for (const char* amount : {"50", "80", "45.75", "50.25"})
        EXPECT_NE(all.find(amount), std::string::npos) << amount << " in " << all;
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

} // namespace
} // namespace oxa::test
