// Date-time picker controls ("SysDateTimePick32"): styles, messages and the
// change notification. The control holds one date and time of day; the user
// edits the field or picks from a calendar, and each change the user makes
// reaches the parent as WM_NOTIFY DTN_DATETIMECHANGE. Setting the value never
// notifies.
#pragma once

#include <platform/Time.h>
#include <platform/ui/Window.h>

inline constexpr const char16_t* DATETIMEPICK_CLASSW = u"SysDateTimePick32";

// Styles
inline constexpr DWORD DTS_UPDOWN = 0x0001; // spin buttons instead of the calendar
inline constexpr DWORD DTS_SHOWNONE = 0x0002;
inline constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000; // "2024-03-15"
inline constexpr DWORD DTS_LONGDATEFORMAT = 0x0004;  // "2024年3月15日"
inline constexpr DWORD DTS_SHORTDATECENTURYFORMAT = 0x000C;
inline constexpr DWORD DTS_TIMEFORMAT = 0x0009; // "13:05:09", spin buttons
inline constexpr DWORD DTS_APPCANPARSE = 0x0010;
inline constexpr DWORD DTS_RIGHTALIGN = 0x0020;

// Messages
inline constexpr UINT DTM_FIRST = 0x1000;
inline constexpr UINT DTM_GETSYSTEMTIME = DTM_FIRST + 1; // lParam SYSTEMTIME*; answers GDT_*
inline constexpr UINT DTM_SETSYSTEMTIME = DTM_FIRST + 2; // wParam GDT_VALID / GDT_NONE, lParam SYSTEMTIME*
inline constexpr UINT DTM_GETRANGE = DTM_FIRST + 3;      // lParam SYSTEMTIME[2]; answers GDTR_* set
inline constexpr UINT DTM_SETRANGE = DTM_FIRST + 4;      // wParam GDTR_*, lParam SYSTEMTIME[2]

inline constexpr DWORD GDT_ERROR = static_cast<DWORD>(-1);
inline constexpr DWORD GDT_VALID = 0;
inline constexpr DWORD GDT_NONE = 1;
inline constexpr DWORD GDTR_MIN = 0x0001;
inline constexpr DWORD GDTR_MAX = 0x0002;

// Notifications
inline constexpr int DTN_FIRST = -740;
inline constexpr int DTN_DATETIMECHANGE = DTN_FIRST - 19;

struct NMDATETIMECHANGE {
    NMHDR nmhdr;
    DWORD dwFlags; // GDT_VALID or GDT_NONE
    SYSTEMTIME st;
};
using LPNMDATETIMECHANGE = NMDATETIMECHANGE*;

inline DWORD DateTime_GetSystemtime(HWND hwnd, SYSTEMTIME* st)
{
    return static_cast<DWORD>(SendMessageW(hwnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(st)));
}
inline BOOL DateTime_SetSystemtime(HWND hwnd, DWORD flag, const SYSTEMTIME* st)
{
    return static_cast<BOOL>(SendMessageW(hwnd, DTM_SETSYSTEMTIME, flag, reinterpret_cast<LPARAM>(st)));
}
