// CSkinMenu: the classic, icy and special draw styles.
#include "SkinMenuInternal.h"

void CSkinMenu::DrawItem_OldStyle(LPDRAWITEMSTRUCT lpDIS, BOOL bIsMenuBar) {}
void CSkinMenu::DrawItem_Icy(LPDRAWITEMSTRUCT lpDIS, BOOL bIsMenuBar) {}
void CSkinMenu::DrawItem_SpecialStyle(LPDRAWITEMSTRUCT lpDIS, BOOL bIsMenuBar) {}
