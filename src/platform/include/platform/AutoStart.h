// Starting a program with the desktop session: the per-user autostart entry of
// the freedesktop desktops ($XDG_CONFIG_HOME/autostart/<name>.desktop, ~/.config
// when the variable is unset or relative), in place of a Run value under the
// Windows registry.
#pragma once

#include <platform/CString.h>

namespace platform {

// The entry's file in the layer's path form; empty when there is no home folder.
CString AutoStartEntryPath(const CString& name);
// True when the entry exists.
bool HasAutoStartEntry(const CString& name);
// Writes the entry that runs program (a path in either form) with no arguments,
// replacing an older one; false when it could not be written or the path holds a
// line break.
bool WriteAutoStartEntry(const CString& name, const CString& program);
// Removes the entry; true also when there was none.
bool RemoveAutoStartEntry(const CString& name);

} // namespace platform
