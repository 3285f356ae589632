// System colours, system metrics and device facts of a 96-DPI desktop.
#include "DcImpl.h"

#include <platform/ui/DesktopAnswers.h>
#include <platform/ui/DeviceContext.h>
#include <platform/ui/SysMetrics.h>

#include <QGuiApplication>
#include <QScreen>

#include <array>
#include <mutex>

using namespace platform::ui::gdi;

namespace {

// The desktop's default colour scheme.
constexpr std::array<COLORREF, COLOR_MENUBAR + 1> kSysColors = {
    RGB(200, 200, 200),  // COLOR_SCROLLBAR
    RGB(0, 0, 0),        // COLOR_BACKGROUND
    RGB(153, 180, 209),  // COLOR_ACTIVECAPTION
    RGB(191, 205, 219),  // COLOR_INACTIVECAPTION
    RGB(240, 240, 240),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(100, 100, 100),  // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(0, 0, 0),        // COLOR_CAPTIONTEXT
    RGB(180, 180, 180),  // COLOR_ACTIVEBORDER
    RGB(244, 247, 252),  // COLOR_INACTIVEBORDER
    RGB(171, 171, 171),  // COLOR_APPWORKSPACE
    RGB(51, 153, 255),   // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(240, 240, 240),  // COLOR_BTNFACE
    RGB(160, 160, 160),  // COLOR_BTNSHADOW
    RGB(109, 109, 109),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(67, 78, 84),     // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(105, 105, 105),  // COLOR_3DDKSHADOW
    RGB(227, 227, 227),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(0, 0, 0),        // 25, unused
    RGB(0, 102, 204),    // COLOR_HOTLIGHT
    RGB(185, 209, 234),  // COLOR_GRADIENTACTIVECAPTION
    RGB(215, 228, 242),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(51, 153, 255),   // COLOR_MENUHILIGHT
    RGB(240, 240, 240),  // COLOR_MENUBAR
};

// Gives the primary screen's work area when available is true, and its full geometry otherwise.
// With no GUI application or no primary screen it falls back to a fixed 1920 by 1080, so metrics
// and device facts still have a usable size.
QRect ScreenRect(bool available)
{
    // The cast yields null both for a missing application object and for a plain QCoreApplication,
    // so the screen is not asked for without a GUI application.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return available ? screen->availableGeometry() : screen->geometry();
    }
    return QRect(0, 0, 1920, 1080);
}

// Shared by SM_CYCAPTION and SM_CYFULLSCREEN, which must agree: the full-screen client height is
// the work area less one caption.
constexpr int kCaption = 23;

} // namespace

// An index outside the table gives 0, which is also the value of the black entries, so callers
// cannot use the result to detect a bad index.
DWORD GetSysColor(int index)
{
    if (index < 0 || index >= static_cast<int>(kSysColors.size()))
        return 0;
    return kSysColors[static_cast<std::size_t>(index)];
}

// Makes the brush for an index on first request and keeps it in a static table, so repeated calls
// return the same handle. A bad index gives null.
HBRUSH GetSysColorBrush(int index)
{
    if (index < 0 || index >= static_cast<int>(kSysColors.size()))
        return nullptr;
    static std::mutex mutex;
    static std::array<HBRUSH, COLOR_MENUBAR + 1> brushes{};
    // The lock spans both the test and the store; otherwise two threads could each register a
    // brush for the same index and one handle would be lost.
    std::lock_guard lock(mutex);
    HBRUSH& brush = brushes[static_cast<std::size_t>(index)];
    if (!brush) {
        auto object = std::make_shared<BrushObject>();
        // The brush must be filled in before Register takes it, because the pointer is moved away
        // there.
        object->log.lbStyle = BS_SOLID;
        object->log.lbColor = GetSysColor(index);
        brush = Register<HBRUSH>(std::move(object), true);
    }
    return brush;
}

// Answers from constants, except for the sizes that follow the primary screen. Unknown indexes
// give 0, as do several known ones, so 0 does not signal an error.
int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CXMAXTRACK: return ScreenRect(false).width();
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
    case SM_CYMAXTRACK: return ScreenRect(false).height();
    case SM_CXFULLSCREEN: return ScreenRect(true).width();
    // On the 1920 by 1080 fallback this is 1080 - 23 = 1057.
    case SM_CYFULLSCREEN: return ScreenRect(true).height() - kCaption;
    // A maximized window overhangs the work area by its 8-pixel frame on both sides, hence 16
    // more: 1920 becomes 1936. Change this together with SM_CXFRAME and SM_CYFRAME.
    case SM_CXMAXIMIZED: return ScreenRect(true).width() + 16;
    case SM_CYMAXIMIZED: return ScreenRect(true).height() + 16;
    case SM_XVIRTUALSCREEN:
    // The virtual screen is answered as the primary screen alone, so its origin is zero.
    case SM_YVIRTUALSCREEN: return 0;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return kCaption;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 8;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 20;
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE: return 19;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 15;
    case SM_CYSMCAPTION: return 23;
    case SM_CXSMSIZE:
    case SM_CYSMSIZE: return 22;
    case SM_CXSIZE: return 36;
    case SM_CYSIZE: return 22;
    case SM_CXMIN: return 136;
    case SM_CYMIN: return 39;
    case SM_CXMINTRACK: return 136;
    case SM_CYMINTRACK: return 39;
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINIMIZED: return 28;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 75;
    case SM_CYKANJIWINDOW:
    case SM_DEBUG:
    case SM_SWAPBUTTON:
    case SM_MENUDROPALIGNMENT:
    case SM_REMOTESESSION: return 0;
    case SM_MOUSEPRESENT:
    case SM_DBCSENABLED:
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS:
    case SM_SAMEDISPLAYFORMAT: return 1;
    case SM_CMOUSEBUTTONS: return 3;
    default: return 0;
    }
}

// Describes a 32-bit raster display. A handle without a device context gives 0, as does an unknown
// index.
int GetDeviceCaps(HDC handle, int index)
{
    const auto dc = DcOf(handle);
    if (!dc)
        return 0;
    const QRect surface = dc->SurfaceRect();
    const QRect screen = ScreenRect(false);
    // A memory context reports its own surface for HORZRES and VERTRES, while the DESKTOP and
    // millimetre values still describe the screen.
    const bool memory = dc->GetTarget() == DeviceContext::Target::Memory;
    switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES: return memory ? surface.width() : screen.width();
    case VERTRES: return memory ? surface.height() : screen.height();
    case DESKTOPHORZRES: return screen.width();
    case DESKTOPVERTRES: return screen.height();
    // 254/960 is 25.4 mm per inch over 96 pixels per inch, kept in integers. Multiplying first
    // preserves precision: 1920 * 254 / 960 = 508, and a height of 1080 gives 285 after
    // truncation.
    case HORZSIZE: return screen.width() * 254 / 960;  // millimetres at 96 DPI
    case VERTSIZE: return screen.height() * 254 / 960;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    // Read afresh on each call, so a change made through SetDesktopAnswers shows at once.
    case NUMCOLORS: return platform::ui::CurrentDesktopAnswers().numColors;
    case NUMBRUSHES:
    case NUMPENS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_DI_BITMAP | RC_STRETCHBLT;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE:
    case NUMRESERVED: return 0;
    // Three colour channels of 8 bits; the pixel itself takes 32 bits, as BITSPIXEL says.
    case COLORRES: return 24;
    default: return 0;
    }
}
