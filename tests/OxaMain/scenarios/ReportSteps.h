// The steps of a person at the report pages, shared by the report scenarios: open
// a report as the home page's report centre opens it, find the page in the active
// tab; what the program handed to the desktop to open is FileDialogSteps.h's OpenedFiles.
#pragma once

#include "FileDialogSteps.h"

#include "shell/MVMainDlg.h"

#include <platform/CString.h>

namespace oxa::scenario {

// The page of a title, opened as the home page's report lines open it (through the dispatcher).
void OpenReport(const CString& title);

// A line of the home page's report centre clicked where it was drawn; false when it never was.
bool ClickReportLine(Driver& person, const CString& title);

// The active tab's page as a Page, or null (GUI thread).
template <class Page> Page* ActivePageAs()
{
    return g_pMainDlg != nullptr ? dynamic_cast<Page*>(MainWindow()->m_tabCtrl.GetActivePage()) : nullptr;
}

} // namespace oxa::scenario
