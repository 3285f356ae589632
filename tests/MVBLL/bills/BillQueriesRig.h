// The bill-query tests' store: bills of the three kinds written straight into the
// file, with a partner, an account and two products.
#pragma once

#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/PurBLL.h>
#include <MVBLL/SaleBLL.h>

#include "BillsFixture.h"

#include <string>
#include <vector>

namespace oxa::test {

// Base of the bill-query tests. The writers below put bills straight into the store and return
// their ids; the static helpers turn a query's result into text or a number that a test can
// compare.
class BillQueriesSuite : public BillsSuite {
protected:
    BillQueriesSuite()
    {
        partner = AddPartner(db(), {.name = u"甲公司", .code = u"KH01", .searchCode = u"JGS"});
        account = AddSettleAcct(db(), {.name = u"工行", .searchCode = u"GH"});
        socks = AddProduct(db(), {.name = u"袜子", .code = u"P01", .searchCode = u"WZ"});
        gloves = AddProduct(db(), {.name = u"手套", .code = u"P02", .searchCode = u"ST"});
    }

    // A sales or purchase bill of the partner with one line per product given.
    long long Bill(BillKind kind, const CString& date, std::vector<long long> lineProducts, const CString& remark = {},
                   double discountRate = 1)
    {
        std::vector<NewBillLine> lines;
        // One line of 2 × 5 for each id given, so an id that is repeated gives repeated lines.
        for (long long product : lineProducts)
            lines.push_back({.productId = product, .count = 2, .price = 5});
        return AddBill(db(), {.kind = kind,
                              .date = date,
                              .companyId = partner,
                              .settleAcctId = account,
                              .discountRate = discountRate,
                              .remark = remark,
                              .lines = std::move(lines),
                              .ledgerRows = false});
    }
    // Goes through Products first, so 0 stands for the socks; Bill itself takes real ids only.
    long long Sale(const CString& date, std::vector<long long> products = {0}, const CString& remark = {})
    {
        return Bill(BillKind::Sale, date, Products(products), remark);
    }
    long long Purchase(const CString& date, std::vector<long long> products = {0}, const CString& remark = {})
    {
        return Bill(BillKind::Purchase, date, Products(products), remark);
    }
    // An order of the partner with one line per product; state NULL when below 0.
    long long Order(const CString& date, std::vector<long long> products = {0}, int state = 0)
    {
        // The amount is fixed at 10, which is one line of 2 × 5, and does not follow the number of
        // lines. Code and name are copied from the partner's row.
        mvbll::BoundDML(db(),
                        u"INSERT INTO SaleOrderBills (BillType, BillDate, CompanyID, CompanyCode, CompanyName, "
                        u"SettleAcctID, SettleAcctName, BillAmount, GetAmount, BillState, Remark) "
                        u"SELECT 1, ?, CompanyID, CompanyCode, CompanyName, ?, '工行', '10.00000000', '0.00000000', "
                        u"?, '' FROM Companies WHERE CompanyID = ?",
                        date, account, state, partner);
        // Has to be read before any other insert, because it returns the id of the latest one.
        const long long id = db().lastRowId();
        // The number is built from the row's own id and so can only be set once the row exists: id
        // 7 gives XSDD000007.
        mvbll::BoundDML(db(), u"UPDATE SaleOrderBills SET BillCode = printf('XSDD%06d', SaleOrderID) WHERE SaleOrderID = ?",
                        id);
        // The insert has bound the negative number as it is; this replaces it with NULL, the state
        // of an order that has none.
        if (state < 0)
            mvbll::BoundDML(db(), u"UPDATE SaleOrderBills SET BillState = NULL WHERE SaleOrderID = ?", id);
        // The SELECT pairs one order with one product, both picked by id, which gives exactly one
        // line. An id that is not in Products would give none.
        for (long long product : Products(products))
            mvbll::BoundDML(db(),
                            u"INSERT INTO SaleOrderBillItems (SaleOrderID, BillCode, ProductID, ProductName, "
                            u"ProductCode, SearchCode, UnitName, ShowUnitName, ItemCount, Price, Amount, "
                            u"Coefficient, ShowItemCount, ShowPrice, FnshItemCount, ItemState, Remark) "
                            u"SELECT o.SaleOrderID, o.BillCode, p.ProductID, p.ProductName, p.ProductCode, "
                            u"p.SearchCode, p.UnitName, p.UnitName, '2.00000000', '5.00000000', '10.00000000', 1, "
                            u"'2.00000000', '5.00000000', '1.00000000', 1, '' "
                            u"FROM SaleOrderBills o, Products p WHERE o.SaleOrderID = ? AND p.ProductID = ?",
                            id, product);
        return id;
    }
    // {0} is one line of socks; {} no line.
    std::vector<long long> Products(const std::vector<long long>& products) const
    {
        // Resolved here and not in the default argument, because the id of the socks is known only
        // after the constructor has run.
        std::vector<long long> out;
        for (long long p : products)
            out.push_back(p == 0 ? socks : p);
        return out;
    }
    std::string Code(const char16_t* table, const char16_t* key, long long id)
    {
        // Table and column names cannot be bound as parameters, so they are joined into the text;
        // the id is bound.
        return Utf8(mvbll::BoundScalarText(
            db(), (CString(u"SELECT BillCode FROM ") + table + u" WHERE " + key + u" = ?").GetString(), id));
    }
    // One column of every row, "|"-joined; "<null>" for a result that holds no statement.
    static std::string Column(CppSQLite3Query rows, const char16_t* column)
    {
        // The check comes first, so that Joined is handed only a result with a statement behind
        // it.
        return rows.isNull() ? "<null>" : Joined(std::move(rows), column);
    }
    // The result's column names in order, "|"-joined.
    static std::string Columns(const CppSQLite3Query& rows)
    {
        std::string text;
        // isNull is tested before numFields in each round, so a result without a statement gives
        // an empty text.
        for (int i = 0; !rows.isNull() && i < rows.numFields(); ++i)
            text += (i ? "|" : "") + Utf8(CString(rows.fieldName(i)));
        return text;
    }
    static bool HasColumn(const CppSQLite3Query& rows, const std::string& name)
    {
        // The bars around both texts make the match a whole name: "Code" is not found in
        // "BillCode|BillDate".
        return ("|" + Columns(rows) + "|").find("|" + name + "|") != std::string::npos;
    }
    // Walks the result to its end to count it. -1 means no statement at all, 0 a query that found
    // nothing.
    static int Rows(CppSQLite3Query rows)
    {
        if (rows.isNull())
            return -1;
        int n = 0;
        for (; !rows.eof(); rows.nextRow())
            ++n;
        return n;
    }

    // googletest builds a new fixture for each test, so these objects carry nothing over from one
    // test to the next.
    CSaleBLL sales;
    CPurBLL purchases;
    COrderSaleBLL orders;
    long long partner = 0;
    long long account = 0;
    long long socks = 0;
    long long gloves = 0;
};

// Shared by the list and the lookup tests; instantiated once, with the lists.
class LegacyBillQueries : public BillQueriesSuite {};

} // namespace oxa::test
