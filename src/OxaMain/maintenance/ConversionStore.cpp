/*
 * Wraps the SQLite connection to the conversion's copy of the data, so that callers get return
 * values instead of exceptions. Open must succeed before the statement methods are of use. Each of
 * them compiles its SQL, binds the values in order and, on an SQLite exception, records through
 * Fail the table and the error, never the bound values. UpdateShopInfo is built on Exec and so
 * reports in the same way.
 */
#include "maintenance/ConversionStore.h"

#include <platform/FileSystem.h>
#include <platform/Time.h>

namespace {

void BindAll(CppSQLite3Statement& st, const CConversionStore::Values& values)
{
    // SQLite numbers its parameters from 1, so the index is raised before each bind. The values
    // must stand in the order of the "?" marks.
    int index = 0;
    for (const CConversionStore::Value& value : values) {
        ++index;
        if (const long long* number = std::get_if<long long>(&value))
            st.bind(index, *number);
        else if (const double* real = std::get_if<double>(&value))
            st.bind(index, *real);
        else
            st.bind(index, std::get<CString>(value));
    }
}

// The table a statement names, for a message that must not carry its values.
CString TableOf(const CString& strSql)
{
    CString lower = strSql;
    lower.MakeLower();
    // The words are tried in this order, not by their place in the statement: an INSERT that
    // selects from another table is reported under the table after "from".
    for (const char16_t* word : {u" from ", u" into ", u"update "}) {
        const int at = lower.Find(word);
        if (at < 0)
            continue;
        int start = at + CString(word).GetLength();
        while (start < lower.GetLength() && lower[start] == u' ')
            ++start;
        int end = start;
        // Stopping at "(" as well gives "sysinfo" for "INTO sysinfo(id, ...". The name comes back
        // in small letters.
        while (end < lower.GetLength() && lower[end] != u' ' && lower[end] != u'(')
            ++end;
        return lower.Mid(start, end - start);
    }
    return u"?";
}

} // namespace

BOOL CConversionStore::Open(const CString& strPath)
{
    Close();
    // Checked before opening, so that a wrong path is refused and not answered with a new, empty
    // database.
    if (!::PathFileExists(strPath)) {
        m_strLastError = u"数据副本不存在：" + strPath;
        return FALSE;
    }
    try {
        m_db.open(strPath);
        // The setting belongs to the connection, so each Open makes it again. With it off, rows
        // can be written before the rows they refer to.
        m_db.execDML(u"PRAGMA foreign_keys=OFF;");
    } catch (const CppSQLite3Exception& e) {
        m_db.close();
        m_strLastError = CString(u"无法打开数据副本：") + e.errorMessage();
        return FALSE;
    }
    m_strLastError.Empty();
    return TRUE;
}

void CConversionStore::Close()
{
    m_db.close();
}

BOOL CConversionStore::IsOpen() const
{
    return m_db.handle() != nullptr;
}

void CConversionStore::Fail(const CString& strSql, const CppSQLite3Exception& e)
{
    m_strLastError = TableOf(strSql) + u": " + e.errorMessage();
}

BOOL CConversionStore::Exec(const CString& strSql, const Values& values)
{
    try {
        CppSQLite3Statement st = m_db.compileStatement(strSql);
        BindAll(st, values);
        st.execDML();
        return TRUE;
    } catch (const CppSQLite3Exception& e) {
        Fail(strSql, e);
        return FALSE;
    }
}

// Returns the first column of the first row: 0 when there is no row or the value is NULL, -1 when
// the statement failed. Callers must tell -1 from 0 before taking 0 as "not there".
long long CConversionStore::FindId(const CString& strSql, const Values& values)
{
    try {
        CppSQLite3Statement st = m_db.compileStatement(strSql);
        BindAll(st, values);
        CppSQLite3Query q = st.execQuery();
        if (q.eof() || q.fieldIsNull(0))
            return 0;
        return q.getInt64Field(0);
    } catch (const CppSQLite3Exception& e) {
        Fail(strSql, e);
        return -1;
    }
}

int CConversionStore::Exists(const CString& strSql, const Values& values)
{
    try {
        CppSQLite3Statement st = m_db.compileStatement(strSql);
        BindAll(st, values);
        // Only the presence of a row counts, so a row whose first column is NULL gives 1 here but
        // 0 from FindId.
        return st.execQuery().eof() ? 0 : 1;
    } catch (const CppSQLite3Exception& e) {
        Fail(strSql, e);
        return -1;
    }
}

BOOL CConversionStore::ReadTexts(const CString& strSql, const Values& values, CStringArray& arrOut)
{
    arrOut.RemoveAll();
    try {
        CppSQLite3Statement st = m_db.compileStatement(strSql);
        BindAll(st, values);
        for (CppSQLite3Query q = st.execQuery(); !q.eof(); q.nextRow())
            arrOut.Add(CString(q.getStringField(0)));
        return TRUE;
    } catch (const CppSQLite3Exception& e) {
        // Rows read before the error are dropped, so a caller never works with part of a list.
        arrOut.RemoveAll();
        Fail(strSql, e);
        return FALSE;
    }
}

// Makes sure that row 1 exists, then writes the fields that hold text. A blank field is left out,
// so it cannot erase a value already stored.
BOOL CConversionStore::UpdateShopInfo(const ShopInfo& info)
{
    const CString now = CTime::GetCurrentTime().Format(u"%Y-%m-%d %H:%M:%S");
    // OR IGNORE skips an insert that would break a uniqueness rule, so an existing row is not
    // replaced.
    if (!Exec(u"INSERT OR IGNORE INTO sysinfo(id, guid, create_at, revise_at)"
              u" VALUES(1, lower(hex(randomblob(16))), ?, ?)",
              {now, now}))
        return FALSE;
    // Column names are this file's own; only the values come from the ledger.
    const std::pair<const char16_t*, const CString*> fields[] = {
        {u"industry", &info.strIndustry}, {u"mode", &info.strMode}, {u"name", &info.strName},
        {u"addr", &info.strAddr},         {u"contact", &info.strContact}, {u"qq", &info.strQq},
        {u"mail", &info.strMail}};
    CString sql = u"UPDATE sysinfo SET ";
    Values values;
    for (const auto& [column, value] : fields) {
        CString text = *value;
        text.Trim();
        if (text.IsEmpty())
            continue;
        // Column and value are added together, which keeps the marks and the values in step. With
        // only a name given, the statement is "UPDATE sysinfo SET name=?, ptype=1, revise_at=?
        // WHERE id=1".
        sql += CString(column) + u"=?, ";
        values.emplace_back(text);
    }
    // The fixed assignments close the list after the last comma, so the statement stays valid even
    // when every field was blank.
    sql += u"ptype=1, revise_at=? WHERE id=1";
    values.emplace_back(now);
    return Exec(sql, values);
}
