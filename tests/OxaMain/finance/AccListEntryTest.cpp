// The book's entry panel on a real store: starting and cancelling entries, the
// amounts, items, partners and accounts a save checks or makes, the refusals
// and where they point, transfers, a saved change, the rights, the business
// date's range, the drop-downs; and the panel's plain rules.
#include "AccListRig.h"
#include "MainWithTabs.h"
#include "finance/AccTypeListDlg.h"
#include "WindowShots.h"

#include "framework/CompSelectDlg.h"
#include "framework/ProjectTypeSelDlg.h"

#include <MVBLL/SysBLL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

using D = CAccListDlg;

// Turns a UTF-16 literal into UTF-8 so that a failed check can name the text it was trying. The
// text must not be null, because a std::u16string is built from it.
std::string Utf8Of(const char16_t* text)
{
    return platform::WideToUtf8(std::u16string(text));
}

// ---- the plain rules ----

TEST(MoneyFlowRules, EntryAmountsAreReadWithoutSeparators)
{
    // Empty and unreadable text read as 0, the same as a typed 0, so a caller that refuses 0
    // refuses them all. The full-width "，" counts as a separator just like ",", and blanks around
    // the number do no harm.
    const struct {
        const char16_t* typed;
        double value;
    } cases[] = {{u"0", 0},        {u"", 0},         {u"abc", 0},           {u"0.00", 0},
                 {u"-5", -5},      {u"1,200", 1200}, {u"1,200.50", 1200.5}, {u"1，200", 1200},
                 {u" 12.5 ", 12.5}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(moneyflow::ReadEntryAmount(c.typed), c.value) << Utf8Of(c.typed);
    // Every separator goes, not just the first one: "1,234,567.8" keeps its digits and its decimal
    // point.
    EXPECT_EQ(moneyflow::EntryAmountText(u"1,234,567.8"), CString(u"1234567.8"));
    // The input cleaning turns "," into "，": the separators go first, or "1,200" would book 1.
    CString cleanedFirst = u"1,200";
    // The cleaning changes the string in place. wcstod then stops at the first character that it
    // can't read, so "1，200" yields 1 and loses the rest without any error.
    CMVGetJsonData::CleanInputText(cleanedFirst);
    EXPECT_DOUBLE_EQ(wcstod(cleanedFirst.GetString(), nullptr), 1);
    // The same amount in the right order: with the separators gone the cleaning finds no comma to
    // widen, and the value stays 1200.
    CString separatorsFirst = moneyflow::EntryAmountText(u"1,200");
    CMVGetJsonData::CleanInputText(separatorsFirst);
    EXPECT_DOUBLE_EQ(moneyflow::ReadEntryAmount(separatorsFirst), 1200);
}

TEST(MoneyFlowRules, ItemKindsPartnersAndTheirTypes)
{
    // The first argument is the item's kind, the second the entry's mode: 1 income, 2 expense, 3
    // transfer.
    EXPECT_TRUE(moneyflow::ItemKindFits(1, 1));
    EXPECT_TRUE(moneyflow::ItemKindFits(2, 2));
    EXPECT_FALSE(moneyflow::ItemKindFits(2, 1));
    EXPECT_FALSE(moneyflow::ItemKindFits(1, 2));
    // Kind 0 equals what ItemKindOfMode gives for mode 3, so a plain comparison of the two would
    // let this pair through. It must still be refused.
    EXPECT_FALSE(moneyflow::ItemKindFits(0, 3)) << "a transfer books no item";
    EXPECT_EQ(moneyflow::ItemKindOfMode(1), 1);
    EXPECT_EQ(moneyflow::ItemKindOfMode(2), 2);
    EXPECT_EQ(moneyflow::ItemKindOfMode(3), 0);

    for (const char16_t* name : {u"零售客户", u"零散供应商", u"批发客户"})
        EXPECT_TRUE(moneyflow::IsRefusedPartnerName(name)) << Utf8Of(name);
    // Only the whole name is refused: 零售客户甲 begins with a refused name and passes. An empty name
    // passes too, since an entry may go without a partner.
    for (const char16_t* name : {u"零售客户甲", u"", u"张记便利店"})
        EXPECT_FALSE(moneyflow::IsRefusedPartnerName(name)) << Utf8Of(name);
    // The kind text decides the type given to a new partner: 1 for a customer, 2 for a supplier. A
    // transfer has no partner and gives 0.
    EXPECT_EQ(moneyflow::PartnerTypeOfKind(u"收入"), 1);
    EXPECT_EQ(moneyflow::PartnerTypeOfKind(u"支出"), 2);
    EXPECT_EQ(moneyflow::PartnerTypeOfKind(u"资金转款"), 0);
}

// The bounds are not simply cut off at the nearest allowed value. A date in 2100 stays as it is
// while 2150 falls back to 2099-12-31, and the last day of 1999 loses its time of day. The last
// case lies 400 days before 1970 and takes the second argument, now, whole. The comparison is in
// seconds, so a wrong time of day fails as well as a wrong day.
TEST(MoneyFlowRules, BusinessDateKeptInThePickersRange)
{
    const CTime now(2026, 3, 5, 10, 0, 0);
    const struct {
        CTime picked;
        CTime bounded;
        const char* what;
    } cases[] = {
        {CTime(1990, 6, 1, 0, 0, 0), CTime(1999, 12, 31, 0, 0, 0), "1990"},
        {CTime(1999, 12, 31, 15, 0, 0), CTime(1999, 12, 31, 0, 0, 0), "the last day of 1999"},
        {CTime(2000, 1, 1, 8, 0, 0), CTime(2000, 1, 1, 8, 0, 0), "2000 stays"},
        {CTime(2100, 6, 1, 0, 0, 0), CTime(2100, 6, 1, 0, 0, 0), "2100 stays"},
        {CTime(2150, 6, 1, 0, 0, 0), CTime(2099, 12, 31, 0, 0, 0), "2150"},
        {CTime(-86400 * 400), now, "before 1970"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(moneyflow::BoundedBusinessDate(c.picked, now).GetTime(), c.bounded.GetTime()) << c.what;
}

// ---- the panel on a store ----

class AccListEntry : public AccListRig {
  protected:
    // Sets the text through the dialog, so the panel reacts to the change as it does to typing.
    // The drop-down test depends on this when a second partner name drops the picked id.
    void Type(int id, const CString& text) { dlg->SetDlgItemText(id, text); }
    // An income or expense entry typed in: amount, item, partner, remark.
    void Entry(const CString& amount, const CString& item, const CString& partner = CString(),
               const CString& remark = CString())
    {
        // All four fields are written each time, so a call without partner or remark empties what
        // an earlier try left there. The account is not touched: a test that needs another one
        // types it separately.
        Type(D::IDC_AMOUNT, amount);
        Type(D::IDC_ITEM, item);
        Type(D::IDC_PARTNER, partner);
        Type(D::IDC_REMARK, remark);
    }
    // Saves with the balloon closed and the recorder emptied first.
    void Save()
    {
        // Both resets come before the click. Otherwise a balloon or a request of an earlier save
        // could satisfy the checks that follow, and a check that nothing was sent would fail for
        // the wrong reason.
        dlg->m_balloon.HideTooltip();
        recorder->Clear();
        Click(D::IDC_SAVE);
        Settle();
    }
    // Rows of a result set read through the client, around the recorder: items of
    // a kind ("project.q"), partners of a type ("company.q") or accounts ("acct.q").
    Json::Value Query(const char* cmd, const char16_t* flds, int tye = 0)
    {
        // Because this goes around the recorder, a test can query the store after Save() and still
        // read that save's requests afterwards.
        return Direct([&] {
            Json::Value reply;
            // A std::string makes the comparisons below go by content; comparing the char pointers
            // themselves would not.
            const std::string what = cmd;
            // Without a kind the call passes -1, which brings items of both kinds; the item test
            // finds its income and its expense item in one such reply. For accounts the kind is
            // not used at all.
            if (what == "project.q")
                EXPECT_TRUE(client.QueryProjects(tye > 0 ? tye : -1, flds, reply));
            else if (what == "company.q")
                EXPECT_TRUE(client.QueryCompanies(tye, u"", flds, reply));
            else
                EXPECT_TRUE(client.QueryAccounts(flds, reply));
            return reply;
        });
    }
    // The row of a result set whose "name" is the name; -1 when none.
    static int RowNamed(const Json::Value& reply, const CString& name)
    {
        // With several rows of the same name the first one counts. Callers assert that the result
        // is at least 0 before they use it as a row.
        const std::vector<Json::ArrayIndex> rows = RowsWith(reply, "name", name);
        return rows.empty() ? -1 : static_cast<int>(rows.front());
    }
    int NewItem(const CString& name, int tye)
    {
        // Puts an item straight into the store, past the panel and the recorder, and returns its
        // id. The kind is 1 for income and 2 for expense.
        return Direct([&] {
            Json::Value reply;
            EXPECT_TRUE(client.AddProject(name, u"", tye, 1, reply));
            return JsonInt(JsonMember(reply, "id"));
        });
    }
    int ProjectCount()
    {
        // A negative row count is raised to 0, so the result can be compared as a plain number of
        // items.
        const Json::Value items = Query("project.q", u"id,name");
        return std::max(RowCount(items), 0);
    }
};

// The button of the open kind must not start the entry afresh, or a second click would wipe what
// was typed. Only a cancel followed by a new start gives empty fields.
TEST_F(AccListEntry, IncomeTwiceKeepsWhatWasTypedAndCancelOpensAFreshExpense)
{
    Open();
    Click(D::IDC_INCOME);
    ASSERT_EQ(dlg->m_nEntryMode, 1);
    EXPECT_EQ(dlg->m_strKind, CString(u"收入"));
    EXPECT_EQ(ItemText(D::IDC_AMOUNT), CString(u"0.00"));
    EXPECT_EQ(ItemText(D::IDC_AMOUNT_LABEL), CString(u"收入金额："));
    EXPECT_EQ(ItemText(D::IDC_ITEM_LABEL), CString(u"收入项目："));
    EXPECT_EQ(ItemText(D::IDC_ITEM), CString(u"请直接输入收入项目名称"));
    EXPECT_EQ(ItemText(D::IDC_PARTNER), CString(u"请直接输入客户或者供应商名称"));
    // A new entry proposes the account of the book that is on view.
    EXPECT_EQ(ItemText(D::IDC_ACCOUNT), ItemText(D::IDC_BOOK_ACCOUNT));
    // The entry's own button stays enabled while the other kinds and the outputs are locked until
    // the entry is cancelled. That is why tests cancel before they click another kind.
    EXPECT_TRUE(Enabled(D::IDC_INCOME));
    for (int id : {D::IDC_EXPENSE, D::IDC_TRANSFER, D::IDC_EXPORT, D::IDC_PREVIEW, D::IDC_PRINT})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(D::IDC_SAVE));
    EXPECT_TRUE(Visible(D::IDC_ITEM));
    EXPECT_FALSE(Visible(D::IDC_IN_ACCOUNT));

    Entry(u"12.5", u"房租收入", u"", u"三月");
    Click(D::IDC_INCOME);
    EXPECT_EQ(ItemText(D::IDC_AMOUNT), CString(u"12.5"));
    EXPECT_EQ(ItemText(D::IDC_ITEM), CString(u"房租收入"));
    EXPECT_EQ(ItemText(D::IDC_REMARK), CString(u"三月"));

    Click(D::IDC_CANCEL_ENTRY);
    EXPECT_EQ(dlg->m_nEntryMode, 0);
    for (int id : {D::IDC_INCOME, D::IDC_EXPENSE, D::IDC_TRANSFER, D::IDC_EXPORT, D::IDC_PREVIEW, D::IDC_PRINT})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_FALSE(Visible(D::IDC_ITEM));
    EXPECT_FALSE(Visible(D::IDC_SAVE));

    // The second entry is of another kind on purpose: amount, item hint and remark must all be
    // those of a fresh expense, with nothing left from the income typed above.
    Click(D::IDC_EXPENSE);
    ASSERT_EQ(dlg->m_nEntryMode, 2);
    EXPECT_EQ(ItemText(D::IDC_AMOUNT), CString(u"0.00"));
    EXPECT_EQ(ItemText(D::IDC_AMOUNT_LABEL), CString(u"支出金额："));
    EXPECT_EQ(ItemText(D::IDC_ITEM), CString(u"请直接输入支出项目名称"));
    EXPECT_EQ(ItemText(D::IDC_REMARK), CString());
    EXPECT_FALSE(Enabled(D::IDC_INCOME));
    EXPECT_FALSE(Enabled(D::IDC_TRANSFER));
}

TEST_F(AccListEntry, AmountsZeroEmptyOrUnreadableAreRefusedNegativeAndSeparatedOnesBooked)
{
    Open();
    // Counted before the first refused try. An unknown item name is made during a save, so a save
    // that looked at the item before the amount would show up as a higher count.
    const int itemsBefore = ProjectCount();
    Click(D::IDC_INCOME);
    for (const char16_t* typed : {u"0", u"", u"abc"}) {
        Entry(typed, u"杂项收入");
        Save();
        EXPECT_EQ(Balloon(), CString(u"请输入非零的金额！")) << Utf8Of(typed);
        EXPECT_TRUE(Sent().empty()) << Utf8Of(typed) << ": nothing is asked before the amount";
        EXPECT_EQ(ItemText(D::IDC_ITEM), CString(u"杂项收入")) << "what was typed stays";
    }
    EXPECT_EQ(ProjectCount(), itemsBefore) << "no item made for a refused amount";

    const struct {
        const char16_t* typed;
        double amt;
    } booked[] = {{u"-5", -5}, {u"1,200", 1200}};
    for (const auto& b : booked) {
        // Read anew on each pass, because the booking of the pass before has already moved the
        // balance.
        const double cash = Direct([&] { return AccountBalance(kCashAccount); });
        Entry(b.typed, u"杂项收入");
        Save();
        ASSERT_TRUE(SentAny("fund.szd.i")) << Utf8Of(b.typed) << " " << Utf8(Balloon()) << Utf8(ShownText());
        // The request must carry the number and not a cut-off text: "1,200" arrives as 1200
        // instead of 1. The negative income is sent as -5 and lowers the account by 5.
        EXPECT_DOUBLE_EQ(recorder->Request("fund.szd.i")["amt"].asDouble(), b.amt);
        EXPECT_EQ(recorder->Request("fund.szd.i")["acct_id"].asInt(), kCashAccount);
        EXPECT_NEAR(Direct([&] { return AccountBalance(kCashAccount); }), cash + b.amt, 1e-9) << Utf8Of(b.typed);
        // The next entry of the kind follows at once; the book has been reloaded.
        EXPECT_EQ(dlg->m_nEntryMode, 1);
        // A booked entry leaves the panel open with its fields reset, whereas a refused one keeps
        // what was typed. Tests that save twice have to type the amount and item again only after
        // a success.
        EXPECT_EQ(ItemText(D::IDC_AMOUNT), CString(u"0.00"));
        EXPECT_EQ(ItemText(D::IDC_ITEM), CString(u"请直接输入收入项目名称"));
        EXPECT_TRUE(SentAny("fund.q"));
    }
}

TEST_F(AccListEntry, AnItemOfTheOtherKindIsRefusedANewOneTakesTheEntrysKind)
{
    // An item that already exists as an expense, so the income entry below finds the name but must
    // not take it.
    NewItem(u"水电费", 2);
    Open();
    Click(D::IDC_INCOME);
    Entry(u"10", u"水电费");
    Save();
    EXPECT_EQ(Balloon(), CString(u"记收入(支出)不能选择支出(收入)项目名称！"));
    EXPECT_FALSE(SentAny("fund.szd.i"));

    Entry(u"10", u"网店返利");
    Save();
    ASSERT_TRUE(SentAny("fund.szd.i")) << Utf8(Balloon());
    Click(D::IDC_CANCEL_ENTRY);
    Click(D::IDC_EXPENSE);
    Entry(u"3", u"快递费");
    Save();
    ASSERT_TRUE(SentAny("fund.szd.i")) << Utf8(Balloon());
    // Kept in a variable because the next Save() empties the recorder, and the repeated entry has
    // to be compared with this id.
    const int sentItem = recorder->Request("fund.szd.i")["project_id"].asInt();

    const Json::Value items = Query("project.q", u"id,name,tye,is_profit");
    const int income = RowNamed(items, u"网店返利");
    const int expense = RowNamed(items, u"快递费");
    ASSERT_GE(income, 0);
    ASSERT_GE(expense, 0);
    // The kind of a new item comes from the entry that made it: 1 from the income, 2 from the
    // expense. The entry itself must refer to the id of the item just made.
    EXPECT_EQ(JsonInt(Cell(items, income, "tye")), 1);
    EXPECT_EQ(JsonInt(Cell(items, expense, "tye")), 2);
    EXPECT_EQ(JsonInt(Cell(items, expense, "is_profit")), 1);
    EXPECT_EQ(JsonInt(Cell(items, expense, "id")), sentItem);

    // The same item typed again is found, not made twice.
    Entry(u"4", u"快递费");
    Save();
    // Making the item again would leave two of the same name, and the second booking would go to
    // another id than the first.
    EXPECT_FALSE(SentAny("project.i"));
    EXPECT_EQ(recorder->Request("fund.szd.i")["project_id"].asInt(), sentItem);
}

TEST_F(AccListEntry, WalkInPartnersAreRefusedANewPartnerIsACustomerOrASupplierByKind)
{
    Open();
    Click(D::IDC_INCOME);
    Entry(u"10", u"代收款", u"零售客户");
    Save();
    EXPECT_EQ(Balloon(), CString(u"零售客户不能参与资金流水记收支项目！"));
    // The refusal has to come before anything is stored: neither the entry nor a partner of that
    // name may be sent.
    EXPECT_FALSE(SentAny("fund.szd.i"));
    EXPECT_FALSE(SentAny("company.i"));

    Entry(u"10", u"代收款", u"新客户甲");
    Save();
    ASSERT_TRUE(SentAny("fund.szd.i")) << Utf8(Balloon());
    // This id is needed once more at the end of the test, after other saves have emptied the
    // recorder.
    const int customerId = recorder->Request("fund.szd.i")["company_id"].asInt();
    EXPECT_GE(RowNamed(Query("company.q", u"id,name", 1), u"新客户甲"), 0);
    const Json::Value made = recorder->Request("company.i");
    // The new partner takes its type from the income entry, and starts with an empty phone number
    // and an amount of 0.
    EXPECT_EQ(made["tye"].asInt(), 1);
    EXPECT_EQ(made["tel"].asString(), "");
    EXPECT_DOUBLE_EQ(made["cur_amt"].asDouble(), 0);
    EXPECT_GT(customerId, 0);

    Click(D::IDC_CANCEL_ENTRY);
    Click(D::IDC_EXPENSE);
    Entry(u"8", u"代付款", u"新供应商乙");
    Save();
    ASSERT_TRUE(SentAny("fund.szd.i")) << Utf8(Balloon());
    EXPECT_EQ(recorder->Request("company.i")["tye"].asInt(), 2);
    EXPECT_GE(RowNamed(Query("company.q", u"id,name", 2), u"新供应商乙"), 0);

    // A known partner is found, whichever type it is.
    Entry(u"9", u"代付款", u"新客户甲");
    // This is an expense for a partner stored as a customer. If the search covered only suppliers,
    // the name would not be found and the partner would be made a second time as type 2.
    Save();
    ASSERT_TRUE(SentAny("fund.szd.i")) << Utf8(Balloon());
    EXPECT_FALSE(SentAny("company.i"));
    EXPECT_EQ(recorder->Request("fund.szd.i")["company_id"].asInt(), customerId);
}

TEST_F(AccListEntry, AnUnknownAccountIsMadeOnlyAfterTheQuestionAndNeverUnderATerminalsName)
{
    Open();
    Click(D::IDC_INCOME);
    Entry(u"10", u"押金退回");
    Type(D::IDC_ACCOUNT, u"备用金");
    // The answers are Windows button ids: 2 is Cancel and 1 is OK. The answer must be set before
    // the save, since the box comes up while the save is running.
    ClientHarness::AnswerBoxesWith(2);
    Save();
    std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString(u"账户异常"));
    EXPECT_EQ(boxes[0].text, CString(u"备用金 账户不存在，请问是否新建此账户?"));
    EXPECT_FALSE(SentAny("acct.i"));
    EXPECT_FALSE(SentAny("fund.szd.i"));
    // The refused name stays in the edit, so the operator can correct it or save again and answer
    // differently.
    EXPECT_EQ(ItemText(D::IDC_ACCOUNT), CString(u"备用金"));

    ClientHarness::AnswerBoxesWith(1);
    Type(D::IDC_ACCOUNT, u"拉卡拉");
    Save();
    boxes = ClientHarness::TakeBoxes();
    // The question comes first and the check of the name second, so the two boxes are the question
    // and then the conflict. Agreeing to the question is therefore not enough to have the account
    // made.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, CString(u"与系统默认结算账户冲突，请重新输入！"));
    EXPECT_FALSE(SentAny("acct.i"));
    EXPECT_FALSE(SentAny("fund.szd.i"));

    // Only the account is typed again. Amount and item are still there from the first try, because
    // the saves in between were refused.
    Type(D::IDC_ACCOUNT, u"备用金");
    Save();
    ASSERT_TRUE(SentAny("acct.i"));
    ASSERT_TRUE(SentAny("fund.szd.i")) << Utf8(Balloon());
    const Json::Value accounts = Query("acct.q", u"id,name");
    const int row = RowNamed(accounts, u"备用金");
    ASSERT_GE(row, 0);
    // The entry must be booked on the account made a moment before, so its id is compared with the
    // one found in the store under that name.
    EXPECT_EQ(recorder->Request("fund.szd.i")["acct_id"].asInt(), JsonInt(Cell(accounts, row, "id")));

    // An empty account is refused beside its edit.
    Type(D::IDC_ACCOUNT, u"");
    // The successful save has reset amount and item, so they are typed again. That leaves the
    // empty account as the only thing wrong with the entry.
    Entry(u"10", u"押金退回");
    Save();
    // After a save the focus is in the grid, which closes the balloon as it loses it.
    EXPECT_EQ(Balloon(), CString(u"请输入或选择结算账户"));
    EXPECT_FALSE(SentAny("fund.szd.i"));
}

TEST_F(AccListEntry, ATerminalsBookOffersEntriesWithSaveDisabled)
{
    Open();
    for (const char16_t* name : {u"拉卡拉", u"杰博实", u"新大陆"}) {
        // The name goes into the book's account before the entry is opened, because the entry
        // takes its account from there when it starts.
        Type(D::IDC_BOOK_ACCOUNT, name);
        Click(D::IDC_INCOME);
        EXPECT_EQ(ItemText(D::IDC_ACCOUNT), CString(name));
        EXPECT_FALSE(Enabled(D::IDC_SAVE)) << Utf8Of(name);
        // Without the cancel the next click on the same button would keep the open entry, and the
        // account of the pass before with it.
        Click(D::IDC_CANCEL_ENTRY);
    }
    // An ordinary account after the three terminals shows that Save is enabled again and does not
    // stay locked.
    Type(D::IDC_BOOK_ACCOUNT, u"银行存款");
    Click(D::IDC_EXPENSE);
    EXPECT_EQ(ItemText(D::IDC_ACCOUNT), CString(u"银行存款"));
    EXPECT_TRUE(Enabled(D::IDC_SAVE));
}

TEST_F(AccListEntry, TransferRefusesEqualAccountsThenBooksBothAndEmptiesItsFields)
{
    Open();
    Click(D::IDC_TRANSFER);
    ASSERT_EQ(dlg->m_nEntryMode, 3);
    EXPECT_EQ(dlg->m_strKind, CString(u"资金转款"));
    EXPECT_FALSE(Enabled(D::IDC_INCOME));
    EXPECT_FALSE(Enabled(D::IDC_EXPENSE));
    for (int id : {D::IDC_IN_ACCOUNT, D::IDC_OUT_ACCOUNT, D::IDC_TRANSFER_AMOUNT, D::IDC_TRANSFER_REMARK, D::IDC_SAVE})
        EXPECT_TRUE(Visible(id)) << id;
    EXPECT_FALSE(Visible(D::IDC_ITEM));
    EXPECT_EQ(ItemText(D::IDC_TRANSFER_AMOUNT), CString(u"0.00"));
    // The transfer gets its number when the panel opens, before anything is saved.
    const CString firstNumber = dlg->m_strTransferNumber;
    EXPECT_FALSE(firstNumber.IsEmpty());

    Type(D::IDC_IN_ACCOUNT, u"现金");
    Type(D::IDC_OUT_ACCOUNT, u"现金");
    Type(D::IDC_TRANSFER_AMOUNT, u"100");
    Save();
    EXPECT_EQ(Balloon(), CString(u"转出账户和转入账户不能相同！"));
    EXPECT_FALSE(SentAny("fund.zkd.i"));

    // The out account is still 现金 from the refused try, so the accounts now differ and the amount
    // of 0 is the one reason left to refuse.
    Type(D::IDC_IN_ACCOUNT, u"银行存款");
    Type(D::IDC_TRANSFER_AMOUNT, u"0");
    Save();
    EXPECT_EQ(Balloon(), CString(u"请输入非零的金额！"));
    EXPECT_FALSE(SentAny("fund.zkd.i"));

    const double cash = Direct([&] { return AccountBalance(kCashAccount); });
    const double inBank = Direct([&] { return AccountBalance(bank); });
    // The test writes the member and the picker together, since it sends no change notification
    // here as the date range test does.
    dlg->m_tmBusinessDate = CTime(2026, 3, 5, 9, 0, 0);
    dlg->m_dtBusiness.SetTime(dlg->m_tmBusinessDate);
    Type(D::IDC_TRANSFER_AMOUNT, u"1,200");
    Type(D::IDC_TRANSFER_REMARK, u"存入银行");
    Save();
    ASSERT_TRUE(SentAny("fund.zkd.i")) << Utf8(Balloon()) << Utf8(ShownText());
    const Json::Value sent = recorder->Request("fund.zkd.i");
    EXPECT_DOUBLE_EQ(sent["amt"].asDouble(), 1200) << "the separators go before the cleaning";
    // The money leaves the out account and reaches the in account. With 1,200 typed, cash falls by
    // 1200 and the bank rises by 1200; swapped ids would turn both balance checks around.
    EXPECT_EQ(sent["acct_id_from"].asInt(), kCashAccount);
    EXPECT_EQ(sent["acct_id_to"].asInt(), bank);
    EXPECT_EQ(sent["opt_on"].asString(), "2026-03-05");
    EXPECT_NEAR(Direct([&] { return AccountBalance(kCashAccount); }), cash - 1200, 1e-9);
    EXPECT_NEAR(Direct([&] { return AccountBalance(bank); }), inBank + 1200, 1e-9);

    // The panel stays in transfer mode for the next one. Accounts, amount and remark are reset,
    // but the date is kept, so several transfers of one day can follow each other.
    EXPECT_EQ(dlg->m_nEntryMode, 3);
    for (int id : {D::IDC_IN_ACCOUNT, D::IDC_OUT_ACCOUNT, D::IDC_TRANSFER_REMARK})
        EXPECT_EQ(ItemText(id), CString()) << id;
    EXPECT_EQ(ItemText(D::IDC_TRANSFER_AMOUNT), CString(u"0.00"));
    EXPECT_EQ(CSysBLL().CTime2CString(dlg->m_tmBusinessDate), CString(u"2026-03-05"));
    CTime shown;
    dlg->m_dtBusiness.GetTime(shown);
    EXPECT_EQ(CSysBLL().CTime2CString(shown), CString(u"2026-03-05")) << "the date stays";
    // Despite its name the member holds a whole date, not just the month.
    EXPECT_EQ(dlg->m_strMonthSeen, CString(u"2026-03-05"));
    EXPECT_TRUE(SentAny("bill.prep.code")) << "a new number for the next transfer";
    // An account id left over here could be taken for the next transfer's account.
    EXPECT_TRUE(dlg->m_strPickedAccountId.IsEmpty());

    Click(D::IDC_CANCEL_ENTRY);
    for (int id : {D::IDC_IN_ACCOUNT, D::IDC_SAVE, D::IDC_CANCEL_ENTRY})
        EXPECT_FALSE(Visible(id)) << id;
}

TEST_F(AccListEntry, ASavedChangeResetsTheChangeIdSoTheNextSaveIsANewEntry)
{
    const int itemId = NewItem(u"租金", 1);
    // The entry to be changed is stored directly, so its creation does not appear among the
    // recorded requests.
    const int entryId = Direct([&] {
        Json::Value reply;
        EXPECT_TRUE(client.AddIncomeExpense(itemId, kBillDate, 0, kCashAccount, u"50", u"", reply));
        return JsonInt(JsonMember(reply, "id"));
    });
    ASSERT_GT(entryId, 0);
    Open();
    Click(D::IDC_INCOME);
    // A change id other than 0 makes the save an update of that entry; 0 makes it a new one. It is
    // set by hand here once the panel is open.
    dlg->m_nChangeId = entryId;
    Entry(u"60", u"租金");
    Save();
    ASSERT_TRUE(SentAny("fund.szd.u")) << Utf8(Balloon()) << Utf8(ShownText());
    EXPECT_EQ(recorder->Request("fund.szd.u")["id"].asInt(), entryId);
    EXPECT_DOUBLE_EQ(recorder->Request("fund.szd.u")["amt"].asDouble(), 60);
    EXPECT_EQ(dlg->m_nChangeId, 0);

    // The same text is saved once more, so the change id alone explains why this save inserts. Had
    // it stayed set, the entry would be overwritten again.
    Entry(u"60", u"租金");
    Save();
    EXPECT_TRUE(SentAny("fund.szd.i"));
    EXPECT_FALSE(SentAny("fund.szd.u"));
}

TEST_F(AccListEntry, MissingRightsAreToldAndNothingIsBooked)
{
    Open();
    OnlyRights({});
    // The id 7 stands for a change and need not exist in the store, since the refusal comes before
    // a request is sent. Transfers share one message for new and changed ones; income and expense
    // have four different ones.
    const struct {
        int mode;
        int changeId;
        const char16_t* message;
        const char* command;
    } cases[] = {
        {1, 0, u"你没有新增收入单的权限！", "fund.szd.i"}, {2, 0, u"你没有新增支出单的权限！", "fund.szd.i"},
        {1, 7, u"你没有修改收入单的权限！", "fund.szd.u"}, {2, 7, u"你没有修改支出单的权限！", "fund.szd.u"},
        {3, 0, u"你没有相应的权限！", "fund.zkd.i"},       {3, 7, u"你没有相应的权限！", "fund.zkd.u"},
    };
    for (const auto& c : cases) {
        // An open entry locks the buttons of the other kinds, so it is cancelled before each case
        // opens its own.
        Click(D::IDC_CANCEL_ENTRY);
        Click(c.mode == 1 ? D::IDC_INCOME : c.mode == 2 ? D::IDC_EXPENSE : D::IDC_TRANSFER);
        ASSERT_EQ(dlg->m_nEntryMode, c.mode);
        dlg->m_nChangeId = c.changeId;
        if (c.mode == 3) {
            Type(D::IDC_IN_ACCOUNT, u"银行存款");
            Type(D::IDC_OUT_ACCOUNT, u"现金");
            Type(D::IDC_TRANSFER_AMOUNT, u"5");
        } else {
            Entry(u"5", c.mode == 1 ? u"利息收入" : u"手续费");
        }
        // Empties the list of boxes, so that exactly one box afterwards is the one from this save.
        ClientHarness::TakeBoxes();
        Save();
        const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u) << Utf8Of(c.message) << Utf8(Balloon());
        EXPECT_EQ(boxes[0].text, CString(c.message));
        // 64 is the Windows information icon, MB_ICONINFORMATION.
        EXPECT_EQ(boxes[0].iconKind, 64);
        EXPECT_FALSE(SentAny(c.command)) << c.command;
        EXPECT_EQ(dlg->m_nChangeId, c.changeId) << "the change stays for another try";
    }
}

TEST_F(AccListEntry, BusinessDateIsBroughtIntoRange)
{
    Open();
    Click(D::IDC_INCOME);
    // Does what a pick by hand would do and returns two dates: the one the panel keeps and the one
    // the picker shows. Both matter, as a correction of the member alone would leave a wrong date
    // on the screen.
    const auto change = [&](const CTime& picked) {
        dlg->m_dtBusiness.SetTime(picked);
        // The test sends the notification itself after setting the picker. It passes just the
        // common header, so the picked date has to come from the picker and not from the message.
        NMHDR hdr{dlg->m_dtBusiness.GetSafeHwnd(), static_cast<UINT_PTR>(D::IDC_DATE), DTN_DATETIMECHANGE};
        dlg->SendMessage(WM_NOTIFY, D::IDC_DATE, reinterpret_cast<LPARAM>(&hdr));
        CTime shown;
        dlg->m_dtBusiness.GetTime(shown);
        return std::pair<CString, CString>(CSysBLL().CTime2CString(dlg->m_tmBusinessDate),
                                           CSysBLL().CTime2CString(shown));
    };
    EXPECT_EQ(change(CTime(1990, 5, 5, 0, 0, 0)), std::make_pair(CString(u"1999-12-31"), CString(u"1999-12-31")));
    // The corrected date shows even within the month last seen.
    EXPECT_EQ(change(CTime(1995, 12, 1, 0, 0, 0)), std::make_pair(CString(u"1999-12-31"), CString(u"1999-12-31")));
    EXPECT_EQ(change(CTime(2150, 1, 1, 0, 0, 0)), std::make_pair(CString(u"2099-12-31"), CString(u"2099-12-31")));
    EXPECT_EQ(change(CTime(2026, 3, 5, 0, 0, 0)), std::make_pair(CString(u"2026-03-05"), CString(u"2026-03-05")));
    EXPECT_EQ(dlg->m_strMonthSeen.Left(7), CString(u"2026-03"));
}

TEST_F(AccListEntry, StartMessageOpensIncomeOrExpenseAndIgnoresOtherValues)
{
    Open();
    // 3 is the transfer's own mode, yet the message does not open a transfer: the panel stays
    // closed at mode 0.
    dlg->SendMessage(D::WM_START_ENTRY, 3, 0);
    EXPECT_EQ(dlg->m_nEntryMode, 0);
    dlg->SendMessage(D::WM_START_ENTRY, 2, 0);
    EXPECT_EQ(dlg->m_nEntryMode, 2);
    EXPECT_TRUE(Enabled(D::IDC_EXPENSE));
    EXPECT_FALSE(Enabled(D::IDC_INCOME));
    // The message changes from expense to income without a cancel, which the locked income button
    // would not allow.
    dlg->SendMessage(D::WM_START_ENTRY, 1, 0);
    EXPECT_EQ(dlg->m_nEntryMode, 1);
    EXPECT_EQ(dlg->m_strKind, CString(u"收入"));
    EXPECT_TRUE(Enabled(D::IDC_INCOME));
    EXPECT_FALSE(Enabled(D::IDC_EXPENSE));
    // From an open transfer the transfer's own controls go.
    Click(D::IDC_CANCEL_ENTRY);
    Click(D::IDC_TRANSFER);
    dlg->SendMessage(D::WM_START_ENTRY, 1, 0);
    EXPECT_EQ(dlg->m_nEntryMode, 1);
    EXPECT_FALSE(Visible(D::IDC_IN_ACCOUNT));
    EXPECT_TRUE(Visible(D::IDC_ITEM));
}

TEST_F(AccListEntry, DropDownsListByKindAndTheBooksOwnListKeepsTheTerminals)
{
    NewItem(u"利息收入", 1);
    NewItem(u"电费", 2);
    // The terminal's account has to exist in the store; otherwise its absence from the entry's
    // list would prove nothing.
    Direct([&] { return NewAccount(u"拉卡拉"); });
    Open();
    Click(D::IDC_INCOME);
    Click(D::IDC_ITEM_DROP);
    Settle();
    ASSERT_NE(dlg->m_pItemDrop, nullptr);
    ASSERT_TRUE(IsWindowVisible(dlg->m_pItemDrop->m_hWnd));
    std::vector<CString> items;
    // Column 1 of the drop-down's list holds the name.
    for (int i = 0; i < dlg->m_pItemDrop->m_list.GetItemCount(); ++i)
        items.push_back(dlg->m_pItemDrop->m_list.GetItemText(i, 1));
    EXPECT_NE(std::find(items.begin(), items.end(), CString(u"利息收入")), items.end());
    EXPECT_EQ(std::find(items.begin(), items.end(), CString(u"电费")), items.end());
    EXPECT_EQ(dlg->VisibleEntryDropDown(), &dlg->m_pItemDrop->m_list);
    // Hiding keeps the window and its pointer for the next use. The pointers become null only with
    // FreeEntryDropDowns() at the end of the test.
    dlg->HideEntryDropDowns();
    EXPECT_FALSE(IsWindowVisible(dlg->m_pItemDrop->m_hWnd));
    EXPECT_EQ(dlg->VisibleEntryDropDown(), nullptr);

    // A drop-down that was never made gives an empty list instead of a crash. Looking for a name
    // that must be there then fails the test.
    const auto names = [](CCompSelectDlg* drop) {
        std::vector<CString> out;
        for (int i = 0; drop != nullptr && i < drop->m_list.GetItemCount(); ++i)
            out.push_back(drop->m_list.GetItemText(i, 1));
        return out;
    };
    Click(D::IDC_ACCOUNT_DROP);
    Settle();
    const std::vector<CString> entryAccounts = names(dlg->m_pAccountDrop);
    EXPECT_NE(std::find(entryAccounts.begin(), entryAccounts.end(), CString(u"银行存款")), entryAccounts.end());
    EXPECT_EQ(std::find(entryAccounts.begin(), entryAccounts.end(), CString(u"拉卡拉")), entryAccounts.end());
    dlg->HideEntryDropDowns();

    Click(D::IDC_BOOK_ACCOUNT_DROP);
    Settle();
    const std::vector<CString> bookAccounts = names(dlg->m_pBookAccountDrop);
    EXPECT_NE(std::find(bookAccounts.begin(), bookAccounts.end(), CString(u"拉卡拉")), bookAccounts.end());
    // The book's choice hands back its id as the picked account.
    CString id;
    // The message carries pointers: the id's characters first and the address of the name's
    // CString second. SendMessage returns only after it is handled, so local strings live long
    // enough.
    id.Format(u"%d", bank);
    CString name = u"银行存款";
    dlg->SendMessage(CCompSelectDlg::WM_ACCOUNT_PICKED, reinterpret_cast<WPARAM>(id.GetString()),
                     reinterpret_cast<LPARAM>(&name));
    EXPECT_EQ(dlg->m_strPickedAccountId, id);
    dlg->HideEntryDropDowns();

    // A partner chosen hands back its id; typing another name drops it.
    CString partnerName = u"张三";
    CString partnerId = u"42";
    // Here the order is the other way round, name first and id second, and both are plain
    // character pointers. Mixing it up with the account message would misread the second argument.
    dlg->SendMessage(CCompSelectDlg::WM_PARTNER_PICKED, reinterpret_cast<WPARAM>(partnerName.GetString()),
                     reinterpret_cast<LPARAM>(partnerId.GetString()));
    EXPECT_EQ(dlg->m_strPickedPartnerId, CString(u"42"));
    Type(D::IDC_PARTNER, u"李四");
    EXPECT_TRUE(dlg->m_strPickedPartnerId.IsEmpty());

    dlg->FreeEntryDropDowns();
    EXPECT_EQ(dlg->m_pItemDrop, nullptr);
    EXPECT_EQ(dlg->m_pAccountDrop, nullptr);
    EXPECT_EQ(dlg->m_pBookAccountDrop, nullptr);
}

TEST_F(AccListEntry, AnAccountPickedForAnotherNameIsNotWhereTheMoneyGoes)
{
    Open();
    Click(D::IDC_INCOME);
    // 银行存款 chosen in the drop-down, then the panel opened afresh on the book's 现金.
    CString id;
    id.Format(u"%d", bank);
    CString name = u"银行存款";
    // Leaves the bank's id as the picked account although the entry is then opened again on 现金.
    // The id must count only while the edit shows the name it was picked for; otherwise these 15
    // would be booked on the bank.
    dlg->SendMessage(CCompSelectDlg::WM_ACCOUNT_PICKED, reinterpret_cast<WPARAM>(id.GetString()),
                     reinterpret_cast<LPARAM>(&name));
    Click(D::IDC_CANCEL_ENTRY);
    Click(D::IDC_INCOME);
    ASSERT_EQ(ItemText(D::IDC_ACCOUNT), CString(u"现金"));
    Entry(u"15", u"利息收入");
    Save();
    ASSERT_TRUE(SentAny("fund.szd.i")) << Utf8(Balloon());
    EXPECT_EQ(recorder->Request("fund.szd.i")["acct_id"].asInt(), kCashAccount);
}

TEST_F(AccListEntry, ADropDownClosesWhenTheFocusLeavesItsEdit)
{
    Open();
    Click(D::IDC_INCOME);
    Click(D::IDC_ACCOUNT_DROP);
    Settle();
    ASSERT_NE(dlg->m_pAccountDrop, nullptr);
    ASSERT_TRUE(IsWindowVisible(dlg->m_pAccountDrop->m_hWnd));
    // Focus on its own edit keeps it open; another box closes it.
    dlg->m_edAccount.SetFocus();
    Settle();
    EXPECT_TRUE(IsWindowVisible(dlg->m_pAccountDrop->m_hWnd));
    dlg->m_edRemark.SetFocus();
    Settle();
    // Makes sure the focus has really moved, since a drop-down closed for another reason would
    // prove nothing about the focus.
    ASSERT_EQ(::GetFocus(), dlg->m_edRemark.m_hWnd);
    EXPECT_FALSE(IsWindowVisible(dlg->m_pAccountDrop->m_hWnd));
}

TEST_F(AccListEntry, TheItemsLinkOpensTheItemsPage)
{
    Open();
    // The link opens a page in the main window, which therefore has to be up with its tabs first.
    ASSERT_TRUE(ShowMainWithTabs(h.Main()));
    ClientHarness::TakeBoxes();
    Click(D::IDC_ITEMS_LINK);
    Settle();
    EXPECT_TRUE(ShownText().IsEmpty()) << "a box came up";
    // The cast gives null both when no page of that title exists and when the page is of another
    // class.
    EXPECT_NE(dynamic_cast<CAccTypeListDlg*>(h.Main().FindPage(u"收支项目")), nullptr) << "the link opened no 收支项目";
    h.Main().RemovePage(u"收支项目");
    CloseMainWindow(h.Main());
}

TEST_F(AccListEntry, ShotOfTheOpenIncomePanel)
{
    // Nothing is saved here: the fields are filled only to be seen in the picture.
    Open();
    Click(D::IDC_INCOME);
    Type(D::IDC_AMOUNT, u"1,200.00");
    Type(D::IDC_ITEM, u"网店返利");
    Type(D::IDC_REMARK, u"三月返利");
    Settle();
    EXPECT_TRUE(SaveShot(dlg->m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("money-flow-entry")));
}

} // namespace
} // namespace oxa::test
