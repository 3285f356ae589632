// Steps the stock reports share: statements whose number of bound values depends
// on the caller's filters (type lists, extra conditions), and their counts.
#pragma once

#include <MVBLL/BoundText.h>

#include <platform/CString.h>
#include <platform/CppSQLite3.h>

#include <variant>
#include <vector>

namespace mvbll::stockreports {

using Value = std::variant<CString, double, long long>;

// A statement built piece by piece with its values in the order of their "?".
struct BoundSql {
    CString sql;
    std::vector<Value> values;

    BoundSql& Add(const CString& text)
    {
        sql += text;
        return *this;
    }
    template <typename T>
    BoundSql& Add(const CString& text, const T& value)
    {
        sql += text;
        values.emplace_back(value);
        return *this;
    }
    // "(?, ?, ...)" of the texts, for a membership test.
    BoundSql& AddList(const std::vector<CString>& texts)
    {
        sql += u"(";
        for (size_t i = 0; i < texts.size(); ++i) {
            sql += i ? u", ?" : u"?";
            values.emplace_back(texts[i]);
        }
        sql += u")";
        return *this;
    }

    CString Shown() const
    {
        CString shown;
        for (const Value& v : values)
            shown += (shown.IsEmpty() ? CString() : CString(u", ")) + std::visit([](const auto& x) { return ValueText(x); }, v);
        return sql + u" [" + shown + u"]";
    }
};

inline CppSQLite3Statement Compiled(CppSQLite3DB& db, const CString& sql, const std::vector<Value>& values)
{
    CppSQLite3Statement st = db.compileStatement(sql.GetString());
    int n = 0;
    for (const Value& v : values)
        std::visit([&](const auto& x) { st.bind(++n, x); }, v);
    return st;
}

inline CppSQLite3Query Run(CppSQLite3DB& db, const BoundSql& q) { return Compiled(db, q.sql, q.values).execQuery(); }

// The rows the same statement gives.
inline long CountOf(CppSQLite3DB& db, const BoundSql& q)
{
    CppSQLite3Query rows = Compiled(db, u"SELECT COUNT(*) FROM (" + q.sql + u")", q.values).execQuery();
    return rows.eof() ? 0 : static_cast<long>(rows.getInt64Field(0));
}

} // namespace mvbll::stockreports
