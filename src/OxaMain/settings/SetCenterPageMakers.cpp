// The installed makers of the settings centre's pages from rooms above it.
#include "settings/SetCenterPageMakers.h"

#include "settings/SetCenterMessages.h"

namespace setcenter {

namespace {

// Installed by the shell at start-up, read on the window's thread.
PageMaker g_makers[PAGE_COUNT];

} // namespace

void SetPageMaker(int nPage, PageMaker maker)
{
    if (nPage >= 0 && nPage < PAGE_COUNT)
        g_makers[nPage] = std::move(maker);
}

bool HasPageMaker(int nPage)
{
    return nPage >= 0 && nPage < PAGE_COUNT && static_cast<bool>(g_makers[nPage]);
}

CWnd* MakeInstalledPage(int nPage, CWnd* pCentre)
{
    return HasPageMaker(nPage) ? g_makers[nPage](pCentre) : nullptr;
}

} // namespace setcenter
