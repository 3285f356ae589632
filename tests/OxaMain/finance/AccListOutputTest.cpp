// The money-flow book's print, preview, export and report link: the printed
// lines over plain values (the balance run on from what is printed, the sums,
// the types by the symbol option), the lines the page takes from its grid (every
// movement of the last reload, none of the stale rows below), the designer's job
// and its page count, the export read back, and the shipped templates.
#include "AccListRig.h"
#include "DesignerJob.h"
#include "ExportRun.h"
#include "MainWithTabs.h"
#include "finance/AccReportDlg.h"
#include "ModalScript.h"

#include "../bills/ExportReadBack.h"
#include "../bills/TemplateCitations.h"
#include "print/PrintDlg.h"
#include "print/PrintFieldFeed.h"

#include <platform/Process.h>
#include <platform/mfc/FileDialog.h>

#include <gtest/gtest.h>

#include "NoteLayout.h"
#include "NotePainter.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace oxa::test {
namespace {

// Printed values are compared as UTF-8, so expected texts can be written as plain literals.
std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// "value|type" of a variable, "(none)" when it is not there.
std::string Var(const PrintVariableMap& vars, const std::string& key)
{
    // A lookup with find() leaves the map unchanged. A missing variable gives "(none)", while one
    // with an empty value gives "|varchar", so the tests can tell the two apart.
    const auto it = vars.find(CString(platform::Utf8ToWide(key)));
    return it == vars.end() ? std::string("(none)") : U8(it->second);
}

std::string Value(const PrintVariableMap& vars, const std::string& key)
{
    // Splits at the last "|", so a value that contains one itself stays whole. "(none)" has no "|"
    // and comes back unchanged, because rfind then gives npos and substr takes the full text.
    const std::string v = Var(vars, key);
    return v.substr(0, v.rfind('|'));
}

std::string Type(const PrintVariableMap& vars, const std::string& key)
{
    // For "(none)" the npos plus 1 wraps to 0, so this too returns the full text and a missing
    // variable cannot pass for a type.
    const std::string v = Var(vars, key);
    return v.substr(v.rfind('|') + 1);
}

std::string Key(int line, const char* name)
{
    return std::to_string(line) + "|" + name;
}

moneyflow::PrintedMovement Movement(const char16_t* code, double income, double expense)
{
    // Date, remark, partner and item are the same for every movement made here; the tests vary the
    // number and the two amounts.
    moneyflow::PrintedMovement m;
    m.strDate = u"2026-03-05";
    m.strCode = code;
    m.strRemark = u"备注";
    m.strPartner = u"张记便利店";
    m.strItem = u"房租";
    m.dIncome = income;
    m.dExpense = expense;
    return m;
}

// ---- the printed lines over plain values ----

TEST(MoneyFlowRules, PrintLinesWithoutMovementsAreTheOpeningAlone)
{
    PrintVariableMap vars;
    const moneyflow::PrintedSums sums = moneyflow::PutBookLines(vars, 1000.5, {}, true, u"%.02f");
    moneyflow::PutBookTotals(vars, u"2026-03-01", u"2026-03-31", sums, u"%.02f");
    // The opening counts as a line, so the count is one more than the number of movements.
    EXPECT_EQ(sums.nLines, 1);
    EXPECT_EQ(Var(vars, "1|RowNo"), "1|varchar");
    EXPECT_EQ(Var(vars, "1|AccountDesp"), "期初结存|varchar");
    EXPECT_EQ(Var(vars, "1|Balance"), "1000.50|varMoneyfloat");
    EXPECT_EQ(Var(vars, "1|InAmount"), "(none)") << "the opening line has only its balance";
    EXPECT_EQ(Var(vars, "2|RowNo"), "(none)");
    EXPECT_EQ(Var(vars, "-1|SumInAmount"), "0.00|varMoneyfloat");
    EXPECT_EQ(Var(vars, "-1|SumOutAmount"), "0.00|varMoneyfloat");
    // With nothing to add or take away, the closing balance is the opening one.
    EXPECT_EQ(Var(vars, "-1|SumBalance"), "1000.50|varMoneyfloat");
    EXPECT_EQ(Var(vars, "-1|AccountSdt"), "2026-03-01|varchar");
    EXPECT_EQ(Var(vars, "-1|AccountEdt"), "2026-03-31|varchar");
}

// Rounding comes before adding: each amount is first brought to the two decimals it prints with.
// After 0.004 in and 0.006 out the balance is 170.50 + 0.00 - 0.01 = 170.49; adding the raw
// amounts would give 170.498 and print 170.50. A reader who adds up the paper must get the printed
// sums.
TEST(MoneyFlowRules, PrintLinesRunTheBalanceOnFromThePrintedAmounts)
{
    // Each line: the movement, then what line k prints for 收入, 支出 and 结余.
    const struct {
        moneyflow::PrintedMovement movement;
        const char* income;
        const char* expense;
        const char* balance;
    } lines[] = {
        {Movement(u"SZD-1", 150.5, 0), "150.50", "0.00", "250.50"},
        {Movement(u"", 0, 80), "0.00", "80.00", "170.50"}, // no number: still a line
        {Movement(u"SZD-3", 0.004, 0), "0.00", "0.00", "170.50"},
        {Movement(u"SZD-4", 0, 0.006), "0.00", "0.01", "170.49"},
        {Movement(u"SZD-5", 0, 300), "0.00", "300.00", "-129.51"},
        {Movement(u"SZD-6", 129.51, 0), "129.51", "0.00", "0.00"},
    };
    std::vector<moneyflow::PrintedMovement> movements;
    for (const auto& l : lines)
        movements.push_back(l.movement);
    // Ten times 0.1 is no exact 1 in binary: the sums add what is printed.
    for (int i = 0; i < 10; ++i)
        movements.push_back(Movement(u"SZD-X", 0.1, 0));

    // The movements are now the six of the table and ten of 0.1, which makes 17 lines with the
    // opening.
    PrintVariableMap vars;
    const moneyflow::PrintedSums sums = moneyflow::PutBookLines(vars, 100, movements, true, u"%.02f");
    moneyflow::PutBookTotals(vars, u"a", u"b", sums, u"%.02f");
    EXPECT_EQ(sums.nLines, 1 + static_cast<int>(movements.size()));
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        const int k = static_cast<int>(i) + 2;
        SCOPED_TRACE(k);
        EXPECT_EQ(Value(vars, Key(k, "RowNo")), std::to_string(k));
        EXPECT_EQ(Value(vars, Key(k, "BillCode")), U8(lines[i].movement.strCode));
        EXPECT_EQ(Value(vars, Key(k, "InAmount")), lines[i].income);
        EXPECT_EQ(Value(vars, Key(k, "OutAmount")), lines[i].expense);
        EXPECT_EQ(Value(vars, Key(k, "Balance")), lines[i].balance);
    }
    EXPECT_EQ(Value(vars, "2|AccountDate"), "2026-03-05");
    EXPECT_EQ(Value(vars, "2|AccountDesp"), "备注");
    EXPECT_EQ(Value(vars, "2|CompanyName"), "张记便利店");
    EXPECT_EQ(Value(vars, "2|ProjectName"), "房租");
    const int last = sums.nLines;
    // The table ends at 0.00 and ten times 0.10 follow, so the last line must show exactly 1.00.
    EXPECT_EQ(Value(vars, Key(last, "Balance")), "1.00");
    // 150.50 + 129.51 + 1.00 = 281.01 came in and 80.00 + 0.01 + 300.00 = 380.01 went out.
    // Together with the opening 100 this gives the closing 1.00.
    EXPECT_EQ(Value(vars, "-1|SumInAmount"), "281.01");
    EXPECT_EQ(Value(vars, "-1|SumOutAmount"), "380.01");
    EXPECT_EQ(Value(vars, "-1|SumBalance"), Value(vars, Key(last, "Balance")));
    // There must be no line after the last one, as it would print as an empty or false row.
    EXPECT_EQ(Var(vars, Key(last + 1, "RowNo")), "(none)");
}

TEST(MoneyFlowRules, PrintAmountTypesFollowTheSymbolOptionWhileTheSumsStayMoney)
{
    for (bool symbol : {false, true}) {
        SCOPED_TRACE(symbol);
        PrintVariableMap vars;
        const auto sums = moneyflow::PutBookLines(vars, 10, {Movement(u"SZD-1", 5, 0)}, symbol, u"%.02f");
        moneyflow::PutBookTotals(vars, u"a", u"b", sums, u"%.02f");
        // The option changes only the type, not the value: without the symbol the amounts of the
        // lines go out as plain text. Sums, numbers and dates keep their types under both
        // settings, which the two loops below check.
        const std::string amount = symbol ? "varMoneyfloat" : "varchar";
        for (const char* key : {"1|Balance", "2|InAmount", "2|OutAmount", "2|Balance"})
            EXPECT_EQ(Type(vars, key), amount) << key;
        for (const char* key : {"-1|SumInAmount", "-1|SumOutAmount", "-1|SumBalance"})
            EXPECT_EQ(Type(vars, key), "varMoneyfloat") << key;
        for (const char* key : {"1|RowNo", "2|RowNo", "2|BillCode", "-1|AccountSdt"})
            EXPECT_EQ(Type(vars, key), "varchar") << key;
    }
}

// ---- the page ----

class AccListOutput : public AccListRig {
  protected:
    // The cells are borrowed pointers, so the texts behind them must live until WriteBook() has
    // written them.
    struct Row {
        const char16_t* date;
        const char16_t* code;
        const char16_t* remark;
        const char16_t* income;
        const char16_t* expense;
        const char16_t* balance;
    };
    // The grid as a reload leaves it: the opening balance in row 2, the movements
    // from row 3, the closing balance in row 1; m_nMovementRows the movements.
    void WriteBook(const char16_t* opening, const std::vector<Row>& rows, const char16_t* closing)
    {
        // Two rows stand above the movements and two spare ones below, where a test can put stale
        // rows. Three movements need 7 rows: they fill 3 to 5, and 6 and 7 are free.
        const long needed = 2 + static_cast<long>(rows.size()) + 2;
        if (SSGetMaxRows(grid) < needed)
            SSSetMaxRows(grid, needed);
        // Clears the whole grid, so nothing of an earlier pass or of the page's own loading is
        // taken for part of this book.
        SSClearDataRange(grid, 1, 1, 14, SSGetMaxRows(grid));
        SetCell(3, 2, u"期初结存");
        SetCell(8, 2, opening);
        long r = 3;
        for (const Row& row : rows) {
            SetCell(1, r, row.date);
            SetCell(2, r, row.code);
            SetCell(3, r, row.remark);
            SetCell(4, r, u"张记便利店");
            SetCell(5, r, u"房租");
            SetCell(6, r, row.income);
            SetCell(7, r, row.expense);
            SetCell(8, r, row.balance);
            ++r;
        }
        // Only the closing balance goes into row 1. A test that needs the sums of income and
        // expense there sets columns 6 and 7 itself.
        SetCell(8, 1, closing);
        // This count tells the page where the movements end. Rows beyond it must not be printed,
        // whatever they contain.
        dlg->m_nMovementRows = static_cast<int>(rows.size());
    }
    // Rows below the last reload's, left by an earlier reload with more movements.
    void WriteStaleRow(long row)
    {
        // Written after WriteBook() and without raising the movement count. The row looks like a
        // true movement, so only the count can keep it off the paper.
        SetCell(1, row, u"2026-02-01");
        SetCell(2, row, u"SZD-STALE");
        SetCell(6, row, u"999");
        SetCell(8, row, u"9999");
    }
    PrintVariableMap Fill(int expectedLines)
    {
        // Fills the variables for March 2026 and checks the line count, which includes the
        // opening. It starts at -1, so a call that leaves it unset cannot pass for an empty book.
        PrintVariableMap vars;
        int lines = -1;
        EXPECT_TRUE(dlg->FillPrintVariables(u"2026-03-01", u"2026-03-31", vars, lines)) << Utf8(ShownText());
        EXPECT_EQ(lines, expectedLines);
        return vars;
    }

    using Job = DesignerJob;
    // Runs the print as the buttons do; the designer is read, given the page
    // count the operator would leave in it, and closed.
    Job Print(int button, int leaveCopies)
    {
        // The designer opens as a modal window, so it is handled from inside the click. The job
        // keeps the page count found in it, and only then is leaveCopies put in its place.
        return RunDesigner(
            u"资金流水单打印", [&] { Click(button); },
            [leaveCopies](CPrintDlg& designer) { designer.m_copies = leaveCopies; });
    }

    CString Today() const { return CTime::GetCurrentTime().Format(u"%Y-%m-%d"); }
    int NewItem(const CString& name, int kind)
    {
        // The item is made through the same client as the entries of the test. Kind 1 is income, 2
        // is expense.
        Json::Value reply;
        EXPECT_TRUE(client.AddProject(name, u"", kind, 1, reply)) << Utf8(ShownText());
        return JsonInt(JsonMember(reply, "id"));
    }
};

TEST_F(AccListOutput, PrintsEveryMovementOfTheLastReloadAndNoStaleRow)
{
    Open();
    Json::Value shop;
    // The shop's data is read from the store, so the printed name is compared with what is really
    // stored there.
    ASSERT_TRUE(Direct([&] { return client.ReadShopInfo(shop); }));
    for (int symbol : {0, 1}) {
        SCOPED_TRACE(symbol);
        // The option belongs to the main window and not to the page, so each test that checks
        // amount types sets it before filling.
        g_pMainDlg->m_nIsUseSymbol = symbol;
        // The second movement has no number: it is printed, and the rows after it too.
        WriteBook(u"1000",
                  {{u"2026-03-02", u"SZD-20260302-0001", u"房租", u"", u"300", u"700"},
                   {u"2026-03-03", u"", u"无单号", u"50.5", u"", u"750.5"},
                   {u"2026-03-04", u"SKD-20260304-0001", u"收款", u"120", u"", u"870.5"}},
                  u"870.5");
        // The movements end in row 5, so these two rows follow them directly without a gap.
        // Printing until the first empty row would take them along.
        WriteStaleRow(6);
        WriteStaleRow(7);
        const PrintVariableMap vars = Fill(4);
        const std::string amount = symbol ? "varMoneyfloat" : "varchar";

        EXPECT_EQ(Var(vars, "1|AccountDesp"), "期初结存|varchar");
        EXPECT_EQ(Var(vars, "1|Balance"), "1000.00|" + amount);
        EXPECT_EQ(Var(vars, "2|RowNo"), "2|varchar");
        EXPECT_EQ(Var(vars, "2|AccountDate"), "2026-03-02|varchar");
        EXPECT_EQ(Var(vars, "2|BillCode"), "SZD-20260302-0001|varchar");
        EXPECT_EQ(Var(vars, "2|AccountDesp"), "房租|varchar");
        EXPECT_EQ(Var(vars, "2|CompanyName"), "张记便利店|varchar");
        EXPECT_EQ(Var(vars, "2|ProjectName"), "房租|varchar");
        // The cell is empty in the grid, but the paper shows an amount in both columns of every
        // movement.
        EXPECT_EQ(Var(vars, "2|InAmount"), "0.00|" + amount) << "an empty 收入 prints 0.00";
        EXPECT_EQ(Var(vars, "2|OutAmount"), "300.00|" + amount);
        EXPECT_EQ(Var(vars, "2|Balance"), "700.00|" + amount);
        // The number is missing, yet the variable must be there with an empty value. Stopping at
        // the first row without a number would lose this movement and the one after it.
        EXPECT_EQ(Var(vars, "3|BillCode"), "|varchar");
        EXPECT_EQ(Var(vars, "3|InAmount"), "50.50|" + amount);
        EXPECT_EQ(Var(vars, "3|OutAmount"), "0.00|" + amount);
        EXPECT_EQ(Var(vars, "4|BillCode"), "SKD-20260304-0001|varchar");
        EXPECT_EQ(Var(vars, "4|Balance"), "870.50|" + amount);
        EXPECT_EQ(Var(vars, "5|RowNo"), "(none)") << "the rows below the last reload's are not printed";
        // Only the movements count: 50.50 + 120.00 came in. The opening 1000 less 300 and plus
        // 170.50 makes the 870.50 of the closing balance.
        EXPECT_EQ(Var(vars, "-1|SumInAmount"), "170.50|varMoneyfloat");
        EXPECT_EQ(Var(vars, "-1|SumOutAmount"), "300.00|varMoneyfloat");
        EXPECT_EQ(Var(vars, "-1|SumBalance"), "870.50|varMoneyfloat") << "the closing 结余";
        EXPECT_EQ(Var(vars, "-1|AccountSdt"), "2026-03-01|varchar");
        EXPECT_EQ(Var(vars, "-1|AccountEdt"), "2026-03-31|varchar");
        EXPECT_EQ(Var(vars, "-1|StoreName"), U8(JsonText(JsonMember(shop, "name"))) + "|varchar");
        // Address and link may be empty in the store, so the test asks only that the variables are
        // there.
        EXPECT_NE(Var(vars, "-1|StoreAddr"), "(none)");
        EXPECT_NE(Var(vars, "-1|StoreLink"), "(none)");
    }
}

TEST_F(AccListOutput, ABookWithoutMovementsPrintsItsOpeningLine)
{
    Open();
    g_pMainDlg->m_nIsUseSymbol = 1;
    // An overdrawn account has a negative opening, and its sign must survive into the line and the
    // closing balance.
    WriteBook(u"-42.5", {}, u"-42.5");
    WriteStaleRow(3); // an earlier reload's first movement
    const PrintVariableMap vars = Fill(1);
    EXPECT_EQ(Var(vars, "1|Balance"), "-42.50|varMoneyfloat");
    EXPECT_EQ(Var(vars, "2|RowNo"), "(none)");
    EXPECT_EQ(Var(vars, "-1|SumInAmount"), "0.00|varMoneyfloat");
    EXPECT_EQ(Var(vars, "-1|SumOutAmount"), "0.00|varMoneyfloat");
    EXPECT_EQ(Var(vars, "-1|SumBalance"), "-42.50|varMoneyfloat");
}

// The page's own reload of a real store: every line it wrote is printed with the
// grid's 结余, and the print closes on the account's stored balance.
TEST_F(AccListOutput, AReloadedBookPrintsItsLinesAndClosesOnTheStoredBalance)
{
    Open();
    const int rent = NewItem(u"房租", 2);
    const int sideline = NewItem(u"废品回收", 1);
    Json::Value reply;
    // The entries are dated today because the test sets no period of its own and reads the page's
    // default one.
    ASSERT_TRUE(client.AddIncomeExpense(sideline, Today(), 0, kCashAccount, u"150.5", u"纸箱", reply))
        << Utf8(ShownText());
    ASSERT_TRUE(client.AddIncomeExpense(rent, Today(), 0, kCashAccount, u"300", u"三月房租", reply))
        << Utf8(ShownText());
    ASSERT_TRUE(client.AddTransfer(Today(), bank, kCashAccount, u"80.25", u"存银行", reply)) << Utf8(ShownText());
    g_pMainDlg->m_nIsUseSymbol = 1;
    // Reloads the book, since the entries were stored through the client and the grid does not
    // know them yet.
    dlg->OnStatistics();
    Settle();
    // The store may hold other movements of the account, so the test asks for at least its own
    // three and takes the real number from the page.
    ASSERT_GE(dlg->m_nMovementRows, 3);

    const PrintVariableMap vars = Fill(1 + dlg->m_nMovementRows);
    for (int k = 2; k <= 1 + dlg->m_nMovementRows; ++k) {
        SCOPED_TRACE(k);
        const long row = k + 1;
        EXPECT_EQ(Value(vars, Key(k, "BillCode")), U8(CellText(2, row)));
        // The printed balance is worked out line by line from the amounts, while the grid holds
        // the one the reload wrote. This check keeps the two from drifting apart.
        EXPECT_EQ(Value(vars, Key(k, "Balance")), U8(CUtils::GetCellFloatText(grid, 8, row, 2)));
    }
    EXPECT_EQ(Value(vars, "1|Balance"), U8(CUtils::GetCellFloatText(grid, 8, 2, 2)));
    const CString closing = CUtils::GetCellFloatText(grid, 8, 1, 2);
    EXPECT_EQ(Value(vars, "-1|SumBalance"), U8(closing));
    // The stored balance comes from the account itself and not from the grid, so an error shared
    // by grid and print would still be found here.
    const double stored = Direct([&] { return AccountBalance(kCashAccount); });
    EXPECT_EQ(Value(vars, "-1|SumBalance"), U8(CUtils::FormatNumber(stored, 2)));
    EXPECT_EQ(Value(vars, "-1|SumOutAmount"), U8(CUtils::GetCellFloatText(grid, 7, 1, 2)));
}

TEST_F(AccListOutput, PrintAndPreviewRunTheDesignerAndKeepItsPageCount)
{
    Open();
    WriteBook(u"10", {{u"2026-03-02", u"SZD-1", u"房租", u"", u"3", u"7"}}, u"7");
    // The preview opens with a page count of 1 and is closed with 3 left in it. The print after it
    // must then start from 3.
    const Job preview = Print(CAccListDlg::IDC_PREVIEW, 3);
    ASSERT_TRUE(preview.seen) << Utf8(ShownText());
    // The buttons differ in the start mode alone, 4 for the preview and 2 for the print; both hand
    // over the same lines.
    EXPECT_EQ(preview.startMode, 4);
    // One movement and the opening line make two entries.
    EXPECT_EQ(preview.entries, 2);
    EXPECT_EQ(preview.copies, 1) << "1 when the page opens";
    EXPECT_EQ(U8(preview.file), "AccItemBill.ndf");
    EXPECT_EQ(U8(preview.noteType), "资金流水");
    EXPECT_EQ(U8(preview.title), "资金流水单打印");
    EXPECT_EQ(Value(preview.vars, "2|BillCode"), "SZD-1");
    EXPECT_EQ(Value(preview.vars, "-1|SumBalance"), "7.00");

    const Job print = Print(CAccListDlg::IDC_PRINT, 2);
    ASSERT_TRUE(print.seen);
    EXPECT_EQ(print.startMode, 2);
    EXPECT_EQ(print.copies, 3) << "what the designer held when the preview closed";
    // The page takes the count back from the designer each time it closes, so 2 replaces the 3
    // from the preview.
    EXPECT_EQ(dlg->m_nPrintPages, 2);
}

TEST_F(AccListOutput, ExportWritesTheGridAndReadsBack)
{
    Open();
    WriteBook(u"1000",
              {{u"2026-03-02", u"SZD-20260302-0001", u"房租", u"", u"300", u"700"},
               {u"2026-03-04", u"SKD-20260304-0001", u"收款", u"120", u"", u"820"}},
              u"820");
    // WriteBook() leaves the sums of the top row empty, so they are set here to give the export a
    // complete row.
    SetCell(6, 1, u"120");
    SetCell(7, 1, u"300");

    const std::filesystem::path dir = ExportFolder("money-flow-export");
    const CString path = platform::Utf8ToWide((dir / "book.xlsx").string());
    // Runs the export with the path as the answer to the save dialog. It returns what the dialog
    // was asked for and which files were opened afterwards.
    const auto [requests, opened] = RunExport(path, [&] { Click(CAccListDlg::IDC_EXPORT); });

    ASSERT_EQ(requests.size(), 1u);
    const std::string proposed = Utf8(requests[0].fileName);
    // rfind from position 0 tests whether the name begins with the text. What follows up to the
    // extension is not fixed here.
    EXPECT_EQ(proposed.rfind("资金流水单_", 0), 0u) << proposed;
    EXPECT_EQ(proposed.substr(proposed.size() - 5), ".xlsx") << proposed;
    EXPECT_EQ(Utf8(requests[0].title), "请选择导出文件的保存位置");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], Utf8(path));

    const ReadBack sheet = ReadSheet(Utf8(path));
    ASSERT_TRUE(sheet.ok);
    std::set<std::string> texts;
    // A set holds each text once, so the count is 1 however many cells show it. The partner, for
    // example, stands in both movements.
    for (const auto& [at, text] : sheet.cells)
        texts.insert(text);
    for (const char* expected : {"业务日期", "业务编号", "收入", "支出", "结余", "期初结存", "SZD-20260302-0001",
                                 "SKD-20260304-0001", "张记便利店"})
        EXPECT_EQ(texts.count(expected), 1u) << expected;
    std::string all;
    for (const std::string& t : texts)
        all += t + "|";
    // Amounts are searched for inside the joined texts, because a cell may read "300" or "300.00".
    // The "|" keeps the digits of two cells from forming a number together.
    for (const char* amount : {"300", "820", "1000"})
        EXPECT_NE(all.find(amount), std::string::npos) << amount << " in " << all;
    // The error code keeps a folder that cannot be removed from throwing out of a test that is
    // otherwise done.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

TEST_F(AccListOutput, ReportLinkAndIconOpenTheStatisticsReport)
{
    Open();
    ASSERT_TRUE(ShowMainWithTabs(h.Main()));
    for (int id : {CAccListDlg::IDC_REPORT_LINK, CAccListDlg::IDC_REPORT_ICON}) {
        SCOPED_TRACE(id);
        // Called only to empty what was shown before, so the check after the click sees this
        // click's messages alone.
        ShownText();
        Click(id);
        Settle();
        EXPECT_EQ(Utf8(ShownText()), "");
        EXPECT_NE(dynamic_cast<CAccReportDlg*>(h.Main().FindPage(u"资金统计报告")), nullptr)
            << "no 资金统计报告 was opened";
        // The page has to go before the next pass, or the icon would seem to work by finding the
        // page that the link had opened.
        h.Main().RemovePage(u"资金统计报告");
    }
    CloseMainWindow(h.Main());
}

// A book of more lines than a page: both pages lie within the paper's margins,
// the second goes on with line 19, and the sums print on each page.
TEST_F(AccListOutput, ALongBookPrintsOnTwoPagesWithinThePaper)
{
    using namespace platform::kits::print;
    Open();
    g_pMainDlg->m_nIsUseSymbol = 1;
    std::vector<Row> rows;
    std::vector<CString> codes, balances;
    for (int i = 1; i <= 25; ++i) {
        CString code, balance;
        code.Format(u"SZD-20260305-%04d", i);
        balance.Format(u"%d", 1000 + 10 * i);
        // The strings are kept in these vectors because a Row only points at its texts.
        codes.push_back(code);
        balances.push_back(balance);
    }
    // The pointers are taken only when both vectors are complete. While they grow they may move
    // their strings, and a pointer taken earlier could then lead nowhere.
    for (int i = 0; i < 25; ++i)
        rows.push_back({u"2026-03-05", codes[i].GetString(), u"零星收入", u"10", u"", balances[i].GetString()});
    WriteBook(u"1000", rows, u"1250");
    const PrintVariableMap vars = Fill(26);
    EXPECT_EQ(Value(vars, "-1|SumBalance"), "1250.00");

    const QString path = QStringLiteral(OXA_BIN_DIR "/NoteFiles/AccItemBill.ndf");
    NoteTemplate note;
    ASSERT_TRUE(ReadNoteTemplate(path, note));
    const CString settings = print::PrintSettingsPath(platform::Utf8ToWide(OXA_BIN_DIR), u"资金流水");
    // Two lists from the note type's settings, which FindFieldValue uses together with the
    // variables to answer a field of the template.
    const CString fcodes = print::ReadCitationList(settings, u"FCode");
    const CString fnames = print::ReadCitationList(settings, u"FCitationName");
    NoteJob job;
    job.entries = {26};
    job.orientation = NOTE_LANDSCAPE;
    // The paging asks for each field by name and row. When no value is found the answer is left
    // untouched.
    const std::vector<NotePage> pages = Paginate(note, job, [&](const QString& field, int row, QString& answer) {
        CString found;
        if (print::FindFieldValue(vars, fcodes, fnames, CString(reinterpret_cast<const char16_t*>(field.utf16())), row,
                                  {}, u"", found))
            answer = QString::fromUtf16(found.GetString());
    });
    ASSERT_EQ(pages.size(), 2u);
    const QSizeF paper = PaperSize(note, job);
    for (const NotePage& page : pages) {
        SCOPED_TRACE(page.pageOfCopy);
        std::set<std::string> texts;
        for (const NotePlaced& item : page.items) {
            // Left, right and bottom edges are checked against the margins of the template, with
            // the paper size taken as the job turns it.
            EXPECT_GE(item.x, note.paper.marginLeft);
            EXPECT_LE(item.x + item.width, paper.width() - note.paper.marginRight);
            EXPECT_LE(item.y + item.height, paper.height() - note.paper.marginBottom);
            texts.insert(item.text.toStdString());
        }
        // On the second page the last movement shows 1250.00 as well as the sums. The set makes
        // that a count of 1 on both pages.
        EXPECT_EQ(texts.count("1250.00"), 1u) << "the closing balance under 结余";
        EXPECT_EQ(texts.count(page.pageOfCopy == 1 ? "期初结存" : "SZD-20260305-0018"), 1u);
    }

    // The first page as printed, for the eye.
    const double scale = 0.4; // pixels per 0.1 mm
    // Lengths are in tenths of a millimetre, so 2970 of them become 1188 pixels.
    QImage image(QSize(qRound(paper.width() * scale), qRound(paper.height() * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved, since painting must be
        // finished by then.
        QPainter painter(&image);
        NotePaintOptions options;
        options.toDevice = QTransform::fromScale(scale, scale);
        options.paper = paper;
        PaintNotePage(painter, note, pages[0], options);
    }
    // Saving the image does not make a missing folder, so it is made first.
    std::filesystem::create_directories(OXA_SHOTS_DIR);
    EXPECT_TRUE(image.save(QStringLiteral(OXA_SHOTS_DIR "/money-flow-book-print.png")));
}

// The three money templates ship in both folders, place every variable their
// screens hand over where the field feed asks for it, lie within the paper, and
// are listed in the template centre.
TEST_F(AccListOutput, ShippedTemplatesPlaceEveryVariable)
{
    Open();
    g_pMainDlg->m_nIsUseSymbol = 1;
    WriteBook(u"10", {{u"2026-03-02", u"SZD-1", u"房租", u"", u"3", u"7"}}, u"7");
    // This map is added to in the loop below, which therefore runs over a copy: inserting into the
    // map being walked could upset the loop.
    PrintVariableMap book = Fill(2);
    // The feed is asked about line 1 for every detail field; the opening line has
    // only its balance, so line 1 here carries the movement line's fields too.
    for (const auto& [key, value] : PrintVariableMap(book)) {
        if (U8(key).rfind("2|", 0) == 0)
            book.emplace(u"1" + key.Mid(1), value);
    }

    // The lists' variables by their names: the store, the period, one bill, the total.
    const auto list = [](const char16_t* partner) {
        // The test looks at which names a template places and not at the printed text, so a simple
        // "x" will do for most values.
        PrintVariableMap vars;
        for (const char16_t* name : {u"StoreName", u"StoreAddr", u"StoreLink", u"BeginDate", u"EndDate"})
            CMVGetJsonData::SetPrintVariable(u"-1", name, u"x", u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(u"-1", u"TotalAmount", u"1.00", u"varMoneyfloat", vars);
        for (const char16_t* name : {u"RowNo", u"BillDate", u"BillCode", u"Remark"})
            CMVGetJsonData::SetPrintVariable(u"1", name, u"x", u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(u"1", u"CompanyName", partner, u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(u"1", u"ItemAmount", u"1.00", u"varMoneyfloat", vars);
        return vars;
    };
    const struct {
        const char* file;
        const char* noteType;
        PrintVariableMap vars;
        bool turned;
    } kinds[] = {{"AccItemBill.ndf", "资金流水", book, true},
                 {"RecBillList.ndf", "收款单列表", list(u"张记便利店"), false},
                 {"PayBillList.ndf", "付款单列表", list(u"华联食品批发部"), false}};

    QFile listFile(QStringLiteral(OXA_BIN_DIR "/SysCfg/NoteTypeName.xml"));
    ASSERT_TRUE(listFile.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(listFile.readAll());
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.file);
        const CString noteType = platform::Utf8ToWide(k.noteType);
        const CString settings = print::PrintSettingsPath(platform::Utf8ToWide(OXA_BIN_DIR), noteType);
        const CString codes = print::ReadCitationList(settings, u"FCode");
        const CString names = print::ReadCitationList(settings, u"FCitationName");
        ASSERT_FALSE(codes.IsEmpty());
        for (const char* folder : {"NoteFiles/", "BackupNoteFiles/"}) {
            SCOPED_TRACE(folder);
            const QString path =
                QStringLiteral(OXA_BIN_DIR "/") + QString::fromUtf8(folder) + QString::fromUtf8(k.file);
            const std::set<std::string> cited = CitedVariables(path, k.vars, codes, names);
            for (const auto& [key, value] : k.vars) {
                // The line number is cut off, as a template cites a variable by its name alone:
                // "1|BillCode" and "2|BillCode" both ask for BillCode.
                const std::string name = U8(key).substr(U8(key).find('|') + 1);
                EXPECT_EQ(cited.count(name), 1u) << name << " is not printed";
            }
            platform::kits::print::NoteTemplate note;
            ASSERT_TRUE(platform::kits::print::ReadNoteTemplate(path, note));
            // The book is printed in landscape, so the width and height of its paper change
            // places. The two lists stay upright.
            const int across = k.turned ? note.paper.height : note.paper.width;
            const int down = k.turned ? note.paper.width : note.paper.height;
            // The lower edge of a full page of rows. One more row of the same height must still
            // fit beneath it, above the footer and the bottom margin.
            const int lastRowBottom = note.detail.top + note.detail.rowsPerPage * note.detail.rowHeight;
            EXPECT_LE(lastRowBottom + note.detail.rowHeight, down - note.paper.marginBottom - note.footer.height);
            for (const auto& object : note.objects) {
                EXPECT_LE(object.x + object.width, across - note.paper.marginRight) << object.field.toStdString();
                // Every object is held to the right margin, but only those of the page area are
                // measured against the bottom here.
                if (object.area == platform::kits::print::NoteArea::Page) {
                    EXPECT_LE(object.y + object.height, down - note.paper.marginBottom - note.footer.height)
                        << object.field.toStdString() << object.text.toStdString();
                }
            }
        }
        const QString entry = QStringLiteral("<ItemName>%1</ItemName>").arg(QString::fromUtf8(k.noteType));
        // The search starts at the name of the note type and stops at the end of its entry. A file
        // name listed under another type therefore does not count.
        const qsizetype at = xml.indexOf(entry);
        ASSERT_GE(at, 0);
        const qsizetype end = xml.indexOf(QStringLiteral("</service>"), at);
        EXPECT_TRUE(xml.mid(at, end - at).contains(QStringLiteral("<ItemFileName>%1</ItemFileName>").arg(k.file)));
    }
}

} // namespace
} // namespace oxa::test
