// The screens' shared static helpers: JSON replies, numbers and money, typed
// values, record texts, files, the device identifier, picture loading and the
// grids' look, column widths, colours and cell reading.
// Never instantiated; nothing here keeps state or shows anything.
#pragma once

#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/Geometry.h>
#include <platform/Time.h>
#include <platform/kits/XImage.h>
#include <platform/ui/Messages.h>

#include <json/value.h>

#include <cstddef>
#include <string>

namespace platform::kits {
class WorkbookSheet;
}

class CUtils {
public:
    virtual ~CUtils() = default;
    CUtils() = delete;

    // ---- JSON replies ----
    // The parsed text (incoming backslash step, code page 936), or a null value.
    static Json::Value ParseJsonData(CString strText);
    static CString UnescapeUnicode(CString strText);
    static int HexToInt(CString strDigits, int nCount);
    static std::string ToStdString(CString strText);

    // ---- numbers and money ----
    static CString FormatNumber(double dValue, int nDecimals);
    static BOOL ParseMoney(CString& strText, double& dValue);
    static void StripMoneySymbols(CString& strText);
    static BOOL IsNumber(CString strText);

    // ---- typed values ----
    static BOOL IsMobileNumber(CString strText);
    static BOOL IsValidEmail(CString strText);
    static BOOL IsEmailChar(char16_t ch);

    // ---- texts and lists ----
    static CString ToHalfWidth(CString strText);
    static int SplitString(CString strText, char16_t chSeparator, CStringArray& list);
    static void RemoveDuplicates(CStringArray& list);
    static void SortRecordsByFields(CStringArray& list, int nFirst, int nSecond, int nThird);

    // ---- dates and files ----
    static CString FormatDate(CTime time);
    static void FindFilesToArray(CString strPattern, CStringArray& list);
    static BOOL FileExists(CString strPath);
    // A name that stays in the folder it is joined to: not empty, no "\", "/",
    // ":", "..", nor control characters.
    static BOOL IsPlainFileName(CString strName);

    // ---- device identifier and pictures ----
    static CString GetMachineId();
    static std::string GetMacAddressList();
    static CxImage LoadImageByContent(CString strPath, BOOL bAbsolute);
    // The picture kind the first bytes of a file show (at most 32 are read):
    // "BM", "GIF89a" or "NG" in the text from offset 0, "JFIF" or "xif" (Exif) in
    // the text from offset 5, each text ending at its first zero byte;
    // CXIMAGE_FORMAT_UNKNOWN when none is there.
    static DWORD PictureKindOfHeader(const char* pBytes, std::size_t nCount);

    // ---- grids ----
    // The look, width and colour helpers do nothing without a grid.
    // bEditMode: entry grids keep the active cell editing; clear, the grid is a
    // read-only list with selection colours. bFirstRowStyle: row 1 grey, blue, semibold.
    static void SetGridStandardLook(HWND hGrid, BOOL bEditMode, BOOL bFirstRowStyle);
    // Columns 0 to nCount - 1 by shares of nWidth less 16 (Ex: less nReserve).
    // A negative share marks the column that takes the rest (not column 0); a
    // share of exactly 0 also stops the user resizing the column.
    static void SetColumnWidthsByShare(HWND hGrid, int nWidth, int nCount, const double* pShares);
    static void SetColumnWidthsByShareEx(HWND hGrid, int nWidth, int nCount, const double* pShares, int nReserve);
    static void SetGridRowColor(HWND hGrid, long nRow, COLORREF crBack, COLORREF crText);
    static void SetGridCellColor(HWND hGrid, long nCol, long nRow, COLORREF crBack, COLORREF crText);
    // Cell reads: at most 254 characters, trailing white space removed.
    static CString GetCellText(HWND hGrid, long nCol, long nRow);
    static CString GetCellTag(HWND hGrid, long nCol, long nRow);
    // The cell a grid's click message names in lParam (its cell coordinates), or
    // the grid's active cell when the message carries none.
    static void GetClickedCell(HWND hGrid, LPARAM lParam, long& nCol, long& nRow);
    // The text without "," and "￥"; "0" when nothing is left.
    static CString GetCellNumberText(HWND hGrid, long nCol, long nRow);
    // The cell's number to nDecimals; a cell without one reads as 0.
    static CString GetCellFloatText(HWND hGrid, long nCol, long nRow, int nDecimals);

    // ---- Excel workbooks (.xlsx written, .xls and .xlsx read) ----
    // Results: 1 saved and opened, 0 and -1 as each export's failures say.
    static int ExportRowsToExcel(CString strTitle, CString strHeader, const CStringArray& rows);
    static int ExportJsonRowsToExcel(CString strTitle, const Json::Value& reply, CString strHeaders,
                                     CString strFields, CString strDecimals);
    static int ExportTypedRowsToExcel(CString strTitle, const Json::Value& reply, CString strHeaders,
                                      CString strFields, CString strKinds, CString strDecimals, BOOL bKeepZeroRows);
    static int ExportGridToExcelFile(HWND hGrid, CString strTitle);
    // Reads the active sheet of the workbook whole; FALSE, after the message
    // "无法读取文件%s：%s", when it cannot be read (nothing of it is then used).
    static BOOL OpenExcelSheet(CString strPath, platform::kits::WorkbookSheet& sheet);
    // One cell (row and column from 1) as text, cut to nMaxLength when that is
    // above 0, or as a number in "%0.8lf"; the empty text when it has none.
    static CString GetExcelCellText(const platform::kits::WorkbookSheet& sheet, long nRow, long nCol,
                                    int nMaxLength, BOOL bAsText);
    static CString GetExcelCellText50(const platform::kits::WorkbookSheet& sheet, long nRow, long nCol,
                                      BOOL bAsText);
};
