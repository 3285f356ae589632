// Products of the query tests, written straight into the file: a shop product
// with its name, code and search code, changed by an optional SET list
// (u"IsLocal = 0", u"IsDisable = 1, CurStock = 5", ...).
#pragma once

#include <MVBLL/Bound.h>

#include <OlderLayoutRows.h>

#include <platform/CString.h>
#include <platform/CppSQLite3.h>

namespace oxa::test {

inline long long AddListedProduct(CppSQLite3DB& db, const CString& name, const CString& searchCode,
                                  const CString& set = {}, const CString& code = {})
{
    const long long id = AddProduct(db, {.name = name, .code = code, .searchCode = searchCode});
    if (!set.IsEmpty())
        mvbll::BoundDML(db, (u"UPDATE Products SET " + set + u" WHERE ProductID = ?").GetString(), id);
    return id;
}

// "<prefix><n>" with two digits: names and search codes that sort by n.
inline CString NumberedText(const char16_t* prefix, int n)
{
    CString text;
    text.Format(u"%s%02d", CString(prefix), n);
    return text;
}

} // namespace oxa::test
