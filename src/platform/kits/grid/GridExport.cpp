// The grid's own export: what it shows, as one sheet of an .xlsx file.
#include "GridState.h"

#include <platform/kits/SheetWriter.h>

#include <vector>

using namespace platform::kits::grid;

namespace {

bool RowBlank(const GridModel& m, long index)
{
    for (long c = 0; c <= m.Cols(); ++c)
        if (!GridModel::TextOf(m.AtIndex(c, index)).empty())
            return false;
    return true;
}

void WriteCell(platform::kits::SheetWriter& sheet, int row, int col, const Cell& cell)
{
    const SSCellKind kind = cell.type ? cell.type->spec.kind : SSCellKind::Edit;
    if (kind == SSCellKind::Button || kind == SSCellKind::CheckBox || kind == SSCellKind::Picture)
        return; // they show no data
    if (cell.type && cell.type->IsNumeric()) {
        if (cell.value) {
            // As the cell shows it (a percent cell's 12.50 for 12.50%), without the symbols.
            const SS_CELLTYPE& t = cell.type->spec;
            sheet.SetNumber(row, col, *cell.value, t.decimals, t.showSeparator);
        }
        return;
    }
    sheet.SetText(row, col, cell.text);
}

} // namespace

BOOL SSExportToExcel(HWND grid, const char16_t* path, const char16_t* sheetName, const char16_t*)
{
    GridState* s = GridOf(grid);
    if (!s || !path || !*path)
        return FALSE;
    const GridModel& m = s->model;
    // The rows shown: header rows, then data rows less the empty ones at the end.
    long lastData = m.RowIndexCount() - 1;
    while (lastData >= 2 && RowBlank(m, lastData))
        --lastData;
    std::vector<long> rows;
    for (long index = 0; index <= lastData; ++index)
        if (m.RowHeight(index) > 0)
            rows.push_back(index);
    std::vector<long> cols;
    for (long c = 0; c <= m.Cols(); ++c)
        if (m.ColWidth(c) > 0)
            cols.push_back(c);
    auto position = [](const std::vector<long>& shown, long value) {
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i] >= value)
                return static_cast<int>(i);
        return static_cast<int>(shown.size());
    };

    platform::kits::SheetWriter sheet;
    if (sheetName)
        sheet.SetSheetName(sheetName);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < cols.size(); ++c) {
            // A span whose first columns are hidden shows its text in its first shown column.
            const Span* span = m.SpanAtIndex(cols[c], rows[r]);
            const bool anchorHidden = span && span->index == rows[r] && span->col != cols[c] &&
                                      m.FirstShownCol(*span) == cols[c];
            WriteCell(sheet, static_cast<int>(r), static_cast<int>(c),
                      m.AtIndex(anchorHidden ? span->col : cols[c], rows[r]));
        }
    for (std::size_t c = 0; c < cols.size(); ++c)
        sheet.SetColumnWidth(static_cast<int>(c), m.ColWidth(cols[c]) / 7.0);
    // Spans, and the joined cells of merged rows, as merged ranges of what is written.
    for (const Span& span : m.Spans()) {
        const int firstRow = position(rows, span.index);
        const int firstCol = position(cols, span.col);
        const int lastRow = position(rows, span.index + span.rows) - 1;
        const int lastCol = position(cols, span.col + span.cols) - 1;
        if (firstRow < static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(firstRow)] == span.index &&
            firstCol < static_cast<int>(cols.size()) && cols[static_cast<std::size_t>(firstCol)] < span.col + span.cols &&
            (lastCol > firstCol || lastRow > firstRow))
            sheet.Merge(firstRow, firstCol, lastRow, lastCol);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (m.rowMerge[static_cast<std::size_t>(rows[r])] == SS_MERGE_NONE)
            continue;
        for (std::size_t c = 0; c < cols.size(); ++c) {
            const auto [first, last] = m.MergedCols(cols[c], rows[r]);
            if (first == cols[c] && last > first && !m.SpanAtIndex(cols[c], rows[r]))
                sheet.Merge(static_cast<int>(r), static_cast<int>(c), static_cast<int>(r),
                            position(cols, last + 1) - 1);
        }
    }
    return sheet.Save(CString(path)) ? TRUE : FALSE;
}
