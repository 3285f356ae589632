// The boxes for a function whose screen is not there yet, and for a service
// whose address the settings leave empty.
#pragma once

class CWnd;

void ShowNotProvided(CWnd* pParent);
// "此服务地址尚未配置。"
void ShowServiceNotConfigured(CWnd* pParent);
