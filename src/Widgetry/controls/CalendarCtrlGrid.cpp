// CCalendarCtrl: the month model and where each day goes. Five week rows
// only: a day that would fall into a sixth week takes an empty cell of row 1.
#include <Widgetry/CalendarCtrl.h>

namespace {

// Maps days of the shown month to grid cells and points back to days. PlaceOf and CellRect go from
// day to rectangle, while CellAt and GetSelectDay go the other way. Both directions rest on
// m_nFirstWeekday and m_nFirstDayFlag, so a change to the placement rule must be made in PlaceOf
// and GetSelectDay alike.
bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

} // namespace

int CCalendarCtrl::GetMonthDays(COleDateTime date)
{
    switch (date.GetMonth()) {
    case 2:
        return IsLeapYear(date.GetYear()) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

int CCalendarCtrl::FirstWeekday() const
{
    COleDateTime first;
    CString text;
    text.Format(u"%04d-%02d-01", m_dtMonth.GetYear(), m_dtMonth.GetMonth());
    if (!first.ParseDateTime(text, 0, LANG_USER_DEFAULT))
        return 0;
    // GetDayOfWeek counts from 1 for Sunday; here Sunday is 0.
    return first.GetDayOfWeek() - 1;
}

int CCalendarCtrl::TodayInShownMonth() const
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    if (now.GetYear() != m_dtMonth.GetYear() || now.GetMonth() != m_dtMonth.GetMonth())
        return 0;
    return now.GetDay();
}

CCalendarCtrl::Cell CCalendarCtrl::PlaceOf(int nDay) const
{
    // For a Monday start the weekday moves back by one: Monday 1 becomes 0 and Sunday 0 becomes 6.
    const int nStart = m_nFirstDayFlag != 0 ? m_nFirstWeekday : (m_nFirstWeekday + 6) % 7;
    int nPos = nStart + nDay - 1;
    // With a start of 6, day 30 has position 35, which wraps to 0: the first cell of row 1, empty
    // because the month begins later in that row.
    if (nPos >= kRows * kColumns)
        nPos -= kRows * kColumns;
    return {nPos % kColumns, nPos / kColumns + 1};
}

CRect CCalendarCtrl::CellRect(CRect client, int nCol, int nRow) const
{
    const int h = m_nHeaderHeight;
    const double cw = client.Width() / double(kColumns);
    const double ch = (client.Height() - h) / double(kRows);
    const int nLeft = int(nCol * cw);
    // The right edge is computed like the next column's left edge, so neighbours share it without
    // a gap.
    const int nRight = int((nCol + 1) * cw);
    const int nTop = nRow == 1 ? h : int((nRow - 1) * ch) + h;
    const int nBottom = nRow == 1 ? int(h + ch) : int(nRow * ch) + h;
    return {client.left + nLeft, client.top + nTop, client.left + nRight, client.top + nBottom};
}

CRect CCalendarCtrl::ButtonStrip(CRect inner) const
{
    const int x0 = inner.left + (inner.Width() - kButtonStrip) / 2;
    return {x0, inner.bottom - 25, x0 + kButtonStrip, inner.bottom - 5};
}

// The point must lie inside the client area, or the column can be out of range. For the header the
// row is left unset, and callers take a row below 1 as no day.
CCalendarCtrl::Cell CCalendarCtrl::CellAt(CRect client, CPoint pt) const
{
    const int h = m_nHeaderHeight;
    const int nBody = client.Height() - h;
    Cell cell;
    cell.nCol = client.Width() > 0 ? (pt.x - client.left) * kColumns / client.Width() : 0;
    if (nBody <= 0 || pt.y <= client.top + h)
        return cell;
    cell.nRow = (pt.y - client.top - h) * kRows / nBody + 1;
    return cell;
}

CRect CCalendarCtrl::GetDayRect(int nDay)
{
    if (GetSafeHwnd() == nullptr || nDay < 1 || nDay > GetMonthDays(m_dtMonth))
        return {};
    CRect client;
    GetClientRect(&client);
    const Cell cell = PlaceOf(nDay);
    return CellRect(client, cell.nCol, cell.nRow);
}

CRect CCalendarCtrl::GetDayButtonStrip(int nDay)
{
    CRect inner = GetDayRect(nDay);
    if (inner.IsRectEmpty())
        return {};
    // The same one-pixel inset as in the painting, so this strip is where the buttons are drawn.
    inner.DeflateRect(1, 1);
    return ButtonStrip(inner);
}

int CCalendarCtrl::GetSelectDay(CPoint pt)
{
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(pt))
        return 0;
    const Cell cell = CellAt(client, pt);
    if (cell.nRow < 1 || cell.nRow > kRows)
        return 0;
    const int d = m_nFirstDayFlag != 0 ? m_nFirstWeekday - 1 : m_nFirstWeekday - 2;
    int nDay = (cell.nRow - 1) * kColumns + cell.nCol - d;
    // Only a Monday start with the first on a Sunday gives -2; the first then sits in column 6,
    // where 6 + 2 - 7 = 1.
    if (d == -2)
        nDay -= kColumns;
    // Undoes the wrap of PlaceOf: with a Sunday start and the first on a Saturday, the top left
    // cell gives -5, and adding 35 makes it day 30.
    if (nDay <= 0)
        nDay += kRows * kColumns;
    return nDay > GetMonthDays(m_dtMonth) ? 0 : nDay;
}

// Returns 0 outside the strip, 1 or 2 for the left or right of two buttons, and 3 for a single
// one.
int CCalendarCtrl::PointHitTest(CRect client, int col, int row, POINT pt)
{
    CRect inner = CellRect(client, col, row);
    inner.DeflateRect(1, 1);
    const CRect strip = ButtonStrip(inner);
    if (!strip.PtInRect(pt))
        return 0;
    if (m_nBtnMode != 1)
        return 3;
    return pt.x < strip.left + kButtonStrip / 2 ? 1 : 2;
}
