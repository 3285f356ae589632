// Reading bill lines from the import template's files, without a window: a
// comma-separated text file or the active sheet of a workbook, each line
// checked and counted. The bill screen writes the good lines into its grid; an
// order import can take the same rows.
#pragma once

#include <platform/CString.h>

#include <string>
#include <vector>

namespace platform::kits {
class WorkbookSheet;
}

namespace billimport {

// One line of the template, in its column order.
struct ImportTemplateRow {
    CString strCode;
    CString strName;
    CString strQuantity;
    CString strPrice;
    // A workbook line whose price is about 0: the product's own price is used.
    bool bUseProductPrice = false;
};

struct ImportCounters {
    int nProcessed = 0;
    int nSucceeded = 0;
    int nFailed = 0;
};

struct TextImport {
    std::vector<ImportTemplateRow> rows; // the lines that succeeded
    ImportCounters counts;
};

struct WorkbookImport {
    std::vector<ImportTemplateRow> rows;
    std::vector<CString> failed; // "'code|name|quantity|price|reason"
    ImportCounters counts;
};

// The limits of a workbook cell by column.
inline constexpr int kCodeMax = 30;
inline constexpr int kNameMax = 200;
inline constexpr int kQuantityMax = 10;
inline constexpr int kPriceMax = 10;

inline constexpr const char16_t* kEmptyName = u"品名规格为空";
inline constexpr const char16_t* kPriceOutOfRange = u"单价错误，超出范围！";
inline constexpr const char16_t* kQuantityOutOfRange = u"数量错误，超出范围！";
inline constexpr const char16_t* kFailedTitle = u"导入失败的销售单";
inline constexpr const char16_t* kFailedHeader = u"货品代码,品名规格(必填),数量,原价,失败原因";

// The bytes of a text file as text: UTF-16 (LE or BE) after its byte-order
// mark, UTF-8 when the bytes are valid UTF-8 (a UTF-8 mark is dropped), else
// code page 936.
CString DecodeImportText(const std::string& bytes);
// The file's bytes; false when it cannot be read.
bool ReadFileBytes(const CString& strPath, std::string& bytes);

// The lines of a text file: four fields code, name, quantity, price; three
// fields name, quantity, price. The template's title line is skipped; a line of
// any other field count and a line without a name fail.
TextImport ParseImportText(const CString& strText);
TextImport ReadImportTextFile(const CString& strPath);

// The price without currency symbols (those named and strCurrency) and
// thousands separators; "0" when the rest is not a number.
CString CleanImportPrice(CString strPrice, const CString& strCurrency);
// Why a workbook line fails ("" when it does not), over its cleaned price.
CString CheckWorkbookRow(const ImportTemplateRow& row, const CString& strCleanPrice);

// The used range's rows, from row 2 when it starts at row 1 (the titles), to
// its last row; four cells from its first column.
WorkbookImport ReadImportSheet(const platform::kits::WorkbookSheet& sheet, const CString& strCurrency);

} // namespace billimport
