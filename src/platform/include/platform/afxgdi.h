// The MFC drawing classes over <platform/ui/Gdi.h>: CGdiObject with CPen,
// CBrush, CFont, CBitmap, CRgn and CPalette; CDC with CPaintDC, CClientDC and
// CWindowDC; CImageList.
//
// FromHandle answers the object attached to a handle, or a temporary wrapper
// that lives as long as the handle (it is dropped some time after the handle
// died). A wrapper that owns its handle deletes it when it is destroyed; a
// Create call on a wrapper that holds a handle deletes that one first.
#pragma once

#include <platform/CString.h>
#include <platform/Geometry.h>
#include <platform/mfc/Object.h>
#include <platform/ui/Gdi.h>

// Only pointers to CWnd appear in this header, so the declaration is enough and the window classes
// need not be included.
class CWnd;

namespace platform::ui {
// The window of a CWnd (null for none); the MFC window classes provide it.
HWND HwndOf(const CWnd* wnd);
} // namespace platform::ui

// Holds one handle for the typed wrappers below. Their inline Create calls make the new object
// first and pass it to Replace, which keeps the deletion of the old handle in one place.
class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    // Null means that no object is held. The typed wrappers cast this untyped handle without
    // checking its kind, so a font handle stored in a CPen would be passed on as a pen.
    HGDIOBJ m_hObject = nullptr;

    CGdiObject() = default;
    ~CGdiObject() override;
    // Copying is ruled out because two wrappers owning one handle would both delete it.
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    static CGdiObject* FromHandle(HGDIOBJ object);

    BOOL Attach(HGDIOBJ object);  // FALSE for null or when a handle is held already
    HGDIOBJ Detach();
    BOOL DeleteObject();
    // The size is in bytes and has to match the structure for the object's kind; GetLogPen,
    // GetLogBrush, GetLogFont and GetBitmap pass the right pair.
    int GetObject(int size, LPVOID buffer) const;
    UINT GetObjectType() const;
    BOOL CreateStockObject(int index);
    // Changes nothing about the object; the result only tells whether a handle is held.
    BOOL UnrealizeObject() { return m_hObject != nullptr; }
    // Compares handles, not contents: two pens created separately with the same style, width and
    // colour differ, while two empty wrappers are equal.
    bool operator==(const CGdiObject& other) const { return m_hObject == other.m_hObject; }

protected:
    // What the Create calls do: a handle held before is deleted, the new one taken.
    BOOL Replace(HGDIOBJ created);
};

class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    // A constructor has no result to return and the one of CreatePen is dropped, so a caller that
    // must know whether it worked looks at m_hObject.
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    static CPen* FromHandle(HPEN pen);
    // The leading :: is needed here and in the similar wrappers below; without it the name would
    // find the member itself instead of the GDI function. The argument is evaluated before Replace
    // runs, so the old and the new pen exist side by side for a moment.
    BOOL CreatePen(int style, int width, COLORREF color) { return Replace(::CreatePen(style, width, color)); }
    BOOL CreatePenIndirect(const LOGPEN* pen) { return Replace(::CreatePenIndirect(pen)); }
    int GetLogPen(LOGPEN* pen) const { return GetObject(sizeof(LOGPEN), pen); }
};

class CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    // Explicit, because COLORREF is a plain integer and would otherwise turn into a brush silently
    // wherever a CBrush is expected.
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    static CBrush* FromHandle(HBRUSH brush);
    BOOL CreateSolidBrush(COLORREF color) { return Replace(::CreateSolidBrush(color)); }
    BOOL CreateHatchBrush(int hatch, COLORREF color) { return Replace(::CreateHatchBrush(hatch, color)); }
    BOOL CreateBrushIndirect(const LOGBRUSH* brush) { return Replace(::CreateBrushIndirect(brush)); }
    // The word class in the parameter declares CBitmap on the spot, since its definition comes
    // further down.
    BOOL CreatePatternBrush(class CBitmap* bitmap);
    BOOL CreateSysColorBrush(int index);
    int GetLogBrush(LOGBRUSH* brush) const { return GetObject(sizeof(LOGBRUSH), brush); }
};

// CFont, CBitmap and CPalette take CDC pointers before the class is defined.
class CDC;

class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT font);
    BOOL CreateFontIndirect(const LOGFONT* font) { return Replace(::CreateFontIndirectW(font)); }
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCTSTR faceName)
    {
        // Five int values are followed by eight BYTE values, so two swapped arguments still
        // compile; keep the order in step with the parameter list.
        return Replace(::CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                    charSet, outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
    }
    // pointSize in tenths of a point, at the DC's (or the screen's) 96 DPI.
    BOOL CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc = nullptr);
    // lfHeight in tenths of a point.
    BOOL CreatePointFontIndirect(const LOGFONT* font, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* font) const { return GetObject(sizeof(LOGFONT), font); }
};

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    static CBitmap* FromHandle(HBITMAP bitmap);
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
    {
        return Replace(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
    }
    BOOL CreateBitmapIndirect(const BITMAP* bitmap);
    // Resources do not exist here: the name is a BMP file's path.
    BOOL LoadBitmap(LPCTSTR path) { return Replace(::LoadBitmapW(nullptr, path)); }
    // Numeric resource identifiers always fail here. Replace is not called, so a bitmap already
    // held stays in place.
    BOOL LoadBitmap(UINT) { return FALSE; }
    int GetBitmap(BITMAP* bitmap) const { return GetObject(sizeof(BITMAP), bitmap); }
    DWORD GetBitmapBits(DWORD bytes, LPVOID bits) const
    {
        // The byte count becomes a signed LONG on the way, so it has to stay below 0x80000000. The
        // buffer must have room for that many bytes.
        return static_cast<DWORD>(::GetBitmapBits(static_cast<HBITMAP>(m_hObject), static_cast<LONG>(bytes), bits));
    }
    DWORD SetBitmapBits(DWORD bytes, const void* bits)
    {
        return static_cast<DWORD>(::SetBitmapBits(static_cast<HBITMAP>(m_hObject), bytes, bits));
    }
    CSize GetBitmapDimension() const;
};

class CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)
public:
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    static CRgn* FromHandle(HRGN region);
    // The Create calls give the wrapper a new region handle, whereas SetRectRgn and OffsetRgn
    // below work on the region it already holds and keep the handle.
    BOOL CreateRectRgn(int l, int t, int r, int b) { return Replace(::CreateRectRgn(l, t, r, b)); }
    BOOL CreateRectRgnIndirect(LPCRECT rect) { return Replace(::CreateRectRgnIndirect(rect)); }
    BOOL CreateEllipticRgn(int l, int t, int r, int b) { return Replace(::CreateEllipticRgn(l, t, r, b)); }
    BOOL CreateEllipticRgnIndirect(LPCRECT rect) { return Replace(::CreateEllipticRgnIndirect(rect)); }
    BOOL CreateRoundRectRgn(int l, int t, int r, int b, int w, int h)
    {
        return Replace(::CreateRoundRectRgn(l, t, r, b, w, h));
    }
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode)
    {
        return Replace(::CreatePolygonRgn(points, count, fillMode));
    }
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    int CopyRgn(const CRgn* source);
    BOOL EqualRgn(const CRgn* other) const;
    // *this turns into an HRGN through the conversion operator above. The result is the kind of
    // region (empty, simple or complex) with 0 for an error, not a BOOL.
    int OffsetRgn(int dx, int dy) { return ::OffsetRgn(*this, dx, dy); }
    int OffsetRgn(POINT point) { return OffsetRgn(point.x, point.y); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
    BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
    BOOL RectInRegion(LPCRECT rect) const { return ::RectInRegion(*this, rect); }
    int GetRgnBox(LPRECT rect) const { return ::GetRgnBox(*this, rect); }
    void SetRectRgn(int l, int t, int r, int b) { ::SetRectRgn(*this, l, t, r, b); }
    // A null rectangle is ignored and leaves the region as it was.
    void SetRectRgn(LPCRECT rect) { if (rect) SetRectRgn(rect->left, rect->top, rect->right, rect->bottom); }
};

class CPalette : public CGdiObject {
    DECLARE_DYNAMIC(CPalette)
public:
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
    static CPalette* FromHandle(HPALETTE palette);
    BOOL CreatePalette(const LOGPALETTE* palette) { return Replace(::CreatePalette(palette)); }
    BOOL CreateHalftonePalette(CDC* dc);
    int GetEntryCount() const;
    // Count is a number of entries, not bytes, and the array must hold that many PALETTEENTRY
    // values.
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
    {
        return ::GetPaletteEntries(*this, start, count, entries);
    }
};

// Wraps one device context. The inline members hand m_hDC straight to the GDI function of the same
// name without testing it for null, so attach or create a DC before drawing.
class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    HDC m_hDC = nullptr;
    // The inline members do not read this handle; the getters among them, such as GetDeviceCaps
    // and GetTextColor, ask m_hDC too.
    HDC m_hAttribDC = nullptr;
    BOOL m_bPrinting = FALSE;

    CDC() = default;
    ~CDC() override;  // deletes a DC it holds
    // The destructor deletes the DC held, so a copy would lead to a second deletion of the same
    // one.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    static CDC* FromHandle(HDC dc);
    BOOL Attach(HDC dc);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    BOOL IsPrinting() const { return m_bPrinting; }
    // Returns the level to give to RestoreDC, which also drops the levels saved after it. After
    // two saves that returned 1 and 2, RestoreDC(1) undoes both, and RestoreDC(-1) undoes only the
    // latest.
    int SaveDC() { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int level) { return ::RestoreDC(m_hDC, level); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
    COLORREF GetNearestColor(COLORREF color) const { return ::GetNearestColor(m_hDC, color); }

    // Selection answers the wrapper of what was selected before.
    CPen* SelectObject(CPen* pen);
    // Keep the result and select it back before the new brush is destroyed, because GDI objects
    // must not be deleted while a DC has them selected. The same goes for pens, fonts and bitmaps.
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    // Unlike the other overloads this one returns an int, the kind of the region, so there is no
    // previous object to select back.
    int SelectObject(CRgn* region);
    // Overloads are chosen by the static type: a CPen held in a CGdiObject pointer arrives here,
    // not in the CPen overload.
    CGdiObject* SelectObject(CGdiObject* object);
    // Works on raw handles at both ends, so no wrapper is looked up for the object that was
    // selected before.
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    CGdiObject* SelectStockObject(int index);
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    // Colours and modes
    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
    int GetStretchBltMode() const { return ::GetStretchBltMode(m_hDC); }
    int SetPolyFillMode(int mode) { return ::SetPolyFillMode(m_hDC, mode); }
    int GetPolyFillMode() const { return ::GetPolyFillMode(m_hDC); }
    int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
    int GetROP2() const { return ::GetROP2(m_hDC); }
    int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
    int GetMapMode() const { return ::GetMapMode(m_hDC); }
    UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
    UINT GetTextAlign() const { return ::GetTextAlign(m_hDC); }
    int SetTextCharacterExtra(int extra) { return ::SetTextCharacterExtra(m_hDC, extra); }
    int GetTextCharacterExtra() const { return ::GetTextCharacterExtra(m_hDC); }

    // Origins
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint GetWindowOrg() const;
    CPoint OffsetWindowOrg(int dx, int dy);
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }
    CPoint GetBrushOrg() const;
    // Converts in place. The default count of 1 suits a single point; for an array the caller
    // gives the number of points.
    void LPtoDP(LPPOINT points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
    // A RECT is four LONGs in the order of two POINTs, which is why it can be passed as an array
    // of 2: {10, 20, 110, 70} is converted as (10, 20) and (110, 70).
    void LPtoDP(LPRECT rect) const { ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2); }
    void DPtoLP(LPPOINT points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }
    // The two corners are converted separately. In a mapping mode whose y axis points up, top can
    // come back greater than bottom, so order the values before relying on them.
    void DPtoLP(LPRECT rect) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2); }

    // Clipping
    int SelectClipRgn(CRgn* region);
    int SelectClipRgn(CRgn* region, int mode);
    // Intersecting and excluding can only shrink the clip area. To get the larger area back,
    // bracket the calls with SaveDC and RestoreDC or select a new clip region.
    int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
    // The LPCRECT forms that unpack a rectangle, here and further down, read it without a test, so
    // it must not be null.
    int IntersectClipRect(LPCRECT rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
    int ExcludeClipRect(LPCRECT rect) { return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    int OffsetClipRgn(int dx, int dy) { return ::OffsetClipRgn(m_hDC, dx, dy); }
    int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
    BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
    BOOL PtVisible(POINT point) const { return PtVisible(point.x, point.y); }
    // True as soon as some part of the rectangle lies in the clip area, so it serves to skip
    // drawing that cannot show.
    BOOL RectVisible(LPCRECT rect) const { return ::RectVisible(m_hDC, rect); }

    // Lines and shapes
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    // Starts at the current position, which MoveTo sets, and moves it to the end point. The end
    // pixel itself is left out: from (0, 0), LineTo(10, 0) paints x from 0 to 9.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    CPoint GetCurrentPosition() const;
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    // Drawn with the selected pen and filled with the selected brush. The right and bottom edges
    // are exclusive: Rectangle(0, 0, 10, 10) reaches pixel 9 both ways.
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    BOOL Rectangle(LPCRECT rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
    BOOL RoundRect(LPCRECT rect, POINT corner)
    {
        // The corner holds the width and height of the rounding ellipse, not its radius: (8, 8)
        // gives corners of radius 4.
        return RoundRect(rect->left, rect->top, rect->right, rect->bottom, corner.x, corner.y);
    }
    BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
    BOOL Ellipse(LPCRECT rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
    // The test is needed because the conversion to HBRUSH dereferences the pointer; a null brush
    // is passed on as a null handle.
    void FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
    void FrameRect(LPCRECT rect, CBrush* brush) { ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
    void InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }
    void DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
    BOOL FillRgn(CRgn* region, CBrush* brush);
    BOOL FrameRgn(CRgn* region, CBrush* brush, int width, int height);
    BOOL PaintRgn(CRgn* region);
    BOOL InvertRgn(CRgn* region);
    // Fills with a colour through the background colour, which it leaves set to color.
    void FillSolidRect(LPCRECT rect, COLORREF color);
    // cx and cy are a width and a height, not a right and bottom edge as in Rectangle: x 10 with
    // cx 30 ends before 40. The second form of Draw3dRect counts the same way.
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    // Top and left edges in topLeft, bottom and right in bottomRight, one pixel wide.
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
    COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
    COLORREF SetPixel(POINT point, COLORREF color) { return SetPixel(point.x, point.y, color); }
    // Reports only success or failure, while SetPixel returns the colour that was really set.
    BOOL SetPixelV(int x, int y, COLORREF color) { return ::SetPixelV(m_hDC, x, y, color); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }

    // Block transfers
    BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
    BOOL BitBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, DWORD rop)
    {
        // The source may be null for raster operations that read no source, such as PATCOPY or
        // BLACKNESS.
        return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, rop);
    }
    BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, DWORD rop)
    {
        // When the two sizes differ the pixels are scaled, in the manner chosen with
        // SetStretchBltMode.
        return ::StretchBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, ws, hs, rop);
    }
    BOOL TransparentBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, UINT key)
    {
        // Source pixels of the key colour are skipped, so the destination shows through there.
        return ::TransparentBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, ws, hs, key);
    }
    BOOL AlphaBlend(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, BLENDFUNCTION blend)
    {
        return ::AlphaBlend(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, ws, hs, blend);
    }
    BOOL GradientFill(TRIVERTEX* vertices, ULONG count, void* mesh, ULONG meshCount, DWORD mode)
    {
        // The mesh is untyped because the mode decides its element: GRADIENT_RECT for the two
        // rectangle modes, GRADIENT_TRIANGLE for triangles. Both counts are numbers of elements,
        // not bytes, and the mesh refers to vertices by index.
        return ::GradientFill(m_hDC, vertices, count, mesh, meshCount, mode);
    }

    // Icons and states
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
    BOOL DrawIcon(POINT point, HICON icon) { return DrawIcon(point.x, point.y, icon); }
    BOOL DrawState(CPoint point, CSize size, HBITMAP bitmap, UINT flags, HBRUSH brush = nullptr);
    BOOL DrawState(CPoint point, CSize size, CBitmap* bitmap, UINT flags, CBrush* brush = nullptr);
    BOOL DrawState(CPoint point, CSize size, HICON icon, UINT flags, HBRUSH brush = nullptr);
    // A length of 0 stands for the whole text up to its terminating zero. With prefixText an
    // ampersand marks the next character as a mnemonic instead of being drawn.
    BOOL DrawState(CPoint point, CSize size, LPCTSTR text, UINT flags, BOOL prefixText = TRUE, int length = 0,
                   HBRUSH brush = nullptr);

    // Text
    int DrawText(LPCTSTR text, int count, LPRECT rect, UINT format) { return ::DrawTextW(m_hDC, text, count, rect, format); }
    int DrawText(const CString& text, LPRECT rect, UINT format) { return DrawText(text, text.GetLength(), rect, format); }
    // The text is not const because DT_MODIFYSTRING lets the call write the shortened text with
    // its ellipsis back; the buffer then needs room for four more characters.
    int DrawTextEx(LPTSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params)
    {
        return ::DrawTextExW(m_hDC, text, count, rect, format, params);
    }
    int DrawTextEx(const CString& text, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params);
    // The count is in char16_t units, so a character outside the Basic Multilingual Plane counts
    // as two.
    BOOL TextOut(int x, int y, LPCTSTR text, int count) { return ::TextOutW(m_hDC, x, y, text, count); }
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, const int* dx)
    {
        // dx gives the advance of each character and needs count entries; null leaves the font's
        // own spacing.
        return ::ExtTextOutW(m_hDC, x, y, options, rect, text, count, dx);
    }
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, const int* dx)
    {
        return ExtTextOut(x, y, options, rect, text, static_cast<UINT>(text.GetLength()), dx);
    }
    CSize GetTextExtent(LPCTSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    // There is no separate output device to measure on, so the GetOutput forms simply repeat the
    // plain ones.
    CSize GetOutputTextExtent(LPCTSTR text, int count) const { return GetTextExtent(text, count); }
    CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
    BOOL GetTextMetrics(LPTEXTMETRIC metrics) const { return ::GetTextMetricsW(m_hDC, metrics); }
    BOOL GetOutputTextMetrics(LPTEXTMETRIC metrics) const { return GetTextMetrics(metrics); }
    // Count is the size of the buffer in characters, with the terminating zero included.
    int GetTextFace(int count, LPTSTR face) const { return ::GetTextFaceW(m_hDC, count, face); }
};

// BeginPaint on construction, EndPaint on destruction.
class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    // Meant for the handling of WM_PAINT only, since BeginPaint marks the update region as
    // painted. Elsewhere use CClientDC.
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    HWND m_hWnd = nullptr;
    // EndPaint needs the same structure that BeginPaint filled, so it lives as long as the object.
    // Its rcPaint tells which part needs drawing.
    PAINTSTRUCT m_ps;
};

// GetDC of the window (the screen for null), released on destruction.
class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* wnd);
    // Runs before ~CDC, which deletes a DC still held. A DC from GetDC must be released instead,
    // and that takes the window, hence m_hWnd.
    ~CClientDC() override;
    HWND m_hWnd = nullptr;
};

// Covers the whole window with title bar and borders, so (0, 0) is the window's corner, not that
// of the client area.
class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;
    HWND m_hWnd = nullptr;
};

// Owns a list of images of one common size, addressed by an index from 0. It is no CGdiObject: its
// handle has its own type and its own delete call.
class CImageList : public CObject {
    DECLARE_DYNAMIC(CImageList)
public:
    HIMAGELIST m_hImageList = nullptr;

    CImageList() = default;
    ~CImageList() override;  // destroys a list it holds
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    // cx and cy are the size of one image; initial and grow are numbers of images, not bytes.
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL Attach(HIMAGELIST list);
    HIMAGELIST Detach();
    BOOL DeleteImageList();

    int Add(CBitmap* image, CBitmap* mask);
    // Builds the mask from the bitmap: pixels of maskColor become transparent.
    int Add(CBitmap* image, COLORREF maskColor);
    // The index -1 makes the replace call append instead. The result is the new image's index, or
    // -1 on failure.
    int Add(HICON icon) { return ImageList_ReplaceIcon(m_hImageList, -1, icon); }
    BOOL Replace(int index, CBitmap* image, CBitmap* mask);
    int Replace(int index, HICON icon) { return ImageList_ReplaceIcon(m_hImageList, index, icon); }
    // Later images move down by one: after Remove(2) the former image 3 is image 2. Remove several
    // from the highest index down; -1 empties the list.
    BOOL Remove(int index) { return ImageList_Remove(m_hImageList, index); }
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    BOOL GetIconSize(int* cx, int* cy) const { return ImageList_GetIconSize(m_hImageList, cx, cy); }
    // Each call makes a new icon that belongs to the caller, who destroys it with DestroyIcon.
    HICON ExtractIcon(int index) { return ImageList_GetIcon(m_hImageList, index, 0); }
    // CLR_NONE as the colour keeps masked images transparent; with another colour their
    // transparent parts are painted in it.
    COLORREF SetBkColor(COLORREF color) { return ImageList_SetBkColor(m_hImageList, color); }
    COLORREF GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }
    BOOL Draw(CDC* dc, int index, POINT point, UINT style);
};
