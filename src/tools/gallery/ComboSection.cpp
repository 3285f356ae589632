#include "Sections.h"

namespace gallery {

std::unique_ptr<CDialog> MakeComboSection(CWnd* page)
{
    return MakePlaceholderSection(page, u"CVTComboBox");
}

} // namespace gallery
