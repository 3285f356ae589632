#include "ReportSteps.h"

#include <platform/GuiThread.h>
#include <platform/Process.h>
#include <platform/QtText.h>

namespace oxa::scenario {

void OpenReport(const CString& title)
{
    platform::PostToGuiThread([title] { g_pMainDlg->OpenPageByTitle(title); });
}

} // namespace oxa::scenario
