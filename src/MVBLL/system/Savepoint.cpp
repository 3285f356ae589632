/*
 * Groups writes under a named SQLite savepoint that is undone on leaving the scope unless Commit
 * was reached.
 */
#include <MVBLL/Savepoint.h>

#include <platform/CppSQLite3.h>

#include <sqlite3.h>

namespace mvbll {

CSavepoint::CSavepoint(CppSQLite3DB& db, const char16_t* name) : m_db(db), m_name(name)
{
    m_db.execDML(CString(u"SAVEPOINT ") + m_name);
}

CSavepoint::~CSavepoint()
{
    if (m_done)
        return;
    try {
        // ROLLBACK TO undoes the writes but leaves the savepoint open, so RELEASE must follow.
        m_db.execDML(CString(u"ROLLBACK TO ") + m_name);
        m_db.execDML(CString(u"RELEASE ") + m_name);
    } catch (...) {
        // A connection that cannot roll back has already lost the unit.
    }
}

void CSavepoint::Commit()
{
    m_db.execDML(CString(u"RELEASE ") + m_name);
    // Set only after RELEASE succeeds, so a failed one is still rolled back.
    m_done = true;
}

bool InTransaction(CppSQLite3DB& db)
{
    return db.handle() && sqlite3_get_autocommit(db.handle()) == 0;
}

} // namespace mvbll
