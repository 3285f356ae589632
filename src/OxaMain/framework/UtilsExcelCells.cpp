// Reading workbooks for the import screens: the whole sheet first, then cells.
#include "framework/Utils.h"

#include <Widgetry/MessageBox.h>
#include <platform/kits/WorkbookReader.h>

BOOL CUtils::OpenExcelSheet(CString strPath, platform::kits::WorkbookSheet& sheet)
{
    CString reason;
    // On failure the reader leaves its explanation in reason, which goes into the message after
    // the path.
    if (platform::kits::ReadWorkbook(strPath, sheet, reason))
        return TRUE;
    CString text;
    text.Format(u"无法读取文件%s：%s", strPath.GetString(), reason.GetString());
    ShowMessageBox(u"系统提示", text, 48, 0, nullptr);
    return FALSE;
}

CString CUtils::GetExcelCellText(const platform::kits::WorkbookSheet& sheet, long nRow, long nCol, int nMaxLength,
                                 BOOL bAsText)
{
    if (bAsText) {
        CString text(sheet.Text(static_cast<int>(nRow), static_cast<int>(nCol)).c_str());
        // A limit of 0 or less keeps the whole text.
        if (nMaxLength > 0 && text.GetLength() > nMaxLength)
            text = text.Left(nMaxLength);
        return text;
    }
    double value = 0;
    // A cell without a number gives the empty text, so callers can tell it from a real zero, which
    // reads "0.00000000".
    if (!sheet.Number(static_cast<int>(nRow), static_cast<int>(nCol), value))
        return CString();
    CString text;
    // 12.5 becomes "12.50000000". The length limit is not applied to numbers.
    text.Format(u"%0.8lf", value);
    return text;
}

CString CUtils::GetExcelCellText50(const platform::kits::WorkbookSheet& sheet, long nRow, long nCol, BOOL bAsText)
{
    // The 50 cuts texts only, since a number returns before any limit is used.
    return GetExcelCellText(sheet, nRow, nCol, 50, bAsText);
}
