#include "Sections.h"

namespace gallery {

std::unique_ptr<CDialog> MakeStripSection(CWnd* page)
{
    return MakePlaceholderSection(page, u"CVantorStoreCtrl");
}

} // namespace gallery
