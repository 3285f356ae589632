/*
 * Turns a control's screen rectangle into the point a balloon tip is shown at, so a bottom edge at
 * 120 with offset 5 gives y 125.
 */
#include "framework/ControlTip.h"

void ShowTipAtControl(CPPToolTip& tip, CWnd* pControl, TipCorner corner, CPoint offset, const CString& strText)
{
    if (pControl == nullptr || pControl->GetSafeHwnd() == nullptr || tip.GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    pControl->GetWindowRect(&rect);
    CPoint point(rect.left + offset.x, (corner == TipCorner::TopLeft ? rect.top : rect.bottom) + offset.y);
    tip.ShowHelpTooltip(&point, strText);
}
