// CMenuTheme and CMenuThemeXP construction, and the theme registry.
#include "SkinMenuInternal.h"

CMenuTheme::CMenuTheme(UINT nDrawMode, MeasureRoutine pfnMeasureItem, DrawRoutine pfnDrawItem,
                       DrawRoutine pfnDrawTitle, DWORD dwStyleFlags) {}
CMenuTheme::~CMenuTheme() = default;
BOOL CMenuTheme::DrawsFrame() { return FALSE; }

CMenuThemeXP::CMenuThemeXP(UINT nDrawMode, MeasureRoutine pfnMeasureItem, DrawRoutine pfnDrawItem,
                           DrawRoutine pfnDrawTitle, DWORD dwStyleFlags)
    : CMenuTheme(nDrawMode, pfnMeasureItem, pfnDrawItem, pfnDrawTitle, dwStyleFlags) {}

namespace skinmenu {
BOOL AddTheme(CMenuTheme* theme) { return FALSE; }
CMenuTheme* FindTheme(UINT drawMode) { return nullptr; }
CMenuTheme* RemoveTheme(UINT drawMode) { return nullptr; }
} // namespace skinmenu
