// CMenuTheme and CMenuThemeXP construction, and the theme registry.
#include "SkinMenuInternal.h"

#include <memory>

// Builds the menu themes, each a draw mode with its measure and draw routines, and keeps them in
// one process-wide list. The module adds themes at start-up, finds them by mode, and removes them
// at shut-down. The list does not own its themes: RemoveTheme hands the pointer back and the
// caller deletes it. The border size is fixed at construction from the shadow setting of that
// moment.
CMenuTheme::CMenuTheme(UINT nDrawMode, MeasureRoutine pfnMeasureItem, DrawRoutine pfnDrawItem,
                       DrawRoutine pfnDrawTitle, DWORD dwStyleFlags)
    : m_nDrawMode(nDrawMode), m_dwStyleFlags(dwStyleFlags), m_pfnMeasureItem(pfnMeasureItem),
      m_pfnDrawItem(pfnDrawItem), m_pfnDrawTitle(pfnDrawTitle), m_sizeBorderTopLeft(2, 2),
      // With the system's shadows no room is left for a painted one.
      m_sizeBorderBottomRight(skinmenu::IsDropShadowOn() ? CSize(2, 2) : CSize(5, 6))
{
}

CMenuTheme::~CMenuTheme() = default;

BOOL CMenuTheme::DrawsFrame() { return (m_dwStyleFlags & 0x1) != 0; }

CMenuThemeXP::CMenuThemeXP(UINT nDrawMode, MeasureRoutine pfnMeasureItem, DrawRoutine pfnDrawItem,
                           DrawRoutine pfnDrawTitle, DWORD dwStyleFlags)
    : CMenuTheme(nDrawMode, pfnMeasureItem, pfnDrawItem, pfnDrawTitle, dwStyleFlags)
{
}

namespace skinmenu {

namespace {
std::unique_ptr<CTypedPtrList<CPtrList, CMenuTheme*>>& Registry()
{
    static std::unique_ptr<CTypedPtrList<CPtrList, CMenuTheme*>> list;
    return list;
}
} // namespace

// Duplicates are judged by pointer, not by mode; FindTheme returns the earliest added of several
// with the same mode.
BOOL AddTheme(CMenuTheme* theme)
{
    auto& list = Registry();
    if (!list)
        list = std::make_unique<CTypedPtrList<CPtrList, CMenuTheme*>>(10);
    if (theme == nullptr || list->Find(theme) != nullptr)
        return FALSE;
    list->AddTail(theme);
    return TRUE;
}

CMenuTheme* FindTheme(UINT drawMode)
{
    auto& list = Registry();
    if (!list)
        return nullptr;
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        CMenuTheme* theme = list->GetNext(pos);
        if (theme->m_nDrawMode == drawMode)
            return theme;
    }
    return nullptr;
}

CMenuTheme* RemoveTheme(UINT drawMode)
{
    auto& list = Registry();
    if (!list)
        return nullptr;
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on, so the current position is saved for RemoveAt.
        const POSITION at = pos;
        CMenuTheme* theme = list->GetNext(pos);
        if (theme->m_nDrawMode == drawMode) {
            list->RemoveAt(at);
            if (list->IsEmpty())
                list.reset();
            return theme;
        }
    }
    return nullptr;
}

} // namespace skinmenu
