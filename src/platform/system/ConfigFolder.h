// The user's configuration folder of the program, where the registry store
// and the data-protection key live.
#pragma once

#include <string>

namespace platform::detail {

// $OXA_CONFIG_DIR, else $XDG_CONFIG_HOME/OxaMain, else ~/.config/OxaMain;
// created (mode 0700) when missing. Empty when it cannot be had.
std::string ConfigFolder();
// $HOME, else the user's entry in the password database; empty without either.
std::string HomeFolderOfUser();

} // namespace platform::detail
