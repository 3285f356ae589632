// Editing a product: the row, every copy of its name, code, type and unit, the
// opening stock and its value, the takeover of library products, one unit.
#include "ProductsFixture.h"

#include <Golden.h>

#include <vector>

namespace oxa::test {
namespace {

const std::vector<CString> kTables = {u"Products",  u"SaleBillItems", u"PurBillItems", u"SaleOrderBillItems",
                                      u"Stocks",    u"CompPrice",     u"ProdCache",    u"UpLoadList",
                                      u"OperateData", u"BaseData",    u"AdvancedBaseData"};

class LegacyProductEdit : public ProductsSuite {
protected:
    // The edit of the worked file's pencil (id 1); empty type and unit keep the stored ones.
    int EditPencil(const CString& name, const CString& code, const CString& type = u"", const CString& unit = u"",
                   const CString& curStock = u"8")
    {
        return products.UpdateProducts(db(), 1, name, code, type, unit, curStock, u"1.5", u"3.5", u"2.5", u"新备注",
                                       u"盒", u"10");
    }
    // "count|price|amount" of the product's opening row, and the product's InitStock|InitAmount.
    std::string Opening(long long id)
    {
        return Utf8(mvbll::BoundScalarText(db(),
                                           u"SELECT printf('%g|%g|%g', CAST(LastCount AS REAL), "
                                           u"CAST(LastPrice AS REAL), CAST(LastAmount AS REAL)) FROM Stocks "
                                           u"WHERE ProductID = ? AND IsSystem = 1",
                                           id)) +
               " " + ProductText(id, u"printf('%g|%g', CAST(InitStock AS REAL), CAST(InitAmount AS REAL))");
    }
};

TEST_P(LegacyProductEdit, ARenameReachesEveryCopyWithTheNewSearchCode)
{
    LoadGolden(db(), "products/edit_before.golden");
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    ASSERT_EQ(EditPencil(u"红铅笔", u"P01"), 1);
    EXPECT_TRUE(MatchesGolden(db(), "products/edit_renamed.golden"));
}

TEST_P(LegacyProductEdit, ATypeAndUnitChangeReachTheCopies)
{
    LoadGolden(db(), "products/edit_before.golden");
    ASSERT_EQ(EditPencil(u"铅笔", u"P01", u"文具", u"根", u"5"), 1);
    const int typeId = store.Scalar(u"SELECT ID FROM AdvancedBaseData WHERE BaseName = '文具' AND BaseType = 1");
    const int unitId = store.Scalar(u"SELECT ID FROM BaseData WHERE BaseName = '根' AND BaseType = 2");
    ASSERT_GT(typeId, 2);
    ASSERT_GT(unitId, 12);
    const std::string copy = "文具:" + std::to_string(typeId) + ":根:" + std::to_string(unitId);
    EXPECT_EQ(ProductText(1, u"TypeName || ':' || TypeID || ':' || UnitName || ':' || UnitID"), copy);
    for (const char16_t* table : {u"SaleBillItems", u"PurBillItems", u"SaleOrderBillItems", u"Stocks"}) {
        SCOPED_TRACE(Utf8(table));
        EXPECT_EQ(Text(u"SELECT group_concat(DISTINCT TypeName || ':' || TypeID || ':' || UnitName || ':' || UnitID) "
                       u"FROM " + CString(table) + u" WHERE ProductID = 1"),
                  copy);
    }
    // The customer price of the main unit follows it; the box price keeps its unit.
    EXPECT_EQ(Text(u"SELECT group_concat(UnitName || ':' || UnitID || ':' || TypeName, ' ') FROM "
                   u"(SELECT * FROM CompPrice WHERE ProductID = 1 ORDER BY CompPriceID)"),
              "根:" + std::to_string(unitId) + ":文具 盒:12:文具");
}

TEST_P(LegacyProductEdit, TheOpeningStockMovesWithTheCurrentStock)
{
    struct Case {
        double openingPrice;
        const char16_t* inPrice;
        const char* opening; // opening row count|price|amount, then InitStock|InitAmount
    };
    const Case cases[] = {
        {2, u"1.5", "13|2|26 13|26"},     // valued with its own price
        {0, u"1.5", "13|1.5|19.5 13|19.5"}, // or with the purchase price when it has none
        {0, u"", "13|0|0 13|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openingPrice);
        const long long id = AddProduct(db(), {.openingCount = 10, .openingPrice = c.openingPrice});
        AddBill(db(), {.lines = {{.productId = id, .count = 5, .price = 3}}});
        store.Exec(u"UPDATE Products SET CurStock = 5");
        ASSERT_EQ(products.UpdateProducts(db(), static_cast<int>(id), u"货品" + CString(std::to_string(id).c_str()), u"",
                                          u"", u"",
                                          u"8", c.inPrice, u"3", u"", u"", u"", u""),
                  1);
        EXPECT_EQ(Opening(id), c.opening);
        EXPECT_EQ(ProductText(id, u"printf('%g', CAST(CurStock AS REAL))"), "8");
    }
}

TEST_P(LegacyProductEdit, AProductWithoutMovementsTakesThePurchasePrice)
{
    // Its only ledger row is the opening row: even with the stock unchanged the
    // opening row gets the purchase price.
    const long long id = AddProduct(db(), {.inPrice = 1.5, .openingCount = 10, .openingPrice = 2});
    ASSERT_EQ(products.UpdateProducts(db(), static_cast<int>(id), u"铅笔", u"", u"", u"", u"10", u"1.8", u"3", u"",
                                      u"", u"", u""),
              1);
    EXPECT_EQ(Opening(id).substr(0, Opening(id).find(' ')), "10|1.8|18");
    EXPECT_EQ(Text(u"SELECT IsSend FROM Stocks WHERE IsSystem = 1"), "0");
}

TEST_P(LegacyProductEdit, AnEmptyUnitKeepsTheStoredUnitAndItsId)
{
    LoadGolden(db(), "products/edit_before.golden");
    ASSERT_EQ(EditPencil(u"新铅笔", u"P01"), 1);
    EXPECT_EQ(ProductText(1, u"UnitName || ':' || UnitID"), "支:11");
    // The copies written with the rename keep the id too.
    EXPECT_EQ(Text(u"SELECT UnitName || ':' || UnitID FROM SaleBillItems WHERE ProductID = 1"), "支:11");
    // No unit is made for an empty name.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM BaseData"), 2);
}

TEST_P(LegacyProductEdit, AnEditEnablesAndMakesLocal)
{
    const long long id = AddProduct(db(), {.name = u"库货品"});
    store.Exec(u"UPDATE Products SET IsDisable = 1, IsLocal = 0, IsSend = 1");
    ASSERT_EQ(products.UpdateProducts(db(), static_cast<int>(id), u"库货品", u"", u"", u"", u"0", u"", u"", u"", u"",
                                      u"", u""),
              1);
    EXPECT_EQ(ProductText(id, u"IsDisable || ':' || IsLocal || ':' || IsSend"), "0:1:0");
}

TEST_P(LegacyProductEdit, AnotherShopProductsNameAndCodeAreRefused)
{
    LoadGolden(db(), "products/edit_before.golden");
    const std::string before = DumpGolden(db(), kTables);
    EXPECT_EQ(EditPencil(u"钢笔", u"P02"), 2);
    EXPECT_TRUE(MatchesGoldenText(db(), before, "before the edit"));

    // The product's own name and code are no duplicate, nor is the name with another code.
    EXPECT_EQ(EditPencil(u"钢笔", u"P09"), 1);
    EXPECT_EQ(EditPencil(u"钢笔", u"P09"), 1);
}

TEST_P(LegacyProductEdit, LibraryProductsOfTheNameAndCodeGiveWay)
{
    LoadGolden(db(), "products/edit_before.golden");
    const long long library = AddProduct(db(), {.name = u"钢笔", .code = u"P02", .typeName = u"书写工具"});
    store.Exec(u"UPDATE Products SET IsLocal = 0 WHERE ProductID = " + CString(std::to_string(library).c_str()));

    ASSERT_EQ(EditPencil(u"钢笔", u"P02"), 1);
    EXPECT_EQ(Text(u"SELECT group_concat(ProductID) FROM Products WHERE ProductName = '钢笔'"), "1,2");
    EXPECT_EQ(Text(u"SELECT TableID || ':' || RecID || ':' || TableName FROM UpLoadList"),
              "3:" + std::to_string(library) + ":Products");
    // The library list loses the entry it showed; the shop list's entry changes.
    EXPECT_EQ(Text(u"SELECT group_concat(Flag || '=' || UpdateValue || '<' || ifnull(OldValue, ''), ' ') "
                   u"FROM ProdCache"),
              "5=GB|钢笔|书写工具< 2=GB|钢笔|其他类别<QB|铅笔|其他类别");
}

TEST_P(LegacyProductEdit, AFailedEditLeavesEverythingAsItWas)
{
    LoadGolden(db(), "products/edit_before.golden");
    const long long library = AddProduct(db(), {.name = u"钢笔", .code = u"P02"});
    store.Exec(u"UPDATE Products SET IsLocal = 0 WHERE ProductID = " + CString(std::to_string(library).c_str()));
    const std::string before = DumpGolden(db(), kTables);
    struct Case {
        const char16_t* table;
        WriteKind kind;
        int n;
    };
    const Case cases[] = {
        {u"ProdCache", WriteKind::Insert, 1},          // the library product's leaving
        {u"Products", WriteKind::Update, 1},           // the product itself
        {u"SaleOrderBillItems", WriteKind::Update, 1}, // the last copy
        {u"Stocks", WriteKind::Update, 3},             // the opening row's value
        {u"ProdCache", WriteKind::Insert, 2},          // the change of the shop list
        {u"CompPrice", WriteKind::Update, 6},          // the search code, last of all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.table) + " " + std::to_string(c.n));
        store.FailNthWrite(c.table, c.n, c.kind);
        EXPECT_THROW(EditPencil(u"钢笔", u"P02", u"文具", u"根"), CppSQLite3Exception);
        store.ClearPlantedFailures();
        EXPECT_TRUE(MatchesGoldenText(db(), before, "before the edit"));
    }
    ASSERT_EQ(EditPencil(u"钢笔", u"P02", u"文具", u"根"), 1);
}

INSTANTIATE_TEST_SUITE_P(Both, LegacyProductEdit, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test
