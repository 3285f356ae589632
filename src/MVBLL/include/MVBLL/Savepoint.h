// One all-or-nothing unit of a writer: a SAVEPOINT of its own, nested in the
// caller's transaction or a transaction by itself when there is none. Unless
// Commit() ran, the destructor rolls the unit back (also during unwinding).
//
//     CSavepoint unit(db, u"DeleteProject");
//     ... statements ...
//     unit.Commit();
#pragma once

#include <platform/CString.h>

class CppSQLite3DB;

namespace mvbll {

class CSavepoint {
public:
    // name: an identifier of the writer's own (letters, digits, "_").
    CSavepoint(CppSQLite3DB& db, const char16_t* name);
    ~CSavepoint();
    CSavepoint(const CSavepoint&) = delete;
    CSavepoint& operator=(const CSavepoint&) = delete;

    // Throws the wrapper's exception when the release fails (the unit is then rolled back).
    void Commit();

private:
    CppSQLite3DB& m_db;
    CString m_name;
    bool m_done = false;
};

// Whether the connection is inside a transaction (VACUUM may run only outside one).
bool InTransaction(CppSQLite3DB& db);

} // namespace mvbll
