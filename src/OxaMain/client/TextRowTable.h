// The lines of a bill, sale order or receipt handed to a save: an ordered list
// of rows, each an ordered list of texts in the column order of the saving
// operation. The save is told separately how many rows to send.
//
// Integer cells are read with _wtoi, real cells with wcstod (the longest
// numeric prefix, 0 when there is none). A cell past the end of its row reads
// as an empty text, so a short row never reads out of bounds.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

#include <initializer_list>
#include <vector>

class TextRowTable {
public:
    TextRowTable() = default;
    TextRowTable(std::initializer_list<std::vector<CString>> rows);

    // Returns the new row's index.
    int AddRow(std::vector<CString> row);
    // Grows the table and the row as needed; missing cells become empty texts.
    void SetCell(int row, int col, const CString& text);
    void RemoveAll();

    int GetRowCount() const;
    int GetColumnCount(int row) const;
    // Empty for a cell that is not there.
    CString GetCell(int row, int col) const;
    int GetIntCell(int row, int col) const;
    double GetRealCell(int row, int col) const;

private:
    std::vector<std::vector<CString>> m_rows;
};

// How one column of a row becomes a member of an "items" element.
enum class TextCellKind { Int, Real, Text };
struct TextColumn {
    const char* key;
    TextCellKind kind;
};

// Sets request["items"][i] from row i for i below count, column c into member
// columns[c].key (texts as code page 936 bytes). A count of 0 or less leaves the
// request without "items"; a count beyond the table's rows sends only the rows
// that are there.
void PutTextRows(Json::Value& request, const TextRowTable& table, int count,
                 std::initializer_list<TextColumn> columns);
