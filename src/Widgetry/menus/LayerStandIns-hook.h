// Stand-ins until the layer has these; removed on merge.
#pragma once

#include <platform/afxwin.h>

#include <map>
#include <string>

using ATOM = WORD;

namespace skinmenu::standin {
// Counted names, letter case ignored, numbered from 0xC000.
struct AtomTable {
    std::map<std::u16string, std::pair<ATOM, int>> names;
    ATOM next = 0xC000;
};
inline AtomTable& Atoms()
{
    static AtomTable table;
    return table;
}
inline std::u16string AtomKey(LPCWSTR name)
{
    CString key(name);
    key.MakeLower();
    return std::u16string(static_cast<LPCWSTR>(key));
}
} // namespace skinmenu::standin

inline ATOM GlobalAddAtomW(LPCWSTR name)
{
    if (name == nullptr || *name == 0)
        return 0;
    auto& entry = skinmenu::standin::Atoms().names[skinmenu::standin::AtomKey(name)];
    if (entry.second++ == 0)
        entry.first = skinmenu::standin::Atoms().next++;
    return entry.first;
}

inline ATOM GlobalFindAtomW(LPCWSTR name)
{
    if (name == nullptr)
        return 0;
    const auto& names = skinmenu::standin::Atoms().names;
    const auto found = names.find(skinmenu::standin::AtomKey(name));
    return found == names.end() ? 0 : found->second.first;
}

inline ATOM GlobalDeleteAtom(ATOM atom)
{
    auto& names = skinmenu::standin::Atoms().names;
    for (auto it = names.begin(); it != names.end(); ++it) {
        if (it->second.first != atom)
            continue;
        if (--it->second.second == 0)
            names.erase(it);
        return 0;
    }
    return atom;
}

// The cursor stands for the point of the last message.
inline DWORD GetMessagePos()
{
    POINT pt{};
    GetCursorPos(&pt);
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
}

// No menu bars and no system menus.
inline HMENU GetMenu(HWND) { return nullptr; }
inline HMENU GetSystemMenu(HWND, BOOL) { return nullptr; }

// The window and menu of the framework's running TrackPopupMenu: none known yet.
inline HWND AfxGetTrackingWindow() { return nullptr; }
inline HMENU AfxGetTrackingMenu() { return nullptr; }

inline constexpr UINT MNC_EXECUTE = 2;
