// Two products of one name (可乐 P01 and P09): every road of the sales and purchase
// writers (save, change, delete) moves the warehouse row of the line's own product.
#include "BillsFixture.h"
#include "PurBillCalls.h"
#include "SaleCases.h"

#include <MVBLL/PurBLL.h>
#include <MVBLL/SaleBLL.h>

#include <string>

namespace oxa::test {
namespace {

// The bill lines name P01 while P09 shares its name, so a writer that looked the product up by
// name could move the wrong row. Each test compares the stock of both products after each step.
class SameNameStock : public LegacyBillDelete {
protected:
    void SetUp() override
    {
        LegacyBillDelete::SetUp();
        // The shop has to be loaded before the two updates below, since they need product 1 to be
        // there already.
        LoadSaleShop(db());
        // The newer product of the name; both stand at 10 in the warehouse.
        store.Exec(u"INSERT INTO Products (ProductID, ProductName, ProductCode, SearchCode, TypeID, TypeName, UnitID, "
                   u"UnitName, Price, InitStock, CurStock, IsLocal, CreateDate) VALUES (9, '可乐', 'P09', 'KL', 2, "
                   u"'其他类别', 1, '瓶', 0, 10, 10, 1, '2024-01-01 08:00:00')");
        store.Exec(u"INSERT INTO ProductStock (ID, ProductID, ProductName, ProductCode, SearchCode, WarehouseID, "
                   u"WarehouseName, WarehouseCode, UnitID, UnitName, InitStock, CurStock, HighLimit, LowLimit) "
                   u"VALUES (9, 9, '可乐', 'P09', 'KL', 1, '默认仓库', 'CK0001', 1, '瓶', 10, 10, 0, 0)");
        // P01 is set to 10 in both tables, so the figures start level with those of P09 whatever
        // the shop loaded.
        store.Exec(u"UPDATE Products SET CurStock = 10 WHERE ProductID = 1");
        store.Exec(u"UPDATE ProductStock SET CurStock = 10 WHERE ProductID = 1");
    }

    // "product stock|warehouse stock" of P01, then of P09.
    std::string Stocks()
    {
        // The join goes by ProductID because a join by name would pair each product with both
        // warehouse rows and give four results. The cast and %g print 10 as "10" whether the
        // column holds a number or text.
        return Text(u"SELECT group_concat(f, ' ') FROM (SELECT printf('%g|%g', CAST(p.CurStock AS REAL), "
                    u"CAST(s.CurStock AS REAL)) AS f FROM Products p JOIN ProductStock s ON s.ProductID = p.ProductID "
                    u"WHERE p.ProductName = '可乐' ORDER BY p.ProductID)");
    }

    // Only the count varies, and it goes into two cells that have to agree. The other cells stay
    // fixed, which is enough because the tests read nothing but stock counts.
    static BillLineRows ColaLine(const char16_t* count)
    {
        return {{u"P01", u"可乐", u"瓶", u"5", count, u"15", u"", u"-", u"瓶", u"1", count, u"5", u"5", u"1"}};
    }
    int Sell(const char16_t* count)
    {
        return CSaleBLL().InsertBill(db(), u"", u"现金", u"2024-03-05", u"张三", u"15", u"15", u"100", u"15", u"",
                                     ColaLine(count), 1, u"", u"admin", msg, u"1");
    }
    // Nothing is written here: the caller runs Insert or Update on the result, so one builder
    // serves both the new bill and its change.
    static PurCall Buy(const CString& count)
    {
        PurCall call;
        call.supplier = u"零散供应商";
        call.account = u"现金";
        call.billAmount = call.due = call.paid = u"15";
        call.lines = {PurLine(u"P01", u"可乐", u"瓶", u"3", count, u"15", u"瓶", u"1", count, u"3")};
        return call;
    }
};

TEST_P(SameNameStock, ASaleItsChangeAndItsDeletionMoveOnlyTheLinesProduct)
{
    ASSERT_EQ(Stocks(), "10|10 10|10");
    const int id = Sell(u"3");
    ASSERT_GT(id, 0) << Utf8(msg);
    EXPECT_EQ(Stocks(), "7|7 10|10");
    // The change gives the old 3 back before it takes 2, so 7 + 3 - 2 = 8. Its answer is the id
    // that the deletion below has to use.
    const int changed = CSaleBLL().UpdateBillByID(db(), id, u"", u"1", u"现金", u"2024-03-05", u"张三", u"10", u"10",
                                                  u"100", u"10", u"", ColaLine(u"2"), 1, u"", u"admin", msg);
    ASSERT_GT(changed, 0) << Utf8(msg);
    EXPECT_EQ(Stocks(), "8|8 10|10");
    EXPECT_EQ(CSaleBLL().DeleteBillByID(db(), changed, msg), 1) << Utf8(msg);
    EXPECT_EQ(Stocks(), "10|10 10|10");
}

TEST_P(SameNameStock, APurchaseItsChangeAndItsDeletionMoveOnlyTheLinesProduct)
{
    const int id = Buy(u"5").Insert(db(), msg);
    ASSERT_GT(id, 0) << Utf8(msg);
    EXPECT_EQ(Stocks(), "15|15 10|10");
    // The old 5 go out again and 4 come in: 15 - 5 + 4 = 14. Adding without taking back would show
    // 19.
    const int changed = Buy(u"4").Update(db(), id, msg);
    ASSERT_GT(changed, 0) << Utf8(msg);
    EXPECT_EQ(Stocks(), "14|14 10|10");
    EXPECT_EQ(CPurBLL().DeleteBillByID(db(), changed, msg), 1) << Utf8(msg);
    EXPECT_EQ(Stocks(), "10|10 10|10");
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Both, SameNameStock, BothNumberColumns(), NumberColumnsName);

} // namespace oxa::test
