// The money-flow book 资金流水 and the receipt and payment lists on the demo store
// plus known books (BooksSteps.h): the book against the store's "fund.q" and the
// accounts' balances, income, expense and transfer entry with their refusals, the
// bills behind the rows changed, deleted and opened, the preview and the export;
// then 收款单查询 for an operator without the delete right and for the owner, and
// 付款单查询.
#include "BillSteps.h"
#include "BooksSteps.h"
#include "MoneyBookSteps.h"
#include "FileDialogSteps.h"
#include "OrderSteps.h"
#include "PrintDialogs.h"
#include "ProductListSteps.h"
#include "ReportSteps.h"
#include "ScenarioHarness.h"
#include "SignInSteps.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "finance/AccBillQeuryDlg.h"
#include "finance/AccListDlg.h"
#include "framework/CompSelectDlg.h"
#include "framework/ProjectTypeSelDlg.h"
#include "framework/Utils.h"
#include "print/PrintDlg.h"
#include "receivables/RecPayAdd.h"
#include "shell/MVMainDlg.h"

// The window core's map from a widget to its window (internal header).
#include "HostAccess.h"

#include <Widgetry/MessageBox.h>
#include <platform/GuiThread.h>
#include <platform/QtText.h>
#include <platform/kits/WorkbookReader.h>
#include <platform/ui/ListView.h>

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace oxa::scenario {
namespace {

using namespace bills;
using namespace moneybook;
using A = CAccListDlg;
using Q = CAccBillQeuryDlg;
namespace kit = platform::kits;

// Half a cent is the limit: 12.50 and 12.504 agree, 12.50 and 12.51 do not. A NAN on either side
// makes the comparison false, so a balance that could not be read does not pass for a match.
bool Near(double a, double b) { return std::abs(a - b) < 0.005; }

// Two decimals for the failure messages, so 1200 reads "1200.00". snprintf cuts a text that would
// not fit the 32 characters, terminator included.
std::string Money(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// ---- what the store says, read as the program reads it (GUI thread) ----

int AccountId(const CString& name)
{
    Json::Value reply;
    // A record that cannot be read gives 0, which StoreBook takes as no account, so an unknown
    // name ends in a null book instead of a query for id 0.
    return CMVGetJsonData().ReadRecord(u"accts", 0, name, u"id", reply) ? JsonInt(JsonMember(reply, "id")) : 0;
}

// The account's stored balance as the account list ("acct.q") gives it; NAN when unread.
double StoredBalance(Driver& person, const CString& name)
{
    // NAN stands for a failed query and for a name that is not in the list, so neither looks like
    // a real balance of 0. Near and EXPECT_NEAR both fail on it.
    double balance = NAN;
    person.OnGui([&] {
        Json::Value reply;
        if (!CMVGetJsonData().QueryAccounts(u"id,name,cur_amt", reply))
            return;
        for (const Json::Value& row : ReplyRows(reply))
            if (JsonText(books::Cell(reply, row, "name")) == name)
                balance = JsonReal(books::Cell(reply, row, "cur_amt"));
    });
    return balance;
}

// The period's book of the account, as "fund.q" answers it.
Json::Value StoreBook(Driver& person, const CString& account)
{
    Json::Value book;
    person.OnGui([&] {
        const int id = AccountId(account);
        // The range has to match the period 本月 that the page opens with, or the two books would
        // cover different days. A failed query resets the book to null, which ExpectBookOfStore
        // detects with isObject.
        if (id <= 0 || !CMVGetJsonData().QueryFundFlow(MonthStart(), Today(), id, book))
            book = Json::Value();
    });
    return book;
}

// ---- the book on the screen ----

// The grid row of the movement with the bill number (0 when none); GUI thread.
long RowOfCode(HWND grid, const CString& code)
{
    // The search begins below the totals and the opening line, which are not movements. Rows count
    // from 1, so 0 is free to mean that the number was not found.
    for (long row = kFirstMovement; row <= SSGetMaxRows(grid); ++row)
        if (CUtils::GetCellText(grid, col::kCode, row) == code)
            return row;
    return 0;
}

// Where the grid and the store's book differ; empty when every line, the opening line and the
// totals agree and the closing 结余 equals the stored balance. GUI thread.
std::string BookDifference(HWND grid, const Json::Value& book, double stored)
{
    if (!book.isObject())
        return "the store's book was not read";
    std::string diff;
    // The message takes no further notes once it has reached 600 characters. The first difference
    // is recorded in any case, so the limit cannot turn a differing book into the empty answer
    // that means agreement.
    auto note = [&](const std::string& text) {
        if (diff.size() < 600)
            diff += text + "; ";
    };
    const double opening = JsonReal(JsonMember(book, "init_amt"));
    if (CUtils::GetCellText(grid, col::kRemark, kOpeningRow) != u"期初结存")
        note("row 2 reads " + Utf8(CUtils::GetCellText(grid, col::kRemark, kOpeningRow)));
    if (!Near(ShownAmount(CUtils::GetCellText(grid, col::kBalance, kOpeningRow)), opening))
        note("opening " + Utf8(CUtils::GetCellText(grid, col::kBalance, kOpeningRow)) + ", not " + Money(opening));
    // The running balance is worked out here from the store's amounts and not read from the grid:
    // an opening of 100, then 30 in and 12.50 out, must show 130 and then 117.50 in the 结余 column.
    // The two sums are kept for the totals row.
    double balance = opening, in = 0, out = 0;
    long row = kFirstMovement;
    // The row moves on with each movement, so the grid has to list the bills in the order of the
    // store's answer. One line missing in the middle makes the lines after it differ too.
    for (const Json::Value& movement : ReplyRows(book)) {
        const double rowIn = JsonReal(books::Cell(book, movement, "in_amt"));
        const double rowOut = JsonReal(books::Cell(book, movement, "out_amt"));
        balance += rowIn - rowOut;
        in += rowIn;
        out += rowOut;
        const CString code = JsonText(books::Cell(book, movement, "code"));
        const std::string at = "row " + std::to_string(row) + " (" + Utf8(code) + ")";
        if (CUtils::GetCellText(grid, col::kCode, row) != code)
            note(at + " reads " + Utf8(CUtils::GetCellText(grid, col::kCode, row)));
        // These four columns are compared as text, character for character. Amounts are handled
        // apart below, because the grid may format them with separators while the store gives
        // plain numbers.
        const struct {
            long column;
            const char* field;
        } texts[] = {{col::kDate, "opt_on"}, {col::kRemark, "remark"}, {col::kPartner, "company_name"},
                     {col::kItem, "project_name"}};
        for (const auto& text : texts)
            if (CUtils::GetCellText(grid, text.column, row) != JsonText(books::Cell(book, movement, text.field)))
                note(at + " column " + std::to_string(text.column) + " reads " +
                     Utf8(CUtils::GetCellText(grid, text.column, row)));
        // Number and text are both looked at. An empty cell and a written zero give the same 0 in
        // ShownAmount, so a "0.00" where the cell should be empty is caught by the text alone.
        const CString shownIn = CUtils::GetCellText(grid, col::kIn, row);
        const CString shownOut = CUtils::GetCellText(grid, col::kOut, row);
        // A zero stays empty.
        if (!Near(ShownAmount(shownIn), rowIn) || (Near(rowIn, 0) && !shownIn.IsEmpty()))
            note(at + " 收入 " + Utf8(shownIn) + ", not " + Money(rowIn));
        if (!Near(ShownAmount(shownOut), rowOut) || (Near(rowOut, 0) && !shownOut.IsEmpty()))
            note(at + " 支出 " + Utf8(shownOut) + ", not " + Money(rowOut));
        if (!Near(ShownAmount(CUtils::GetCellText(grid, col::kBalance, row)), balance))
            note(at + " 结余 " + Utf8(CUtils::GetCellText(grid, col::kBalance, row)) + ", not " + Money(balance));
        ++row;
    }
    // The row now stands one past the last movement. A bill number there means that the grid holds
    // a line the store's book does not have, for instance one left from an account with more
    // movements.
    if (row <= SSGetMaxRows(grid) && !CUtils::GetCellText(grid, col::kCode, row).IsEmpty())
        note("row " + std::to_string(row) + " after the last movement reads " +
             Utf8(CUtils::GetCellText(grid, col::kCode, row)));
    // The two totals are compared when at least one movement was seen. Without one the row is
    // still 3, and of the totals row just the closing balance is checked, which then equals the
    // opening.
    if (row > kFirstMovement) {
        if (!Near(ShownAmount(CUtils::GetCellText(grid, col::kIn, kTotalsRow)), in))
            note("total 收入 " + Utf8(CUtils::GetCellText(grid, col::kIn, kTotalsRow)) + ", not " + Money(in));
        if (!Near(ShownAmount(CUtils::GetCellText(grid, col::kOut, kTotalsRow)), out))
            note("total 支出 " + Utf8(CUtils::GetCellText(grid, col::kOut, kTotalsRow)) + ", not " + Money(out));
    }
    if (!Near(ShownAmount(CUtils::GetCellText(grid, col::kBalance, kTotalsRow)), balance))
        note("closing " + Utf8(CUtils::GetCellText(grid, col::kBalance, kTotalsRow)) + ", not " + Money(balance));
    // This check does not involve the grid: the opening amount and the movements of the store's
    // own book must add up to the balance kept with the account. It fails when a booking changed
    // one of them and not the other.
    if (!Near(balance, stored))
        note("the book closes at " + Money(balance) + " but the account holds " + Money(stored));
    return diff;
}

// Waits until the book on the screen is the store's book of the account, its closing balance the
// account's; a failure says where they differ.
void ExpectBookOfStore(Driver& person, CAccListDlg* page, const CString& account)
{
    // The store is read once, before the wait, and the grid is then polled until it catches up. A
    // booking must therefore be in the store before this is called; the tests see to it by waiting
    // for the new movement or the changed amount first.
    const Json::Value book = StoreBook(person, account);
    const double stored = StoredBalance(person, account);
    ASSERT_TRUE(book.isObject()) << "fund.q of " << Utf8(account) << " failed";
    std::string diff;
    EXPECT_TRUE(person.WaitFor([&] {
        // The account edit is compared first, so a page still on another account is reported as
        // such and not as a list of differing rows. The text lives outside the lambda and holds
        // the result of the last look when the wait runs out.
        diff = person.Text(PageItem(person, page, A::IDC_BOOK_ACCOUNT)) == account
                   ? BookDifference(GridOf(page), book, stored)
                   : "the book shows " + Utf8(person.Text(PageItem(person, page, A::IDC_BOOK_ACCOUNT)));
        return diff.empty();
    })) << "the book of " << Utf8(account) << " is not the store's: " << diff;
}

// The grid's row brought into view as a person does, with the wheel over the grid.
void ScrollToRow(Driver& person, HWND grid, long column, long row)
{
    // Subtracting the corners makes the point relative to the grid's own corner: a grid from 200
    // to 1000 across gives 400, wherever it stands on the screen.
    const RECT area = person.Rect(grid);
    const QPoint centre((area.right - area.left) / 2, (area.bottom - area.top) / 2);
    RECT cell{};
    // The number of turns is bounded by the row wanted, since each turn has to move the top row:
    // row 40 allows 41 looks. A wheel that moves nothing, as at the end of the grid, leaves the
    // loop early through the wait below.
    for (long turns = 0; turns <= row; ++turns) {
        long top = 0;
        bool shown = false;
        person.OnGui([&] {
            // The lower edge must lie inside the grid's height too. A row cut off at the bottom
            // counts as hidden, because the click that follows aims at the centre of the cell.
            shown = SSGetCellRect(grid, column, row, &cell) != FALSE && cell.bottom <= area.bottom - area.top;
            top = SSGetTopRow(grid);
        });
        if (shown)
            return;
        person.Wheel(grid, centre, top < row ? -1 : 1);
        // The turn has moved the rows before the next look.
        if (!person.WaitFor([&] { return SSGetTopRow(grid) != top; }))
            break;
    }
    // FAIL returns from this function alone, so PressRowButton wraps the call in
    // ASSERT_NO_FATAL_FAILURE and does not click a cell that is out of view.
    FAIL() << "the wheel did not bring row " << row << " into view";
}

// A row button (删除 or 修改) of the movement with the bill number pressed.
void PressRowButton(Driver& person, CAccListDlg* page, const CString& code, long column)
{
    HWND grid = GridOf(page);
    long row = 0;
    // The wait proves that the bill is shown and leaves its row for the steps below. It has to be
    // an ASSERT: with 0 the wheel would look for a row that does not exist.
    ASSERT_TRUE(person.WaitFor([&] { return (row = RowOfCode(grid, code)) > 0; }))
        << "the book shows no " << Utf8(code);
    ASSERT_NO_FATAL_FAILURE(ScrollToRow(person, grid, column, row));
    // The centre is worked out after the scrolling, because the wheel has moved the cell.
    person.Click(grid, CellCentre(person, grid, column, row));
}

// The texts of the visible dialogs and their children, for failure messages.
std::string DescribeDialogs(Driver& person)
{
    std::string text;
    person.OnGui([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            HWND hwnd = platform::ui::WindowOfQtWidget(widget);
            if (hwnd == nullptr || !::IsWindowVisible(hwnd))
                continue;
            char16_t cls[64] = {};
            ::GetClassNameW(hwnd, cls, 64);
            // "#32770" is the window class of the standard Windows dialogs, message boxes
            // included; visible windows of another class are passed over.
            if (CString(cls) != u"#32770")
                continue;
            text += "[";
            // The direct children are walked, not the children below them. Each text is read into
            // a fixed buffer, so one longer than 511 characters is cut.
            for (HWND child = ::GetWindow(hwnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
                char16_t buffer[512] = {};
                ::GetWindowTextW(child, buffer, 512);
                if (buffer[0] != 0)
                    text += Utf8(CString(buffer)) + "|";
            }
            text += "] ";
        }
    });
    return text;
}

// The panel open in the entry mode with its save button shown.
bool WaitEntryMode(Driver& person, CAccListDlg* page, int mode)
{
    return person.WaitFor([&] {
        // The mode number and the visible save button are both required, so the caller can type
        // and save at once. The tests use mode 1 for income, 2 for expense and 3 for a transfer; 0
        // is the closed panel.
        return page->m_nEntryMode == mode && ::IsWindowVisible(::GetDlgItem(page->GetSafeHwnd(), A::IDC_SAVE));
    });
}

// The codes of the account's stored movements in the period.
std::vector<CString> StoredCodes(Driver& person, const CString& account)
{
    // The store is asked on each call, so two results taken around an action can be compared. The
    // order is the store's, and comparing two such vectors also catches a reordered or a doubled
    // code.
    const Json::Value book = StoreBook(person, account);
    std::vector<CString> codes;
    for (const Json::Value& row : ReplyRows(book))
        codes.push_back(JsonText(books::Cell(book, row, "code")));
    return codes;
}

// The one stored movement on the account that is new against before; empty when not exactly one.
CString NewMovement(Driver& person, const CString& account, const std::vector<CString>& before)
{
    CString found;
    int count = 0;
    for (const CString& code : StoredCodes(person, account))
        if (std::find(before.begin(), before.end(), code) == before.end()) {
            found = code;
            ++count;
        }
    // With A and B before, a store of A, B and C gives C. No new code and two new codes both give
    // an empty string, so a caller that waits for a non-empty answer also fails when one save was
    // booked twice.
    return count == 1 ? found : CString();
}

// The in and out amounts the store books for the bill number on the account.
std::pair<double, double> StoredAmounts(Driver& person, const CString& account, const CString& code)
{
    const Json::Value book = StoreBook(person, account);
    for (const Json::Value& row : ReplyRows(book))
        if (JsonText(books::Cell(book, row, "code")) == code)
            return {JsonReal(books::Cell(book, row, "in_amt")), JsonReal(books::Cell(book, row, "out_amt"))};
    // NAN differs from every number and from itself, so a bill that is not in the book cannot
    // equal an expected pair, not even one that holds a 0.
    return {NAN, NAN};
}



// What the preview's designer was handed.
struct SeenPrint {
    CString file;
    // The keys join a line and a field name with a bar: "1|Balance" belongs to the first printed
    // line, "-1|SumBalance" is the closing balance and belongs to no single line.
    PrintVariableMap vars;
    int entries = 0;
};

// ---- the book: store, entries, transfers ----

TEST(MoneyFlowScenario, BookFollowsTheStoreThroughEntriesAndTransfers)
{
    ScenarioHarness harness;
    // The books are posted before the program runs, so the first load of the page already has
    // them. The codes kept in posted are what the later steps search for.
    const books::Posted posted = books::PostBooks(harness);
    ASSERT_TRUE(posted.complete) << "the books were not posted";
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);

        // ---- 1. the home tile: 现金, 本月, the store's book; then 银行存款 ----
        CAccListDlg* page = OpenBook(person);
        ASSERT_NE(page, nullptr) << person.DescribeWindows();
        EXPECT_EQ(ItemText(person, page, A::IDC_BOOK_ACCOUNT), books::kCash);
        EXPECT_EQ(ItemText(person, page, A::IDC_PERIOD), u"本月");
        person.Click(PageItem(person, page, A::IDC_STATISTICS));
        ASSERT_NO_FATAL_FAILURE(ExpectBookOfStore(person, page, books::kCash));
        // The books' own movements are there, with what they booked.
        for (const CString& code : {posted.firstPurchaseCode, posted.saleCode, posted.paymentCode, posted.incomeCode,
                                    posted.expenseCode, posted.transferCode}) {
            // EXPECT and not ASSERT, so one missing bill does not keep the following ones from
            // being looked for, and each gap is named in the report.
            long row = 0;
            person.OnGui([&] { row = RowOfCode(GridOf(page), code); });
            EXPECT_GT(row, 0) << Utf8(code) << " is not in the book of 现金";
        }
        long saleRow = 0;
        person.OnGui([&] { saleRow = RowOfCode(GridOf(page), posted.saleCode); });
        // A missing sale was already reported by the loop above. Row 0 holds no movement, so
        // reading its cells would just add misleading failures.
        if (saleRow > 0) {
            EXPECT_NEAR(ShownAmount(CellText(person, GridOf(page), col::kIn, saleRow)), books::kSalePaid, 0.005);
            EXPECT_EQ(CellText(person, GridOf(page), col::kPartner, saleRow), books::kCustomer);
            EXPECT_TRUE(CellText(person, GridOf(page), col::kOut, saleRow).IsEmpty()) << "a zero 支出 is shown";
        }
        ASSERT_NO_FATAL_FAILURE(ChooseBookAccount(person, page, books::kBank));
        ASSERT_NO_FATAL_FAILURE(ExpectBookOfStore(person, page, books::kBank));
        long receiptRow = 0;
        person.OnGui([&] { receiptRow = RowOfCode(GridOf(page), posted.receiptCode); });
        EXPECT_GT(receiptRow, 0) << "the receipt into 银行存款 is not in its book";
        person.Shot(main, QStringLiteral("money-flow-book"));
        // The book goes back to 现金 because the income panel opened next takes over the account of
        // the book, as the check on IDC_ACCOUNT expects.
        ASSERT_NO_FATAL_FAILURE(ChooseBookAccount(person, page, books::kCash));
        ASSERT_NO_FATAL_FAILURE(ExpectBookOfStore(person, page, books::kCash));

        // ---- 2. 记收入 under a new item: the item is made, the book and the balance follow ----
        const CString newItem = u"场地出租";
        double cash = StoredBalance(person, books::kCash);
        // Balance and codes are taken right before the entry, and again before each later one,
        // since a booking moves the baseline. NewMovement needs this list to tell the new bill
        // from the old ones.
        std::vector<CString> before = StoredCodes(person, books::kCash);
        person.Click(PageItem(person, page, A::IDC_INCOME));
        ASSERT_TRUE(WaitEntryMode(person, page, 1)) << "记收入 opened no income entry";
        EXPECT_EQ(ItemText(person, page, A::IDC_ITEM_LABEL), u"收入项目：");
        EXPECT_EQ(ItemText(person, page, A::IDC_ACCOUNT), books::kCash) << "the entry is not on the book's account";
        EXPECT_FALSE(::IsWindowEnabled(PageItem(person, page, A::IDC_EXPENSE))) << "记支出 stays enabled";
        EXPECT_FALSE(::IsWindowEnabled(PageItem(person, page, A::IDC_TRANSFER))) << "资金转账 stays enabled";
        // Its drop button lists the income items.
        HWND itemDrop = PageItem(person, page, A::IDC_ITEM_DROP);
        EXPECT_TRUE(person.IsVisible(itemDrop)) << "the item's drop button is hidden";
        person.Click(itemDrop);
        EXPECT_TRUE(person.WaitFor([&] { return Shown(page->m_pItemDrop); }))
            << "the drop button opened no item list";
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, page, A::IDC_ITEM, ToQString(newItem)));
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, page, A::IDC_AMOUNT, QStringLiteral("88")));
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, page, A::IDC_REMARK, QStringLiteral("周末集市摊位")));
        person.Click(PageItem(person, page, A::IDC_SAVE));
        CString incomeCode;
        ASSERT_TRUE(person.WaitFor([&] { return !(incomeCode = NewMovement(person, books::kCash, before)).IsEmpty(); }))
            << "保存 booked no income; " << person.DescribeWindows();
        EXPECT_EQ(incomeCode.Left(3), u"SZD");
        // Exactly one row that is not marked deleted is expected: none would mean that saving did
        // not create the item, two that it was created twice.
        const Json::Value item = Select(person, u"select tye, is_profit from projects where is_del = 0 and name = " +
                                                    SqlQuoted(newItem));
        ASSERT_EQ(item.size(), 1u) << "the new item was not made once";
        EXPECT_EQ(JsonInt(RowCell(item[0], 0)), 1) << "the new item is not an income item";
        // The pairs are compared exactly, without a tolerance. That works because 88 and 0 have
        // exact binary forms, as do 12.5 and 1200 further down.
        EXPECT_EQ(StoredAmounts(person, books::kCash, incomeCode), std::make_pair(88.0, 0.0));
        EXPECT_NEAR(StoredBalance(person, books::kCash), cash + 88, 0.005);
        ASSERT_NO_FATAL_FAILURE(ExpectBookOfStore(person, page, books::kCash));
        // The panel stays for the next income, emptied.
        EXPECT_EQ(page->m_nEntryMode, 1);
        // An empty edit shows its cue.
        EXPECT_TRUE(person.WaitFor([&] {
            const CString item = person.Text(PageItem(person, page, A::IDC_ITEM));
            return item.IsEmpty() || item == u"请直接输入收入项目名称";
        })) << "the item stays " << Utf8(ItemText(person, page, A::IDC_ITEM));
        person.Shot(main, QStringLiteral("money-flow-income"));

        // 记支出 under an income item is refused; under the expense item it is booked.
        person.Click(PageItem(person, page, A::IDC_CANCEL_ENTRY));
        ASSERT_TRUE(person.WaitFor([&] { return page->m_nEntryMode == 0; })) << "取消 left the panel open";
        EXPECT_TRUE(person.WaitFor([&] { return ::IsWindowEnabled(::GetDlgItem(page->GetSafeHwnd(), A::IDC_EXPENSE)); }));
        person.Click(PageItem(person, page, A::IDC_EXPENSE));
        ASSERT_TRUE(WaitEntryMode(person, page, 2)) << "记支出 opened no expense entry";
        EXPECT_EQ(ItemText(person, page, A::IDC_ITEM_LABEL), u"支出项目：");
        EXPECT_EQ(ItemText(person, page, A::IDC_AMOUNT), u"0.00");
        cash = StoredBalance(person, books::kCash);
        before = StoredCodes(person, books::kCash);
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, page, A::IDC_ITEM, ToQString(books::kIncomeItem)));
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, page, A::IDC_AMOUNT, QStringLiteral("12.50")));
        person.Click(PageItem(person, page, A::IDC_SAVE));
        ExpectBalloon(person, page->m_balloon, u"记收入(支出)不能选择支出(收入)项目名称！");
        // The balloon was waited for first, so by now the save has been handled and refused.
        // Compared earlier, an unchanged list could just mean that the click had not been
        // processed.
        EXPECT_EQ(StoredCodes(person, books::kCash), before) << "the refused expense was booked";
        // Just the item is typed again. The 12.50 is still in its edit after the refusal, and the
        // booking checked below is for that amount.
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, page, A::IDC_ITEM, ToQString(books::kExpenseItem)));
        person.Click(PageItem(person, page, A::IDC_SAVE));
        CString expenseCode;
        ASSERT_TRUE(person.WaitFor([&] { return !(expenseCode = NewMovement(person, books::kCash, before)).IsEmpty(); }))
            << "保存 booked no expense; " << person.DescribeWindows();
        EXPECT_EQ(StoredAmounts(person, books::kCash, expenseCode), std::make_pair(0.0, 12.5));
        EXPECT_NEAR(StoredBalance(person, books::kCash), cash - 12.5, 0.005);
        ASSERT_NO_FATAL_FAILURE(ExpectBookOfStore(person, page, books::kCash));

        // ---- 3. 资金转账: one account on both sides is refused; 1,200 to the bank moves 1200 ----
        person.Click(PageItem(person, page, A::IDC_CANCEL_ENTRY));
        ASSERT_TRUE(person.WaitFor([&] { return page->m_nEntryMode == 0; }));
        EXPECT_TRUE(person.WaitFor([&] { return ::IsWindowEnabled(::GetDlgItem(page->GetSafeHwnd(), A::IDC_TRANSFER)); }));
        person.Click(PageItem(person, page, A::IDC_TRANSFER));
        ASSERT_TRUE(WaitEntryMode(person, page, 3)) << "资金转账 opened no transfer";
        EXPECT_TRUE(person.IsVisible(PageItem(person, page, A::IDC_OUT_ACCOUNT)));
        EXPECT_TRUE(person.IsVisible(PageItem(person, page, A::IDC_IN_ACCOUNT)));
        EXPECT_FALSE(person.IsVisible(PageItem(person, page, A::IDC_ITEM))) << "the item shows in a transfer";
        cash = StoredBalance(person, books::kCash);
        double bank = StoredBalance(person, books::kBank);
        before = StoredCodes(person, books::kCash);
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, page, A::IDC_OUT_ACCOUNT, ToQString(books::kCash)));
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, page, A::IDC_IN_ACCOUNT, ToQString(books::kCash)));
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, page, A::IDC_TRANSFER_AMOUNT, QStringLiteral("50")));
        person.Click(PageItem(person, page, A::IDC_SAVE));
        ExpectBalloon(person, page->m_balloon, u"转出账户和转入账户不能相同！");
        EXPECT_EQ(StoredCodes(person, books::kCash), before) << "the refused transfer was booked";
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, page, A::IDC_IN_ACCOUNT, ToQString(books::kBank)));
        // "1,200" pasted from elsewhere: the separator goes before the amount is read.
        HWND amount = PageItem(person, page, A::IDC_TRANSFER_AMOUNT);
        person.Click(amount);
        // Clipboard and edit are used on the GUI thread, as Qt requires for its clipboard.
        // EM_SETSEL from 0 to -1 selects the whole text, so the paste replaces what the edit held
        // instead of being inserted into it.
        person.OnGui([&] {
            QApplication::clipboard()->setText(QStringLiteral("1,200"));
            ::SendMessageW(amount, EM_SETSEL, 0, -1);
            ::SendMessageW(amount, WM_PASTE, 0, 0);
        });
        // The edit keeps the comma as pasted. That the program drops it when it reads the amount
        // is shown further down, where the store books 1200 and not 1.
        EXPECT_EQ(person.Text(amount), u"1,200");
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, page, A::IDC_TRANSFER_REMARK, QStringLiteral("备用金存行")));
        person.Click(PageItem(person, page, A::IDC_SAVE));
        CString transferCode;
        ASSERT_TRUE(person.WaitFor([&] { return !(transferCode = NewMovement(person, books::kCash, before)).IsEmpty(); }))
            << "保存 booked no transfer; " << person.DescribeWindows();
        EXPECT_EQ(transferCode.Left(3), u"ZKD");
        EXPECT_EQ(StoredAmounts(person, books::kCash, transferCode), std::make_pair(0.0, 1200.0));
        // One bill number stands in both books: 1200 out on the cash side and 1200 in on the bank
        // side. The two balances below therefore move by the same sum in opposite directions.
        EXPECT_EQ(StoredAmounts(person, books::kBank, transferCode), std::make_pair(1200.0, 0.0));
        EXPECT_NEAR(StoredBalance(person, books::kCash), cash - 1200, 0.005);
        EXPECT_NEAR(StoredBalance(person, books::kBank), bank + 1200, 0.005);
        ASSERT_NO_FATAL_FAILURE(ExpectBookOfStore(person, page, books::kCash));
        // The panel stays for the next transfer, its accounts emptied.
        EXPECT_TRUE(person.WaitFor([&] {
            return page->m_nEntryMode == 3 && person.Text(PageItem(person, page, A::IDC_IN_ACCOUNT)).IsEmpty();
        })) << "the transfer panel keeps " << Utf8(ItemText(person, page, A::IDC_IN_ACCOUNT));
        person.Shot(main, QStringLiteral("money-flow-transfer"));
        person.Click(PageItem(person, page, A::IDC_CANCEL_ENTRY));
        ASSERT_TRUE(person.WaitFor([&] { return page->m_nEntryMode == 0; }));
        ASSERT_NO_FATAL_FAILURE(ChooseBookAccount(person, page, books::kBank));
        ASSERT_NO_FATAL_FAILURE(ExpectBookOfStore(person, page, books::kBank));
        long inRow = 0;
        person.OnGui([&] { inRow = RowOfCode(GridOf(page), transferCode); });
        ASSERT_GT(inRow, 0) << "the transfer is not in the book of 银行存款";
        EXPECT_NEAR(ShownAmount(CellText(person, GridOf(page), col::kIn, inRow)), 1200, 0.005);
    });
}

// ---- the bills behind the rows, the preview and the export ----

TEST(MoneyFlowScenario, RowsChangeDeleteAndOpenTheirBillsAndTheBookPrintsAndExports)
{
    ScenarioHarness harness;
    const books::Posted posted = books::PostBooks(harness);
    ASSERT_TRUE(posted.complete) << "the books were not posted";
    const QString folder = QString::fromStdString(harness.Folder());
    QtDialogs dialogs(QStringLiteral("money-flow-preview"));
    OpenedFiles opened;
    // Declared outside the run's lambda, because the preview callback holds a reference to it and
    // fills it at a later time than the one it is registered at.
    SeenPrint seen;
    harness.Run([&](Driver& person) {
        person.OnGui([&] {
            dialogs.Attach(&person);
            // The callback copies the values out while the designer is running, so the later
            // checks do not need the designer any more. If none is running, the defaults stay and
            // the check of the file name fails.
            dialogs.OnPreview([&] {
                if (CPrintDlg* designer = RunningDesigner()) {
                    seen.file = designer->m_noteFileName;
                    seen.vars = designer->m_printVars;
                    seen.entries = designer->m_entryCount;
                }
            });
        });
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        CAccListDlg* page = OpenBook(person);
        ASSERT_NE(page, nullptr) << person.DescribeWindows();
        ASSERT_NO_FATAL_FAILURE(ExpectBookOfStore(person, page, books::kCash));
        HWND grid = GridOf(page);

        // ---- 4. 修改 on the income line: the entry in change mode, a new amount saved over it ----
        double cash = StoredBalance(person, books::kCash);
        ASSERT_NO_FATAL_FAILURE(PressRowButton(person, page, posted.incomeCode, col::kChange));
        // Mode 1 alone would also fit a new income. An m_nChangeId above 0 is what marks a panel
        // opened over an existing bill, and its return to 0 is taken below as the sign that the
        // change was saved.
        ASSERT_TRUE(person.WaitFor([&] { return page->m_nEntryMode == 1 && page->m_nChangeId > 0; }))
            << "修改 did not open the income for change; mode " << page->m_nEntryMode;
        EXPECT_TRUE(WaitEntryMode(person, page, 1));
        EXPECT_EQ(ItemText(person, page, A::IDC_ITEM), books::kIncomeItem);
        EXPECT_NEAR(ShownAmount(ItemText(person, page, A::IDC_AMOUNT)), books::kIncome, 0.005);
        EXPECT_EQ(ItemText(person, page, A::IDC_REMARK), u"卖旧纸箱");
        EXPECT_FALSE(::IsWindowEnabled(PageItem(person, page, A::IDC_EXPENSE)));
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, page, A::IDC_AMOUNT, QStringLiteral("36")));
        const std::vector<CString> before = StoredCodes(person, books::kCash);
        person.Click(PageItem(person, page, A::IDC_SAVE));
        EXPECT_TRUE(person.WaitFor([&] { return page->m_nChangeId == 0; })) << "the change was not saved";
        EXPECT_TRUE(person.WaitFor([&] { return Near(StoredAmounts(person, books::kCash, posted.incomeCode).first, 36); }))
            << "the income books " << StoredAmounts(person, books::kCash, posted.incomeCode).first;
        // The same list of numbers as before the save means that the amount was replaced under the
        // old number. A second bill with the new amount would lengthen the list.
        EXPECT_EQ(StoredCodes(person, books::kCash), before) << "the change booked a new entry";
        // The balance moves by the difference between the new and the old amount. A rise by the
        // whole 36 would mean that the old amount was still counted.
        EXPECT_NEAR(StoredBalance(person, books::kCash), cash + 36 - books::kIncome, 0.005);
        ASSERT_NO_FATAL_FAILURE(ExpectBookOfStore(person, page, books::kCash));
        person.Click(PageItem(person, page, A::IDC_CANCEL_ENTRY));
        ASSERT_TRUE(person.WaitFor([&] { return page->m_nEntryMode == 0; }));

        // 删除 on the transfer, answered 确定: both accounts get the money back.
        cash = StoredBalance(person, books::kCash);
        const double bank = StoredBalance(person, books::kBank);
        ASSERT_NO_FATAL_FAILURE(PressRowButton(person, page, posted.transferCode, col::kDelete));
        HWND question = person.WaitMessageBox(u"您确认删除当前选中的资金转账记录吗?");
        ASSERT_NE(question, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(question);
        EXPECT_TRUE(person.WaitGone(question));
        // The balances are read once the row is gone from the grid, so the deletion has been
        // carried through by then.
        EXPECT_TRUE(person.WaitFor([&] { return RowOfCode(grid, posted.transferCode) == 0; }))
            << "the deleted transfer stays in the book";
        EXPECT_NEAR(StoredBalance(person, books::kCash), cash + books::kTransfer, 0.005);
        EXPECT_NEAR(StoredBalance(person, books::kBank), bank - books::kTransfer, 0.005);
        const std::vector<CString> bankCodes = StoredCodes(person, books::kBank);
        EXPECT_EQ(std::find(bankCodes.begin(), bankCodes.end(), posted.transferCode), bankCodes.end())
            << "the transfer's other side stays";
        ASSERT_NO_FATAL_FAILURE(ExpectBookOfStore(person, page, books::kCash));

        // ---- 5. 预览: AccItemBill.ndf, its lines the book's, SumBalance the closing 结余 ----
        CString closing, opening;
        int movements = 0;
        person.OnGui([&] {
            closing = CUtils::GetCellText(grid, col::kBalance, kTotalsRow);
            opening = CUtils::GetCellText(grid, col::kBalance, kOpeningRow);
            // The count ends at the first row without a bill number and leaves out the opening
            // line above it. Together with the closing and opening balances it is the expectation
            // that the print is held against.
            for (long row = kFirstMovement; !CUtils::GetCellText(grid, col::kCode, row).IsEmpty(); ++row)
                ++movements;
        });
        person.Click(PageItem(person, page, A::IDC_PREVIEW));
        ASSERT_TRUE(person.WaitFor([&] { return dialogs.PreviewPages() > 0; })) << "no preview; " << person.DescribeWindows();
        EXPECT_EQ(seen.file, u"AccItemBill.ndf");
        EXPECT_NEAR(ShownAmount(PrintValue(seen.vars, u"-1|SumBalance")), ShownAmount(closing), 0.005)
            << "SumBalance " << Utf8(PrintValue(seen.vars, u"-1|SumBalance")) << ", the book closes at " << Utf8(closing);
        EXPECT_EQ(PrintValue(seen.vars, u"1|AccountDesp"), u"期初结存");
        EXPECT_NEAR(ShownAmount(PrintValue(seen.vars, u"1|Balance")), ShownAmount(opening), 0.005);
        EXPECT_EQ(seen.entries, movements + 1) << "the print does not hold every movement";
        CString lastLine;
        lastLine.Format(u"%d|BillCode", movements + 1);
        CString lastCode;
        person.OnGui([&] { lastCode = CUtils::GetCellText(grid, col::kCode, kFirstMovement + movements - 1); });
        EXPECT_EQ(PrintValue(seen.vars, lastLine), lastCode);

        // 导出, read back: the book's numbers and the closing balance.
        person.Click(PageItem(person, page, A::IDC_EXPORT));
        const QString exported = folder + QStringLiteral("/资金流水单.xlsx");
        kit::WorkbookSheet sheet;
        const std::string failed =
            SaveExportAndRead(person, opened, QStringLiteral("请选择导出文件的保存位置"), exported, sheet);
        ASSERT_TRUE(failed.empty()) << failed;
        bool saleFound = false, closingFound = false, openingFound = false;
        // The first 16 columns of each row are searched instead of fixed cells, so the check does
        // not depend on where the export places its lines.
        for (int r = 1; r <= sheet.LastRow(); ++r)
            for (int c = 1; c <= 16; ++c) {
                const CString text(sheet.Text(r, c).c_str());
                saleFound = saleFound || text == posted.saleCode;
                openingFound = openingFound || text == u"期初结存";
                // A digit is required because ShownAmount gives 0 for a heading or an empty cell,
                // and such a cell would pass for the closing balance of a book that ends at 0.
                closingFound = closingFound || (ToQString(text).contains(QRegularExpression(QStringLiteral("\\d"))) &&
                                                Near(ShownAmount(text), ShownAmount(closing)));
            }
        EXPECT_TRUE(saleFound) << "the export has no " << Utf8(posted.saleCode);
        EXPECT_TRUE(openingFound) << "the export has no opening line";
        EXPECT_TRUE(closingFound) << "the export has no closing balance " << Utf8(closing);

        // 修改 on the sale line opens 销售单 with that bill.
        ASSERT_NO_FATAL_FAILURE(PressRowButton(person, page, posted.saleCode, col::kChange));
        CBillEditDlg* entry = nullptr;
        // Shown comes first, so the bill number is read just from a page that is on the screen.
        // The page is fetched anew on each look, since the tab may still be changing when the wait
        // begins.
        EXPECT_TRUE(person.WaitFor([&] { return Shown(entry = EntryPage()) && entry->m_strBillCode == posted.saleCode; }))
            << "销售单 does not show " << Utf8(posted.saleCode) << "; " << person.DescribeWindows();
    });
}

// ---- the receipt and payment lists ----

CAccBillQeuryDlg* ListPage(int mode)
{
    // Both lists are the same class and differ by m_nMode, 1 for receipts and 0 for payments.
    // Without this test the receipt list still in front could be taken for the payment list that
    // was just asked for.
    auto* page = ActivePageAs<CAccBillQeuryDlg>();
    return page != nullptr && page->m_nMode == mode ? page : nullptr;
}

// The list of the title opened as the menu opens it.
CAccBillQeuryDlg* OpenList(Driver& person, const CString& title, int mode)
{
    // The call is posted and not waited for, so the title is captured by value: the lambda may run
    // after this function has moved on. The wait below is what finds the opened page.
    platform::PostToGuiThread([title] { g_pMainDlg->OpenPageByTitle(title); });
    CAccBillQeuryDlg* page = nullptr;
    if (!person.WaitFor([&] { return Shown(page = ListPage(mode)); }))
        return nullptr;
    return page;
}

// Bills begin at row 1 here, since the total stands in a separate grid. RowOfCode cannot be used
// for this list: it starts at row 3 and reads the columns of the book.
long ListRowOfCode(HWND grid, const CString& code)
{
    for (long row = 1; row <= SSGetMaxRows(grid); ++row)
        if (CUtils::GetCellText(grid, billquerycol::kCode, row) == code)
            return row;
    return 0;
}

// Waits for the bill in the list; its row.
long WaitListRow(Driver& person, CAccBillQeuryDlg* page, const CString& code)
{
    long row = 0;
    EXPECT_TRUE(person.WaitFor([&] { return (row = ListRowOfCode(page->ListGrid(), code)) > 0; }))
        << "the list shows no " << Utf8(code);
    // After a failed wait this is 0. The failure above is not fatal, so callers check the row
    // before they click a cell or read one with it.
    return row;
}

// The list against the store's "fund.payment.q" of the period: the bills in order, the total.
void ExpectListOfStore(Driver& person, CAccBillQeuryDlg* page)
{
    std::vector<std::pair<CString, double>> stored;
    person.OnGui([&] {
        Json::Value reply;
        // The kind comes from the page itself, so the same check serves the receipt list and the
        // payment list.
        if (!CMVGetJsonData().QueryPayments(MonthStart(), Today(), page->KindValue(), CString(), reply))
            return;
        for (const Json::Value& row : ReplyRows(reply)) {
            const CString code = JsonText(books::Cell(reply, row, "code"));
            // Bills whose number contains SZD are left out of both the expected rows and the
            // total. It is the prefix that the first test finds on a saved income entry, and such
            // an entry would shift the rows below it.
            if (code.Find(u"SZD") < 0)
                stored.emplace_back(code, JsonReal(books::Cell(reply, row, "amt")));
        }
    });
    // A failed query and a period without bills both stop here. An empty expectation would
    // otherwise agree with a list that has not loaded yet.
    ASSERT_FALSE(stored.empty()) << "the store lists no bill";
    std::string diff;
    EXPECT_TRUE(person.WaitFor([&] {
        diff.clear();
        HWND grid = page->ListGrid();
        double total = 0;
        for (size_t i = 0; i < stored.size(); ++i) {
            // The vector counts from 0 and the grid from 1, so stored[0] is held against row 1.
            // The order has to match, as a bill in the wrong place is reported as a difference.
            const long row = static_cast<long>(i) + 1;
            total += stored[i].second;
            if (CUtils::GetCellText(grid, billquerycol::kCode, row) != stored[i].first ||
                !Near(ShownAmount(CUtils::GetCellText(grid, billquerycol::kAmount, row)), stored[i].second))
                diff += "row " + std::to_string(row) + " " + Utf8(CUtils::GetCellText(grid, billquerycol::kCode, row)) +
                        " " + Utf8(CUtils::GetCellText(grid, billquerycol::kAmount, row)) + ", not " +
                        Utf8(stored[i].first) + " " + Money(stored[i].second) + "; ";
        }
        const long after = static_cast<long>(stored.size()) + 1;
        if (after <= SSGetMaxRows(grid) && !CUtils::GetCellText(grid, billquerycol::kCode, after).IsEmpty())
            diff += "a bill after the last: " + Utf8(CUtils::GetCellText(grid, billquerycol::kCode, after)) + "; ";
        // The total is read from row 1 of its own grid and compared with the sum of the store's
        // amounts from the loop, not with a sum of the shown cells.
        const CString shownTotal = CUtils::GetCellText(page->TotalGrid(), billquerycol::kAmount, 1);
        if (!Near(ShownAmount(shownTotal), total))
            diff += "合计 " + Utf8(shownTotal) + ", not " + Money(total);
        return diff.empty();
    })) << diff;
}

// Counts the rows that are not marked deleted. The answer is 1 for a live receipt and 0 after 删除,
// whether the deletion flags the row or removes it.
int StoredPaymentRows(Driver& person, const CString& code)
{
    return static_cast<int>(
        Select(person, u"select id from funds where is_del = 0 and code = " + SqlQuoted(code)).size());
}

// One store goes through two runs, first with the clerk and then with the owner. The receipt that
// the clerk could not delete must still be there in the second run, where the owner previews,
// exports and opens it and finally deletes it.
TEST(MoneyFlowScenario, ReceiptAndPaymentListsDeleteChangePrintAndExport)
{
    ScenarioHarness harness;
    const books::Posted posted = books::PostBooks(harness);
    ASSERT_TRUE(posted.complete) << "the books were not posted";
    // A clerk who may open both lists, neither delete nor change bills.
    GiveClerkRights(harness, "2200,2300");
    const QString folder = QString::fromStdString(harness.Folder());

    // ---- 6. the clerk: 删除 refused with the tip, nothing deleted ----
    harness.Run([&](Driver& person) {
        HWND main = SignInAs(person, kClerk);
        ASSERT_NE(main, nullptr);
        bool rights = false;
        // Both halves matter. A missing 2202 alone could also mean that no rights have arrived
        // yet; 2200 being present shows that they have, so the refusal tested below comes from the
        // missing right.
        person.OnGui([&] { rights = g_pMainDlg->HasRight(u"2200") && !g_pMainDlg->HasRight(u"2202"); });
        ASSERT_TRUE(rights) << "the clerk's rights did not arrive";
        CAccBillQeuryDlg* page = OpenList(person, u"收款单查询", 1);
        ASSERT_NE(page, nullptr) << person.DescribeWindows();
        const long row = WaitListRow(person, page, posted.receiptCode);
        ASSERT_GT(row, 0);
        HWND grid = page->ListGrid();
        person.Click(grid, CellCentre(person, grid, billquerycol::kDelete, row));
        std::string shown;
        EXPECT_TRUE(products::WaitBalloon(person, page->m_tooltip, u"您没有删除收款单的权限！", &shown))
            << "the tip reads " << shown;
        // The tip stands where the question would: no box came with it.
        EXPECT_EQ(person.WaitMessageBox(u"删除", 0), nullptr) << "the clerk was asked to delete";
        // Asked of the store itself, because a list that was not refreshed could still show a
        // deleted bill. The next check covers the screen.
        EXPECT_EQ(StoredPaymentRows(person, posted.receiptCode), 1) << "the clerk's 删除 deleted the receipt";
        EXPECT_GT(ListRowOfCode(grid, posted.receiptCode), 0);
        EXPECT_TRUE(person.ExitByCloseButton(main));
    });
    // A fatal failure inside the lambda ends the lambda and not the test. It is asked for here so
    // that the second run does not start after a first one that broke off halfway.
    if (HasFatalFailure())
        return;

    // ---- the owner: the list is the store's; 修改 hands the bill over, 删除 asks and deletes ----
    QtDialogs dialogs(QStringLiteral("money-flow-receipts-preview"));
    OpenedFiles opened;
    SeenPrint seen;
    harness.Run([&](Driver& person) {
        person.OnGui([&] {
            dialogs.Attach(&person);
            dialogs.OnPreview([&] {
                if (CPrintDlg* designer = RunningDesigner()) {
                    seen.file = designer->m_noteFileName;
                    seen.vars = designer->m_printVars;
                    seen.entries = designer->m_entryCount;
                }
            });
        });
        // The login remembers the clerk: the owner is chosen.
        HWND main = SignInAs(person, u"老板");
        ASSERT_NE(main, nullptr);
        bool owner = false;
        person.OnGui([&] { owner = g_pMainDlg->HasRight(u"2202") != FALSE; });
        ASSERT_TRUE(owner) << "the owner's rights did not arrive";
        CAccBillQeuryDlg* page = OpenList(person, u"收款单查询", 1);
        ASSERT_NE(page, nullptr) << person.DescribeWindows();
        ASSERT_NO_FATAL_FAILURE(ExpectListOfStore(person, page));
        HWND grid = page->ListGrid();
        long row = WaitListRow(person, page, posted.receiptCode);
        ASSERT_GT(row, 0);
        EXPECT_EQ(CellText(person, grid, billquerycol::kPartner, row), books::kCustomer);
        EXPECT_NEAR(ShownAmount(CellText(person, grid, billquerycol::kAmount, row)), books::kReceipt, 0.005);
        person.Shot(main, QStringLiteral("money-flow-receipts"));

        // 预览 and 导出 read back.
        person.Click(PageItem(person, page, Q::IDC_PREVIEW));
        EXPECT_TRUE(person.WaitFor([&] { return dialogs.PreviewPages() > 0; })) << "no preview; " << person.DescribeWindows();
        EXPECT_EQ(seen.file, u"RecBillList.ndf");
        bool printed = false;
        // The line of the receipt in the print is not known beforehand, so each key that ends in
        // "|BillCode" is tried. The ending has 9 characters, the bar and 8 letters, which is what
        // Right takes.
        for (const auto& [key, value] : seen.vars)
            printed = printed || (key.Right(9) == u"|BillCode" && PrintValue(seen.vars, key) == posted.receiptCode);
        EXPECT_TRUE(printed) << "the preview has no " << Utf8(posted.receiptCode);
        person.Click(PageItem(person, page, Q::IDC_EXPORT));
        const QString exported = folder + QStringLiteral("/收款单.xlsx");
        kit::WorkbookSheet sheet;
        const std::string failed =
            SaveExportAndRead(person, opened, QStringLiteral("请选择文件保存位置"), exported, sheet);
        ASSERT_TRUE(failed.empty()) << failed;
        EXPECT_EQ(sheet.Text(1, 1), u"单据日期");
        EXPECT_EQ(sheet.Text(1, 3), u"客户名称");
        int exportedRow = 0;
        // Row 1 holds the headings, so the search begins at row 2 and 0 is left to mean not found.
        // Column 2 carries the bill number, compared as text.
        for (int r = 2; r <= sheet.LastRow(); ++r)
            if (sheet.Text(r, 2) == posted.receiptCode.str())
                exportedRow = r;
        ASSERT_GT(exportedRow, 0) << "the export has no " << Utf8(posted.receiptCode);
        EXPECT_EQ(sheet.Text(exportedRow, 3), books::kCustomer.str());
        EXPECT_EQ(sheet.Text(exportedRow, 4), books::kBank.str());
        EXPECT_NEAR(ShownAmount(CString(sheet.Text(exportedRow, 6).c_str())), books::kReceipt, 0.005);

        // 修改: the receipt page takes the bill (2062, 3).
        person.Click(grid, CellCentre(person, grid, billquerycol::kChange, row));
        CRecPayAdd* receipt = nullptr;
        EXPECT_TRUE(person.WaitFor([&] {
            receipt = ActivePageAs<CRecPayAdd>();
            // The title, the bill's mark and its number must all match, so a receipt page that has
            // opened but not yet loaded the bill does not satisfy the wait.
            return Shown(receipt) && receipt->m_strTitle == u"收款单" && receipt->m_strBillMark == posted.receiptMd &&
                   receipt->m_strBillNumber == posted.receiptCode;
        })) << "收款单 did not take " << Utf8(posted.receiptCode) << "; " << person.DescribeWindows();
        // The hand-over is done once the list has put its caret back on the row header.
        EXPECT_TRUE(person.WaitFor([&] { return ActiveCellOf(grid) == std::make_pair(0L, row); }))
            << "the list's active cell is " << ActiveCell(person, grid).first << "," << ActiveCell(person, grid).second;
        ASSERT_TRUE(orders::ClickTab(person, u"收款单查询")) << "the list's tab is gone";
        EXPECT_FALSE(person.IsVisible(receipt->GetSafeHwnd())) << "收款单 stays on top of its list";

        // 删除 asks; 确定 deletes, the list and the balances follow.
        const double customer = Balance(person, books::kCustomer);
        const double bank = StoredBalance(person, books::kBank);
        // Looked up again after the detour over the receipt page, because the click below needs
        // the place where the bill stands now.
        row = WaitListRow(person, page, posted.receiptCode);
        ASSERT_GT(row, 0);
        person.Click(grid, CellCentre(person, grid, billquerycol::kDelete, row));
        HWND question = person.WaitMessageBox(u"您确认删除当前选中的收款记录吗?");
        ASSERT_NE(question, nullptr) << person.DescribeWindows() << DescribeDialogs(person);
        person.AnswerMessageBox(question);
        EXPECT_TRUE(person.WaitGone(question));
        EXPECT_TRUE(person.WaitFor([&] { return ListRowOfCode(grid, posted.receiptCode) == 0; }))
            << "the deleted receipt stays in the list";
        EXPECT_EQ(StoredPaymentRows(person, posted.receiptCode), 0);
        // The customer's balance goes up by the receipt, because the sum counts as unpaid again,
        // while the bank account loses the money it had taken in. Both are compared with values
        // read just before the deletion.
        EXPECT_NEAR(Balance(person, books::kCustomer), customer + books::kReceipt, 0.005);
        EXPECT_NEAR(StoredBalance(person, books::kBank), bank - books::kReceipt, 0.005);
        // The whole list is compared once more, so the bills that remain and the total must have
        // followed the deletion too, not just the one row.
        ASSERT_NO_FATAL_FAILURE(ExpectListOfStore(person, page));

        // 付款单查询: the supplier's payment among the store's.
        CAccBillQeuryDlg* payments = OpenList(person, u"付款单查询", 0);
        ASSERT_NE(payments, nullptr) << person.DescribeWindows();
        // The payment page brings its own kind value, so the store is now asked for payments and
        // the check runs against another set of bills.
        ASSERT_NO_FATAL_FAILURE(ExpectListOfStore(person, payments));
        const long paymentRow = WaitListRow(person, payments, posted.paymentCode);
        ASSERT_GT(paymentRow, 0);
        EXPECT_EQ(CellText(person, payments->ListGrid(), billquerycol::kPartner, paymentRow), books::kSupplier);
        EXPECT_EQ(ItemText(person, payments, Q::IDC_TITLE), u"付款单列表");
        person.Shot(main, QStringLiteral("money-flow-payments"));
    });
}

} // namespace
} // namespace oxa::scenario
