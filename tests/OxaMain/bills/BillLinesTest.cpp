// The bill lines: the arithmetic over plain values, then the item grid's
// notifications, row commands, return sign and purchase-price marks on a real
// screen made from its template.
#include "billentry/BillLines.h"
#include "billentry/BillEditDlg.h"
#include "shell/MVMainDlg.h"

#include "ClientHarness.h"
#include "GuiWait.h"

#include <Widgetry/MessageBox.h>

#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using namespace billlines;
using C = CBillEditDlg::Column;

namespace {

// An absent text means that the calculation leaves that cell alone. It gets a visible marker, so a
// kept cell and a cell set to empty do not compare as equal.
std::string Utf8(const std::optional<CString>& text)
{
    if (!text)
        return "<kept>";
    return QString::fromStdU16String(std::u16string(text->GetString())).toStdString();
}

std::string Utf8(const CString& text)
{
    // The explicit optional picks the overload above; without it this function would call itself
    // without end.
    return Utf8(std::optional<CString>(text));
}

// The decimals stay at their defaults, which the expected texts show as two places for quantities
// and prices.
LineRules Rules(bool bReturn = false, bool bEach = false)
{
    LineRules rules;
    rules.bReturn = bReturn;
    rules.bEachDiscount = bEach;
    return rules;
}

// Expected cell texts of a recalculation; nullptr: the cell is kept.
struct Expected {
    const char* qty;
    const char* baseQty;
    const char* basePrice;
    const char* listPrice;
    const char* rate;
    const char* price;
    const char* amount;
};

void ExpectTexts(const LineTexts& got, const Expected& want)
{
    // A nullptr is turned into the same marker that Utf8 gives for an absent text, so "must not be
    // written" is checked as strictly as a value.
    const auto check = [](const std::optional<CString>& text, const char* expected, const char* what) {
        EXPECT_EQ(Utf8(text), expected ? std::string(expected) : std::string("<kept>")) << what;
    };
    check(got.qty, want.qty, "数量");
    check(got.baseQty, want.baseQty, "基本数量");
    check(got.basePrice, want.basePrice, "基本单价");
    check(got.listPrice, want.listPrice, "原价");
    check(got.ratePercent, want.rate, "折扣率");
    check(got.price, want.price, "折后价");
    check(got.amount, want.amount, "金额");
}

// The line holds the numbers as the cells had them at the edit, and the expected texts are what
// has to be written back. Texts are compared, so a changed number of decimals fails as well.
struct LineCase {
    const char* name;
    LineNumbers line; // qty, list price, rate %, price, amount, ratio
    LineRules rules;
    Expected expected;
};

} // namespace

// One fixture for the whole suite; the screen is made only by the tests that need it.
class BillLines : public ::testing::Test {
  protected:
    void TearDown() override
    {
        // The dialog is destroyed before its owner and before the harness, whose main dialog holds
        // the settings it uses. Tests without a screen come through here with null members.
        if (dlg && dlg->GetSafeHwnd())
            dlg->DestroyWindow();
        dlg.reset();
        if (owner && IsWindow(owner))
            DestroyWindow(owner);
        // The pointer refers into the harness and must not outlive it.
        main = nullptr;
        harness.reset();
        oxa::test::Settle();
    }

    // The arithmetic tests never call this, so they need no store and no windows. The mode is
    // assigned before Create because it belongs to what the dialog is set up for.
    void MakeScreen(const char16_t* mode = u"销售")
    {
        // A store of the test's own: the screen asks for its bill number at once.
        harness = std::make_unique<oxa::test::ClientHarness>();
        main = &harness->Main();
        owner = CreateWindowExW(0, u"Static", u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 500, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
        dlg = std::make_unique<CBillEditDlg>();
        dlg->m_strMode = mode;
        ASSERT_TRUE(dlg->Create(CBillEditDlg::IDD, CWnd::FromHandle(owner)));
        grid = dlg->ItemGrid();
        totals = dlg->TotalGrid();
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(totals, nullptr);
        // The sizes are fixed here, since the row tests count on exactly 11 rows to begin with.
        SSSetMaxCols(grid, 23);
        SSSetMaxRows(grid, 11);
        SSSetMaxCols(totals, 23);
        SSSetMaxRows(totals, 1);
    }

    CString Cell(long col, long row) const
    {
        char16_t buffer[256] = {};
        SSGetData(grid, col, row, buffer);
        return CString(buffer);
    }
    std::string Text(long col, long row) const { return Utf8(Cell(col, row)); }
    std::string Item(int id) const
    {
        CString text;
        dlg->GetDlgItemText(id, text);
        return Utf8(text);
    }
    void Put(long col, long row, const char16_t* text) { SSSetData(grid, col, row, text); }
    // The cells are written directly; the tests send the grid's notification themselves when they
    // want a reaction. The ratio is set to 1, while list price and rate keep what they had, so a
    // test that needs them adds them.
    void Line(long row, const char16_t* name, const char16_t* qty, const char16_t* price, const char16_t* amount)
    {
        Put(C::kColName, row, name);
        Put(C::kColQty, row, qty);
        Put(C::kColPrice, row, price);
        Put(C::kColAmount, row, amount);
        Put(C::kColRatio, row, u"1");
    }
    // The control id travels in wParam, as the grid sends it, and lParam carries the key or a
    // structure. SendMessage returns after the handler has run, so the cells can be checked at
    // once.
    LRESULT Notify(UINT message, LPARAM lParam = 0, WPARAM id = CBillEditDlg::IDC_ITEM_GRID)
    {
        return ::SendMessageW(dlg->m_hWnd, message, id, lParam);
    }
    LRESULT Leave(long col, long row, long newCol, long newRow)
    {
        // The active cell is moved as well, so that it agrees with the cell the message says is
        // being left.
        SSSetActiveCell(grid, col, row);
        // The structure lives on the stack, which is enough because the message is handled before
        // this function returns.
        SS_LEAVECELL leave{col, row, newCol, newRow};
        return Notify(SSM_LEAVECELL, reinterpret_cast<LPARAM>(&leave));
    }

    std::unique_ptr<oxa::test::ClientHarness> harness;
    CMVMainDlg* main = nullptr;
    std::unique_ptr<CBillEditDlg> dlg;
    HWND owner = nullptr;
    HWND grid = nullptr;
    HWND totals = nullptr;
};

// ---- the line arithmetic ----

TEST_F(BillLines, LineRecalculationTables)
{
    // In the first case 5 × 80 % gives a price of 4 and 3 × 4 an amount of 12. The ratio of 12
    // turns 3 pieces into 36 base units at 4 / 12 = 0.33. List price and rate are what the user
    // has just edited, so they are never written back. A return makes quantity and amount negative
    // but leaves prices positive.
    const LineCase cases[] = {
        // 原价 or 折扣率 edited.
        {"list price 5 at 80 %, 3 pieces of 12",
         {3, 5, 80, 0, 0, 12},
         Rules(),
         {"3.00", "36.00", "0.33", nullptr, nullptr, "4.00", "12.00"}},
        {"list price on a return",
         {3, 5, 80, 0, 0, 1},
         Rules(true),
         {"-3.00", "-3.00", "4.00", nullptr, nullptr, "4.00", "-12.00"}},
        {"list price, ratio 0 counts as 1",
         {2, 10, 100, 0, 0, 0},
         Rules(),
         {"2.00", "2.00", "10.00", nullptr, nullptr, "10.00", "20.00"}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectTexts(FromListPrice(c.line, c.rules), c.expected);
    }
}

TEST_F(BillLines, QuantityOrPriceTables)
{
    // The price leads here, and the amount is worked out anew: 5 × 4 = 20, whatever the old amount
    // said. With per-line discounts the list price stays and the rate follows, 4 / 5 = 80 %, while
    // the price cell is kept. Without a list price there is nothing to compare with, so it takes
    // the price and the rate becomes 100. A quantity of 0 still gives a base price, 4 / 6 = 0.67.
    const LineCase cases[] = {
        // Without per-line discounts the list price follows the price; the old amount
        // (for the quantity before the edit) does not move the price.
        {"quantity changed, no per-line discount",
         {5, 4, 100, 4, 4, 1},
         Rules(),
         {"5.00", "5.00", "4.00", "4.00", "100.000000", "4.00", "20.00"}},
        {"no list price yet",
         {2, 0, 0, 3.5, 0, 1},
         Rules(false, true),
         {"2.00", "2.00", "3.50", "3.50", "100.000000", "3.50", "7.00"}},
        {"price below the list price gives the rate",
         {2, 5, 100, 4, 10, 1},
         Rules(false, true),
         {"2.00", "2.00", "4.00", nullptr, "80.000000", nullptr, "8.00"}},
        {"quantity 2 on a return",
         {2, 4, 100, 4, 8, 1},
         Rules(true),
         {"-2.00", "-2.00", "4.00", "4.00", "100.000000", "4.00", "-8.00"}},
        {"a negative quantity on a return stays",
         {-2, 4, 100, 4, -8, 1},
         Rules(true),
         {"-2.00", "-2.00", "4.00", "4.00", "100.000000", "4.00", "-8.00"}},
        {"zero quantity",
         {0, 4, 100, 4, 12, 6},
         Rules(),
         {"0.00", "0.00", "0.67", "4.00", "100.000000", "4.00", "0.00"}},
        {"ratio 12 and price decimals",
         {3, 4, 100, 4, 12, 12},
         Rules(),
         {"3.00", "36.00", "0.33", "4.00", "100.000000", "4.00", "12.00"}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectTexts(FromQtyOrPrice(c.line, c.rules), c.expected);
    }
}

TEST_F(BillLines, AmountTypedGivesThePriceBack)
{
    // Now the amount leads and the price is worked back: 12 / 3 = 4. The price stays positive, so
    // a typed sign moves to the quantity: -12 for 3 pieces gives -3. On a return the amount turns
    // negative instead, 30 becoming -30. With a quantity of 0 nothing can be divided, so the price
    // is 0 and the typed 10.00 stays until the cell is left.
    const LineCase cases[] = {
        {"12.00 for 3", {3, 0, 100, 0, 12, 12}, Rules(), {"3.00", "36.00", "0.33", nullptr, nullptr, "4.00", "12.00"}},
        {"with a list price the rate follows",
         {3, 5, 100, 0, 12, 1},
         Rules(false, true),
         {"3.00", "3.00", "4.00", nullptr, "80.0000", "4.00", "12.00"}},
        {"a negative amount turns the quantity",
         {3, 0, 100, 4, -12, 1},
         Rules(),
         {"-3.00", "-3.00", "4.00", nullptr, nullptr, "4.00", "-12.00"}},
        {"a positive amount for a negative quantity",
         {-3, 0, 100, 4, 12, 1},
         Rules(),
         {"3.00", "3.00", "4.00", nullptr, nullptr, "4.00", "12.00"}},
        {"a positive amount on a return",
         {-3, 0, 100, 0, 30, 1},
         Rules(true),
         {"-3.00", "-3.00", "10.00", nullptr, nullptr, "10.00", "-30.00"}},
        {"zero quantity: price 0, rate kept",
         {0, 5, 80, 4, 10, 1},
         Rules(false, true),
         {"0.00", "0.00", "0.00", nullptr, nullptr, "0.00", "10.00"}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectTexts(FromAmount(c.line, c.rules), c.expected);
    }
}

TEST_F(BillLines, LeavingTheAmount)
{
    // Leaving the amount of a line with quantity 0 resets only the amount. The flag tells the
    // caller about it, since the other cells are kept.
    bool bZero = false;
    ExpectTexts(LeaveAmount({0, 5, 80, 4, 10, 1}, Rules(), &bZero),
                {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "0.00"});
    EXPECT_TRUE(bZero);

    // 10 / 4 gives 2.50. Without per-line discounts the list price follows and the rate goes to
    // 100; with them both are kept, although 2.50 no longer agrees with 5 at 80 %. In the second
    // case the quantity turns to -4, the base quantity is -4 × 2 = -8, and the base price is 2.50
    // / 2 = 1.25.
    const LineCase cases[] = {
        {"10.00 for 4 without list price",
         {4, 0, 0, 0, 10, 1},
         Rules(),
         {nullptr, nullptr, "2.50", "2.50", "100.000000", "2.50", "10.00"}},
        {"negative amount on an out bill",
         {4, 0, 100, 0, -10, 2},
         Rules(),
         {"-4.00", "-8.00", "1.25", "2.50", "100.000000", "2.50", "-10.00"}},
        {"return: the amount turns",
         {-4, 0, 100, 0, 10, 1},
         Rules(true),
         {nullptr, nullptr, "2.50", "2.50", "100.000000", "2.50", "-10.00"}},
        {"per-line discount keeps the list price",
         {4, 5, 80, 0, 10, 1},
         Rules(false, true),
         {nullptr, nullptr, "2.50", nullptr, nullptr, "2.50", "10.00"}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectTexts(LeaveAmount(c.line, c.rules, &bZero), c.expected);
        // The flag is still true from the call before the first case, so this also checks that
        // LeaveAmount clears it and does not merely set it.
        EXPECT_FALSE(bZero);
    }
    // The exact product is 5.995984, which is 6.00 at two decimals.
    EXPECT_EQ(Utf8(KeyAmount(3.004, 1.996, Decimals{})), "6.00");
}

TEST_F(BillLines, ReturnSign)
{
    struct {
        SignedLine line;
        bool bReturn;
        // The second case is already negative and stays so, which means the sign can be applied
        // again without turning it back. In the last case a quantity of 0 has no sign to set, and
        // the amount is left positive too.
        double qty, base, amount;
    } cases[] = {
        {{3, 36, 30}, true, -3, -36, -30},
        {{-3, -36, -30}, true, -3, -36, -30},
        {{3, 36, 30}, false, 3, 36, 30},
        {{0, 0, 5}, true, 0, 0, 5},
    };
    for (auto& c : cases) {
        ApplyReturnSign(c.line, c.bReturn);
        EXPECT_DOUBLE_EQ(c.line.dQty, c.qty);
        EXPECT_DOUBLE_EQ(c.line.dBaseQty, c.base);
        EXPECT_DOUBLE_EQ(c.line.dAmount, c.amount);
    }
}

TEST_F(BillLines, TotalsAndTheSaveTimeFix)
{
    // The values are: whether the line has a name, base quantity, quantity, list price, rate,
    // price and amount. The second line has no rate at all, which is different from a rate of 0.
    std::vector<TotalsLine> lines(4);
    lines[0] = {true, 36, 3, 5, 80.0, 4, 12};
    lines[1] = {true, 2, 2, 0, std::nullopt, 2.5, 5};
    lines[2] = {false, 9, 9, 9, 100.0, 9, 99}; // no name: not counted
    lines[3] = {true, 1, 1, 5, 80.0, 5, 5};    // the price no longer agrees with list price × rate

    // Without the fix the cells are summed as they stand: 36 + 2 + 1 base units, 3 + 2 + 1 pieces
    // and 12 + 5 + 5 = 22.
    const Totals plain = SumLines(lines, false, Decimals{});
    EXPECT_DOUBLE_EQ(plain.dBaseQty, 39);
    EXPECT_DOUBLE_EQ(plain.dQty, 6);
    EXPECT_DOUBLE_EQ(plain.dAmount, 22);
    for (const TotalsFix& fix : plain.fixes)
        EXPECT_FALSE(fix.price || fix.amount);

    const Totals fixed = SumLines(lines, true, Decimals{});
    EXPECT_FALSE(fixed.fixes[0].price || fixed.fixes[0].amount);
    EXPECT_FALSE(fixed.fixes[1].price || fixed.fixes[1].amount) << "no list price: the price stays";
    EXPECT_EQ(Utf8(fixed.fixes[3].price), "4.00");
    EXPECT_EQ(Utf8(fixed.fixes[3].amount), "4.00");
    EXPECT_DOUBLE_EQ(fixed.dAmount, 21);
}

TEST_F(BillLines, HeaderAfterANewTotal)
{
    // An empty rate or one equal to 100 is written back as 100.0000, while another rate is kept as
    // typed. The due is the total at that rate, 100 at 90 giving 90.00. A walk-in partner pays the
    // whole due in cash at once; for a named one the paid amount starts at 0.
    struct {
        const char16_t* total;
        const char16_t* rate;
        bool bWalkIn;
        const char* newRate;
        const char* due;
        const char* paid;
        bool bCash;
    } cases[] = {
        {u"100.00", u"", true, "100.0000", "100.00", "100.00", true},
        {u"100.00", u"100", false, "100.0000", "100.00", "0", false},
        {u"100.00", u"90", false, "<kept>", "90.00", "0", false},
        {u"100.00", u"90.0000", true, "<kept>", "90.00", "90.00", true},
    };
    for (const auto& c : cases) {
        const HeaderAfterTotal header = HeaderForTotal(c.total, c.rate, c.bWalkIn);
        EXPECT_EQ(Utf8(header.rate), c.newRate);
        EXPECT_EQ(Utf8(header.due), c.due);
        EXPECT_EQ(Utf8(header.paid), c.paid);
        EXPECT_EQ(header.bCashAccount, c.bCash);
    }
    EXPECT_EQ(Utf8(DueFromRate(200, u"50", 2)), "100.00");
    // An empty rate counts as 0 here, unlike in HeaderForTotal, where it becomes 100.
    EXPECT_EQ(Utf8(DueFromRate(200, u"", 2)), "0.00");
    EXPECT_EQ(Utf8(RateFromDue(200, 150)), "75.0000");
    // A total of 0 cannot be divided by, so the rate falls back to 100.
    EXPECT_EQ(Utf8(RateFromDue(0, 150)), "100.0000");

    // No name, the prompt text left in the field and the general partner names count as walk-in.
    // The general supplier name does so on a purchase bill but not on a sales bill.
    EXPECT_TRUE(IsWalkInPartner(u"", u"请输入客户名称", u"销售"));
    EXPECT_TRUE(IsWalkInPartner(u"请输入客户名称", u"请输入客户名称", u"销售"));
    EXPECT_TRUE(IsWalkInPartner(u"批发客户", u"请输入客户名称", u"销售"));
    EXPECT_FALSE(IsWalkInPartner(u"零散供应商", u"请输入客户名称", u"销售"));
    EXPECT_TRUE(IsWalkInPartner(u"零散供应商", u"请输入供应商名称", u"进货"));
    EXPECT_FALSE(IsWalkInPartner(u"张三", u"请输入客户名称", u"销售"));
}

// A paid amount the bill carried or the operator typed stays with the lines' changes, only cut to the due.
TEST_F(BillLines, KeptPaidFollowsOnlyAFallingDue)
{
    // The paid amount is limited to the due on the same side of zero: 50 against 40 becomes 40,
    // and -50 against -30 becomes -30. If the due is 0 or has the other sign, the paid amount is
    // 0. An empty text stays empty rather than turning into 0.
    struct {
        const char16_t* total;
        const char16_t* rate;
        const char16_t* paid;
        const char* due;
        const char* newPaid;
    } cases[] = {
        {u"120.00", u"100", u"50.00", "120.00", "50.00"},  // the due grew: paid as it was
        {u"40.00", u"", u"50.00", "40.00", "40.00"},       // fell below it: cut to the due
        {u"120.00", u"90", u"108.00", "108.00", "108.00"}, // exactly the due
        {u"-30.00", u"100", u"-50.00", "-30.00", "-30.00"}, // a return's
        {u"-80.00", u"100", u"-50.00", "-80.00", "-50.00"},
        {u"-10.00", u"100", u"50.00", "-10.00", "0"}, // the due turned to the other sign
        {u"0.00", u"100", u"50.00", "0.00", "0"},
        {u"30.00", u"100", u"0", "30.00", "0"},
        {u"30.00", u"100", u"", "30.00", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(CString(c.total)) + " paid " + Utf8(CString(c.paid)));
        const HeaderAfterTotal header = HeaderForKeptPaid(c.total, c.rate, c.paid);
        EXPECT_EQ(Utf8(header.due), c.due);
        EXPECT_EQ(Utf8(header.paid), c.newPaid);
        EXPECT_FALSE(header.bCashAccount); // its account stays too
    }
    // What the operator typed, against what the screen last wrote.
    EXPECT_FALSE(PaidTyped(u"50", u"50.00"));
    // The comparison is by value, not by text: an empty field equals 0 and 50 equals 50.00, so
    // reformatting alone does not count as typing.
    EXPECT_FALSE(PaidTyped(u"", u"0"));
    EXPECT_TRUE(PaidTyped(u"5", u"50.00"));
    EXPECT_TRUE(PaidTyped(u"30", u""));
}

TEST_F(BillLines, PurchasePriceRules)
{
    // The purchase price comes first, then the selling price. The flag decides whether a selling
    // price of 0 counts as too low, and an equal price is not below.
    EXPECT_TRUE(SellsBelowPurchasePrice(10, 8, false));
    EXPECT_FALSE(SellsBelowPurchasePrice(10, 0, false));
    EXPECT_TRUE(SellsBelowPurchasePrice(10, 0, true));
    EXPECT_FALSE(SellsBelowPurchasePrice(8, 8, true));
}

// ---- the screen ----

TEST_F(BillLines, EditChangeRecalculatesTheLineAndTheHeader)
{
    MakeScreen();
    // With per-line discounts in use, the list price and the rate of a line determine its price.
    // The cells repeat the first case of the list price table.
    main->m_nIsUseEachDiscount = 1;
    Line(1, u"毛巾", u"3", u"", u"");
    Put(C::kColListPrice, 1, u"5");
    Put(C::kColRate, 1, u"80");
    Put(C::kColRatio, 1, u"12");
    // The edited column decides which calculation runs; from the rate the price follows.
    SSSetActiveCell(grid, C::kColRate, 1);

    Notify(SSM_EDITCHANGE);
    EXPECT_EQ(Text(C::kColPrice, 1), "") << "nothing changed yet: no recalculation";

    // The notification recalculates only while this flag is set, so a cell that was merely opened
    // does not rewrite a loaded line.
    dlg->m_bLinesChanged = 1;
    EXPECT_EQ(Notify(SSM_EDITCHANGE), 1);
    EXPECT_EQ(Text(C::kColPrice, 1), "4.00");
    EXPECT_EQ(Text(C::kColAmount, 1), "12.00");
    EXPECT_EQ(Text(C::kColBaseQty, 1), "36.00");
    EXPECT_EQ(Text(C::kColBasePrice, 1), "0.33");
    double total = 0;
    // The totals grid uses the same column numbers as the item grid, with the sums in its row 1.
    ASSERT_TRUE(SSGetFloat(totals, C::kColAmount, 1, &total));
    EXPECT_DOUBLE_EQ(total, 12);
    // A walk-in partner (none) pays at once, in cash.
    EXPECT_EQ(Item(CBillEditDlg::IDC_RATE), "100.0000");
    EXPECT_EQ(Item(CBillEditDlg::IDC_DUE), "12.00");
    EXPECT_EQ(Item(CBillEditDlg::IDC_PAID), "12.00");
    EXPECT_EQ(Item(CBillEditDlg::IDC_ACCOUNT), "现金");

    // A named customer at 90 %: the due amount follows the rate, nothing is paid.
    dlg->SetDlgItemText(CBillEditDlg::IDC_PARTNER, u"张三");
    // The new total will be 12 + 88 = 100, so the due at this rate is 90.00.
    dlg->SetDlgItemText(CBillEditDlg::IDC_RATE, u"90");
    Line(2, u"牙刷", u"22", u"4", u"88");
    SSSetActiveCell(grid, C::kColQty, 2);
    Notify(SSM_EDITCHANGE);
    EXPECT_EQ(Text(C::kColAmount, 2), "88.00");
    EXPECT_EQ(Item(CBillEditDlg::IDC_DUE), "90.00");
    EXPECT_EQ(Item(CBillEditDlg::IDC_PAID), "0");

    // The same total again leaves the header alone.
    dlg->SetDlgItemText(CBillEditDlg::IDC_PAID, u"5");
    Notify(SSM_EDITCHANGE);
    EXPECT_EQ(Item(CBillEditDlg::IDC_PAID), "5");
}

TEST_F(BillLines, LeavingCells)
{
    MakeScreen();
    // A typed amount gives the price back and stays a change.
    Line(1, u"毛巾", u"4", u"", u"10");
    dlg->m_bLinesChanged = 1;
    // The typed 10 for a quantity of 4 gives 2.50. Per-line discounts are not in use here, so the
    // list price follows.
    Leave(C::kColAmount, 1, C::kColRemark, 1);
    EXPECT_EQ(Text(C::kColPrice, 1), "2.50");
    EXPECT_EQ(Text(C::kColListPrice, 1), "2.50");
    EXPECT_EQ(dlg->m_bLinesChanged, 1);

    // An amount on a line without quantity is reset.
    Line(2, u"牙刷", u"0", u"3", u"7");
    // There is no quantity to spread the 7 over, so the amount goes to 0 and cannot remain in the
    // total.
    Leave(C::kColAmount, 2, C::kColRemark, 2);
    EXPECT_EQ(Text(C::kColAmount, 2), "0.00");
    EXPECT_EQ(Text(C::kColPrice, 2), "3.00") << "the price is kept (a currency cell)";

    // An emptied name clears the line's product part and re-totals.
    Put(C::kColName, 1, u"");
    Put(C::kColProductId, 1, u"7");
    // Product id, quantity and amount belong to the removed name and go with it. The ratio returns
    // to 1 instead of empty, so the row is ready for a new line.
    Leave(C::kColName, 1, C::kColName, 2);
    EXPECT_EQ(Text(C::kColQty, 1), "");
    EXPECT_EQ(Text(C::kColAmount, 1), "");
    EXPECT_EQ(Text(C::kColProductId, 1), "");
    EXPECT_EQ(Text(C::kColRatio, 1), "1.000000");
    // The start value of -1 differs from the expected 0, so a read that stored nothing would be
    // noticed.
    double total = -1;
    ASSERT_TRUE(SSGetFloat(totals, C::kColAmount, 1, &total));
    EXPECT_DOUBLE_EQ(total, 0);

    // A name left on the last row adds a row.
    Put(C::kColName, 11, u"杯子");
    // The grid grows on leaving the name, so there is a free row below the last used one.
    Leave(C::kColName, 11, C::kColQty, 11);
    EXPECT_EQ(SSGetMaxRows(grid), 12);
}

TEST_F(BillLines, KeysInTheGrid)
{
    MakeScreen();
    Line(1, u"毛巾", u"3", u"2.5", u"");
    SSSetActiveCell(grid, C::kColQty, 1);
    // The key-up handler works out 3 × 2.5 and sets the change flag itself; nothing in the test
    // has set it before.
    Notify(SSM_KEYUP, '3');
    EXPECT_EQ(Text(C::kColAmount, 1), "7.50");
    EXPECT_EQ(dlg->m_bLinesChanged, 1);

    // A key in the quantity of a nameless row empties it.
    Put(C::kColQty, 2, u"5");
    Put(C::kColUnit, 2, u"箱");
    SSSetActiveCell(grid, C::kColQty, 2);
    Notify(SSM_KEYUP, '5');
    EXPECT_EQ(Text(C::kColQty, 2), "");
    EXPECT_EQ(Text(C::kColUnit, 2), "");
    EXPECT_EQ(Text(C::kColRatio, 2), "1.000000");
}

TEST_F(BillLines, ReturnSignOnTheScreen)
{
    MakeScreen();
    Line(1, u"毛巾", u"3", u"10", u"30");
    Put(C::kColBaseQty, 1, u"3");
    Line(2, u"牙刷", u"-2", u"1", u"-2");
    // The second argument is the row. The bill is not yet marked as a return, so the call must not
    // change its signs.
    dlg->ApplyReturnSign(0, 1);
    EXPECT_EQ(Text(C::kColQty, 1), "3.00") << "an out bill keeps its signs";

    // This kind makes the bill a return. Row 1 turns, and row 2, which is negative already, stays
    // at -2.
    dlg->m_strKind = u"2";
    dlg->ApplyReturnSign(0, 1);
    dlg->ApplyReturnSign(0, 2);
    EXPECT_EQ(Text(C::kColQty, 1), "-3.00");
    EXPECT_EQ(Text(C::kColBaseQty, 1), "-3.00");
    EXPECT_EQ(Text(C::kColAmount, 1), "-30.00");
    EXPECT_EQ(Text(C::kColQty, 2), "-2.00");
    EXPECT_EQ(Text(C::kColAmount, 2), "-2.00");
    double total = 0;
    // The call also renews the totals: -30 and -2 give -32.
    ASSERT_TRUE(SSGetFloat(totals, C::kColAmount, 1, &total));
    EXPECT_DOUBLE_EQ(total, -32);
}

TEST_F(BillLines, RowCommands)
{
    MakeScreen();
    // The name column is joined into one string, so a single comparison shows the position of
    // every line; 11 rows give ten separators.
    const auto names = [&] {
        std::string all;
        for (long r = 1; r <= SSGetMaxRows(grid); ++r)
            all += (r > 1 ? "|" : "") + Text(C::kColName, r);
        return all;
    };
    for (long r = 1; r <= 3; ++r) {
        Put(C::kColName, r, std::u16string(1, char16_t(u'A' + r - 1)).c_str());
        // Each line gets a purchase price of its own, which shows later whether hidden values
        // travel with the line.
        Put(C::kColInPrice, r, std::u16string(1, char16_t(u'0' + r)).c_str());
    }
    ASSERT_EQ(names(), "A|B|C||||||||");

    // The first argument is the row and the second the command: 1 inserts an empty row there, 2
    // copies the line, 3 deletes the row and 4 clears it. Here B and C move down by one while the
    // grid keeps its 11 rows.
    EXPECT_TRUE(dlg->RowCommand(2, 1));
    EXPECT_EQ(names(), "A||B|C|||||||");
    EXPECT_EQ(Text(C::kColInPrice, 3), "2") << "a line moves with its purchase price";

    EXPECT_FALSE(dlg->RowCommand(2, 2)) << "an empty row is not copied";
    EXPECT_TRUE(dlg->RowCommand(1, 2));
    EXPECT_EQ(names(), "A||B|C|A||||||") << "the copy lands below the last filled row";

    // The rows below move up, but the grid does not shrink under 11 rows.
    EXPECT_TRUE(dlg->RowCommand(1, 3));
    EXPECT_EQ(names(), "|B|C|A|||||||");
    EXPECT_EQ(SSGetMaxRows(grid), 11);
    // The false result does not mean that nothing happened: A is gone from row 4, as the next
    // check shows.
    EXPECT_FALSE(dlg->RowCommand(4, 3)) << "deleting the last filled row only clears it";
    EXPECT_EQ(names(), "|B|C||||||||");

    // Clearing leaves the gap where it is, unlike deleting, so C stays on row 3.
    EXPECT_TRUE(dlg->RowCommand(2, 4));
    EXPECT_EQ(names(), "||C||||||||");

    // A full grid grows before an insert; a delete shrinks it back.
    for (long r = 1; r <= 11; ++r)
        Put(C::kColName, r, std::u16string(1, char16_t(u'a' + r - 1)).c_str());
    // Ten lines are left, with one empty row at the end. The insert pushes j onto row 11, and a
    // twelfth row keeps an empty one below it.
    Put(C::kColName, 11, u"");
    EXPECT_TRUE(dlg->RowCommand(1, 1));
    EXPECT_EQ(SSGetMaxRows(grid), 12);
    EXPECT_EQ(names(), "|a|b|c|d|e|f|g|h|i|j|");
    EXPECT_TRUE(dlg->RowCommand(1, 3));
    EXPECT_EQ(SSGetMaxRows(grid), 11);
    EXPECT_EQ(names(), "a|b|c|d|e|f|g|h|i|j|");

    // The hidden command button works on the active row and marks the change.
    dlg->m_bLinesChanged = 0;
    SSSetActiveCell(grid, C::kColQty, 1);
    ::SendMessageW(dlg->m_hWnd, WM_COMMAND, MAKEWPARAM(CBillEditDlg::IDC_ROW_CLEAR, BN_CLICKED), 0);
    EXPECT_EQ(Text(C::kColName, 1), "");
    EXPECT_EQ(dlg->m_bLinesChanged, 1);
}

TEST_F(BillLines, SalePriceMarks)
{
    MakeScreen();
    // The check depends on this setting, and the last assertion of the test switches it off again.
    main->m_nIsCheckPrice = 1;
    Line(1, u"毛巾", u"1", u"8", u"8");
    Put(C::kColInPrice, 1, u"10");
    Line(2, u"牙刷", u"1", u"0", u"0");
    Put(C::kColInPrice, 2, u"10");
    SSSetActiveCell(grid, C::kColQty, 1);
    COLORREF back = 0, text = 0;

    // With 1 as the first argument a single row is checked and coloured. Row 1 sells at 8 what was
    // bought at 10, so its price turns blue, COLORREF having blue in the high byte.
    EXPECT_EQ(dlg->CheckSalePrices(1, 1), 1);
    ASSERT_TRUE(SSGetColor(grid, C::kColPrice, 1, &back, &text));
    EXPECT_EQ(text, 0xFF0000u);
    EXPECT_EQ(dlg->CheckSalePrices(1, 2), 1);
    ASSERT_TRUE(SSGetColor(grid, C::kColPrice, 2, &back, &text));
    EXPECT_EQ(text, 0x3C3C3Cu) << "a price of 0 is not marked";
    EXPECT_EQ(back, 0xFFFFFFu);

    // For this check the active column matters, since only edits up to the amount can change the
    // price.
    SSSetActiveCell(grid, C::kColRemark, 1);
    EXPECT_EQ(dlg->CheckSalePrices(1, 1), 0) << "right of 金额 nothing is checked";

    // The save's question: 否 keeps the bill on that row's price.
    oxa::test::ClientHarness::AnswerBoxesWith(2);
    // With 2 as the first argument the whole bill is checked before the save. The -1 stops the
    // save, and the active cell moves to the price in question.
    EXPECT_EQ(dlg->CheckSalePrices(2, 0), -1);
    long c = 0, r = 0;
    SSGetActiveCell(grid, &c, &r);
    EXPECT_EQ(c, C::kColPrice);
    EXPECT_EQ(r, 1);
    oxa::test::ClientHarness::AnswerBoxesWith(1);
    // After a yes the result is 1, so the save may go on despite the low price.
    EXPECT_EQ(dlg->CheckSalePrices(2, 0), 1);

    main->m_nIsCheckPrice = 0;
    EXPECT_EQ(dlg->CheckSalePrices(1, 1), 0);
}

TEST_F(BillLines, HighlightAndStockHint)
{
    MakeScreen();
    Line(1, u"毛巾", u"1", u"8", u"8");
    Line(2, u"牙刷", u"1", u"8", u"8");
    Put(C::kColProductId, 2, u"5");
    Put(C::kColStock, 2, u"0");
    // The mark is set by hand, so the test does not depend on the price check having run.
    SSSetColor(grid, C::kColPrice, 2, 0xFFFFFF, 0xFF0000);

    SSSetActiveCell(grid, C::kColQty, 1);
    // The click highlights the row of the active cell. The hint needs a product id, which row 1
    // lacks.
    Notify(SSM_CLICK);
    COLORREF back = 0, text = 0;
    SSGetColor(grid, C::kColQty, 1, &back, &text);
    EXPECT_EQ(back, CBillEditDlg::kCurrentRowBack);
    char16_t buffer[256] = {};
    SSGetData(totals, 1, 1, buffer);
    EXPECT_EQ(Utf8(CString(buffer)), "") << "no product id: no hint";

    SSSetActiveCell(grid, C::kColQty, 2);
    Notify(SSM_CLICK);
    SSGetColor(grid, C::kColQty, 1, &back, &text);
    // The row that was left goes back to the normal background, so one row at a time is
    // highlighted.
    EXPECT_EQ(back, CBillEditDlg::kRowBack);
    SSGetColor(grid, C::kColPrice, 2, &back, &text);
    EXPECT_EQ(back, CBillEditDlg::kCurrentRowBack);
    EXPECT_EQ(text, 0xFF0000u) << "the purchase-price mark survives the highlight";
    // The pick sign is shown in the row that has become current.
    EXPECT_EQ(Text(C::kColNamePick, 2), "…");
    SSGetData(totals, 1, 1, buffer);
    // The hint is written into the first cell of the totals grid. The stock of 0 is shown with two
    // decimals and, as COLORREF has red in the low byte, in red.
    EXPECT_EQ(Utf8(CString(buffer)), "[牙刷] 的当前库存: [ 0.00 ] ");
    SSGetColor(totals, 1, 1, &back, &text);
    EXPECT_EQ(text, 0x0000FFu);
}

TEST_F(BillLines, ColumnWidthsAndFirstCell)
{
    MakeScreen(u"进货");
    // The harness signs in an administrator: this operator holds no right at all.
    main->m_bIsAdmin = 0;
    // Both steps are needed: an administrator passes without single rights, and an ordinary
    // operator would still have those in the list.
    main->m_arrRights.RemoveAll();
    dlg->m_nGridWidth = 800;
    // With product codes in use the code column is shown, which makes it the first cell to type
    // in.
    main->m_nIsProdCode = 1;
    dlg->ApplyColumnWidths();
    EXPECT_EQ(SSGetColWidthInPixels(grid, C::kColPrice), 0) << "no right 0100: no purchase prices";
    // A column that needs no right must stay visible, so the width of 0 above comes from the
    // missing right and not from a grid without a layout.
    EXPECT_GT(SSGetColWidthInPixels(grid, C::kColQty), 0);
    long c = 0, r = 0;
    SSGetActiveCell(grid, &c, &r);
    EXPECT_EQ(c, C::kColCode);
    EXPECT_EQ(r, 1);
}
