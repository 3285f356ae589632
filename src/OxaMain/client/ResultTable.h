// The result set of a reply ("flds" and "rows") as typed cells, for replies too
// long to become a tree of JSON values: the transport reads it straight from the
// reply's text (CMarlow::ParseTableReply). Every cell reads as the same cell of
// the parsed reply reads through JsonText, JsonInt and JsonReal.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ResultTable {
  public:
    enum class Kind : std::uint8_t { Null, Bool, Int, UInt, Real, Text, Other };

    // The reply's "rows" was an array (possibly empty).
    bool HasRows() const { return m_hasRows; }
    int RowCount() const { return static_cast<int>(m_rowStart.size()); }
    int CellCount(int row) const;
    int FieldCount() const { return static_cast<int>(m_fieldCells); }
    // The names of "flds" joined by ",", as CMVGetJsonData::JoinFieldNames joins a reply's.
    CString JoinedFieldNames() const;

    // A cell that is not there (row or column out of range) reads as a null.
    Kind KindAt(int row, int col) const;
    bool IsNull(int row, int col) const { return KindAt(row, col) == Kind::Null; }
    CString Text(int row, int col) const;
    int Int(int row, int col) const;
    double Real(int row, int col) const;
    // The characters of a text cell, ended by a zero; null for any other cell.
    const char16_t* TextData(int row, int col) const;

    void Clear();
    // The result set of a parsed reply, moved out of it: "flds" and "rows" leave the reply.
    void TakeFrom(Json::Value& reply);

    // ---- building, in reading order: the fields' cells, EndFields, then row by row ----
    void EndFields() { m_fieldCells = m_cells.size(); }
    void StartRows() { m_hasRows = true; }
    void StartRow() { m_rowStart.push_back(m_cells.size()); }
    void AddNull() { m_cells.push_back({Kind::Null, {}}); }
    void AddBool(bool value) { m_cells.push_back({Kind::Bool, {.integer = value ? 1 : 0}}); }
    void AddInt(std::int64_t value) { m_cells.push_back({Kind::Int, {.integer = value}}); }
    void AddUInt(std::uint64_t value) { m_cells.push_back({Kind::UInt, {.unsignedInt = value}}); }
    void AddReal(double value) { m_cells.push_back({Kind::Real, {.real = value}}); }
    void AddOther() { m_cells.push_back({Kind::Other, {}}); }
    // A text cell of the characters appended to TextPool() since `at`.
    std::u16string& TextPool() { return m_texts; }
    void AddText(std::size_t at);
    void Reserve(std::size_t cells, std::size_t textChars);

  private:
    struct Cell {
        Kind kind;
        union {
            std::int64_t integer;
            std::uint64_t unsignedInt;
            double real;
            std::size_t at; // into m_texts, the text ended by a zero
        } value;
    };
    const Cell* CellAt(int row, int col) const;
    std::u16string_view TextOf(const Cell& cell) const;
    void AddJson(const Json::Value& value);

    std::vector<Cell> m_cells; // the fields' cells, then every row's
    std::vector<std::size_t> m_rowStart;
    std::u16string m_texts;
    std::size_t m_fieldCells = 0;
    bool m_hasRows = false;
};
