// CCalendarCtrl: construction, the shown month and its day texts, the skin
// pictures and fonts, and the lunar operations (they forward to the one table).
#include <Widgetry/CalendarCtrl.h>

#include <Widgetry/LunarCalendar.h>

// Sets up and tears down the calendar control and holds the month it shows. The constructor makes
// the fonts, loads the pictures and works out the weekday of the first; the destructor frees them.
// Both SetTime forms change the month, and the one with texts also replaces the day texts before
// it repaints through the other.
IMPLEMENT_DYNAMIC(CCalendarCtrl, CStatic)

BEGIN_MESSAGE_MAP(CCalendarCtrl, CStatic)
ON_WM_MOUSEMOVE()
ON_WM_PAINT()
ON_WM_KEYUP()
ON_WM_CONTEXTMENU()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_TIMER()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// Indexed by the same numbers as m_hBitmaps, so the order matters: the static_assert in the
// constructor checks the count but not the sequence.
constexpr const char16_t* kPicturePaths[] = {
    u"\\Skin2\\activenote\\clrWeekyNormal.bmp",    u"\\Skin2\\activenote\\clrWeekyHeadBg.bmp",
    u"\\Skin2\\activenote\\clrDayHeadBg.bmp",      u"\\Skin2\\activenote\\clrBg.bmp",
    u"\\Skin2\\activenote\\clrSelBg.bmp",          u"\\Skin2\\activenote\\clrSelDatebtn.bmp",
    u"\\Skin2\\activenote\\clrTodayBg.BMP",        u"\\Skin2\\activenote\\clrTodaySelBg.BMP",
    u"\\Skin2\\activenote\\clrHaveNoteNormal.bmp", u"\\Skin2\\activenote\\clrHaveNoteOn.bmp",
};

// A width of 0 lets GDI choose one that suits the height.
void MakeFont(CFont& font, const char16_t* face, int height, int width, int weight)
{
    font.CreateFont(height, width, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, face);
}

} // namespace

CCalendarCtrl::CCalendarCtrl() : m_dtMonth(COleDateTime::GetCurrentTime())
{
    static_assert(std::size(kPicturePaths) == kPictures);
    MakeFont(m_fonts[kCellFont], u"宋体", 12, 0, 400);
    MakeFont(m_fonts[kDayFont], u"Aral", 28, 15, 700);
    MakeFont(m_fonts[kLunarFont], u"宋体", 12, 0, 400);
    MakeFont(m_fonts[kNoteFont], u"宋体", 12, 0, 400);
    InitAlarmArray();
    InitBitMap();
    // FirstWeekday reads m_dtMonth, which the initializer list has already set.
    m_nFirstWeekday = FirstWeekday();
}

CCalendarCtrl::~CCalendarCtrl()
{
    DoRelease();
    for (HBITMAP& bitmap : m_hBitmaps) {
        if (bitmap != nullptr)
            ::DeleteObject(bitmap);
        bitmap = nullptr;
    }
    if (m_tip.GetSafeHwnd() != nullptr)
        m_tip.DestroyWindow();
}

void CCalendarCtrl::InitBitMap()
{
    const CString base = m_wts.GetWorkPath(0);
    // The control owns these handles until its destructor deletes them. Drawing code tests each
    // for null, so a picture without a handle is skipped.
    for (int i = 0; i < kPictures; ++i)
        m_hBitmaps[static_cast<size_t>(i)] = m_wts.LoadImageFile(base + kPicturePaths[i]);
}

void CCalendarCtrl::InitAlarmArray()
{
    for (CString& text : m_strTexts)
        text.Empty();
}

void CCalendarCtrl::DoRelease()
{
    for (CFont& font : m_fonts)
        font.DeleteObject();
}

// Null tells the caller to keep the font already in the DC.
CFont* CCalendarCtrl::FontOr(FontKind kind)
{
    CFont& font = m_fonts[static_cast<size_t>(kind)];
    return font.GetSafeHandle() != nullptr ? &font : nullptr;
}

void CCalendarCtrl::SetTime(COleDateTime date)
{
    m_dtMonth = date;
    // Day placement and hit testing both use this value, so it must change together with the
    // month.
    m_nFirstWeekday = FirstWeekday();
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

// An empty array keeps the old texts. Otherwise the old ones are cleared first: three texts fill
// days 1 to 3 and leave the later days blank, and entries beyond kDays are ignored.
void CCalendarCtrl::SetTime(COleDateTime date, CStringArray& texts)
{
    if (texts.GetSize() > 0) {
        InitAlarmArray();
        const int nTaken = std::min<int>(static_cast<int>(texts.GetSize()), kDays);
        for (int i = 0; i < nTaken; ++i)
            m_strTexts[static_cast<size_t>(i)] = texts[i];
    }
    SetTime(date);
}

// Days count from 1, the array from 0; a day out of range gives an empty string.
CString CCalendarCtrl::GetDayText(int nDay) const
{
    if (nDay < 1 || nDay > kDays)
        return {};
    return m_strTexts[static_cast<size_t>(nDay - 1)];
}

int CCalendarCtrl::Gregorian2Lunar(SYSTEMTIME* solar, SYSTEMTIME* lunar, int* leap)
{
    return lunar::Gregorian2Lunar(solar, lunar, leap);
}

int CCalendarCtrl::Lunar2Gregorian(SYSTEMTIME* lunar, int leap, SYSTEMTIME* solar)
{
    return lunar::Lunar2Gregorian(lunar, leap, solar);
}

CString CCalendarCtrl::GetLunarString(SYSTEMTIME* lunar, int leap, int full)
{
    return lunar::GetLunarString(lunar, leap, full);
}

COleDateTime CCalendarCtrl::ConvertSysTime2OleDateTime(SYSTEMTIME* st)
{
    if (st == nullptr) {
        COleDateTime invalid;
        invalid.SetStatus(COleDateTime::invalid);
        return invalid;
    }
    return COleDateTime(*st);
}

void CCalendarCtrl::PreSubclassWindow()
{
    // Without SS_NOTIFY a static control lets mouse messages pass to the window beneath, and the
    // mouse handlers would not run.
    ModifyStyle(0, SS_NOTIFY);
    CStatic::PreSubclassWindow();
}

void CCalendarCtrl::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CStatic::OnKeyUp(nChar, nRepCnt, nFlags);
}

// The empty body keeps the message from default handling, which would pass it on to the parent.
void CCalendarCtrl::OnContextMenu(CWnd*, CPoint)
{
}

void CCalendarCtrl::OnSize(UINT nType, int cx, int cy)
{
    CStatic::OnSize(nType, cx, cy);
    // Cell sizes derive from the client size, so the whole control is redrawn at once, not just
    // the newly exposed part.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

BOOL CCalendarCtrl::OnEraseBkgnd(CDC*)
{
    // The paint covers every pixel.
    return TRUE;
}
