// Where the home page hands a chosen title: the main window's screen dispatcher,
// or, while a test holds a hook, the hook.
#pragma once

#include <platform/CString.h>

#include <functional>

using HomeOpenHook = std::function<void(const CString& strTitle, int nParam)>;

// An empty hook gives the dispatcher back.
void SetHomeOpenHook(HomeOpenHook hook);

// Opens the title through g_pMainDlg->OpenPageByTitle; nothing without a main window.
void OpenHomeTitle(const CString& strTitle, int nParam);
