/*
 * Walks the sheetData rows of a sheet part in document order and hands each cell's value to the
 * SheetFill with its row and column, both counted from one. The cell's type attribute picks the
 * call, and for plain numbers the style decides between a number and a date. Running row and
 * column counters place the elements that carry no reference, so rows and cells have to be visited
 * in order. A bad position, number or string index ends the walk as Damaged, a cell the fill
 * refuses ends it as TooLarge, and cells handed over before that are not taken back here.
 */
#include "XlsxXml.h"

#include <charconv>
#include <cstdlib>

namespace platform::kits::workbook {

namespace {

constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;

// "B12" into column 2, row 12; a reference without its row keeps row as it is.
bool ParseReference(const char* ref, int& row, int& col)
{
    int c = 0, letters = 0;
    // Letters are base 26 digits running from 1 to 26 with no zero: "AA" is 1 * 26 + 1 = 27, and
    // "XFD" is 24 * 676 + 6 * 26 + 4 = 16384, the last column allowed.
    for (; *ref >= 'A' && *ref <= 'Z'; ++ref, ++letters)
        c = c * 26 + (*ref - 'A' + 1);
    if (letters == 0 || letters > 3 || c > kMaxColumn)
        return false;
    int r = 0, digits = 0;
    for (; *ref >= '0' && *ref <= '9'; ++ref, ++digits) {
        r = r * 10 + (*ref - '0');
        // Checked after each digit, so r stays small enough that the next multiplication by ten
        // cannot overflow.
        if (r > kMaxRow)
            return false;
    }
    if (*ref || (digits && r < 1))
        return false;
    // The outputs are written only once the whole reference has passed, so a refused one leaves
    // row and col untouched.
    col = c;
    if (digits)
        row = r;
    return true;
}

// The whole text has to be the number: blanks, a leading '+' or trailing characters fail. For
// "12x" value is already 12 when false is returned, so callers must not rely on it after a
// failure.
bool ParseInt(const char* text, int& value)
{
    const char* end = text + std::strlen(text);
    const auto [at, error] = std::from_chars(text, end, value);
    return error == std::errc() && at == end;
}

bool ParseDouble(const char* text, double& value)
{
    while (*text == ' ')
        ++text;
    const char* end = text + std::strlen(text);
    while (end > text && end[-1] == ' ')
        --end;
    // std::from_chars accepts a leading '-' but no '+', so the plus is stepped over here.
    if (*text == '+')
        ++text;
    const auto [at, error] = std::from_chars(text, end, value);
    return error == std::errc() && at == end;
}

} // namespace

ReadResult ReadSheetPart(const pugi::xml_document& part, const std::vector<std::u16string>& sharedStrings,
                         const std::vector<char>& dateStyles, bool date1904, SheetFill& fill)
{
    // Without a sheetData element this is a null node, the loop does not run and the sheet reads
    // as Ok with no cells.
    const pugi::xml_node data = Child(part.document_element(), "sheetData");
    int row = 0;
    for (pugi::xml_node rowNode = data.first_child(); rowNode; rowNode = rowNode.next_sibling()) {
        if (rowNode.type() != pugi::node_element || !Is(rowNode, "row"))
            continue;
        if (const pugi::xml_attribute r = rowNode.attribute("r")) {
            int given = 0;
            if (!ParseInt(r.value(), given) || given < 1 || given > kMaxRow)
                return ReadResult::Damaged;
            row = given;
        } else {
            // A row without a number follows the one before it: after row 5 it is row 6, and at
            // the start of the sheet it is row 1.
            ++row;
        }
        int col = 0;
        for (pugi::xml_node c = rowNode.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element || !Is(c, "c"))
                continue;
            int cellRow = row;
            const char* ref = nullptr;
            const char* type = "n";
            // Index into dateStyles. Text that does not parse resets it to 0, because ParseInt may
            // have stored a partial number.
            int style = 0;
            for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute()) {
                const char* name = a.name();
                if (name[0] == 'r' && !name[1])
                    ref = a.value();
                else if (name[0] == 't' && !name[1])
                    type = a.value();
                else if (name[0] == 's' && !name[1] && !ParseInt(a.value(), style))
                    style = 0;
            }
            // A reference also moves the column counter, so an unreferenced cell after "D3" lands
            // in column 5. A row in the reference applies to this cell alone, as only cellRow
            // takes it.
            if (ref) {
                if (!ParseReference(ref, cellRow, col))
                    return ReadResult::Damaged;
            } else if (++col > kMaxColumn) {
                return ReadResult::Damaged;
            }
            // Null means that there is no v element. An empty one yields "", which is Damaged as a
            // number but empty text for "str".
            const char* value = nullptr;
            pugi::xml_node inlineString;
            for (pugi::xml_node child = c.first_child(); child; child = child.next_sibling()) {
                if (child.type() != pugi::node_element)
                    continue;
                const char* name = LocalName(child.name());
                if (name[0] == 'v' && !name[1])
                    value = child.child_value();
                else if (name[0] == 'i' && name[1] == 's' && !name[2])
                    inlineString = child;
            }
            bool kept = true;
            // Tested before the missing value check because inline text sits in its own element;
            // with neither element the cell becomes empty text.
            if (std::strcmp(type, "inlineStr") == 0) {
                std::u16string text;
                if (inlineString)
                    AppendItemText(text, inlineString);
                else if (value)
                    AppendUtf8(text, value);
                kept = fill.Text(cellRow, col, std::move(text));
            } else if (!value) {
                continue; // a formula without its cached value, or a styled blank
            } else if (std::strcmp(type, "s") == 0) {
                int index = -1;
                if (!ParseInt(value, index) || index < 0 || static_cast<std::size_t>(index) >= sharedStrings.size())
                    return ReadResult::Damaged;
                kept = fill.Text(cellRow, col, sharedStrings[static_cast<std::size_t>(index)]);
            } else if (std::strcmp(type, "str") == 0) {
                std::u16string text;
                AppendUtf8(text, value);
                kept = fill.Text(cellRow, col, std::move(text));
            } else if (std::strcmp(type, "b") == 0) {
                double flag = 0;
                // Text that is no number counts as false here and does not damage the sheet.
                kept = fill.Boolean(cellRow, col, ParseDouble(value, flag) && flag != 0);
            } else if (std::strcmp(type, "e") == 0) {
                kept = fill.Error(cellRow, col);
            } else if (std::strcmp(type, "d") == 0) {
                double serial = 0;
                if (DateTextSerial(value, serial))
                    kept = fill.Date(cellRow, col, serial);
                else
                    kept = fill.Error(cellRow, col);
            } else {
                // Takes "n", the default for a cell without a type, and also any type not matched
                // above.
                double number = 0;
                if (!ParseDouble(value, number))
                    return ReadResult::Damaged;
                const bool isDate =
                    style >= 0 && static_cast<std::size_t>(style) < dateStyles.size() && dateStyles[style];
                // Only stored numbers take the 1904 shift; the serial from a date text above is
                // passed on as it is.
                if (isDate)
                    kept = fill.Date(cellRow, col, date1904 ? number + k1904Shift : number);
                else
                    kept = fill.Number(cellRow, col, number);
            }
            if (!kept)
                return ReadResult::TooLarge;
        }
    }
    return ReadResult::Ok;
}

} // namespace platform::kits::workbook
