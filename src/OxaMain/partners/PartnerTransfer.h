// Import, export and printing of a partner list page. The list classes keep
// the handlers (OnImport, OnExport, PrintList, FillPrintVariables) and hand
// the work to these functions with what they read of the page.
#pragma once

#include "partners/PartnerListKind.h"

#include "client/PrintVariableMap.h"

#include <platform/CString.h>
#include <platform/afxwin.h>

struct PartnerListView {
    const PartnerListKind* pKind = nullptr;
    CWnd* pPage = nullptr;          // owner of the dialogs and boxes
    HWND hListGrid = nullptr;       // the list grid as the page shows it (print reads it)
    CWnd* pProgressLabel = nullptr; // "正在导入中，请稍候..."
    CString strFilter;              // the list's search text ("strcmp")
    CString strSearchCue;
    bool bShowZeroBalance = true;
};

namespace partners {

// The import behind "导入(&I)". TRUE when the dialog was confirmed and the run
// got as far as the rows (the page then reloads through its OnFind).
BOOL ImportPartners(const PartnerListView& view);

// The export behind "导出(&E)": a fresh "company.q" through the sheet exporter.
int ExportPartners(const PartnerListView& view);

// The print variables of the rows the grid shows; FALSE when the shop record
// cannot be read. nEntryCount receives the number of detail rows.
BOOL FillPartnerPrintVariables(const PartnerListView& view, PrintVariableMap& vars, int& nEntryCount);

// Print (nAction 2) or preview (4) of the list; nothing without a row.
void PrintPartnerList(const PartnerListView& view, int nAction);

} // namespace partners
