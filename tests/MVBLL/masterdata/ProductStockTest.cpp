// Stock moved by bills: the product's current stock, its row of the bills'
// warehouse, the opening row's missing price and the prices a bill line fills in.
#include "ProductsFixture.h"

#include <MVBLL/Savepoint.h>

#include <vector>

namespace oxa::test {
namespace {

class LegacyProductStock : public ProductsSuite {
protected:
    // "current|opening|high|low" of the product's row in the warehouse.
    std::string StockRow(long long id, const CString& warehouse)
    {
        return Utf8(mvbll::BoundScalarText(
            db(),
            u"SELECT printf('%g|%g|%g|%g', CAST(CurStock AS REAL), CAST(InitStock AS REAL), "
            u"CAST(HighLimit AS REAL), CAST(LowLimit AS REAL)) FROM ProductStock WHERE ProductID = ? AND "
            u"WarehouseName = ?",
            id, warehouse));
    }
    // "count|price|amount|IsCale" of the product's opening row.
    std::string OpeningRow(long long id)
    {
        return Utf8(mvbll::BoundScalarText(db(),
                                           u"SELECT printf('%g|%g|%g|%d', CAST(LastCount AS REAL), "
                                           u"CAST(LastPrice AS REAL), CAST(LastAmount AS REAL), IsCale) FROM Stocks "
                                           u"WHERE ProductID = ? AND IsSystem = 1",
                                           id));
    }
    std::string Figure(long long id, const char16_t* column)
    {
        return ProductText(id, u"printf('%g', CAST(" + CString(column) + u" AS REAL))");
    }
};

TEST_P(LegacyProductStock, CurrentStockMovesByTheQuantity)
{
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    const long long id = AddProduct(db(), {.name = u"铅笔", .openingCount = 5});
    store.Exec(u"UPDATE Products SET IsSend = 1");

    EXPECT_EQ(products.AddProductsStock(db(), static_cast<int>(id), u"-2", u"0"), 1);
    EXPECT_EQ(Figure(id, u"CurStock"), "3");
    EXPECT_EQ(ProductText(id, u"IsSend"), "0");
    EXPECT_EQ(Text(u"SELECT TName || ':' || CName || ':' || CValue || ':' || OType FROM OperateData"),
              "products:productID:" + std::to_string(id) + ":U");
    // Without a price the opening row stays as it was.
    EXPECT_EQ(OpeningRow(id), "5|0|0|1");

    EXPECT_EQ(products.DecProductsStock(db(), static_cast<int>(id), u"1.5", u"99"), 1);
    EXPECT_EQ(Figure(id, u"CurStock"), "1.5");
    // Text that is not a number moves nothing; an unknown product starts from 0.
    EXPECT_EQ(products.AddProductsStock(db(), static_cast<int>(id), u"abc", u""), 1);
    EXPECT_EQ(Figure(id, u"CurStock"), "1.5");
    EXPECT_EQ(products.DecProductsStock(db(), 999, u"1", u""), 1);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Products WHERE ProductID = 999"), 0);
}

TEST_P(LegacyProductStock, AFirstPricedMovementPricesAnUnpricedOpeningRow)
{
    struct Case {
        double openingPrice;
        const char16_t* price;
        const char* opening; // count|price|amount|IsCale afterwards
    };
    const Case cases[] = {
        {0, u"4.5", "10|4.5|45|0"},
        {2, u"4.5", "10|2|20|1"}, // a priced opening row keeps its price
        {0, u"-1", "10|0|0|1"},   // only a price above 0 counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.price));
        const long long id = AddProduct(db(), {.openingCount = 10, .openingPrice = c.openingPrice});
        EXPECT_EQ(products.AddProductsStock(db(), static_cast<int>(id), u"0", c.price), 1);
        EXPECT_EQ(OpeningRow(id), c.opening);
    }
}

TEST_P(LegacyProductStock, AFailedMovementIsLoggedAndLeavesTheStock)
{
    const long long id = AddProduct(db(), {.openingCount = 10});
    store.FailNthWrite(u"Stocks", 1, WriteKind::Update);
    EXPECT_EQ(products.AddProductsStock(db(), static_cast<int>(id), u"3", u"2"), -1);
    store.ClearPlantedFailures();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind("err:planted failure;sql=UPDATE Stocks SET LastPrice = ?", 0), 0u) << log.All();
    // The stock change goes with the failed price.
    EXPECT_EQ(Figure(id, u"CurStock"), "10");
    EXPECT_EQ(OpeningRow(id), "10|0|0|1");
}

TEST_P(LegacyProductStock, BillsMoveTheWarehouseRowAndKeepItsLimits)
{
    struct Case {
        const char16_t* quantity; // a purchase passes its quantity negated
        const char* row;          // current|opening|high|low afterwards
    };
    const Case cases[] = {
        {u"3", "7|10|20|2"},
        {u"-3", "13|10|20|2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.quantity));
        const long long id = AddProduct(db(), {.name = CString(u"货品") + c.quantity, .openingCount = 10});
        store.Exec(u"UPDATE ProductStock SET InitStock = 4, HighLimit = 20, LowLimit = 2, IsSend = 1");
        ASSERT_TRUE(products.AddStockProductsFromBill(db(), CString(u"货品") + c.quantity, u"默认仓库", u"个",
                                                      u"", c.quantity));
        // The stock before the movement becomes the row's opening stock.
        EXPECT_EQ(StockRow(id, u"默认仓库"), c.row);
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM ProductStock WHERE IsSend = 0"), 0);
        store.Exec(u"DELETE FROM ProductStock");
    }
}

TEST_P(LegacyProductStock, TheFirstMovementInsertsTheRow)
{
    const long long id = AddProduct(db(), {.name = u"橡皮", .code = u"XP1", .searchCode = u"XP", .openingCount = 4});
    store.Exec(u"DELETE FROM ProductStock");
    store.Exec(u"INSERT INTO BaseData (BaseName, BaseType) VALUES ('块', 2)");
    const int unitId = store.Scalar(u"SELECT ID FROM BaseData WHERE BaseName = '块'");

    ASSERT_TRUE(products.AddStockProductsFromBill(db(), u"橡皮", u"默认仓库", u"块", u"99", u"2"));
    // Opening stock from the product, not from the caller; no limits yet.
    EXPECT_EQ(StockRow(id, u"默认仓库"), "-2|4|0|0");
    EXPECT_EQ(Text(u"SELECT ProductID || ':' || ProductCode || ':' || SearchCode || ':' || WarehouseID || ':' || "
                   u"WarehouseCode || ':' || UnitID || ':' || UnitName FROM ProductStock"),
              std::to_string(id) + ":XP1:XP:1:CK0001:" + std::to_string(unitId) + ":块");

    // A unit no row bears is kept by name with id 0; empty figures read as none.
    store.Exec(u"DELETE FROM ProductStock");
    ASSERT_TRUE(products.AddStockProducts(db(), u"橡皮", u"默认仓库", u"盒", u"", u"", u"", u""));
    EXPECT_EQ(Text(u"SELECT UnitID || ':' || UnitName FROM ProductStock"), "0:盒");
    EXPECT_EQ(StockRow(id, u"默认仓库"), "0|4|0|0");
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM BaseData WHERE BaseName = '盒'"), 0);
}

TEST_P(LegacyProductStock, NoStockRowForAnUnknownProduct)
{
    EXPECT_FALSE(products.AddStockProductsFromBill(db(), u"无此货品", u"默认仓库", u"个", u"", u"1"));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM ProductStock"), 0);

    // A failed write answers false and writes nothing.
    const long long id = AddProduct(db(), {.name = u"铅笔", .openingCount = 5});
    store.FailNthWrite(u"ProductStock", 1, WriteKind::Update);
    EXPECT_FALSE(products.AddStockProductsFromBill(db(), u"铅笔", u"默认仓库", u"个", u"", u"1"));
    store.ClearPlantedFailures();
    EXPECT_EQ(StockRow(id, u"默认仓库"), "5|0|0|0");
}

TEST_P(LegacyProductStock, BillsChangeOnlyTheDefaultWarehouse)
{
    const long long id = AddProduct(db(), {.name = u"铅笔", .openingCount = 10});
    store.Exec(u"INSERT INTO Warehouse (WarehouseID, WarehouseCode, WarehouseName, WarehouseType) "
               u"VALUES (2, 'CK0002', '分仓', 1)");
    // The other warehouse's row comes first.
    store.Exec(u"DELETE FROM ProductStock");
    store.Exec(u"INSERT INTO ProductStock (ProductID, ProductName, WarehouseID, WarehouseName, CurStock, IsSend) "
               u"VALUES (" + CString(std::to_string(id).c_str()) + u", '铅笔', 2, '分仓', 50, 1)");
    store.Exec(u"INSERT INTO ProductStock (ProductID, ProductName, WarehouseID, WarehouseName, CurStock, IsSend) "
               u"VALUES (" + CString(std::to_string(id).c_str()) + u", '铅笔', 1, '默认仓库', 10, 1)");

    EXPECT_EQ(products.DecStockProductsFromBill(db(), static_cast<int>(id), u"3"), 1);
    EXPECT_EQ(Joined(products.GetStockProducts(db(), static_cast<int>(id)), u"WarehouseName"), "分仓|默认仓库");
    EXPECT_EQ(Text(u"SELECT group_concat(WarehouseName || ':' || CAST(CurStock AS REAL) || ':' || IsSend, ' ') "
                   u"FROM ProductStock"),
              "分仓:50.0:1 默认仓库:7.0:0");

    // The bills' writer of the default warehouse rewrites its row, found by warehouse, not the first row.
    ASSERT_TRUE(products.AddStockProductsFromBill(db(), u"铅笔", u"默认仓库", u"个", u"", u"2"));
    EXPECT_EQ(StockRow(id, u"默认仓库"), "5|7|0|0");
    EXPECT_EQ(StockRow(id, u"分仓"), "50|0|0|0");

    // Without a row in the default warehouse nothing changes.
    store.Exec(u"DELETE FROM ProductStock WHERE WarehouseID = 1");
    EXPECT_EQ(products.DecStockProductsFromBill(db(), static_cast<int>(id), u"3"), 1);
    EXPECT_EQ(StockRow(id, u"分仓"), "50|0|0|0");

    // The warehouses of a kind, in order; the first is the default one.
    EXPECT_EQ(Joined(products.GetWarehouseInfo(db(), 1), u"WarehouseName"), "默认仓库|分仓");
    EXPECT_EQ(Joined(products.GetWarehouseInfo(db(), 2), u"WarehouseName"), "");
}

TEST_P(LegacyProductStock, BillPricesFillMissingPricesOnly)
{
    struct Case {
        const char* what;
        int partnerId;
        int billKind;
        const char16_t* stored; // Price, WholesalePrice, InPrice as stored
        const char16_t* price;
        int answer;
        const char* after; // Price|WholesalePrice|InPrice
    };
    const Case cases[] = {
        {"retail filled", 1, 1, u"0, 0, 0", u"6", 1, "6|0|0"},
        {"retail kept", 2, 1, u"5, 0, 0", u"6", 1, "5|0|0"},
        {"wholesale filled", 3, 1, u"5, 0, 0", u"6", 1, "5|6|0"},
        {"wholesale kept", 3, 1, u"5, 4, 0", u"6", 1, "5|4|0"},
        {"below 1e-10 is missing", 1, 1, u"'5e-11', 0, 0", u"6", 1, "6|0|0"},
        {"1e-9 is a price", 1, 1, u"'1e-9', 0, 0", u"6", 1, "1e-09|0|0"},
        {"purchase replaces", 3, 2, u"5, 4, 3", u"2.5", 1, "5|4|2.5"},
        {"other kinds write nothing", 1, 3, u"0, 0, 0", u"6", 1, "0|0|0"},
        {"2e-8 is a price", 1, 2, u"0, 0, 3", u"0.00000002", 1, "0|0|2e-08"},
        {"below 1e-8 is none", 1, 2, u"0, 0, 3", u"0.000000005", 0, "0|0|3"},
        {"empty is none", 1, 1, u"0, 0, 0", u"", 0, "0|0|0"},
        {"negative is none", 1, 2, u"0, 0, 3", u"-4", 0, "0|0|3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long long id = AddProduct(db());
        store.Exec(u"UPDATE Products SET IsSend = 1");
        store.Exec(u"UPDATE Products SET (Price, WholesalePrice, InPrice) = (" + CString(c.stored) +
                   u") WHERE ProductID = " + CString(std::to_string(id).c_str()));
        EXPECT_EQ(products.UpdateProductPrice(db(), static_cast<int>(id), c.partnerId, c.billKind, c.price),
                  c.answer);
        EXPECT_EQ(ProductText(id, u"printf('%g|%g|%g', CAST(Price AS REAL), CAST(WholesalePrice AS REAL), "
                                  u"CAST(InPrice AS REAL))"),
                  c.after);
    }
    // A written price is an eight-decimal text.
    const long long id = AddProduct(db());
    products.UpdateProductPrice(db(), static_cast<int>(id), 1, 2, u"3.25");
    EXPECT_EQ(ProductText(id, u"CAST(InPrice AS TEXT)"), GetParam() == NumberColumns::Text ? "3.25000000" : "3.25");
    EXPECT_EQ(ProductText(id, u"IsSend"), "0");
}

INSTANTIATE_TEST_SUITE_P(Both, LegacyProductStock, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test
