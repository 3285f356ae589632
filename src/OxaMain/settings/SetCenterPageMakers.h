// The settings centre's pages that live in rooms above it (the old-ledger
// import of maintenance): the shell installs a maker for each such index.
#pragma once

#include <platform/afxwin.h>

#include <functional>

namespace setcenter {

// Creates the page's window as a child of the centre; nullptr when it fails.
// The centre owns what it answers.
using PageMaker = std::function<CWnd*(CWnd* pCentre)>;

// Installs (or, with an empty function, removes) the maker of a page index.
void SetPageMaker(int nPage, PageMaker maker);
bool HasPageMaker(int nPage);
CWnd* MakeInstalledPage(int nPage, CWnd* pCentre);

} // namespace setcenter
