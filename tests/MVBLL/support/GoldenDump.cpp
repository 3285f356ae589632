// The writer of golden files: a table's rows as they stand, for a new file.
#include "Golden.h"

#include <platform/CodePage.h>

#include <fstream>

namespace oxa::test {

// Cells pass through CellOf and EscapeCell, the counterparts of what Parse reads. Ordering by
// rowid makes the output repeatable, but a table declared WITHOUT ROWID makes the query fail.
std::string DumpGolden(CppSQLite3DB& db, const std::vector<CString>& tables)
{
    std::string out;
    for (const CString& table : tables) {
        const std::string name = platform::WideToUtf8(table.str());
        const std::string sql = "SELECT * FROM " + golden::QuotedName(name) + " ORDER BY rowid";
        CppSQLite3Query q = db.execQuery(platform::Utf8ToWide(sql).c_str());
        // The blank line between tables is for the reader; Parse skips it.
        if (!out.empty())
            out += "\n";
        out += "[" + name + "]\n";
        // No '*' is written, so on reading ReadHeader takes the first column as the key.
        for (int col = 0; col < q.numFields(); ++col)
            out += (col ? "\t" : "") + platform::WideToUtf8(q.fieldName(col));
        out += "\n";
        for (; !q.eof(); q.nextRow()) {
            for (int col = 0; col < q.numFields(); ++col)
                out += (col ? "\t" : "") + golden::EscapeCell(golden::CellOf(q, col), col == 0);
            out += "\n";
        }
    }
    return out;
}

void WriteGolden(CppSQLite3DB& db, const std::filesystem::path& file, const std::vector<CString>& tables)
{
    const std::filesystem::path target = GoldenPath(file);
    std::ofstream out(target, std::ios::binary);
    out << DumpGolden(db, tables);
    // One check is enough for a failed open as well, since output to a failed stream leaves it
    // failed. Missing folders are not created.
    if (!out)
        throw GoldenFileError("cannot write golden file " + target.string());
}

} // namespace oxa::test
