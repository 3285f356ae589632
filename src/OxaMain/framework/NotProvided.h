// The boxes for a function whose screen is not there yet, and for a service
// whose address the settings leave empty.
#pragma once

#include <platform/CString.h>

class CWnd;

void ShowNotProvided(CWnd* pParent);
// "此服务地址尚未配置。"
void ShowServiceNotConfigured(CWnd* pParent);
// Opens a configured web address in the browser (only http and https open); an
// empty one shows the box above.
void OpenServiceAddress(const CString& strAddress, CWnd* pParent);
