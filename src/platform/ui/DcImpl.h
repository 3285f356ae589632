// The device context behind an HDC. Internal to the ui module.
#pragma once

#include "GdiObjectsImpl.h"

#include <platform/ui/DeviceContext.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <memory>
#include <optional>
#include <vector>

namespace platform::ui::gdi {

// What SaveDC keeps and RestoreDC brings back.
struct DcState {
    std::shared_ptr<PenObject> pen;
    void* penHandle = nullptr;
    std::shared_ptr<BrushObject> brush;
    void* brushHandle = nullptr;
    std::shared_ptr<FontObject> font;
    void* fontHandle = nullptr;
    std::shared_ptr<BitmapObject> bitmap;  // memory DCs only
    void* bitmapHandle = nullptr;
    std::shared_ptr<PaletteObject> palette;
    void* paletteHandle = nullptr;

    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int stretchMode = BLACKONWHITE;
    int polyFillMode = ALTERNATE;
    int rop2 = R2_COPYPEN;
    int mapMode = MM_TEXT;
    UINT textAlign = 0;
    int charExtra = 0;
    QPoint windowOrg;
    QPoint viewportOrg;
    QPoint brushOrg;
    QPoint position;
    std::optional<QRegion> clip;  // device coordinates
};

// The pixels a DC draws into. flipped: the image's row 0 is the bottom row.
// held keeps an image made for this surface alive (a view of a window's client
// area inside its whole image, or a picture of the screen).
struct Surface {
    QImage* image = nullptr;
    bool flipped = false;
    std::shared_ptr<QImage> held;
    explicit operator bool() const { return image && !image->isNull() && image->depth() == 32; }
};

class DeviceContext final : public GdiObject {
public:
    static constexpr Kind kKind = Kind::Dc;
    enum class Target { Memory, Window, Screen };

    // wholeWindow: a window DC covers the band as well as the client area.
    DeviceContext(Target target, HWND hwnd, bool wholeWindow = false);

    Target GetTarget() const { return m_target; }
    HWND Hwnd() const { return m_hwnd; }
    // Only pixels inside clip can be drawn (the paint's invalid region); nullopt: all.
    void SetSystemClip(std::optional<QRegion> clip) { m_systemClip = std::move(clip); }

    DcState& State() { return m_state; }
    const DcState& State() const { return m_state; }
    int Save();
    bool Restore(int level);

    Surface GetSurface() const;
    // What reading calls (blit sources, GetPixel) see: GetSurface's pixels, and for
    // the screen DC a picture of what the program's windows show there.
    Surface ReadSurface() const;
    QRect SurfaceRect() const;  // device coordinates; empty without pixels
    // Where device (0, 0) lies in the window's whole image (a client DC: the band's top-left).
    QPoint WindowImageOrigin() const;
    // What drawing may touch, in device coordinates.
    QRegion DrawableRegion() const;
    QPoint Offset() const { return m_state.viewportOrg - m_state.windowOrg; }
    QPoint ToDevice(int x, int y) const { return QPoint(x, y) + Offset(); }
    QRect ToDevice(const QRect& logical) const { return logical.translated(Offset()); }

    // Notes a change of pixels, so that a window shows it when the DC is released.
    void MarkDrawn(const QRect& device);
    bool Drew() const { return m_drew; }
    QRect DrawnArea() const { return m_drawn; }

private:
    Surface WindowSurface() const;

    Target m_target;
    HWND m_hwnd;
    bool m_wholeWindow = false;
    std::optional<QRegion> m_systemClip;
    DcState m_state;
    std::vector<DcState> m_saved;
    bool m_drew = false;
    QRect m_drawn;
};

std::shared_ptr<DeviceContext> DcOf(HDC dc);
// Two surfaces' images lie over the same pixels (a window's client view and its whole image).
inline bool SharePixels(const QImage* a, const QImage* b)
{
    if (!a || !b || a->isNull() || b->isNull())
        return false;
    const uchar* aFrom = a->constBits();
    const uchar* bFrom = b->constBits();
    return aFrom < bFrom + b->sizeInBytes() && bFrom < aFrom + a->sizeInBytes();
}
// The rectangle a RECT names, as a QRect (right and bottom outside it).
inline QRect ToQRect(const RECT& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }
inline QRect ToQRect(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}
inline RECT ToRect(const QRect& r) { return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

} // namespace platform::ui::gdi
