/*
 * Dumps each table listed in sqlite_master to text and compares an earlier dump with a fresh one.
 */
#include "WholeFile.h"

#include <Golden.h>

#include <platform/CString.h>
#include <platform/CodePage.h>

#include <vector>

namespace oxa::test {

FileTables WholeFile(CppSQLite3DB& db)
{
    std::vector<CString> names;
    // The names are collected first, so this query is finished before the dumps run. SQLite lists
    // its sqlite_sequence table here too.
    for (CppSQLite3Query q = db.execQuery(u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
         !q.eof(); q.nextRow())
        names.emplace_back(q.getStringField(0));
    FileTables tables;
    for (const CString& name : names)
        tables[platform::WideToUtf8(name.str())] = DumpGolden(db, {name});
    return tables;
}

::testing::AssertionResult SameFile(const FileTables& before, CppSQLite3DB& db)
{
    const FileTables after = WholeFile(db);
    std::string differences;
    for (const auto& [name, text] : after) {
        const auto was = before.find(name);
        if (was == before.end() || was->second != text)
            differences += "before:\n" + (was == before.end() ? std::string("(none)\n") : was->second) +
                           "after:\n" + text;
    }
    // The loop visits only tables that exist now. A dropped table leaves no text in differences,
    // so only the sizes reveal it.
    if (differences.empty() && before.size() == after.size())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "tables changed:\n" << differences;
}

} // namespace oxa::test
