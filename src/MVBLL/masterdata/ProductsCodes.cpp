// Codes of new products, the checks before a product is saved, and the move of
// a product to another type. Shop and library products alike.
#include <MVBLL/IdText.h>
#include <MVBLL/ProductsBLL.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/SysBLL.h>

#include "ProductSteps.h"

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>

using mvbll::Statements;

namespace {

// Gives -1 when no row matches. CheckProdCodeAndName relies on that to make two missing values
// compare as equal.
long long FirstIdWhere(Statements& st, const char16_t* sql, const CString& value)
{
    return st.Scalar(-1, sql, value);
}

} // namespace

CString CProductsBLL::GetNewProductCode(CppSQLite3DB& db)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    // SQLite takes the plain ProductCode column from the row that holds the MAX, so this is the
    // code of the highest ProductID, not the highest code.
    CppSQLite3Query last = st.Query(u"SELECT MAX(ProductID), ProductCode FROM Products");
    // On an empty table the aggregate still returns one row, with NULL in it, so the null test is
    // what catches the case without products.
    if (last.eof() || last.fieldIsNull(0))
        return CString();
    return CSysBLL().GetNewCode(CString(last.getStringField(1)));
}

CString CProductsBLL::GetProductCode(CppSQLite3DB& db, int id)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    return st.ScalarText(u"SELECT ProductCode FROM Products WHERE ProductID = ?", id);
}

// Code and name pass when both lead to the same lowest ProductID. If both are found on product 7,
// 7 equals 7 and the result is true; if the code is on 7 and the name is nowhere, 7 against -1
// gives false. An empty code passes without a query.
bool CProductsBLL::CheckProdCodeAndName(CppSQLite3DB& db, CString code, CString name)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CSysBLL::GetSafeString(code);
    CSysBLL::GetSafeString(name);
    if (code.IsEmpty())
        return true;
    Statements st(db);
    // Equal when the code is the named product's own, or neither is taken.
    return FirstIdWhere(st, u"SELECT ProductID FROM Products WHERE ProductCode = ? ORDER BY ProductID LIMIT 1",
                        code) ==
           FirstIdWhere(st, u"SELECT ProductID FROM Products WHERE ProductName = ? ORDER BY ProductID LIMIT 1", name);
}

bool CProductsBLL::IsExistsNameOrCode(CppSQLite3DB& db, CString name, CString code)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CSysBLL::GetSafeString(name);
    CSysBLL::GetSafeString(code);
    Statements st(db);
    // A product matching both name and code is counted twice, which does no harm as the sum is
    // only tested against zero.
    long long count = st.Scalar(0, u"SELECT COUNT(*) FROM Products WHERE ProductName = ?", name);
    // Without this test an empty code would match products stored with an empty code.
    if (!code.IsEmpty())
        count += st.Scalar(0, u"SELECT COUNT(*) FROM Products WHERE ProductCode = ?", code);
    return count > 0;
}

bool CProductsBLL::IsExistsCode(CppSQLite3DB& db, CString code)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CSysBLL::GetSafeString(code);
    if (code.IsEmpty())
        return false;
    Statements st(db);
    return st.Scalar(0, u"SELECT COUNT(*) FROM Products WHERE ProductCode = ?", code) > 0;
}

// Opening rows do not count as movements. IFNULL makes a row without a BillType count as one,
// since NULL compared with '期初' would drop it.
bool CProductsBLL::IsHasBill(CppSQLite3DB& db, int id)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    return st.Scalar(0,
                     u"SELECT COUNT(*) FROM Stocks WHERE ProductID = ? AND IFNULL(BillType, '') <> '期初'",
                     id) > 0;
}

int CProductsBLL::ChangProdType(CppSQLite3DB& db, CString productId, CString typeId, CString typeName)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // The ids reach the statements as numbers; any other text changes nothing.
    const auto product = mvbll::ParseId(productId), type = mvbll::ParseId(typeId);
    if (!product || !type)
        return 0;

    Statements st(db);
    mvbll::CSavepoint write(db, u"ChangProdType");
    // The three statements take their parameters in the same order, type id, type name, product
    // id, so that one Dml call serves them all.
    for (const char16_t* sql : {u"UPDATE Products SET TypeID = ?, TypeName = ?, IsSend = 0 WHERE ProductID = ?",
                                u"UPDATE SaleBillItems SET TypeID = ?, TypeName = ?, IsSend = 0 WHERE ProductID = ?",
                                u"UPDATE Stocks SET TypeID = ?, TypeName = ?, IsSend = 0 WHERE ProductID = ?"})
        st.Dml(sql, *type, typeName, *product);
    CString key;
    key.Format(u"%lld", *product);
    st.Calling(u"CSysBLL::AddOperateData");
    CSysBLL().AddOperateData(db, u"Products", u"productID", key, u"U");
    write.Commit();
    // The result is 1 once both ids parse, even if no row carries the product id.
    return 1;
}
