/*
 * Hands a report to the print dialog by setting its members only; opening the dialog afterwards is
 * left to the caller.
 */
#include "print/ReportPrint.h"

void SetUpReportPrint(CPrintDlg& dlg, const CString& strType, const CString& strFile, const PrintVariableMap& vars,
                      int nRows, int nStartMode)
{
    dlg.m_printVars = vars;
    dlg.m_entryCount = nRows;
    dlg.m_copies = 1;
    dlg.m_noteTypeName = strType;
    dlg.m_noteFileName = strFile;
    dlg.m_startMode = nStartMode;
    dlg.m_title = strType + u"打印";
}
