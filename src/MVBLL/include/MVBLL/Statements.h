// Runs bound statements and remembers the last one, values included, for the
// failure message or log line of the member that ran it:
//
//     mvbll::Statements st(db);
//     st.Dml(u"UPDATE Products SET IsSend = 0 WHERE ProductID = ?", id);
//     ... catch (const CppSQLite3Exception& e) { log(e.errorMessage(), st.Last()); }
#pragma once

#include <MVBLL/Bound.h>
#include <MVBLL/BoundText.h>

#include <platform/CString.h>
#include <platform/CppSQLite3.h>

namespace mvbll {

class Statements {
public:
    explicit Statements(CppSQLite3DB& db) : m_db(db) {}

    // The rows changed.
    template <typename... Args>
    int Dml(const char16_t* sql, const Args&... args)
    {
        m_last = StatementText(sql, args...);
        return BoundDML(m_db, sql, args...);
    }
    template <typename... Args>
    CppSQLite3Query Query(const char16_t* sql, const Args&... args)
    {
        m_last = StatementText(sql, args...);
        return BoundQuery(m_db, sql, args...);
    }
    template <typename... Args>
    long long Scalar(long long ifNone, const char16_t* sql, const Args&... args)
    {
        m_last = StatementText(sql, args...);
        return BoundScalar(m_db, ifNone, sql, args...);
    }
    template <typename... Args>
    CString ScalarText(const char16_t* sql, const Args&... args)
    {
        m_last = StatementText(sql, args...);
        return BoundScalarText(m_db, sql, args...);
    }
    // A step of another class: its name stands for the statement.
    void Calling(const char16_t* step) { m_last = step; }

    const CString& Last() const { return m_last; }
    CppSQLite3DB& db() { return m_db; }

private:
    CppSQLite3DB& m_db;
    CString m_last;
};

} // namespace mvbll
