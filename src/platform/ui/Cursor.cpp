// LoadCursor, SetCursor and the cursor position. A system cursor is a cursor
// handle of ours that stands for one of Qt's cursor shapes; other cursors are
// pictures (LoadImage of a cursor file). SetCursor shows the cursor on the
// widget of the window the mouse is over, which Qt shows while the mouse is there.
#include "GdiInternal.h"
#include "GuiCall.h"
#include "HostWidget.h"
#include "NumberedImages.h"
#include "WindowInternals.h"

#include <platform/ui/ImageFiles.h>

#include <QCursor>
#include <QPixmap>

#include <map>

namespace platform::ui {
namespace {

// Gives out cursor handles and shows the current one through Qt. A predefined id gets a small
// stand-alone icon on first use, whose handle is then mapped to a Qt shape, and LoadCursorW falls
// back to numbered images when that lookup yields nothing. SetCursor stores the handle in
// g_current and has QtCursorOf turn it into a QCursor for the widget under the mouse or holding
// the capture. The maps and g_current have no lock, so the public functions reach them through
// OnGuiThread.
struct SystemCursor {
    std::uintptr_t id;
    Qt::CursorShape shape;
};

constexpr SystemCursor kSystemCursors[] = {
    {32512, Qt::ArrowCursor},   {32513, Qt::IBeamCursor},     {32514, Qt::WaitCursor},
    {32515, Qt::CrossCursor},   {32516, Qt::UpArrowCursor},   {32642, Qt::SizeFDiagCursor},
    {32643, Qt::SizeBDiagCursor}, {32644, Qt::SizeHorCursor}, {32645, Qt::SizeVerCursor},
    {32646, Qt::SizeAllCursor}, {32648, Qt::ForbiddenCursor}, {32649, Qt::PointingHandCursor},
    {32650, Qt::BusyCursor},    {32651, Qt::WhatsThisCursor},
};

HCURSOR g_current = nullptr;

std::map<HCURSOR, Qt::CursorShape>& Shapes()
{
    static std::map<HCURSOR, Qt::CursorShape> shapes;
    return shapes;
}

HCURSOR SystemCursorHandle(std::uintptr_t id)
{
    static std::map<std::uintptr_t, HCURSOR> handles;
    auto it = handles.find(id);
    if (it != handles.end())
        return it->second;
    for (const SystemCursor& c : kSystemCursors) {
        if (c.id != id)
            continue;
        QImage dot(1, 1, QImage::Format_ARGB32_Premultiplied);
        dot.fill(Qt::transparent);
        // The transparent pixel only earns a unique handle; what the user sees comes from the
        // shape stored under it in Shapes().
        HCURSOR handle = CreateIconFromPicture(IconPicture{dot, QPoint(), true});
        if (handle) {
            handles[id] = handle;
            Shapes()[handle] = c.shape;
        }
        return handle;
    }
    return nullptr;
}

QCursor QtCursorOf(HCURSOR cursor)
{
    // A null cursor means no pointer at all, so it becomes the blank shape and not the arrow.
    if (!cursor)
        return QCursor(Qt::BlankCursor);
    // Shapes come before pictures: a system handle is an icon too, and IconOf would yield its
    // invisible pixel.
    auto shape = Shapes().find(cursor);
    if (shape != Shapes().end())
        return QCursor(shape->second);
    if (auto picture = IconOf(cursor))
        return QCursor(QPixmap::fromImage(picture->image), picture->hotspot.x(), picture->hotspot.y());
    return QCursor(Qt::ArrowCursor);
}

} // namespace

void ApplyClassCursor(HWND hwnd)
{
    const WindowRecord* r = Record(hwnd);
    if (r && r->cls && r->cls->cursor)
        SetCursor(static_cast<HCURSOR>(r->cls->cursor));
}

} // namespace platform::ui

using namespace platform::ui;

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name)
{
    const auto id = reinterpret_cast<std::uintptr_t>(name);
    // Only numeric ids fit here, that is pointer values below 0x10000; a real string pointer is
    // turned down.
    if (!name || id >= 0x10000)
        return nullptr;
    if (!instance) {
        if (HCURSOR system = OnGuiThread([&] { return SystemCursorHandle(id); }))
            return system;
    }
    return static_cast<HCURSOR>(
        LoadNumberedImage(static_cast<UINT>(id), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

HCURSOR SetCursor(HCURSOR cursor)
{
    return OnGuiThread([&]() -> HCURSOR {
        HCURSOR old = g_current;
        g_current = cursor;
        // A window that has captured the mouse decides the cursor even while the pointer is over
        // another one.
        HWND over = CaptureWindow() ? CaptureWindow() : WindowUnderMouse();
        if (HostWidget* host = HostOf(over)) {
            const QCursor shown = QtCursorOf(cursor);
            host->setCursor(shown);
            // In Qt a child widget's own cursor overrides its parent's, so the inner control is
            // set as well.
            if (QWidget* control = host->focusProxy())
                control->setCursor(shown);
        }
        return old;
    });
}

HCURSOR GetCursor()
{
    return OnGuiThread([] { return g_current; });
}

BOOL SetCursorPos(int x, int y)
{
    OnGuiThread([&] { QCursor::setPos(x, y); });
    return TRUE;
}
