// What the parts of the login dialog share: its timers, files and small tests.
#pragma once

#include "client/LocalService.h"
#include "shell/MVMainDlg.h"

#include <platform/CString.h>
#include <platform/Collections.h>

namespace login {

inline constexpr const char16_t* kProductName = CMVMainDlg::kProductName;
inline constexpr int kMaxPasswordLength = 20;

inline constexpr UINT_PTR kCheckBoxTimer = 1;       // repaints the skinned check box
inline constexpr UINT_PTR kPasswordCheckTimer = 2;  // decides whether the password field shows
inline constexpr UINT_PTR kCarouselTimer = 3;       // the next picture
inline constexpr UINT_PTR kFadeTimer = 4;           // one step of the cross-fade
inline constexpr UINT kCarouselMs = 5000;
inline constexpr UINT kFadeMs = 25;
inline constexpr int kFadeStep = 25;

inline CString UserInfoFile()
{
    return g_strWorkPath + u"\\UserCfg\\UserInfo.ini";
}

inline CString SystemSettingsFile()
{
    return g_strWorkPath + u"\\SysCfg\\SysSetting.ini";
}

inline bool Contains(const CStringArray& list, const CString& text)
{
    for (const CString& entry : list) {
        if (entry == text)
            return true;
    }
    return false;
}

} // namespace login
