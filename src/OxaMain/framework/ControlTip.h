// A balloon tip pointing at one of a dialog's controls.
#pragma once

#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

// Shows strText at the control's window top-left moved by fromTopLeft (screen
// pixels). Nothing without the control or before the tip's window exists.
void ShowTipAtControl(CPPToolTip& tip, CWnd* pControl, CPoint fromTopLeft, const CString& strText);
