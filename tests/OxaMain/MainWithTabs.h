#pragma once
// The main window shown with its tab strip, so that a screen asked for opens as a page.
#include "shell/MVMainDlg.h"

#include <gtest/gtest.h>

namespace oxa::test {

inline ::testing::AssertionResult ShowMainWithTabs(CMVMainDlg& main)
{
    if (!main.CreateEx(0, nullptr, u"main", WS_POPUP | WS_VISIBLE, 0, 0, 1100, 700, nullptr, nullptr))
        return ::testing::AssertionFailure() << "the main window was not made";
    if (!main.m_tabCtrl.Create(CRect(8, 111, 1090, 135), &main, CMVMainDlg::IDC_TAB_STRIP))
        return ::testing::AssertionFailure() << "the tab strip was not made";
    return ::testing::AssertionSuccess();
}

// Gone with its pages; a test that never made it leaves nothing to close.
inline void CloseMainWindow(CMVMainDlg& main)
{
    if (main.GetSafeHwnd() != nullptr)
        main.DestroyWindow();
}

} // namespace oxa::test
