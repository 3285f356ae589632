// CCalendarCtrl: the hot day under the mouse (one processed move per 50 ms),
// its tooltip, the clicks on the note buttons and the notifications.
#include <Widgetry/CalendarCtrl.h>

#include <Widgetry/LunarCalendar.h>

void CCalendarCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CStatic::OnMouseMove(nFlags, point);
    if (m_bMoveGate == 0)
        return;
    m_bMoveGate = 0;
    SetTimer(kMoveTimer, kMoveGateMs, nullptr);

    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
        return;
    Invalidate(FALSE);
    CString tipText;
    const Cell cell = CellAt(client, point);
    if (cell.nRow >= 1) {
        const int nDay = GetSelectDay(point);
        m_bShowBtn = 0;
        if (nDay > 0) {
            m_bHover = 1;
            m_nCurDay = nDay;
            tipText = m_strTexts[static_cast<size_t>(nDay - 1)];
            AddDayTool(tipText, client);
        } else {
            m_bHover = 0;
        }
    } else {
        // The header names month changes, but a click there changes nothing.
        m_bShowBtn = 0;
        if (cell.nCol == 0)
            tipText = u"单击: 减小月份";
        else if (cell.nCol == 3)
            tipText = u"单击: 切换到当前日期";
        else if (cell.nCol == kColumns - 1)
            tipText = u"单击: 增加月份";
    }
    UpdateTip(tipText);
}

void CCalendarCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kMoveTimer) {
        m_bMoveGate = 1;
        KillTimer(kMoveTimer);
        return;
    }
    CStatic::OnTimer(nIDEvent);
}

void CCalendarCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point)) {
        // The buttons are drawn in the hot day's cell only: a press on another
        // cell's strip place just selects that day.
        const int nShownDay = m_bShowBtn != 0 ? m_nCurDay : 0;
        m_nCurDay = GetSelectDay(point);
        const Cell cell = CellAt(client, point);
        if (cell.nRow >= 1 && m_nCurDay > 0 && m_nCurDay == nShownDay) {
            const int nHit = PointHitTest(client, cell.nCol, cell.nRow, point);
            const bool bView = (m_nBtnMode == 0 && nHit > 0) || (m_nBtnMode == 1 && nHit == 1);
            const bool bAdd = (m_nBtnMode == 1 && nHit == 2) || (m_nBtnMode == 2 && nHit > 0);
            if (bView)
                LookNote();
            else if (bAdd)
                AddNote();
        }
        Invalidate(FALSE);
    }
    CStatic::OnLButtonDown(nFlags, point);
}

void CCalendarCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_CAL_DAYDBLCLK, reinterpret_cast<WPARAM>(&m_stSelectDate),
                             reinterpret_cast<LPARAM>(&m_stSelectLunar));
    CStatic::OnLButtonDblClk(nFlags, point);
}

void CCalendarCtrl::LookNote()
{
    Notify(WM_CAL_LOOKNOTE);
}

void CCalendarCtrl::AddNote()
{
    Notify(WM_CAL_ADDNOTE);
}

void CCalendarCtrl::Notify(UINT nMsg)
{
    SYSTEMTIME date{};
    m_dtMonth.GetAsSystemTime(date);
    // The weekday follows the day, not the date the host set.
    const COleDateTime day(date.wYear, date.wMonth, m_nCurDay, date.wHour, date.wMinute, date.wSecond);
    date.wDay = static_cast<WORD>(m_nCurDay);
    date.wDayOfWeek = static_cast<WORD>(day.GetDayOfWeek() - 1);
    m_stSelectDate = date;
    // A day beyond the lunar table sends a zero lunar date, not the last one.
    m_stSelectLunar = SYSTEMTIME{};
    int nLeap = 0;
    lunar::Gregorian2Lunar(&m_stSelectDate, &m_stSelectLunar, &nLeap);
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(nMsg, reinterpret_cast<WPARAM>(&m_stSelectDate),
                             reinterpret_cast<LPARAM>(&m_stSelectLunar));
}
