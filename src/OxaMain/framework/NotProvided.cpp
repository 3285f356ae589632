/*
 * Shows fixed notices and opens service addresses; an empty address ends in the notice, so OpenUrl
 * is not called without one.
 */
#include "framework/NotProvided.h"

#include <Widgetry/MessageBox.h>
#include <Widgetry/VantorWTS.h>

void ShowNotProvided(CWnd* pParent)
{
    ShowMessageBox(u"提示", u"此功能尚未提供", 96, 0, pParent);
}

void ShowServiceNotConfigured(CWnd* pParent)
{
    ShowMessageBox(u"提示", u"此服务地址尚未配置。", 96, 0, pParent);
}

void OpenServiceAddress(const CString& strAddress, CWnd* pParent)
{
    if (strAddress.IsEmpty()) {
        ShowServiceNotConfigured(pParent);
        return;
    }
    CVantorWTS().OpenUrl(strAddress);
}
