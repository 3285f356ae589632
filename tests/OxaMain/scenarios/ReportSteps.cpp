/*
 * Carries out a person's steps at the report pages, partly by posting requests to the GUI thread
 * and partly with the Driver's mouse. Opening a page or sending a menu command returns before the
 * page is there, so a caller has to wait for the page afterwards. Widget state is read inside
 * WaitFor or OnGui conditions, which run on the GUI thread, while the clicks are made from the
 * test's thread between them.
 */
#include "ReportSteps.h"

#include "BillSteps.h"

#include "framework/DateListDlg.h"
#include "framework/Utils.h"
#include "shell/MainPanel.h"

#include "HostAccess.h"

#include <gtest/gtest.h>

#include <platform/CodePage.h>
#include <platform/GuiThread.h>
#include <platform/Process.h>
#include <platform/QtText.h>
#include <platform/kits/Grid.h>

#include <QDate>

namespace oxa::scenario {
namespace {

// The row of the short list that reads text (-1 when none); GUI thread.
int ListRowOf(CDateListDlg* list, const CString& text)
{
    // A list that is missing or has no window yet counts as one without the text, so ChooseInList
    // can poll while the list is being made.
    for (int i = 0; list != nullptr && list->m_list.GetSafeHwnd() != nullptr && i < list->m_list.GetItemCount(); ++i)
        if (list->m_list.GetItemText(i, 0) == text)
            return i;
    return -1;
}

} // namespace

CString MonthStart() { return FromQString(QDate::currentDate().toString(QStringLiteral("yyyy-MM-01"))); }
CString Today() { return FromQString(QDate::currentDate().toString(Qt::ISODate)); }

void OpenReport(const CString& title)
{
    platform::PostToGuiThread([title] { g_pMainDlg->OpenPageByTitle(title); });
}

bool ClickReportLine(Driver& person, const CString& title)
{
    HWND reports = nullptr;
    CRect rect;
    const bool drawn = person.WaitFor([&] {
        CMainPanel* panel = g_pMainDlg != nullptr ? MainWindow()->m_pHomePanel : nullptr;
        if (panel == nullptr || !panel->IsWindowVisible())
            return false;
        reports = panel->Reports().GetSafeHwnd();
        for (const auto& line : panel->Reports().Reports())
            if (line->text == title)
                rect = line->rect;
        // The rectangle stays empty until a line with this title has been laid out, so the wait
        // covers both a missing line and one not drawn yet.
        return !rect.IsRectEmpty();
    });
    EXPECT_TRUE(drawn) << "the report centre never drew " << platform::WideToUtf8(title.str());
    if (!drawn)
        return false;
    // The centre is in the report window's own coordinates, and the pointer is moved there before
    // the click as a hand would.
    const QPoint centre(rect.CenterPoint().x, rect.CenterPoint().y);
    person.MoveMouse(reports, centre);
    person.Click(reports, centre);
    return true;
}

void MenuCommand(Driver& person, int command)
{
    HWND main = nullptr;
    person.OnGui([&] { main = MainWindow()->GetSafeHwnd(); });
    ::PostMessageW(main, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

void GoHome(Driver& person)
{
    MenuCommand(person, static_cast<int>(CMVMainDlg::ID_FIRST_FUNCTION));
    EXPECT_TRUE(person.WaitFor([] { return MainWindow()->m_pHomePanel->IsWindowVisible() != FALSE; }))
        << "the home page never came back";
}

void ChooseInList(Driver& person, const std::function<void()>& open, const std::function<CDateListDlg*()>& list,
                  const CString& text)
{
    int at = -1;
    bool listed = false;
    for (int attempt = 0; attempt < 3 && !listed; ++attempt) {
        open();
        // The row is looked up in the same condition that sees the list shown, so at is valid once
        // listed is true. With 3 seconds a try, three tries give up after about 9 seconds.
        listed = person.WaitFor([&] { return bills::Shown(list()) && (at = ListRowOf(list(), text)) >= 0; }, 3000);
    }
    ASSERT_TRUE(listed) << "the list never offered " << bills::Utf8(text) << "; " << person.DescribeWindows();
    HWND rows = nullptr;
    // The list is asked for again here, because open may have run more than once and made a new
    // one.
    person.OnGui([&] { rows = list()->m_list.GetSafeHwnd(); });
    person.Click(rows, bills::ListRowCentre(person, rows, at));
    EXPECT_TRUE(person.WaitFor([&] { return !bills::Shown(list()); })) << "the list stays open";
}

long RowOfText(HWND grid, long col, const CString& text, long first)
{
    for (long row = first; row <= SSGetMaxRows(grid); ++row)
        if (CUtils::GetCellText(grid, col, row) == text)
            return row;
    return 0;
}

} // namespace oxa::scenario
