// The screen DC's picture: what the program's windows show on the screen, in
// z-order, over the desktop colour. Other programs and the desktop's frames
// are not seen; a window shown but not yet painted adds nothing, so a picture
// taken before a popup paints shows what lies under it.
#include "HostWidget.h"
#include "Surface.h"
#include "WindowInternals.h"

#include <platform/ui/Gdi.h>

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace platform::ui {
namespace {

bool Shows(const WindowRecord& r)
{
    return (r.style & WS_VISIBLE) && !r.destroyed && r.paintedSinceShown && r.widget && r.widget->isVisible() &&
           !r.widget->isMinimized() && !r.backing.isNull();
}

// The window within a screen area, then its children (Qt's stacking, bottom
// first) within its client area.
void DrawWindow(QPainter& p, const WindowRecord& r, const QRegion& within)
{
    if (!Shows(r))
        return;
    const QRect at(WindowScreenPos(r), r.knownSize);
    QRegion area = within & QRegion(at);
    if (const QRegion mask = r.widget->mask(); !mask.isEmpty())
        area &= mask.translated(at.topLeft());
    if (area.isEmpty())
        return;
    p.setClipRegion(area);
    p.drawImage(at.topLeft(), r.backing);
    const QRegion inside = area & QRegion(ClientRectOf(r).translated(ScreenOrigin(r)));
    for (QObject* object : r.widget->children()) {
        const auto* host = dynamic_cast<const HostWidget*>(object);
        const WindowRecord* child = host ? Record(host->Hwnd()) : nullptr;
        if (child && child->IsChild())
            DrawWindow(p, *child, inside);
    }
}

} // namespace

QRect ScreenImageRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect geometry = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    return QRect(0, 0, std::max(geometry.right() + 1, 1), std::max(geometry.bottom() + 1, 1));
}

QImage ComposeScreen()
{
    const QRect screen = ScreenImageRect();
    QImage image(screen.size(), QImage::Format_RGB32);
    const COLORREF desktop = GetSysColor(COLOR_DESKTOP);
    image.fill(QColor(GetRValue(desktop), GetGValue(desktop), GetBValue(desktop)));
    QPainter p(&image);
    const std::vector<HWND> tops = TopLevelWindows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (const WindowRecord* r = Record(*it))
            DrawWindow(p, *r, QRegion(screen));
    return image;
}

} // namespace platform::ui
