// The "SysDateTimePick32" class over a QDateTimeEdit.
//
// The value lives in the control's state, not in the Qt field, so that reading
// it never depends on what the field is showing half-typed. A change the user
// makes (typing a part, the spin buttons, the calendar) is stored and goes to
// the parent as DTN_DATETIMECHANGE; DTM_SETSYSTEMTIME stores and shows silently.
#include "ControlClassSupport.h"
#include "EmbeddedInput.h"
#include "HostWidget.h"
#include "Input.h"
#include "WindowInternals.h"

#include <platform/ui/DateTimePicker.h>

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QLineEdit>

#include <algorithm>
#include <string>

namespace platform::ui {
namespace {

// Answers the picker's messages from PickerState, with a QDateTimeEdit as display and editor.
// Changes arrive by two paths: SetTime and SetRange store a value and call Show, which keeps the
// field's signals quiet, while a user's edit comes through dateTimeChanged into UserChanged, which
// stores it and notifies the parent. Mouse and key messages are handed on to Qt. These two
// constants are the open ends of the range, and SetRange falls back to them for a bound that is
// not given.
const QDateTime kEarliest(QDate(1601, 1, 1), QTime(0, 0));
const QDateTime kLatest(QDate(9999, 12, 31), QTime(23, 59, 59));

struct PickerState final : EmbeddedControl {
    QPointer<QDateTimeEdit> field;
    // Holds a date even while none is set, so code that reports the value has to test none first.
    QDateTime value;
    bool none = false; // DTS_SHOWNONE and no date
    QDateTime min = kEarliest;
    QDateTime max = kLatest;

    QWidget* Shown() const override { return field; }
};

// Yields an invalid QDateTime for an impossible date or time, such as 30 February, and callers
// must check isValid. The incoming wDayOfWeek is ignored, as the date already determines it.
QDateTime FromSystemTime(const SYSTEMTIME& st)
{
    const QDate date(st.wYear, st.wMonth, st.wDay);
    const QTime time(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

SYSTEMTIME ToSystemTime(const QDateTime& t)
{
    SYSTEMTIME st;
    st.wYear = static_cast<WORD>(t.date().year());
    st.wMonth = static_cast<WORD>(t.date().month());
    st.wDay = static_cast<WORD>(t.date().day());
    // Qt counts Monday as 1 up to Sunday as 7, while SYSTEMTIME has Sunday as 0: 7 % 7 gives 0 and
    // the other days keep their number.
    st.wDayOfWeek = static_cast<WORD>(t.date().dayOfWeek() % 7);
    st.wHour = static_cast<WORD>(t.time().hour());
    st.wMinute = static_cast<WORD>(t.time().minute());
    st.wSecond = static_cast<WORD>(t.time().second());
    st.wMilliseconds = static_cast<WORD>(t.time().msec());
    return st;
}

QString DisplayFormat(DWORD style)
{
    // The time and century styles consist of several bits, so the whole mask is compared.
    // DTS_TIMEFORMAT includes the DTS_UPDOWN bit, and a plain & would take a date picker with spin
    // buttons for a time picker. The century style likewise includes the long date bit, which is
    // why it is tested before that one.
    if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT)
        return QStringLiteral("HH:mm:ss");
    if ((style & DTS_SHORTDATECENTURYFORMAT) == DTS_SHORTDATECENTURYFORMAT)
        return QStringLiteral("yyyy-MM-dd");
    if (style & DTS_LONGDATEFORMAT)
        return QString::fromUtf16(u"yyyy年M月d日");
    return QStringLiteral("yyyy-MM-dd");
}

void Show(PickerState& s)
{
    if (!s.field)
        return;
    // Without the blocker, setting the range or value would emit dateTimeChanged and end in
    // UserChanged, telling the parent about a change it made itself.
    const QSignalBlocker quiet(s.field);
    // The range goes in before the value, because the field holds its value to the range it has at
    // that moment.
    s.field->setDateTimeRange(s.min, s.max);
    s.field->setDateTime(s.value);
}

void UserChanged(HWND hwnd, const QDateTime& shown);

void Create(HWND hwnd, WindowRecord& r, PickerState& s, HostWidget& host)
{
    auto* field = new QDateTimeEdit(&host);
    s.field = field;
    field->setDisplayFormat(DisplayFormat(r.style));
    // Time pickers get spin arrows even without DTS_UPDOWN, since a calendar is of no use for a
    // time.
    const bool spin = (r.style & DTS_UPDOWN) || (r.style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT;
    field->setCalendarPopup(!spin);
    field->setButtonSymbols(spin ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
    field->setKeyboardTracking(false); // a change counts once the part is typed
    EmbeddedInput* input = EmbedWidget(hwnd, &host, field);
    // The line edit inside the field is a widget of its own, so it is watched separately.
    if (QLineEdit* line = field->findChild<QLineEdit*>())
        input->Watch(line);
    // With the field as context object, the connection ends when the field does. The lambda keeps
    // only the handle, and UserChanged looks the state up afresh.
    QObject::connect(field, &QDateTimeEdit::dateTimeChanged, field,
                     [hwnd](const QDateTime& shown) { UserChanged(hwnd, shown); });
    s.value = QDateTime(QDate::currentDate(), QTime::currentTime());
    Show(s);
    s.Present(r);
}

PickerState* StateOf(HWND hwnd) { return MadeControlOf<PickerState, Create>(hwnd, DATETIMEPICK_CLASSW); }

void Notify(HWND hwnd, const PickerState& s)
{
    const WindowRecord* r = Record(hwnd);
    // A window that is not a child has no parent to tell.
    if (!r || !r->IsChild())
        return;
    NMDATETIMECHANGE change{};
    change.nmhdr.hwndFrom = hwnd;
    change.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    change.nmhdr.code = DTN_DATETIMECHANGE;
    // With no date chosen, change.st stays zeroed and the flag tells the parent not to read it.
    change.dwFlags = s.none ? GDT_NONE : GDT_VALID;
    if (!s.none)
        change.st = ToSystemTime(s.value);
    SendMessageW(r->parent, WM_NOTIFY, change.nmhdr.idFrom, reinterpret_cast<LPARAM>(&change));
}

void NotifyFocus(HWND hwnd, int code)
{
    const WindowRecord* r = Record(hwnd);
    if (!r || !r->IsChild())
        return;
    NMHDR header{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), code};
    SendMessageW(r->parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

void UserChanged(HWND hwnd, const QDateTime& shown)
{
    PickerState* s = StateOf(hwnd);
    // An unchanged value is dropped, except when none was set: then even the same date is news, as
    // it ends the empty state.
    if (!s || (shown == s->value && !s->none))
        return;
    // Stored before Notify, so a parent that sends DTM_GETSYSTEMTIME from its handler already gets
    // the new value.
    s->value = shown;
    s->none = false;
    Notify(hwnd, *s);
}

LRESULT SetTime(PickerState& s, DWORD style, WPARAM flag, const SYSTEMTIME* st)
{
    if (flag == GDT_NONE) {
        if (!(style & DTS_SHOWNONE))
            return FALSE;
        s.none = true;
        return TRUE;
    }
    if (flag != GDT_VALID || !st)
        return FALSE;
    const QDateTime t = FromSystemTime(*st);
    // Dates outside the fixed limits are refused, but one that only misses the control's own range
    // is pulled to its edge and accepted. With a minimum of 2020-01-01, setting 2019-05-01 stores
    // 2020-01-01 and returns TRUE.
    if (!t.isValid() || t < kEarliest || t > kLatest)
        return FALSE;
    s.value = std::clamp(t, s.min, s.max);
    s.none = false;
    Show(s);
    return TRUE;
}

LRESULT SetRange(PickerState& s, WPARAM which, const SYSTEMTIME* range)
{
    if (!range)
        return FALSE;
    // A bound whose flag is missing returns to its open limit and does not keep its former value;
    // its array entry is not read.
    const QDateTime low = which & GDTR_MIN ? FromSystemTime(range[0]) : kEarliest;
    const QDateTime high = which & GDTR_MAX ? FromSystemTime(range[1]) : kLatest;
    if (!low.isValid() || !high.isValid() || low > high)
        return FALSE;
    s.min = std::max(low, kEarliest);
    s.max = std::min(high, kLatest);
    // The current value may lie outside the new range, so it is moved to the nearest bound,
    // without a notification.
    s.value = std::clamp(s.value, s.min, s.max);
    Show(s);
    return TRUE;
}

// The window text is the date as shown, as the common control answers it (a print reads it).
std::u16string ShownText(const WindowRecord& r, const PickerState& s)
{
    if (s.none)
        return {};
    return s.value.toString(DisplayFormat(r.style)).toStdU16String();
}

LRESULT CopyShownText(const WindowRecord& r, const PickerState& s, WPARAM capacity, LPARAM buffer)
{
    auto* out = reinterpret_cast<char16_t*>(buffer);
    if (!out || capacity == 0)
        return 0;
    const std::u16string text = ShownText(r, s);
    // The capacity counts the terminator: with room for 5, "2024-05-17" is cut to "2024" and 4 is
    // returned.
    const std::size_t n = std::min<std::size_t>(text.size(), capacity - 1);
    std::copy_n(text.begin(), n, out);
    out[n] = u'\0';
    return static_cast<LRESULT>(n);
}

LRESULT PickerMessage(HWND hwnd, const WindowRecord& r, PickerState& s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(ShownText(r, s).size());
    case WM_GETTEXT:
        return CopyShownText(r, s, wParam, lParam);
    case DTM_GETSYSTEMTIME: {
        auto* st = reinterpret_cast<SYSTEMTIME*>(lParam);
        if (!st)
            return static_cast<LRESULT>(GDT_ERROR);
        // The caller's structure is left as it was when there is no date.
        if (s.none)
            return GDT_NONE;
        *st = ToSystemTime(s.value);
        return GDT_VALID;
    }
    case DTM_SETSYSTEMTIME:
        return SetTime(s, r.style, wParam, reinterpret_cast<const SYSTEMTIME*>(lParam));
    case DTM_GETRANGE: {
        auto* range = reinterpret_cast<SYSTEMTIME*>(lParam);
        if (!range)
            return 0;
        range[0] = ToSystemTime(s.min);
        range[1] = ToSystemTime(s.max);
        // A limit is flagged only when it differs from the open end, although both array entries
        // are filled either way.
        return (s.min != kEarliest ? GDTR_MIN : 0) | (s.max != kLatest ? GDTR_MAX : 0);
    }
    case DTM_SETRANGE:
        return SetRange(s, wParam, reinterpret_cast<const SYSTEMTIME*>(lParam));
    case WM_SETFONT: {
        LRESULT result = 0;
        // Has to come first, since the Qt font is made from the handle in s.font.
        HandleFontMessage(hwnd, s, msg, wParam, lParam, &result);
        if (s.field)
            s.field->setFont(QtFontOf(s.font));
        return result;
    }
    case WM_GETFONT: {
        LRESULT result = 0;
        HandleFontMessage(hwnd, s, msg, wParam, lParam, &result);
        return result;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The focus is moved before the press is forwarded, and only if it is elsewhere, so
        // repeated clicks do not set it again.
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        ForwardQtInput(hwnd);
        return 0;
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
    case WM_CHAR:
    case WM_KEYUP:
        ForwardQtInput(hwnd);
        return 0;
    case WM_KEYDOWN:
        ForwardQtInput(hwnd);
        return 0;
    case WM_SETFOCUS:
        NotifyFocus(hwnd, NM_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        NotifyFocus(hwnd, NM_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE:
        // Claims arrows and characters, which a dialog would otherwise use for moving between
        // controls and for mnemonics.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ERASEBKGND:
        return 1; // the Qt field covers the window: WM_PAINT only validates, as by default
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace

LRESULT DateTimePickerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return EmbeddedControlProc<PickerState, Create, PickerMessage>(hwnd, msg, wParam, lParam);
}

} // namespace platform::ui
