// The main menu as a person opens it: a click on the logo, the menu window under it.
#pragma once

#include "ScenarioDriver.h"

#include "shell/DlgMainMenu.h"
#include "shell/MVMainDlg.h"

namespace oxa::scenario {

// The menu window once it shows, or null after the time.
inline HWND OpenMainMenu(Driver& person, HWND main)
{
    person.Click(main, QPoint(60, 14));
    HWND menu = nullptr;
    person.WaitFor([&] {
        CDlgMainMenu* pMenu = MainWindow()->m_pMainMenu.get();
        menu = pMenu != nullptr && pMenu->IsWindowVisible() ? pMenu->GetSafeHwnd() : nullptr;
        return menu != nullptr;
    });
    return menu;
}

} // namespace oxa::scenario
