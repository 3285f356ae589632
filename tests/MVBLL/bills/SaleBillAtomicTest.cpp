// A sales bill that fails part-way leaves the file as it was: every table, its
// key counters included. The failures are planted in the store.
#include "BillsFixture.h"
#include "SaleCases.h"

#include <MVBLL/SaleBLL.h>

#include <PrintText.h>

#include <string>

namespace oxa::test {
namespace {

class LegacyBillAtomic : public BillsSuite {
protected:
    LegacyBillAtomic()
    {
        LoadSaleShop(db());
        // 张三 a member, so the bill earns points; money owed, so the arrears move.
        store.Exec(u"INSERT INTO VipLevelSet (ID, Level, LevelName, discount, Conversion) VALUES (1, 1, '金卡', 1, 1)");
        store.Exec(u"INSERT INTO VipMember (ID, CompanyID, MemberName, MemberCode, LevelName, VipCore) "
                   u"VALUES (1, 3, '张三', 'VIP001', '金卡', 0)");
    }

    // Three lines, one of a product not yet known (created on the way), to a
    // customer not yet known when the name says so, into a new account.
    int Save(const CString& customer = u"张三", const CString& code = u"")
    {
        return CSaleBLL().InsertBill(db(), code, u"银行卡", u"2024-03-05", customer, u"30", u"30", u"100", u"20", u"",
                                     Lines(), 3, u"", u"admin", msg, u"1");
    }
    int Change(int id)
    {
        return CSaleBLL().UpdateBillByID(db(), id, u"", u"1", u"银行卡", u"2024-03-05", u"张三", u"30", u"30", u"100",
                                         u"20", u"", Lines(), 3, u"", u"admin", msg);
    }
    static BillLineRows Lines()
    {
        return {{u"P01", u"可乐", u"瓶", u"2.5", u"4", u"10", u"", u"-", u"瓶", u"1", u"4", u"2.5", u"2.5", u"1"},
                {u"P02", u"饼干", u"包", u"5", u"2", u"10", u"", u"-", u"包", u"1", u"2", u"5", u"5", u"1"},
                {u"P03", u"薯片", u"袋", u"5", u"2", u"10", u"", u"-", u"袋", u"1", u"2", u"5", u"5", u"1"}};
    }
};

struct Planted {
    const char16_t* table;
    int n;
    WriteKind kind;
    const char* message; // the answer's message starts with it
};

// The third line, the journal, the arrears, the points; and the header.
const Planted kSteps[] = {
    {u"SaleBillItems", 3, WriteKind::Insert, "写入明细失败！\r\n planted failure"},
    {u"Account", 2, WriteKind::Any, "更新收支帐失败 单据ID=[XS2024030005]"},
    {u"Companies", 2, WriteKind::Update, "更新客户应收款失败，单据编号:XS2024030005"},
    {u"VipScores", 1, WriteKind::Insert, "更新会员积分失败，单据编号:XS2024030005"},
    {u"SaleBills", 1, WriteKind::Insert, "planted failure"},
};

TEST_P(LegacyBillAtomic, AFailedStepOfASaveLeavesEveryTableAsItWas)
{
    for (const Planted& p : kSteps) {
        SCOPED_TRACE(Utf8(p.table));
        const FileTables before = WholeFile(db());
        store.FailNthWrite(p.table, p.n, p.kind);
        EXPECT_EQ(Save(), -1);
        EXPECT_EQ(Utf8(msg).rfind(p.message, 0), 0u) << Utf8(msg);
        store.ClearPlantedFailures();
        EXPECT_TRUE(SameFile(before, db()));
    }
    // Nothing of the failures is left to get in the way of the same save.
    EXPECT_GT(Save(), 0) << Utf8(msg);
    EXPECT_EQ(Text(u"SELECT BillCode FROM SaleBills"), "XS2024030005");
}

TEST_P(LegacyBillAtomic, ACustomerCreatedOnTheWayGoesWithTheFailedSave)
{
    const FileTables before = WholeFile(db());
    store.FailNthWrite(u"SaleBillItems", 2, WriteKind::Insert);
    EXPECT_EQ(Save(u"新客户"), -1);
    EXPECT_TRUE(SameFile(before, db()));
}

TEST_P(LegacyBillAtomic, AChangeWhoseNewSaveFailsKeepsTheOldBill)
{
    const int id = Save();
    ASSERT_GT(id, 0) << Utf8(msg);
    // The deletion's queue, then the new save's third line and its journal (the
    // deletion's reversal is the first write to the journal).
    const Planted plans[] = {
        {u"UpLoadList", 1, WriteKind::Insert, "planted failure"},
        {u"SaleBillItems", 3, WriteKind::Insert, "写入明细失败！"},
        {u"Account", 2, WriteKind::Any, "更新收支帐失败"},
    };
    for (const Planted& p : plans) {
        SCOPED_TRACE(Utf8(p.table));
        const FileTables before = WholeFile(db());
        store.FailNthWrite(p.table, p.n, p.kind);
        EXPECT_EQ(Change(id), -1);
        EXPECT_EQ(Utf8(msg).rfind(p.message, 0), 0u) << Utf8(msg);
        store.ClearPlantedFailures();
        EXPECT_TRUE(SameFile(before, db()));
    }
}

TEST_P(LegacyBillAtomic, ACallersTransactionStillWrapsTheSave)
{
    store.Exec(u"BEGIN");
    store.Exec(u"INSERT INTO StoreTest (ProjectName) VALUES ('caller')");
    store.FailNthWrite(u"SaleBillItems", 3, WriteKind::Insert);
    EXPECT_EQ(Save(), -1);
    store.ClearPlantedFailures();
    // The failed unit went alone; the caller's own row and transaction are there.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM StoreTest"), 1);
    EXPECT_GT(Save(), 0) << Utf8(msg);
    store.Exec(u"ROLLBACK");
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM SaleBills"), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM StoreTest"), 0);
}

TEST_P(LegacyBillAtomic, LinesThatCannotBeReadAreRefusedBeforeAnythingIsWritten)
{
    const int id = Save();
    ASSERT_GT(id, 0) << Utf8(msg);
    BillLineRows shortRow = Lines();
    shortRow[1].pop_back();
    struct Case {
        const char* what;
        BillLineRows lines;
        int count;
    };
    for (const Case& c : {Case{"a row of 13 texts", shortRow, 3}, Case{"a count above the rows", Lines(), 4}}) {
        SCOPED_TRACE(c.what);
        const FileTables before = WholeFile(db());
        EXPECT_EQ(CSaleBLL().InsertBill(db(), u"", u"", u"2024-03-05", u"张三", u"30", u"30", u"100", u"30", u"",
                                        c.lines, c.count, u"", u"admin", msg, u"1"),
                  -1);
        EXPECT_EQ(msg, u"单据明细数据不完整，单据未保存!");
        EXPECT_EQ(CSaleBLL().UpdateBillByID(db(), id, u"", u"1", u"", u"2024-03-05", u"张三", u"30", u"30", u"100",
                                            u"30", u"", c.lines, c.count, u"", u"admin", msg),
                  -1);
        EXPECT_TRUE(SameFile(before, db()));
    }
}

TEST_P(LegacyBillAtomic, ALineWhoseProductCannotBeMadeAnswersMinus2)
{
    const FileTables before = WholeFile(db());
    BillLineRows lines = Lines();
    lines[2][1] = u"   ";
    EXPECT_EQ(CSaleBLL().InsertBill(db(), u"", u"", u"2024-03-05", u"张三", u"30", u"30", u"100", u"30", u"", lines,
                                    3, u"", u"admin", msg, u"1"),
              -2);
    EXPECT_EQ(msg, u"P03~");
    EXPECT_TRUE(SameFile(before, db()));
}

INSTANTIATE_TEST_SUITE_P(Both, LegacyBillAtomic, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test
