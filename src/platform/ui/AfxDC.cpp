// CDC and the window DCs CPaintDC, CClientDC and CWindowDC.
#include "AfxHandleMaps.h"

#include <platform/afxgdi.h>

using platform::ui::afx::AttachedMap;
using platform::ui::afx::TemporaryMap;

namespace {

// Wraps a device-context handle in an object and passes the drawing, mapping and clipping calls on
// to the Windows functions. Attach and Detach set the handle and keep a shared handle-to-object
// map in step, so FromHandle can give back the very object a DC is attached to and falls back to a
// temporary wrapper otherwise. The methods that select a pen, brush, font or bitmap return the one
// selected before, again as a wrapper. An object that still holds a DC deletes it on destruction;
// the window DCs detach theirs first and give it back with the matching release call.
AttachedMap<CDC>& Attached()
{
    // Never freed, so the map is still there when a CDC with static lifetime is destroyed at exit
    // and detaches itself.
    static AttachedMap<CDC>* map = new AttachedMap<CDC>;
    return *map;
}

} // namespace

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CDC::~CDC()
{
    // Detach comes first so that the map no longer lists this object when the handle dies; a later
    // DC with the same handle value would otherwise lead FromHandle to a destroyed object.
    if (m_hDC)
        ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC dc)
{
    // A dead handle gets no wrapper, not even an object still attached to it.
    if (!dc || ::GetObjectType(dc) == 0)
        return nullptr;
    if (CDC* attached = Attached().Find(dc))
        return attached;
    static TemporaryMap<CDC>* temporaries = new TemporaryMap<CDC>;
    // The handle is set directly, not through Attach, so a temporary never shows up in the
    // attached map. The last function empties the wrapper before the map destroys it, since ~CDC
    // would call DeleteDC on a handle still held.
    return temporaries->Get(
        dc, [](void* h) { return ::GetObjectType(h) != 0; },
        [](CDC& object, void* h) {
            object.m_hDC = static_cast<HDC>(h);
            object.m_hAttribDC = object.m_hDC;
        },
        [](CDC& object) { object.m_hDC = object.m_hAttribDC = nullptr; });
}

BOOL CDC::Attach(HDC dc)
{
    // An object holds one DC at a time: a second Attach fails, keeps the first handle and leaves
    // the refused one to the caller.
    if (!dc || m_hDC)
        return FALSE;
    m_hDC = m_hAttribDC = dc;
    Attached().Add(dc, this);
    return TRUE;
}

HDC CDC::Detach()
{
    // Nothing is deleted here; the returned handle is the caller's to delete or release.
    HDC dc = m_hDC;
    if (dc)
        Attached().Remove(dc, this);
    m_hDC = m_hAttribDC = nullptr;
    return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    HDC created = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
    // Attach also refuses null, so a failed creation ends in FALSE by the same path.
    if (Attach(created))
        return TRUE;
    ::DeleteDC(created);  // this object holds a DC already
    return FALSE;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    return ::DeleteDC(Detach());
}

CPen* CDC::SelectObject(CPen* pen)
{
    // The result may be a temporary wrapper: fine for selecting the old pen back, but not for
    // keeping, because it is dropped some time after its handle has died.
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr)));
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr)));
}

CFont* CDC::SelectObject(CFont* font)
{
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font ? font->m_hObject : nullptr)));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr)));
}

// A region has no previous object to return; the result is the int of SelectClipRgn, as in the
// method of that name.
int CDC::SelectObject(CRgn* region) { return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr); }

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object ? object->m_hObject : nullptr));
}

CGdiObject* CDC::SelectStockObject(int index) { return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index))); }

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground)
{
    return CPalette::FromHandle(
        ::SelectPalette(m_hDC, palette ? static_cast<HPALETTE>(*palette) : nullptr, forceBackground));
}

CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    // Zeroed first, so a call that fails without writing gives (0, 0), which the caller cannot
    // tell from a real origin.
    POINT old{};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CPoint CDC::GetWindowOrg() const
{
    POINT origin{};
    ::GetWindowOrgEx(m_hDC, &origin);
    return CPoint(origin);
}

CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    POINT old{};
    ::OffsetWindowOrgEx(m_hDC, dx, dy, &old);
    return CPoint(old);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT old{};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CPoint CDC::GetViewportOrg() const
{
    POINT origin{};
    ::GetViewportOrgEx(m_hDC, &origin);
    return CPoint(origin);
}

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    POINT old{};
    ::OffsetViewportOrgEx(m_hDC, dx, dy, &old);
    return CPoint(old);
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    POINT old{};
    ::SetBrushOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CPoint CDC::GetBrushOrg() const
{
    POINT origin{};
    ::GetBrushOrgEx(m_hDC, &origin);
    return CPoint(origin);
}

int CDC::SelectClipRgn(CRgn* region) { return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr); }

int CDC::SelectClipRgn(CRgn* region, int mode)
{
    return ::ExtSelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr, mode);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT old{};
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CPoint CDC::GetCurrentPosition() const
{
    POINT position{};
    ::GetCurrentPositionEx(m_hDC, &position);
    return CPoint(position);
}

BOOL CDC::FillRgn(CRgn* region, CBrush* brush)
{
    // Both pointers are tested because turning them into handles dereferences them.
    return region && brush ? ::FillRgn(m_hDC, *region, *brush) : FALSE;
}

BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height)
{
    return region && brush ? ::FrameRgn(m_hDC, *region, *brush, width, height) : FALSE;
}

BOOL CDC::PaintRgn(CRgn* region) { return region ? ::PaintRgn(m_hDC, *region) : FALSE; }

BOOL CDC::InvertRgn(CRgn* region) { return region ? ::InvertRgn(m_hDC, *region) : FALSE; }

// An opaque ExtTextOut without text fills the rectangle with the background colour, so no brush is
// needed. The DC keeps color as its background colour afterwards.
void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    ::SetBkColor(m_hDC, color);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    // Right and bottom are exclusive: x = 5 with cx = 10 fills columns 5 to 14.
    const RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(&rect, color);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (rect)
        Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // The top and left edges stop one pixel short, so the top right and bottom left corners take
    // bottomRight. With x = y = 0, cx = 10 and cy = 5, the top covers columns 0 to 8 and the left
    // rows 0 to 3, while the right edge fills column 9 and the bottom edge row 4 in full.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

BOOL CDC::DrawState(CPoint point, CSize size, HBITMAP bitmap, UINT flags, HBRUSH brush)
{
    return ::DrawStateW(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, point.x, point.y, size.cx,
                        size.cy, flags | DST_BITMAP);
}

BOOL CDC::DrawState(CPoint point, CSize size, CBitmap* bitmap, UINT flags, CBrush* brush)
{
    return bitmap ? DrawState(point, size, static_cast<HBITMAP>(*bitmap), flags,
                              brush ? static_cast<HBRUSH>(*brush) : nullptr)
                  : FALSE;
}

BOOL CDC::DrawState(CPoint point, CSize size, HICON icon, UINT flags, HBRUSH brush)
{
    return ::DrawStateW(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(icon), 0, point.x, point.y, size.cx,
                        size.cy, flags | DST_ICON);
}

BOOL CDC::DrawState(CPoint point, CSize size, LPCTSTR text, UINT flags, BOOL prefixText, int length, HBRUSH brush)
{
    return ::DrawStateW(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(text), static_cast<WPARAM>(length), point.x,
                        point.y, size.cx, size.cy, flags | (prefixText ? DST_PREFIXTEXT : DST_TEXT));
}

int CDC::DrawTextEx(const CString& text, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params)
{
    CString copy(text);  // the call takes a writable text
    // Changes the call makes to the text, as DT_MODIFYSTRING allows, land in the copy and are
    // lost; the caller's string stays as it was.
    return DrawTextEx(copy.GetBuffer(), copy.GetLength(), rect, format, params);
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const
{
    SIZE size{};
    ::GetTextExtentPoint32W(m_hDC, text, count, &size);
    return CSize(size);
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(platform::ui::HwndOf(wnd))
{
    // BeginPaint fills m_ps, and EndPaint in the destructor needs that same structure and window.
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    // Emptied before the base destructor runs, which would otherwise call DeleteDC on a DC
    // obtained from BeginPaint.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(platform::ui::HwndOf(wnd)) { Attach(::GetDC(m_hWnd)); }

// Detach runs while the arguments are evaluated, so the handle is off the map before ReleaseDC and
// ~CDC finds nothing to delete.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(platform::ui::HwndOf(wnd)) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
