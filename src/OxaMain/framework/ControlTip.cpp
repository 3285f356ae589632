#include "framework/ControlTip.h"

void ShowTipAtControl(CPPToolTip& tip, CWnd* pControl, CPoint fromTopLeft, const CString& strText)
{
    if (pControl == nullptr || tip.GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    pControl->GetWindowRect(&rect);
    CPoint point(rect.left + fromTopLeft.x, rect.top + fromTopLeft.y);
    tip.ShowHelpTooltip(&point, strText);
}
