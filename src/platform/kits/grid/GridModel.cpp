/*
 * Keeps the cells in one block, row after row: index 0 and 1 are the header rows, data row r is at
 * index r + 1, and column 0 holds the row headers. Row layers, heights, resize flags and row
 * merges run parallel to it, so whatever changes the number of rows must change them all, and the
 * spans too. A numeric cell stores a rounded number and is formatted when its text is read; other
 * cells store the text itself. New cells take their look from the sheet, column and row layers.
 * Sorting compares keys built beforehand and then moves the cells in place.
 */
#include "GridModel.h"

#include <platform/ui/Gdi.h>

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <unordered_map>

namespace platform::kits::grid {

namespace {

constexpr int kDefaultColWidth = 64;
// Written before Currency amounts and skipped when a number is read back.
constexpr char16_t kYuan = u'\uFFE5';

} // namespace

// The object owns the GDI font and its destructor deletes it. Creation can fail, so the handle may
// be null.
GridFont::GridFont(const LOGFONTW& font) : m_font(CreateFontIndirectW(&font)) {}

// One empty part for the whole run of the program, so a reference to it never goes stale.
const CellRare& Cell::NoRare()
{
    static const CellRare none;
    return none;
}

// Gives the part that may be written to: made on first use, and copied first if another cell
// shares it. Without the copy a write to one cell would show in all cells that share the part.
// Call it only to write, since even a mere look would split a shared part.
CellRare& Cell::Rare()
{
    if (!m_rare)
        m_rare = std::make_shared<CellRare>();
    else if (m_rare.use_count() > 1)
        m_rare = std::make_shared<CellRare>(*m_rare); // this cell's own from now on
    return *m_rare;
}

// A write of what the cell already has changes nothing, so a shared part stays shared.
void Cell::SetTag(std::u16string_view tag)
{
    if (Tag() != tag)
        Rare().tag.assign(tag);
}

void Cell::SetFont(FontPtr font)
{
    if (Font() != font)
        Rare().font = std::move(font);
}

// The side is an index from 0 to 3 into the cell's borders, in the order of the layer's border
// bits.
void Cell::SetBorder(int side, const Border& border)
{
    const Border& now = BorderAt(side);
    if (now.style != border.style || now.colour != border.colour)
        Rare().borders[side] = border;
}

GridFont::~GridFont()
{
    if (m_font)
        DeleteObject(m_font);
}

// Rounds halves away from zero. Infinity and NaN become 0, and the decimals are held to 0 to 15,
// the size of the table.
double RoundTo(double value, int decimals)
{
    if (!std::isfinite(value))
        return 0;
    // Powers of ten as pow gives them, exact up to 10^15.
    static constexpr double kScale[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double scale = kScale[std::clamp(decimals, 0, 15)];
    const double scaled = value * scale;
    // A whole number below 10^15 is its own 15-digit text: most amounts of a list.
    if (std::fabs(scaled) < 1e15 && scaled == std::trunc(scaled))
        return std::round(scaled) / scale;
    // Through 15 significant digits ("%.15g" and back), so that 1.005 rounds as it is written.
    char buffer[64];
    // 1.005 with two decimals scales to 100.49999999999999, which would round down to 1. Fifteen
    // digits write it as 100.5, which rounds to 101 and gives 1.01. to_chars writes no terminator,
    // so its end pointer bounds the reading.
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, scaled, std::chars_format::general, 15).ptr;
    double written = 0;
    std::from_chars(buffer, end, written);
    return std::round(written) / scale;
}

// Puts the parts together in a fixed order: minus, currency sign, grouped whole digits, decimals,
// percent sign. ParseCellNumber skips the signs and separators again, so a formatted number can be
// read back.
std::u16string FormatCellNumber(const CellType& type, double value)
{
    const SS_CELLTYPE& s = type.spec;
    const int decimals = std::clamp(s.decimals, 0, 15);
    // Rounded before the sign is looked at: -0.004 with two decimals becomes a zero, which is not
    // below 0, and shows as 0.00 without a minus.
    value = RoundTo(value, decimals);
    // Enough for the largest double: 309 digits, the point and 15 decimals make 325 characters.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
    std::u16string digits;
    for (const char* p = buffer; *p; ++p)
        digits.push_back(*p == '.' ? s.point : static_cast<char16_t>(*p));
    // Where the whole part ends: "1234.50" has 7 characters, and 7 - 2 - 1 = 4 leaves "1234".
    // Without decimals there is no point and the whole text counts.
    const std::size_t point = decimals > 0 ? digits.size() - static_cast<std::size_t>(decimals) - 1 : digits.size();
    std::u16string whole = digits.substr(0, point);
    if (s.showSeparator && s.separator) {
        // Works from the right, so that an insertion does not shift the places still to come:
        // "1234567" becomes "1234,567" and then "1,234,567".
        for (std::size_t i = whole.size(); i > 3; i -= 3)
            whole.insert(i - 3, 1, s.separator);
    }
    std::u16string out;
    if (value < 0)
        out.push_back(u'-');
    if (s.kind == SSCellKind::Currency && s.showSymbol)
        out.push_back(kYuan);
    out += whole;
    out += digits.substr(point);
    // The value is not multiplied: 12.5 with one decimal shows as 12.5%.
    if (s.kind == SSCellKind::Percent)
        out.push_back(u'%');
    return out;
}

// Returns no value for a blank text, for one with anything left over after the number, and for one
// that is not finite.
std::optional<double> ParseCellNumber(const CellType& type, std::u16string_view text)
{
    // The text without blanks, currency and percent signs and separators, the point as '.',
    // other characters than ASCII as '?' (an amount's text stays within the string's own buffer).
    std::string narrow;
    for (char16_t c : text) {
        // Separators are dropped wherever they stand, without a look at the grouping: with ',' as
        // separator "1,2,3" reads as 123.
        if (c == u' ' || c == kYuan || c == u'%' || (type.spec.separator && c == type.spec.separator))
            continue;
        const char16_t plain = c == type.spec.point ? u'.' : c;
        // No number contains a '?', so a foreign character makes the whole text fail instead of
        // being cut off.
        narrow.push_back(plain < 0x80 ? static_cast<char>(plain) : '?');
    }
    if (narrow.empty())
        return std::nullopt;
    // The scan below and strtod both rely on the terminating null that c_str guarantees.
    const char* const begin = narrow.c_str();
    const char* const last = begin + narrow.size();
    // Digits with at most one point read alike through strtod and from_chars; the quicker one then.
    const char* p = begin + (begin[0] == '-' ? 1 : 0);
    const char* const digits = p;
    while (*p >= '0' && *p <= '9')
        ++p;
    // At least one digit must come before the point. Forms such as ".5", "+5" or "1e3" are left to
    // strtod.
    bool simple = p > digits;
    if (simple && *p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
    }
    double value = 0;
    // The scan has already shown that the text is digits up to its end, so only the error code is
    // checked. A number out of range fails here and goes through strtod to the checks below.
    if (!(simple && p == last && std::from_chars(begin, last, value).ec == std::errc())) {
        char* end = nullptr;
        value = std::strtod(begin, &end);
        if (end != last)
            return std::nullopt;
    }
    // strtod also reads "inf" and "nan" and turns "1e999" into infinity.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

GridModel::GridModel()
{
    Resize();
    // The header rows get heights of their own, so that a later change of the default height
    // leaves them alone. Resize must have made the entries first.
    m_rowHeights[0] = m_rowHeights[1] = m_defaultRowHeight;
}

void GridModel::SetRows(long rows)
{
    m_rows = std::max(0L, rows);
    Resize();
}

void GridModel::SetCols(long cols)
{
    m_cols = std::max(0L, cols);
    Resize();
}

// Brings the block and everything parallel to it to the present number of rows and columns,
// keeping the cells that both shapes have. m_rows and m_cols are set before the call; m_shapedCols
// still holds the width the block was built with.
void GridModel::Resize()
{
    const auto rowCount = static_cast<std::size_t>(RowIndexCount());
    const auto colCount = static_cast<std::size_t>(m_cols + 1);
    // Taken from the block itself, as m_rows already has the new number. The first call finds no
    // shape and so no old rows.
    const std::size_t oldRows = m_shapedCols > 0 ? m_cells.size() / m_shapedCols : 0;
    const bool sameCols = colCount == m_shapedCols;
    // The layers come before the cells, because NewCell reads them.
    m_colLayers.resize(colCount);
    m_rowLayers.resize(rowCount);
    if (!sameCols) {
        // Every row takes the new columns: the cells both shapes have are kept.
        decltype(m_cells) reshaped;
        reshaped.reserve(rowCount * colCount);
        // Cell c of row i moves from i * old width + c to i * new width + c. Going from 4 to 6
        // stored columns, row 2 starts at 12 instead of 8.
        for (std::size_t i = 0; i < rowCount; ++i)
            for (std::size_t c = 0; c < colCount; ++c)
                reshaped.push_back(i < oldRows && c < m_shapedCols
                                       ? std::move(m_cells[i * m_shapedCols + c])
                                       : NewCell(static_cast<long>(c), static_cast<long>(i)));
        m_cells.swap(reshaped);
    } else if (rowCount < oldRows) {
        m_cells.erase(m_cells.begin() + static_cast<std::ptrdiff_t>(rowCount * colCount), m_cells.end());
    } else if (rowCount > oldRows) {
        // With the columns unchanged only the new rows need cells; the block at least doubles,
        // so that growing a grid row by row stays linear.
        if (m_cells.capacity() < rowCount * colCount)
            m_cells.reserve(std::max(rowCount * colCount, 2 * m_cells.capacity()));
        // A data row added by growth has no look of its own yet: every one is the same row of cells.
        std::vector<Cell> added;
        for (std::size_t i = oldRows; i < rowCount; ++i) {
            // Header rows take other layers than data rows, and a row with a look of its own
            // differs from the rest, so both are built cell by cell.
            if (i >= 2 && m_rowLayers[i].parts == 0) {
                if (added.empty())
                    for (std::size_t c = 0; c < colCount; ++c)
                        added.push_back(NewCell(static_cast<long>(c), static_cast<long>(i)));
                m_cells.insert(m_cells.end(), added.begin(), added.end());
                continue;
            }
            for (std::size_t c = 0; c < colCount; ++c)
                m_cells.push_back(NewCell(static_cast<long>(c), static_cast<long>(i)));
        }
    }
    m_shapedCols = colCount;
    // -1 stands for the default height; a height of 0 is a real one.
    m_rowHeights.resize(rowCount, -1);
    m_rowResize.resize(rowCount, 0);
    rowMerge.resize(rowCount, SS_MERGE_NONE);
    m_colWidths.resize(colCount, kDefaultColWidth);
    m_colResize.resize(colCount, 0);
    colMerge.resize(colCount, SS_MERGE_NONE);
    // Only a smaller grid can leave a span outside it.
    if (rowCount < oldRows || !sameCols)
        std::erase_if(m_spans, [&](const Span& s) { return s.col > m_cols || s.index >= RowIndexCount(); });
}

namespace {

// Copies only the parts the layer has set, so a layer laid on later overrides an earlier one just
// where it says something.
void TakeLook(Cell& cell, const Layer& layer)
{
    const Cell& look = layer.cell;
    if (layer.parts & kLookType)
        cell.type = look.type;
    if (layer.parts & kLookColours) {
        cell.back = look.back;
        cell.fore = look.fore;
    }
    if (layer.parts & kLookFont)
        cell.SetFont(look.Font());
    // The four border bits follow one another from kLookBorderLeft, so side 2 is that bit shifted
    // by two.
    for (int side = 0; side < 4; ++side)
        if (layer.parts & (kLookBorderLeft << side))
            cell.SetBorder(side, look.BorderAt(side));
}

} // namespace

// Lays the sheet, then the column, then the row over an empty cell, so the row wins where they
// differ. A header cell in column 0 takes only column 0's layer, one in a header row only that
// row's, and the corner cells none.
Cell GridModel::NewCell(long col, long index) const
{
    // Column -1 names the data columns, row -1 the data rows: headers take only their own row's or column's.
    const bool dataCol = col >= 1;
    const bool dataRow = index >= 2;
    Cell cell;
    if (dataCol && dataRow)
        TakeLook(cell, m_sheet);
    if (dataRow && static_cast<std::size_t>(col) < m_colLayers.size())
        TakeLook(cell, m_colLayers[static_cast<std::size_t>(col)]);
    if (dataCol && static_cast<std::size_t>(index) < m_rowLayers.size())
        TakeLook(cell, m_rowLayers[static_cast<std::size_t>(index)]);
    return cell;
}

// Row 0 gives 0, the second header row 1, data rows 1 to m_rows give 2 to m_rows + 1. Anything
// else gives -1, which callers must test before they use it as an index.
long GridModel::RowIndex(long row) const
{
    if (row == 0)
        return 0;
    if (row == SS_HEADER_ROW2)
        return 1;
    if (row >= 1 && row <= m_rows)
        return row + 1;
    return -1;
}

// The reverse of RowIndex, without a range check: index 2 is row 1.
long GridModel::RowOfIndex(long index) const
{
    return index == 0 ? 0 : index == 1 ? SS_HEADER_ROW2 : index - 1;
}

// The second header row has its cells all the time, but is shown only with two header rows or
// more.
bool GridModel::IsRowShown(long index) const
{
    return index != 1 || m_headerRows >= 2;
}

// Null for a row or column outside the grid. The pointer leads into the cell block, so inserting,
// deleting or resizing may leave it stale, and after a sort it points to another row's contents.
Cell* GridModel::At(long col, long row)
{
    const long index = RowIndex(row);
    return index < 0 || !ValidCol(col) ? nullptr : &AtIndex(col, index);
}

const Cell* GridModel::At(long col, long row) const
{
    const long index = RowIndex(row);
    return index < 0 || !ValidCol(col) ? nullptr : &AtIndex(col, index);
}

// A numeric cell keeps only the number, rounded to its decimals, and a text that cannot be read as
// one leaves it without a value. Other cells keep only the text. The half not in use is emptied,
// because RowEmpty and SortRows look at both.
void GridModel::SetText(Cell& cell, std::u16string_view text)
{
    if (cell.type && cell.type->IsNumeric()) {
        const auto value = ParseCellNumber(*cell.type, text);
        cell.value = value ? std::optional(RoundTo(*value, cell.type->spec.decimals)) : std::nullopt;
        cell.text.clear();
        return;
    }
    cell.value.reset();
    cell.text.assign(text);
}

std::u16string GridModel::TextOf(const Cell& cell)
{
    if (cell.type && cell.type->IsNumeric())
        return cell.value ? FormatCellNumber(*cell.type, *cell.value) : std::u16string();
    return cell.text;
}

// The text is read while the old type still holds and then stored under the new one. Changing to a
// numeric type thus turns "12" into 12 and loses a text that is no number.
void GridModel::SetType(Cell& cell, const TypePtr& type)
{
    const std::u16string text = TextOf(cell);
    cell.type = type;
    SetText(cell, text);
}

// Clears contents, looks, spans and merges. The number of rows and columns and their sizes stay.
void GridModel::ClearAll()
{
    // Plain empty cells will do instead of NewCell, since all the layers are cleared as well.
    for (Cell& cell : m_cells)
        cell = Cell{};
    m_spans.clear();
    m_sheet = Layer{};
    std::fill(m_colLayers.begin(), m_colLayers.end(), Layer{});
    std::fill(m_rowLayers.begin(), m_rowLayers.end(), Layer{});
    std::fill(rowMerge.begin(), rowMerge.end(), SS_MERGE_NONE);
    std::fill(colMerge.begin(), colMerge.end(), SS_MERGE_NONE);
    defaultBack = 0xFFFFFF;
    defaultFore = 0x000000;
    defaultFont.reset();
    locked = false;
}

// Inserts before the given row; m_rows + 1 is allowed and appends. Every array parallel to the
// rows is widened at the same place, or heights and looks would slip against their cells.
bool GridModel::InsertRows(long row, long count)
{
    if (row < 1 || row > m_rows + 1 || count <= 0)
        return false;
    // The index in the block: inserting before row 3 starts at index 4, past the two header rows
    // and rows 1 and 2.
    const auto at = static_cast<std::ptrdiff_t>(row + 1);
    // New rows have no row look of their own: they take their columns'.
    m_rowLayers.insert(m_rowLayers.begin() + at, static_cast<std::size_t>(count), Layer{});
    // Every inserted row is the same row of cells, as the rows growth adds.
    std::vector<Cell> inserted;
    // Built after the empty row layer has been put in, so NewCell finds no row look at this index.
    for (long c = 0; c <= m_cols; ++c)
        inserted.push_back(NewCell(c, static_cast<long>(at)));
    std::vector<Cell> fresh;
    fresh.reserve(static_cast<std::size_t>(count) * m_shapedCols);
    for (long k = 0; k < count; ++k)
        fresh.insert(fresh.end(), inserted.begin(), inserted.end());
    const auto cols = static_cast<std::ptrdiff_t>(m_shapedCols);
    m_cells.insert(m_cells.begin() + at * cols, std::make_move_iterator(fresh.begin()),
                   std::make_move_iterator(fresh.end()));
    m_rowHeights.insert(m_rowHeights.begin() + at, static_cast<std::size_t>(count), -1);
    m_rowResize.insert(m_rowResize.begin() + at, static_cast<std::size_t>(count), 0);
    rowMerge.insert(rowMerge.begin() + at, static_cast<std::size_t>(count), SS_MERGE_NONE);
    m_rows += count;
    // Spans that start at or below the new rows move down with their cells. One that starts above
    // keeps its place and size, even if it reaches across.
    for (Span& s : m_spans)
        if (s.index >= at)
            s.index += count;
    return true;
}

bool GridModel::DeleteRows(long row, long count)
{
    if (row < 1 || row > m_rows || count <= 0)
        return false;
    // Cut to the rows that exist: in a grid of 10 rows, deleting 5 from row 8 takes 3.
    count = std::min(count, m_rows - row + 1);
    const auto at = static_cast<std::ptrdiff_t>(row + 1);
    const auto cols = static_cast<std::ptrdiff_t>(m_shapedCols);
    m_cells.erase(m_cells.begin() + at * cols, m_cells.begin() + (at + count) * cols);
    m_rowLayers.erase(m_rowLayers.begin() + at, m_rowLayers.begin() + at + count);
    m_rowHeights.erase(m_rowHeights.begin() + at, m_rowHeights.begin() + at + count);
    m_rowResize.erase(m_rowResize.begin() + at, m_rowResize.begin() + at + count);
    rowMerge.erase(rowMerge.begin() + at, rowMerge.begin() + at + count);
    m_rows -= count;
    // Removed before the others are shifted; after it a span from further down could have moved
    // into the deleted range and be taken for one of its own.
    std::erase_if(m_spans, [&](const Span& s) { return s.index >= at && s.index < at + count; });
    for (Span& s : m_spans)
        if (s.index >= at + count)
            s.index -= count;
    return true;
}

// Copies or moves a block of data cells together with the spans that start in it. Corners may be
// given in either order, and SS_ALL as the first column or row takes the whole range and ignores
// the second. Whatever does not fit entirely is refused before anything has changed.
bool GridModel::CopyBlock(long col, long row, long col2, long row2, long destCol, long destRow, bool move)
{
    if (col == SS_ALL) {
        col = 1;
        col2 = m_cols;
    }
    if (row == SS_ALL) {
        row = 1;
        row2 = m_rows;
    }
    if (col > col2)
        std::swap(col, col2);
    if (row > row2)
        std::swap(row, row2);
    if (row < 1 || row2 > m_rows || !ValidCol(col) || !ValidCol(col2))
        return false;
    const long cols = col2 - col + 1;
    const long rows = row2 - row + 1;
    if (destRow < 1 || destRow + rows - 1 > m_rows || !ValidCol(destCol) || !ValidCol(destCol + cols - 1))
        return false;
    // Through a copy, so that overlapping blocks move as a whole.
    std::vector<Cell> block;
    block.reserve(static_cast<std::size_t>(cols * rows));
    for (long r = row; r <= row2; ++r)
        for (long c = col; c <= col2; ++c) {
            Cell& cell = AtIndex(c, r + 1);
            block.push_back(cell);
            // The source is emptied while it is being read, before any cell is written. Where both
            // blocks overlap, the new contents therefore come last and stay.
            if (move)
                cell = Cell{};
        }
    std::size_t k = 0;
    for (long r = 0; r < rows; ++r)
        for (long c = 0; c < cols; ++c)
            AtIndex(destCol + c, destRow + r + 1) = block[k++];
    // Spans inside the block go with it.
    std::vector<Span> carried;
    // Collected before any span is removed, with the places they will have. For a block from row 3
    // to row 7, a span at index 4 goes to 4 - 3 + 7 = 8, the index of row 7.
    for (const Span& s : m_spans)
        if (s.col >= col && s.col <= col2 && s.index >= row + 1 && s.index <= row2 + 1)
            carried.push_back({s.col - col + destCol, s.index - row + destRow, s.cols, s.rows});
    if (move)
        std::erase_if(m_spans, [&](const Span& s) {
            return s.col >= col && s.col <= col2 && s.index >= row + 1 && s.index <= row2 + 1;
        });
    // Old spans at the destination give way. The carried ones are added only afterwards, or they
    // would be removed here too.
    std::erase_if(m_spans, [&](const Span& s) {
        return s.col >= destCol && s.col < destCol + cols && s.index >= destRow + 1 && s.index < destRow + 1 + rows;
    });
    m_spans.insert(m_spans.end(), carried.begin(), carried.end());
    return true;
}

int GridModel::RowHeight(long index) const
{
    if (!IsRowShown(index))
        return 0;
    const int h = m_rowHeights[static_cast<std::size_t>(index)];
    return h < 0 ? m_defaultRowHeight : h;
}

void GridModel::SetAllRowHeights(int pixels)
{
    // The data rows; header rows keep their own heights.
    m_defaultRowHeight = std::max(0, pixels);
    // -1 makes every data row follow the new default, so heights set for single rows are lost.
    std::fill(m_rowHeights.begin() + 2, m_rowHeights.end(), -1);
}

const Span* GridModel::SpanAt(long col, long row) const
{
    const long index = RowIndex(row);
    return index < 0 ? nullptr : SpanAtIndex(col, index);
}

// Finds a span from any cell it covers, not just its first. Spans are searched in order and the
// first match counts.
const Span* GridModel::SpanAtIndex(long col, long index) const
{
    for (const Span& s : m_spans)
        if (col >= s.col && col < s.col + s.cols && index >= s.index && index < s.index + s.rows)
            return &s;
    return nullptr;
}

// The first column of the span with a width, or -1 if all of them are hidden.
long GridModel::FirstShownCol(const Span& span) const
{
    for (long c = span.col; c < span.col + span.cols && c <= m_cols; ++c)
        if (ColWidth(c) > 0)
            return c;
    return -1;
}

// Finds the run of neighbouring cells with the same text around a column, as first and last
// column. An empty text never joins, so its cell stands alone. Called with a header or data index,
// not a row number.
std::pair<long, long> GridModel::MergedCols(long col, long index) const
{
    const int mode = rowMerge[static_cast<std::size_t>(index)];
    const std::u16string text = TextOf(AtIndex(col, index));
    if (mode == SS_MERGE_NONE || text.empty())
        return {col, col};
    // Restricted: a join never crosses a join boundary of the row above.
    auto joins = [&](long a, long b) {
        if (TextOf(AtIndex(a, index)) != TextOf(AtIndex(b, index)))
            return false;
        // Asks the row above for its own run, which may in turn ask the next one up. Index 0 is
        // never asked. If the row above joins columns 1 and 2 but not 3, three equal texts below
        // join only as 1 and 2, with 3 on its own.
        if (mode == SS_MERGE_RESTRICTED && index > 0 && IsRowShown(index - 1) && index - 1 != 0 &&
            rowMerge[static_cast<std::size_t>(index - 1)] != SS_MERGE_NONE) {
            const auto above = MergedCols(a, index - 1);
            return b >= above.first && b <= above.second;
        }
        return true;
    };
    long first = col;
    while (first > 0 && joins(first - 1, first))
        --first;
    long last = col;
    while (last < m_cols && joins(last, last + 1))
        ++last;
    return {first, last};
}

// Column 0 does not count, so a row with nothing but a row header is empty.
bool GridModel::RowEmpty(long index) const
{
    for (long c = 1; c <= m_cols; ++c) {
        const Cell& cell = AtIndex(c, index);
        if (!cell.text.empty() || cell.value)
            return false;
    }
    return true;
}

// Sorts the data rows by one column in three steps: a key per row, a sorted list of row numbers,
// then the move of the cells. Only the cells from column 1 on move. Heights, row layers, row
// merges and spans stay at their places.
void GridModel::SortRows(long col, bool ascending)
{
    if (!ValidCol(col) || m_rows < 2)
        return;
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    struct Key {
        bool empty;
        std::optional<double> number;
        int text = -1; // into sortKeys; -1 for a blank text
    };
    // One collation key per distinct text: lists repeat their units and kinds.
    std::vector<QCollatorSortKey> sortKeys;
    std::unordered_map<std::u16string, int> known;
    std::vector<Key> keys;
    keys.reserve(static_cast<std::size_t>(m_rows));
    for (long i = 2; i < RowIndexCount(); ++i) {
        const Cell& cell = AtIndex(col, i);
        Key k{RowEmpty(i), cell.value};
        if (!k.number && !cell.text.empty()) {
            // The index offered is the place the next key will get, and it is used only if the
            // text is new. A known text returns the index of its earlier key.
            auto [it, added] = known.try_emplace(cell.text, static_cast<int>(sortKeys.size()));
            if (added)
                sortKeys.push_back(
                    collator.sortKey(QString::fromUtf16(cell.text.data(), static_cast<qsizetype>(cell.text.size()))));
            k.text = it->second;
        }
        keys.push_back(k);
    }
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so rows with equal keys keep their present order, ascending or descending: a result
    // of 0 counts as not before in both directions.
    std::stable_sort(order.begin(), order.end(), [&](int ia, int ib) {
        const Key& a = keys[static_cast<std::size_t>(ia)];
        const Key& b = keys[static_cast<std::size_t>(ib)];
        // Decided before the direction is applied, so empty rows end up last in a descending sort
        // as well.
        if (a.empty != b.empty)
            return b.empty; // empty rows last, either way
        if (a.empty)
            return false;
        const bool blankA = !a.number && a.text < 0;
        const bool blankB = !b.number && b.text < 0;
        int result;
        if (blankA || blankB)
            result = blankA == blankB ? 0 : (blankA ? 1 : -1); // a blank key after the others
        else if (a.number && b.number)
            result = *a.number < *b.number ? -1 : (*a.number > *b.number ? 1 : 0);
        else if (a.number || b.number)
            result = a.number ? -1 : 1; // numbers before texts
        else
            result = sortKeys[static_cast<std::size_t>(a.text)].compare(sortKeys[static_cast<std::size_t>(b.text)]);
        // Descending turns the whole comparison round: texts come before numbers, and rows with a
        // blank key but other contents come first.
        return ascending ? result < 0 : result > 0;
    });
    // Row k takes the cells of row order[k], column 0 (the row headers) left in place. Moved
    // cycle by cycle through one row held aside, so that a long list needs no second copy.
    const std::size_t cols = m_shapedCols;
    auto moveRow = [&](Cell* to, Cell* from) { std::move(from + 1, from + cols, to + 1); };
    // Sort positions start at 0 for data row 1, which lies behind the two header rows.
    auto rowAt = [&](std::size_t k) { return &m_cells[(k + 2) * cols]; };
    std::vector<Cell> held(cols);
    std::vector<bool> placed(keys.size(), false);
    // Each pass follows one closed cycle. With the order 2, 0, 1, row 0 is held aside, then 0
    // takes row 2, 2 takes row 1, and 1 takes the held row. Rows already placed or staying where
    // they are get skipped.
    for (std::size_t start = 0; start < keys.size(); ++start) {
        if (placed[start] || static_cast<std::size_t>(order[start]) == start)
            continue;
        moveRow(held.data(), rowAt(start));
        std::size_t k = start;
        for (;;) {
            const auto from = static_cast<std::size_t>(order[k]);
            placed[k] = true;
            // The cycle is back at its start, whose cells have been overwritten by now, so the
            // last place takes them from the held row.
            if (from == start) {
                moveRow(rowAt(k), held.data());
                break;
            }
            moveRow(rowAt(k), rowAt(from));
            k = from;
        }
    }
}

} // namespace platform::kits::grid
