// What the address book's dialogs share of their look.
#pragma once

#include <Widgetry/SkinBtn.h>

#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

namespace addressbook {

// The close box at the top right with the standard pictures.
void SetCloseImages(CSkinBtn& button);
// The balloon tips of the dialogs: below the point, gone after 3 s.
void CreateTip(CPPToolTip& tip, CWnd* pOwner);
// The tip at a control's window left + 10, bottom - 10 (only while the tip exists).
void ShowTipAt(CPPToolTip& tip, CWnd& control, const CString& strText);

} // namespace addressbook
