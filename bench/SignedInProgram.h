#pragma once
// The real program, signed in and at its home page, on the demo store or on a store the
// bench put in its folder before it starts.
#include "ScenarioHarness.h"

#include "shell/MVMainDlg.h"
#include "shell/MainPanel.h"

#include "HostAccess.h"

#include <functional>

namespace bench {

// Lays out a program folder (beforeStart, when given, may put a store in), starts the program,
// signs in and waits for the home page, then runs work (on the script's thread) and ends the
// program. False when the program did not come up or work answered false.
inline bool RunSignedIn(const std::function<bool(oxa::scenario::ScenarioHarness&)>& beforeStart,
                        const std::function<bool(oxa::scenario::Driver& person, HWND main)>& work)
{
    oxa::scenario::ScenarioHarness harness;
    if (beforeStart && !beforeStart(harness))
        return false;
    bool ok = false;
    harness.Run([&](oxa::scenario::Driver& person) {
        HWND main = person.SignIn();
        if (main == nullptr ||
            !person.WaitFor([] { return MainWindow()->m_pHomePanel && MainWindow()->m_pHomePanel->IsWindowVisible(); }))
            return;
        ok = work(person, main);
        person.ExitByCloseButton(main);
    });
    return ok;
}

} // namespace bench
