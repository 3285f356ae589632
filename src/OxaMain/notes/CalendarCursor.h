// The cursor over Widgetry's month calendar in the memo windows: the hand on a
// day's note buttons while they show, the arrow on the weekday names, on a cell
// without a day or on buttons not shown.
#pragma once

#include <Widgetry/CalendarCtrl.h>

namespace notes {

// The cursor for a point in the calendar's client area; null where the window's
// own processing decides (outside the calendar, or on a day off its buttons).
const char16_t* CalendarCursor(CCalendarCtrl& calendar, CPoint ptClient);
// The same for where the pointer stands now, set: true when set, false where the
// window's own processing decides.
bool SetCalendarCursor(CCalendarCtrl& calendar);

} // namespace notes
