// The print fills of the bill lists: the bills of each class's own list, the dates
// and the sums, read back the way the print side reads them.
#include "BillPrintFixture.h"

#include <functional>

namespace oxa::test {
namespace {

// Two sales bills and two purchase bills in January 2024, one more of each in March;
// the second sales bill was made from an order.
void AddListBills(CppSQLite3DB& db, long long customer, long long supplier, long long cup)
{
    // Each bill has one line with a count of 2, so its amount before the discount rate is twice
    // the price.
    const auto bill = [&](BillKind kind, const char16_t* code, const char16_t* date, long long partner, double price,
                          double rate, double paid) {
        AddBill(db, {.kind = kind,
                     .code = code,
                     .date = date,
                     .companyId = partner,
                     .discountRate = rate,
                     .getAmount = paid,
                     .remark = u"单据备注",
                     .lines = {{.productId = cup, .count = 2, .price = price}},
                     .ledgerRows = false});
    };
    // The January sales come to 2 x 50 + 2 x 10 = 120 before discount. The March bill lies outside
    // that range and shows whether the dates filter.
    bill(BillKind::Sale, u"XS0001", u"2024-01-15", customer, 50, 0.9, 20);
    bill(BillKind::Sale, u"XS0002", u"2024-01-20", customer, 10, 1, 20);
    bill(BillKind::Sale, u"XS0003", u"2024-03-02", customer, 10, 1, 0);
    bill(BillKind::Purchase, u"JH0001", u"2024-01-15", supplier, 50, 0.9, 20);
    bill(BillKind::Purchase, u"JH0002", u"2024-01-20", supplier, 10, 1, 20);
    bill(BillKind::Purchase, u"JH0003", u"2024-03-02", supplier, 10, 1, 0);
    mvbll::BoundDML(db, u"UPDATE SaleBills SET SaleOrderCode = 'DD0001' WHERE BillCode = 'XS0002'");
}

// The sales and purchase lists run through the same checks with their own golden files. Each fill
// is a lambda because the two classes name their methods differently; all write to the fixture's
// entries and msg.
TEST_P(LegacyBillPrint, AListStagesItsBillsAndTheSums)
{
    AddListBills(db(), customer, supplier, cup);
    struct Case {
        const char* golden;
        const char16_t* kind;
        std::function<int()> fill;
    } cases[] = {
        {"prints/sale_list.golden", u"销售单列表",
         [&] {
             return CSaleBLL().InsertSaleListPrintData(db(), u"", u"2024-01-01", u"2024-01-31", u"", u"", entries, msg);
         }},
        // The sums in the purchase list's own order.
        {"prints/pur_list.golden", u"进货单列表",
         [&] {
             return CPurBLL().InsertPurListPrintData(db(), u"", u"2024-01-01", u"2024-01-31", u"", u"", entries, msg);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        // Deleting the sqlite_sequence row restarts the AUTOINCREMENT counter, so the second case
        // numbers its rows as if it were the first.
        store.Exec(u"DELETE FROM sqlite_sequence WHERE name = 'SysPrintData'; DELETE FROM SysPrintData");
        ASSERT_EQ(c.fill(), 0) << Utf8(msg);
        // Two of the three bills fall in January.
        EXPECT_EQ(entries, 2);
        EXPECT_TRUE(MatchesGolden(db(), c.golden));
        EXPECT_EQ(PrintRowsTheReaderMisses(db(), c.kind), "");
    }
}

// An empty start and a blank end both mean no limit, so the March bill is listed as well. The end
// date is still staged as the single blank it was given, hence "| " and not "|".
TEST_P(LegacyBillPrint, TheDatesArePrintedAsGiven)
{
    AddListBills(db(), customer, supplier, cup);
    // Blank dates list every bill, and print blank.
    ASSERT_EQ(CSaleBLL().InsertSaleListPrintData(db(), u"", u"", u" ", u"", u"", entries, msg), 0) << Utf8(msg);
    EXPECT_EQ(entries, 3);
    EXPECT_EQ(Read(u"销售单列表", u"StartDate", 1) + "|" + Read(u"销售单列表", u"EndDate", 1), "| ");
    EXPECT_EQ(Read(u"销售单列表", u"RowNo"), "1|2|3");
}

// Finding no bills is a success with zero entries. The second fill runs without clearing the
// table, so the purchase rows must follow the sales rows and leave them in place.
TEST_P(LegacyBillPrint, AnEmptyRangeStagesTheHeaderAndZeroSums)
{
    AddListBills(db(), customer, supplier, cup);
    ASSERT_EQ(CSaleBLL().InsertSaleListPrintData(db(), u"", u"2030-01-01", u"2030-12-31", u"", u"", entries, msg), 0);
    EXPECT_EQ(entries, 0);
    ASSERT_EQ(CPurBLL().InsertPurListPrintData(db(), u"", u"2030-01-01", u"2030-12-31", u"", u"", entries, msg), 0);
    EXPECT_EQ(entries, 0);
    // Header and sums are staged under -1, the dates under 1. The expected text also fixes the
    // order of the sums: sales put the discount before the out amount, purchases after it.
    EXPECT_EQ(Staged(), "-1 StoreName=河西小铺 varchar 销售单列表\n"
                        "-1 StoreAddr=河西路 8 号 varchar 销售单列表\n"
                        "-1 StoreLink=0571-1234 varchar 销售单列表\n"
                        "1 StartDate=2030-01-01 varchar 销售单列表\n"
                        "1 EndDate=2030-12-31 varchar 销售单列表\n"
                        "-1 SumInAmount=0.00000000 varMoneyfloat 销售单列表\n"
                        "-1 SumDiscountAmount=0.00000000 varMoneyfloat 销售单列表\n"
                        "-1 SumOutAmount=0.00000000 varMoneyfloat 销售单列表\n"
                        "-1 StoreName=河西小铺 varchar 进货单列表\n"
                        "-1 StoreAddr=河西路 8 号 varchar 进货单列表\n"
                        "-1 StoreLink=0571-1234 varchar 进货单列表\n"
                        "1 StartDate=2030-01-01 varchar 进货单列表\n"
                        "1 EndDate=2030-12-31 varchar 进货单列表\n"
                        "-1 SumInAmount=0.00000000 varMoneyfloat 进货单列表\n"
                        "-1 SumOutAmount=0.00000000 varMoneyfloat 进货单列表\n"
                        "-1 SumDiscountAmount=0.00000000 varMoneyfloat 进货单列表\n");
}

// The store header and the dates depend on the SystemInfo row, but the bills and sums don't. The
// fill still succeeds with two entries and 2 x 50 + 2 x 10 = 120.
TEST_P(LegacyBillPrint, WithoutASystemInfoRowAListHasNoHeaderNorDates)
{
    AddListBills(db(), customer, supplier, cup);
    store.Exec(u"DELETE FROM SystemInfo");
    ASSERT_EQ(CSaleBLL().InsertSaleListPrintData(db(), u"", u"2024-01-01", u"2024-01-31", u"", u"", entries, msg), 0);
    EXPECT_EQ(entries, 2);
    for (const char16_t* value : {u"StoreName", u"StartDate", u"EndDate"})
        EXPECT_EQ(Read(u"销售单列表", value), "") << Utf8(value);
    EXPECT_EQ(Read(u"销售单列表", u"SumInAmount"), "120.00000000");
}

TEST_P(LegacyBillPrint, TheOrderListHasNoDatesAndTwoSums)
{
    // The third argument is the order's state, which the cases below select by. The amounts are 2
    // x 10 = 20 and 1 x 80 = 80, so 100 for both.
    Order(u"DD0001", u"2024-01-10", 0, {{.productId = cup, .count = 2, .price = 10}});
    Order(u"DD0002", u"2024-01-12", 1, {{.productId = pot, .count = 1, .price = 80}});
    struct Case {
        const char* name;
        int state;
        int entries;
        const char* codes;
        const char* sumIn;
    } cases[] = {
        {"every state", 3, 2, "DD0002|DD0001", "100.00000000"},
        {"in progress", 0, 1, "DD0001", "20.00000000"},
        {"completed", 1, 1, "DD0002", "80.00000000"},
        {"closed", 2, 0, "", "0.00000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.Exec(u"DELETE FROM SysPrintData");
        ASSERT_EQ(COrderSaleBLL().InsertSaleListPrintData(db(), c.state, u"", u"2024-01-01", u"2024-01-31", u"", u"",
                                                          entries, msg),
                  0)
            << Utf8(msg);
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(Read(u"销售单列表", u"BillCode"), c.codes);
        EXPECT_EQ(Read(u"销售单列表", u"SumInAmount"), c.sumIn);
        // Each listed order adds 10 to this sum: two orders give 20, none gives 0.
        EXPECT_EQ(Read(u"销售单列表", u"SumOutAmount"), std::to_string(10 * c.entries) + ".00000000");
        // These values belong to the sales list but not to the order list, though both are staged
        // under the same kind; an absent value reads as empty.
        for (const char16_t* value :
             {u"StartDate", u"EndDate", u"SaleOrderCode", u"DiscountAmount", u"SumDiscountAmount"})
            EXPECT_EQ(Read(u"销售单列表", value), "") << Utf8(value);
        EXPECT_EQ(Read(u"销售单列表", u"StoreName"), "河西小铺");
        EXPECT_EQ(PrintRowsTheReaderMisses(db(), u"销售单列表"), "");
    }
}

// A list query that fails still returns 0. What tells the caller is a filled msg, entries left
// alone, and no staged rows.
TEST_P(LegacyBillPrint, AListThatCannotBeReadStagesNothingAndIsNoFailure)
{
    AddListBills(db(), customer, supplier, cup);
    // Without the item tables none of the three list queries can run.
    store.Exec(u"DROP TABLE SaleBillItems; DROP TABLE PurBillItems; DROP TABLE SaleOrderBillItems");
    struct Case {
        const char* name;
        std::function<int()> fill;
    } cases[] = {
        {"sales", [&] { return CSaleBLL().InsertSaleListPrintData(db(), u"", u"", u"", u"", u"", entries, msg); }},
        {"purchases", [&] { return CPurBLL().InsertPurListPrintData(db(), u"", u"", u"", u"", u"", entries, msg); }},
        {"orders",
         [&] { return COrderSaleBLL().InsertSaleListPrintData(db(), 3, u"", u"", u"", u"", u"", entries, msg); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msg = u"";
        // A count can't be -7, so finding it afterwards proves the fill didn't write entries. In
        // the same way msg is emptied first, so that any text in it comes from this call.
        entries = -7;
        EXPECT_EQ(c.fill(), 0);
        EXPECT_EQ(entries, -7);
        EXPECT_FALSE(msg.IsEmpty());
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM SysPrintData"), 0);
    }
}

// Here a write fails, not a read: the fill returns -1, undoes its rows, and leaves msg, entries
// and the log as they were.
TEST_P(LegacyBillPrint, AListFillThatFailsStagesNothing)
{
    AddListBills(db(), customer, supplier, cup);
    Order(u"DD0001", u"2024-01-10", 0, {{.productId = cup, .count = 2, .price = 10}});
    struct Case {
        const char* name;
        // Number of the insert into SysPrintData that is made to fail. With 12, the eleven rows
        // staged before it have to vanish too; with 1, the very first write fails.
        int failAt;
        std::function<int()> fill;
    } cases[] = {
        {"a sales bill of the list", 12,
         [&] { return CSaleBLL().InsertSaleListPrintData(db(), u"", u"", u"", u"", u"", entries, msg); }},
        {"the purchase sums", 30,
         [&] { return CPurBLL().InsertPurListPrintData(db(), u"", u"", u"", u"", u"", entries, msg); }},
        {"the order's store header", 1,
         [&] { return COrderSaleBLL().InsertSaleListPrintData(db(), 3, u"", u"", u"", u"", u"", entries, msg); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A run without a planted failure comes first, to show that the fill stages at least
        // failAt rows. If it staged fewer, the failure would never be reached.
        ASSERT_EQ(c.fill(), 0);
        ASSERT_GE(Count(u"SELECT COUNT(*) FROM SysPrintData"), c.failAt);
        store.Exec(u"DELETE FROM SysPrintData");
        // Drops what the trial run logged, so the final check sees only what the failing run
        // wrote.
        log.Forget();
        msg = u"先前";
        entries = -7;
        store.FailNthWrite(u"SysPrintData", c.failAt, WriteKind::Insert);
        EXPECT_EQ(c.fill(), -1);
        // The planted failure is removed before the next case, whose trial run has to succeed.
        store.ClearPlantedFailures();
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM SysPrintData"), 0);
        EXPECT_EQ(entries, -7);
        EXPECT_EQ(Utf8(msg), "先前");
        EXPECT_EQ(log.All(), "");
    }
}

} // namespace
} // namespace oxa::test
