// Member points over older-layout files, on both number declarations.
#include "MembersFixture.h"

#include <MVBLL/MemberRules.h>

#include <OlderLayoutRows.h>

#include <functional>

namespace oxa::test {
namespace {

// Drives the points calls of the member rules and checks two places that must agree: the ledger
// rows in VipScores and the total kept in VipMember.VipCore. A ledger row has style 0 for earned,
// 1 for spent or 2 for adjusted points, and the total is style 0 plus style 2 less style 1. The
// tests start from one member, 张三 with card K001 on level 金卡, write through the calls or by hand,
// then read rows and total back. Several tests plant a failing write to show that ledger and
// member change together or not at all.
class LegacyPoints : public MembersStore {
  protected:
    LegacyPoints()
    {
        // The last value is the level's rate, ten yuan for one point, which the expected points
        // below rest on.
        AddLevel(u"金卡", 1, u"0.9", u"10");
        zhang = AddMember(u"张三", u"K001", u"金卡");
    }

    // Each ledger row of the member: document:style:points, oldest first.
    std::string Rows(const CString& name = u"张三")
    {
        // The inner query sorts by ID before group_concat joins the rows, so the text follows the
        // order of writing, e.g. "XSD1:0:12 DH1:1:5". With no rows the result is NULL, which the
        // tests see as an empty string.
        return Text(u"SELECT group_concat(ScoreDocument || ':' || ScoreStyle || ':' || Scores, ' ') FROM (SELECT * "
                    u"FROM VipScores WHERE MemberName = '" +
                    name + u"' ORDER BY ID)");
    }
    std::string Total(const CString& name = u"张三")
    {
        // Reads the stored total as it stands, without recomputing it, so a call that forgot to
        // refresh VipCore would show here.
        return Text(u"SELECT VipCore FROM VipMember WHERE MemberName = '" + name + u"'");
    }

    // Row id of the member; the rename test turns it into text, since UpdateMemberInfoByID takes
    // the id as a string.
    int zhang = 0;
};

TEST_P(LegacyPoints, TheTotalIsEarnedAndAdjustedLessSpent)
{
    // 120.00 earns 12 and 80.50 earns 8, then 5 are spent and 3 taken off by an adjustment: 12 + 8
    // - 5 - 3 = 12.
    ASSERT_EQ(members.AddMoneytoSocre(db(), u"张三", u"XSD001", u"120.00"), 0);
    ASSERT_EQ(members.AddMoneytoSocre(db(), u"张三", u"SR001", u"80.50"), 0);
    ASSERT_EQ(members.InsertScoreExpend(db(), u"张三", u"K001", u"5", u"兑换"), 0);
    ASSERT_EQ(members.AddReSetScoreByName(db(), u"张三", u"-3"), 0);

    // The total is read in three ways, through both getters and straight from the column, and they
    // have to give the same 12.
    CString total;
    ASSERT_EQ(members.GetMemberSocreFromScore(db(), u"张三", total), 0);
    EXPECT_EQ(Utf8(total), "12");
    EXPECT_EQ(Total(), "12");
    // Starts at -1 so that a call which returns 0 without setting the value is noticed.
    int points = -1;
    EXPECT_EQ(members.GetMemberScore(db(), u"张三", points), 0);
    EXPECT_EQ(points, 12);
    // Asks for one document, so the answer is the 8 points of SR001 and not the member's total.
    ASSERT_EQ(members.GetMemberSocreFromDoc(db(), u"张三", u"SR001", total), 0);
    EXPECT_EQ(Utf8(total), "8");

    // Spent rows are "DH" and adjustments "TZ" with the time; both keep the card number.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM VipScores WHERE ScoreStyle = 1 AND ScoreDocument GLOB "
                           u"'DH[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]' AND "
                           u"Remark = '兑换' AND MemberCode = 'K001' AND Money IS NULL"),
              1);
    // A length of 16 is the two letters plus a 14-digit time, the same shape that the GLOB above
    // spells out for spent rows.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM VipScores WHERE ScoreStyle = 2 AND ScoreDocument GLOB 'TZ*' AND "
                           u"length(ScoreDocument) = 16 AND Remark = '' AND MemberCode = 'K001'"),
              1);
    // History comes newest first: the rows were written with styles 0, 0, 1, 2 and are listed in
    // reverse.
    EXPECT_EQ(Joined(members.GetScoreHistory(db(), u"张三"), u"ScoreStyle"), "2|1|0|0");
    // Year-first date text sorts in time order, so a plain string comparison tells whether the
    // date has moved on; SQLite gives 1 for true.
    EXPECT_EQ(Text(u"SELECT (LastUpdateDate > '2024-01-01 08:00:00') FROM VipMember"), "1");

    // The total recomputed from rows written by hand, and after one document goes.
    store.Exec(u"INSERT INTO VipScores(MemberName, ScoreDocument, ScoreStyle, Scores) VALUES ('李四', 'A', 0, '12'), "
               u"('李四', 'B', 0, '8'), ('李四', 'C', 1, '5'), ('李四', 'D', 2, '-3')");
    // The member is added after its rows, so the stored total can only come from the recompute: 12
    // + 8 - 5 - 3 = 12, with the points held as text.
    AddMember(u"李四", u"K002");
    ASSERT_EQ(members.UpdateMemberScore(db(), u"李四"), 0);
    EXPECT_EQ(Total(u"李四"), "12");
    // Removing the document also refreshes the total without a further call: 12 less the 8 of
    // SR001 leaves 4.
    ASSERT_EQ(members.deleteScoreByDocment(db(), u"SR001", u"张三"), 0);
    EXPECT_EQ(Total(), "4");
}

TEST_P(LegacyPoints, ABillSavedTwiceLeavesOneRowForIt)
{
    // The same document and amount are sent twice; a second row would give 24 instead of 12.
    ASSERT_EQ(members.AddMoneytoSocre(db(), u"张三", u"XSD002", u"123.45"), 0);
    ASSERT_EQ(members.AddMoneytoSocre(db(), u"张三", u"XSD002", u"123.45"), 0);
    EXPECT_EQ(Rows(), "XSD002:0:12");
    EXPECT_EQ(Total(), "12");
    // The row keeps the money as it was passed, not cut to whole yuan, and both dates get the same
    // value.
    EXPECT_EQ(Text(u"SELECT MemberCode || ':' || Money || ':' || (CreateDate = EffectDate) FROM VipScores"),
              "K001:123.45:1");
    // A changed amount replaces the earlier points, so the total is 25 and not 12 + 25 = 37.
    ASSERT_EQ(members.AddMoneytoSocre(db(), u"张三", u"XSD002", u"250.00"), 0);
    EXPECT_EQ(Rows(), "XSD002:0:25");
    EXPECT_EQ(Total(), "25");

    // The statement goes to the log with its values.
    const std::string lines = log.All();
    EXPECT_NE(lines.find("INSERT INTO VipScores"), std::string::npos) << lines;
    EXPECT_NE(lines.find("'张三', 'K001', 'XSD002', 0, '250.00', 25"), std::string::npos) << lines;
}

TEST_P(LegacyPoints, MoneyEarnsItsWholeYuanDividedByTheRate)
{
    // Fractions of a yuan are dropped and the division cuts toward zero: 99.99 becomes 99 and then
    // 9, while -55 gives -5, not -6. Empty or non-numeric money counts as 0.
    const struct {
        const char16_t* money;
        int rate;
        int points;
    } cases[] = {{u"99.99", 10, 9}, {u"-55.00", 10, -5}, {u"5.00", 10, 0}, {u"123.45", 10, 12},
                 {u"100", 25, 4},   {u"7", 1, 7},        {u"", 10, 0},     {u"abc", 10, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.money));
        EXPECT_EQ(mvbll::PointsForMoney(c.money, c.rate), c.points);
    }

    // An amount below the rate still writes its row, with 0 points, so the document is on record.
    ASSERT_EQ(members.AddMoneytoSocre(db(), u"张三", u"XSD003", u"5.00"), 0);
    EXPECT_EQ(Rows(), "XSD003:0:0");
    EXPECT_EQ(Total(), "0");

    // A level that no longer exists earns at 10; no member, nothing written.
    AddMember(u"李四", u"K002", u"已删除");
    // 99 whole yuan at the fallback rate of 10 give 9.
    ASSERT_EQ(members.AddMoneytoSocre(db(), u"李四", u"XSD004", u"99.99"), 0);
    EXPECT_EQ(Rows(u"李四"), "XSD004:0:9");
    // A return of 2 means that no member has the name, as opposed to -1 for a failed write.
    EXPECT_EQ(members.AddMoneytoSocre(db(), u"路人", u"XSD005", u"100"), 2);
    EXPECT_EQ(members.AddScoreByHistoryDoc(db(), u"路人"), 2);
    EXPECT_EQ(members.AddReSetScoreByName(db(), u"路人", u"5"), 2);
    // The two rows are XSD003 and XSD004; the three refused calls added none.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM VipScores"), 2);
}

TEST_P(LegacyPoints, ARenameMovesSpentAndAdjustedPointsAndTheSameNameOnlyTheCards)
{
    // One row of each style, so the test can tell which styles a rename carries over. The total
    // they give is 12 - 5 + 2 = 9.
    store.Exec(u"INSERT INTO VipScores(MemberName, MemberCode, ScoreDocument, ScoreStyle, Scores) VALUES "
               u"('张三', 'K001', 'XSD1', 0, 12), ('张三', 'K001', 'DH1', 1, 5), ('张三', 'K001', 'TZ1', 2, 2)");
    // Old and new name are equal here, so the rows stay as they are and just the card number
    // changes on all three, earned row included.
    ASSERT_EQ(members.doReSetScorebByMemberUpdate(db(), u"张三", u"张三", u"K100"), 0);
    EXPECT_EQ(Rows(), "XSD1:0:12 DH1:1:5 TZ1:2:2");
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM VipScores WHERE MemberCode = 'K100'"), 3);
    EXPECT_EQ(Total(), "9");

    CString id;
    id.Format(u"%d", zhang);
    // The values go by position: new name first, card number second, level name twelfth. An entry
    // added or dropped would shift the ones after it.
    const CString renamed =
        Record({u"张三丰", u"K100", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"金卡", u"", u"0"});
    // The points' move fails: the card keeps its name too.
    store.FailNthWrite(u"VipScores", 1, WriteKind::Delete);
    // The move deletes from the ledger, and that delete is made to fail. Both the member's name
    // and the three rows must then be as before, so the two changes have to share one transaction.
    EXPECT_EQ(members.UpdateMemberInfoByID(db(), renamed, id, u"张三"), -1);
    store.ClearPlantedFailures();
    EXPECT_EQ(Text(u"SELECT MemberName FROM VipMember"), "张三");
    EXPECT_EQ(Rows(), "XSD1:0:12 DH1:1:5 TZ1:2:2");

    // The same call without the planted failure: spent and adjusted rows follow the new name, the
    // earned row is dropped.
    ASSERT_EQ(members.UpdateMemberInfoByID(db(), renamed, id, u"张三"), 0);
    EXPECT_EQ(Rows(u"张三"), "");
    EXPECT_EQ(Rows(u"张三丰"), "DH1:1:5 TZ1:2:2"); // earned points are rebuilt from history when wanted
    // Without the 12 earned points, 2 - 5 leaves -3; a total may go below zero.
    EXPECT_EQ(Total(u"张三丰"), "-3");

    // The member of a customer, renamed with the customer.
    EXPECT_EQ(members.UpdateMemberInfoCompayID(db(), 42, u"新名", u"", u"", u"", u"", u"", u"", u"", u"XM"), 2);
    // Until this update no member belongs to company 42, which is why the call above returned 2.
    // The table holds a single member, so no WHERE is needed.
    store.Exec(u"UPDATE VipMember SET CompanyID = 42");
    ASSERT_EQ(
        members.UpdateMemberInfoCompayID(db(), 42, u"新名", u"联系人", u"138", u"", u"", u"", u"地址", u"备注", u"XM"),
        0);
    EXPECT_EQ(Text(u"SELECT MemberName || ':' || SearchCode || ':' || Contact || ':' || Remark FROM VipMember"),
              "新名:XM:联系人:备注");
    // The same rule holds when the rename comes in through the company: both remaining rows move
    // and the total stays -3.
    EXPECT_EQ(Rows(u"新名"), "DH1:1:5 TZ1:2:2");
    EXPECT_EQ(Total(u"新名"), "-3");
}

TEST_P(LegacyPoints, ANewRateRecomputesTheEarnedRows)
{
    // A total of 7 with an empty ledger matches no recompute, so finding 7 afterwards proves that
    // the call left it untouched.
    store.Exec(u"UPDATE VipMember SET VipCore = '7'");
    ASSERT_EQ(members.UpdateScoreByConversion(db(), u"张三", u"金卡"), 0);
    EXPECT_EQ(Total(), "7"); // no earned rows: the total is left alone

    // Three kinds of row for the recompute: earned with money, earned with empty money, and spent
    // with no money.
    store.Exec(u"INSERT INTO VipScores(MemberName, MemberCode, ScoreDocument, ScoreStyle, Money, Scores) VALUES "
               u"('张三', 'K001', 'XSD1', 0, '123.45', 12), ('张三', 'K001', 'XSD2', 0, '', 3), "
               u"('张三', 'K001', 'DH1', 1, NULL, 1)");
    // The call takes a rate but no level name; 金卡 then reads back 25.
    ASSERT_EQ(members.UpDateConversion(db(), u"25"), 0);
    EXPECT_EQ(members.GetLevelConversoin(db(), u"金卡"), 25);
    // 123 yuan at 25 give 4, empty money gives 0 in place of the old 3, and the spent row keeps
    // its 1. The total becomes 4 + 0 - 1 = 3.
    ASSERT_EQ(members.UpdateScoreByConversion(db(), u"张三", u"金卡"), 0);
    EXPECT_EQ(Rows(), "XSD1:0:4 XSD2:0:0 DH1:1:1");
    EXPECT_EQ(Total(), "3");
}

TEST_P(LegacyPoints, TheHistoryRebuildKeepsOneRowPerDocument)
{
    // The partner bears the member's name, the one key the rebuild is given to find the documents.
    const long long customer = AddPartner(db(), {.name = u"张三"});
    AddJournalRow(db(), {.code = u"SR001", .companyId = customer, .amount = 100, .createDate = u"2024-01-10 09:00:00"});
    AddJournalRow(db(), {.companyId = customer, .amount = 500, .createDate = u"2024-01-10 10:00:00"}); // no code
    AddJournalRow(db(), {.code = u"ZC001",
                         .projectId = 2,
                         .companyId = customer,
                         .amount = 300,
                         .createDate = u"2024-01-10 11:00:00"}); // an expense
    // 55.5 counts as 55 yuan, so 5 points.
    AddBill(db(), {.code = u"XSD001", .companyId = customer, .getAmount = 55.5, .createDate = u"2024-01-12 10:00:00"});
    AddBill(db(), {.code = u"QC001",
                   .billType = 0,
                   .companyId = customer,
                   .getAmount = 900,
                   .createDate = u"2024-01-01 10:00:00"}); // opening arrears
    // Two bills share one code. The expected 7 points are those of the later bill: adding both
    // amounts would give 10, and keeping the first would give 3.
    AddBill(db(), {.code = u"XSD002", .companyId = customer, .getAmount = 30, .createDate = u"2024-01-13 10:00:00"});
    AddBill(db(), {.code = u"XSD002", .companyId = customer, .getAmount = 70, .createDate = u"2024-01-14 10:00:00"});

    ASSERT_EQ(members.AddScoreByHistoryDoc(db(), u"张三"), 0);
    // Only SR001, XSD001 and XSD002 earn: 10 + 5 + 7 = 22. The row without a code, the expense and
    // the opening arrears leave no trace.
    const std::string rebuilt = Rows();
    EXPECT_EQ(rebuilt, "SR001:0:10 XSD001:0:5 XSD002:0:7");
    EXPECT_EQ(Total(), "22");
    // Both dates are those of the journal row, not the time of the rebuild.
    EXPECT_EQ(Text(u"SELECT EffectDate || '|' || CreateDate FROM VipScores WHERE ScoreDocument = 'SR001'"),
              "2024-01-10 09:00:00|2024-01-10 09:00:00");

    // A second rebuild must replace the first and not add to it, or the total would be 44. The
    // rows are compared by document code, so their ids do not matter.
    ASSERT_EQ(members.AddScoreByHistoryDoc(db(), u"张三"), 0);
    EXPECT_EQ(Text(u"SELECT group_concat(ScoreDocument || ':' || Scores, ' ') FROM (SELECT * FROM VipScores ORDER BY "
                   u"ScoreDocument)"),
              "SR001:10 XSD001:5 XSD002:7");
    EXPECT_EQ(Total(), "22");
}

TEST_P(LegacyPoints, AFailedTotalLeavesTheLedgerAsItWas)
{
    // Common starting point for the writers below: one earned row of 12 points.
    ASSERT_EQ(members.AddMoneytoSocre(db(), u"张三", u"XSD001", u"120.00"), 0);
    // Each entry changes the ledger in its own way and then needs the member's total updated, the
    // step that is made to fail.
    const struct {
        const char* what;
        std::function<int()> call;
    } writers[] = {
        {"AddMoneytoSocre", [&] { return members.AddMoneytoSocre(db(), u"张三", u"XSD001", u"300.00"); }},
        {"InsertScoreExpend", [&] { return members.InsertScoreExpend(db(), u"张三", u"K001", u"5", u""); }},
        {"AddReSetScoreByName", [&] { return members.AddReSetScoreByName(db(), u"张三", u"5"); }},
        {"deleteScoreByDocment", [&] { return members.deleteScoreByDocment(db(), u"XSD001", u"张三"); }},
        {"UpdateScoreByConversion", [&] { return members.UpdateScoreByConversion(db(), u"张三", u"不存在"); }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        // Planted anew for each writer. The failure hits the total, after the ledger work, so an
        // unchanged ledger shows that this work was rolled back. For example, the 30 points for
        // 300.00 must not survive.
        store.FailNthWrite(u"VipMember", 1, WriteKind::Update);
        EXPECT_EQ(w.call(), -1);
        store.ClearPlantedFailures();
        EXPECT_EQ(Rows(), "XSD001:0:12");
        // Every writer has to leave 12 behind, which also gives the next one the same start.
        EXPECT_EQ(Total(), "12");
    }
    EXPECT_NE(log.All().find("UpdateMemberScore(): 异常. "), std::string::npos);
}

// Runs each test once for every number declaration that BothNumberColumns supplies.
INSTANTIATE_TEST_SUITE_P(Both, LegacyPoints, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test
