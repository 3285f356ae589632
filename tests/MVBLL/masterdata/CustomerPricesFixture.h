// The customer price tests' store: a product sold in 瓶 and in 箱 (24 a box),
// wholesale 3.5, and two customers, on both number declarations.
#pragma once

#include "ProductsFixture.h"

#include <string>
#include <vector>

namespace oxa::test {

// Gives the customer price tests a store with one product in two units and two customers, and
// helpers that reach the CompPrice table without the code under test. OldRow plants rows in SQL;
// Stored, Rows and Records read the tables back, so a test can check a write independently. Price
// and Prices take columns from a lookup's query. The constructor sets up product, units and
// customers first, because OldRow copies its columns from those rows.
class LegacyCustomerPrices : public ProductsSuite {
protected:
    static constexpr int kMainUnit = 11;
    static constexpr int kBoxUnit = 12;

    LegacyCustomerPrices()
    {
        // The three prices differ (4, 3.5 and 2), so a result shows which one a lookup fell back
        // to.
        cola = AddProduct(db(), {.name = u"可乐", .code = u"KL01", .searchCode = u"KL", .unitName = u"瓶",
                                 .price = 4, .wholesalePrice = 3.5, .inPrice = 2});
        TwoUnits(cola);
        zhang = AddPartner(db(), {.name = u"张三", .code = u"KH0002", .searchCode = u"ZS"});
        // LS sorts before ZS, so a run over all customers in search-code order reaches 李四 first.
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
        // The cast makes a price stored as text and one stored as a number read alike; %g turns
        // 0.00000001 into 1e-08.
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
        // The product is always cola. Nothing checks the unit name against the id, so a row in 箱
        // needs kBoxUnit passed; a customer not in Companies gets NULL for CompanyID and
        // CompSearchCode.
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
    // One price column of every row.
    static std::vector<double> Prices(CppSQLite3Query q, const char16_t* column = u"CompPrice")
    {
        std::vector<double> prices;
        for (; !q.eof(); q.nextRow())
            prices.push_back(q.getFloatField(column));
        return prices;
    }
    using Values = std::vector<double>;

    // Ids handed out by the store during construction; tests compare with these fields, not with
    // fixed numbers.
    long long cola = 0;
    long long zhang = 0;
    long long li = 0;
};

} // namespace oxa::test
