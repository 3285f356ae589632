/*
 * Gives the address book's dialogs one look for the close box and the balloon tips. CreateTip has
 * to come before ShowTipAt for a tip to show.
 */
#include "sms/AddressBookSkin.h"

#include "framework/CloseBoxImages.h"
#include "framework/ControlTip.h"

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
    // The offset counts from the control's bottom left corner: 10 right and 10 up.
    ShowTipAtControl(tip, &control, TipCorner::BottomLeft, CPoint(10, -10), strText);
}

} // namespace addressbook
