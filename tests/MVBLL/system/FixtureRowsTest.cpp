// The direct row adders: the rows of a small shop compared with a golden file
// on both variants, and adders that fail leave nothing behind.
#include <Golden.h>
#include <OlderLayoutRows.h>
#include <OlderLayoutStore.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using namespace oxa::test;

const NumberColumns kBothVariants[] = {NumberColumns::Numeric, NumberColumns::Text};

// The golden file's views: rows the adders added (not the presets), and each
// kind of ledger row with the columns it carries.
void CreateViews(OlderLayoutStore& store)
{
    // The limits skip the rows a built store starts with: the first added partner gets ID 3 and
    // the first added account ID 2. If the presets change, these limits and the expected IDs have
    // to move with them.
    store.Exec(u"CREATE TEMP VIEW NewCompanies AS SELECT * FROM Companies WHERE CompanyID > 2");
    store.Exec(u"CREATE TEMP VIEW NewSettleAccts AS SELECT * FROM SettleAcct WHERE SettleAcctID > 1");
    // Temporary views belong to one connection and end with it, so the fresh store of the next
    // variant can create the same names again.
    store.Exec(u"CREATE TEMP VIEW OpeningLedger AS SELECT * FROM Stocks WHERE BillType = '期初'");
    store.Exec(u"CREATE TEMP VIEW SalesLedger AS SELECT * FROM Stocks WHERE BillType = '出货'");
    store.Exec(u"CREATE TEMP VIEW PurchaseLedger AS SELECT * FROM Stocks WHERE BillType = '进货'");
}

TEST(LegacyFixture, RowAddersWriteTheRowsOfASmallShopOnBothVariants)
{
    // Each variant gets its own store, so the expected IDs start afresh, and both results are held
    // against one golden file. Rows that depend on the column kind would fail one of the two
    // passes.
    for (const NumberColumns numbers : kBothVariants) {
        SCOPED_TRACE(numbers == NumberColumns::Text ? "TEXT" : "NUMERIC");
        OlderLayoutStore store(Presets::Built, numbers);
        CppSQLite3DB& db = store.db();

        EXPECT_EQ(AddPartner(db, {.name = u"张三", .initAmount = 100, .curAmount = 80.5}), 3);
        EXPECT_EQ(AddPartner(db, {.type = 2, .disabled = true}), 4);
        EXPECT_EQ(AddProduct(db, {.name = u"铅笔",
                                  .unitName = u"支",
                                  .price = 2,
                                  .inPrice = 1.2,
                                  .openingCount = 10,
                                  .openingPrice = 1.25}),
                  1);
        EXPECT_EQ(AddProduct(db), 2);
        EXPECT_EQ(AddSettleAcct(db, {.name = u"银行卡", .initAmount = 500}), 2);
        // Rate 0.9 on 10 at 5 and a line with its own amount: 52.80 before, 47.52 after the discount.
        EXPECT_EQ(AddBill(db, {.companyId = 3,
                               .settleAcctId = 2,
                               .discountRate = 0.9,
                               .getAmount = 10,
                               .lines = {{.productId = 1, .count = 10, .price = 5},
                                         {.productId = 2, .count = 2, .price = 1.5, .amount = 2.8}}}),
                  1);
        // Purchases are numbered apart from sales, so this bill is ID 1 as well. Its amount is 10
        // * 5 * 0.9 = 45, the figure of the second journal row below.
        EXPECT_EQ(AddBill(db, {.kind = BillKind::Purchase,
                               .code = u"JHD20240115001",
                               .date = u"2024-01-16",
                               .companyId = 4,
                               .discountRate = 0.9,
                               .lines = {{.productId = 1, .count = 10, .price = 5}}}),
                  1);
        EXPECT_EQ(AddJournalRow(db, {.projectId = 1, .settleAcctId = 2, .amount = 47.52}), 1);
        EXPECT_EQ(AddJournalRow(db, {.accountId = 1, .projectId = 2, .amount = 45}), 2);
        EXPECT_EQ(
            AddJournalRow(
                db,
                {.code = u"SK001", .projectId = 3, .projectType = 2, .companyId = 3, .amount = 20, .system = false}),
            3);

        CreateViews(store);
        EXPECT_TRUE(MatchesGolden(db, "fixture/adders.golden"));
    }
}

TEST(LegacyFixture, RowAdderThatFailsLeavesNothing)
{
    struct Case {
        const char* name;
        // The adder takes the store and not just its database, because the last two cases plant a
        // write failure before they add.
        std::function<void(OlderLayoutStore&)> add;
        bool invalidArgument; // else the wrapper's exception
    };
    const Case cases[] = {
        {"a bill line names no product",
         [](OlderLayoutStore& s) {
             // Product 1 exists, so the first line is good and only the second one makes the bill
             // invalid. Nothing of the good line may stay.
             AddBill(s.db(), {.lines = {{.productId = 1, .count = 1, .price = 2}, {.productId = 99}}});
         },
         true},
        {"a bill names no partner", [](OlderLayoutStore& s) { AddBill(s.db(), {.companyId = 99}); }, true},
        {"a bill names no account", [](OlderLayoutStore& s) { AddBill(s.db(), {.settleAcctId = 99}); }, true},
        {"a journal row names no item", [](OlderLayoutStore& s) { AddJournalRow(s.db(), {.projectId = 99}); }, true},
        {"the product's opening row fails",
         [](OlderLayoutStore& s) {
             // Planted after the setup product is in, so it hits the insert for the product added
             // next; no Products row may stay without its opening row.
             s.FailNthWrite(u"Stocks", 1, WriteKind::Insert);
             AddProduct(s.db());
         },
         false},
        {"the ledger row of the second line fails",
         [](OlderLayoutStore& s) {
             // Count 2 lets the ledger row of the first line through, so the failure comes when
             // part of the bill is already written.
             s.FailNthWrite(u"Stocks", 2, WriteKind::Insert);
             AddBill(s.db(), {.lines = {{.productId = 1, .count = 1}, {.productId = 1, .count = 2}}});
         },
         false},
    };
    // Six row counts joined by spaces, so one text comparison shows a row left behind in any of
    // these tables.
    const CString everyRow =
        u"SELECT (SELECT COUNT(*) FROM Products) || ' ' || (SELECT COUNT(*) FROM Stocks) || ' ' || "
        u"(SELECT COUNT(*) FROM ProductStock) || ' ' || (SELECT COUNT(*) FROM SaleBills) || ' ' || "
        u"(SELECT COUNT(*) FROM SaleBillItems) || ' ' || (SELECT COUNT(*) FROM Account)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OlderLayoutStore store;
        // Gives the bill lines their product 1. It has to come before the count, or the setup
        // itself would look like a leftover.
        AddProduct(store.db());
        const CString before = store.ScalarText(everyRow);
        if (c.invalidArgument)
            EXPECT_THROW(c.add(store), std::invalid_argument);
        else
            EXPECT_THROW(c.add(store), CppSQLite3Exception);
        EXPECT_EQ(store.ScalarText(everyRow).str(), before.str());
    }
}

} // namespace
