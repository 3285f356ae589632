#include "Sections.h"

namespace gallery {

std::unique_ptr<CDialog> MakeStripMenuSection(CWnd* page)
{
    return MakePlaceholderSection(page, u"CVantorMenu");
}

} // namespace gallery
