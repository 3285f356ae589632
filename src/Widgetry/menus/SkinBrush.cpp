// CSkinBrush and CSkinBrushList.
#include "SkinBrush.h"

#include "MenuColors.h"

// Builds solid or gradient brushes and finds them again by kind and colour. A gradient is drawn
// once into a screen-compatible bitmap that becomes a pattern brush. The width rounds down after
// adding 16, so 1366 gives 1376.
int CSkinBrush::PatternWidth(int fullScreenWidth) { return (fullScreenWidth + 16) / 8 * 8; }

CSkinBrush::CSkinBrush(int kind, COLORREF color) : m_nKind(kind), m_color(color)
{
    if (kind != kGradient) {
        CreateSolidBrush(color);
        return;
    }
    HDC screen = ::GetWindowDC(nullptr);
    CDC screenDC;
    screenDC.Attach(screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screenDC, PatternWidth(GetSystemMetrics(SM_CXFULLSCREEN)), kPatternHeight);
    {
        CDC memDC;
        memDC.CreateCompatibleDC(&screenDC);
        CBitmap* old = memDC.SelectObject(&bitmap);
        BITMAP info{};
        bitmap.GetBitmap(&info);
        CRect rect(0, 0, info.bmWidth, info.bmHeight);
        skinmenu::DrawGradient(&memDC, rect, color, skinmenu::LightenColor(110, color), TRUE, TRUE);
        // The bitmap leaves the memory DC before that DC is destroyed and before the pattern brush
        // is made from it.
        memDC.SelectObject(old);
    }
    // Detaching keeps the wrapper from deleting a DC that must go back through ReleaseDC.
    screenDC.Detach();
    ::ReleaseDC(nullptr, screen);
    CreatePatternBrush(&bitmap);
}

CSkinBrush::~CSkinBrush() = default;

CSkinBrushList::~CSkinBrushList()
{
    // The base list stores bare pointers, so the brushes are deleted here.
    while (!IsEmpty())
        delete static_cast<CSkinBrush*>(RemoveTail());
}

CSkinBrush* CSkinBrushList::FindBrush(int kind, COLORREF color)
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        auto* brush = static_cast<CSkinBrush*>(GetNext(pos));
        if (brush->GetKind() == kind && brush->GetColor() == color)
            return brush;
    }
    return nullptr;
}
