// Customer prices imported in batches, and a price for a product not yet known.
#include "CustomerPricesFixture.h"

#include <string>

namespace oxa::test {
namespace {

TEST_P(LegacyCustomerPrices, AByProductBatchIsStoredWhole)
{
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    // 张三 already has a price in the other unit, with the lower id.
    const long long box = OldRow(u"张三", u"箱", u"70", kBoxUnit);
    CString rows[2][4] = {{u"C-2", u"张三", u"3.2", u""}, {u"C-3", u"李四", u"3.1", u""}};
    int failed = -1;
    EXPECT_EQ(products.InsertCustPriceByProd(db(), rows, 2, u"可乐", u"瓶", msg, failed), 1) << Utf8(msg);
    EXPECT_EQ(failed, -1);
    // The code of the batch's row is stored; the unit by the rule.
    EXPECT_EQ(Text(u"SELECT group_concat(CompanyCode || '/' || CompanyID || '/' || CompSearchCode || '/' || "
                   u"ProductCode || '/' || UnitID, ' ') FROM (SELECT * FROM CompPrice WHERE UnitName = '瓶' "
                   u"ORDER BY CompPriceID)"),
              "C-2/" + std::to_string(zhang) + "/ZS/KL01/11 C-3/" + std::to_string(li) + "/LS/KL01/11");
    // Each new row is recorded under its own id, not under the customer's row of the other unit.
    CString boxKey;
    boxKey.Format(u"%lld", box);
    EXPECT_EQ(Records(u"A"), 2);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM OperateData WHERE CValue = '" + boxKey + u"'"), 0);

    // Again: updated in place, the dates kept.
    mvbll::BoundDML(db(), u"UPDATE CompPrice SET LastUpdateDate = '2024-01-01 08:00:00'");
    rows[1][2] = u"2.9";
    EXPECT_EQ(products.InsertCustPriceByProd(db(), rows, 2, u"可乐", u"瓶", msg, failed), 1);
    EXPECT_EQ(Stored(u"李四", u"可乐", u"瓶"), "2.9@11");
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM CompPrice WHERE LastUpdateDate <> '2024-01-01 08:00:00'"), 0);
}

TEST_P(LegacyCustomerPrices, ABatchRowNamingNoCustomerStoresNothing)
{
    CString rows[3][4] = {{u"", u"张三", u"3.2", u""}, {u"", u"李四", u"3.1", u""}, {u"", u"王五", u"3", u""}};
    for (const bool callersTransaction : {false, true}) {
        SCOPED_TRACE(callersTransaction ? "inside a transaction" : "alone");
        if (callersTransaction) {
            store.Exec(u"BEGIN");
            mvbll::BoundDML(db(), u"UPDATE Products SET Remark = 'kept' WHERE ProductID = ?", cola);
        }
        int failed = -1;
        msg.Empty();
        EXPECT_EQ(products.InsertCustPriceByProd(db(), rows, 3, u"可乐", u"瓶", msg, failed), -1);
        EXPECT_EQ(failed, 2);
        EXPECT_EQ(Utf8(msg), "[王五]客户不存在！");
        EXPECT_EQ(Rows(), 0);
        if (callersTransaction) {
            store.Exec(u"COMMIT");
            EXPECT_EQ(ProductText(cola, u"Remark"), "kept");
        }
    }
}

TEST_P(LegacyCustomerPrices, AByProductBatchNeedsItsProductAndMayBeEmpty)
{
    CString rows[1][4] = {{u"", u"张三", u"3.2", u""}};
    int failed = -1;
    EXPECT_EQ(products.InsertCustPriceByProd(db(), rows, 1, u"雪碧", u"瓶", msg, failed), -1);
    EXPECT_EQ(Utf8(msg), "[雪碧]货品不存在！");
    EXPECT_EQ(failed, -1);
    EXPECT_EQ(products.InsertCustPriceByProd(db(), rows, 0, u"可乐", u"瓶", msg, failed), 0);
    EXPECT_EQ(Rows(), 0);
}

TEST_P(LegacyCustomerPrices, AByCustomerBatchFindsProductsByNameOrCode)
{
    const long long sprite = AddProduct(db(), {.name = u"雪碧", .code = u"XB01", .unitName = u"罐"});
    // The second row names the product by its code under an older name.
    CString rows[2][7] = {{u"KL01", u"可乐", u"箱", u"", u"", u"66", u""},
                          {u"XB01", u"雪碧旧名", u"罐", u"", u"", u"2.5", u""}};
    int failed = -1;
    EXPECT_EQ(products.InsertCustPriceByCust(db(), rows, 2, u"张三", msg, failed), 1) << Utf8(msg);
    EXPECT_EQ(Stored(u"张三", u"可乐", u"箱"), "66@12");
    EXPECT_EQ(Text(u"SELECT ProductID || '/' || ProductCode || '/' || CompanyCode FROM CompPrice "
                   u"WHERE ProductName = '雪碧旧名'"),
              std::to_string(sprite) + "/XB01/KH0002");

    // A third row naming no product: nothing of the batch is kept.
    mvbll::BoundDML(db(), u"DELETE FROM CompPrice");
    CString bad[3][7] = {{u"KL01", u"可乐", u"箱", u"", u"", u"66", u""},
                         {u"XB01", u"雪碧旧名", u"罐", u"", u"", u"2.5", u""},
                         {u"", u"芬达", u"罐", u"", u"", u"3", u""}};
    EXPECT_EQ(products.InsertCustPriceByCust(db(), bad, 3, u"张三", msg, failed), -1);
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(Utf8(msg), "[芬达]货品不存在！");
    EXPECT_EQ(Rows(), 0);
}

TEST_P(LegacyCustomerPrices, APriceForAnUnknownProductAddsTheProductFirst)
{
    ASSERT_EQ(products.UpdateCompPrice(db(), 0, u"张三", u"雪碧", u"罐", u"2.5", msg, false), 1) << Utf8(msg);
    const long long sprite = store.Scalar(u"SELECT ProductID FROM Products WHERE ProductName = '雪碧'");
    ASSERT_GT(sprite, cola);
    EXPECT_EQ(Text(u"SELECT ProductID || '/' || UnitID FROM CompPrice WHERE ProductName = '雪碧'"),
              std::to_string(sprite) + "/" + ProductText(sprite, u"UnitID"));
    // No product without a name: refused, nothing written.
    EXPECT_EQ(products.UpdateCompPrice(db(), 0, u"张三", u"", u"罐", u"2.5", msg, false), -1);
    EXPECT_EQ(Utf8(msg), "操作客户价格失败，err:[]货品不存在！\r\n ");
    EXPECT_EQ(Rows(), 1);
}

} // namespace
} // namespace oxa::test
