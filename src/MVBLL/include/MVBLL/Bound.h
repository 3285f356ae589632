// Statements whose outside values are bound by position, never spliced into
// the text:
//
//     BoundDML(db, u"UPDATE User SET UserName = ? WHERE ID = ?", name, id);
//
// The wrapper's exception passes through, so these sit inside GuardedCall.
#pragma once

#include <platform/CString.h>
#include <platform/CppSQLite3.h>

#include <cstddef>

namespace mvbll {

inline void BindOne(CppSQLite3Statement& st, int n, const CString& v) { st.bind(n, v); }
inline void BindOne(CppSQLite3Statement& st, int n, const char16_t* v) { st.bind(n, v); }
inline void BindOne(CppSQLite3Statement& st, int n, int v) { st.bind(n, v); }
inline void BindOne(CppSQLite3Statement& st, int n, long v) { st.bind(n, static_cast<long long>(v)); }
inline void BindOne(CppSQLite3Statement& st, int n, long long v) { st.bind(n, v); }
inline void BindOne(CppSQLite3Statement& st, int n, bool v) { st.bind(n, v ? 1 : 0); }
inline void BindOne(CppSQLite3Statement& st, int n, double v) { st.bind(n, v); }
inline void BindOne(CppSQLite3Statement& st, int n, std::nullptr_t) { st.bindNull(n); }

template <typename... Args>
void BindAll(CppSQLite3Statement& st, const Args&... args)
{
    int n = 0;
    (BindOne(st, ++n, args), ...);
}

// The rows changed.
template <typename... Args>
int BoundDML(CppSQLite3DB& db, const char16_t* sql, const Args&... args)
{
    CppSQLite3Statement st = db.compileStatement(sql);
    BindAll(st, args...);
    const int changed = st.execDML();
    st.finalize();
    return changed;
}

// The query owns what it reads; it may outlive the statement object.
template <typename... Args>
CppSQLite3Query BoundQuery(CppSQLite3DB& db, const char16_t* sql, const Args&... args)
{
    CppSQLite3Statement st = db.compileStatement(sql);
    BindAll(st, args...);
    return st.execQuery();
}

// The first column of the first row; ifNone when there is no row or it is NULL.
template <typename... Args>
long long BoundScalar(CppSQLite3DB& db, long long ifNone, const char16_t* sql, const Args&... args)
{
    CppSQLite3Query q = BoundQuery(db, sql, args...);
    if (q.eof() || q.fieldIsNull(0))
        return ifNone;
    return q.getInt64Field(0);
}

template <typename... Args>
CString BoundScalarText(CppSQLite3DB& db, const char16_t* sql, const Args&... args)
{
    CppSQLite3Query q = BoundQuery(db, sql, args...);
    if (q.eof())
        return CString();
    return CString(q.getStringField(0));
}

} // namespace mvbll
