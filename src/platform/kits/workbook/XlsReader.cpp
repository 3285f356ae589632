/*
 * Reads a binary .xls through FreeXL. The order of calls matters: open, test for a password,
 * select a worksheet, ask its dimensions, then fetch the cells, as the last two steps work on the
 * selected sheet. Each cell goes to SheetFill by its type, and the first refusal there ends the
 * read as TooLarge.
 */
#include "WorkbookParts.h"

#include <freexl.h>

namespace platform::kits::workbook {

namespace {

// Closes the handle on every return path of ReadXls; a handle still null is left alone.
class XlsHandle {
  public:
    ~XlsHandle()
    {
        if (handle)
            freexl_close(handle);
    }
    const void* handle = nullptr;
};

ReadResult FromOpenError(int error)
{
    switch (error) {
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return ReadResult::NotWorkbook;
    // Running out of memory is reported as a file that is too large.
    case FREEXL_INSUFFICIENT_MEMORY:
        return ReadResult::TooLarge;
    default:
        return ReadResult::Damaged;
    }
}

} // namespace

ReadResult ReadXls(const std::string& nativePath, WorkbookSheet& sheet, const WorkbookLimits& limits)
{
    XlsHandle xls;
    if (const int error = freexl_open(nativePath.c_str(), &xls.handle); error != FREEXL_OK)
        return FromOpenError(error);
    unsigned int password = 0;
    // Tested before any sheet is selected, so a protected file gets its own reason rather than
    // Damaged.
    if (freexl_get_info(xls.handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED)
        return ReadResult::Encrypted;
    // The first worksheet stands for the active one.
    if (freexl_select_active_worksheet(xls.handle, 0) != FREEXL_OK)
        return ReadResult::Damaged;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(xls.handle, &rows, &columns) != FREEXL_OK)
        return ReadResult::Damaged;
    SheetFill fill(sheet, limits);
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(xls.handle, r, c, &value) != FREEXL_OK)
                return ReadResult::Damaged;
            // FreeXL counts from 0 and the sheet from 1: its cell (0, 0) is stored at (1, 1).
            const int row = static_cast<int>(r) + 1, col = c + 1;
            bool kept = true;
            switch (value.type) {
            case FREEXL_CELL_INT:
                kept = fill.Number(row, col, value.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                kept = fill.Number(row, col, value.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                // A null text stores nothing, and kept stays true so that reading goes on.
                if (value.value.text_value) {
                    std::u16string text;
                    AppendUtf8(text, value.value.text_value);
                    kept = fill.Text(row, col, std::move(text));
                }
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: {
                double serial = 0;
                // FreeXL gives dates and times as text, so they are turned back into a serial, and
                // fill.Date then writes the text in the common form. Text that does not parse
                // leaves the cell empty.
                if (value.value.text_value && DateTextSerial(value.value.text_value, serial))
                    kept = fill.Date(row, col, serial);
                break;
            }
            default:
                break;
            }
            if (!kept)
                return ReadResult::TooLarge;
        }
    }
    return ReadResult::Ok;
}

} // namespace platform::kits::workbook
