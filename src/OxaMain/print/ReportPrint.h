// What a report page hands the print designer for its print and preview.
#pragma once

#include "print/PrintDlg.h"

// One copy of the nRows entries in vars on strFile, a note of type strType, opened in nStartMode; the
// designer's title is the type's name and "打印".
void SetUpReportPrint(CPrintDlg& dlg, const CString& strType, const CString& strFile, const PrintVariableMap& vars,
                      int nRows, int nStartMode);
