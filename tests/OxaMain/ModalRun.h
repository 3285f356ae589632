#pragma once
// Running a dialog modally under a ModalScript: the abort ends it with IDABORT,
// and the script's failure, if any, fails the test.
#include "ModalScript.h"

#include <platform/afxwin.h>

#include <gtest/gtest.h>

namespace oxa::test {

inline ModalScript ScriptFor(CDialog& dlg)
{
    return ModalScript([&dlg] { dlg.EndDialog(IDABORT); });
}

inline ModalScript& WaitUp(ModalScript& script, CDialog& dlg)
{
    return script.WaitFor("the dialog is up", [&dlg] { return IsWindowVisible(dlg.m_hWnd) != FALSE; });
}

template <class Dialog> INT_PTR RunScripted(Dialog& dlg, ModalScript& script)
{
    script.Start();
    const INT_PTR result = dlg.DoModal();
    EXPECT_EQ(script.Failure(), "");
    return result;
}

} // namespace oxa::test
