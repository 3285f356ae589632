#include "Sections.h"

namespace gallery {

std::unique_ptr<CDialog> MakeCalendarSection(CWnd* page)
{
    return MakePlaceholderSection(page, u"CCalendarCtrl");
}

} // namespace gallery
