/*
 * Keeps one process-wide hook, built at first use; a set hook takes the title and the main window
 * is not asked.
 */
#include "shell/HomeOpen.h"

#include "shell/MVMainDlg.h"

#include <utility>

namespace {

HomeOpenHook& Hook()
{
    static HomeOpenHook hook;
    return hook;
}

} // namespace

void SetHomeOpenHook(HomeOpenHook hook)
{
    Hook() = std::move(hook);
}

void OpenHomeTitle(const CString& strTitle, int nParam)
{
    if (Hook()) {
        Hook()(strTitle, nParam);
        return;
    }
    if (g_pMainDlg != nullptr)
        g_pMainDlg->OpenPageByTitle(strTitle, nParam);
}
