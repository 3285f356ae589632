// Customer prices read back: the CompPrice rows themselves, and products joined
// with a customer's rows so that a bill line can be priced. Without a row a
// customer pays the wholesale price in the main unit and 0 in the second unit.
// Keys match literally anywhere in a column.
#include <MVBLL/LikeText.h>
#include <MVBLL/LockMgr.h>
#include <MVBLL/ProductsBLL.h>
#include <MVBLL/Bound.h>
#include <MVBLL/SysBLL.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

using mvbll::BoundQuery;
using mvbll::LikeContains;

namespace {

// The names of a bill-line lookup, cleaned; the generic customers stand for no particular one.
void BillLineNames(CString& product, CString& customer)
{
    CSysBLL::GetSafeString(product);
    CSysBLL::GetSafeString(customer);
    // Compared after the cleaning, so it is the cleaned text that has to equal a generic name.
    // Emptying the name is the signal to both callers, which test for it and turn to Unpriced.
    if (customer == u"批发客户" || customer == u"零售客户")
        customer.Empty();
}

// Without a particular customer: the products of the name in the main unit, priced "0".
CppSQLite3Query Unpriced(CppSQLite3DB& db, const CString& product, bool includeNet)
{
    // The columns carry the names GetCustProductByProdName gives with a customer, so its callers
    // read both results alike. The unit lookup's UnitID and ACompPrice are not among them. A true
    // includeNet makes the second condition hold for every row; false leaves the rows with IsLocal
    // = 1.
    return BoundQuery(db,
                      u"SELECT ProductID, ProductCode, ProductName, CurStock, UnitName, InPrice, WholesalePrice, "
                      u"Price AS OutPrice, IsLocal, Remark AS ItemRemark, '0' AS CompPrice FROM Products "
                      u"WHERE ProductName = ? AND (? <> 0 OR IsLocal = 1) ORDER BY ProductID",
                      product, includeNet);
}

// The products' own price, for a customer without price rows.
CppSQLite3Query OwnPrice(CppSQLite3DB& db, const CString& product)
{
    // CompPriceID 0 marks a row that does not come from CompPrice. Only these four columns exist
    // here, and the price is the product's Price, not its wholesale price.
    return BoundQuery(db,
                      u"SELECT 0 AS CompPriceID, ProductID, UnitName, Price FROM Products WHERE ProductName = ? "
                      u"ORDER BY ProductID",
                      product);
}

} // namespace

// Both names must match exactly. Rows of several units all come back, lowest id first.
CppSQLite3Query CProductsBLL::GetCompPriceByName(CppSQLite3DB& db, CString product, CString customer)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    return BoundQuery(db, u"SELECT * FROM CompPrice WHERE ProductName = ? AND CompanyName = ? ORDER BY CompPriceID",
                      product, customer);
}

CppSQLite3Query CProductsBLL::GetCompPrice(CppSQLite3DB& db, CString key, CString customer)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // The parentheses matter: AND binds tighter than OR, so without them the customer would limit
    // only the search code match. ?1 is bound once and serves all three columns; the customer has
    // to match exactly.
    return BoundQuery(db,
                      u"SELECT * FROM CompPrice WHERE (ProductName LIKE ?1 ESCAPE '\\' OR ProductCode LIKE ?1 "
                      u"ESCAPE '\\' OR ProdSearchCode LIKE ?1 ESCAPE '\\') AND CompanyName = ?2 "
                      u"ORDER BY LastUpdateDate DESC",
                      LikeContains(key), customer);
}

// Works as GetCompPrice does, with the unit as a further exact condition, so a price held in the
// product's other unit is not returned.
CppSQLite3Query CProductsBLL::GetCompPriceByUnit(CppSQLite3DB& db, CString key, CString customer, CString unit)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    return BoundQuery(db,
                      u"SELECT * FROM CompPrice WHERE (ProductName LIKE ?1 ESCAPE '\\' OR ProductCode LIKE ?1 "
                      u"ESCAPE '\\' OR ProdSearchCode LIKE ?1 ESCAPE '\\') AND CompanyName = ?2 AND UnitName = ?3 "
                      u"ORDER BY LastUpdateDate DESC",
                      LikeContains(key), customer, unit);
}

CppSQLite3Query CProductsBLL::GetCustPriceList(CppSQLite3DB& db, CString customerKey, CString productKey)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // The product pattern is ?1 and the customer pattern ?2, the reverse of the method's
    // parameters. Each product's rows stand together, the latest change first.
    return BoundQuery(db,
                      u"SELECT * FROM CompPrice WHERE (ProductName LIKE ?1 ESCAPE '\\' OR ProductCode LIKE ?1 "
                      u"ESCAPE '\\' OR ProdSearchCode LIKE ?1 ESCAPE '\\') AND (CompanyName LIKE ?2 ESCAPE '\\' "
                      u"OR CompSearchCode LIKE ?2 ESCAPE '\\') ORDER BY ProductID, LastUpdateDate DESC",
                      LikeContains(productKey), LikeContains(customerKey));
}

// An unknown id gives a query without rows, while a failed statement is logged and gives an empty
// query object.
CppSQLite3Query CProductsBLL::GetCompPriceByID(CppSQLite3DB& db, int id)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    try {
        return BoundQuery(db, u"SELECT * FROM CompPrice WHERE CompPriceID = ?", id);
    } catch (const CppSQLite3Exception& e) {
        CSuperLog::WriteLog(CString(u"Err:") + e.errorMessage() + u"\r\n sql:", enLogError, true);
        return CppSQLite3Query();
    }
}

// The result has one of two shapes: full CompPrice rows, or the four columns of OwnPrice. An empty
// product name gives an empty query object before the database is asked.
CppSQLite3Query CProductsBLL::GetCustPriceByCustAndProd(CppSQLite3DB& db, CString customer, CString product)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CSysBLL::GetSafeString(customer);
    CSysBLL::GetSafeString(product);
    if (product.IsEmpty())
        return CppSQLite3Query();
    // The empty test comes first, so no count is run without a customer. One price row in whatever
    // unit is enough to skip OwnPrice: a customer with a price only in the second unit gets just
    // that row.
    if (customer.IsEmpty()
        || mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM CompPrice WHERE ProductName = ? AND CompanyName = ?",
                              product, customer)
               == 0)
        return OwnPrice(db, product);
    return BoundQuery(db, u"SELECT * FROM CompPrice WHERE ProductName = ? AND CompanyName = ? ORDER BY CompPriceID",
                      product, customer);
}

CppSQLite3Query CProductsBLL::GetCompPriceByCompProd(CppSQLite3DB& db, CString product, CString customer)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CSysBLL::GetSafeString(product);
    CSysBLL::GetSafeString(customer);
    // The customer stands in the join and not in WHERE, so a product without a price row is kept.
    // The CASE tests the row's id and not its price, so a stored 0 counts: with a wholesale price
    // of 12, no row gives 12, a row at 10 gives 10 and a row at 0 gives 0. The join asks for id
    // and name both, so a price row kept under another product name is not found.
    return BoundQuery(db,
                      u"SELECT p.ProductID, p.ProductCode, p.InPrice, p.OutPrice, p.WholesalePrice, p.UnitName, "
                      u"CASE WHEN c.CompPriceID IS NULL THEN p.WholesalePrice ELSE c.Price END AS CompPrice "
                      u"FROM Products p LEFT JOIN CompPrice c ON c.ProductID = p.ProductID AND c.ProductName = ?1 "
                      u"AND c.CompanyName = ?2 WHERE p.ProductName = ?1 ORDER BY p.ProductID, c.CompPriceID",
                      product, customer);
}

// Unlike GetCompPriceByCompProd, this joins on the product id and customer alone, so the name
// stored in the price row plays no part. The IsLocal condition sits in WHERE because it drops
// products, while the customer condition in the join only drops prices.
CppSQLite3Query CProductsBLL::GetCustProductByProdName(CppSQLite3DB& db, CString product, CString customer,
                                                       bool includeNet)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    BillLineNames(product, customer);
    if (customer.IsEmpty())
        return Unpriced(db, product, includeNet);
    // A price row of each unit gives a row of its own.
    return BoundQuery(db,
                      u"SELECT p.ProductID, p.ProductCode, p.ProductName, p.CurStock, p.UnitName, p.InPrice, "
                      u"p.WholesalePrice, p.Price AS OutPrice, p.IsLocal, p.Remark AS ItemRemark, "
                      u"CASE WHEN c.CompPriceID IS NULL THEN p.WholesalePrice ELSE c.Price END AS CompPrice "
                      u"FROM Products p LEFT JOIN CompPrice c ON c.ProductID = p.ProductID AND c.CompanyName = ?2 "
                      u"WHERE p.ProductName = ?1 AND (?3 <> 0 OR p.IsLocal = 1) ORDER BY p.ProductID, c.CompPriceID",
                      product, customer, includeNet);
}

// Answers the product as sold in one unit. A unit that is neither the main nor the second one
// gives no rows, provided a particular customer is named.
CppSQLite3Query CProductsBLL::GetCustProductByProdUnit(CppSQLite3DB& db, CString product, CString customer,
                                                       CString unit)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    BillLineNames(product, customer);
    // The unit chosen plays no part here, nor does the library flag.
    if (customer.IsEmpty())
        return Unpriced(db, product, true);
    // The chosen unit's row: the second unit's wholesale price goes out in ACompPrice.
    return BoundQuery(
        db,
        u"SELECT DISTINCT * FROM ("
        u"SELECT p.ProductID, p.ProductCode, p.ProductName, p.CurStock, p.SecUnitName AS UnitName, 0 AS InPrice, "
        u"0 AS WholesalePrice, p.WholesalePrice AS ACompPrice, 0 AS OutPrice, p.IsLocal, p.SecUnitID AS UnitID, "
        u"CASE WHEN c.CompPriceID IS NULL THEN 0 ELSE c.Price END AS CompPrice "
        u"FROM Products p LEFT JOIN CompPrice c ON c.ProductID = p.ProductID AND c.UnitID = p.SecUnitID "
        u"AND c.CompanyName = ?2 WHERE p.ProductName = ?1 AND p.SecUnitName = ?3 AND p.SecUnitName <> '' "
        u"UNION ALL "
        u"SELECT p.ProductID, p.ProductCode, p.ProductName, p.CurStock, p.UnitName, p.InPrice, p.WholesalePrice, "
        u"0 AS ACompPrice, p.Price AS OutPrice, p.IsLocal, p.UnitID, "
        u"CASE WHEN c.CompPriceID IS NULL THEN p.WholesalePrice ELSE c.Price END AS CompPrice "
        u"FROM Products p LEFT JOIN CompPrice c ON c.ProductID = p.ProductID AND c.UnitID = p.UnitID "
        u"AND c.CompanyName = ?2 WHERE p.ProductName = ?1 AND p.UnitName = ?3) ORDER BY ProductID, UnitID",
        product, customer, unit);
}

// The names do not pass through BillLineNames, so a generic customer is looked up here like
// another customer's name.
CppSQLite3Query CProductsBLL::GetCustProductByProdCode(CppSQLite3DB& db, CString code, CString customer,
                                                       bool includeNet)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CSysBLL::GetSafeString(code);
    CSysBLL::GetSafeString(customer);
    // Without a customer every customer's row comes back, and the wholesale price once for a product without any.
    return BoundQuery(db,
                      u"SELECT p.*, c.*, CASE WHEN c.CompPriceID IS NULL THEN p.WholeSalePrice ELSE c.Price END "
                      u"AS CompPrice FROM (SELECT ProductID, ProductCode, ProductName, UnitName, InPrice, OutPrice, "
                      u"IsLocal, WholesalePrice AS WholeSalePrice FROM Products WHERE ProductCode = ?1 "
                      u"AND (?3 <> 0 OR IsLocal = 1)) p LEFT JOIN CompPrice c ON c.ProductID = p.ProductID "
                      u"AND (?2 = '' OR c.CompanyName = ?2) ORDER BY p.ProductID, c.CompPriceID",
                      code, customer, includeNet);
}
