// Customer prices over older-layout files, on both number declarations.
#include "ProductsFixture.h"

#include <string>
#include <vector>

namespace oxa::test {

// A product sold in 瓶 and in 箱 (24 a box), wholesale 3.5, and two customers.
class LegacyCustomerPrices : public ProductsSuite {
protected:
    static constexpr int kMainUnit = 11;
    static constexpr int kBoxUnit = 12;

    LegacyCustomerPrices()
    {
        cola = AddProduct(db(), {.name = u"可乐", .code = u"KL01", .searchCode = u"KL", .unitName = u"瓶",
                                 .price = 4, .wholesalePrice = 3.5, .inPrice = 2});
        TwoUnits(cola);
        zhang = AddPartner(db(), {.name = u"张三", .code = u"KH0002", .searchCode = u"ZS"});
        li = AddPartner(db(), {.name = u"李四", .code = u"KH0003", .searchCode = u"LS"});
    }

    void TwoUnits(long long product)
    {
        mvbll::BoundDML(db(), u"UPDATE Products SET UnitID = ?, SecUnitID = ?, SecUnitName = '箱', Coefficient = '24' "
                              u"WHERE ProductID = ?",
                        kMainUnit, kBoxUnit, product);
    }

    // "price@UnitID" of the customer's row of the product and unit, or "none".
    std::string Stored(const CString& customer, const CString& product, const CString& unit)
    {
        CppSQLite3Query q = mvbll::BoundQuery(db(),
                                              u"SELECT printf('%g@%d', CAST(Price AS REAL), UnitID) FROM CompPrice "
                                              u"WHERE CompanyName = ? AND ProductName = ? AND UnitName = ?",
                                              customer, product, unit);
        return q.eof() ? "none" : Utf8(CString(q.getStringField(0)));
    }
    int Rows() { return Count(u"SELECT COUNT(*) FROM CompPrice"); }
    int Records(const char16_t* kind)
    {
        return Count(CString(u"SELECT COUNT(*) FROM OperateData WHERE TName = 'CompPrice' AND CName = 'CompPriceID' "
                             u"AND OType = '") + kind + u"'");
    }
    // A row as an older writer left it.
    long long OldRow(const CString& customer, const CString& unit, const CString& price, int unitId = kMainUnit)
    {
        mvbll::BoundDML(db(),
                        u"INSERT INTO CompPrice (CompanyID, CompanyName, CompanyCode, CompSearchCode, ProductID, "
                        u"ProductName, ProductCode, ProdSearchCode, UnitID, UnitName, Price, LastUpdateDate) "
                        u"VALUES ((SELECT CompanyID FROM Companies WHERE CompanyName = ?1), ?1, '', "
                        u"(SELECT SearchCode FROM Companies WHERE CompanyName = ?1), ?2, "
                        u"(SELECT ProductName FROM Products WHERE ProductID = ?2), "
                        u"(SELECT ProductCode FROM Products WHERE ProductID = ?2), "
                        u"(SELECT SearchCode FROM Products WHERE ProductID = ?2), ?3, ?4, ?5, '2024-01-01 08:00:00')",
                        customer, cola, unitId, unit, price);
        return store.Scalar(u"SELECT MAX(CompPriceID) FROM CompPrice");
    }
    static double Price(const CppSQLite3Query& q, const char16_t* column = u"CompPrice")
    {
        return q.getFloatField(column);
    }

    long long cola = 0;
    long long zhang = 0;
    long long li = 0;
};

namespace {

TEST_P(LegacyCustomerPrices, APriceBelowTheThresholdIsWrittenOnlyWhenForced)
{
    struct Case {
        const char16_t* price;
        bool force;
        int answer;
        const char* stored;
    };
    const Case cases[] = {
        {u"0", false, 0, "none"},
        {u"0.000000001", false, 0, "none"},
        {u"abc", false, 0, "none"}, // not a number: 0
        {u"0", true, 1, "0@11"},
        {u"0.00000001", false, 1, "1e-08@11"}, // the threshold itself is a price
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.price) + (c.force ? " forced" : ""));
        mvbll::BoundDML(db(), u"DELETE FROM CompPrice");
        EXPECT_EQ(products.UpdateCompPrice(db(), 0, u"张三", u"可乐", u"瓶", c.price, msg, c.force), c.answer);
        EXPECT_EQ(Stored(u"张三", u"可乐", u"瓶"), c.stored);
    }
    // A forced 0 does not overwrite an existing price: the row found is updated unforced.
    mvbll::BoundDML(db(), u"DELETE FROM CompPrice");
    ASSERT_EQ(products.UpdateCompPrice(db(), 0, u"张三", u"可乐", u"瓶", u"5", msg, false), 1);
    EXPECT_EQ(products.UpdateCompPrice(db(), 0, u"张三", u"可乐", u"瓶", u"0", msg, true), 0);
    EXPECT_EQ(Stored(u"张三", u"可乐", u"瓶"), "5@11");
}

TEST_P(LegacyCustomerPrices, ANewRowCopiesProductAndCustomerAndTakesTheUnitByTheRule)
{
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    ASSERT_EQ(products.UpdateCompPrice(db(), 0, u"张三", u"可乐", u"瓶", u"3.2", msg, false), 1) << Utf8(msg);
    EXPECT_EQ(Text(u"SELECT ProductID || ':' || ProductCode || ':' || ProdSearchCode || ':' || TypeID || ':' || "
                   u"TypeName || ':' || CompanyID || ':' || CompanyCode || ':' || CompSearchCode || ':' || "
                   u"length(LastUpdateDate) FROM CompPrice"),
              std::to_string(cola) + ":KL01:KL:2:其他类别:" + std::to_string(zhang) + ":KH0002:ZS:19");
    EXPECT_EQ(Records(u"A"), 1);

    // The second unit, and a unit the product does not have, take the second unit's id;
    // the comparison with the main unit is exact.
    ASSERT_EQ(products.UpdateCompPrice(db(), 0, u"张三", u"可乐", u"箱", u"70", msg, false), 1);
    ASSERT_EQ(products.UpdateCompPrice(db(), 0, u"张三", u"可乐", u"瓶 ", u"3", msg, false), 1);
    EXPECT_EQ(Stored(u"张三", u"可乐", u"箱"), "70@12");
    EXPECT_EQ(Stored(u"张三", u"可乐", u"瓶 "), "3@12");
    EXPECT_EQ(Records(u"A"), 3);
}

TEST_P(LegacyCustomerPrices, AnExistingRowIsUpdatedInPlaceTheLastOfTwo)
{
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    const long long first = OldRow(u"张三", u"瓶", u"5");
    const long long second = OldRow(u"张三", u"瓶", u"5");
    EXPECT_EQ(products.UpdateCompPrice(db(), 0, u"张三", u"可乐", u"瓶", u"6", msg, false), 1);
    EXPECT_EQ(Text(u"SELECT group_concat(CAST(Price AS REAL) || '/' || (LastUpdateDate > '2024-01-01 08:00:00'), "
                   u"' ') FROM (SELECT * FROM CompPrice ORDER BY CompPriceID)"),
              "5.0/0 6.0/1");
    CString key;
    key.Format(u"%lld", second);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM OperateData WHERE OType = 'U' AND CValue = '" + key + u"'"), 1);

    // By id: the row's unit must be the one given; the change is recorded either way.
    EXPECT_EQ(products.UpdateCompPrice(db(), static_cast<int>(first), u"", u"", u"箱", u"9", msg, false), 0);
    EXPECT_EQ(products.UpdateCompPrice(db(), static_cast<int>(first), u"", u"", u"瓶", u"9", msg, false), 1);
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Records(u"U"), 2);
}

TEST_P(LegacyCustomerPrices, ACustomerNoPartnerBearsIsRefused)
{
    const int before = Count(u"SELECT COUNT(*) FROM Products");
    EXPECT_EQ(products.UpdateCompPrice(db(), 0, u"王五", u"可乐", u"瓶", u"5", msg, false), -1);
    EXPECT_EQ(Utf8(msg), "操作客户价格失败，err:[王五]客户不存在！\r\n ");
    // Nothing written, also no product for a name none bears.
    EXPECT_EQ(products.UpdateCompPrice(db(), 0, u"王五", u"雪碧", u"瓶", u"5", msg, false), -1);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Products"), before);
    // Any kind of partner will do.
    AddPartner(db(), {.name = u"联系人甲", .type = 3});
    EXPECT_EQ(products.UpdateCompPrice(db(), 0, u"联系人甲", u"可乐", u"瓶", u"5", msg, false), 1);
}

TEST_P(LegacyCustomerPrices, AFailedWriteKeepsNeitherRowNorRecord)
{
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    store.FailNthWrite(u"CompPrice", 1, WriteKind::Insert);
    EXPECT_EQ(products.UpdateCompPrice(db(), 0, u"张三", u"可乐", u"瓶", u"5", msg, false), -1);
    EXPECT_EQ(Utf8(msg), "操作客户价格失败，err:planted failure\r\n ");
    EXPECT_NE(log.All().find("操作客户价格失败，err:planted failure"), std::string::npos) << log.All();

    // The change record failing takes the row back with it.
    store.FailNthWrite(u"OperateData", 1, WriteKind::Insert);
    EXPECT_EQ(products.UpdateCompPrice(db(), 0, u"张三", u"可乐", u"瓶", u"5", msg, false), -1);
    store.ClearPlantedFailures();
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM OperateData"), 0);
}

TEST_P(LegacyCustomerPrices, InsideABillWritersTransactionAFailureUndoesOnlyThePrice)
{
    store.Exec(u"BEGIN");
    mvbll::BoundDML(db(), u"UPDATE Products SET Remark = 'sold' WHERE ProductID = ?", cola);
    ASSERT_EQ(products.UpdateCompPrice(db(), 0, u"张三", u"可乐", u"瓶", u"5", msg, false), 1);
    store.FailNthWrite(u"CompPrice", 1, WriteKind::Insert);
    EXPECT_EQ(products.UpdateCompPrice(db(), 0, u"李四", u"可乐", u"瓶", u"5", msg, false), -1);
    store.Exec(u"COMMIT");
    EXPECT_EQ(ProductText(cola, u"Remark"), "sold");
    EXPECT_EQ(Stored(u"张三", u"可乐", u"瓶"), "5@11");
    EXPECT_EQ(Stored(u"李四", u"可乐", u"瓶"), "none");

    // The caller's rollback takes the price back.
    store.Exec(u"BEGIN");
    ASSERT_EQ(products.UpdateCompPrice(db(), 0, u"李四", u"可乐", u"瓶", u"5", msg, false), 1);
    store.Exec(u"ROLLBACK");
    EXPECT_EQ(Stored(u"李四", u"可乐", u"瓶"), "none");
}

TEST_P(LegacyCustomerPrices, AllCustomersGetAPriceAndAZeroKeepsTheExistingOnes)
{
    OldRow(u"张三", u"瓶", u"5");
    AddPartner(db(), {.name = u"停用客户", .disabled = true});
    AddPartner(db(), {.name = u"供应商甲", .type = 2});

    EXPECT_EQ(products.UpdateAllCompPrice(db(), u"可乐", u"瓶", u"0", msg), 0) << Utf8(msg);
    EXPECT_EQ(Stored(u"张三", u"可乐", u"瓶"), "5@11");
    EXPECT_EQ(Stored(u"李四", u"可乐", u"瓶"), "0@11");
    // Neither the preset retail customer, a disabled customer nor a supplier.
    EXPECT_EQ(Rows(), 2);

    // Inside a caller's transaction as well.
    store.Exec(u"BEGIN");
    EXPECT_EQ(products.UpdateAllCompPrice(db(), u"可乐", u"瓶", u"7", msg), 0) << Utf8(msg);
    store.Exec(u"COMMIT");
    EXPECT_EQ(Stored(u"张三", u"可乐", u"瓶"), "7@11");
    EXPECT_EQ(Stored(u"李四", u"可乐", u"瓶"), "7@11");
}

TEST_P(LegacyCustomerPrices, OneCustomersFailureDoesNotStopTheOthers)
{
    store.FailNthWrite(u"CompPrice", 1, WriteKind::Insert);
    EXPECT_EQ(products.UpdateAllCompPrice(db(), u"可乐", u"箱", u"60", msg), 0);
    // Customers in search-code order: 李四 (LS) failed, 张三 (ZS) stored.
    EXPECT_EQ(Stored(u"李四", u"可乐", u"箱"), "none");
    EXPECT_EQ(Stored(u"张三", u"可乐", u"箱"), "60@12");
    EXPECT_EQ(Utf8(msg), "操作客户价格失败，err:planted failure\r\n ");
}

TEST_P(LegacyCustomerPrices, AByCustomerBatchNeedsItsCustomer)
{
    CString rows[1][7] = {{u"KL01", u"可乐", u"瓶", u"", u"", u"5", u""}};
    int failed = -1;
    EXPECT_EQ(products.InsertCustPriceByCust(db(), rows, 1, u"王五", msg, failed), -1);
    EXPECT_EQ(Utf8(msg), "[王五]客户不存在！");
    EXPECT_EQ(failed, -1);
    // Zero rows: an empty unit, answered 0.
    EXPECT_EQ(products.InsertCustPriceByCust(db(), rows, 0, u"张三", msg, failed), 0);
    EXPECT_EQ(Rows(), 0);
}

TEST_P(LegacyCustomerPrices, DeletingARowRecordsItAndQueuesNothing)
{
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    const long long id = OldRow(u"张三", u"瓶", u"5");
    OldRow(u"李四", u"瓶", u"5");
    EXPECT_EQ(products.DeleteCompPriceByID(db(), static_cast<int>(id)), 0);
    EXPECT_EQ(Stored(u"张三", u"可乐", u"瓶"), "none");
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Records(u"D"), 1);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM UpLoadList"), 0);
}

// ---- Lookups ----

TEST_P(LegacyCustomerPrices, ByNameAGenericCustomerJoinsNoPriceAndTwoUnitsGiveTwoRows)
{
    OldRow(u"张三", u"瓶", u"3.2");
    OldRow(u"张三", u"箱", u"70", kBoxUnit);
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

    CppSQLite3Query both = products.GetCustProductByProdName(db(), u"可乐", u"张三", false);
    std::vector<double> prices;
    for (; !both.eof(); both.nextRow())
        prices.push_back(Price(both));
    EXPECT_EQ(prices, (std::vector<double>{3.2, 70}));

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

    CppSQLite3Query all = products.GetCustProductByProdCode(db(), u"KL01", u"", false);
    std::vector<double> prices;
    for (; !all.eof(); all.nextRow()) {
        EXPECT_EQ(Utf8(CString(all.getStringField(u"ProductName"))), "可乐");
        prices.push_back(Price(all));
    }
    EXPECT_EQ(prices, (std::vector<double>{3.2, 3.1}));

    CppSQLite3Query one = products.GetCustProductByProdCode(db(), u"KL01", u"李四", false);
    ASSERT_FALSE(one.eof());
    EXPECT_DOUBLE_EQ(Price(one), 3.1);
    EXPECT_DOUBLE_EQ(Price(one, u"WholeSalePrice"), 3.5);
    one.nextRow();
    EXPECT_TRUE(one.eof());

    // A product without any price row comes back once, at its wholesale price.
    CppSQLite3Query bare = products.GetCustProductByProdCode(db(), u"XB01", u"", false);
    ASSERT_FALSE(bare.eof());
    EXPECT_DOUBLE_EQ(Price(bare), 2);
    bare.nextRow();
    EXPECT_TRUE(bare.eof());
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
        EXPECT_EQ(own.getIntField(u"CompPriceID", -1), 0);
        EXPECT_DOUBLE_EQ(Price(own, u"Price"), 4);
        EXPECT_EQ(own.getIntField(u"ProductID"), cola);
    }
    EXPECT_EQ(Joined(products.GetCustPriceByCustAndProd(db(), u"张三", u"可乐"), u"UnitName"), "瓶|箱");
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
    const long long percent = AddProduct(db(), {.name = u"九折%装", .code = u"P_1", .searchCode = u"JZZ"});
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
    const Case cases[] = {{u"%", "九折%装"}, {u"_", "九折%装"}, {u"P%", ""}, {u"", "九折%装|可乐"},
                          {u"KL", "可乐"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.key));
        EXPECT_EQ(Joined(products.GetCompPrice(db(), c.key, u"张三"), u"ProductName"), c.names);
    }
    EXPECT_EQ(Joined(products.GetCompPriceByUnit(db(), u"%", u"张三", u"瓶"), u"ProductName"), "");
    EXPECT_EQ(Joined(products.GetCompPriceByUnit(db(), u"可", u"张三", u"瓶"), u"ProductName"), "可乐");
    // The list: by product, customer key on name or search code.
    EXPECT_EQ(Joined(products.GetCustPriceList(db(), u"%", u""), u"CompanyName"), "");
    EXPECT_EQ(Joined(products.GetCustPriceList(db(), u"ZS", u""), u"ProductName"), "可乐|九折%装");
    EXPECT_EQ(Joined(products.GetCustPriceList(db(), u"李", u"可"), u"CompanyName"), "李四");
    EXPECT_EQ(Joined(products.GetCustPriceList(db(), u"李", u"%"), u"CompanyName"), "");
}

TEST_P(LegacyCustomerPrices, ByIdTheRowOrNothing)
{
    const long long id = OldRow(u"张三", u"瓶", u"3.2");
    EXPECT_EQ(Joined(products.GetCompPriceByID(db(), static_cast<int>(id)), u"CompanyName"), "张三");
    EXPECT_TRUE(products.GetCompPriceByID(db(), static_cast<int>(id) + 1).eof());
    // A database error: an empty query and a log line.
    store.Exec(u"ALTER TABLE CompPrice RENAME TO CompPriceGone");
    EXPECT_TRUE(products.GetCompPriceByID(db(), static_cast<int>(id)).isNull());
    EXPECT_NE(log.All().find("Err:"), std::string::npos);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Both, LegacyCustomerPrices, BothNumberColumns(), NumberColumnsName);

} // namespace oxa::test
