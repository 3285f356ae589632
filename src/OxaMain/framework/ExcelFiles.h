// The steps the Excel exports share: the default file name, the save dialog
// with the .xlsx rule, and opening the saved file with the desktop's program.
#pragma once

#include <platform/CString.h>

namespace excelfiles {

// "%s_%s.xlsx" of the title and the current time with every "-", ":" and " "
// removed from the whole name (bTimeStamped), or "%s.xlsx" with ":" and " " removed.
CString DefaultName(CString strTitle, BOOL bTimeStamped);

// Every character a file name cannot hold (\ / : * < > " | ?) becomes "_".
CString SafeFileTitle(CString strTitle);

// A final ".xls" becomes ".xlsx"; any other name not ending in ".xlsx" gets it.
CString WithXlsxExtension(CString strPath);

// The exports' save dialog: filter "Excel 文件(*.xlsx)|*.xlsx||", no read-only
// box, a question before overwriting, no owner, the given title. IDOK with the
// chosen path, "*" removed and the .xlsx rule applied (empty when the dialog
// gave none); when the rule changed the name and that file exists, the question
// "%s已存在，是否覆盖？" is asked and declining answers IDCANCEL. IDCANCEL on cancel.
int AskSavePath(CString strDefaultName, CString strTitle, CString& strPath);

// The shell's "open" of a saved file; TRUE when the shell took it.
BOOL OpenWithShell(CString strPath);

} // namespace excelfiles
