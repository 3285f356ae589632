// The money pages on the demo store plus known books (BooksSteps.h): 结算账户 against
// the store's "acct.q" with its refusals, an account added, its balance changed (its
// money-flow book ends on it), a default account, the search and a delete; 收支项目
// with its filter, an item added and changed, an item in use keeping its kind, the
// built-in items refused and a delete; 资金统计报告 against "fund.q", its drill into an
// item and back, its chart; 应收对账单 of the demo store's 佳美超市 against its stored
// balance, with the preview and the export, then 应付对账单; and every road that opens
// them (the home tile, the report centre, the menu commands, the money-flow book's links).
#include "BillSteps.h"
#include "BooksSteps.h"
#include "FileDialogSteps.h"
#include "MoneyBookSteps.h"
#include "OrderSteps.h"
#include "PrintDialogs.h"
#include "ProductListSteps.h"
#include "ReportSteps.h"
#include "ScenarioHarness.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "finance/AccReportDlg.h"
#include "finance/AccTypeListDlg.h"
#include "finance/DlgClearanceAccount.h"
#include "finance/DlgStatementAccount.h"
#include "framework/CompSelectDlg.h"
#include "framework/DateListDlg.h"
#include "framework/DlgforEdit.h"
#include "framework/Utils.h"
#include "print/PrintDlg.h"
#include "shell/MVMainDlg.h"

// The window core's map from a widget to its window (internal header).
#include "HostAccess.h"

#include <platform/QtText.h>
#include <platform/kits/WorkbookReader.h>

#include <QApplication>
#include <QDate>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace oxa::scenario {
namespace {

using namespace bills;
using orders::ClickTab;
using C = CDlgClearanceAccount;
using S = CDlgStatementAccount;
using I = CAccTypeListDlg;
using R = CAccReportDlg;
using moneybook::ExpectBalloon;
using moneybook::PageItem;
using moneybook::TypeInto;
namespace kit = platform::kits;

// Money is held as doubles, so amounts are compared within half a hundredth instead of for
// equality: 650.50 against 650.504 passes, against 650.51 fails.
constexpr double kFen = 0.005;

// The statement test types a part of these two names (佳美, 诚信) into the partner field and then
// picks the entry by the full name, so another partner here needs its typed part changed as well.
const CString kStatementCustomer = u"佳美超市"; // the demo store's customer with an opening balance
const CString kStatementSupplier = u"诚信日化商行"; // the demo store's supplier paid half

// ---- what the store says (read as the program reads it) ----

struct StoredAccount {
    // StoredAccounts fills these by position from a braced list. Three of them have the same type,
    // so a changed order would still compile and put a bank's name where its number belongs.
    CString name, bankName, bankCode;
    double balance = 0;
};

// Every account as "acct.q" lists it, in its order; empty when unread.
std::vector<StoredAccount> StoredAccounts(Driver& person)
{
    // Filled on the GUI thread, where the program's own client is used. A failed query leaves the
    // list empty, which AccountsDifference takes as "not read" and not as a store without
    // accounts.
    std::vector<StoredAccount> accounts;
    person.OnGui([&] {
        Json::Value reply;
        if (!CMVGetJsonData().QueryAccounts(u"id,name,bank_name,bank_code,cur_amt", reply))
            return;
        for (const Json::Value& row : ReplyRows(reply))
            accounts.push_back({JsonText(books::Cell(reply, row, "name")), JsonText(books::Cell(reply, row, "bank_name")),
                                JsonText(books::Cell(reply, row, "bank_code")),
                                JsonReal(books::Cell(reply, row, "cur_amt"))});
    });
    return accounts;
}

// A row's 删除 or 修改 cell clicked, once the row of name (in nameCol) is listed.
void PressRowButton(Driver& person, HWND grid, long nameCol, const CString& name, long column)
{
    // The wait's condition assigns row at each poll, so the click below goes to the row found
    // last. Row numbers start at 1 under the heading, and 0 means not found. The ASSERT ends this
    // helper alone, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    long row = 0;
    ASSERT_TRUE(person.WaitFor([&] { return (row = RowOfText(grid, nameCol, name)) > 0; }))
        << "no row of " << Utf8(name);
    // CellCentre takes the column before the row, as the grid's text readers do; both are plain
    // numbers, so a swap would click another cell without an error.
    person.Click(grid, CellCentre(person, grid, column, row));
}

// ---- 结算账户 ----

// The grid row of the account (0 when none); GUI thread.
long AccountRow(CDlgClearanceAccount* page, const CString& name)
{
    return RowOfText(page->AccountGrid(), C::kColName, name);
}

// The names the grid lists, from row 1 to its first empty row; GUI thread.
std::vector<CString> ListedAccounts(CDlgClearanceAccount* page)
{
    // The names keep the grid's order and repeats, so a comparison with a list checks order and
    // count too. A row with an empty name ends the reading even when the grid has more rows.
    std::vector<CString> names;
    HWND grid = page->AccountGrid();
    for (long row = 1; row <= SSGetMaxRows(grid) && !CUtils::GetCellText(grid, C::kColName, row).IsEmpty(); ++row)
        names.push_back(CUtils::GetCellText(grid, C::kColName, row));
    return names;
}

// Where the list and its total differ from "acct.q"; empty when every row's 当前余额 and the total agree.
std::string AccountsDifference(Driver& person, CDlgClearanceAccount* page)
{
    // The store is read anew at each call, so a poll made while the page is still refreshing
    // compares against the present balances. An unread store must give a text: an empty answer
    // means agreement, and an empty list would otherwise be compared with nothing.
    const std::vector<StoredAccount> stored = StoredAccounts(person);
    if (stored.empty())
        return "acct.q was not read";
    std::string diff;
    person.OnGui([&] {
        HWND grid = page->AccountGrid();
        // The total is added up from the stored balances, not from the grid's rows, so a wrong row
        // and a wrong total are reported apart from each other.
        double total = 0;
        long row = 1;
        // The grid must follow the order of the service's answer: the first account belongs in row
        // 1, the second in row 2. Rows are compared by place, not looked up by name.
        for (const StoredAccount& account : stored) {
            total += account.balance;
            const std::string at = "row " + std::to_string(row) + " (" + Utf8(account.name) + ")";
            // A row with another name is reported for its name alone; its balance belongs to
            // another account and would add a second, misleading line.
            if (CUtils::GetCellText(grid, C::kColName, row) != account.name)
                diff += at + " reads " + Utf8(CUtils::GetCellText(grid, C::kColName, row)) + "; ";
            else if (std::abs(Number(CUtils::GetCellText(grid, C::kColBalance, row)) - account.balance) > kFen)
                diff += at + " 当前余额 " + Utf8(CUtils::GetCellText(grid, C::kColBalance, row)) + "; ";
            ++row;
        }
        // After the loop row is one past the last account: with four accounts it is 5, and a name
        // there is an account the service did not list. Missing rows were already caught above as
        // names that read empty.
        if (!CUtils::GetCellText(grid, C::kColName, row).IsEmpty())
            diff += "row " + std::to_string(row) + " lists " + Utf8(CUtils::GetCellText(grid, C::kColName, row)) + "; ";
        // The sum stands in a grid of its own under the list, in the same column as the balances,
        // so it is read from TotalsGrid and not from a last row of the account grid.
        const CString shownTotal = CUtils::GetCellText(page->TotalsGrid(), C::kColBalance, 1);
        if (std::abs(Number(shownTotal) - total) > kFen)
            diff += "the total reads " + Utf8(shownTotal) + ", the accounts hold " + std::to_string(total);
    });
    return diff;
}

// Polls until list and store agree, as the page refreshes some time after a save or delete. A
// lasting mismatch is a non-fatal failure, so the scenario goes on even where the call is wrapped
// in ASSERT_NO_FATAL_FAILURE.
void ExpectAccountsOfStore(Driver& person, CDlgClearanceAccount* page)
{
    // Declared outside the wait so that the message shows what differed at the last poll.
    std::string diff;
    EXPECT_TRUE(person.WaitFor([&] { return (diff = AccountsDifference(person, page)).empty(); }))
        << "the accounts are not the store's: " << diff;
}

// 保存 pressed and the balloon's text awaited.
void ExpectSaveRefused(Driver& person, CDlgClearanceAccount* page, const CString& balloon)
{
    // The caller has filled the panel before; the balloon's text tells which of the page's checks
    // stopped the save.
    person.Click(PageItem(person, page, C::IDC_SAVE));
    ExpectBalloon(person, page->m_balloon, balloon);
}

// A row's 删除 or 修改 cell clicked.
void PressAccountButton(Driver& person, CDlgClearanceAccount* page, const CString& name, long column)
{
    PressRowButton(person, page->AccountGrid(), C::kColName, name, column);
}

// One account runs through the whole scenario: refused in two forms, added with 500, changed to
// 650.50, looked up in the money-flow book, searched for and deleted. Each part starts from the
// state the part before it left, so the blocks cannot be reordered or dropped one by one.
TEST(FundReportScenario, AccountsFollowTheStoreThroughRefusalsAChangeASearchAndADelete)
{
    // The books are posted before the program starts, so the pages find them in the store at their
    // first load.
    ScenarioHarness harness;
    const books::Posted posted = books::PostBooks(harness);
    ASSERT_TRUE(posted.complete) << "the books were not posted";
    harness.Run([&](Driver& person) {
        // An ASSERT inside this lambda returns from the lambda, not from the test body; the steps
        // after it, the closing of the program among them, are then skipped.
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);

        // ---- the home tile: every 当前余额 and the total are the store's ----
        ASSERT_TRUE(products::ClickBaseDataTile(person, u"结算账户"));
        CDlgClearanceAccount* page = WaitActivePage<CDlgClearanceAccount>(person, u"结算账户");
        ASSERT_NE(page, nullptr) << person.DescribeWindows();
        ASSERT_NO_FATAL_FAILURE(ExpectAccountsOfStore(person, page));

        // ---- refusals first: a bank account number without a bank, the name 现 金 ----
        person.Click(PageItem(person, page, C::IDC_NEW));
        // The flag and the visible name field are both awaited, since the next step types into
        // that field.
        ASSERT_TRUE(person.WaitFor([&] { return page->m_bPanelOpen && person.IsVisible(PageItem(person, page, C::IDC_NAME)); }))
            << "新增账户 opened no panel";
        EXPECT_FALSE(::IsWindowEnabled(PageItem(person, page, C::IDC_NEW))) << "新增账户 stays enabled";
        // The name is repeated elsewhere in this test: the search types its part 农商, and the
        // delete question is awaited with the full name in its text. All three must change
        // together.
        const CString newAccount = u"农商银行卡";
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, page, C::IDC_NAME, ToQString(newAccount)));
        // The number is typed while the bank's name is still empty, which is the combination the
        // first refusal needs. Both bank fields keep their content through the refusals and are
        // stored with the account later.
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, page, C::IDC_BANK_CODE, QStringLiteral("6228480001")));
        ExpectSaveRefused(person, page, u"银行账号非空，请输入银行名称");
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, page, C::IDC_BANK_NAME, QStringLiteral("农商银行")));
        // With the bank named, the first refusal no longer applies and the name is what stops the
        // save. The blank inside 现 金 is deliberate: the refusal names 现金, so the page has to see
        // through the blank to find the account that exists.
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, page, C::IDC_NAME, QStringLiteral("现 金")));
        ExpectSaveRefused(person, page, u"现金 结算账户已经存在，请输入其他账户名称");
        // An account stored in spite of its refusal, but not yet listed, would make the two counts
        // differ.
        EXPECT_EQ(StoredAccounts(person).size(), ListedAccounts(page).size()) << "a refused account was stored";

        // ---- then the account is added, with its opening balance ----
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, page, C::IDC_NAME, ToQString(newAccount)));
        // The name is typed once more because the field still held 现 金; the bank's name and number
        // are left as typed above.
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, page, C::IDC_BALANCE, QStringLiteral("500")));
        person.Click(PageItem(person, page, C::IDC_SAVE));
        EXPECT_TRUE(person.WaitFor([&] { return AccountRow(page, newAccount) > 0; })) << "the new account is not listed";
        // Read from the accts table itself, so the amount is checked apart from what the grid
        // shows. It follows the wait for the row, when the save has been through.
        EXPECT_NEAR(StoreNumber(person, u"accts", newAccount, "cur_amt"), 500, kFen);
        // The panel stays for the next account, emptied.
        EXPECT_TRUE(person.WaitFor([&] { return page->m_bPanelOpen && person.Text(PageItem(person, page, C::IDC_NAME)).IsEmpty(); }))
            << "the panel holds " << Utf8(ItemText(person, page, C::IDC_NAME));
        ASSERT_NO_FATAL_FAILURE(ExpectAccountsOfStore(person, page));
        // The panel has to be closed first: it stays open after an add, and the wait for 修改 below
        // could otherwise see the panel of the new account.
        person.Click(PageItem(person, page, C::IDC_CANCEL_EDIT));
        ASSERT_TRUE(person.WaitFor([&] { return !page->m_bPanelOpen; })) << "取消 left the panel open";

        // ---- its balance changed through 修改 ----
        ASSERT_NO_FATAL_FAILURE(PressAccountButton(person, page, newAccount, C::kColChange));
        // m_bExisting tells a panel opened for a stored account from the one 新增账户 opens;
        // m_bPanelOpen alone is true for both.
        ASSERT_TRUE(person.WaitFor([&] { return page->m_bPanelOpen && page->m_bExisting; })) << "修改 opened nothing";
        EXPECT_EQ(ItemText(person, page, C::IDC_NAME), newAccount);
        // Shows that the bank's name typed between the two refusals was stored with the account.
        EXPECT_EQ(ItemText(person, page, C::IDC_BANK_NAME), u"农商银行");
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, page, C::IDC_BALANCE, QStringLiteral("650.50")));
        person.Click(PageItem(person, page, C::IDC_SAVE));
        // Unlike an add, a saved change closes the panel. Both the closing and the stored amount
        // are awaited, because neither by itself tells that the other has happened.
        EXPECT_TRUE(person.WaitFor([&] {
            return !page->m_bPanelOpen && std::abs(StoreNumber(person, u"accts", newAccount, "cur_amt") - 650.5) < kFen;
        })) << "the change was not stored: " << StoreNumber(person, u"accts", newAccount, "cur_amt");
        ASSERT_NO_FATAL_FAILURE(ExpectAccountsOfStore(person, page));
        person.Shot(main, QStringLiteral("fund-reports-accounts"));

        // ---- a default account opens with only its balance editable ----
        ASSERT_NO_FATAL_FAILURE(PressAccountButton(person, page, books::kBank, C::kColChange));
        // The name is part of the condition so that the fields are checked when they hold this
        // account, not merely when some panel is open.
        ASSERT_TRUE(person.WaitFor([&] { return page->m_bPanelOpen && ItemText(person, page, C::IDC_NAME) == books::kBank; }))
            << "修改 on 银行存款 opened nothing";
        for (int id : {C::IDC_NAME, C::IDC_BANK_NAME, C::IDC_BANK_CODE})
            EXPECT_FALSE(::IsWindowEnabled(PageItem(person, page, id))) << "field " << id << " of 银行存款 is enabled";
        EXPECT_TRUE(::IsWindowEnabled(PageItem(person, page, C::IDC_BALANCE))) << "its balance cannot be changed";
        // Starts as true, so the check below fails unless the cell was really read and found
        // empty. The missing 删除 text is how the grid shows that an account cannot be deleted.
        bool deletable = true;
        person.OnGui([&] {
            deletable = !CUtils::GetCellText(page->AccountGrid(), C::kColDelete, AccountRow(page, books::kBank)).IsEmpty();
        });
        EXPECT_FALSE(deletable) << "银行存款 offers 删除";
        // Left by 取消, so nothing of the default account is written.
        person.Click(PageItem(person, page, C::IDC_CANCEL_EDIT));
        ASSERT_TRUE(person.WaitFor([&] { return !page->m_bPanelOpen; }));

        // ---- the money-flow book of the changed account ends on its new balance ----
        GoHome(person);
        CAccListDlg* book = moneybook::OpenBook(person);
        ASSERT_NE(book, nullptr) << person.DescribeWindows();
        ASSERT_NO_FATAL_FAILURE(moneybook::ChooseBookAccount(person, book, newAccount));
        // The cell is read anew at each poll and an empty one counts as not filled yet. The book
        // must end on 650.50, the changed balance, and not on the 500 the account was opened with.
        CString closing;
        EXPECT_TRUE(person.WaitFor([&] {
            closing = CUtils::GetCellText(moneybook::GridOf(book), moneybook::col::kBalance, moneybook::kTotalsRow);
            return !closing.IsEmpty() && std::abs(moneybook::ShownAmount(closing) - 650.5) < kFen;
        })) << "the book of " << Utf8(newAccount) << " ends on " << Utf8(closing) << ", not 650.50";
        // Goes back to the tab opened at the start instead of opening the page again; page still
        // points to it and is used to the end of the test.
        ASSERT_TRUE(ClickTab(person, u"结算账户"));

        // ---- search, then delete ----
        HWND search = nullptr;
        // The edit's window is fetched on the GUI thread and the box is tested for null first, so
        // a page without a search fails at the ASSERT below instead of crashing.
        person.OnGui([&] { search = page->m_pSearch != nullptr ? page->m_pSearch->m_edit.GetSafeHwnd() : nullptr; });
        ASSERT_NE(search, nullptr) << "the page has no search box";
        person.Click(search);
        person.TypeText(search, QStringLiteral("农商"));
        // The list must hold this one account and nothing else; a list that still shows the others
        // next to it does not pass.
        EXPECT_TRUE(person.WaitFor([&] { return ListedAccounts(page) == std::vector<CString>{newAccount}; }))
            << "the search lists " << [&] {
                   // This lambda runs only when the expectation has failed, as gtest evaluates a
                   // streamed message in the failure branch alone. It reads the names again at
                   // that moment, each followed by a comma.
                   std::string names;
                   person.OnGui([&] {
                       for (const CString& name : ListedAccounts(page))
                           names += Utf8(name) + ",";
                   });
                   return names;
               }();
        // Deleted while the search is still active, so the button is pressed in the narrowed list,
        // where the account stands in another row than in the full one.
        ASSERT_NO_FATAL_FAILURE(PressAccountButton(person, page, newAccount, C::kColDelete));
        HWND question = person.WaitMessageBox(u"您确认要删除 农商银行卡 该账户吗？");
        ASSERT_NE(question, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(question);
        EXPECT_TRUE(person.WaitGone(question));
        EXPECT_TRUE(person.WaitFor([&] { return AccountRow(page, newAccount) == 0; })) << "the deleted account stays";
        // Only rows with is_del = 0 count as present, so a row that is kept but marked as deleted
        // passes as gone.
        Json::Value gone = Select(person, u"select id from accts where is_del = 0 and name = " + SqlQuoted(newAccount));
        EXPECT_EQ(gone.size(), 0u) << "the account is still in the store";
        // The search emptied: every account again, as the store holds them.
        person.Click(search);
        // The field is emptied by selecting all and deleting, as a person does it, so that the
        // page notices the change itself and lifts the filter.
        person.Key(search, Qt::Key_A, Qt::ControlModifier);
        person.Key(search, Qt::Key_Delete);
        ASSERT_NO_FATAL_FAILURE(ExpectAccountsOfStore(person, page));
        person.ExitByCloseButton(main);
    });
}

// ---- 收支项目 ----

// The grid row of the item (0 when none); GUI thread.
long ItemRow(CAccTypeListDlg* page, const CString& name)
{
    return RowOfText(page->ItemGrid(), I::COL_NAME, name);
}

// The kinds the grid shows, item by item, from row 1 to its first empty row; GUI thread.
std::map<CString, CString> ListedItems(CAccTypeListDlg* page)
{
    // A map sorts by name, so comparing two of them ignores the order of the grid's rows; a name
    // listed twice would count once.
    std::map<CString, CString> items;
    HWND grid = page->ItemGrid();
    for (long row = 1; row <= SSGetMaxRows(grid) && !CUtils::GetCellText(grid, I::COL_NAME, row).IsEmpty(); ++row)
        items[CUtils::GetCellText(grid, I::COL_NAME, row)] = CUtils::GetCellText(grid, I::COL_KIND, row);
    return items;
}

// The stored items of a kind (0 every kind) as "project.q" lists them, with their kind's text.
std::map<CString, CString> StoredItems(Driver& person, int kind)
{
    // Has the same shape as ListedItems, name to kind text, so that the two can be compared
    // directly. It stays empty when the query fails.
    std::map<CString, CString> items;
    person.OnGui([&] {
        Json::Value reply;
        if (!CMVGetJsonData().QueryProjects(kind, u"id,name,tye", reply))
            return;
        // The stored kind is a number and the grid shows a word: 1 becomes 收入, anything else 支出.
        // An item with tye 2 is therefore expected as 支出.
        for (const Json::Value& row : ReplyRows(reply))
            items[JsonText(books::Cell(reply, row, "name"))] =
                JsonInt(books::Cell(reply, row, "tye")) == 1 ? u"收入" : u"支出";
    });
    return items;
}

// The kind filter's entry clicked.
void ChooseFilter(Driver& person, CAccTypeListDlg* page, const CString& kind)
{
    // The entry is clicked with the mouse at its own place, not selected by a message, so the page
    // reacts as it does to a person.
    HWND box = PageItem(person, page, I::IDC_KIND_FILTER);
    RECT rect{};
    person.OnGui([&] {
        // The search starts from the top (-1) and wants the whole text. The rectangle comes back
        // in the list box's client coordinates, which is what the click on that same window needs.
        const int at = page->m_lstKindFilter.FindStringExact(-1, kind);
        ::SendMessageW(box, LB_GETITEMRECT, at, reinterpret_cast<LPARAM>(&rect));
    });
    person.Click(box, CentreOf(rect));
}

// A row's 删除 or 修改 cell clicked.
void PressItemButton(Driver& person, CAccTypeListDlg* page, const CString& name, long column)
{
    PressRowButton(person, page->ItemGrid(), I::COL_NAME, name, column);
}

// The item's stored kind and profit flag ({-1, -1} when there is none).
std::pair<int, int> StoredItem(Driver& person, const CString& name)
{
    // Looks at rows that are not deleted. A deleted item, an unknown one and a name stored twice
    // give {-1, -1} alike, so .first == -1 is the test for "no such item" below.
    const Json::Value rows =
        Select(person, u"select tye, is_profit from projects where is_del = 0 and name = " + SqlQuoted(name));
    return rows.size() == 1 ? std::make_pair(JsonInt(RowCell(rows[0], 0)), JsonInt(RowCell(rows[0], 1)))
                            : std::make_pair(-1, -1);
}

// Follows one item from the 收入 filter through a new name and kind to its delete, with two items in
// between that must resist: one with entries, whose kind is fixed, and a built-in one, which may
// be neither changed nor deleted.
TEST(FundReportScenario, ItemsFilterAddChangeKeepTheirKindInUseAndRefuseTheBuiltIns)
{
    ScenarioHarness harness;
    const books::Posted posted = books::PostBooks(harness);
    ASSERT_TRUE(posted.complete) << "the books were not posted";
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);

        // ---- from the money-flow book's link ----
        CAccListDlg* book = moneybook::OpenBook(person);
        ASSERT_NE(book, nullptr) << person.DescribeWindows();
        person.Click(PageItem(person, book, CAccListDlg::IDC_ITEMS_LINK));
        CAccTypeListDlg* page = WaitActivePage<CAccTypeListDlg>(person, u"收支项目");
        ASSERT_NE(page, nullptr) << "收支项目 did not open; " << person.DescribeWindows();
        // Grid and store are both read again at each poll, so the check settles as soon as the
        // page has loaded.
        EXPECT_TRUE(person.WaitFor([&] { return ListedItems(page) == StoredItems(person, 0); }))
            << "全部 does not list every stored item";

        // ---- the 收入 filter ----
        ChooseFilter(person, page, u"收入");
        // Read once, before the wait: nothing is stored while the filter changes, so the expected
        // list stays valid.
        const std::map<CString, CString> incomes = StoredItems(person, 1);
        EXPECT_TRUE(person.WaitFor([&] { return ListedItems(page) == incomes; }))
            << "收入 does not list the income items alone";
        // Guards the comparison above, which two empty lists would also pass: the income item of
        // the posted books has to be among them.
        EXPECT_NE(incomes.find(books::kIncomeItem), incomes.end());

        // ---- add: the kind preset from the filter ----
        const CString added = u"展位收入", renamed = u"展会收入";
        person.Click(PageItem(person, page, I::IDC_ADD));
        ASSERT_TRUE(person.WaitFor([&] { return page->m_bPanelOpen && person.IsVisible(PageItem(person, page, I::IDC_NAME)); }))
            << "新增项目 opened no panel";
        // Nobody chose a kind in the panel, so 收入 can come from the filter alone. The test relies
        // on it below, where the item is saved without touching the kind.
        EXPECT_EQ(ItemText(person, page, I::IDC_KIND), u"收入");
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, page, I::IDC_NAME, ToQString(added)));
        person.Click(PageItem(person, page, I::IDC_SAVE));
        // The 收入 filter is still on; the new item shows up under it because it was saved as
        // income.
        EXPECT_TRUE(person.WaitFor([&] { return ItemRow(page, added) > 0; })) << "the new item is not listed";
        // The first number is the kind, the second the profit flag: {1, 1} is an income that
        // counts for profit, although the test set neither.
        EXPECT_EQ(StoredItem(person, added), std::make_pair(1, 1)) << "not stored as an income counting for profit";
        person.Shot(main, QStringLiteral("fund-reports-items"));

        // ---- change: a new name, and the kind of an unused item from its list ----
        ASSERT_NO_FATAL_FAILURE(PressItemButton(person, page, added, I::COL_CHANGE));
        // The wait is for the item's name in the field, since an open panel alone does not tell
        // which item it was loaded with.
        ASSERT_TRUE(person.WaitFor([&] { return ItemText(person, page, I::IDC_NAME) == added; }))
            << "修改 shows " << Utf8(ItemText(person, page, I::IDC_NAME));
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, page, I::IDC_NAME, ToQString(renamed)));
        // No entry uses the new item, so here the drop button opens its list. The same button
        // brings a refusal for an item in use further down.
        ASSERT_NO_FATAL_FAILURE(ChooseInList(
            person, [&] { person.Click(PageItem(person, page, I::IDC_KIND_DROP)); }, [page] { return page->m_pKindList; },
            u"支出"));
        EXPECT_EQ(ItemText(person, page, I::IDC_KIND), u"支出");
        person.Click(PageItem(person, page, I::IDC_SAVE));
        // From {1, 1} to {2, 1}: the kind went from income to expense while the profit flag
        // stayed.
        EXPECT_TRUE(person.WaitFor([&] { return StoredItem(person, renamed) == std::make_pair(2, 1); }))
            << "the change was not stored";
        // Together with the check above this shows that the item was renamed, not stored a second
        // time beside the old one.
        EXPECT_EQ(StoredItem(person, added).first, -1) << "the old name stays";
        // The renamed item is an expense now and so is the item pressed next; neither would be
        // listed under 收入.
        ChooseFilter(person, page, u"全部");
        EXPECT_TRUE(person.WaitFor([&] { return ListedItems(page) == StoredItems(person, 0); }));

        // ---- an item in use keeps its kind ----
        person.Click(PageItem(person, page, I::IDC_CLOSE_PANEL));
        ASSERT_NO_FATAL_FAILURE(PressItemButton(person, page, books::kExpenseItem, I::COL_CHANGE));
        ASSERT_TRUE(person.WaitFor([&] { return ItemText(person, page, I::IDC_NAME) == books::kExpenseItem; }));
        // The same click as before, but entries exist for this item, so a message box has to come
        // in place of the list.
        person.Click(PageItem(person, page, I::IDC_KIND_DROP));
        HWND refusal = person.WaitMessageBox(u"该项目已经发生业务，无法修改项目类别！");
        ASSERT_NE(refusal, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(refusal);
        EXPECT_TRUE(person.WaitGone(refusal));
        // The refusal must leave the kind as it was and the list closed, so both are looked at
        // after the box has gone.
        EXPECT_EQ(ItemText(person, page, I::IDC_KIND), u"支出");
        EXPECT_FALSE(Shown(page->m_pKindList)) << "the kind list opened for an item in use";
        person.Click(PageItem(person, page, I::IDC_CLOSE_PANEL));
        // The field's visibility is awaited along with the flag, so that the next press meets a
        // list without the panel.
        ASSERT_TRUE(person.WaitFor([&] { return !page->m_bPanelOpen && !person.IsVisible(PageItem(person, page, I::IDC_NAME)); }))
            << "取消 left the panel open";

        // ---- the built-in items refuse both ----
        ASSERT_NO_FATAL_FAILURE(PressItemButton(person, page, u"销售收入", I::COL_CHANGE));
        // The balloon shows the refusal's line (its text ends with a line break).
        ExpectBalloon(person, page->m_balloon, u"该项目为系统固有数据，不允许修改！");
        // The two refusals differ in their wording, so a balloon left over from the refused change
        // cannot pass for this one.
        ASSERT_NO_FATAL_FAILURE(PressItemButton(person, page, u"销售收入", I::COL_DELETE));
        ExpectBalloon(person, page->m_balloon, u"该项目为系统固有数据，不允许被删除！");
        // Kind 1 and not -1: the built-in item is still there and still an income after both
        // attempts.
        EXPECT_EQ(StoredItem(person, u"销售收入").first, 1);

        // ---- delete ----
        ASSERT_NO_FATAL_FAILURE(PressItemButton(person, page, renamed, I::COL_DELETE));
        HWND question = person.WaitMessageBox(u"您确认删除当前选中的收支项目吗？");
        ASSERT_NE(question, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(question);
        EXPECT_TRUE(person.WaitGone(question));
        EXPECT_TRUE(person.WaitFor([&] { return ItemRow(page, renamed) == 0; })) << "the deleted item stays";
        // No live row carries the name any more, so StoredItem falls back to -1.
        EXPECT_EQ(StoredItem(person, renamed).first, -1) << "the item is still in the store";
        person.ExitByCloseButton(main);
    });
}

// ---- 资金统计报告 ----

// The grid row of the item in the totals, below the heading row (0 when none); GUI thread.
long ReportRow(CAccReportDlg* page, const CString& item)
{
    // The last argument is the row the search starts from. Row 1 holds the sums, so an item found
    // here has a row of 2 or more.
    return RowOfText(page->Grid(), R::kColItem, item, 2);
}

// This month's money movements of every account, as "fund.q" answers them.
Json::Value MonthMovements(Driver& person)
{
    // A failed query is turned into a null value, which the caller detects with isObject(). An
    // answer without movements is still an object and passes there.
    Json::Value reply;
    person.OnGui([&] {
        if (!CMVGetJsonData().QueryFundFlow(MonthStart(), Today(), 0, reply))
            reply = Json::Value();
    });
    return reply;
}

// Where the totals differ from the movements; empty when each item's 收入 and 支出 are its rows' and the
// totals row their sums. GUI thread.
std::string TotalsDifference(CAccReportDlg* page, const Json::Value& movements)
{
    // A first access through the brackets creates a pair of zeros, so the amounts can be added at
    // once. Two movements of one item paying out 30 and 15, for instance, end as {0, 45}.
    std::map<CString, std::pair<double, double>> sums;
    double in = 0, out = 0;
    for (const Json::Value& row : ReplyRows(movements)) {
        auto& sum = sums[JsonText(books::Cell(movements, row, "project_name"))];
        sum.first += JsonReal(books::Cell(movements, row, "in_amt"));
        sum.second += JsonReal(books::Cell(movements, row, "out_amt"));
        in += JsonReal(books::Cell(movements, row, "in_amt"));
        out += JsonReal(books::Cell(movements, row, "out_amt"));
    }
    std::string diff;
    HWND grid = page->Grid();
    // Counts the item rows, which start at 2 below the sums, for the comparison with the number of
    // items that moved.
    long rows = 0;
    for (long row = 2; row <= SSGetMaxRows(grid) && !CUtils::GetCellText(grid, R::kColItem, row).IsEmpty(); ++row) {
        ++rows;
        const CString item = CUtils::GetCellText(grid, R::kColItem, row);
        const auto it = sums.find(item);
        // Without movements there is nothing to compare the amounts with, so the row is reported
        // once and skipped.
        if (it == sums.end()) {
            diff += Utf8(item) + " has no movement; ";
            continue;
        }
        if (std::abs(Number(CUtils::GetCellText(grid, R::kColIn, row)) - it->second.first) > kFen ||
            std::abs(Number(CUtils::GetCellText(grid, R::kColOut, row)) - it->second.second) > kFen)
            diff += Utf8(item) + " shows " + Utf8(CUtils::GetCellText(grid, R::kColIn, row)) + " / " +
                    Utf8(CUtils::GetCellText(grid, R::kColOut, row)) + "; ";
    }
    // The loop finds rows that should not be there; this finds the opposite, an item that moved
    // but has no row. If three items moved and two are listed, both listed ones may agree and the
    // difference still shows here.
    if (rows != static_cast<long>(sums.size()))
        diff += std::to_string(rows) + " items listed, " + std::to_string(sums.size()) + " moved; ";
    // The sums in row 1 are held against all movements, not against the rows below, so a missing
    // row cannot hide behind a total that was added up from the same rows.
    if (std::abs(Number(CUtils::GetCellText(grid, R::kColIn, 1)) - in) > kFen ||
        std::abs(Number(CUtils::GetCellText(grid, R::kColOut, 1)) - out) > kFen)
        diff += "the totals row shows " + Utf8(CUtils::GetCellText(grid, R::kColIn, 1)) + " / " +
                Utf8(CUtils::GetCellText(grid, R::kColOut, 1));
    return diff;
}

// Stays on one page and one grid: totals, the entries of one item, the totals again, then the
// chart in their place. m_nMode tells the first two apart, 1 for the totals and 2 for the detail.
TEST(FundReportScenario, StatisticsMatchTheStoreDrillIntoAnItemAndChartTheExpenses)
{
    ScenarioHarness harness;
    const books::Posted posted = books::PostBooks(harness);
    ASSERT_TRUE(posted.complete) << "the books were not posted";
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);

        // ---- the report centre: each item's totals are its movements of this month ----
        ASSERT_TRUE(ClickReportLine(person, u"资金统计报告"));
        CAccReportDlg* page = WaitActivePage<CAccReportDlg>(person, u"资金统计报告");
        ASSERT_NE(page, nullptr) << person.DescribeWindows();
        // Read once and used for the totals, the detail and the way back. The scenario posts
        // nothing while the program runs, so the answer holds to the end.
        const Json::Value movements = MonthMovements(person);
        ASSERT_TRUE(movements.isObject()) << "fund.q failed";
        std::string diff;
        EXPECT_TRUE(person.WaitFor([&] { return (diff = TotalsDifference(page, movements)).empty(); }))
            << "the totals are not the store's: " << diff;
        EXPECT_EQ(ItemText(person, page, R::IDC_TITLE), u"资金统计报告");
        EXPECT_FALSE(person.IsVisible(PageItem(person, page, R::IDC_CHART_MODE))) << "chart mode offered for 全部";
        person.Shot(main, QStringLiteral("fund-reports-statistics"));

        // ---- a double-click on the expense item lists its entries ----
        HWND grid = page->Grid();
        // Kept for later: the way back from the detail has to make this very row active again.
        long row = 0;
        person.OnGui([&] { row = ReportRow(page, books::kExpenseItem); });
        // 0 would mean that the item was not found and 1 is the row of the sums, so a usable row
        // is greater than 1.
        ASSERT_GT(row, 1) << Utf8(books::kExpenseItem) << " is not in the totals";
        person.DoubleClick(grid, CellCentre(person, grid, R::kColItem, row));
        // The detail uses the same grid, so its being visible proves nothing; the mode and the 返回
        // button show that the drill took place.
        ASSERT_TRUE(person.WaitFor([&] { return page->m_nMode == 2 && person.IsVisible(PageItem(person, page, R::IDC_BACK)); }))
            << "the double-click drilled into nothing";
        EXPECT_EQ(ItemText(person, page, R::IDC_TITLE), u"资金统计报告明细");
        EXPECT_EQ(ItemText(person, page, R::IDC_KIND), u"全部") << "the detail's kind box is empty";
        EXPECT_EQ(ItemText(person, page, R::IDC_ITEM), books::kExpenseItem);
        // Compared as lists, so the detail must show the same bills as the service, in its order
        // and with repeats.
        std::vector<CString> wantCodes, shownCodes;
        for (const Json::Value& movement : ReplyRows(movements))
            if (JsonText(books::Cell(movements, movement, "project_name")) == books::kExpenseItem)
                wantCodes.push_back(JsonText(books::Cell(movements, movement, "code")));
        EXPECT_TRUE(person.WaitFor([&] {
            // Cleared at each poll; without it the codes of earlier polls would pile up and the
            // lists could not become equal.
            shownCodes.clear();
            for (long r = 2; r <= SSGetMaxRows(grid) && !CUtils::GetCellText(grid, R::kColCode, r).IsEmpty(); ++r)
                shownCodes.push_back(CUtils::GetCellText(grid, R::kColCode, r));
            return shownCodes == wantCodes;
        })) << "the detail lists " << shownCodes.size() << " entries, the item has " << wantCodes.size();
        // Row 1 is the detail's row of sums and the entries start at row 2. The literal is the
        // item's whole amount for the month, so it has to follow any change to the entries posted
        // for it.
        EXPECT_EQ(CellText(person, grid, R::kColAmount, 1), u"45.00");
        EXPECT_EQ(CellText(person, grid, R::kColDetailItem, 2), books::kExpenseItem);
        person.Shot(main, QStringLiteral("fund-reports-detail"));

        // ---- 返回: every kind and item again, the drilled row active ----
        person.Click(PageItem(person, page, R::IDC_BACK));
        // The mode may change before the grid is filled again, so the wait wants the amounts to
        // agree with the movements as well.
        EXPECT_TRUE(person.WaitFor([&] { return page->m_nMode == 1 && TotalsDifference(page, movements).empty(); }))
            << "返回 did not bring the totals back";
        EXPECT_EQ(ItemText(person, page, R::IDC_KIND), u"全部");
        EXPECT_EQ(ItemText(person, page, R::IDC_ITEM), u"全部项目");
        EXPECT_FALSE(person.IsVisible(PageItem(person, page, R::IDC_BACK)));
        EXPECT_EQ(page->m_frame.m_nActiveRow, row) << "the drilled row is not active again";

        // ---- 支出 in chart mode: bars, then a pie, then the top 10 ----
        ASSERT_NO_FATAL_FAILURE(ChooseInList(
            person, [&] { person.Click(PageItem(person, page, R::IDC_KIND_DROP)); },
            [page] { return page->m_frame.m_pList; }, u"支出"));
        // The button was hidden while 全部 was chosen and appears with a single kind, so its
        // appearing also tells that the choice has been taken.
        ASSERT_TRUE(person.WaitFor([&] { return person.IsVisible(PageItem(person, page, R::IDC_CHART_MODE)); }))
            << "支出 offers no chart mode";
        person.Click(PageItem(person, page, R::IDC_CHART_MODE));
        ASSERT_TRUE(person.WaitFor([&] { return page->m_frame.m_bChartMode && person.IsVisible(PageItem(person, page, R::IDC_CHART)); }))
            << "the chart is not shown";
        // The expense items that moved this month, largest first.
        std::vector<std::pair<double, CString>> expenses;
        {
            std::map<CString, double> outs;
            for (const Json::Value& movement : ReplyRows(movements))
                if (JsonReal(books::Cell(movements, movement, "out_amt")) > 0)
                    outs[JsonText(books::Cell(movements, movement, "project_name"))] +=
                        JsonReal(books::Cell(movements, movement, "out_amt"));
            for (const auto& [name, value] : outs)
                expenses.emplace_back(value, name);
        }
        // Holds what the chart drew last; the polls refresh it, and the title and entries are then
        // checked on the copy that met the condition.
        ChartDrawn drawn;
        EXPECT_TRUE(person.WaitFor([&] {
            drawn = page->m_frame.m_chart.GetDrawn();
            return drawn.chartType == CHART_TYPE_BAR_2D && !drawn.entries.empty();
        })) << "no bars were drawn";
        EXPECT_EQ(drawn.title, u"支出项目统计图");
        // An upper limit only, since a month with fewer expense items draws fewer bars.
        EXPECT_LE(drawn.entries.size(), 5u) << "more than the top 5";
        person.Click(PageItem(person, page, R::IDC_PIE));
        EXPECT_TRUE(person.WaitFor([&] { return page->m_frame.m_chart.GetDrawn().chartType == CHART_TYPE_PIE_2D; }))
            << "the pie was not drawn";
        ASSERT_NO_FATAL_FAILURE(ChooseInList(
            person, [&] { person.Click(PageItem(person, page, R::IDC_TOP_DROP)); },
            [page] { return page->m_frame.m_pList; }, u"10"));
        // The type is a pie before and after this choice, so m_nTopCount has to show that the 10
        // was taken; the drawing is fetched again because the copy above still holds the bars.
        EXPECT_TRUE(person.WaitFor([&] {
            drawn = page->m_frame.m_chart.GetDrawn();
            return page->m_frame.m_nTopCount == 10 && drawn.chartType == CHART_TYPE_PIE_2D;
        })) << "top 10 was not taken";
        // Whatever moved money out: the items of the kind (bills' and transfers' items among them).
        std::vector<CString> drawnNames;
        for (const ChartEntry& entry : drawn.entries)
            drawnNames.push_back(entry.label);
        const auto item = std::find(drawnNames.begin(), drawnNames.end(), books::kExpenseItem);
        // The chart may hold other items next to this one, so the posted expense is looked for by
        // its label instead of comparing the whole list.
        EXPECT_NE(item, drawnNames.end()) << "the chart leaves out " << Utf8(books::kExpenseItem);
        EXPECT_LE(drawn.entries.size(), 10u);
        // Starts at 1 because each entry is compared with the one before it; equal amounts are
        // allowed, and a single entry needs no comparison.
        for (size_t i = 1; i < drawn.entries.size(); ++i)
            EXPECT_GE(drawn.entries[i - 1].value, drawn.entries[i].value) << "not largest first at " << i;
        person.Shot(main, QStringLiteral("fund-reports-chart"));
        person.ExitByCloseButton(main);
    });
}

// ---- 应收对账单 / 应付对账单 ----

// The statement's sheet as the grid shows it, from row 2 up to the totals row: each bill row's
// code (the last word of column 1) with the number of product lines under it.
struct ShownBill {
    // ShownBills reads the three from the grid, while StoredBills fills only the code and the
    // lines and leaves end at 0. Shown and stored bills are therefore compared field by field, not
    // as a whole.
    CString code;
    int lines = 0;
    double end = 0;
};

// Sorts the rows by which cells are filled: a text in the 期末 column starts a new bill, a product
// name without it counts as a line of the bill above. A bill followed by two product rows gives
// one entry with lines = 2.
std::vector<ShownBill> ShownBills(CDlgStatementAccount* page)
{
    std::vector<ShownBill> bills;
    HWND grid = page->StatementGrid();
    // Row 1 is the opening balance and m_nTotalsRow the 合计 row; both carry amounts but are no
    // bills, so the loop stays between them.
    for (long row = 2; row < page->m_nTotalsRow; ++row) {
        const CString end = CUtils::GetCellText(grid, statement::kColEnd, row);
        if (!end.IsEmpty()) {
            const CString head = CUtils::GetCellText(grid, statement::kColCode, row);
            // Takes what follows the last blank: from "a b XSD1" it keeps XSD1. Without a blank
            // ReverseFind gives -1, the cut starts at 0 and the whole text is kept.
            bills.push_back({head.Mid(head.ReverseFind(u' ') + 1), 0, Number(end)});
        } else if (!bills.empty() && !CUtils::GetCellText(grid, statement::kColName, row).IsEmpty()) {
            // Reached only when a bill has been started, so back() has an entry to count on.
            ++bills.back().lines;
        }
    }
    return bills;
}

// The partner's movements of the period as the service lists them, with the lines of each sale or purchase.
std::vector<ShownBill> StoredBills(Driver& person, int mode, const CString& partner)
{
    // Stays empty when the partner or the report cannot be read; ExpectStatementOfStore reports
    // that as a partner without movements.
    std::vector<ShownBill> bills;
    person.OnGui([&] {
        CMVGetJsonData client;
        Json::Value record, detail;
        if (!client.ReadRecord(u"companies", 0, partner, u"id", record))
            return;
        // The report wants the partner's id, so the name is resolved first.
        const int id = JsonInt(JsonMember(record, "id"));
        const BOOL read = mode == statement::kPayable ? client.ReportPayableStatDetail(id, MonthStart(), Today(), detail)
                                                     : client.ReportReceivableStatDetail(id, MonthStart(), Today(), detail);
        if (!read)
            return;
        for (const Json::Value& row : ReplyRows(detail)) {
            ShownBill bill;
            bill.code = JsonText(books::Cell(detail, row, "code"));
            // The letters in the code tell what the movement is: XSD a sale, JHD a purchase.
            // Others, such as a receipt with SKD, have no product lines and keep lines = 0.
            const bool sale = bill.code.Find(u"XSD") >= 0, purchase = bill.code.Find(u"JHD") >= 0;
            if (sale || purchase) {
                CString sql;
                // A sale with the id 7 gives "select count(*) from saleitems where sale_id = 7 and
                // is_del = 0"; a purchase asks puritems by pur_id. Deleted lines are left out, as
                // the statement is not expected to show them.
                sql.Format(u"select count(*) from %s where %s = %d and is_del = 0", sale ? u"saleitems" : u"puritems",
                           sale ? u"sale_id" : u"pur_id", JsonInt(books::Cell(detail, row, "id")));
                Json::Value reply;
                // If the count cannot be read, lines stays 0 and the bill is still added, so the
                // failure shows as a difference in lines and not as a missing movement.
                if (client.SelectSql(sql, reply) && ReplyRows(reply).size() == 1)
                    bill.lines = JsonInt(RowCell(ReplyRows(reply)[0], 0));
            }
            bills.push_back(bill);
        }
    });
    return bills;
}

// The statement of the partner built on the page: the name picked, 统计 pressed, the totals row there.
void BuildStatementOf(Driver& person, CDlgStatementAccount* page, const QString& part, const CString& partner)
{
    // The part is what gets typed, the full name is what gets picked from the list it brings up.
    HWND edit = PageItem(person, page, S::IDC_PARTNER);
    ASSERT_NO_FATAL_FAILURE(PickPartnerIn(person, edit, [page] { return page->m_pPartnerPicker; }, part, partner));
    person.Click(PageItem(person, page, S::IDC_STATISTICS));
    // The totals row has to lie below the opening row, so its number is tested before the cell is
    // read. Its 合计 text shows that the grid was filled and not just counted.
    ASSERT_TRUE(person.WaitFor([&] {
        return page->m_nTotalsRow > 1 &&
               CUtils::GetCellText(page->StatementGrid(), statement::kColCode, page->m_nTotalsRow) == u"合计";
    })) << "统计 built no statement of " << Utf8(partner);
}

// The statement on the page is the store's: the opening row the balance before the period, every
// movement in order with its lines, the last 期末 the stored balance. Answers that balance.
double ExpectStatementOfStore(Driver& person, CDlgStatementAccount* page, const CString& partner)
{
    // The function returns a value, and gtest's ASSERT macros need one that returns nothing. So
    // the checks are EXPECTs, and what follows them has to cope with empty or unequal lists by
    // itself.
    const double stored = StoreNumber(person, u"companies", partner, "cur_amt");
    const std::vector<ShownBill> want = StoredBills(person, page->Mode(), partner);
    EXPECT_FALSE(want.empty()) << Utf8(partner) << " has no movement this month";
    std::vector<ShownBill> shown;
    CString openingText, openingHead;
    // Bills and opening row are taken in one go on the GUI thread, so they come from the same
    // state of the grid.
    person.OnGui([&] {
        shown = ShownBills(page);
        openingText = CUtils::GetCellText(page->StatementGrid(), statement::kColEnd, 1);
        openingHead = CUtils::GetCellText(page->StatementGrid(), statement::kColCode, 1);
    });
    // The balance before the period: what is stored now, less what this month's movements added.
    double moved = 0;
    // Goes back from the present: each movement adds its increase and takes off what was paid.
    // With 500 stored, a sale of 300 and a receipt of 100 this month, moved is 200 and the opening
    // row must read 300. A payable statement takes the paid part from paya_amt, a receivable one
    // from rece_amt.
    person.OnGui([&] {
        Json::Value record, detail;
        CMVGetJsonData client;
        if (!client.ReadRecord(u"companies", 0, partner, u"id", record))
            return;
        const int id = JsonInt(JsonMember(record, "id"));
        const bool payable = page->Mode() == statement::kPayable;
        if (!(payable ? client.ReportPayableStatDetail(id, MonthStart(), Today(), detail)
                      : client.ReportReceivableStatDetail(id, MonthStart(), Today(), detail)))
            return;
        for (const Json::Value& row : ReplyRows(detail))
            moved += JsonReal(books::Cell(detail, row, "incr_amt")) -
                     JsonReal(books::Cell(detail, row, payable ? "paya_amt" : "rece_amt"));
    });
    // The period starts on the first of the month, the same start the service was asked for, so
    // both sides leave out the same movements.
    EXPECT_EQ(openingHead, MonthStart() + u" 期初");
    EXPECT_NEAR(Number(openingText), stored - moved, kFen) << "the opening row reads " << Utf8(openingText);
    EXPECT_EQ(shown.size(), want.size()) << "the statement does not list every movement";
    // Runs to the end of the shorter list, so a missing or extra movement, already reported above,
    // cannot lead past the end of the other one.
    for (size_t i = 0; i < shown.size() && i < want.size(); ++i) {
        SCOPED_TRACE(Utf8(want[i].code));
        EXPECT_EQ(shown[i].code, want[i].code) << "movement " << i;
        EXPECT_EQ(shown[i].lines, want[i].lines) << "the lines under it";
    }
    // back() needs an entry; an empty statement has been reported by the count already.
    if (!shown.empty()) {
        EXPECT_NEAR(shown.back().end, stored, kFen) << "the last 期末 is not the stored balance";
    }
    return stored;
}

// The balance returned for the customer is the thread through this test: grid, preview and
// exported workbook must all end on it. The supplier's statement then goes through the same
// helpers with the other mode.
TEST(FundReportScenario, StatementsEndOnTheStoredBalanceAndPreviewAndExportIt)
{
    ScenarioHarness harness;
    const QString folder = QString::fromStdString(harness.Folder());
    QtDialogs dialogs(QStringLiteral("fund-reports-preview"));
    // Created before the program runs and kept to the end of the test, since it catches the
    // exported workbook only while it lives.
    OpenedFiles opened;
    // What the preview was given, copied for the checks that come after the dialog.
    struct {
        CString file;
        PrintVariableMap vars;
    } seen;
    harness.Run([&](Driver& person) {
        person.OnGui([&] {
            dialogs.Attach(&person);
            // The callback copies the values while the designer is running, since it may no longer
            // be there when the test compares them. Without a running designer seen stays empty
            // and the checks on it fail.
            dialogs.OnPreview([&] {
                if (CPrintDlg* designer = RunningDesigner()) {
                    seen.file = designer->m_noteFileName;
                    seen.vars = designer->m_printVars;
                }
            });
        });
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);

        // ---- 应收对账单 of 佳美超市 from the report centre ----
        ASSERT_TRUE(ClickReportLine(person, u"应收对账单"));
        CDlgStatementAccount* page = WaitActivePage<CDlgStatementAccount>(person, u"应收对账单");
        ASSERT_NE(page, nullptr) << person.DescribeWindows();
        EXPECT_EQ(page->Mode(), statement::kReceivable);
        EXPECT_EQ(ItemText(person, page, S::IDC_PARTNER_LABEL), u"客  户：");
        ASSERT_NO_FATAL_FAILURE(BuildStatementOf(person, page, QStringLiteral("佳美"), kStatementCustomer));
        const double owed = ExpectStatementOfStore(person, page, kStatementCustomer);
        // The sales first, the receipt last.
        std::vector<ShownBill> shown;
        person.OnGui([&] { shown = ShownBills(page); });
        // Must be an ASSERT: front() and back() below need entries, and back() serves again when
        // the export is searched.
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(shown.front().code.Left(3), u"XSD");
        EXPECT_GT(shown.front().lines, 0) << "the first sale shows no lines";
        EXPECT_EQ(shown.back().code.Left(3), u"SKD") << "the receipt does not come last";
        EXPECT_EQ(CellText(person, page->StatementGrid(), statement::kColIncrease, 0), u"增加应收款");
        person.Shot(main, QStringLiteral("fund-reports-statement"));

        // ---- 预览: the designer is handed the statement; its SumEndAmount is the stored balance ----
        person.Click(PageItem(person, page, S::IDC_PREVIEW));
        // The first page drawn shows that the callback's moment has come, so seen is not looked at
        // before.
        ASSERT_TRUE(person.WaitFor([&] { return dialogs.PreviewPages() > 0; })) << "no preview; " << person.DescribeWindows();
        EXPECT_EQ(seen.file, u"RecAccountChecking.ndf");
        // The number before the bar tells where a value belongs: the closing sum and the partner's
        // name stand under -1, while 1 reaches the first row of the statement, whose product name
        // is the opening 期初.
        EXPECT_NEAR(Number(PrintValue(seen.vars, u"-1|SumEndAmount")), owed, kFen)
            << "SumEndAmount " << Utf8(PrintValue(seen.vars, u"-1|SumEndAmount"));
        EXPECT_EQ(PrintValue(seen.vars, u"-1|CompanyName"), kStatementCustomer);
        EXPECT_EQ(PrintValue(seen.vars, u"1|ProductName"), u"期初");

        // ---- 导出, read back ----
        person.Click(PageItem(person, page, S::IDC_EXPORT));
        // Saved into the harness's own folder, next to nothing a person uses.
        const QString exported = folder + QStringLiteral("/应收对账单.xlsx");
        kit::WorkbookSheet sheet;
        const std::string failed =
            SaveExportAndRead(person, opened, QStringLiteral("请选择导出文件的保存位置"), exported, sheet);
        ASSERT_TRUE(failed.empty()) << failed;
        // The workbook is searched cell by cell in its first 14 columns instead of at fixed
        // places, so the test does not depend on the layout, only on the three contents being
        // there.
        bool openingFound = false, receiptFound = false, closingFound = false;
        for (int r = 1; r <= sheet.LastRow(); ++r)
            for (int c = 1; c <= 14; ++c) {
                const CString text(sheet.Text(r, c).c_str());
                openingFound = openingFound || text.Find(u"期初") >= 0;
                receiptFound = receiptFound || text.Find(shown.back().code) >= 0;
                // An amount must contain a digit and no dash before its value counts. This keeps
                // headings out, as well as dates and other texts with a dash; it also means that
                // the balance looked for must not be negative.
                closingFound = closingFound || (!text.IsEmpty() && text.Find(u"-") < 0 &&
                                                std::abs(Number(text) - owed) < kFen && text.FindOneOf(u"0123456789") >= 0);
            }
        EXPECT_TRUE(openingFound) << "the export has no opening row";
        EXPECT_TRUE(receiptFound) << "the export has no " << Utf8(shown.back().code);
        EXPECT_TRUE(closingFound) << "the export has no closing balance";

        // ---- 应付对账单 of a supplier paid half, from the reports menu's command ----
        MenuCommand(person, 1055);
        CDlgStatementAccount* payable = WaitActivePage<CDlgStatementAccount>(person, u"应付对账单");
        ASSERT_NE(payable, nullptr) << person.DescribeWindows();
        EXPECT_EQ(payable->Mode(), statement::kPayable);
        EXPECT_EQ(ItemText(person, payable, S::IDC_PARTNER_LABEL), u"供应商：");
        ASSERT_NO_FATAL_FAILURE(BuildStatementOf(person, payable, QStringLiteral("诚信"), kStatementSupplier));
        ExpectStatementOfStore(person, payable, kStatementSupplier);
        EXPECT_EQ(CellText(person, payable->StatementGrid(), statement::kColPaid, 0), u"支付应付款");
        person.ExitByCloseButton(main);
    });
}

// ---- every road to the pages ----

TEST(FundReportScenario, EveryRoadOpensItsPage)
{
    // Runs on the demo store without posted books: this test looks at which page opens, not at its
    // amounts.
    ScenarioHarness harness;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        // The window can be there before its home panel is, and the roads below start from home.
        ASSERT_TRUE(person.WaitFor([] { return MainWindow()->m_pHomePanel->IsWindowVisible() != FALSE; }));

        // The menu commands.
        const struct {
            // isPage tests the class and, for the two statements that share one class, the mode
            // too; a title alone would not show that the right content came.
            int command;
            const char16_t* title;
            std::function<bool()> isPage;
        } commands[] = {
            {1044, u"结算账户", [] { return ActivePageAs<CDlgClearanceAccount>() != nullptr; }},
            {1053, u"应收对账单",
             [] { return ActivePageAs<S>() != nullptr && ActivePageAs<S>()->Mode() == statement::kReceivable; }},
            {1055, u"应付对账单",
             [] { return ActivePageAs<S>() != nullptr && ActivePageAs<S>()->Mode() == statement::kPayable; }},
            {1057, u"资金统计报告", [] { return ActivePageAs<CAccReportDlg>() != nullptr; }},
        };
        for (const auto& road : commands) {
            SCOPED_TRACE(road.command);
            MenuCommand(person, road.command);
            // The order counts: isPage() is false without an active page, so GetActivePage() is
            // used only when there is one.
            EXPECT_TRUE(person.WaitFor([&] {
                return MainWindow()->m_tabCtrl.GetActiveTitle() == road.title && road.isPage() &&
                       MainWindow()->m_tabCtrl.GetActivePage()->IsWindowVisible();
            })) << "menu command " << road.command << " did not open " << Utf8(road.title) << "; "
                << person.DescribeWindows();
            // Back home after each command, so the next page can be in front only because its own
            // command brought it there.
            GoHome(person);
        }

        // The home tile and the report centre bring them forward.
        ASSERT_TRUE(products::ClickBaseDataTile(person, u"结算账户"));
        EXPECT_NE(WaitActivePage<CDlgClearanceAccount>(person, u"结算账户"), nullptr) << person.DescribeWindows();
        // These pages are open already from the menu round; the report centre has to bring them
        // forward, which the tab count at the end confirms.
        for (const char16_t* title : {u"应收对账单", u"应付对账单"}) {
            SCOPED_TRACE(Utf8(title));
            GoHome(person);
            ASSERT_TRUE(ClickReportLine(person, title));
            EXPECT_NE(WaitActivePage<S>(person, title), nullptr) << person.DescribeWindows();
        }
        GoHome(person);
        ASSERT_TRUE(ClickReportLine(person, u"资金统计报告"));
        EXPECT_NE(WaitActivePage<CAccReportDlg>(person, u"资金统计报告"), nullptr) << person.DescribeWindows();

        // The money-flow book's link and icon to the report, its link to the items.
        GoHome(person);
        CAccListDlg* book = moneybook::OpenBook(person);
        ASSERT_NE(book, nullptr) << person.DescribeWindows();
        for (int link : {CAccListDlg::IDC_REPORT_LINK, CAccListDlg::IDC_REPORT_ICON}) {
            SCOPED_TRACE(link);
            // The link before took the person to the report, so the book's tab is brought forward
            // again; book still points to the page behind it.
            ASSERT_TRUE(ClickTab(person, u"资金流水"));
            person.Click(PageItem(person, book, link));
            EXPECT_NE(WaitActivePage<CAccReportDlg>(person, u"资金统计报告"), nullptr) << person.DescribeWindows();
        }
        ASSERT_TRUE(ClickTab(person, u"资金流水"));
        person.Click(PageItem(person, book, CAccListDlg::IDC_ITEMS_LINK));
        EXPECT_NE(WaitActivePage<CAccTypeListDlg>(person, u"收支项目"), nullptr) << person.DescribeWindows();
        int tabs = 0;
        person.OnGui([&] { tabs = MainWindow()->m_tabCtrl.GetTabCount(); });
        // One tab for each title opened: 结算账户, 应收对账单, 应付对账单, 资金统计报告, 资金流水 and 收支项目. Several were
        // reached by two or more roads, so a road that opens a new page instead of the existing
        // one would raise the number.
        EXPECT_EQ(tabs, 6) << "a road opened a second page of a title";
        person.ExitByCloseButton(main);
    });
}

} // namespace
} // namespace oxa::scenario
