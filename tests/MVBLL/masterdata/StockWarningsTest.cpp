// The stock warning query and count, and the product list staged for its print.
#include <MVBLL/Bound.h>
#include <MVBLL/ProductsBLL.h>

#include <BothNumberColumns.h>
#include <OlderLayoutRows.h>
#include <OlderLayoutSuite.h>
#include <PrintReadBack.h>

#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <string>

namespace oxa::test {
namespace {

// The BillType of the staged product list, shared by the catalogue, the writer and Read.
constexpr const char16_t* kKind = u"商品列表";

// Serves two groups of tests: those of the warning query and its count, with stock rows from
// Watch, and those of the printed product list, which is read back through Read.
class LegacyStockWarnings : public OlderLayoutSuite {
  protected:
    LegacyStockWarnings()
    {
        // Three keywords for the header and nine for each product, the same numbers the row count
        // of the list is checked against.
        PrintCatalogueAdd(db(), kKind,
                          {u"StoreName", u"StoreAddr", u"StoreLink", u"ProdName", u"ProdCode", u"ProdTypeName",
                           u"ProdUnit", u"ProdStock", u"ProdInprice", u"ProdOutPrice", u"ProdWholePrice", u"RowNo"});
    }

    // A product whose stock row in the default warehouse has these limits and stock.
    long long Watch(const CString& name, double high, double low, double stock, bool disabled = false)
    {
        const long long id = AddProduct(db(), {.name = name, .inPrice = 12.5});
        // AddProduct has already made the stock row, so only its limits and stock are set here.
        mvbll::BoundDML(db(), u"UPDATE ProductStock SET HighLimit = ?, LowLimit = ?, CurStock = ? WHERE ProductID = ?",
                        high, low, stock, id);
        if (disabled)
            mvbll::BoundDML(db(), u"UPDATE Products SET IsDisable = 1 WHERE ProductID = ?", id);
        return id;
    }

    // Gives the product names joined by "|". A query object without a statement comes back as
    // "<null>", which keeps it apart from a result without rows, "".
    std::string Warned(int kind)
    {
        CString msg;
        CppSQLite3Query rows = products.GetCustProductForWaring(db(), msg, kind);
        EXPECT_EQ(Utf8(msg), "");
        return rows.isNull() ? "<null>" : Joined(rows, u"ProductName");
    }

    std::string Read(const char16_t* keyword, long entry = -1) { return PrintReadBack(db(), kKind, keyword, entry); }

    CProductsBLL products;
};

// Both limits are exclusive: 20 of 20 is not over and 5 of 5 is not short. Two equal limits switch
// the check off, so 50 against 10/10 is left out, but a stock of -1 warns all the same.
TEST_P(LegacyStockWarnings, EachKindFindsItsRowsAndTheCountTakesBoth)
{
    Watch(u"等限有货", 10, 10, 50);
    Watch(u"等限负数", 10, 10, -1);
    Watch(u"超出", 20, 5, 30);
    Watch(u"短缺", 20, 5, 2);
    Watch(u"恰在上限", 20, 5, 20);
    Watch(u"恰在下限", 20, 5, 5);
    EXPECT_EQ(Warned(1), "超出");
    EXPECT_EQ(Warned(2), "等限负数|短缺");
    EXPECT_EQ(Warned(0), "等限负数|超出|短缺");
    // A kind other than 1 and 2, here 7, answers like 0.
    EXPECT_EQ(Warned(7), "等限负数|超出|短缺");
    EXPECT_EQ(products.GetCustProductForWaringCount(db()), 3);
}

// Stock over the limit warns only for an enabled product, so the 90 and the 50 are left out. A
// stock below zero warns even when the product is disabled or has no row in Products.
TEST_P(LegacyStockWarnings, ANegativeStockWarnsEvenWithoutAnEnabledProduct)
{
    Watch(u"停用负数", 20, 5, -3, true);
    Watch(u"停用超出", 20, 5, 90, true);
    // Inserted directly, because these stock rows must have no product behind them.
    store.Exec(u"INSERT INTO ProductStock (ProductID, ProductName, CurStock, HighLimit, LowLimit) "
               u"VALUES (999, '已删除', -2, 20, 5)");
    store.Exec(u"INSERT INTO ProductStock (ProductID, ProductName, CurStock, HighLimit, LowLimit) "
               u"VALUES (998, '已删除超出', 50, 20, 5)");
    EXPECT_EQ(products.GetCustProductForWaringCount(db()), 2);
    EXPECT_EQ(Warned(1), "");
    EXPECT_EQ(Warned(2), "停用负数|已删除");
}

TEST_P(LegacyStockWarnings, LimitsAndStockCompareAsNumbers)
{
    // As text "9" sorts above "10"; an empty limit reads 0.
    const long long id = Watch(u"文本", 10, 2, 9);
    mvbll::BoundDML(db(), u"UPDATE ProductStock SET HighLimit = '10', CurStock = '9' WHERE ProductID = ?", id);
    const long long empty = Watch(u"空下限", 10, 0, 12);
    mvbll::BoundDML(db(), u"UPDATE ProductStock SET LowLimit = '' WHERE ProductID = ?", empty);
    // 9 against 10 is not over, though as text it would be. 12 against 10 is over, and the empty
    // low limit does not get in the way.
    EXPECT_EQ(Warned(0), "空下限");
}

TEST_P(LegacyStockWarnings, AFailedQueryAnswersAnEmptyQueryAndTheMessage)
{
    store.Exec(u"DROP TABLE ProductStock");
    CString msg;
    CppSQLite3Query rows = products.GetCustProductForWaring(db(), msg, 0);
    // isNull is asked first, so eof is not called on a query without a statement.
    EXPECT_TRUE(rows.isNull() || rows.eof());
    EXPECT_NE(Utf8(msg).find("ProductStock"), std::string::npos) << Utf8(msg);
    // The count has no message, so a failed query looks the same as no warnings.
    EXPECT_EQ(products.GetCustProductForWaringCount(db()), 0);
}

TEST_P(LegacyStockWarnings, TheProductListWithTheStoreHeaderAtEntryZero)
{
    store.Exec(u"UPDATE SystemInfo SET CompanyName = '小铺', StoreAddress = '河西路', Contact = '0571'");
    AddProduct(db(), {.name = u"甲", .code = u"A1", .searchCode = u"a", .price = 3, .wholesalePrice = 2.5,
                      .inPrice = 1.25, .openingCount = 4});
    // Has no opening count, so its stock is zero and the second call below leaves it out.
    AddProduct(db(), {.name = u"乙", .code = u"B1", .searchCode = u"b", .inPrice = 7});
    SetSysSetting(db(), u"CurLoginUserID", u"1"); // the operator holding every right
    long count = -5;
    products.InsertPrintProdData(db(), u"", u"全部类别", false, kKind, 0, count);
    EXPECT_EQ(count, 2);
    // In this list the header sits at entry 0, not at -1 as in the report prints, and the products
    // count from 1.
    EXPECT_EQ(Read(u"StoreName", 0), "小铺");
    EXPECT_EQ(Read(u"StoreLink", 0), "0571");
    EXPECT_EQ(Read(u"ProdName"), "甲|乙");
    EXPECT_EQ(Read(u"ProdCode"), "A1|B1");
    EXPECT_EQ(Read(u"RowNo", 2), "2");
    // Compared with the text the database gives, since that text depends on how the number column
    // is declared.
    EXPECT_EQ(Read(u"ProdInprice", 1), Text(u"SELECT InPrice FROM Products WHERE ProductName = '甲'"));
    EXPECT_EQ(Read(u"ProdStock", 1), Text(u"SELECT CurStock FROM Products WHERE ProductName = '甲'"));
    EXPECT_EQ(Read(u"ProdWholePrice", 1), Text(u"SELECT WholesalePrice FROM Products WHERE ProductName = '甲'"));
    EXPECT_EQ(PrintRowsTheReaderMisses(db(), kKind), "");
    // Nine values a product, three for the header.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM SysPrintData"), 3 + 2 * 9);

    // The non-zero-stock flag and the key pass to the list.
    store.Exec(u"DELETE FROM SysPrintData");
    products.InsertPrintProdData(db(), u"", u"全部类别", true, kKind, 0, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Read(u"ProdName"), "甲");
}

// No operator is set here, unlike in the test above, so the prices 1.25 and 7 are both staged as
// 0.0.
TEST_P(LegacyStockWarnings, WithoutTheRightEveryPurchasePriceIsZero)
{
    AddProduct(db(), {.name = u"甲", .inPrice = 1.25});
    AddProduct(db(), {.name = u"乙", .inPrice = 7});
    long count = 0;
    products.InsertPrintProdData(db(), u"", u"全部类别", false, kKind, 0, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Read(u"ProdInprice"), "0.0|0.0");
}

// The numbering of the products does not depend on the header: without a SystemInfo row entry 0 is
// missing, and the first product still gets 1.
TEST_P(LegacyStockWarnings, WithoutSystemInfoTheFirstProductIsStillEntryOne)
{
    store.Exec(u"DELETE FROM SystemInfo");
    AddProduct(db(), {.name = u"甲"});
    long count = 0;
    products.InsertPrintProdData(db(), u"", u"全部类别", false, kKind, 0, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Read(u"StoreName"), "");
    EXPECT_EQ(Read(u"ProdName", 1), "甲");
    EXPECT_EQ(Read(u"RowNo", 1), "1");
}

TEST_P(LegacyStockWarnings, NoMatchingProductStagesOnlyTheHeader)
{
    AddProduct(db(), {.name = u"甲"});
    long count = -5;
    // A key with a wildcard matches literally.
    products.InsertPrintProdData(db(), u"%", u"全部类别", false, kKind, 0, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM SysPrintData WHERE EntryNo = 0"), 3);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM SysPrintData WHERE EntryNo <> 0"), 0);
}

TEST_P(LegacyStockWarnings, AFailedInsertLeavesNothingOfTheList)
{
    store.Exec(u"INSERT INTO SysPrintData (EntryNo, KeyWordName, KeyWordValue, BillType) VALUES (-1, 'Old', 'x', 'k')");
    AddProduct(db(), {.name = u"甲"});
    AddProduct(db(), {.name = u"乙"});
    // The header takes 3 inserts and the first product 9, so the 14th is the second value of the
    // second product. A complete header and a complete product have to be undone with it.
    store.FailNthWrite(u"SysPrintData", 14, WriteKind::Insert);
    long count = -5;
    products.InsertPrintProdData(db(), u"", u"全部类别", false, kKind, 0, count);
    // The call's result is not used here; the count, set from -5 to 0, shows that nothing was
    // staged.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(PrintStagedRows(db()), "-1 Old=x  k\n");
}

// Runs the tests above on both number declarations; a TEST_P suite does not run without it.
INSTANTIATE_TEST_SUITE_P(Both, LegacyStockWarnings, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test
