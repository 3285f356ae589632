// The money-flow book's page: its grid after a reload on a real store, the
// account lookup, the rows it grows and the rows a later answer leaves, the
// rights on the button row, the period's bounds, the keys; and the book's
// rules over plain values.
#include "AccListRig.h"
#include "WindowShots.h"

#include "framework/DateListDlg.h"
#include "framework/PageSteps.h"
#include "framework/PeriodBounds.h"

#include <json/reader.h>

#include <sstream>

namespace oxa::test {
namespace {

using D = CAccListDlg;

// Grid columns as the tests address them. Column 0 holds the row labels and row 0 the headings;
// row 1 is the totals line, row 2 the opening line, and movements start at row 3. The last
// constant, 14, has to agree with the column count checked in the layout test.
constexpr long kColCode = 2, kColRemark = 3, kColPartner = 4, kColItem = 5, kColIn = 6, kColOut = 7, kColBalance = 8,
               kColId = 9, kColKind = 10, kColKindText = 11, kColAccount = 12, kColDelete = 13, kColChange = 14;

// Malformed text fails the running test through EXPECT_TRUE, but the function still returns
// whatever was read. ASSERT_TRUE can't be used here because it needs a function returning void.
Json::Value Parse(const char* text)
{
    Json::Value value;
    Json::CharReaderBuilder reader;
    std::string errors;
    std::istringstream in(text);
    EXPECT_TRUE(Json::parseFromStream(reader, in, &value, &errors)) << errors;
    return value;
}

// Turns a wide CString into UTF-8 so it can be compared byte for byte with plain literals such as
// "收入". Those literals therefore have to be UTF-8 as well.
std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// ---- the rules ----

TEST(MoneyFlowRules, TheBookRunsTheBalanceFromTheOpeningAndSumsTheMovements)
{
    // Columns in another order than the page reads them: found by name.
    const Json::Value reply = Parse(R"({"init_amt": 1000.5,
        "flds": ["in_amt", "out_amt", "code", "id", "project_id", "opt_on", "company_name", "project_name", "remark"],
        "rows": [[200, 0, "SZD-1", 11, 7, "2026-03-01", "ACo", "rent", "march"],
                 [0, 50.25, "SZD-2", 12, 8, "2026-03-02", null, "水电", ""],
                 [0, 0, "ZKD-1", 13, 0, "2026-03-03", "", "", "转账"],
                 [1.006, 0, "SZD-3", 14, 99, "2026-03-04", "", "gone", ""]]})");
    // Item ids mapped to kind texts. Ids 0 and 99 from the reply are left out on purpose: a
    // movement whose item isn't in the map must still get its balance, with its kind left empty.
    const std::map<int, CString> kinds{{7, u"1"}, {8, u"2"}};
    const moneyflow::Book book = moneyflow::BuildBook(reply, kinds, 2);

    EXPECT_EQ(U8(book.strOpening), "1000.50");
    // This must stop the test on a mismatch, because the loop below indexes want by the book's
    // line number and would run past its four entries.
    ASSERT_EQ(book.lines.size(), 4u);
    // The running balance is 1000.50 + 200 = 1200.50, then - 50.25 = 1150.25, unchanged by the
    // line without amounts, then + 1.006 = 1151.256, shown as 1151.26. The income sum is 201.006,
    // shown as 201.01. Rounding each amount first gives the same texts here, so these numbers
    // don't settle where the rounding happens.
    const struct {
        const char *code, *in, *out, *balance, *kind, *kindText, *partner;
    } want[] = {
        {"SZD-1", "200.00", "", "1200.50", "1", "收入", "ACo"},
        {"SZD-2", "", "50.25", "1150.25", "2", "支出", ""}, // a null partner shows empty
        {"ZKD-1", "", "", "1150.25", "", "", ""},           // no item, no amounts: only the balance
        {"SZD-3", "1.01", "", "1151.26", "", "", ""},       // an item not listed: no kind
    };
    for (std::size_t i = 0; i < book.lines.size(); ++i) {
        SCOPED_TRACE(want[i].code);
        const moneyflow::BookLine& line = book.lines[i];
        EXPECT_EQ(U8(line.strCode), want[i].code);
        EXPECT_EQ(U8(line.strIncome), want[i].in);
        EXPECT_EQ(U8(line.strExpense), want[i].out);
        EXPECT_EQ(U8(line.strBalance), want[i].balance);
        EXPECT_EQ(U8(line.strItemKind), want[i].kind);
        EXPECT_EQ(U8(line.strKindText), want[i].kindText);
        EXPECT_EQ(U8(line.strPartner), want[i].partner);
    }
    EXPECT_EQ(U8(book.lines[0].strId), "11");
    EXPECT_EQ(U8(book.lines[0].strDate), "2026-03-01");
    EXPECT_EQ(U8(book.lines[0].strItem), "rent");
    EXPECT_EQ(U8(book.lines[0].strRemark), "march");
    EXPECT_EQ(U8(book.strIncomeSum), "201.01");
    EXPECT_EQ(U8(book.strExpenseSum), "50.25");
    EXPECT_EQ(U8(book.strClosing), "1151.26");
}

// With no lines, the two sums are empty texts rather than "0.00", while opening and closing always
// show a number. A null reply and a reply lacking init_amt both count as an opening of zero.
TEST(MoneyFlowRules, WithoutMovementsTheBookCloseOnItsOpening)
{
    const struct {
        const char* name;
        Json::Value reply;
        const char* opening;
    } cases[] = {
        {"null reply", Json::Value(), "0.00"},
        {"no rows", Parse(R"({"init_amt": -12.3, "flds": ["code", "in_amt", "out_amt"], "rows": []})"), "-12.30"},
        {"no init_amt", Parse(R"({"flds": [], "rows": []})"), "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const moneyflow::Book book = moneyflow::BuildBook(c.reply, {}, 2);
        EXPECT_EQ(U8(book.strOpening), c.opening);
        // OpeningText and BuildBook both derive the opening from the reply, and they have to agree
        // for each of these replies.
        EXPECT_EQ(U8(moneyflow::OpeningText(c.reply, 2)), c.opening);
        EXPECT_TRUE(book.lines.empty());
        EXPECT_TRUE(book.strIncomeSum.IsEmpty());
        EXPECT_TRUE(book.strExpenseSum.IsEmpty());
        EXPECT_EQ(U8(book.strClosing), c.opening);
    }
}

// The kind stands before the id in this reply, so reading by position would yield the keys 1 and 2
// instead of 5 and 6. The field name "tye" is the key looked up and has to stay spelled this way.
// Of the three rows, the one with id 0 is dropped, which leaves two entries.
TEST(MoneyFlowRules, ItemKindsMapIdsToTheirKindText)
{
    const auto kinds = moneyflow::ItemKinds(Parse(R"({"flds": ["tye", "id"], "rows": [[1, 5], [2, 6], [1, 0]]})"));
    EXPECT_EQ(kinds.size(), 2u) << "an id below 1 names no item";
    EXPECT_EQ(U8(kinds.at(5)), "1");
    EXPECT_EQ(U8(kinds.at(6)), "2");
    EXPECT_TRUE(moneyflow::ItemKinds(Json::Value()).empty());
}

// For the start, a negative time value becomes now, a date before 2000 becomes 1999-12-31, and a
// result after the end is cut back to the end. For the end, a negative value becomes now and a
// date before the start becomes the start. A far future end is accepted as it is.
TEST(MoneyFlowRules, PeriodBoundsKeepTheDatesSensible)
{
    // Now lies after the end used below, so the case that falls back to now is also cut to the
    // end. The time of day, 10:30, is kept so that an exact comparison shows now is returned
    // unchanged.
    const CTime now(2026, 12, 17, 10, 30, 0);
    const CTime end(2026, 3, 31, 0, 0, 0);
    const CTime start(2026, 3, 1, 0, 0, 0);
    const struct {
        const char* name;
        CTime start;
        // 1970-01-02 has a positive time value, so it takes the 1999-12-31 floor and not the
        // fallback to now. The floor moves dates forward too: 1999-06-30 becomes 1999-12-31, while
        // 2000-01-01 passes untouched.
        CTime want;
    } starts[] = {
        {"before the time value 0: now, which lies after the end", CTime(-86400), end},
        {"in 1970", CTime(1970, 1, 2, 0, 0, 0), CTime(1999, 12, 31, 0, 0, 0)},
        {"in 1999", CTime(1999, 6, 30, 0, 0, 0), CTime(1999, 12, 31, 0, 0, 0)},
        {"in 2000", CTime(2000, 1, 1, 0, 0, 0), CTime(2000, 1, 1, 0, 0, 0)},
        {"in 2150, after the end", CTime(2150, 1, 1, 0, 0, 0), end},
        {"inside the period", CTime(2026, 3, 9, 0, 0, 0), CTime(2026, 3, 9, 0, 0, 0)},
    };
    for (const auto& c : starts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(periodbounds::BoundStart(c.start, end, now).GetTime(), c.want.GetTime());
    }
    // The same negative start with an end in 2030: now lies before that end, so it comes back
    // uncut. Together with the first case above this separates the fallback from the cut.
    EXPECT_EQ(periodbounds::BoundStart(CTime(-86400), CTime(2030, 1, 1, 0, 0, 0), now).GetTime(), now.GetTime());
    const struct {
        const char* name;
        CTime end;
        CTime want;
    } ends[] = {
        {"before the time value 0, now after the start", CTime(-1), now},
        {"before the start", CTime(2026, 2, 1, 0, 0, 0), start},
        {"in 2150", CTime(2150, 6, 1, 0, 0, 0), CTime(2150, 6, 1, 0, 0, 0)},
    };
    for (const auto& c : ends) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(periodbounds::BoundEnd(c.end, start, now).GetTime(), c.want.GetTime());
    }
}

// ---- the page ----

class AccListPage : public AccListRig {
  protected:
    // Creates an item straight through the client rather than the page and returns its id from the
    // reply. Kind 1 puts an item's movements in the income column, kind 2 in the expense column.
    int NewItem(const CString& name, int kind)
    {
        Json::Value reply;
        EXPECT_TRUE(Direct([&] { return client.AddProject(name, u"", kind, 1, reply); }));
        return JsonInt(JsonMember(reply, "id"));
    }
    // Books one movement and returns its id, the same number the grid later shows in kColId. The
    // amount is passed without a sign for expenses too; the item's kind decides the column it
    // lands in.
    int Entry(int item, const CString& date, int account, const CString& amount, const CString& remark = CString())
    {
        Json::Value reply;
        EXPECT_TRUE(Direct([&] { return client.AddIncomeExpense(item, date, 0, account, amount, remark, reply); }))
            << reply.toStyledString();
        return JsonInt(JsonMember(reply, "id"));
    }
    // The period in the pickers, then 统计.
    void Reload(const CTime& from = CTime(2026, 3, 1, 0, 0, 0), const CTime& to = CTime(2026, 3, 31, 0, 0, 0))
    {
        // Sets both pickers without sending the change notification, so both dates are in place
        // before the click. ChangeDate is the helper that announces a change.
        dlg->m_dtStart.SetTime(from);
        dlg->m_dtEnd.SetTime(to);
        Click(D::IDC_STATISTICS);
        Settle();
    }
    // Types a name and forgets the picked id, so the next reload has to look the account up by its
    // text. With an id left over from an earlier pick, the name and the account asked for could
    // differ.
    void ShowAccount(const CString& name)
    {
        dlg->m_edBookAccount.SetWindowText(name);
        dlg->m_strPickedAccountId.Empty();
    }
    // A cell whose type can't be read counts as no button, so a negative check on a row also
    // passes if the grid doesn't have that cell.
    bool IsButton(long col, long row) const
    {
        SS_CELLTYPE type;
        return SSGetCellType(grid, col, row, &type) && type.kind == SSCellKind::Button;
    }
    // Imitates a change by the user: the picker gets its new value first, then the dialog is told.
    // Only a bare NMHDR is sent, not the larger NMDATETIMECHANGE, so the page's handler must take
    // the date from the picker and not from the notification.
    void ChangeDate(bool bStart, const CTime& day)
    {
        CDateTimeCtrl& picker = bStart ? dlg->m_dtStart : dlg->m_dtEnd;
        picker.SetTime(day);
        NMHDR hdr{};
        hdr.idFrom = bStart ? D::IDC_START_DATE : D::IDC_END_DATE;
        hdr.hwndFrom = picker.GetSafeHwnd();
        hdr.code = DTN_DATETIMECHANGE;
        dlg->SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
    }
    // Drops the time of day, so that a picker's value can be compared with the midnight dates in
    // the tables.
    static CTime Day(const CTime& t) { return CTime(t.GetYear(), t.GetMonth(), t.GetDay(), 0, 0, 0); }
};

TEST_F(AccListPage, OpensOnCashThisMonthWithTheGridLaidOut)
{
    Open();
    EXPECT_EQ(U8(ItemText(D::IDC_BOOK_ACCOUNT)), "现金");
    EXPECT_EQ(U8(ItemText(D::IDC_PERIOD)), "本月");
    const CTime now = CTime::GetCurrentTime();
    CTime start;
    dlg->m_dtStart.GetTime(start);
    EXPECT_EQ(start.GetYear(), now.GetYear());
    EXPECT_EQ(start.GetMonth(), now.GetMonth());
    EXPECT_EQ(start.GetDay(), 1);
    EXPECT_EQ(U8(ItemText(D::IDC_ACCOUNT)), "现金") << "the entry panel's account starts on the book's";

    EXPECT_EQ(SSGetMaxCols(grid), 14);
    EXPECT_EQ(U8(CellText(kColBalance, 0)), "结余");
    EXPECT_EQ(U8(CellText(0, 1)), "合计");
    EXPECT_EQ(U8(CellText(kColRemark, 2)), "期初结存");
    // A row's label is its row number less one, since the totals line takes row 1: row 2 shows 1
    // and row 5 shows 4.
    EXPECT_EQ(U8(CellText(0, 2)), "1");
    EXPECT_EQ(U8(CellText(0, 5)), "4");
    EXPECT_EQ(SSGetColWidthInPixels(grid, kColId), 0) << "the work columns are hidden";
    EXPECT_GT(SSGetColWidthInPixels(grid, kColDelete), 0);

    // Rows that fit 700 pixels, the totals line among them; the grid ends where its last row does.
    EXPECT_EQ(dlg->m_nVisibleRows, (700 - 57 - 79 - 52) / 23 + 1);
    // The formula gives 512 / 23 = 22, plus 1, so 23 visible rows. The grid may hold more rows
    // than are visible, but not fewer.
    EXPECT_GE(SSGetMaxRows(grid), dlg->m_nVisibleRows);
    const CRect placed = Placed(D::IDC_GRID);
    EXPECT_EQ(placed.top, 79);
    // With 23 visible rows the height is 52 + 23 * 22 = 558: the 52 pixels already include one of
    // the counted rows, hence the - 1. The grid ends at 79 + 558 = 637, within the 643 pixels left
    // above the bottom 57.
    EXPECT_EQ(placed.Height(), 52 + 23 * (dlg->m_nVisibleRows - 1));
    EXPECT_EQ(dlg->m_nGridTop, 78);
    EXPECT_FALSE(Visible(D::IDC_ITEM)) << "no entry is open";
    EXPECT_FALSE(Visible(D::IDC_TIME));
    EXPECT_FALSE(Visible(D::IDC_HIDDEN_LAST));
    EXPECT_TRUE(Visible(D::IDC_REPORT_LINK));
}

// Follows real entries from the store to the cells. The February entry of 100 falls before the
// period and becomes the opening; March then runs 100 + 1,200.50 = 1,300.50 and - 200.25 =
// 1,100.25. The grid texts carry a currency sign and thousands separators, unlike the plain texts
// BuildBook returns.
TEST_F(AccListPage, TheBookShowsEachMovementWithItsRunningBalance)
{
    const int income = NewItem(u"房租收入", 1);
    const int expense = NewItem(u"水电费", 2);
    Entry(income, u"2026-02-10", bank, u"100"); // before the period: the opening
    const int first = Entry(income, u"2026-03-02", bank, u"1200.5", u"三月房租");
    Entry(expense, u"2026-03-03", bank, u"200.25");
    Open();
    ShowAccount(u"银行存款");
    Reload();

    // The order matters: the lookup comes first because the fund request needs the account id it
    // finds. The items are asked for as well, since they supply the kind of each movement.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rec.r", "fund.q", "project.q"}));
    EXPECT_EQ(recorder->Request("rec.r")["name"].asString(), "银行存款");
    EXPECT_FALSE(recorder->Request("rec.r").isMember("id")) << "looked up by the name it shows";
    EXPECT_EQ(recorder->Request("fund.q")["acct_id"].asInt(), bank);
    EXPECT_EQ(recorder->Request("fund.q")["from_on"].asString(), "2026-03-01");

    EXPECT_EQ(U8(CellText(kColBalance, 2)), "￥100.00");
    EXPECT_EQ(dlg->m_nMovementRows, 2);
    EXPECT_EQ(U8(CellText(kColRemark, 3)), "三月房租");
    EXPECT_EQ(U8(CellText(kColItem, 3)), "房租收入");
    EXPECT_EQ(U8(CellText(kColIn, 3)), "￥1,200.50");
    EXPECT_TRUE(CellText(kColOut, 3).IsEmpty()) << "a zero 支出 stays empty";
    EXPECT_EQ(U8(CellText(kColBalance, 3)), "￥1,300.50");
    EXPECT_EQ(U8(CellText(kColId, 3)), std::to_string(first));
    EXPECT_EQ(U8(CellText(kColKind, 3)), "1");
    EXPECT_EQ(U8(CellText(kColKindText, 3)), "收入");
    EXPECT_EQ(U8(CellText(kColAccount, 3)), "银行存款");
    EXPECT_TRUE(CellText(kColIn, 4).IsEmpty()) << "a zero 收入 stays empty";
    EXPECT_EQ(U8(CellText(kColOut, 4)), "￥200.25");
    EXPECT_EQ(U8(CellText(kColKindText, 4)), "支出");
    EXPECT_EQ(U8(CellText(kColBalance, 4)), "￥1,100.25");
    EXPECT_TRUE(IsButton(kColDelete, 3) && IsButton(kColChange, 4));
    EXPECT_FALSE(IsButton(kColDelete, 2)) << "the opening line has no buttons";

    EXPECT_EQ(U8(CellText(kColIn, 1)), "￥1,200.50");
    EXPECT_EQ(U8(CellText(kColOut, 1)), "￥200.25");
    EXPECT_EQ(U8(CellText(kColBalance, 1)), "￥1,100.25");
    // This equality holds because the account has no movement after the period's end. A later
    // entry would change the stored balance but not the book's closing.
    EXPECT_DOUBLE_EQ(Direct([&] { return AccountBalance(bank); }), 1100.25) << "the book closes on the stored balance";
}

TEST_F(AccListPage, AnEmptyAccountAsksForEveryAccountWithoutALookup)
{
    Open();
    ShowAccount(CString());
    Reload();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"fund.q", "project.q"}));
    EXPECT_EQ(recorder->Request("fund.q")["acct_id"].asInt(), 0);
    // asInt also returns 0 for a missing member, so the line above would pass if acct_id weren't
    // sent at all. This check proves that it is sent as a number.
    EXPECT_TRUE(recorder->Request("fund.q")["acct_id"].isInt());
}

// The one entry lies before March, so it shows up in the opening alone. The closing repeats the
// 80.00, and row 3, where the first movement would stand, has neither text nor button.
TEST_F(AccListPage, NoMovementsLeaveTheOpeningAndEmptySums)
{
    const int income = NewItem(u"利息", 1);
    Entry(income, u"2026-01-05", bank, u"80");
    Open();
    ShowAccount(u"银行存款");
    Reload();
    EXPECT_EQ(dlg->m_nMovementRows, 0);
    EXPECT_EQ(U8(CellText(kColBalance, 2)), "￥80.00");
    EXPECT_TRUE(CellText(kColIn, 1).IsEmpty());
    EXPECT_TRUE(CellText(kColOut, 1).IsEmpty());
    EXPECT_EQ(U8(CellText(kColBalance, 1)), "￥80.00");
    EXPECT_TRUE(CellText(kColCode, 3).IsEmpty());
    EXPECT_FALSE(IsButton(kColDelete, 3));
}

// The first reload needs more rows than the 23 that fit the page, the second far fewer. Since the
// grid keeps its grown row count, the page itself has to wipe the rows left over from the longer
// answer.
TEST_F(AccListPage, MoreMovementsGrowTheGridAndFewerLeaveNoStaleRow)
{
    const int income = NewItem(u"杂项收入", 1);
    std::vector<int> ids;
    for (int i = 1; i <= 24; ++i) {
        CString day;
        day.Format(u"2026-03-%02d", i);
        ids.push_back(Entry(income, day, bank, u"10"));
    }
    Open();
    ShowAccount(u"银行存款");
    Reload();
    const long nGrown = SSGetMaxRows(grid);
    // Totals line, opening line and 24 movements make 26 rows. The last one is labelled 25 and its
    // balance is 24 * 10 = 240.00.
    EXPECT_EQ(nGrown, 2 + 24) << "the grid ends on the last movement's row";
    EXPECT_EQ(dlg->m_nGridRows, nGrown);
    EXPECT_EQ(dlg->m_nMovementRows, 24);
    EXPECT_EQ(U8(CellText(0, nGrown)), "25");
    EXPECT_EQ(U8(CellText(kColBalance, nGrown)), "￥240.00");
    EXPECT_TRUE(IsButton(kColDelete, nGrown) && IsButton(kColChange, nGrown));
    EXPECT_FALSE(Visible(D::IDC_BAR)) << "the grid scrolls: its own bar shows";

    // Deletes everything but the first two entries, so rows 3 and 4 stay in use, the balance ends
    // at 20.00 and rows 5 to 26 have to be empty.
    for (std::size_t i = 2; i < ids.size(); ++i)
        EXPECT_TRUE(Direct([&] { return client.DeleteIncomeExpense(ids[i]); }));
    Reload();
    EXPECT_EQ(SSGetMaxRows(grid), nGrown) << "the row count stays";
    EXPECT_EQ(dlg->m_nMovementRows, 2);
    EXPECT_EQ(U8(CellText(kColBalance, 4)), "￥20.00");
    for (long row = 5; row <= nGrown; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(CellText(kColId, row).IsEmpty());
        EXPECT_TRUE(CellText(kColBalance, row).IsEmpty());
        // Clearing the texts isn't enough: a button left on a wiped row could still be clicked,
        // with no movement id beside it.
        EXPECT_FALSE(IsButton(kColDelete, row) || IsButton(kColChange, row)) << "no button acts on a stale row";
        CString number;
        number.Format(u"%ld", row - 1);
        EXPECT_EQ(CellText(0, row), number) << "the rows stay numbered";
    }
    EXPECT_EQ(U8(CellText(kColBalance, 1)), "￥20.00");
}

TEST_F(AccListPage, AFailedLookupLeavesTheGridEmpty)
{
    Open();
    ShowAccount(u"银行存款");
    Reload();
    // Makes sure the first reload really filled the grid. Otherwise the emptiness checked after
    // the failure would prove nothing.
    ASSERT_FALSE(CellText(kColRemark, 2).IsEmpty());
    h.KillService();
    h.BreakServiceExecutable();
    Click(D::IDC_STATISTICS);
    Settle();
    EXPECT_FALSE(ClientHarness::TakeBoxes().empty()) << "the request layer tells the failure";
    // The old book must not stay on screen after a failed reload, where it could be taken for the
    // answer to the new request. Texts and totals go; the row labels remain.
    EXPECT_TRUE(CellText(kColRemark, 2).IsEmpty());
    EXPECT_TRUE(CellText(kColBalance, 1).IsEmpty());
    EXPECT_EQ(U8(CellText(0, 3)), "2") << "the row numbers stay";
}

TEST_F(AccListPage, MissingRightsCloseUpTheButtonRow)
{
    // Removing 0801 hides the income button, and removing 0803 hides print and preview together.
    // The shown ids must be listed from left to right, because the check below measures each
    // button against the one before it.
    const struct {
        const char* name;
        std::initializer_list<const char16_t*> rights;
        std::vector<int> shown; // in their order along the row
        std::vector<int> hidden;
    } cases[] = {
        {"everything",
         {u"0801", u"0809", u"0804", u"0808", u"0803"},
         {D::IDC_INCOME, D::IDC_EXPENSE, D::IDC_TRANSFER, D::IDC_EXPORT, D::IDC_PRINT, D::IDC_PREVIEW},
         {}},
        {"without 0801",
         {u"0809", u"0804", u"0808", u"0803"},
         {D::IDC_EXPENSE, D::IDC_TRANSFER, D::IDC_EXPORT, D::IDC_PRINT, D::IDC_PREVIEW},
         {D::IDC_INCOME}},
        {"without 0803",
         {u"0801", u"0809", u"0804", u"0808"},
         {D::IDC_INCOME, D::IDC_EXPENSE, D::IDC_TRANSFER, D::IDC_EXPORT},
         {D::IDC_PRINT, D::IDC_PREVIEW}},
        {"none", {}, {}, {D::IDC_INCOME, D::IDC_EXPENSE, D::IDC_TRANSFER, D::IDC_EXPORT, D::IDC_PRINT}},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OnlyRights(c.rights);
        // The rights are changed on a page that is already open, so the layout has to read them
        // afresh on each call.
        dlg->LayoutPanel();
        int x = 0;
        for (int id : c.shown) {
            EXPECT_TRUE(Visible(id)) << id;
            const CRect rect = Placed(id);
            EXPECT_EQ(rect.top, 44);
            // Here x is the right edge of the previous visible button, 0 at the start, so the
            // first button stands at 10 whichever one it is. Preview is the exception to the 10
            // pixel gap: it touches the print button directly.
            EXPECT_EQ(rect.left, id == D::IDC_PREVIEW ? x : x + 10) << id << " closes up on its left neighbour";
            x = rect.right;
        }
        for (int id : c.hidden)
            EXPECT_FALSE(Visible(id)) << id;
        EXPECT_TRUE(Visible(D::IDC_STATISTICS));
        EXPECT_TRUE(Visible(D::IDC_REPORT_ICON));
    }
}

TEST_F(AccListPage, AnEntryPanelMovesTheGridDownAndTakesARow)
{
    Open();
    const int nRows = dlg->m_nVisibleRows;
    const long nGridRows = SSGetMaxRows(grid);
    // Mode 0, no open entry, comes last so that the loop also checks the return from an open panel
    // to the original grid position and row count.
    const struct {
        int mode;
        int top;
    } modes[] = {{1, 194}, {3, 204}, {0, 79}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        dlg->m_nEntryMode = m.mode;
        dlg->LayoutPanel();
        EXPECT_EQ(Placed(D::IDC_GRID).top, m.top);
        // Mode 1: (700 - 57 - 194 - 52) / 23 = 17, plus 1, less 1 for the open entry, gives 17,
        // raised to 18 as the grid has more rows than that. Mode 3: 387 / 23 = 16 gives 16 the
        // same way, raised to 17. The lower limit of 8 doesn't come into play at this height.
        int want = std::max((700 - 57 - m.top - 52) / 23 + 1 - (m.mode != 0 ? 1 : 0), 8);
        if (want > 15 && want < nGridRows)
            ++want; // a grid with more rows than fit shows one more, scrolled
        EXPECT_EQ(dlg->m_nVisibleRows, m.mode == 0 ? nRows : want);
    }
    dlg->m_nEntryMode = 1;
    dlg->LayoutPanel();
    EXPECT_TRUE(Visible(D::IDC_ITEM) && Visible(D::IDC_AMOUNT) && Visible(D::IDC_SAVE));
    EXPECT_EQ(Placed(D::IDC_PARTNER), CRect(596, 89, 759, 113));
    dlg->m_nEntryMode = 0;
    dlg->LayoutPanel();
    EXPECT_FALSE(Visible(D::IDC_ITEM) || Visible(D::IDC_SAVE));

    // A short page keeps 8 rows.
    dlg->MoveWindow(0, 0, 1000, 300);
    Settle();
    // By the formula above, (300 - 57 - 79 - 52) / 23 + 1 is just 5, so the lower limit takes
    // over.
    EXPECT_EQ(dlg->m_nVisibleRows, 8);
}

// Checks the same bounds as the PeriodBounds rules, now through the page's notification handler.
// In each case the picker that was changed is the one corrected; the other keeps its date, even
// when the two would cross.
TEST_F(AccListPage, DatesChangedByHandStayInBounds)
{
    Open();
    const struct {
        const char* name;
        bool bStart;
        CTime start, end; // before the change
        CTime changed;
        CTime wantStart, wantEnd;
    } cases[] = {
        {"start in 1970", true, CTime(2026, 3, 1, 0, 0, 0), CTime(2026, 3, 31, 0, 0, 0), CTime(1970, 1, 2, 0, 0, 0),
         CTime(1999, 12, 31, 0, 0, 0), CTime(2026, 3, 31, 0, 0, 0)},
        {"start in 1999", true, CTime(2026, 3, 1, 0, 0, 0), CTime(2026, 3, 31, 0, 0, 0), CTime(1999, 3, 3, 0, 0, 0),
         CTime(1999, 12, 31, 0, 0, 0), CTime(2026, 3, 31, 0, 0, 0)},
        {"start in 2150, after the end", true, CTime(2026, 3, 1, 0, 0, 0), CTime(2026, 3, 31, 0, 0, 0),
         CTime(2150, 1, 1, 0, 0, 0), CTime(2026, 3, 31, 0, 0, 0), CTime(2026, 3, 31, 0, 0, 0)},
        {"end before the start", false, CTime(2026, 3, 10, 0, 0, 0), CTime(2026, 3, 31, 0, 0, 0),
         CTime(2026, 3, 2, 0, 0, 0), CTime(2026, 3, 10, 0, 0, 0), CTime(2026, 3, 10, 0, 0, 0)},
        {"end in 2150", false, CTime(2026, 3, 1, 0, 0, 0), CTime(2026, 3, 31, 0, 0, 0), CTime(2150, 1, 1, 0, 0, 0),
         CTime(2026, 3, 1, 0, 0, 0), CTime(2150, 1, 1, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dlg->m_dtStart.SetTime(c.start);
        dlg->m_dtEnd.SetTime(c.end);
        // Puts the period name back before each case, so that 自定义 afterwards comes from this
        // change and not from the case before it.
        dlg->m_edPeriod.SetWindowText(u"本月");
        // Forgets earlier requests, so the empty list expected below speaks for the date change
        // alone.
        recorder->Clear();
        ChangeDate(c.bStart, c.changed);
        CTime start, end;
        dlg->m_dtStart.GetTime(start);
        dlg->m_dtEnd.GetTime(end);
        EXPECT_EQ(Day(start).GetTime(), c.wantStart.GetTime());
        EXPECT_EQ(Day(end).GetTime(), c.wantEnd.GetTime());
        EXPECT_EQ(U8(ItemText(D::IDC_PERIOD)), "自定义");
        EXPECT_TRUE(Sent().empty()) << "the book waits for 统计";
    }
}

TEST_F(AccListPage, ArrowsWrapInTheGridAndEscapeIsEaten)
{
    Open();
    ::SetFocus(grid);
    // The arrow handling depends on the focus being in the grid. Without it the key checks below
    // would test something else, so the test stops here.
    ASSERT_TRUE(pagesteps::FocusInGrid(grid));
    const long nLast = SSGetMaxRows(grid);
    // Starts on the last row in column 3. Wrapping must change the row and leave the column as it
    // is. The totals line, row 1, belongs to the cycle; the heading row 0 does not.
    SSSetActiveCell(grid, 3, nLast);
    EXPECT_TRUE(KeyDown(VK_DOWN));
    EXPECT_EQ(Active(), std::make_pair(3L, 1L)) << "from the last row to row 1";
    EXPECT_EQ(dlg->m_nCurRow, 1);
    EXPECT_TRUE(KeyDown(VK_UP));
    EXPECT_EQ(Active(), std::make_pair(3L, nLast)) << "from row 1 to the last row";
    EXPECT_TRUE(KeyDown(VK_UP));
    EXPECT_EQ(Active().second, nLast - 1);
    EXPECT_EQ(dlg->m_nCurRow, nLast - 1);
    // By default Escape cancels a dialog, which would close the page. The key has to be reported
    // as handled and the window must still exist afterwards.
    EXPECT_TRUE(KeyDown(VK_ESCAPE));
    EXPECT_TRUE(::IsWindow(dlg->m_hWnd));

    // Enter on 统计 reloads.
    dlg->m_btnStatistics.SetFocus();
    recorder->Clear();
    EXPECT_TRUE(KeyDown(VK_RETURN));
    // The account is still the one the page opened with, and it is looked up by name too, as the
    // leading rec.r shows.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rec.r", "fund.q", "project.q"}));
}

TEST_F(AccListPage, ThePeriodListOpensUnderItsEditAndIsFreedWithThePage)
{
    Open();
    Click(D::IDC_PERIOD_DROP);
    Settle();
    // The lines below use the pointer, so the test has to stop if the click created no list.
    ASSERT_NE(dlg->m_pPeriodList, nullptr);
    EXPECT_TRUE(dlg->m_pPeriodList->IsWindowVisible());
    EXPECT_EQ(dlg->m_pPeriodList->m_nKind, 0);
    EXPECT_TRUE(Sent().empty()) << "the book follows at the next 统计";
    dlg->DestroyWindow();
    // Reads a member after the window is gone, so the dialog object must outlive its window. The
    // pointer has to be reset, not just the list freed, or it would dangle.
    EXPECT_EQ(dlg->m_pPeriodList, nullptr);
}

TEST_F(AccListPage, TheBalloonStandsBesideTheCell)
{
    Open();
    dlg->ShowCellBalloon(u"不能删除期初结存", kColDelete, 2);
    EXPECT_EQ(U8(Balloon()), "不能删除期初结存");
    // The balloon is asked for at the delete column, yet the active cell moves to column 1 of the
    // same row.
    EXPECT_EQ(Active(), std::make_pair(1L, 2L));
    // Releasing the left mouse button on the page takes the balloon away.
    dlg->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(Balloon().IsEmpty());
}

// The entries go to the cash account the page opens on, so no account needs to be typed. The
// February entry goes into the opening, which leaves three movements for March.
TEST_F(AccListPage, ThePageIsPictured)
{
    const int income = NewItem(u"房租收入", 1);
    const int expense = NewItem(u"办公用品", 2);
    Entry(income, u"2026-02-20", kCashAccount, u"500");
    Entry(income, u"2026-03-02", kCashAccount, u"1200", u"三月房租");
    Entry(expense, u"2026-03-04", kCashAccount, u"86.5", u"打印纸");
    Entry(expense, u"2026-03-09", kCashAccount, u"300", u"水电");
    // At 600 pixels (600 - 57 - 79 - 52) / 23 + 1 = 18 rows fit, while the book fills 2 + 3 = 5.
    // That is the opposite of the test with 24 movements, where the grid scrolls and IDC_BAR is
    // hidden.
    Open(1000, 600);
    Reload();
    ASSERT_EQ(dlg->m_nMovementRows, 3);
    EXPECT_TRUE(Visible(D::IDC_BAR)) << "every row fits: the drawn bar stands in for the scroll bar";
    EXPECT_EQ(Placed(D::IDC_BAR_DOWN).bottom, Placed(D::IDC_GRID).bottom);
    // OXA_SHOTS_DIR has to be defined by the build as a string literal, since QStringLiteral
    // doesn't accept a variable. A picture that can't be saved fails the test.
    EXPECT_TRUE(SaveShot(dlg->m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("money-flow-page")));
}

} // namespace
} // namespace oxa::test
