// A whole result held in memory, each cell read once with its type.
#include "SqliteSupport.h"

// Runs a statement to its end and copies the result into one flat list of cells, row after row, so
// that later reads need no statement. The getters work on the current row, chosen with setRow(),
// and reach it through cell(). An SQL error part way throws, so no partial table is returned.
// Resetting or finalizing the statement is left to the caller.
CppSQLite3Table CppSQLite3Table::read(sqlite3_stmt* stmt)
{
    CppSQLite3Table table;
    table.m_names = platform::sqlite::ColumnNames(stmt);
    const int columns = static_cast<int>(table.m_names.size());
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int col = 0; col < columns; ++col) {
            Cell cell;
            // The type first: later conversions leave it unspecified.
            cell.null = sqlite3_column_type(stmt, col) == SQLITE_NULL;
            // A NULL cell keeps its default values, and the getters test the flag before using
            // them.
            if (!cell.null) {
                // All three forms are stored because the getter used later is not known yet: the
                // text '3.7' is kept as integer 3, real 3.7 and the text itself.
                cell.integer = sqlite3_column_int64(stmt, col);
                cell.real = sqlite3_column_double(stmt, col);
                cell.text = platform::sqlite::ColumnText(stmt, col);
            }
            table.m_cells.push_back(std::move(cell));
        }
        ++table.m_rows;
    }
    if (rc != SQLITE_DONE)
        platform::sqlite::ThrowDbError(sqlite3_db_handle(stmt), rc);
    return table;
}

const CppSQLite3Table::Cell* CppSQLite3Table::cell(int col) const
{
    platform::sqlite::CheckColumn(col, m_names.size());
    // Tested after the column, so a wrong index throws even for an empty table. The callers must
    // expect null.
    if (m_rows == 0)
        return nullptr;
    // With 3 columns, row 2 and column 1 give cell 2 * 3 + 1 = 7. Widening before multiplying
    // keeps a large table from overflowing int.
    return &m_cells[static_cast<std::size_t>(m_row) * m_names.size() + static_cast<std::size_t>(col)];
}

const char16_t* CppSQLite3Table::fieldName(int col) const
{
    platform::sqlite::CheckColumn(col, m_names.size());
    return m_names[static_cast<std::size_t>(col)].c_str();
}

const char16_t* CppSQLite3Table::fieldValue(int col) const { return getStringField(col, u""); }
const char16_t* CppSQLite3Table::fieldValue(const char16_t* name) const { return getStringField(name, u""); }

bool CppSQLite3Table::fieldIsNull(int col) const
{
    const Cell* c = cell(col);
    // An empty table reads as NULL everywhere, which is what lets the getters dereference cell()
    // once this returns false.
    return !c || c->null;
}

bool CppSQLite3Table::fieldIsNull(const char16_t* name) const
{
    return fieldIsNull(platform::sqlite::FindColumn(m_names, name));
}

int CppSQLite3Table::getIntField(int col, int nullValue) const
{
    // The stored 64-bit value is narrowed to its low 32 bits: 4294967297 reads as 1.
    return fieldIsNull(col) ? nullValue : static_cast<int>(cell(col)->integer);
}

int CppSQLite3Table::getIntField(const char16_t* name, int nullValue) const
{
    return getIntField(platform::sqlite::FindColumn(m_names, name), nullValue);
}

double CppSQLite3Table::getFloatField(int col, double nullValue) const
{
    return fieldIsNull(col) ? nullValue : cell(col)->real;
}

double CppSQLite3Table::getFloatField(const char16_t* name, double nullValue) const
{
    return getFloatField(platform::sqlite::FindColumn(m_names, name), nullValue);
}

const char16_t* CppSQLite3Table::getStringField(int col, const char16_t* nullValue) const
{
    // The pointer leads into the table's own cell and lasts until the table is finalized, assigned
    // or destroyed.
    return fieldIsNull(col) ? nullValue : cell(col)->text.c_str();
}

const char16_t* CppSQLite3Table::getStringField(const char16_t* name, const char16_t* nullValue) const
{
    return getStringField(platform::sqlite::FindColumn(m_names, name), nullValue);
}

void CppSQLite3Table::setRow(int row)
{
    // With no rows even index 0 is refused. A refused index leaves the current row as it was.
    if (row < 0 || row >= m_rows) {
        CString message;
        message.Format(u"Invalid row index requested: %d", row);
        platform::sqlite::ThrowWrapperError(message);
    }
    m_row = row;
}

void CppSQLite3Table::finalize()
{
    // With the names gone the column count is 0, so later reads by index or name throw.
    m_names.clear();
    m_cells.clear();
    m_rows = 0;
    m_row = 0;
}
