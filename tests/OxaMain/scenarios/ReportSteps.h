// The steps of a person at the report pages, shared by the report scenarios: open
// a report as the home page's report centre opens it or as a menu command asks for
// it, find the page in the active tab, go back to the home page, choose in a short
// drop-down list, find a grid row by its text; what the program handed to the
// desktop to open is FileDialogSteps.h's OpenedFiles.
#pragma once

#include "FileDialogSteps.h"

#include "shell/MVMainDlg.h"

#include <platform/CString.h>

#include <functional>

class CDateListDlg;

namespace oxa::scenario {

// The period 本月 as the pages send it: the first of this month and today ("%d-%02d-%02d").
CString MonthStart();
CString Today();

// The page of a title, opened as the home page's report lines open it (through the dispatcher).
void OpenReport(const CString& title);

// A line of the home page's report centre clicked where it was drawn; false when it never was.
bool ClickReportLine(Driver& person, const CString& title);

// The main window asked for a page as its menus ask (posted: a page may open a modal box).
void MenuCommand(Driver& person, int command);

// Back on the home page, as its 首 页 button leaves it.
void GoHome(Driver& person);

// The active tab's page as a Page, or null (GUI thread).
template <class Page> Page* ActivePageAs()
{
    return g_pMainDlg != nullptr ? dynamic_cast<Page*>(MainWindow()->m_tabCtrl.GetActivePage()) : nullptr;
}

// Waits for the active tab to be a shown page of the title and the class; null after the time.
template <class Page> Page* WaitActivePage(Driver& person, const CString& title)
{
    Page* page = nullptr;
    const bool shown = person.WaitFor([&] {
        page = ActivePageAs<Page>();
        return page != nullptr && MainWindow()->m_tabCtrl.GetActiveTitle() == title && page->IsWindowVisible();
    });
    return shown ? page : nullptr;
}

// The page of a title from the home page's report centre, once it is the active tab; null when it never was.
template <class Page> Page* OpenFromReportCentre(Driver& person, const CString& title)
{
    return ClickReportLine(person, title) ? WaitActivePage<Page>(person, title) : nullptr;
}

// An entry of a short list (a kind, a view, a top N) clicked; open drops the list, list finds it (null
// until made; GUI thread). The list gives itself the focus; a loaded machine may hand the window's
// activation back to the page after it, and the list closes on losing the focus: the person opens it
// again, as one would (a few times at most).
void ChooseInList(Driver& person, const std::function<void()>& open, const std::function<CDateListDlg*()>& list,
                  const CString& text);

// The first row from first on whose cell in col reads text (0 when none); GUI thread.
long RowOfText(HWND grid, long col, const CString& text, long first = 1);

} // namespace oxa::scenario
