// The mirror members' shared steps.
#include "NetDataSteps.h"

#include <MVBLL/Bound.h>
#include <MVBLL/BoundText.h>

namespace mvbll::netdata {

namespace {

// Prepares a statement for a list of values. The text is noted before the compile, so that a
// failure to prepare can also be reported with its statement and, in brackets, its values.
CppSQLite3Statement Compiled(Statements& st, const CString& sql, const std::vector<CString>& values)
{
    CString shown;
    for (const CString& value : values)
        shown += (shown.IsEmpty() ? CString() : CString(u", ")) + ValueText(value);
    st.Calling((values.empty() ? sql : sql + u" [" + shown + u"]").GetString());
    CppSQLite3Statement statement = st.db().compileStatement(sql.GetString());
    // SQLite counts its marks from 1, so values[0] goes to the first mark.
    for (std::size_t i = 0; i < values.size(); ++i)
        statement.bind(static_cast<int>(i) + 1, values[i]);
    return statement;
}

} // namespace

// Columns and values pair up by position. For the columns tid and desc the text becomes INSERT
// INTO t ("tid", "desc") VALUES (?, ?).
void InsertTexts(Statements& st, const CString& table, const std::vector<CString>& columns,
                 const std::vector<CString>& values)
{
    CString names;
    CString marks;
    std::vector<CString> bound;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const CString separator = i == 0 ? CString() : CString(u", ");
        // "desc" is a keyword: every name is quoted.
        names += separator + u"\"" + columns[i] + u"\"";
        marks += separator + u"?";
        // A missing value is stored as an empty text; values beyond the last column are ignored.
        bound.push_back(i < values.size() ? values[i] : CString());
    }
    CppSQLite3Statement insert =
        Compiled(st, u"INSERT INTO " + table + u" (" + names + u") VALUES (" + marks + u")", bound);
    insert.execDML();
    insert.finalize();
}

std::vector<CString> SplitIdList(const CString& list)
{
    std::vector<CString> ids;
    int start = 0;
    // Start may equal the length: an empty list or one ending in a comma gives one more empty
    // piece, which is dropped below. The last piece sets start to length + 1, which ends the loop.
    while (start <= list.GetLength()) {
        int comma = list.Find(u',', start);
        if (comma < 0)
            comma = list.GetLength();
        CString id = list.Mid(start, comma - start);
        // Blanks are trimmed on both sides of the quotes: " ' 12 ' " becomes "' 12 '", then " 12
        // ", then "12".
        id.Trim();
        id.Trim(u"'");
        id.Trim();
        if (!id.IsEmpty())
            ids.push_back(id);
        start = comma + 1;
    }
    return ids;
}

// The SQL needs one mark for each value, in the order of the list.
CppSQLite3Query QueryTexts(Statements& st, const CString& sql, const std::vector<CString>& values)
{
    CppSQLite3Statement statement = Compiled(st, sql, values);
    return statement.execQuery();
}

long long ScalarTexts(Statements& st, const CString& sql, const std::vector<CString>& values)
{
    CppSQLite3Statement statement = Compiled(st, sql, values);
    CppSQLite3Query row = statement.execQuery();
    // No row and a NULL both count as 0; eof is asked first because there is no column to read
    // without a row.
    return row.eof() || row.fieldIsNull(0) ? 0 : row.getInt64Field(0);
}

// Has to run before the row is deleted. Without a converted row the answer is a Markers with
// bConverted false, which makes KeepMarkers do nothing.
Markers ReadMarkers(Statements& st, const char16_t* table, const char16_t* keyColumn, const CString& key)
{
    Markers markers;
    const CString sql = CString(u"SELECT local_billcode, local_date FROM ") + table + u" WHERE " + keyColumn +
                        u" = ? AND local_status = '1' ORDER BY rowid LIMIT 1";
    CppSQLite3Query row = st.Query(sql.GetString(), key);
    if (row.eof())
        return markers;
    markers.bConverted = true;
    markers.strBillCode = row.getStringField(0);
    markers.strDate = row.getStringField(1);
    return markers;
}

// Runs after the new row is inserted, as it updates by key. The first conversion's date is written
// back, not the present time.
void KeepMarkers(Statements& st, const char16_t* table, const char16_t* keyColumn, const CString& key,
                 const Markers& markers)
{
    if (!markers.bConverted)
        return;
    const CString sql = CString(u"UPDATE ") + table +
                        u" SET local_status = '1', local_billcode = ?, local_date = ? WHERE " + keyColumn + u" = ?";
    st.Dml(sql.GetString(), markers.strBillCode, markers.strDate, key);
}

} // namespace mvbll::netdata
