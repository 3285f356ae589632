#include "Sections.h"

namespace gallery {

std::unique_ptr<CDialog> MakeTabsSection(CWnd* page)
{
    return MakePlaceholderSection(page, u"CVantorSkinTab");
}

} // namespace gallery
