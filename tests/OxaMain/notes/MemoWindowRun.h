#pragma once
// The memo window run modally as the menu shows it, with steps played inside its
// loop, and the memo editor it opens found among the windows.
#include "MemoRig.h"

#include "notes/AcctiveNoteAddDlg.h"
#include "notes/ActiveNoteMainDlg.h"

#include <functional>

namespace oxa::test {

// The memo editor shown now, or null.
inline CAcctiveNoteAddDlg* ShownEditor()
{
    CAcctiveNoteAddDlg* found = nullptr;
    ::EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* editor = dynamic_cast<CAcctiveNoteAddDlg*>(CWnd::FromHandlePermanent(hwnd));
            if (editor != nullptr && ::IsWindowVisible(hwnd)) {
                *reinterpret_cast<CAcctiveNoteAddDlg**>(param) = editor;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The window run modally as the menu would show it, steps played inside its loop.
inline void RunWindow(CActiveNoteMainDlg& window, const std::function<void(ModalScript&)>& steps)
{
    ModalScript script([&window] {
        if (CAcctiveNoteAddDlg* pEditor = ShownEditor())
            pEditor->EndDialog(IDABORT);
        window.EndDialog(IDABORT);
    });
    WaitUp(script, window);
    steps(script);
    script.Do([&window] { window.OnCloseButton(); });
    RunScripted(window, script);
}

} // namespace oxa::test
