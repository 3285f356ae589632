// Deleting and changing purchase bills: every effect taken back, the queue rows,
// the number a change keeps or draws, and the old bill kept when a step fails.
#include "BillGolden.h"
#include "BillsFixture.h"
#include "PurBillCalls.h"

#include <MVBLL/PurBLL.h>

#include <PrintText.h>

#include <MessageAnswerer.h>

namespace oxa::test {
namespace {

// A bill of product 1 (可乐, base unit 瓶) for the partner: 30 due, 10 paid to 现金.
PurCall BillFor(const CString& supplier)
{
    PurCall call;
    call.supplier = supplier;
    call.account = u"现金";
    call.billAmount = call.due = u"30";
    call.paid = u"10";
    call.lines = {PurLine(u"P01", u"可乐", u"瓶", u"3", u"10", u"30", u"瓶", u"1", u"10", u"3")};
    return call;
}

TEST_P(LegacyBillDelete, PurchaseSavedThenDeletedLeavesItsQueueAndPrices)
{
    const BillCase c = LoadBillCase("bills/purchases/delete_roundtrip.golden");
    LoadBefore(db(), c);
    const int id = PurCall::Of(c).Insert(db(), msg);
    ASSERT_GT(id, 0) << Utf8(msg);
    ASSERT_EQ(Count(u"SELECT COUNT(*) FROM PurBillItems"), 3);
    msg = u"kept";
    EXPECT_EQ(CPurBLL().DeleteBillByID(db(), id, msg), 1);
    EXPECT_EQ(Utf8(msg), "kept");
    EXPECT_TRUE(MatchesExpected(db(), c));
}

// The amount owed changes sign for a customer named as the supplier, both ways.
TEST_P(LegacyBillDelete, PurchaseDeletionTakesTheArrearsBackWithThePartnersSign)
{
    AddProduct(db(), {.name = u"可乐", .code = u"P01", .unitName = u"瓶"});
    for (const auto& [type, owed] : {std::pair{1, -20.0}, std::pair{2, 20.0}}) {
        SCOPED_TRACE(type);
        const CString name = type == 1 ? u"老王" : u"老李";
        const long long partner = AddPartner(db(), {.name = name, .type = type, .curAmount = 5});
        CString arrears;
        arrears.Format(u"SELECT CAST(CurAmount AS REAL) * 100 FROM Companies WHERE CompanyID = %lld", partner);
        const int id = BillFor(name).Insert(db(), msg);
        ASSERT_GT(id, 0) << Utf8(msg);
        EXPECT_EQ(Count(arrears), static_cast<int>((5 + owed) * 100));
        EXPECT_EQ(CPurBLL().DeleteBillByID(db(), id, msg), 1) << Utf8(msg);
        EXPECT_EQ(Count(arrears), 500);
    }
}

// A change is a deletion and a new save: a new PurID, the old number kept when
// passed again (the counter stays), a drawn one counted once.
TEST_P(LegacyBillDelete, PurchaseChangeKeepsItsNumberOrDrawsANewOne)
{
    AddProduct(db(), {.name = u"可乐", .code = u"P01", .unitName = u"瓶"});
    PurCall paid = BillFor(u"");
    paid.paid = u"30";
    const int first = paid.Insert(db(), msg);
    ASSERT_EQ(first, 1) << Utf8(msg);
    EXPECT_EQ(Text(u"SELECT BillCode FROM PurBills"), "2024030001");

    PurCall changed = BillFor(u"");
    changed.billCode = u"2024030001";
    changed.lines = {PurLine(u"P01", u"可乐", u"瓶", u"3", u"4", u"12", u"瓶", u"1", u"4", u"3")};
    changed.billAmount = changed.due = changed.paid = u"12";
    const int kept = changed.Update(db(), first, msg);
    EXPECT_EQ(kept, 2) << Utf8(msg);
    EXPECT_EQ(Text(u"SELECT BillCode || '|' || PurID FROM PurBills"), "2024030001|2");
    EXPECT_EQ(Count(u"SELECT LastNO FROM BillCode WHERE BillType = 'JHD'"), 1);
    // Only the new bill's effects remain.
    EXPECT_EQ(Count(u"SELECT CAST(CurStock AS REAL) FROM Products WHERE ProductID = 1"), 4);
    EXPECT_EQ(Count(u"SELECT CAST(CurAmount AS REAL) FROM SettleAcct WHERE SettleAcctID = 1"), -12);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Stocks WHERE BillType = '进货'"), 1);

    changed.billCode.Empty();
    EXPECT_EQ(changed.Update(db(), kept, msg), 3) << Utf8(msg);
    EXPECT_EQ(Text(u"SELECT BillCode || '|' || PurID FROM PurBills"), "2024030002|3");
    EXPECT_EQ(Count(u"SELECT LastNO FROM BillCode WHERE BillType = 'JHD'"), 2);
}

// When the new save fails the old bill is back as it was, effects and all.
TEST_P(LegacyBillDelete, PurchaseChangeWhoseNewSaveFailsKeepsTheOldBill)
{
    AddProduct(db(), {.name = u"可乐", .code = u"P01", .unitName = u"瓶"});
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    const int id = BillFor(u"老李").Insert(db(), msg);
    ASSERT_GT(id, 0) << Utf8(msg);
    PurCall owing = BillFor(u"");
    PurCall noProduct = BillFor(u"老李");
    noProduct.lines.push_back(PurLine(u"P09", u"", u"瓶", u"3", u"1", u"3", u"瓶", u"1", u"1", u"3"));
    PurCall planted = BillFor(u"老李");
    struct Case {
        const char* what;
        PurCall call;
        const char16_t* failTable;
        int result;
    };
    const Case cases[] = {
        {"owed without supplier", owing, nullptr, -1},
        {"product neither found nor made", noProduct, nullptr, -2},
        {"line row fails", planted, u"PurBillItems", -1},
        {"ledger fails", planted, u"Stocks", -1},
    };
    const FileTables before = WholeFile(db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.failTable)
            store.FailNthWrite(c.failTable, 1, WriteKind::Insert);
        msg.Empty();
        EXPECT_EQ(c.call.Update(db(), id, msg), c.result);
        EXPECT_FALSE(msg.IsEmpty());
        EXPECT_TRUE(SameFile(before, db()));
        store.ClearPlantedFailures();
    }
}

TEST_P(LegacyBillDelete, PurchaseDeletionOfAnIdWithoutBillWritesNothing)
{
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    const FileTables before = WholeFile(db());
    EXPECT_EQ(CPurBLL().DeleteBillByID(db(), 99, msg), -1);
    EXPECT_EQ(Utf8(msg), "读取单据数据失败");
    EXPECT_EQ(CPurBLL().UpdateBillByID(db(), 99, u"", u"1", u"", u"2024-03-05", u"", u"0", u"0", u"100", u"0", u"",
                                       {}, 0, u"", u"admin", msg),
              -1);
    EXPECT_TRUE(SameFile(before, db()));
}

// A step of the deletion failing once: -1 with the message, and the bill and all
// its effects still there.
TEST_P(LegacyBillDelete, PurchaseDeletionThatFailsKeepsTheBill)
{
    AddProduct(db(), {.name = u"可乐", .code = u"P01", .unitName = u"瓶"});
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    const int id = BillFor(u"老李").Insert(db(), msg);
    ASSERT_GT(id, 0) << Utf8(msg);
    struct Case {
        const char16_t* table;
        WriteKind kind;
    };
    const Case cases[] = {
        {u"Products", WriteKind::Update},   {u"ProductStock", WriteKind::Update}, {u"Account", WriteKind::Update},
        {u"SettleAcct", WriteKind::Update}, {u"Companies", WriteKind::Update},    {u"Stocks", WriteKind::Delete},
        {u"UpLoadList", WriteKind::Insert}, {u"PurBillItems", WriteKind::Delete}, {u"PurBills", WriteKind::Delete},
        {u"OperateData", WriteKind::Any},
    };
    MessageAnswerer boxes;
    const FileTables before = WholeFile(db());
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.table));
        store.FailNthWrite(c.table, 1, c.kind);
        msg.Empty();
        EXPECT_EQ(CPurBLL().DeleteBillByID(db(), id, msg), -1);
        EXPECT_FALSE(msg.IsEmpty());
        EXPECT_TRUE(SameFile(before, db()));
        store.ClearPlantedFailures();
    }
    EXPECT_EQ(CPurBLL().DeleteBillByID(db(), id, msg), 1) << Utf8(msg);
}

} // namespace
} // namespace oxa::test
