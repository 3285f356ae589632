// The Excel exports of text rows, of result sets and of a grid. The files are
// written by the spreadsheet kit; a leading "'" keeps a cell as text.
#include "framework/ExcelFiles.h"
#include "framework/ExcelSheetSave.h"
#include "framework/Utils.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"

#include <Widgetry/MessageBox.h>
#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

#include <vector>

namespace excelsheet {

platform::kits::SheetWriter NewSheet()
{
    platform::kits::SheetWriter sheet;
    sheet.SetSheetName(u"sheet1");
    return sheet;
}

int SaveAndOpen(const platform::kits::SheetWriter& sheet, const CString& strPath)
{
    // Three results come from here: -1 when the file was not saved, after a message; 0 when it was
    // saved but did not open; 1 when both worked.
    if (!sheet.Save(strPath)) {
        ShowMessageBox(u"系统提示", u"用Excel保存错误，建议您关掉再试试！", 96, 0, nullptr);
        return -1;
    }
    return excelfiles::OpenWithShell(strPath) ? 1 : 0;
}

} // namespace excelsheet

namespace {

const char16_t kSaveTitle[] = u"请选择文件保存位置";

// The field of a list, or the empty text past its end.
CString Entry(const CStringArray& list, INT_PTR index)
{
    // Lets the header and decimals lists be shorter than the field list they are read beside.
    return index < list.GetSize() ? list[index] : CString();
}

} // namespace

int CUtils::ExportRowsToExcel(CString strTitle, CString strHeader, const CStringArray& rows)
{
    // Checked before the dialog, so the user is not asked for a path when there is nothing to
    // write.
    if (rows.GetSize() == 0) {
        ShowMessageBox(u"导出提示", u"导出的数据为空，无法本次的导出操作，请确认!", 96, 0, nullptr);
        return -1;
    }
    CString strPath;
    // Cancelling the dialog gives -1, the same result as a failed save.
    if (excelfiles::AskSavePath(excelfiles::DefaultName(strTitle, TRUE), kSaveTitle, strPath) != IDOK ||
        strPath.IsEmpty())
        return -1;

    excelsheet::WaitCursor wait;
    CStringArray headers;
    SplitString(strHeader, u',', headers);
    platform::kits::SheetWriter sheet = excelsheet::NewSheet();
    // Sheet rows count from 0 here: the headers take row 0 and rows[0] goes to row 1. The headers
    // also set the width, so fields beyond the last header are not written.
    for (INT_PTR col = 0; col < headers.GetSize(); ++col)
        sheet.SetValue(0, static_cast<int>(col), headers[col].str());
    CStringArray fields;
    for (INT_PTR row = 0; row < rows.GetSize(); ++row) {
        SplitString(rows[row], u'|', fields);
        // A row short of fields leaves the rest of its cells empty.
        for (INT_PTR col = 0; col < headers.GetSize() && col < fields.GetSize(); ++col)
            sheet.SetValue(static_cast<int>(row + 1), static_cast<int>(col), fields[col].str());
    }
    return excelsheet::SaveAndOpen(sheet, strPath);
}

int CUtils::ExportJsonRowsToExcel(CString strTitle, const Json::Value& reply, CString strHeaders, CString strFields,
                                  CString strDecimals)
{
    // A null reply ends the export without a dialog or a message.
    if (reply.isNull())
        return -1;
    CString strPath;
    if (excelfiles::AskSavePath(excelfiles::DefaultName(strTitle, FALSE), kSaveTitle, strPath) != IDOK ||
        strPath.IsEmpty())
        return -1;

    excelsheet::WaitCursor wait;
    CStringArray headers, fields, decimals;
    SplitString(strHeaders, u',', headers);
    SplitString(strFields, u',', fields);
    SplitString(strDecimals, u',', decimals);
    platform::kits::SheetWriter sheet = excelsheet::NewSheet();
    // Any other reply skips the filling, and the new sheet is saved without cells.
    if (IsRstOne(reply)) {
        const Json::Value& names = JsonMember(reply, "flds");
        const Json::Value& rows = ReplyRows(reply);
        // The title row is written only when there are data rows. It has one cell for each field,
        // empty where the header list is shorter.
        if (rows.size() > 0)
            for (INT_PTR col = 0; col < fields.GetSize(); ++col)
                sheet.SetValue(0, static_cast<int>(col), Entry(headers, col).str());
        // Where each column's value stands in a row; -1 when the reply lacks the name.
        std::vector<int> at(static_cast<size_t>(fields.GetSize()), -1);
        // Looked up once for all rows. With the fields "name,sex" and the reply's names "id",
        // "name", "sex", at becomes 1, 2. The test at[col] < 0 stops at the first match, so of two
        // equal names the earlier counts.
        if (names.isArray())
            for (INT_PTR col = 0; col < fields.GetSize(); ++col)
                for (Json::ArrayIndex i = 0; i < names.size() && at[col] < 0; ++i)
                    if (JsonText(names[i]) == fields[col])
                        at[col] = static_cast<int>(i);
        int sheetRow = 1;
        for (const Json::Value& row : rows) {
            for (INT_PTR col = 0; col < fields.GetSize(); ++col) {
                const Json::Value& value = RowCell(row, at[col]);
                const CString decimal = Entry(decimals, col);
                CString text;
                // No decimals entry, or "-1", marks a text column. The leading apostrophe keeps
                // values such as "00123" from being taken as numbers and losing their zeros.
                if (decimal.IsEmpty() || decimal == u"-1") {
                    text = u"'" + JsonText(value);
                } else {
                    // The decimals entry is the number of places: "2" formats the value with 2.
                    text = FormatNumber(JsonReal(value), _wtoi(decimal));
                    // The test is on the formatted text, so the decimals entry of this column has
                    // to make the value 1 read "1.0"; each other text becomes "女".
                    if (fields[col] == u"sex")
                        text = text == u"1.0" ? u"男" : u"女";
                }
                sheet.SetValue(sheetRow, static_cast<int>(col), text.str());
            }
            ++sheetRow;
        }
    }
    return excelsheet::SaveAndOpen(sheet, strPath);
}

int CUtils::ExportGridToExcelFile(HWND hGrid, CString strTitle)
{
    // The title becomes part of the proposed file name, so it is made fit for one first.
    strTitle = excelfiles::SafeFileTitle(strTitle);
    CString strPath;
    if (excelfiles::AskSavePath(excelfiles::DefaultName(strTitle, TRUE), u"请选择导出文件的保存位置", strPath) !=
            IDOK ||
        strPath.IsEmpty())
        return 0;
    // The grid kit writes the file itself, so neither the sheet writer nor SaveAndOpen takes part.
    // Cancelling and a failed export both return 0.
    if (!SSExportToExcel(hGrid, strPath, nullptr, u""))
        return 0;
    // The result of opening is not looked at: 1 says that the file was written.
    excelfiles::OpenWithShell(strPath);
    return 1;
}
