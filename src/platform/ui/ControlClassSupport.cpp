/*
 * Keeps a control's Qt widget matched to its window: Present applies the enabled state, shows the
 * widget and fits it through HostResized, which also serves later size changes.
 */
#include "ControlClassSupport.h"

#include "WindowInternals.h"

namespace platform::ui {
namespace {

int BorderWidth(const WindowRecord& r)
{
    if (r.exStyle & WS_EX_CLIENTEDGE)
        return 2;
    return (r.style & WS_BORDER) || (r.exStyle & WS_EX_STATICEDGE) ? 1 : 0;
}

} // namespace

QRect InnerRect(const WindowRecord& r)
{
    const int b = BorderWidth(r);
    // A 100 by 20 client area with WS_EX_CLIENTEDGE becomes 96 by 16 at (2, 2).
    return ClientRectOf(r).adjusted(b, b, -b, -b);
}

QRect EmbeddedControl::ShownRect(const WindowRecord& r) const { return ClientRectOf(r); }

void EmbeddedControl::HostResized()
{
    const WindowRecord* r = Record(hwnd);
    if (QWidget* widget = Shown(); r && widget)
        widget->setGeometry(ShownRect(*r));
}

void EmbeddedControl::EnabledChanged(bool enabled)
{
    if (QWidget* widget = Shown())
        widget->setEnabled(enabled);
}

void EmbeddedControl::Present(const WindowRecord& r)
{
    QWidget* widget = Shown();
    if (!widget)
        return;
    widget->setEnabled(!(r.style & WS_DISABLED));
    widget->show();
    HostResized();
}

} // namespace platform::ui
