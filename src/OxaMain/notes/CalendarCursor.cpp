/*
 * Finds the grid cell under a point, seven columns by five rows below a 25-pixel header, and lets
 * the calendar's own hit tests choose the cursor. SetCalendarCursor applies that choice to the
 * current pointer position.
 */
#include "notes/CalendarCursor.h"

namespace notes {

const char16_t* CalendarCursor(CCalendarCtrl& calendar, CPoint ptClient)
{
    CRect client;
    calendar.GetClientRect(&client);
    constexpr int kHeader = 25;
    if (!client.PtInRect(ptClient) || client.Width() <= 0 || client.Height() <= kHeader)
        return nullptr;
    const int col = (ptClient.x - client.left) * 7 / client.Width();
    int row = (ptClient.y - client.top - kHeader) * 5 / (client.Height() - kHeader);
    // Header points stay at row 0 or below. At height 125, y = 30 gives 25 / 100 = 0, raised to
    // row 1.
    if (ptClient.y >= client.top + kHeader)
        ++row;
    if (row <= 0 || calendar.GetSelectDay(ptClient) <= 0)
        return IDC_ARROW;
    if (calendar.PointHitTest(client, col, row, ptClient) == 0)
        return nullptr;
    return calendar.m_bShowBtn != 0 ? IDC_HAND : IDC_ARROW;
}

bool SetCalendarCursor(CCalendarCtrl& calendar)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    calendar.ScreenToClient(&pt);
    const char16_t* cursor = CalendarCursor(calendar, pt);
    if (cursor == nullptr)
        return false;
    ::SetCursor(::LoadCursorW(nullptr, cursor));
    return true;
}

} // namespace notes
