// The Win32 rectangle functions behind CRect.
#include <platform/Geometry.h>

#include <algorithm>
#include <utility>

// Sets, moves, compares and combines rectangles whose right and bottom edges lie outside the area.
// The BOOL functions answer a null pointer without touching memory, and IsRectEmpty counts null as
// empty. IntersectRect and UnionRect rely on IsRectEmpty both for their inputs and for their
// return value.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
    if (!rect)
        return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT dst, LPCRECT src)
{
    if (!dst || !src)
        return FALSE;
    *dst = *src;
    return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL InflateRect(LPRECT rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL IsRectEmpty(LPCRECT rect) { return !rect || rect->right <= rect->left || rect->bottom <= rect->top; }

BOOL PtInRect(LPCRECT rect, POINT pt)
{
    return rect && pt.x >= rect->left && pt.x < rect->right && pt.y >= rect->top && pt.y < rect->bottom;
}

BOOL EqualRect(LPCRECT a, LPCRECT b)
{
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

// dst may be one of the sources: the result is built apart and stored last.
BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b)
{
    if (!dst || !a || !b)
        return FALSE;
    // Rectangles that do not overlap give crossed edges: 0..10 and 20..30 make left 20 and right
    // 10, caught as empty below.
    const RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                 std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(a) || IsRectEmpty(b) || IsRectEmpty(&r)) {
        *dst = RECT{};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b)
{
    if (!dst || !a || !b)
        return FALSE;
    // An empty source is left out, so its coordinates cannot stretch the union. Two empty sources
    // store a zero rectangle and return FALSE.
    const bool aEmpty = IsRectEmpty(a);
    const bool bEmpty = IsRectEmpty(b);
    RECT r{};
    if (aEmpty && !bEmpty)
        r = *b;
    else if (!aEmpty && bEmpty)
        r = *a;
    else if (!aEmpty && !bEmpty)
        r = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                 std::max(a->bottom, b->bottom)};
    *dst = r;
    return !IsRectEmpty(&r);
}

void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}
