// The product list of a type and the types below it, its id range, and the
// second unit's coefficient. Search texts are contained texts matched
// literally; numbers compare as numbers, also where the file stores them as text.
#include <MVBLL/ProductsBLL.h>

#include <MVBLL/BaseBLL.h>
#include <MVBLL/IdText.h>
#include <MVBLL/LikeText.h>
#include <MVBLL/SysBLL.h>

#include "ProductFilters.h"
#include "ProductSteps.h"

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>

#include <vector>

using namespace mvbll::products;

namespace {

constexpr const char16_t* kAllTypes = u"全部类别";

// " AND p.TypeID IN (...)": the type and every type below it; nothing for all types.
// A type that is not there lists nothing (its id 0 would walk the whole tree from
// the root's parent), and so does a subtree that is not a list of integers.
CString TypeCondition(CppSQLite3DB& db, const CString& typeName)
{
    if (typeName == kAllTypes)
        return CString();
    CBaseBLL base;
    CString unused;
    const int typeId = base.GetADBaseDataID(db, typeName, 1, unused);
    std::vector<long long> ids;
    if (typeId > 0) {
        CString idText;
        idText.Format(u"%d", typeId);
        CString names;
        const CString below = base.GetBaseChildIDsByID(db, idText, 1, names);
        bool allIds = true;
        if (!below.IsEmpty())
            ids = mvbll::ParseIdList(below, &allIds);
        if (allIds)
            ids.push_back(typeId);
        else
            ids.clear();
    }
    return u" AND p.TypeID IN (" + mvbll::JoinIds(ids) + u")";
}

} // namespace

CppSQLite3Query CProductsBLL::GetProductsByTypeID(CppSQLite3DB& db, CString typeName, CString text, bool inStock,
                                                  long& count, int withLimits, int showInPrice)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CString where = u" WHERE p.IsLocal = 1 AND " + KeyMatch(1, u"p.") + TypeCondition(db, typeName);
    if (inStock)
        where += u" AND CAST(p.CurStock AS REAL) <> 0";
    const CString order = u" ORDER BY p.SearchCode, p.TypeName";
    // The stock rows' limits come first, so that they, not the product's own columns
    // of the same names, answer "HighLimit" and "LowLimit".
    const CString sql =
        withLimits != 0
            ? u"SELECT s.HighLimit, s.LowLimit, p.*, CASE WHEN ?2 = 1 THEN p.InPrice ELSE '' END AS InPriceEx "
              u"FROM Products p LEFT JOIN ProductStock s ON s.ProductName = p.ProductName" +
                  where + order
            : u"SELECT p.* FROM Products p" + where + order;

    mvbll::Statements st(db);
    auto read = [&](const auto&... args) {
        count = static_cast<long>(st.Scalar(0, (u"SELECT COUNT(*) FROM (" + sql + u")").GetString(), args...));
        return st.Query(sql.GetString(), args...);
    };
    const CString pattern = mvbll::LikeContains(text);
    return withLimits != 0 ? read(pattern, showInPrice) : read(pattern);
}

void CProductsBLL::GetMaxMinProductID(CppSQLite3DB& db, int& maxId, int& minId, CString typeName, CString text)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    if (typeName == kAllTypes)
        typeName.Empty();
    // No product, or none that matches: 0 and 0.
    CppSQLite3Query range = mvbll::BoundQuery(
        db,
        (u"SELECT IFNULL(MAX(ProductID), 0), IFNULL(MIN(ProductID), 0) FROM Products WHERE IsLocal = 1 AND "
         u"IsDisable = 0 AND TypeName LIKE ?2 ESCAPE '\\' AND " +
         KeyMatch(1))
            .GetString(),
        mvbll::LikeContains(text), mvbll::LikeContains(typeName));
    maxId = range.getIntField(0);
    minId = range.getIntField(1);
}

double CProductsBLL::GetCoffByName(CppSQLite3DB& db, CString name, CString secUnit)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CppSQLite3Query rows = mvbll::BoundQuery(
        db, u"SELECT Coefficient FROM Products WHERE ProductName = ? AND SecUnitName = ? ORDER BY ProductID LIMIT 1",
        name, secUnit);
    const double coefficient = rows.eof() ? 0 : NumberOf(rows.getStringField(0));
    return coefficient == 0 ? 1 : coefficient;
}
