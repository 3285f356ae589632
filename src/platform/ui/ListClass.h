// What a combo box asks of its drop-down list ("ComboLBox"). Internal.
#pragma once

#include <platform/ui/Window.h>

#include <functional>

namespace platform::ui {

struct ComboLink {
    HWND combo = nullptr;
    std::function<void(UINT code)> notify;               // the list's LBN_xxx, for the combo
    std::function<void(bool accept, int index)> closeUp;  // Enter, Escape, a click, or closed from outside
};

void LinkComboList(HWND list, ComboLink link);
int ComboListCurrent(HWND list);               // the highlighted item, -1 for none
void ShowComboListItem(HWND list, int index);  // highlights an item without notifying

} // namespace platform::ui
