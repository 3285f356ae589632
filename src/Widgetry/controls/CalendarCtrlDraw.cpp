// CCalendarCtrl: painting the grid, the weekday header, the day cells with
// their texts and the note buttons of the hot day, all into one memory DC.
#include <Widgetry/CalendarCtrl.h>

#include <Widgetry/LunarCalendar.h>

#include <algorithm>

namespace {

// Paints the month into a memory bitmap and copies it to the window in one blit. DrawCalendar lays
// down the background, grid and weekday header, then goes through the days, stacking pictures
// before the texts. For the hot day it also sets m_nBtnMode and calls ShowBtn, which records in
// m_bShowBtn whether buttons are on screen. The mouse code reads both members, so what can be
// clicked depends on the last paint.
constexpr COLORREF kGridColour = 0xB2B2B2;
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr int kEndWidth = 4;
constexpr int kNoteChars = 7;
// Sunday stands at both ends, so a start at index 0 or 1 gives a Sunday-first or Monday-first week
// without wrapping.
constexpr const char16_t* kWeekdays[] = {u"星期日", u"星期一", u"星期二", u"星期三",
                                         u"星期四", u"星期五", u"星期六", u"星期日"};

} // namespace

void CCalendarCtrl::OnPaint()
{
    CPaintDC dc(this);
    if (dc.GetSafeHdc() == nullptr)
        return;
    DrawCalendar(&dc);
}

void CCalendarCtrl::DrawCalendar(CPaintDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap bitmap;
    // An empty client area, as in a minimized window, or a failed buffer ends the paint with
    // nothing drawn.
    if (client.IsRectEmpty() || !memory.CreateCompatibleDC(pDC) ||
        !bitmap.CreateCompatibleBitmap(pDC, client.Width(), client.Height()))
        return;
    CBitmap* pOldBitmap = memory.SelectObject(&bitmap);
    const COLORREF crOldText = pDC->GetTextColor();

    if (m_hBitmaps[kBackground] != nullptr)
        m_wts.StretchBitmapH(&memory, m_hBitmaps[kBackground], client, kKey, 255, kEndWidth);
    else
        memory.FillSolidRect(client, RGB(255, 255, 255));

    const int h = m_nHeaderHeight;
    // Kept fractional so that rounding does not add up. At width 704 a column is about 100.57
    // wide: column 1 starts at 100 and column 6 at 603, and the last still ends at the edge.
    const double cw = client.Width() / double(kColumns);
    const double ch = (client.Height() - h) / double(kRows);
    DrawCalenderGrid(client, &memory, kColumns, kRows, cw, ch);
    DrawCalenderHeader(client, &memory, cw, ch);

    // PlaceOf depends on this, so it is renewed before any day is placed.
    m_nFirstWeekday = FirstWeekday();
    // Zero when another month is shown, which matches no day in the loop.
    const int nToday = TodayInShownMonth();
    auto draw = [&](Picture picture, const CRect& rect) {
        if (m_hBitmaps[picture] != nullptr)
            m_wts.StretchBitmapH(&memory, m_hBitmaps[picture], rect, kKey, 255, kEndWidth);
    };
    const int nDays = GetMonthDays(m_dtMonth);
    for (int i = 1; i <= nDays; ++i) {
        const Cell place = PlaceOf(i);
        const CRect cell = CellRect(client, place.nCol, place.nRow);
        // The inner rectangle stays clear of the grid lines on all four sides; the state pictures
        // use one that reaches a pixel further right and down.
        const CRect inner(cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1);
        const CRect over(cell.left + 1, cell.top + 1, cell.right, cell.bottom);
        const bool bHot = i == m_nCurDay;
        const bool bText = !m_strTexts[static_cast<size_t>(i - 1)].IsEmpty();
        // Later pictures cover earlier ones, so the order sets the priority: plain cell, hot cell,
        // note, hot note, then today.
        draw(kCell, inner);
        if (bHot)
            draw(kHotCell, over);
        if (bText) {
            draw(kNoteCell, over);
            if (bHot)
                draw(kHotNoteCell, over);
        }
        if (i == nToday)
            draw(bHot ? kHotToday : kToday, over);
        DrawDate(i, inner, &memory);
        if (bHot) {
            // A day with a text offers two buttons, view and add; a day without one offers only
            // add.
            m_nBtnMode = bText ? 1 : 2;
            ShowBtn(inner, &memory, m_nBtnMode);
        }
    }

    pDC->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    pDC->SetTextColor(crOldText);
    // The bitmap is destroyed before the memory DC, so it must be deselected by then.
    memory.SelectObject(pOldBitmap);
}

void CCalendarCtrl::DrawCalenderGrid(CRect client, CDC* pDC, int nColumns, int nRows, double cw, double ch)
{
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, kGridColour);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int W = client.Width();
    const int H = client.Height();
    const int h = m_nHeaderHeight;
    auto vertical = [&](int x) {
        pDC->MoveTo(x, 0);
        pDC->LineTo(x, H);
    };
    auto horizontal = [&](int y) {
        pDC->MoveTo(0, y);
        pDC->LineTo(W, y);
    };
    for (int i = 0; i < nColumns; ++i)
        vertical(int(i * cw));
    // The right and bottom lines lie one pixel in, since W and H are already outside the client
    // area.
    vertical(W - 1);
    horizontal(0);
    horizontal(h);
    // Gives the same rounded positions as the row tops in CellRect, so lines and cells meet.
    for (int j = 1; j < nRows; ++j)
        horizontal(int(j * ch + h));
    horizontal(H - 1);
    pDC->SelectObject(pOldPen);
}

void CCalendarCtrl::DrawCalenderHeader(CRect, CDC* pDC, double cw, double)
{
    pDC->SetTextColor(m_crHeaderText);
    pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = FontOr(kCellFont) != nullptr ? pDC->SelectObject(FontOr(kCellFont)) : nullptr;
    // A nonzero m_nFirstDayFlag starts the week on Sunday, as it does in PlaceOf.
    const int nShift = m_nFirstDayFlag != 0 ? 0 : 1;
    for (int i = 0; i < kColumns; ++i) {
        CRect cell(int(i * cw) + 1, 1, int((i + 1) * cw) - 1, m_nHeaderHeight - 1);
        const int nName = i + nShift;
        // Index 6 is Saturday, and 0 and 7 are both Sunday. With a Monday start, column 6 reads
        // index 7.
        const bool bWeekend = nName == 0 || nName == 6 || nName == 7;
        const HBITMAP picture = m_hBitmaps[bWeekend ? kWeekendHeader : kWeekdayHeader];
        if (picture != nullptr)
            m_wts.StretchBitmapH(pDC, picture, cell, kKey, 255, kEndWidth);
        pDC->DrawText(kWeekdays[nName], &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

// Seven characters pass unchanged; eight are cut to the first seven plus three dots.
CString CCalendarCtrl::CellNote(const CString& strText)
{
    if (strText.GetLength() <= kNoteChars)
        return strText;
    return strText.Left(kNoteChars) + u"...";
}

// The box is 30 wide and grows equally on both sides for longer text, but stays a pixel inside the
// cell. In a cell ending at 100 the box runs from 62 to 92; a text 44 wide gives a growth of (44 -
// 30 + 1) / 2 = 7, so it becomes 55 to 99.
CRect CCalendarCtrl::LunarTextBox(const CRect& cell, int nTextWidth)
{
    CRect box(cell.right - 38, cell.top + 18, cell.right - 8, cell.top + 48);
    if (nTextWidth > box.Width()) {
        const int grow = (nTextWidth - box.Width() + 1) / 2;
        box.left = std::max<LONG>(cell.left + 1, box.left - grow);
        box.right = std::min<LONG>(cell.right - 1, box.right + grow);
    }
    return box;
}

void CCalendarCtrl::DrawDate(int nDay, CRect cell, CDC* pDC)
{
    CString lunarText;
    CString dateText;
    dateText.Format(u"%d-%d-%d 0:0:1", m_dtMonth.GetYear(), m_dtMonth.GetMonth(), nDay);
    COleDateTime date;
    SYSTEMTIME solar{};
    SYSTEMTIME lunarDate{};
    int nLeap = 0;
    // Each step needs the result of the one before. If any fails, lunarText stays empty and the
    // day is drawn with just its number and note.
    if (date.ParseDateTime(dateText, 0, LANG_USER_DEFAULT) && date.GetAsSystemTime(solar) &&
        lunar::Gregorian2Lunar(&solar, &lunarDate, &nLeap) != 0)
        lunarText = lunar::GetLunarString(&lunarDate, nLeap, 0);

    const CString note = CellNote(m_strTexts[static_cast<size_t>(nDay - 1)]);

    pDC->SetBkMode(TRANSPARENT);
    // Puts the former font back after each text, so no font of the control stays selected in the
    // DC.
    auto text = [&](FontKind kind, COLORREF colour, const CString& str, CRect rect, UINT format) {
        CFont* pFont = FontOr(kind);
        CFont* pOld = pFont != nullptr ? pDC->SelectObject(pFont) : nullptr;
        pDC->SetTextColor(colour);
        pDC->DrawText(str, &rect, format);
        if (pOld != nullptr)
            pDC->SelectObject(pOld);
    };
    CString number;
    number.Format(u"%d", nDay);
    text(kDayFont, m_crDayNumber, number, CRect(cell.left, cell.top + 8, cell.left + 60, cell.top + 48),
         DT_CENTER | DT_VCENTER);
    int nLunarWidth = 0;
    if (!lunarText.IsEmpty()) {
        // GetTextExtent measures with the selected font, so the lunar font has to be in place
        // before the box is sized.
        CFont* pFont = FontOr(kLunarFont);
        CFont* pOld = pFont != nullptr ? pDC->SelectObject(pFont) : nullptr;
        nLunarWidth = pDC->GetTextExtent(lunarText).cx;
        if (pOld != nullptr)
            pDC->SelectObject(pOld);
    }
    text(kLunarFont, m_crLunarText, lunarText, LunarTextBox(cell, nLunarWidth), DT_CENTER | DT_VCENTER);
    text(kNoteFont, m_crNoteText, note, CRect(cell.left, cell.bottom - 20, cell.right, cell.bottom), DT_VCENTER);
}

void CCalendarCtrl::ShowBtn(CRect cell, CDC* pDC, int nMode)
{
    // With no day under the mouse the flag is cleared too, so a press cannot hit buttons that are
    // not drawn.
    if (m_bHover == 0) {
        m_bShowBtn = 0;
        return;
    }
    const CRect strip = ButtonStrip(cell);
    // PointHitTest splits the strip at the same half, which keeps the drawn and the clickable
    // buttons together.
    const int nHalf = kButtonStrip / 2;
    const char16_t* caption = nullptr;
    auto button = [&](int left, int right) {
        if (m_hBitmaps[kButton] != nullptr)
            m_wts.StretchBitmapH(pDC, m_hBitmaps[kButton], CRect(left, strip.top, right, strip.bottom), kKey, 255,
                                 kEndWidth);
    };
    switch (nMode) {
    case 0:
        button(strip.left, strip.right);
        caption = u"查看备忘";
        break;
    case 1:
        button(strip.left, strip.left + nHalf);
        button(strip.left + nHalf, strip.right);
        // One caption serves both buttons: it is centred over the whole strip, and the gap between
        // the words falls near the split.
        caption = u"查看  添加";
        break;
    case 2:
        button(strip.left, strip.right);
        caption = u"添加备忘";
        break;
    default:
        m_bShowBtn = 0;
        return;
    }
    m_bShowBtn = 1;
    CFont* pFont = FontOr(kNoteFont);
    CFont* pOld = pFont != nullptr ? pDC->SelectObject(pFont) : nullptr;
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkMode(TRANSPARENT);
    CRect text(strip.left, cell.bottom - 20, strip.right, cell.bottom);
    pDC->DrawText(caption, &text, DT_CENTER | DT_VCENTER);
    if (pOld != nullptr)
        pDC->SelectObject(pOld);
}
