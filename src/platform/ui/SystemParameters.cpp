// SystemParametersInfo: the work area, and the menu effects, which our menus do
// not have (they neither fade nor slide), so that switching them off is a no-op.
#include "GuiCall.h"

#include <platform/LastError.h>
#include <platform/ui/Desktop.h>
#include <platform/ui/Window.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

BOOL SystemParametersInfoW(UINT action, UINT, void* pvParam, UINT)
{
    switch (action) {
    case SPI_GETWORKAREA: {
        if (!pvParam)
            break;
        const QRect area = platform::ui::OnGuiThread([]() -> QRect {
            QScreen* screen = QGuiApplication::primaryScreen();
            return screen ? screen->availableGeometry() : QRect();
        });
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
    case SPI_SETMENUFADE:
    case SPI_SETMENUANIMATION:
        return TRUE;
    default:
        break;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

BOOL Beep(DWORD, DWORD)
{
    platform::ui::OnGuiThread([] { QApplication::beep(); });
    return TRUE;
}
