#include "sms/AddressBookSkin.h"

#include "framework/CloseBoxImages.h"

#include <Widgetry/VantorWTS.h>

namespace addressbook {

namespace {
constexpr DWORD kTipMs = 3000;
constexpr DWORD kTipBelow = 16;
} // namespace

void SetCloseImages(CSkinBtn& button)
{
    SetStandardCloseImages(button, CVantorWTS().GetWorkPath(0));
}

void CreateTip(CPPToolTip& tip, CWnd* pOwner)
{
    tip.Create(pOwner);
    tip.SetDirection(kTipBelow);
    tip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, kTipMs);
}

void ShowTipAt(CPPToolTip& tip, CWnd& control, const CString& strText)
{
    if (!tip.m_hWnd || !control.GetSafeHwnd())
        return;
    CRect rect;
    control.GetWindowRect(&rect);
    CPoint at(rect.left + 10, rect.bottom - 10);
    tip.ShowHelpTooltip(&at, strText);
}

} // namespace addressbook
