// Statements kept as text in the store (reminder rules and the like) run only
// when they are exactly one statement that reads: a single SELECT (or WITH ...
// SELECT) that SQLite itself judges read-only. Anything else, a second
// statement after a ";" included, is refused unrun.
#pragma once

#include <platform/CString.h>

class CppSQLite3DB;

namespace mvbll {

// Whether the text is one read-only SELECT on this connection; a text that
// does not compile is none.
bool IsOneReadOnlySelect(CppSQLite3DB& db, const CString& sql);

} // namespace mvbll
