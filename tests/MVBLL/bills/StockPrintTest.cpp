// The stock and profit prints: entries and header rows as the print side reads them,
// the copies, the operator's right to amounts, the store's decimals, and a failure
// that gives the old rows back.
#include "BillsFixture.h"

#include <MVBLL/StocksBLL.h>

#include <PrintReadBack.h>

#include <functional>

namespace oxa::test {
namespace {

// Fills the print table SysPrintData through CStocksBLL and reads the staged rows back as joined
// text. The constructor stores the shop header and two products with opening stock. A test then
// adds bills, runs the cost calculation where costs or stock amounts matter, calls a fill and
// compares Rows, Values and EntryNos with literals. The joined texts follow the row ID, so they
// check the staging order as well as the content. Operator and count decimals are system settings,
// so a test must set them before the fill that depends on them.
class LegacyStockPrints : public BillsSuite {
  protected:
    LegacyStockPrints()
    {
        store.Exec(u"UPDATE SystemInfo SET CompanyName = '河西小铺', StoreAddress = '河西路 8 号', "
                   u"Contact = '0571-1234'");
        // The opening stock enters the later sums: 10 cups at 2 are worth 20, so a purchase of 5
        // more at 2 must end at 15 cups worth 30.
        cup = AddProduct(db(), {.name = u"茶杯", .code = u"SP0101", .openingCount = 10, .openingPrice = 2});
        pot = AddProduct(db(), {.name = u"茶壶", .code = u"SP0102", .openingCount = 4, .openingPrice = 30});
    }

    long long Sale(const CString& code, const CString& date, long long partner, std::vector<NewBillLine> lines)
    {
        return AddBill(db(), {.kind = BillKind::Sale, .code = code, .date = date, .companyId = partner,
                              .lines = std::move(lines)});
    }
    long long Purchase(const CString& code, const CString& date, std::vector<NewBillLine> lines)
    {
        return AddBill(db(), {.kind = BillKind::Purchase, .code = code, .date = date, .companyId = 2,
                              .lines = std::move(lines)});
    }
    // The signed-in operator: 1 holds every right, another none unless granted.
    void SignIn(const char16_t* userId) { SetSysSetting(db(), u"CurLoginUserID", userId); }

    // The staged values of the name in staging order, "|" between them.
    std::string Values(const CString& name, const CString& more = u"")
    {
        // The name is bound as a value, while the extra condition is pasted into the statement, so
        // it must be SQL text with its own leading AND.
        return Joined(mvbll::BoundQuery(db(),
                                        u"SELECT KeyWordValue FROM SysPrintData WHERE KeyWordName = ?" + more +
                                            u" ORDER BY ID",
                                        name),
                      u"KeyWordValue");
    }
    std::string EntryNos(const CString& name)
    {
        return Joined(mvbll::BoundQuery(db(), u"SELECT EntryNo FROM SysPrintData WHERE KeyWordName = ? ORDER BY ID",
                                        name),
                      u"EntryNo");
    }
    // Without a condition the text becomes WHERE 1, which counts the whole table.
    int Rows(const CString& where = u"1") { return Count(u"SELECT COUNT(*) FROM SysPrintData WHERE " + where); }

    CStocksBLL stocks;
    long long cup = 0, pot = 0;
    // No test expects -7, so a fill that leaves the count untouched fails its check. The old error
    // text serves the same end: a successful profit print has to empty it.
    long entries = -7;
    CString error = u"old text";
};

TEST_P(LegacyStockPrints, ThreeCustomersGiveSixValuesEachAndEveryCopyItsHeader)
{
    const long long a = AddPartner(db(), {.name = u"甲"});
    const long long b = AddPartner(db(), {.name = u"乙"});
    const long long c = AddPartner(db(), {.name = u"丙"});
    // The three bills come to 10, 5 and 50, one for each customer, which gives the 65 expected in
    // the header sum.
    Sale(u"XS1", u"2024-01-05", a, {{.productId = cup, .count = 2, .price = 5}});
    Sale(u"XS2", u"2024-01-06", b, {{.productId = cup, .count = 1, .price = 5}});
    Sale(u"XS3", u"2024-01-07", c, {{.productId = pot, .count = 1, .price = 50}});
    // The old row sits at entry 1, inside the range counted below, so a fill that did not clear
    // the table would also break the count of 18.
    store.Exec(u"INSERT INTO SysPrintData (EntryNo, KeyWordName, KeyWordValue, BillType) VALUES (1, 'Old', 'x', 'k')");

    ASSERT_EQ(stocks.InsertCustProfitPrintData(db(), u"", u"2024-01-01", u"2024-01-31", 2, u"客户利润", entries, error),
              0)
        << Utf8(error);
    EXPECT_EQ(entries, 3);
    EXPECT_EQ(error, u"");
    EXPECT_EQ(Rows(u"KeyWordName = 'Old'"), 0) << "the old rows are cleared";
    // Two copies are asked for, yet the entries are staged once: 3 customers with 6 values make 18
    // rows, not 36.
    EXPECT_EQ(Rows(u"EntryNo BETWEEN 1 AND 3"), 3 * 6);
    EXPECT_EQ(Rows(u"EntryNo > 3"), 0);
    // Entries belong to the first copy, their "RowNo" to none; the result is read once.
    EXPECT_EQ(Rows(u"EntryNo > 0 AND KeyWordName <> 'RowNo' AND RecordNo IS NOT 1"), 0);
    // The row number is the one entry value without a record number, which is why the check before
    // this one leaves it out.
    EXPECT_EQ(Rows(u"KeyWordName = 'RowNo' AND RecordNo IS NOT NULL"), 0);
    // The customers come back in the reverse of the order in which they and their bills were
    // added, while the row numbers still run upwards from 1.
    EXPECT_EQ(Values(u"CompanyName"), "丙|乙|甲");
    EXPECT_EQ(Values(u"RowNo"), "1|2|3");
    // Each copy: dates, three sums and the store header, entry -1.
    EXPECT_EQ(Rows(u"EntryNo = -1 AND RecordNo = 1"), 8);
    EXPECT_EQ(Rows(u"EntryNo = -1 AND RecordNo = 2"), 8);
    // The sum is 2 * 5 + 1 * 5 + 1 * 50 = 65, written with eight decimals and staged once for each
    // of the two copies.
    EXPECT_EQ(Values(u"SumSaleAmount"), "65.00000000|65.00000000");
    EXPECT_EQ(Values(u"StoreName"), "河西小铺|河西小铺");

    PrintCatalogueAdd(db(), u"客户利润", {u"CompanyName", u"RowNo", u"BillSdt"});
    EXPECT_EQ(PrintReadBack(db(), u"客户利润", u"RowNo"), "1|2|3");
    // The last argument picks the entry to read. The start date belongs to the header at entry -1,
    // so it comes back twice, once for each copy.
    EXPECT_EQ(PrintReadBack(db(), u"客户利润", u"BillSdt", -1), "2024-01-01|2024-01-01");
}

TEST_P(LegacyStockPrints, TheProfitRateAndTheProductAndDetailForms)
{
    Sale(u"XS1", u"2024-01-05", 1, {{.productId = cup, .count = 3, .price = 4}});
    // The profit is sales less cost, so the cost calculation has to succeed before the fill; it
    // answers 1 here, where the prints answer 0.
    ASSERT_EQ(stocks.CaculateCost(db()), 1);
    ASSERT_EQ(stocks.InsertProdProfitPrintData(db(), u"", u"2024-01-01", u"2024-01-31", 1, u"货品利润", entries, error),
              0)
        << Utf8(error);
    EXPECT_EQ(entries, 1);
    // Three cups sold at 4 bring 12 and cost 3 * 2 = 6, which leaves a profit of 6. The rate is
    // taken on the sales, 6 / 12 = 50%; taken on the cost it would be 100%.
    EXPECT_EQ(Values(u"ProfitRate"), "50.00%");
    EXPECT_EQ(Values(u"SumProdCount"), "3.00000000");

    // This form gets no kind name from the caller, unlike the two other profit prints, so the kind
    // checked below is its own.
    ASSERT_EQ(stocks.InsertItemProfitPrintData(db(), u"", u"2024-01-01", u"2024-01-31", 2, 1, entries, error), 0)
        << Utf8(error);
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(Rows(u"BillType <> '货品利润明细'"), 0) << "the detail clears the old rows and names its own kind";
    EXPECT_EQ(Values(u"BillDate"), "2024-01-05");
}

TEST_P(LegacyStockPrints, WithoutTheRightAmountsStayEmptyOrZero)
{
    Purchase(u"JH1", u"2024-01-05", {{.productId = cup, .count = 5, .price = 2}});
    ASSERT_EQ(stocks.CaculateCost(db()), 1);
    // Operator 7 has no right yet. The switch comes after the cost calculation, so only the reads
    // and prints that follow run without it.
    SignIn(u"7");

    stocks.InsertPrintDataByInfo(db(), u"茶杯", u"2024-01-01", u"2024-01-31", u"库存统计", 1, entries, u"", u"");
    // The key matches one product, so the count stands one above the product rows, as it does in
    // the bill summary.
    EXPECT_EQ(entries, 2);
    // A count of the report goes as the report gives it; only the sums are formatted.
    long count = 0;
    const std::string reported =
        Joined(stocks.GetStocks(db(), u"茶杯", u"2024-01-01", u"2024-01-31", count, u"", u""), u"InCount");
    // The text is compared as a number first, so the test does not depend on how the report writes
    // 5. The staged value must then equal that very text.
    EXPECT_DOUBLE_EQ(std::stod(reported), 5);
    EXPECT_EQ(Values(u"InCount"), reported);
    // Three empty texts with "/" between them give "//". The statistics leave hidden amounts
    // empty, whereas the ledger below writes 0.0.
    EXPECT_EQ(Values(u"InAmount") + "/" + Values(u"LastAmount") + "/" + Values(u"SumLastAmount"), "//");
    // Counts are not covered by the right: 10 in the opening and 5 bought still show as 15.
    EXPECT_EQ(Values(u"SumLastCount"), "15.00000000");

    // The statistics rows are removed first, so that the values read below come from the ledger
    // fill alone.
    store.Exec(u"DELETE FROM SysPrintData");
    stocks.InsertPrintDataByID(db(), static_cast<int>(cup), u"2024-01-01", u"2024-01-31", u"库存明细", 1, entries);
    EXPECT_EQ(entries, 2) << "the opening line and the purchase";
    CppSQLite3Query ledger = stocks.GetStocksByProduct(db(), static_cast<int>(cup), u"2024-01-01", u"2024-01-31", count);
    ledger.nextRow(); // the opening line stages no movement
    // Joined reads on from the row the cursor stands on, so after the step past the opening line
    // just the purchase is left.
    const std::string moved = Joined(ledger, u"InCount");
    EXPECT_DOUBLE_EQ(std::stod(moved), 5);
    EXPECT_EQ(Values(u"InCount"), moved);
    // The two incoming values are staged once, for the purchase line, while the closing price is
    // staged for both lines, hence one 0.0 against two.
    EXPECT_EQ(Values(u"InPrice") + "/" + Values(u"InAmount") + "/" + Values(u"LastPrice"), "0.0/0.0/0.0|0.0");
    EXPECT_EQ(Values(u"LastAmount") + "/" + Values(u"SumLastAmount"), "0.0|0.0/0.0");
    EXPECT_EQ(Values(u"SumLastCount"), "15.00000000");

    // Granted, the amounts come back.
    store.Exec(u"INSERT INTO UserResource (UserName, ResCode) VALUES ('7', '0100')");
    store.Exec(u"DELETE FROM SysPrintData");
    stocks.InsertPrintDataByInfo(db(), u"茶杯", u"2024-01-01", u"2024-01-31", u"库存统计", 1, entries, u"", u"");
    // The same operator is still signed in, and the new grant is enough: 10 * 2 + 5 * 2 = 30.
    EXPECT_EQ(Values(u"SumLastAmount"), "30.00000000");
}

TEST_P(LegacyStockPrints, TheLedgerRoundsEachCountToTheStoreDecimals)
{
    Purchase(u"JH1", u"2024-01-05", {{.productId = cup, .count = 1.4, .price = 2}});
    Purchase(u"JH2", u"2024-01-06", {{.productId = cup, .count = 1.4, .price = 2}});
    ASSERT_EQ(stocks.CaculateCost(db()), 1);
    SignIn(u"1"); // the amounts need the right
    // With no decimals, 1.4 is printed as 1. The setting affects the counts of the print but not
    // the amounts, as the last check shows.
    SetSysSetting(db(), u"CountDecimalDot", u"0");
    stocks.InsertPrintDataByID(db(), static_cast<int>(cup), u"2024-01-01", u"2024-01-31", u"库存明细", 2, entries);
    EXPECT_EQ(entries, 3);
    // Rounding after the sum would give 1.4 + 1.4 = 2.8 and so 3; rounding first gives 1 + 1 = 2.
    // The value appears twice because two copies are asked for.
    EXPECT_EQ(Values(u"SumInCount"), "2.00000000|2.00000000") << "1.4 counts 1 before the sum";
    // The closing count follows the same rule: 10 + 1 + 1 = 12, not 12.8.
    EXPECT_EQ(Values(u"SumLastCount"), "12.00000000|12.00000000");
    // The opening line takes number 1 and the two purchases 2 and 3. Two copies do not repeat the
    // lines.
    EXPECT_EQ(EntryNos(u"RowNo"), "1|2|3");
    EXPECT_EQ(Values(u"ProductName"), "茶杯|茶杯");
    // The amounts keep the full count: each purchase adds 1.4 * 2 = 2.8 to the opening 20.
    EXPECT_EQ(Values(u"LastAmount"), "20.00000000|22.80000000|25.60000000") << "the running amount";
}

TEST_P(LegacyStockPrints, TheStockFlowCarriesTheBillValuesOnItsFirstLine)
{
    // Stored as the library stores a name, its quote cleaned; the caller's key keeps it.
    const long long partner = AddPartner(db(), {.name = u"O*Neil"});
    // The bill added first has the later date. Its two lines become entries 1 and 2, and those of
    // the other bill 3 and 4.
    Sale(u"XS1", u"2024-01-06", partner, {{.productId = cup, .count = 1, .price = 5}, {.productId = pot, .count = 1, .price = 50}});
    Sale(u"XS2", u"2024-01-05", partner, {{.productId = cup, .count = 2, .price = 5}, {.productId = pot, .count = 2, .price = 50}});
    stocks.InsertStockFlowPrintData(db(), 1, u"O'Neil", u"", u"2024-01-01", u"2024-01-31", entries, u"出入库");
    EXPECT_EQ(entries, 4);
    // Values of the whole bill are staged just with its first line, so with two lines to a bill
    // they stand at entries 1 and 3.
    EXPECT_EQ(EntryNos(u"BillType"), "1|3");
    EXPECT_EQ(EntryNos(u"BillDate"), "1|3");
    EXPECT_EQ(EntryNos(u"SumAmount"), "1|3");
    EXPECT_EQ(Values(u"BillDate"), "2024-01-06|2024-01-05");
    // The header shows the key as the caller typed it, with its quote, although it found the
    // partner stored with a star.
    EXPECT_EQ(Values(u"CompanyName"), "O'Neil") << "a quote is a value, not statement text";
    EXPECT_EQ(Values(u"ItemCompanyName"), "O*Neil|O*Neil|O*Neil|O*Neil") << "each line's partner as stored";
    EXPECT_EQ(EntryNos(u"RowNo"), "1|2|3|4");
    // Appended: a second fill adds its own rows.
    stocks.InsertStockFlowPrintData(db(), 1, u"O'Neil", u"", u"2024-01-01", u"2024-01-31", entries, u"出入库");
    // The numbering starts again at 1 in the second fill, and the earlier rows stay. The profit
    // prints, by contrast, clear the table first.
    EXPECT_EQ(EntryNos(u"RowNo"), "1|2|3|4|1|2|3|4");
}

TEST_P(LegacyStockPrints, TheBillSummaryNamesAllPartnersAndCountsOneAbove)
{
    const long long partner = AddPartner(db(), {.name = u"甲"});
    Sale(u"XS1", u"2024-01-05", partner, {{.productId = cup, .count = 2, .price = 5}, {.productId = pot, .count = 1, .price = 50}});
    ASSERT_EQ(stocks.InsertPrintBillRptTotal(db(), 1, u"", u"2024-01-01", u"2024-01-31", entries), 0);
    // Two products are sold, so there are two lines, and the count is one more.
    EXPECT_EQ(entries, 3);
    EXPECT_EQ(Values(u"CompanyName"), "全部");
    // The two lines give 2 * 5 + 1 * 50 = 60.
    EXPECT_EQ(Values(u"TotalAmount"), "60.00000000");
    EXPECT_EQ(Rows(u"BillType <> '销售统计报告'"), 0);

    ASSERT_EQ(stocks.InsertPrintBillRptDetail(db(), 2, u"", u"", u"", u"2024-01-01", u"2024-01-31", entries), 0);
    // Kind 2 reads the purchases, of which there are none. The count one above the lines is then
    // 1, and the header with the partner name is still staged.
    EXPECT_EQ(entries, 1) << "no purchases: no entries";
    EXPECT_EQ(Values(u"CompanyName"), "全部");
    // The summary filled before is gone: a leftover row of it would carry the other kind and be
    // counted here.
    EXPECT_EQ(Rows(u"BillType <> '进货统计报告明细'"), 0);

    // Kinds 1 and 2 are sales and purchases; another kind is refused with -1.
    EXPECT_EQ(stocks.InsertPrintBillRptTotal(db(), 3, u"", u"", u"", entries), -1) << "no report of that kind";
}

// A failed row rolls the fill back: the old rows stay, the counts are those of an
// empty fill and the profit prints answer -1 with the message.
TEST_P(LegacyStockPrints, AFailedRowKeepsTheOldRows)
{
    // A sale and a purchase are both needed so that the reports below find lines. A fill that
    // staged fewer than three rows would never reach the planted failure.
    Sale(u"XS1", u"2024-01-05", 1, {{.productId = cup, .count = 2, .price = 5}});
    Purchase(u"JH1", u"2024-01-05", {{.productId = cup, .count = 5, .price = 2}});
    ASSERT_EQ(stocks.CaculateCost(db()), 1);
    // Fills without a return value are wrapped to answer 0. Their failure, like that of the two
    // bill reports, shows in the count alone.
    struct Case {
        const char* name;
        std::function<int()> fill;
        int failed;
    } cases[] = {
        {"customer profit",
         [&] { return stocks.InsertCustProfitPrintData(db(), u"", u"", u"2099-01-01", 1, u"k", entries, error); }, -1},
        {"product profit",
         [&] { return stocks.InsertProdProfitPrintData(db(), u"", u"", u"2099-01-01", 1, u"k", entries, error); }, -1},
        {"profit detail",
         [&] { return stocks.InsertItemProfitPrintData(db(), u"", u"", u"2099-01-01", 1, 1, entries, error); }, -1},
        {"bill summary", [&] { return stocks.InsertPrintBillRptTotal(db(), 1, u"", u"", u"", entries); }, 0},
        {"bill lines", [&] { return stocks.InsertPrintBillRptDetail(db(), 1, u"", u"", u"", u"", u"", entries); }, 0},
        {"stock flow",
         [&] {
             stocks.InsertStockFlowPrintData(db(), 0, u"", u"", u"", u"", entries, u"k");
             return 0;
         },
         0},
        {"stock statistics",
         [&] {
             stocks.InsertPrintDataByInfo(db(), u"", u"2024-01-01", u"2024-01-31", u"k", 1, entries, u"", u"");
             return 0;
         },
         0},
        {"ledger",
         [&] {
             stocks.InsertPrintDataByID(db(), static_cast<int>(cup), u"2024-01-01", u"2024-01-31", u"k", 1, entries);
             return 0;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.Exec(u"DELETE FROM SysPrintData; INSERT INTO SysPrintData (EntryNo, KeyWordName, KeyWordValue, "
                   u"BillType) VALUES (1, 'Old', 'x', 'k')");
        // The third insert fails, so two new rows are already written by then. The plant must come
        // after the old row is stored, or that insert would count too.
        store.FailNthWrite(u"SysPrintData", 3, WriteKind::Insert);
        entries = -7;
        error.Empty();
        EXPECT_EQ(c.fill(), c.failed);
        EXPECT_EQ(entries, 0);
        // One row means that both halves were undone: the two new rows are gone, and the old row
        // is back where the fill had cleared it.
        EXPECT_EQ(Rows(), 1);
        EXPECT_EQ(Values(u"Old"), "x");
        // The profit prints are the ones that answer -1, and they alone take an error text, so the
        // message is checked just for them.
        if (c.failed < 0) {
            EXPECT_NE(Utf8(error).find("planted failure"), std::string::npos) << Utf8(error);
        }
        // The next case writes to the same table while it sets up its old row, so no plant may be
        // left over.
        store.ClearPlantedFailures();
    }
}

// Each test above runs once for each value that BothNumberColumns gives, so the expected texts
// must hold for all of them.
INSTANTIATE_TEST_SUITE_P(Both, LegacyStockPrints, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test
