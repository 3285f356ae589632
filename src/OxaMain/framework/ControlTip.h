// A balloon tip pointing at one of a dialog's controls.
#pragma once

#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

// The corner of the control's window the tip's offset counts from.
enum class TipCorner { TopLeft, BottomLeft };

// Shows strText at the control's window corner moved by offset (screen
// pixels). Nothing without the control's window or before the tip's exists.
void ShowTipAtControl(CPPToolTip& tip, CWnd* pControl, TipCorner corner, CPoint offset, const CString& strText);
