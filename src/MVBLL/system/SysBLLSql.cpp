// Pass-through SQL of the system helpers.
#include <MVBLL/SysBLL.h>

#include <platform/CppSQLite3.h>

int CSysBLL::ExecDML(CppSQLite3DB& db, CString sql, CString& error)
{
    // Takes no lock: its callers (the print-data builders) hold it where needed.
    error.Empty();
    try {
        db.execDML(sql);
        return 1;
    } catch (const CppSQLite3Exception& e) {
        error.Format(u"执行SQL时出错,sql:\r\n%s\r\nerr:\r\n%s", sql, e.errorMessage());
    } catch (...) {
        error.Empty();
    }
    return 0;
}

int CSysBLL::ExecSQL(CppSQLite3DB& db, CString sql)
{
    CLockMgr<CCSWrapper> guard(&m_lock, TRUE);
    return db.execDML(sql);
}

CppSQLite3Query CSysBLL::ExecSQLForQuery(CppSQLite3DB& db, CString sql)
{
    CLockMgr<CCSWrapper> guard(&m_lock, TRUE);
    return db.execQuery(sql);
}
