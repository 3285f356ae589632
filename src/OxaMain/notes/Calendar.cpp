// CCalendar: the month grid, its painting and the mouse.
#include "notes/Calendar.h"

#include "notes/NoteRules.h"

#include "framework/OffscreenPaint.h"

#include <Widgetry/LunarCalendar.h>

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr int kEndWidth = 4;
constexpr COLORREF kWeekdayText = RGB(98, 122, 147);
constexpr COLORREF kDayText = RGB(70, 90, 120);
constexpr COLORREF kLunarText = RGB(115, 138, 166);
constexpr COLORREF kGridLine = RGB(178, 178, 178);
// Sunday comes first because the index is also the column: Draw takes 0 and 6 as the weekend.
constexpr const char16_t* kWeekdays[7] = {u"日", u"一", u"二", u"三", u"四", u"五", u"六"};

// Entry i is loaded into slot i, so the order must follow the Picture enum. The assertion in the
// constructor checks the number of entries, not their order.
constexpr const char16_t* kPicturePaths[] = {
    u"\\Skin2\\activenote\\clrWeekyNormal.bmp", u"\\Skin2\\activenote\\clrWeekyHeadBg.bmp",
    u"\\Skin2\\activenote\\clrDayHeadBg.bmp",   u"\\Skin2\\activenote\\clrBg.bmp",
    u"\\Skin2\\activenote\\clrSelBg.bmp",       u"\\Skin2\\activenote\\clrTodayBg.BMP",
    u"\\Skin2\\activenote\\clrTodaySelBg.BMP",
};

void MakeFont(CFont& font, int height, int weight)
{
    // A positive height asks for a font by cell height; a negative one would be taken as character
    // height and give larger text.
    font.CreateFont(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, 0, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, FF_SWISS, u"宋体");
}

} // namespace

BEGIN_MESSAGE_MAP(CCalendar, CStatic)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYUP()
ON_WM_CONTEXTMENU()
ON_WM_SIZE()
END_MESSAGE_MAP()

CCalendar::CCalendar() : m_dtShown(COleDateTime::GetCurrentTime())
{
    static_assert(std::size(kPicturePaths) == kPictures);
    MakeFont(m_fonts[kWeekdayFont], 12, FW_NORMAL);
    MakeFont(m_fonts[kDayFont], 12, FW_BOLD);
    MakeFont(m_fonts[kLunarFont], 10, FW_NORMAL);
    const CString workPath = m_wts.GetWorkPath(0);
    for (size_t i = 0; i < m_hBitmaps.size(); ++i)
        m_hBitmaps[i] = m_wts.LoadImageFile(workPath + kPicturePaths[i]);
}

CCalendar::~CCalendar()
{
    // The fonts go through DoRelease. The bitmaps are plain handles without a wrapper to free
    // them, so they are deleted one by one here.
    DoRelease();
    for (HBITMAP& bitmap : m_hBitmaps) {
        if (bitmap != nullptr)
            ::DeleteObject(bitmap);
        bitmap = nullptr;
    }
}

void CCalendar::PreSubclassWindow()
{
    // A plain static hears no clicks.
    ModifyStyle(0, SS_NOTIFY);
    CStatic::PreSubclassWindow();
}

BOOL CCalendar::PreTranslateMessage(MSG* pMsg)
{
    return CStatic::PreTranslateMessage(pMsg);
}

// Can be called before the window exists; the date is then just stored and used at the first
// paint. The selected day number is kept across a change of month.
void CCalendar::SetTime(COleDateTime date)
{
    m_dtShown = date;
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

int CCalendar::ShownDays() const
{
    return notes::MonthDays(m_dtShown.GetYear(), m_dtShown.GetMonth());
}

// Columns count from 0 and rows from 1. Multiplying before dividing lets neighbouring cells share
// an edge and spreads the leftover pixels: at width 100 column 0 is 0 to 14, column 1 is 14 to 28
// and column 6 is 85 to 100. At height 125 a row is 20 high, so row 2 is 45 to 65.
CRect CCalendar::CellRect(const CRect& client, int nCol, int nRow) const
{
    const int w = client.Width();
    const double rowHeight = (client.Height() - kHeaderHeight) / 5.0;
    return CRect(nCol * w / 7, kHeaderHeight + static_cast<int>((nRow - 1) * rowHeight), (nCol + 1) * w / 7,
                 kHeaderHeight + static_cast<int>(nRow * rowHeight));
}

CRect CCalendar::DayRect(int nDay)
{
    if (nDay < 1 || nDay > ShownDays() || GetSafeHwnd() == nullptr)
        return CRect();
    CRect client;
    GetClientRect(&client);
    const notes::CellPlace place =
        notes::DayPlace(nDay, notes::FirstWeekday(m_dtShown.GetYear(), m_dtShown.GetMonth()));
    return CellRect(client, place.nCol, place.nRow);
}

// The reverse of DayRect, so DayAt and DayPlace must agree on the cells. In a client of 280 by 165
// the point (100, 60) gives column 700 / 280 = 2 and row 35 * 5 / 140 = 1, raised to 2.
int CCalendar::GetSelectDay(int x, int y)
{
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(CPoint(x, y)) || client.Width() <= 0 || client.Height() <= kHeaderHeight)
        return 0;
    const int col = (x - client.left) * 7 / client.Width();
    int row = (y - client.top - kHeaderHeight) * 5 / (client.Height() - kHeaderHeight);
    // Division cuts towards zero, so a point in the lower header and one in the first week both
    // give 0. Raising only the points below the header tells them apart and makes the rows count
    // from 1.
    if (y >= client.top + kHeaderHeight)
        ++row;
    if (row <= 0)
        return 0;
    // Stored in the member because OnLButtonDown works out the weekday from it right after this
    // call.
    m_nFirstWeekday = notes::FirstWeekday(m_dtShown.GetYear(), m_dtShown.GetMonth());
    return notes::DayAt(col, row, m_nFirstWeekday, ShownDays());
}

COleDateTime CCalendar::ConvertSysTime2OleDateTime(SYSTEMTIME* pTime)
{
    return pTime != nullptr ? COleDateTime(*pTime) : COleDateTime();
}

void CCalendar::DoRelease()
{
    // Draw copes with released fonts: it finds a null handle and writes with the font the device
    // context already has.
    for (CFont& font : m_fonts)
        font.DeleteObject();
}

// ---- painting ----

void CCalendar::DrawPicture(CDC& dc, Picture picture, const CRect& rect)
{
    if (m_hBitmaps[picture] != nullptr)
        m_wts.StretchBitmapH(&dc, m_hBitmaps[picture], rect, kKey, 255, kEndWidth);
}

// Paints from back to front: background, grid lines, header cells, then the day cells with their
// marks and texts. The geometry is computed from the client size at each paint, so nothing needs
// updating after a resize.
void CCalendar::Draw(CDC& dc, const CRect& client)
{
    const int w = client.Width();
    const int h = client.Height();
    const double rowHeight = (h - kHeaderHeight) / 5.0;
    DrawPicture(dc, kBackground, client);

    CPen pen(PS_SOLID, 1, kGridLine);
    CPen* pOldPen = dc.SelectObject(&pen);
    const auto line = [&dc](int x1, int y1, int x2, int y2) {
        dc.MoveTo(x1, y1);
        dc.LineTo(x2, y2);
    };
    for (int i = 0; i < 7; ++i)
        line(i * w / 7, 0, i * w / 7, h);
    // The right and bottom lines sit at w - 1 and h - 1, since w and h themselves are already
    // outside the client area.
    line(w - 1, 0, w - 1, h);
    line(0, 0, w, 0);
    line(0, kHeaderHeight, w, kHeaderHeight);
    for (int j = 1; j <= 4; ++j) {
        const int y = kHeaderHeight + static_cast<int>(j * rowHeight);
        line(0, y, w, y);
    }
    line(0, h - 1, w, h - 1);
    // The pen is a local object and must be out of the device context before it is destroyed.
    dc.SelectObject(pOldPen);

    dc.SetBkMode(TRANSPARENT);
    const auto text = [&dc, this](FontKind kind, COLORREF colour, const CString& str, CRect rect, UINT format) {
        CFont* pFont = m_fonts[kind].GetSafeHandle() != nullptr ? &m_fonts[kind] : nullptr;
        CFont* pOld = pFont != nullptr ? dc.SelectObject(pFont) : nullptr;
        dc.SetTextColor(colour);
        dc.DrawText(str, &rect, format);
        if (pOld != nullptr)
            dc.SelectObject(pOld);
    };
    for (int i = 0; i < 7; ++i) {
        const CRect cell(i * w / 7 + 1, 1, (i + 1) * w / 7 - 1, kHeaderHeight - 1);
        DrawPicture(dc, i == 0 || i == 6 ? kWeekendHeader : kWeekdayHeader, cell);
        text(kWeekdayFont, kWeekdayText, kWeekdays[i], cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    const int year = m_dtShown.GetYear();
    const int month = m_dtShown.GetMonth();
    m_nFirstWeekday = notes::FirstWeekday(year, month);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    // Zero stands for a month other than the current one and matches no day in the loop.
    const int today = now.GetYear() == year && now.GetMonth() == month ? now.GetDay() : 0;
    const int days = ShownDays();
    for (int day = 1; day <= days; ++day) {
        const notes::CellPlace place = notes::DayPlace(day, m_nFirstWeekday);
        const CRect cell = CellRect(client, place.nCol, place.nRow);
        DrawPicture(dc, kDayCell, CRect(cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1));
        const CRect over(cell.left + 1, cell.top + 1, cell.right, cell.bottom);
        // The marks are layered over the day cell. A day that is both selected and today gets all
        // three pictures, with the combined one on top.
        if (day == m_nSelectedDay)
            DrawPicture(dc, kSelected, over);
        if (day == today)
            DrawPicture(dc, kToday, over);
        if (day == today && day == m_nSelectedDay)
            DrawPicture(dc, kTodaySelected, over);
        CString number;
        number.Format(u"%d", day);
        text(kDayFont, kDayText, number, CRect(cell.left + 2, cell.top + 5, cell.left + 15, cell.bottom),
             DT_LEFT | DT_TOP | DT_SINGLELINE);
        text(kLunarFont, kLunarText, notes::LunarCellText(year, month, day),
             CRect(cell.left + 17, cell.top + 5, cell.left + 37, cell.bottom), DT_RIGHT | DT_TOP | DT_SINGLELINE);
    }
}

void CCalendar::OnPaint()
{
    OffscreenPaint paint(this);
    if (paint.Ready())
        Draw(paint.Memory(), CRect(0, 0, paint.Width(), paint.Height()));
}

BOOL CCalendar::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased. Draw fills the whole area through an off-screen picture, so
    // erasing first would only flicker.
    return TRUE;
}

// ---- the mouse ----

void CCalendar::OnMouseMove(UINT nFlags, CPoint point)
{
    CStatic::OnMouseMove(nFlags, point);
    // At most one move every 50 ms repaints and moves the selection.
    if (m_bHoverReady != 1)
        return;
    // The gate closes here and OnTimer opens it again. Moves arriving in between are dropped, not
    // queued.
    m_bHoverReady = 0;
    SetTimer(ID_TIMER_MOVE, kMoveGateMs, nullptr);
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
        return;
    // Invalidating before the selection changes is fine, as the paint comes from a later message
    // and sees the new day. Over the header or an empty cell the last selected day stays.
    Invalidate(FALSE);
    if (const int day = GetSelectDay(point.x, point.y); day > 0)
        m_nSelectedDay = day;
}

void CCalendar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == ID_TIMER_MOVE) {
        m_bHoverReady = 1;
        // Windows timers repeat, so this one is stopped after its first tick; the next accepted
        // move starts it again.
        KillTimer(ID_TIMER_MOVE);
        return;
    }
    CStatic::OnTimer(nIDEvent);
}

// The message is sent, so the parent has handled it when this returns. It receives pointers to
// this control's members, which the next click overwrites; a parent that needs the dates for
// longer has to copy them.
void CCalendar::Notify(UINT nMsg)
{
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(nMsg, reinterpret_cast<WPARAM>(&m_stClicked), reinterpret_cast<LPARAM>(&m_stClickedLunar));
}

void CCalendar::OnLButtonDown(UINT nFlags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    // Clicks on the weekday names are left out. An empty cell does count: it sets the selection to
    // 0 and is reported with its own message.
    if (client.PtInRect(point) && point.y >= client.top + kHeaderHeight) {
        const int day = GetSelectDay(point.x, point.y);
        m_nSelectedDay = day;
        if (day > 0) {
            SYSTEMTIME clicked{};
            clicked.wYear = static_cast<WORD>(m_dtShown.GetYear());
            clicked.wMonth = static_cast<WORD>(m_dtShown.GetMonth());
            clicked.wDay = static_cast<WORD>(day);
            // SYSTEMTIME counts weekdays from 0 for Sunday. In a month that starts on a Wednesday
            // (3), day 10 gives (3 + 9) % 7 = 5, a Friday.
            clicked.wDayOfWeek = static_cast<WORD>((m_nFirstWeekday + day - 1) % 7);
            m_stClicked = clicked;
            // A day beyond the lunar table has no lunar date: none is sent, not the last one.
            m_stClickedLunar = SYSTEMTIME{};
            int leap = 0;
            lunar::Gregorian2Lunar(&m_stClicked, &m_stClickedLunar, &leap);
            Notify(WM_DAY_CLICKED);
            // The parent may have destroyed this window while handling the message, so the handle
            // is tested again before it is used, here and below.
            if (GetSafeHwnd() != nullptr)
                Invalidate(FALSE);
        } else {
            Notify(WM_NO_DAY_CLICKED);
        }
    }
    if (GetSafeHwnd() != nullptr)
        CStatic::OnLButtonDown(nFlags, point);
}

void CCalendar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CStatic::OnLButtonDblClk(nFlags, point);
}

void CCalendar::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CStatic::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CCalendar::OnContextMenu(CWnd*, CPoint)
{
    // No menu on a right click.
}

void CCalendar::OnSize(UINT nType, int cx, int cy)
{
    CStatic::OnSize(nType, cx, cy);
    Invalidate(FALSE);
    // Paints at once instead of waiting until the message queue is empty.
    UpdateWindow();
}
