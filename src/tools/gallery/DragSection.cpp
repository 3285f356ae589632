#include "Sections.h"

namespace gallery {

std::unique_ptr<CDialog> MakeDragSection(CWnd* page)
{
    return MakePlaceholderSection(page, u"拖放");
}

} // namespace gallery
