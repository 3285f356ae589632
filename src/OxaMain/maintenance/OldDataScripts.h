// The update scripts' runner, on any connection: the conversion runs it on its
// private copy of the ledger, the backup page on its own connection.
#pragma once

#include <platform/CString.h>
#include <platform/CppSQLite3.h>

namespace olddata {

// Every "*.sql" of "<work path>\<folder>\" whose version (the name without its
// last four characters) is above strVersion, lowest version first, each through
// RunScriptFile. An exception ends the loop silently.
void RunScriptFolder(CppSQLite3DB& db, const CString& strVersion, const CString& strFolder);
// One script in one transaction on db: committed whole or rolled back at its
// first failing statement (logged). An unreadable file runs nothing.
void RunScriptFile(CppSQLite3DB& db, const CString& strFilePath);

} // namespace olddata
