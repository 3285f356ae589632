#include "Sections.h"

namespace gallery {

std::unique_ptr<CDialog> MakeTreeSection(CWnd* page)
{
    return MakePlaceholderSection(page, u"CVantorTreeCtrl");
}

} // namespace gallery
