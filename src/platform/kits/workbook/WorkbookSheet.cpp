/*
 * Holds the cells of one sheet in a map keyed by row and column, together with the bounds of the
 * filled area. Rows and columns count from 1, so a bound of 0 means that no cell is stored.
 * Lookups of absent cells share one empty cell and add nothing to the map.
 */
#include <platform/kits/WorkbookReader.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace platform::kits {

namespace {

const WorkbookCell kEmpty{};

// A text as a real, as a conversion to one reads it: blanks around, digits
// with an optional sign, fraction and exponent; nothing else.
bool TextAsNumber(const std::u16string& text, double& value)
{
    std::string narrow;
    for (char16_t c : text) {
        if (c > 0x7F)
            return false;
        narrow += static_cast<char>(c);
    }
    const auto first = narrow.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    const auto last = narrow.find_last_not_of(" \t");
    narrow = narrow.substr(first, last - first + 1);
    // Keeps out forms that strtod also accepts, such as "inf", "nan" and "0x1F".
    if (narrow.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return false;
    char* end = nullptr;
    const double parsed = std::strtod(narrow.c_str(), &end);
    // The whole text must be used up: "1-2" stops after the 1 and fails. "1e999" overflows to
    // infinity and fails too.
    if (end != narrow.c_str() + narrow.size() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

} // namespace

const WorkbookCell& WorkbookSheet::Cell(int row, int col) const
{
    const auto it = m_cells.find(Key(row, col));
    return it == m_cells.end() ? kEmpty : it->second;
}

bool WorkbookSheet::Number(int row, int col, double& value) const
{
    const WorkbookCell& cell = Cell(row, col);
    switch (cell.kind) {
    case WorkbookValueKind::Number:
    case WorkbookValueKind::Boolean:
    case WorkbookValueKind::Date:
        // value is written on success only; a Boolean cell filled by SheetFill gives -1 or 0.
        value = cell.number;
        return true;
    case WorkbookValueKind::Text:
        return TextAsNumber(cell.text, value);
    default:
        return false;
    }
}

void WorkbookSheet::Set(int row, int col, WorkbookCell cell)
{
    // An empty cell is ignored and does not erase one stored earlier.
    if (row < 1 || col < 1 || cell.kind == WorkbookValueKind::Empty)
        return;
    if (!m_firstRow) {
        m_firstRow = m_lastRow = row;
        m_firstCol = m_lastCol = col;
    } else {
        m_firstRow = std::min(m_firstRow, row);
        m_lastRow = std::max(m_lastRow, row);
        m_firstCol = std::min(m_firstCol, col);
        m_lastCol = std::max(m_lastCol, col);
    }
    m_cells[Key(row, col)] = std::move(cell);
}

void WorkbookSheet::Clear()
{
    m_cells.clear();
    m_firstRow = m_firstCol = m_lastRow = m_lastCol = 0;
}

} // namespace platform::kits
