// CSkinMenu: the XP and XP 2003 draw styles.
#include "SkinMenuInternal.h"

void CSkinMenu::DrawItem_WinXP(LPDRAWITEMSTRUCT lpDIS, BOOL bIsMenuBar) {}
void CSkinMenu::DrawItem_XP_2003(LPDRAWITEMSTRUCT lpDIS, BOOL bIsMenuBar) {}
