// Points, sizes and rectangles in window coordinates, and COLORREF.
// A rectangle's right and bottom edges lie outside it, as in Windows.
#pragma once

#include <platform/Types.h>

// Holds the coordinate arithmetic of windows in plain structs of LONGs, and adds constructors and
// operators in classes derived from them. The classes add no data of their own, so a CRect can
// stand wherever a function takes a RECT pointer. Much of CRect forwards to the global function of
// the same name with itself as the rectangle, and its operators build on those members. The types
// keep positions and distances apart: subtracting two points gives a size, and adding a size to a
// point gives a point.
struct POINT {
    LONG x = 0;
    LONG y = 0;
};
struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};
using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// The Win32 functions; each answers FALSE for a null rectangle.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT dst, LPCRECT src);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
BOOL InflateRect(LPRECT rect, int dx, int dy);
// Both leave an empty (all zero) rectangle and answer FALSE when the result is empty.
BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b);
BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b);  // empty sources are left out
// With the right and bottom edges outside, {0,0,10,10} contains (9,9) but not (10,9).
BOOL PtInRect(LPCRECT rect, POINT pt);
BOOL IsRectEmpty(LPCRECT rect);  // also TRUE for a null pointer
BOOL EqualRect(LPCRECT a, LPCRECT b);

using COLORREF = DWORD;  // 0x00BBGGRR
// Each component is cut to its low byte, so 256 becomes 0 and -1 becomes 255. RGB(255, 128, 0)
// gives 0x000080FF, with red in the lowest byte.
constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

class CSize : public SIZE {
public:
    CSize() = default;
    CSize(int x, int y) : SIZE{x, y} {}
    CSize(SIZE s) : SIZE(s) {}

    bool operator==(const SIZE& s) const { return cx == s.cx && cy == s.cy; }
    CSize& operator+=(SIZE s) { cx += s.cx; cy += s.cy; return *this; }
    CSize& operator-=(SIZE s) { cx -= s.cx; cy -= s.cy; return *this; }
    CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
    CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};

class CPoint : public POINT {
public:
    CPoint() = default;
    CPoint(int x, int y) : POINT{x, y} {}
    CPoint(POINT p) : POINT(p) {}
    // Explicit, so a size turns into a position only where the caller asks for it.
    explicit CPoint(SIZE s) : POINT{s.cx, s.cy} {}

    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Offset(POINT p) { Offset(p.x, p.y); }
    void Offset(SIZE s) { Offset(s.cx, s.cy); }
    void SetPoint(int px, int py) { x = px; y = py; }

    bool operator==(const POINT& p) const { return x == p.x && y == p.y; }
    CPoint& operator+=(SIZE s) { Offset(s); return *this; }
    CPoint& operator-=(SIZE s) { Offset(-s.cx, -s.cy); return *this; }
    CPoint& operator+=(POINT p) { Offset(p); return *this; }
    CPoint& operator-=(POINT p) { Offset(-p.x, -p.y); return *this; }
    CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
    CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
    // The result is a signed distance: (10,8) - (4,3) is (6,5), and the reverse order gives
    // (-6,-5).
    CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
};

// TopLeft, BottomRight and CenterPoint answer copies; MFC's references into
// the rectangle are not offered.
class CRect : public RECT {
public:
    CRect() = default;
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}
    // A null pointer gives the all-zero rectangle.
    CRect(LPCRECT r) : RECT(r ? *r : RECT{}) {}
    // The far corner is computed from the size: (10,20) with size (30,40) gives right 40 and
    // bottom 60.
    CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // The pointer refers to this object, so what a function writes through it changes this
    // rectangle, and it must not be kept longer than the object lives.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Negative when right lies left of left; the edges are not put in order first.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // The integer division drops the half toward zero: edges 0 and 5 give 2, edges -5 and 0 give
    // -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // The :: is needed here and in the forwarders below, because inside the class the member hides
    // the global function of the same name.
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // Stricter than being empty: {5,5,5,5} encloses nothing, yet it is not null.
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL PtInRect(POINT pt) const { return ::PtInRect(this, pt); }
    BOOL EqualRect(LPCRECT r) const { return ::EqualRect(this, r); }

    void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
    void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void CopyRect(LPCRECT src) { ::CopyRect(this, src); }

    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    // Shifts by the distance from the current corner, so the size stays: {10,10,30,20} moved to
    // (0,5) becomes {0,5,20,15}.
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    void MoveToXY(POINT p) { MoveToXY(p.x, p.y); }
    void MoveToX(int x) { MoveToXY(x, top); }
    void MoveToY(int y) { MoveToXY(left, y); }

    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
    // Each edge has its own margin, so the width grows by l + r: {10,10,20,20} with 1, 2, 3, 4
    // becomes {9,8,23,24}.
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    // The fields of r are read as four margins, not as a position; null changes nothing.
    void InflateRect(LPCRECT r) { if (r) InflateRect(r->left, r->top, r->right, r->bottom); }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(SIZE s) { InflateRect(-s.cx, -s.cy); }
    // Nothing stops at zero size: {0,0,10,10} deflated by 6 on each side becomes {6,6,4,4}, whose
    // width is -2.
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void DeflateRect(LPCRECT r) { if (r) DeflateRect(r->left, r->top, r->right, r->bottom); }
    void NormalizeRect();

    // Overwrites this rectangle with the result; its former value takes part only if it is also
    // passed as a source.
    BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
    BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }

    CRect& operator=(const RECT& r) { RECT::operator=(r); return *this; }
    bool operator==(const RECT& r) const { return ::EqualRect(this, &r) != FALSE; }
    CRect& operator+=(POINT p) { OffsetRect(p); return *this; }
    CRect& operator+=(SIZE s) { OffsetRect(s); return *this; }
    // Unlike the point and size forms, which move the rectangle, this one widens it by margins. A
    // CRect on the right side lands here through its pointer conversion.
    CRect& operator+=(LPCRECT r) { InflateRect(r); return *this; }
    CRect& operator-=(POINT p) { OffsetRect(-p.x, -p.y); return *this; }
    CRect& operator-=(SIZE s) { OffsetRect(-s.cx, -s.cy); return *this; }
    CRect& operator-=(LPCRECT r) { DeflateRect(r); return *this; }
    // This object is both destination and first source, so &= and |= count on the global functions
    // coping with that overlap. The BOOL answer is dropped; call IsRectEmpty to learn whether
    // anything is left.
    CRect& operator&=(const RECT& r) { IntersectRect(this, &r); return *this; }
    CRect& operator|=(const RECT& r) { UnionRect(this, &r); return *this; }
    CRect operator+(POINT p) const { CRect c(*this); c += p; return c; }
    CRect operator+(SIZE s) const { CRect c(*this); c += s; return c; }
    CRect operator+(LPCRECT r) const { CRect c(*this); c += r; return c; }
    CRect operator-(POINT p) const { CRect c(*this); c -= p; return c; }
    CRect operator-(SIZE s) const { CRect c(*this); c -= s; return c; }
    CRect operator-(LPCRECT r) const { CRect c(*this); c -= r; return c; }
    CRect operator&(const RECT& r) const { CRect c; c.IntersectRect(this, &r); return c; }
    // Spans any gap between the two: {0,0,2,2} | {8,8,10,10} gives {0,0,10,10}.
    CRect operator|(const RECT& r) const { CRect c; c.UnionRect(this, &r); return c; }
};
