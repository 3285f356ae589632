#pragma once
// What the list exports' tests share: reply objects as the client holds them, and the
// written workbook's sheet read back.
#include <platform/CodePage.h>
#include <platform/kits/WorkbookReader.h>

#include <json/reader.h>
#include <json/value.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace oxa::test {

// A reply object from its JSON text: texts in code page 936.
inline Json::Value ParseJson(const char* text)
{
    Json::Value value;
    Json::Reader().parse(text, value);
    for (const std::string& key : value.getMemberNames()) {
        if (value[key].isString())
            value[key] = platform::ToBytes(platform::Utf8ToWide(value[key].asString()), 936);
    }
    return value;
}

// The cells as read back: texts as they stand, numbers as "#" and their value.
using SheetCells = std::map<std::pair<int, int>, std::string>;

struct ReadBack {
    bool ok = false;
    SheetCells cells; // rows and columns from 1
    int maxRow = 0;
    int maxCol = 0;
};

inline ReadBack ReadSheet(const std::string& path)
{
    platform::kits::WorkbookSheet sheet;
    CString reason;
    ReadBack back;
    back.ok = platform::kits::ReadWorkbook(platform::Utf8ToWide(path), sheet, reason);
    for (int row = 1; row <= sheet.LastRow(); ++row) {
        for (int col = 1; col <= sheet.LastColumn(); ++col) {
            const platform::kits::WorkbookCell& cell = sheet.Cell(row, col);
            if (cell.kind == platform::kits::WorkbookValueKind::Empty)
                continue;
            const std::string text = platform::WideToUtf8(cell.text);
            back.cells[{row, col}] = cell.kind == platform::kits::WorkbookValueKind::Number ? "#" + text : text;
            back.maxRow = std::max(back.maxRow, row);
            back.maxCol = std::max(back.maxCol, col);
        }
    }
    return back;
}

// Row's first columns cells, empty texts where a cell is empty.
inline std::vector<std::string> SheetRow(const ReadBack& sheet, int row, int columns)
{
    std::vector<std::string> out;
    for (int col = 1; col <= columns; ++col) {
        const auto it = sheet.cells.find({row, col});
        out.push_back(it == sheet.cells.end() ? "" : it->second);
    }
    return out;
}

} // namespace oxa::test
