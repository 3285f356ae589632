#include "ReportSteps.h"

#include "shell/MainPanel.h"

#include "HostAccess.h"

#include <gtest/gtest.h>

#include <platform/CodePage.h>
#include <platform/GuiThread.h>
#include <platform/Process.h>
#include <platform/QtText.h>

namespace oxa::scenario {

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
        return !rect.IsRectEmpty();
    });
    EXPECT_TRUE(drawn) << "the report centre never drew " << platform::WideToUtf8(title.str());
    if (!drawn)
        return false;
    const QPoint centre(rect.CenterPoint().x, rect.CenterPoint().y);
    person.MoveMouse(reports, centre);
    person.Click(reports, centre);
    return true;
}

} // namespace oxa::scenario
