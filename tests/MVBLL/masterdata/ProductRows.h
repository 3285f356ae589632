// Rows and texts the product tests share: a library product put straight into
// the file, an id as the statements' text, a name's initials as stored.
#pragma once

#include <MVBLL/Bound.h>
#include <MVBLL/SysBLL.h>

#include <OlderLayoutRows.h>

#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>

#include <string>

namespace oxa::test {

// A product of the industry library (IsLocal 0), with the rows AddProduct leaves.
inline long long AddLibraryProduct(CppSQLite3DB& db, const NewProduct& product)
{
    const long long id = AddProduct(db, product);
    mvbll::BoundDML(db, u"UPDATE Products SET IsLocal = 0 WHERE ProductID = ?", id);
    return id;
}

inline CString IdText(long long id)
{
    CString text;
    text.Format(u"%lld", id);
    return text;
}

// The search code a name is stored with, as UTF-8.
inline std::string Initials(CString name)
{
    CString code;
    CSysBLL().GetFirstPY(name, code);
    return platform::WideToUtf8(code.str());
}

} // namespace oxa::test
