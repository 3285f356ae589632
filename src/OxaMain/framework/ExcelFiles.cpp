// The exports' file steps: the proposed name, the save dialog and the shell's open.
#include "framework/ExcelFiles.h"

#include "framework/Utils.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>
#include <platform/Process.h>
#include <platform/mfc/FileDialog.h>

namespace excelfiles {

namespace {

// Case is ignored, so a name typed as "A.XLSX" counts as ending in ".xlsx".
bool EndsWithNoCase(const CString& text, const CString& tail)
{
    return text.GetLength() >= tail.GetLength() && text.Right(tail.GetLength()).CompareNoCase(tail) == 0;
}

} // namespace

// Dashes go only in the stamped form, and from the title as well: "A-B" gives "A-B.xlsx" without a
// stamp but starts with "AB_" with one.
CString DefaultName(CString strTitle, BOOL bTimeStamped)
{
    CString name;
    if (bTimeStamped) {
        name.Format(u"%s_%s.xlsx", strTitle.GetString(), CSysBLL().GetTimeNowLong().GetString());
        name.Remove(u'-');
    } else {
        name.Format(u"%s.xlsx", strTitle.GetString());
    }
    name.Remove(u':');
    name.Remove(u' ');
    return name;
}

// For example "a.XLS" loses its last 4 characters and becomes "a.xlsx", while "a.b" becomes
// "a.b.xlsx". An empty path stays empty, so it never turns into a bare ".xlsx".
CString WithXlsxExtension(CString strPath)
{
    if (strPath.IsEmpty() || EndsWithNoCase(strPath, u".xlsx"))
        return strPath;
    if (EndsWithNoCase(strPath, u".xls"))
        return strPath.Left(strPath.GetLength() - 4) + u".xlsx";
    return strPath + u".xlsx";
}

int AskSavePath(CString strDefaultName, CString strTitle, CString& strPath)
{
    // Emptied first and filled only at the end, so a cancelled dialog or a declined overwrite
    // leaves no path behind.
    strPath.Empty();
    CFileDialog dialog(FALSE, nullptr, strDefaultName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       u"Excel 文件(*.xlsx)|*.xlsx||", nullptr);
    // The dialog keeps a pointer into strTitle, which must therefore live until DoModal returns;
    // the by-value parameter does.
    dialog.m_ofn.lpstrTitle = strTitle;
    if (dialog.DoModal() != IDOK)
        return IDCANCEL;
    CString chosen = dialog.GetPathName();
    chosen.Remove(u'*');
    const CString named = WithXlsxExtension(chosen);
    // The dialog asked about the name it gave; a name changed here was not asked about.
    if (named != chosen && CUtils::FileExists(named)) {
        CString question;
        question.Format(u"%s已存在，是否覆盖？", named.GetString());
        if (ShowMessageBox(u"保存文件", question, 32, 1, nullptr) != IDOK)
            return IDCANCEL;
    }
    strPath = named;
    return IDOK;
}

BOOL OpenWithShell(CString strPath)
{
    // ShellExecute reports success by a value above 32; smaller values are error codes, not
    // handles.
    const HINSTANCE result = ShellExecute(nullptr, u"open", strPath, nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32 ? TRUE : FALSE;
}

CString SafeFileTitle(CString strTitle)
{
    // Each character is replaced one for one, so "A/B:C" becomes "A_B_C" and the length stays the
    // same.
    for (const char16_t ch : {u'\\', u'/', u':', u'*', u'<', u'>', u'"', u'|', u'?'})
        strTitle.Replace(ch, u'_');
    return strTitle;
}

} // namespace excelfiles
