/*
 * Holds a result set in flat arrays and reads its cells back as text, integer or double. Field
 * names and rows share one cell vector, and text cells keep only an offset into one shared string.
 * The building calls record positions by taking the vector's current size, so they must come in
 * reading order: field cells, EndFields, then StartRow before each row's cells. Readers find a
 * cell through CellAt and convert it by its kind, while TakeFrom fills the table from a parsed
 * reply through AddJson.
 */
#include "client/ResultTable.h"

#include "client/JsonAccess.h"

#include <platform/CRuntime.h>

#include <charconv>

namespace {

// The longest 64-bit value, -9223372036854775808, takes 20 characters, so 32 are enough and the
// error code needs no check. The digits are ASCII, so each char widens to one char16_t.
template <typename Number> CString DecimalText(Number value)
{
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    return CString(std::u16string(static_cast<const char*>(text), end));
}

} // namespace

// A row ends where the next one starts, the last one at the end of m_cells. With 2 fields, row
// starts {2, 5} and 7 cells, row 0 has 3 cells and row 1 has 2.
int ResultTable::CellCount(int row) const
{
    if (row < 0 || row >= RowCount())
        return 0;
    const std::size_t start = m_rowStart[static_cast<std::size_t>(row)];
    const std::size_t end =
        static_cast<std::size_t>(row) + 1 < m_rowStart.size() ? m_rowStart[static_cast<std::size_t>(row) + 1] : m_cells.size();
    return static_cast<int>(end - start);
}

CString ResultTable::JoinedFieldNames() const
{
    // Each name and a comma, the last comma cut: an empty last name goes with it, as there.
    CString joined;
    for (std::size_t i = 0; i < m_fieldCells; ++i)
        joined += Text(-1, static_cast<int>(i)) + u",";
    if (!joined.IsEmpty())
        joined.Truncate(joined.GetLength() - 1);
    return joined;
}

// Row -1 addresses the field names. The pointer goes into m_cells, so adding a cell can invalidate
// it.
const ResultTable::Cell* ResultTable::CellAt(int row, int col) const
{
    if (col < 0)
        return nullptr;
    if (row == -1) // the fields
        return static_cast<std::size_t>(col) < m_fieldCells ? &m_cells[static_cast<std::size_t>(col)] : nullptr;
    // CellCount is 0 for a bad row, so this rejects rows out of range too.
    if (col >= CellCount(row))
        return nullptr;
    return &m_cells[m_rowStart[static_cast<std::size_t>(row)] + static_cast<std::size_t>(col)];
}

// The length is not stored: the view runs to the first zero.
std::u16string_view ResultTable::TextOf(const Cell& cell) const
{
    return std::u16string_view(m_texts.data() + cell.value.at);
}

ResultTable::Kind ResultTable::KindAt(int row, int col) const
{
    const Cell* cell = CellAt(row, col);
    return cell ? cell->kind : Kind::Null;
}

CString ResultTable::Text(int row, int col) const
{
    const Cell* cell = CellAt(row, col);
    if (!cell)
        return CString();
    switch (cell->kind) {
    case Kind::Text:
        return CString(TextOf(*cell));
    case Kind::Bool:
        return cell->value.integer != 0 ? u"true" : u"false";
    case Kind::Int:
        return DecimalText(cell->value.integer);
    case Kind::UInt:
        return DecimalText(cell->value.unsignedInt);
    case Kind::Real:
        return JsonRealText(cell->value.real);
    default:
        return CString();
    }
}

// Each number kind passes through double, so JsonNumberInt decides every numeric conversion; a
// text gives its leading number, "12abc" reading as 12.
int ResultTable::Int(int row, int col) const
{
    const Cell* cell = CellAt(row, col);
    if (!cell)
        return 0;
    switch (cell->kind) {
    case Kind::Int:
        return JsonNumberInt(static_cast<double>(cell->value.integer));
    case Kind::UInt:
        return JsonNumberInt(static_cast<double>(cell->value.unsignedInt));
    case Kind::Real:
        return JsonNumberInt(cell->value.real);
    case Kind::Bool:
        return cell->value.integer != 0 ? 1 : 0;
    case Kind::Text:
        return _wtoi(m_texts.data() + cell->value.at);
    default:
        return 0;
    }
}

double ResultTable::Real(int row, int col) const
{
    const Cell* cell = CellAt(row, col);
    if (!cell)
        return 0;
    switch (cell->kind) {
    case Kind::Int:
        return static_cast<double>(cell->value.integer);
    case Kind::UInt:
        return static_cast<double>(cell->value.unsignedInt);
    case Kind::Real:
        return cell->value.real;
    case Kind::Bool:
        return cell->value.integer != 0 ? 1.0 : 0.0;
    case Kind::Text:
        return wcstod(m_texts.data() + cell->value.at, nullptr);
    default:
        return 0;
    }
}

// The pointer goes into m_texts: adding text or clearing the table can invalidate it.
const char16_t* ResultTable::TextData(int row, int col) const
{
    const Cell* cell = CellAt(row, col);
    return cell && cell->kind == Kind::Text ? m_texts.data() + cell->value.at : nullptr;
}

void ResultTable::Clear()
{
    m_cells.clear();
    m_rowStart.clear();
    m_texts.clear();
    m_fieldCells = 0;
    m_hasRows = false;
}

// `at` must be the pool's size before the characters were appended. Appending "ab" to an empty
// pool and calling AddText(0) leaves three characters with the zero, so the next text starts at 3.
void ResultTable::AddText(std::size_t at)
{
    m_texts.push_back(u'\0');
    m_cells.push_back({Kind::Text, {.at = at}});
}

void ResultTable::Reserve(std::size_t cells, std::size_t textChars)
{
    m_cells.reserve(cells);
    m_texts.reserve(textChars);
}

void ResultTable::AddJson(const Json::Value& value)
{
    switch (value.type()) {
    case Json::nullValue:
        AddNull();
        return;
    case Json::booleanValue:
        AddBool(value.asBool());
        return;
    case Json::intValue:
        AddInt(value.asInt64());
        return;
    case Json::uintValue:
        AddUInt(value.asUInt64());
        return;
    case Json::realValue:
        AddReal(value.asDouble());
        return;
    case Json::stringValue: {
        const std::size_t at = m_texts.size();
        m_texts += JsonText(value).str();
        AddText(at);
        return;
    }
    default:
        AddOther();
        return;
    }
}

void ResultTable::TakeFrom(Json::Value& reply)
{
    Clear();
    const Json::Value& fields = JsonMember(reply, "flds");
    if (fields.isArray())
        for (const Json::Value& name : fields)
            AddJson(name);
    // Must run before any row cell is added, or row cells would count as field names.
    EndFields();
    const Json::Value& rows = JsonMember(reply, "rows");
    if (rows.isArray()) {
        StartRows();
        for (const Json::Value& row : rows) {
            // An element that is not an array still takes a row, without cells, so row indexes
            // match the reply's.
            StartRow();
            if (row.isArray())
                for (const Json::Value& cell : row)
                    AddJson(cell);
        }
    }
    // The members go only after their cells were copied; removeMember needs an object.
    if (reply.isObject()) {
        reply.removeMember("flds");
        reply.removeMember("rows");
    }
}
