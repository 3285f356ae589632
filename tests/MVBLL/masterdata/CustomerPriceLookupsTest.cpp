// Customer prices read back, and products priced for a customer.
#include "CustomerPricesFixture.h"

#include <string>
#include <vector>

namespace oxa::test {
namespace {

// Checks the queries that read customer prices back and price a product for a customer, by name,
// unit, code, id or search key. Price rows are planted with OldRow or plain SQL, so the lookups
// are tested apart from the methods that write prices; columns, row count and row order are then
// compared. The lookups differ in their answer for a customer without a row: the wholesale price
// 3.5, the product's own price 4, or 0 in the second unit. The suite is instantiated in
// CustomerPricesTest.cpp, which has to be linked into the same program.
TEST_P(LegacyCustomerPrices, ByNameAGenericCustomerJoinsNoPriceAndTwoUnitsGiveTwoRows)
{
    OldRow(u"张三", u"瓶", u"3.2");
    OldRow(u"张三", u"箱", u"70", kBoxUnit);
    // The generic name has a row of its own at 9, so the "0" below shows that the row is passed
    // over and not just absent.
    OldRow(u"零售客户", u"瓶", u"9");

    for (const char16_t* generic : {u"零售客户", u"批发客户", u""}) {
        SCOPED_TRACE(Utf8(generic));
        CppSQLite3Query q = products.GetCustProductByProdName(db(), u"可乐", generic, false);
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(Utf8(CString(q.getStringField(u"CompPrice"))), "0");
        EXPECT_EQ(Utf8(CString(q.getStringField(u"UnitName"))), "瓶");
        q.nextRow();
        EXPECT_TRUE(q.eof());
    }

    EXPECT_EQ(Prices(products.GetCustProductByProdName(db(), u"可乐", u"张三", false)), (Values{3.2, 70}));

    // Without a row: the wholesale price.
    CppSQLite3Query none = products.GetCustProductByProdName(db(), u"可乐", u"李四", false);
    ASSERT_FALSE(none.eof());
    EXPECT_DOUBLE_EQ(Price(none), 3.5);
    EXPECT_DOUBLE_EQ(Price(none, u"OutPrice"), 4);
}

TEST_P(LegacyCustomerPrices, ByNameLibraryProductsOnlyWhenAsked)
{
    const long long net = AddProduct(db(), {.name = u"雪碧", .wholesalePrice = 2});
    mvbll::BoundDML(db(), u"UPDATE Products SET IsLocal = 0 WHERE ProductID = ?", net);
    for (const char16_t* customer : {u"", u"张三"}) {
        SCOPED_TRACE(Utf8(customer));
        EXPECT_TRUE(products.GetCustProductByProdName(db(), u"雪碧", customer, false).eof());
        EXPECT_EQ(Joined(products.GetCustProductByProdName(db(), u"雪碧", customer, true), u"IsLocal"), "0");
    }
}

TEST_P(LegacyCustomerPrices, ByUnitTheChosenUnitsRowWithTheSecondUnitsWholesaleApart)
{
    OldRow(u"张三", u"瓶", u"3.2");
    OldRow(u"张三", u"箱", u"70", kBoxUnit);

    struct Case {
        const char16_t* customer;
        const char16_t* unit;
        double compPrice;
        // Stays 0 in the main unit; in the second it carries 3.5 as stored, not multiplied by the
        // 24 of a box.
        double aCompPrice;
        int unitId;
    };
    const Case cases[] = {
        {u"张三", u"瓶", 3.2, 0, kMainUnit},
        {u"张三", u"箱", 70, 3.5, kBoxUnit},
        {u"李四", u"瓶", 3.5, 0, kMainUnit}, // no price: wholesale in the main unit
        {u"李四", u"箱", 0, 3.5, kBoxUnit},  // and 0 in the second, its wholesale in ACompPrice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.customer) + " " + Utf8(c.unit));
        CppSQLite3Query q = products.GetCustProductByProdUnit(db(), u"可乐", c.customer, c.unit);
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(Utf8(CString(q.getStringField(u"UnitName"))), Utf8(c.unit));
        EXPECT_DOUBLE_EQ(Price(q), c.compPrice);
        EXPECT_DOUBLE_EQ(Price(q, u"ACompPrice"), c.aCompPrice);
        EXPECT_EQ(q.getIntField(u"UnitID"), c.unitId);
        q.nextRow();
        EXPECT_TRUE(q.eof());
    }
    // A generic customer: the main unit with "0", whatever unit was chosen.
    CppSQLite3Query generic = products.GetCustProductByProdUnit(db(), u"可乐", u"零售客户", u"箱");
    ASSERT_FALSE(generic.eof());
    EXPECT_EQ(Utf8(CString(generic.getStringField(u"UnitName"))) + "/" +
                  Utf8(CString(generic.getStringField(u"CompPrice"))),
              "瓶/0");
    // A unit the product does not have gives nothing.
    EXPECT_TRUE(products.GetCustProductByProdUnit(db(), u"可乐", u"张三", u"桶").eof());
}

TEST_P(LegacyCustomerPrices, ByCodeWithoutACustomerEveryCustomersRow)
{
    OldRow(u"张三", u"瓶", u"3.2");
    OldRow(u"李四", u"瓶", u"3.1");
    AddProduct(db(), {.name = u"雪碧", .code = u"XB01", .wholesalePrice = 2});

    // Two customers have a row, so an empty customer name must yield both prices, and the product
    // is named twice.
    EXPECT_EQ(Prices(products.GetCustProductByProdCode(db(), u"KL01", u"", false)), (Values{3.2, 3.1}));
    EXPECT_EQ(Joined(products.GetCustProductByProdCode(db(), u"KL01", u"", false), u"ProductName"), "可乐|可乐");
    EXPECT_EQ(Prices(products.GetCustProductByProdCode(db(), u"KL01", u"李四", false)), (Values{3.1}));
    // The customer's price does not replace the wholesale price: the same row shows 3.1 and 3.5 in
    // separate columns.
    EXPECT_EQ(Prices(products.GetCustProductByProdCode(db(), u"KL01", u"李四", false), u"WholeSalePrice"),
              (Values{3.5}));
    // A product without any price row comes back once, at its wholesale price.
    EXPECT_EQ(Prices(products.GetCustProductByProdCode(db(), u"XB01", u"", false)), (Values{2}));
}

TEST_P(LegacyCustomerPrices, ACustomersPriceOrTheProductsOwn)
{
    OldRow(u"张三", u"瓶", u"3.2");
    OldRow(u"张三", u"箱", u"70", kBoxUnit);

    EXPECT_TRUE(products.GetCustPriceByCustAndProd(db(), u"张三", u"").eof());
    // The product's own price, with CompPriceID 0, for no customer and for one without rows.
    for (const char16_t* customer : {u"", u"李四"}) {
        SCOPED_TRACE(Utf8(customer));
        CppSQLite3Query own = products.GetCustPriceByCustAndProd(db(), customer, u"可乐");
        ASSERT_FALSE(own.eof());
        // The default of -1 is returned for NULL, so this tells a real 0 from a missing value.
        EXPECT_EQ(own.getIntField(u"CompPriceID", -1), 0);
        // This lookup falls back to 4, the product's own price, whereas GetCompPriceByCompProd
        // below falls back to the wholesale 3.5.
        EXPECT_DOUBLE_EQ(Price(own, u"Price"), 4);
        EXPECT_EQ(own.getIntField(u"ProductID"), cola);
    }
    EXPECT_EQ(Joined(products.GetCustPriceByCustAndProd(db(), u"张三", u"可乐"), u"UnitName"), "瓶|箱");
    // Product and customer stand in the opposite order to the call above; both are strings, so the
    // compiler does not catch a swap.
    EXPECT_EQ(Joined(products.GetCompPriceByName(db(), u"可乐", u"张三"), u"UnitName"), "瓶|箱");

    CppSQLite3Query withRow = products.GetCompPriceByCompProd(db(), u"可乐", u"张三");
    ASSERT_FALSE(withRow.eof());
    EXPECT_DOUBLE_EQ(Price(withRow), 3.2);
    CppSQLite3Query without = products.GetCompPriceByCompProd(db(), u"可乐", u"李四");
    ASSERT_FALSE(without.eof());
    EXPECT_DOUBLE_EQ(Price(without), 3.5);
}

TEST_P(LegacyCustomerPrices, KeysMatchPercentAndUnderscoreLiterally)
{
    // The % in the name and the _ in the code are LIKE wildcards; a key taken as a pattern would
    // match 可乐 as well.
    const long long percent = AddProduct(db(), {.name = u"九折%装", .code = u"P_1", .searchCode = u"JZZ"});
    // Written by hand because OldRow always books 可乐. The date is one day after OldRow's, which
    // puts this row first in the newest-first order.
    mvbll::BoundDML(db(),
                    u"INSERT INTO CompPrice (CompanyName, CompSearchCode, ProductID, ProductName, ProductCode, "
                    u"ProdSearchCode, UnitName, Price, LastUpdateDate) "
                    u"VALUES ('张三', 'ZS', ?, '九折%装', 'P_1', 'JZZ', '个', '1', '2024-01-02 08:00:00')",
                    percent);
    OldRow(u"张三", u"瓶", u"3.2");
    OldRow(u"李四", u"瓶", u"3.1");

    struct Case {
        const char16_t* key;
        const char* names; // GetCompPrice for 张三, newest first
    };
    // As a pattern, % would match both products and P% would match the code P_1. Taken literally,
    // % is found in the name, _ in the code and P% nowhere, while the empty key matches both rows.
    const Case cases[] = {{u"%", "九折%装"}, {u"_", "九折%装"}, {u"P%", ""}, {u"", "九折%装|可乐"},
                          {u"KL", "可乐"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.key));
        EXPECT_EQ(Joined(products.GetCompPrice(db(), c.key, u"张三"), u"ProductName"), c.names);
    }
    // Unit 瓶 leaves 可乐, which has no % in its name or codes; the product with one is priced in 个.
    EXPECT_EQ(Joined(products.GetCompPriceByUnit(db(), u"%", u"张三", u"瓶"), u"ProductName"), "");
    EXPECT_EQ(Joined(products.GetCompPriceByUnit(db(), u"可", u"张三", u"瓶"), u"ProductName"), "可乐");
    // The list: by product, customer key on name or search code.
    EXPECT_EQ(Joined(products.GetCustPriceList(db(), u"%", u""), u"CompanyName"), "");
    // ZS is 张三's search code. 可乐 comes first although its row is the older one, so this list is
    // not newest first.
    EXPECT_EQ(Joined(products.GetCustPriceList(db(), u"ZS", u""), u"ProductName"), "可乐|九折%装");
    EXPECT_EQ(Joined(products.GetCustPriceList(db(), u"李", u"可"), u"CompanyName"), "李四");
    // 李四 has a row for 可乐 alone, and a % read as a wildcard would return it here.
    EXPECT_EQ(Joined(products.GetCustPriceList(db(), u"李", u"%"), u"CompanyName"), "");
}

TEST_P(LegacyCustomerPrices, ByIdTheRowOrNothing)
{
    const long long id = OldRow(u"张三", u"瓶", u"3.2");
    EXPECT_EQ(Joined(products.GetCompPriceByID(db(), static_cast<int>(id)), u"CompanyName"), "张三");
    EXPECT_TRUE(products.GetCompPriceByID(db(), static_cast<int>(id) + 1).eof());
    // A database error: an empty query and a log line.
    store.Exec(u"ALTER TABLE CompPrice RENAME TO CompPriceGone");
    // isNull marks a query that could not be run, unlike the check above, where a valid query
    // found no row.
    EXPECT_TRUE(products.GetCompPriceByID(db(), static_cast<int>(id)).isNull());
    EXPECT_NE(log.All().find("Err:"), std::string::npos);
}

} // namespace
} // namespace oxa::test
