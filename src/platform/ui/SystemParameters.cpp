// SystemParametersInfo: the work area, the menu effects, which our menus do not
// have (they neither fade nor slide), so that switching them off is a no-op, and
// the desktop's fixed answers (DesktopAnswers.h), which tests may change.
#include "GuiCall.h"

#include <platform/LastError.h>
#include <platform/ui/Desktop.h>
#include <platform/ui/DesktopAnswers.h>
#include <platform/ui/SysMetrics.h>
#include <platform/ui/Window.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <cstddef>
#include <cstring>
#include <mutex>

namespace {

// A function-local static is built on first use, so the lock exists even if it is needed while
// other globals are still being initialised.
std::mutex& AnswersLock()
{
    static std::mutex lock;
    return lock;
}

// Hands out a bare reference to the shared answers, so the caller must hold AnswersLock for as
// long as it uses it.
platform::ui::DesktopAnswers& Answers()
{
    static platform::ui::DesktopAnswers answers;
    return answers;
}

LOGFONTW DesktopFont()
{
    LOGFONTW font;
    // A negative height asks for the character height rather than the cell height: 12 pixels,
    // which is 9 points at 96 DPI.
    font.lfHeight = -12;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    const char16_t face[] = u"宋体";
    // The element count of the array includes the terminating zero, so two characters and their
    // terminator are copied.
    for (std::size_t i = 0; i < sizeof(face) / sizeof(face[0]); ++i)
        font.lfFaceName[i] = face[i];
    return font;
}

// Fills the caller's structure, whose cbSize must be set beforehand and tells which of the two
// accepted forms it has.
BOOL NonClientMetrics(void* pvParam)
{
    auto* metrics = static_cast<NONCLIENTMETRICSW*>(pvParam);
    // A null pointer becomes size 0, which matches neither form and is refused by the same test.
    const UINT size = metrics ? metrics->cbSize : 0;
    // The older, shorter form ends before the padded border.
    if (size != sizeof(NONCLIENTMETRICSW) && size != offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth))
        return FALSE;
    NONCLIENTMETRICSW answer;
    // The copy below overwrites cbSize too, so the caller's own value is put back rather than the
    // full size.
    answer.cbSize = size;
    answer.iBorderWidth = GetSystemMetrics(SM_CXBORDER);
    answer.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    answer.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    // The width fields reuse the height metrics, which makes the caption and menu buttons square:
    // 23 by 23 and 20 by 20.
    answer.iCaptionWidth = GetSystemMetrics(SM_CYCAPTION);
    answer.iCaptionHeight = GetSystemMetrics(SM_CYCAPTION);
    answer.iSmCaptionWidth = GetSystemMetrics(SM_CYSMCAPTION);
    answer.iSmCaptionHeight = GetSystemMetrics(SM_CYSMCAPTION);
    answer.iMenuWidth = GetSystemMetrics(SM_CYMENU);
    answer.iMenuHeight = GetSystemMetrics(SM_CYMENU);
    answer.lfCaptionFont = answer.lfSmCaptionFont = answer.lfMenuFont = answer.lfStatusFont =
        answer.lfMessageFont = DesktopFont();
    // Copies just the size the caller declared, so memory behind a shorter structure is left
    // untouched.
    std::memcpy(metrics, &answer, size);
    return TRUE;
}

// The return value says whether an answer could be stored, not what the answer is: a false value
// still returns TRUE.
BOOL AnswerBool(void* pvParam, bool value)
{
    if (!pvParam)
        return FALSE;
    *static_cast<BOOL*>(pvParam) = value ? TRUE : FALSE;
    return TRUE;
}

} // namespace

namespace platform::ui {

// Returns a copy made under the lock, so the caller can read it at leisure while another thread
// sets new answers.
DesktopAnswers CurrentDesktopAnswers()
{
    std::lock_guard<std::mutex> lock(AnswersLock());
    return Answers();
}

void SetDesktopAnswers(const DesktopAnswers& answers)
{
    std::lock_guard<std::mutex> lock(AnswersLock());
    Answers() = answers;
}

} // namespace platform::ui

// A case that succeeds returns TRUE itself; a break means failure and leads to the shared end,
// which sets ERROR_INVALID_PARAMETER. New cases must keep to this.
BOOL SystemParametersInfoW(UINT action, UINT, void* pvParam, UINT)
{
    const platform::ui::DesktopAnswers answers = platform::ui::CurrentDesktopAnswers();
    switch (action) {
    case SPI_GETDROPSHADOW:
        if (AnswerBool(pvParam, answers.dropShadow))
            return TRUE;
        break;
    case SPI_GETFLATMENU:
        if (AnswerBool(pvParam, answers.flatMenu))
            return TRUE;
        break;
    case SPI_GETHIGHCONTRAST: {
        auto* contrast = static_cast<HIGHCONTRASTW*>(pvParam);
        // The caller must have set cbSize to the exact structure size, or nothing is written.
        if (!contrast || contrast->cbSize != sizeof(HIGHCONTRASTW))
            break;
        contrast->dwFlags = HCF_AVAILABLE | (answers.highContrast ? HCF_HIGHCONTRASTON : 0);
        contrast->lpszDefaultScheme = nullptr;
        return TRUE;
    }
    case SPI_GETNONCLIENTMETRICS:
        if (NonClientMetrics(pvParam))
            return TRUE;
        break;
    case SPI_GETWORKAREA: {
        if (!pvParam)
            break;
        // The screen is queried through OnGuiThread and comes back as a plain rectangle, so no
        // screen pointer leaves the lambda. No screen gives an empty rectangle, handled as
        // failure.
        const QRect area = platform::ui::OnGuiThread([]() -> QRect {
            QScreen* screen = QGuiApplication::primaryScreen();
            return screen ? screen->availableGeometry() : QRect();
        });
        // The RECT's right and bottom are exclusive, so they are built from left plus width and
        // top plus height; QRect::right() would be one pixel short.
        if (area.isEmpty())
            break;
        *static_cast<RECT*>(pvParam) =
            RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
        return TRUE;
    }
    case SPI_GETMENUFADE:
    case SPI_GETMENUANIMATION:
        if (!pvParam)
            break;
        *static_cast<BOOL*>(pvParam) = FALSE;
        return TRUE;
    // Accepted without storing anything, so a later query still answers FALSE.
    case SPI_SETMENUFADE:
    case SPI_SETMENUANIMATION:
        return TRUE;
    default:
        break;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// Frequency and duration are ignored; the desktop's standard beep sounds instead.
BOOL Beep(DWORD, DWORD)
{
    platform::ui::OnGuiThread([] { QApplication::beep(); });
    return TRUE;
}
