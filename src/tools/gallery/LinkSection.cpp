#include "Sections.h"

namespace gallery {

std::unique_ptr<CDialog> MakeLinkSection(CWnd* page)
{
    return MakePlaceholderSection(page, u"CSkinLink / CButtonStyle");
}

} // namespace gallery
