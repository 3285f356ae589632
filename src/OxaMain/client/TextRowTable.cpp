/*
 * Keeps rows of texts of uneven length and writes them into a request as JSON members. Cell reads
 * go through GetCell, whose range checks return an empty text, so the number readers give 0 for a
 * missing cell. PutTextRows chooses the reader by each column's kind.
 */
#include "client/TextRowTable.h"

#include "client/MVGetJsonData.h"

#include <platform/CRuntime.h>

#include <algorithm>
#include <utility>

TextRowTable::TextRowTable(std::initializer_list<std::vector<CString>> rows) : m_rows(rows) {}

int TextRowTable::AddRow(std::vector<CString> row)
{
    m_rows.push_back(std::move(row));
    return static_cast<int>(m_rows.size()) - 1;
}

// Negative indexes are ignored. On an empty table SetCell(2, 1, text) makes three rows: two
// without cells, then one with an empty cell before the text.
void TextRowTable::SetCell(int row, int col, const CString& text)
{
    if (row < 0 || col < 0)
        return;
    if (static_cast<std::size_t>(row) >= m_rows.size())
        m_rows.resize(static_cast<std::size_t>(row) + 1);
    std::vector<CString>& cells = m_rows[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(col) >= cells.size())
        cells.resize(static_cast<std::size_t>(col) + 1);
    cells[static_cast<std::size_t>(col)] = text;
}

void TextRowTable::RemoveAll() { m_rows.clear(); }

int TextRowTable::GetRowCount() const { return static_cast<int>(m_rows.size()); }

int TextRowTable::GetColumnCount(int row) const
{
    if (row < 0 || row >= GetRowCount())
        return 0;
    return static_cast<int>(m_rows[static_cast<std::size_t>(row)].size());
}

CString TextRowTable::GetCell(int row, int col) const
{
    // GetColumnCount is 0 for a bad row, so this covers the row as well.
    if (col < 0 || col >= GetColumnCount(row))
        return CString();
    return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

int TextRowTable::GetIntCell(int row, int col) const { return _wtoi(GetCell(row, col).GetString()); }

double TextRowTable::GetRealCell(int row, int col) const
{
    return wcstod(GetCell(row, col).GetString(), nullptr);
}

void PutTextRows(Json::Value& request, const TextRowTable& table, int count,
                 std::initializer_list<TextColumn> columns)
{
    const int rows = std::min(count, table.GetRowCount());
    for (int i = 0; i < rows; ++i) {
        // The first access creates "items" and the element, so with no rows to send the request is
        // not touched.
        Json::Value& item = request["items"][static_cast<Json::ArrayIndex>(i)];
        // Cells are matched to columns by position alone: the order of `columns` must be that of
        // the cells.
        int col = 0;
        for (const TextColumn& column : columns) {
            switch (column.kind) {
            case TextCellKind::Int:
                item[column.key] = table.GetIntCell(i, col);
                break;
            case TextCellKind::Real:
                item[column.key] = table.GetRealCell(i, col);
                break;
            case TextCellKind::Text:
                item[column.key] = CMVGetJsonData::ToJsonString(table.GetCell(i, col));
                break;
            }
            ++col;
        }
    }
}
