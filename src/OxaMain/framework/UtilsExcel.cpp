// The Excel exports (being written).
#include "framework/ExcelFiles.h"
#include "framework/Utils.h"

int CUtils::ExportRowsToExcel(CString, CString, const CStringArray&) { return -1; }
int CUtils::ExportJsonRowsToExcel(CString, const Json::Value&, CString, CString, CString) { return -1; }
int CUtils::ExportTypedRowsToExcel(CString, const Json::Value&, CString, CString, CString, CString, BOOL) { return -1; }
int CUtils::ExportGridToExcelFile(HWND, CString) { return 0; }

namespace excelfiles {
CString DefaultName(CString strTitle, BOOL) { return strTitle + u".xlsx"; }
CString WithXlsxExtension(CString strPath) { return strPath; }
int AskSavePath(CString, CString, CString&) { return 2; }
BOOL OpenWithShell(CString) { return FALSE; }
} // namespace excelfiles
