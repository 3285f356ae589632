// The one step of every rename in stored records: bills, orders, ledger and
// journal keep copies of a partner's or a product's name and code next to its
// id, and each class rewrites the copies of its own table through this step.
#pragma once

#include <platform/CString.h>

class CppSQLite3DB;

namespace mvbll::renames {

// Whose copies a statement rewrites; it chooses the failure texts.
enum class Subject { Partner, Product };

struct CopyTable {
    // Binds the cleaned name, the cleaned code, then (withSearchCode) the name's
    // pinyin initials, then the id.
    const char16_t* sql;
    Subject subject;
    bool logsFailures;
    bool withSearchCode = false;
};

// Cleans name and code as every table gets them, so all copies match the
// partner's or product's own row. The rows changed; -1 with the message set on
// failure (logged where the table says so). Holds the lock for the whole run.
int RenameCopies(CppSQLite3DB& db, const CopyTable& table, int id, CString name, CString code, CString& message);

} // namespace mvbll::renames
