/*
 * Checks how bills enter the stock ledger table Stocks and leave it again, and how later changes
 * mark its rows for costing. Each test gets its own store with one product and one supplier, and
 * AddBill then writes bills either with their ledger rows or, with ledgerRows off, without them,
 * so that the test can call AddStockIn or AddStockOut itself. Tests about costing again run
 * CaculateCost first, because a removed mark shows only on rows that were costed. Planted failures
 * of the n-th write to Stocks show what a method leaves behind, whether it throws, and what it
 * answers or logs.
 */
#include <MVBLL/StocksBLL.h>
#include <MVBLL/SysBLL.h>

#include <BothNumberColumns.h>
#include <LogCapture.h>
#include <OlderLayoutRows.h>
#include <OlderLayoutStore.h>
#include <PrintText.h>

#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using oxa::test::AddBill;
using oxa::test::AddProduct;
using oxa::test::BillKind;
using oxa::test::LogCapture;
using oxa::test::NumberColumns;
using oxa::test::OlderLayoutStore;
using oxa::test::Presets;
using oxa::test::WriteKind;

class LegacyLedger : public ::testing::TestWithParam<NumberColumns> {
protected:
    // The body already uses the store, which the initializer list has built by then. The product
    // brings its own opening row in Stocks (IsSystem = 1), which later tests count on, and the
    // supplier gets id 3, which the first test writes out in its expected text.
    LegacyLedger() : store(Presets::Built, GetParam())
    {
        product = AddProduct(store.db(), {.name = u"苹果", .code = u"P01", .unitId = 3, .unitName = u"斤"});
        supplier = oxa::test::AddPartner(store.db(), {.name = u"果园", .type = 2, .code = u"GYS01"});
    }

    // Reads the first field of the first row only, so a query passed here should select a single
    // row. The casts in the SQL make the comparison independent of how the number column is
    // stored.
    double Real(const CString& sql)
    {
        CppSQLite3Query q = store.db().execQuery(sql);
        return q.getFloatField(0);
    }
    // The opening row has IsSystem = 1 and is left out, so 0 means that no bill has a row even
    // though the product still has one.
    int BillRows() { return store.Scalar(u"SELECT COUNT(*) FROM Stocks WHERE IsSystem = 0"); }

    OlderLayoutStore store;
    CStocksBLL stocks;
    long long product = 0;
    long long supplier = 0;
};

// One line of 10 at 5 (amount 50) on a bill with the rate 0.9: both kinds of row carry
// 4.5 and 45, copy the bill's date, partner, number and line, and wait to be costed.
TEST_P(LegacyLedger, BillLinesBecomeRowsAtTheDiscountRate)
{
    struct Case {
        BillKind kind;
        const char16_t* billType;
        const char16_t* count;
        const char16_t* price;
        const char16_t* amount;
        const char16_t* lineKey;
        const char16_t* lines;
    } cases[] = {
        {BillKind::Purchase, u"进货", u"InCount", u"InPrice", u"InAmount", u"PurItemID", u"PurBillItems"},
        {BillKind::Sale, u"出货", u"OutCount", u"SalePrice", u"SaleAmount", u"SaleItemID", u"SaleBillItems"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind == BillKind::Purchase ? "purchase" : "sale");
        // The checks below pick the row by IsSystem = 0 alone, so the row of the round before has
        // to be gone.
        store.Exec(u"DELETE FROM Stocks WHERE IsSystem = 0");
        const bool purchase = c.kind == BillKind::Purchase;
        const CString code = purchase ? u"JHD202403001" : u"XSD202403001";
        // With ledgerRows off the bill is stored without rows in Stocks, so the one row counted
        // below can only come from AddStockIn or AddStockOut.
        AddBill(store.db(), {.kind = c.kind, .code = code, .date = u"2024-03-05",
                             .companyId = purchase ? supplier : 1, .discountRate = 0.9,
                             .lines = {{.productId = product, .count = 10, .price = 5}}, .ledgerRows = false});
        EXPECT_EQ(purchase ? stocks.AddStockIn(store.db(), code) : stocks.AddStockOut(store.db(), code), 1);
        ASSERT_EQ(BillRows(), 1);
        const CString row = u" FROM Stocks WHERE IsSystem = 0";
        EXPECT_DOUBLE_EQ(Real(CString(u"SELECT CAST(") + c.count + u" AS REAL)" + row), 10);
        EXPECT_DOUBLE_EQ(Real(CString(u"SELECT CAST(") + c.price + u" AS REAL)" + row), 4.5);
        EXPECT_DOUBLE_EQ(Real(CString(u"SELECT CAST(") + c.amount + u" AS REAL)" + row), 45);
        // SortID is null until the costing numbers the row, and one null would turn the whole
        // joined text into null, hence the IFNULL. The text ends with a bar because UserName is
        // empty.
        EXPECT_EQ(store.ScalarText(u"SELECT BillType || '|' || BillDate || '|' || BillCode || '|' || CompanyID || '|' || "
                                   u"CompanyName || '|' || ProductName || '|' || ProductCode || '|' || UnitID || '|' || "
                                   u"UnitName || '|' || IsCale || '|' || IFNULL(SortID, 'none') || '|' || UserName" +
                                   row),
                  CString(c.billType) + u"|2024-03-05|" + code + u"|" + (purchase ? u"3|果园" : u"1|零售客户") +
                      u"|苹果|P01|3|斤|0|none|");
        // The join finds a partner only if BillItemID holds the key of a line in the items table
        // of the bill's own kind.
        EXPECT_EQ(store.Scalar(CString(u"SELECT COUNT(*) FROM Stocks s JOIN ") + c.lines + u" i ON s.BillItemID = i." +
                               c.lineKey + u" WHERE s.IsSystem = 0"),
                  1);
        // CreateDate is the day the row was written, not the bill's date of 2024-03-05.
        EXPECT_EQ(store.ScalarText(u"SELECT CreateDate" + row), CSysBLL().GetTimeNowShort());
        // Nothing is costed yet: the cost columns stay 0.
        EXPECT_DOUBLE_EQ(Real(u"SELECT CAST(OutPrice AS REAL) + CAST(OutAmount AS REAL) + CAST(LastCount AS REAL)" + row),
                         0);
    }
}

// The answer 1 means that nothing failed, not that a row was written or deleted. A caller cannot
// learn from it whether the bill exists.
TEST_P(LegacyLedger, AnUnknownBillWritesNoRow)
{
    EXPECT_EQ(stocks.AddStockIn(store.db(), u"JHD404"), 1);
    EXPECT_EQ(stocks.AddStockOut(store.db(), u"XSD404"), 1);
    EXPECT_EQ(stocks.DeleteStockIn(store.db(), u"JHD404"), 1);
    EXPECT_EQ(BillRows(), 0);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UpLoadList"), 0);
}

// A failing line takes the bill's other lines with it; the log names the statement with
// its values, then the error.
TEST_P(LegacyLedger, ABillIsWrittenWholeOrNotAtAll)
{
    for (const BillKind kind : {BillKind::Purchase, BillKind::Sale}) {
        const bool purchase = kind == BillKind::Purchase;
        SCOPED_TRACE(purchase ? "purchase" : "sale");
        const CString code = purchase ? u"JHD7" : u"XSD7";
        AddBill(store.db(), {.kind = kind, .code = code, .companyId = purchase ? supplier : 1,
                             .lines = {{.productId = product, .count = 1, .price = 2},
                                       {.productId = product, .count = 3, .price = 4},
                                       {.productId = product, .count = 5, .price = 6}},
                             .ledgerRows = false});
        LogCapture log;
        // The second of three insertions fails, so one row has already been written and has to be
        // taken back for the count of 0 below.
        store.FailNthWrite(u"Stocks", 2, WriteKind::Insert);
        // The two writers report a failure differently: AddStockIn logs it and answers -1, while
        // AddStockOut lets the exception through, so its caller has to be ready to catch it.
        if (purchase) {
            EXPECT_EQ(stocks.AddStockIn(store.db(), code), -1);
            const std::vector<std::string> lines = log.Lines();
            ASSERT_EQ(lines.size(), 2u) << log.All();
            EXPECT_NE(lines[0].find("INSERT INTO Stocks"), std::string::npos);
            EXPECT_NE(lines[0].find("JHD7"), std::string::npos);
            // The second line has the count 3, written with eight decimals, which shows that the
            // logged statement is the one that failed and not the first line's.
            EXPECT_NE(lines[0].find("3.00000000"), std::string::npos);
            EXPECT_NE(lines[1].find("planted failure"), std::string::npos);
        } else {
            EXPECT_THROW(stocks.AddStockOut(store.db(), code), CppSQLite3Exception);
        }
        EXPECT_EQ(BillRows(), 0);
        // Written again once the failure is past, the bill gets all its rows.
        EXPECT_EQ(purchase ? stocks.AddStockIn(store.db(), code) : stocks.AddStockOut(store.db(), code), 1);
        EXPECT_EQ(BillRows(), 3);
        // The next kind counts its rows from 0 again.
        store.Exec(u"DELETE FROM Stocks WHERE IsSystem = 0");
    }
}

// Sales bills on five days, all costed; deleting one restarts the costing at the third
// most recent earlier sales row (purchases do not count), at the oldest when fewer than
// three are earlier, and at the product's first row when it was the only one.
TEST_P(LegacyLedger, DeletingABillMarksWhereCostingRestarts)
{
    // The sales are coded XS1, XS2 and so on in the order of their dates. Without XS5 the earlier
    // sales are XS4, XS3 and XS2, so XS2 is marked; without XS3 only two are left and the older,
    // XS1, is marked. When the only sale goes, both remaining rows are marked, the opening row and
    // the purchase JH1.
    struct Case {
        const char* name;
        std::vector<const char16_t*> saleDates;
        const char16_t* deleted;
        std::vector<CString> uncosted; // BillCode of the rows marked, "" the opening row
    } cases[] = {
        {"one of many", {u"2024-01-01", u"2024-01-02", u"2024-01-03", u"2024-01-04", u"2024-01-05"}, u"XS5", {u"XS2"}},
        {"one of few", {u"2024-01-01", u"2024-01-02", u"2024-01-03"}, u"XS3", {u"XS1"}},
        {"the only one", {u"2024-01-04"}, u"XS1", {u"", u"JH1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The queue is emptied too, because its whole content is compared at the end of each
        // round.
        store.Exec(u"DELETE FROM Stocks WHERE IsSystem = 0; DELETE FROM UpLoadList;");
        AddBill(store.db(), {.kind = BillKind::Purchase, .code = u"JH1", .date = u"2024-01-03", .companyId = supplier,
                             .lines = {{.productId = product, .count = 50, .price = 2}}});
        int n = 0;
        for (const char16_t* date : c.saleDates) {
            CString code;
            code.Format(u"XS%d", ++n);
            AddBill(store.db(), {.code = code, .date = date, .lines = {{.productId = product, .count = 1, .price = 3}}});
        }
        // All rows have to be costed before the deletion, or rows still waiting from AddBill would
        // be taken for marked ones.
        ASSERT_EQ(stocks.CaculateCost(store.db()), 1);
        // The ids are read before the deletion, as the rows can no longer be asked for them
        // afterwards.
        const std::vector<long long> goneIds = [&] {
            std::vector<long long> ids;
            CppSQLite3Query q = store.db().execQuery(
                CString(u"SELECT StockID FROM Stocks WHERE BillCode = '") + c.deleted + u"' ORDER BY StockID");
            for (; !q.eof(); q.nextRow())
                ids.push_back(q.getInt64Field(0));
            return ids;
        }();

        EXPECT_EQ(stocks.DeleteStockOut(store.db(), c.deleted), 1);
        EXPECT_EQ(store.Scalar(CString(u"SELECT COUNT(*) FROM Stocks WHERE BillCode = '") + c.deleted + u"'"), 0);
        std::vector<CString> marked;
        // A marked row has both flags at 0. Sorting by BillCode puts the opening row, which has no
        // code, ahead of JH1, as the expected list has it.
        CppSQLite3Query q = store.db().execQuery(
            u"SELECT IFNULL(BillCode, '') FROM Stocks WHERE IsCale = 0 AND IsCale2 = 0 ORDER BY BillCode");
        for (; !q.eof(); q.nextRow())
            marked.push_back(q.getStringField(0));
        EXPECT_EQ(marked, c.uncosted);
        // One queued deletion per row, written before the rows went.
        CString queued;
        // Builds the text the query below should give: a deleted row with StockID 7 would stand as
        // "11:7:Stocks " with its closing blank, and the query joins its entries with no separator
        // of its own.
        for (const long long id : goneIds)
            queued.AppendFormat(u"11:%lld:Stocks ", id);
        EXPECT_EQ(store.ScalarText(u"SELECT group_concat(TableID || ':' || RecID || ':' || TableName || ' ', '') "
                                   u"FROM UpLoadList"),
                  queued);
    }
}

TEST_P(LegacyLedger, AFailedDeleteKeepsTheRowsAndQueuesNothing)
{
    // Two lines are needed so that the first row is already deleted when the second deletion
    // fails; both have to be there afterwards.
    AddBill(store.db(), {.code = u"XS1", .lines = {{.productId = product, .count = 1, .price = 3},
                                                    {.productId = product, .count = 2, .price = 3}}});
    store.FailNthWrite(u"Stocks", 2, WriteKind::Delete);
    EXPECT_THROW(stocks.DeleteStockOut(store.db(), u"XS1"), CppSQLite3Exception);
    EXPECT_EQ(BillRows(), 2);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UpLoadList"), 0);
    // XS1 is the only sale, so a deletion that went through would have marked the opening row for
    // costing. The row is still costed, so the mark is undone or never set along with the rest.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Stocks WHERE IsSystem = 1 AND IsCale = 1"), 1);
}

// A new product's opening row: dated the system start, costed, numbered first.
TEST_P(LegacyLedger, TheOpeningRowOfANewProduct)
{
    // The date passed in does not reach the row: both of its dates read 1970-01-01. In the text
    // below, 101 stands for IsSystem 1, IsVirtual 0 and IsCale 1, and the last 1 is SortID. The
    // amount is worked out from the two texts, 3 x 2.5 = 7.5.
    EXPECT_EQ(stocks.AddStockVirtual(store.db(), u"2024-03-05", 42, u"香蕉", u"P42", u"其他类别", u"把", u"3", u"2.5"), 1);
    EXPECT_EQ(store.ScalarText(u"SELECT BillType || '|' || BillDate || '|' || CreateDate || '|' || ProductName || '|' || "
                               u"ProductCode || '|' || SearchCode || '|' || TypeID || '|' || TypeName || '|' || UnitName "
                               u"|| '|' || IsSystem || IsVirtual || IsCale || '|' || SortID FROM Stocks WHERE ProductID = 42"),
              CString(u"期初|1970-01-01|1970-01-01|香蕉|P42|XJ|2|其他类别|把|101|1"));
    EXPECT_DOUBLE_EQ(Real(u"SELECT CAST(LastAmount AS REAL) FROM Stocks WHERE ProductID = 42"), 7.5);
    // Nineteen characters are a date with its time, such as 2024-03-05 08:00:00, where the other
    // two dates have only ten.
    EXPECT_EQ(store.ScalarText(u"SELECT length(LastUpdateDate) FROM Stocks WHERE ProductID = 42"), CString(u"19"));

    // Texts that are no numbers open with nothing; an unknown type has id 0.
    EXPECT_EQ(stocks.AddStockVirtual(store.db(), u"", 43, u"梨", u"P43", u"没有", u"个", u"abc", u""), 1);
    EXPECT_DOUBLE_EQ(Real(u"SELECT CAST(LastCount AS REAL) + CAST(LastPrice AS REAL) + TypeID FROM Stocks "
                          u"WHERE ProductID = 43"),
                     0);
    // A failed insertion still answers 1 and leaves no row.
    store.FailNthWrite(u"Stocks", 1, WriteKind::Insert);
    EXPECT_EQ(stocks.AddStockVirtual(store.db(), u"", 44, u"桃", u"P44", u"", u"个", u"1", u"1"), 1);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Stocks WHERE ProductID = 44"), 0);
}

// A changed opening stock marks the product for costing again from its first row.
TEST_P(LegacyLedger, AChangedOpeningStockIsCostedAgain)
{
    AddBill(store.db(), {.code = u"XS1", .lines = {{.productId = product, .count = 1, .price = 3}}});
    // Costing first makes sure that the flags found at 0 below were cleared by UpdateStock.
    ASSERT_EQ(stocks.CaculateCost(store.db()), 1);
    // The opening amount is worked out anew as 4 x 2.5 = 10. The sale of 1 is then costed at 2.5,
    // which leaves 3 pieces worth 7.5.
    EXPECT_EQ(stocks.UpdateStock(store.db(), static_cast<int>(product), 4, 2.5), 1);
    EXPECT_EQ(store.Scalar(u"SELECT IsCale + IsCale2 FROM Stocks WHERE IsSystem = 1"), 0);
    EXPECT_DOUBLE_EQ(Real(u"SELECT CAST(LastAmount AS REAL) FROM Stocks WHERE IsSystem = 1"), 10);
    EXPECT_EQ(stocks.CaculateCost(store.db()), 1);
    EXPECT_DOUBLE_EQ(Real(u"SELECT CAST(OutAmount AS REAL) FROM Stocks WHERE BillCode = 'XS1'"), 2.5);
    EXPECT_DOUBLE_EQ(Real(u"SELECT CAST(LastAmount AS REAL) FROM Stocks WHERE BillCode = 'XS1'"), 7.5);
}

// A partner's rename rewrites its ledger rows, a product's every row of the product
// (the opening one included); the message stays as it was.
TEST_P(LegacyLedger, RenamesRewriteTheLedgerCopies)
{
    AddBill(store.db(), {.kind = BillKind::Purchase, .code = u"JH1", .companyId = supplier,
                         .lines = {{.productId = product, .count = 1, .price = 3}}});
    CString message = u"kept";
    // The answer is the number of rows rewritten: the supplier stands on the purchase row alone,
    // while the product stands on that row and on its opening row, hence 1 and then 2.
    EXPECT_EQ(stocks.UpdateBillComName(store.db(), static_cast<int>(supplier), u"新果园", u"G2", message), 1);
    EXPECT_EQ(stocks.UpdateBillProName(store.db(), static_cast<int>(product), u"红苹果", u"P02", message), 2);
    EXPECT_EQ(message, CString(u"kept"));
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Stocks WHERE CompanyName = '新果园' AND CompanyCode = 'G2'"), 1);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Stocks WHERE ProductName = '红苹果' AND ProductCode = 'P02'"), 2);
}

// Runs each test above once for each value of BothNumberColumns(), with a new fixture every time,
// so no rows carry over from one run to the next.
INSTANTIATE_TEST_SUITE_P(Both, LegacyLedger, oxa::test::BothNumberColumns(), oxa::test::NumberColumnsName);

} // namespace
