// What the app centre makes of the app list, without a window: which services
// it lists and in which view, each one's entry and the flags of its tile.
#pragma once

#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/Types.h>

namespace appcentre {

// "%s|%s|%s|%s": FuncName, FuncCode, BigIcon, IsHot.
CString MakeEntry(const CString& strName, const CString& strCode, const CString& strIcon, const CString& strHot);

struct TileEntry {
    CString strName;
    CString strCode;
    CString strIcon;
    CString strMark;
};
// The first four parts of an entry; false for an entry of fewer parts.
bool SplitEntry(const CString& strEntry, TileEntry& tile);

// Whether a service of that FuncSite shows in the app centre: not empty and its
// third flag (index 2) is not "0". A FuncSite of fewer parts shows.
bool ShowsInCentre(const CString& strFuncSite);

// The apps of the list, in the file's order, into the lists of the apps that
// are on and off (IsUse "0"); the number listed. A missing or unreadable file
// lists none.
int LoadEntries(const CString& strFile, CStringArray& arrOn, CStringArray& arrOff);

// The tile's flags: mark "1" new (8), "2" hot (4); the built-in apps cannot be
// managed (2). The sister product's name (a setting; empty: none) always takes
// the hot mark.
DWORD TileFlags(const CString& strName, const CString& strMark, const CString& strSisterName);
bool IsBuiltInApp(const CString& strName);

} // namespace appcentre
