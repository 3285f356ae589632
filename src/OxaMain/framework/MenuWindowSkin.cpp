// The menu-window procedure: frame, region, client area, background, layering.
#include "MenuWindowSkin.h"

#include "framework/BitmapDC.h"

#include <platform/ui/Desktop.h>

#include <algorithm>

namespace {

// Ties a window handle to its skin: Attach stores the pointer under this name, WindowProc reads it
// back, and WM_NCDESTROY removes it.
constexpr const char16_t* kSkinProperty = u"CSkinMenuSB";

void Fill(HDC dc, int width, int height, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT rc{0, 0, width, height};
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
}

// Repeats a strip of the source along one edge; the last copy is cut to what is left.
void TileAlong(HDC dest, HDC src, bool downwards, int fixed, int from, int to, int thickness, POINT srcAt, int tile)
{
    // A source no longer than its two corners leaves no strip to repeat, and a step of 0 would
    // never end the loop.
    if (tile <= 0)
        return;
    // With from 10, to 190 and tile 80 the copies start at 10, 90 and 170, and the last is min(80,
    // 20) = 20 long.
    for (int at = from; at < to; at += tile) {
        const int length = std::min(tile, to - at);
        if (downwards)
            BitBlt(dest, fixed, at, thickness, length, src, srcAt.x, srcAt.y, SRCCOPY);
        else
            BitBlt(dest, at, fixed, length, thickness, src, srcAt.x, srcAt.y, SRCCOPY);
    }
}

// A window smaller than its margins makes w or h negative, and StretchBlt mirrors a picture for a
// negative size instead of drawing nothing.
void Stretch(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh)
{
    if (w > 0 && h > 0 && sw > 0 && sh > 0)
        StretchBlt(dest, x, y, w, h, src, sx, sy, sw, sh, SRCCOPY);
}

// The handle goes back to null because the skin builds into it again and reads null as having no
// bitmap.
void DeleteBitmap(HBITMAP& bitmap)
{
    if (bitmap)
        DeleteObject(bitmap);
    bitmap = nullptr;
}

} // namespace

// Frees only the two bitmaps. The property and the window procedure are not undone here, so the
// skin has to live until its window's WM_NCDESTROY.
CMenuWindowSkin::~CMenuWindowSkin()
{
    DeleteBitmap(m_clientBackground);
    DeleteBitmap(m_frameBitmap);
}

BOOL CMenuWindowSkin::Attach(HWND window, const MenuSkinMetrics& metrics)
{
    m_hwnd = window;
    m_metrics = metrics;
    // Set before the procedure is swapped, since WindowProc finds the skin only through this
    // property and answers 0 without it.
    SetPropW(window, kSkinProperty, this);
    const auto old = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CMenuWindowSkin::WindowProc)));
    if (!old) {
        RemovePropW(window, kSkinProperty);
        return FALSE;
    }
    m_savedProc = old;
    return TRUE;
}

// Finds the skin by the window's property and passes the message to Handle. The skinner's switch
// is asked at each message, so turning it off also reaches windows that are already attached.
LRESULT CMenuWindowSkin::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* skin = static_cast<CMenuWindowSkin*>(GetPropW(hwnd, kSkinProperty));
    if (!skin)
        return 0;
    // Copied out first: WM_NCDESTROY still needs the procedure after ForgetMenuWindow, and skin
    // must not be used past that call.
    const WNDPROC saved = skin->m_savedProc;
    if (message == WM_NCDESTROY) {
        // The record goes with its window, also when the skinner was turned off meanwhile.
        RemovePropW(hwnd, kSkinProperty);
        CPopupMenuSkinner::Instance()->ForgetMenuWindow(hwnd);
        return CallWindowProcW(saved, hwnd, message, wParam, lParam);
    }
    if (!CPopupMenuSkinner::Instance()->IsEnabled())
        return CallWindowProcW(saved, hwnd, message, wParam, lParam);
    return skin->Handle(message, wParam, lParam);
}

LRESULT CMenuWindowSkin::CallSaved(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return CallWindowProcW(m_savedProc, m_hwnd, message, wParam, lParam);
}

// WM_ERASEBKGND, WM_NCCALCSIZE and WM_NCPAINT are answered here alone and do not reach the saved
// procedure; the other cases add their own work before or after it.
LRESULT CMenuWindowSkin::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CallSaved(message, wParam, lParam);
        MakeLayered();
        return result;
    }
    // A move leaves the size, and so the frame bitmap, as it is; only the region is set again.
    case WM_MOVE: {
        const LRESULT result = CallSaved(message, wParam, lParam);
        BuildRegion();
        return result;
    }
    // The frame comes first because BuildRegion reads its key pixels; the other way round the
    // region would be cut from the bitmap of the old size.
    case WM_SIZE:
        BuildFrame();
        BuildRegion();
        return CallSaved(message, wParam, lParam);
    case WM_ERASEBKGND:
        PaintBackground(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_NCCALCSIZE:
        CalcClient(wParam, lParam);
        return 0;
    case WM_NCPAINT:
        PaintFrame(nullptr);
        return 0;
    case WM_PRINT: {
        const LRESULT result = CallSaved(message, wParam, lParam);
        // The saved procedure has printed by now, so the frame goes over its output, into the DC
        // the message carries.
        PaintFrame(reinterpret_cast<HDC>(wParam));
        return result;
    }
    default:
        return CallSaved(message, wParam, lParam);
    }
}

void CMenuWindowSkin::MakeLayered()
{
    // The menu effects are read and switched off for good; our layer has none, so this changes nothing here.
    BOOL fade = FALSE;
    BOOL animation = FALSE;
    SystemParametersInfoW(SPI_GETMENUFADE, 0, &fade, 0);
    SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &animation, 0);
    SystemParametersInfoW(SPI_SETMENUFADE, 0, nullptr, SPIF_SENDCHANGE);
    SystemParametersInfoW(SPI_SETMENUANIMATION, 0, nullptr, SPIF_SENDCHANGE);
    const LONG_PTR exStyle = GetWindowLongPtrW(m_hwnd, GWL_EXSTYLE);
    SetWindowLongPtrW(m_hwnd, GWL_EXSTYLE, exStyle ^ WS_EX_LAYERED);
    SetLayeredWindowAttributes(m_hwnd, 0, m_metrics.opacity, LWA_ALPHA);
}

// rgrc[0] comes in as the window rectangle and leaves as the client area: left 100 and right 300
// with insets of 3 become 103 and 297. When wParam is 0, lParam points to a single RECT, which
// lies where rgrc[0] would, so one cast serves both forms; rgrc[1] may be touched only when wParam
// is set.
void CMenuWindowSkin::CalcClient(WPARAM wParam, LPARAM lParam) const
{
    auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
    if (!params)
        return;
    RECT& rc = params->rgrc[0];
    rc.left += m_metrics.frameInset.left;
    rc.top += m_metrics.frameInset.top + m_metrics.extraTop;
    rc.right -= m_metrics.frameInset.right;
    rc.bottom -= m_metrics.frameInset.bottom;
    if (wParam)
        params->rgrc[1] = rc;
}

SIZE CMenuWindowSkin::WindowSize() const
{
    RECT rc{};
    GetWindowRect(m_hwnd, &rc);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

// The client area of CalcClient again, measured from the window's own corner; the two must use the
// same insets or frame and background would overlap or leave a gap. The max keeps a tiny window
// from turning inside out: width 4 with insets of 3 gives left 3 and right max(3, 1) = 3, which is
// empty.
RECT CMenuWindowSkin::ClientInWindow() const
{
    const SIZE size = WindowSize();
    const RECT& inset = m_metrics.frameInset;
    return RECT{inset.left, inset.top + m_metrics.extraTop, std::max<LONG>(inset.left, size.cx - inset.right),
                std::max<LONG>(inset.top + m_metrics.extraTop, size.cy - inset.bottom)};
}

// Builds a picture as large as the whole window, which BuildRegion searches for key pixels and
// PaintFrame copies. An empty window or a failed bitmap leaves m_frameBitmap null, and both of
// them allow for that.
void CMenuWindowSkin::BuildFrame()
{
    DeleteBitmap(m_frameBitmap);
    const SIZE size = WindowSize();
    const int W = size.cx;
    const int H = size.cy;
    if (W <= 0 || H <= 0)
        return;
    HDC windowDc = GetDC(m_hwnd);
    // Needs the window's DC: a bitmap compatible with a fresh memory DC would be monochrome.
    m_frameBitmap = CreateCompatibleBitmap(windowDc, W, H);
    ReleaseDC(m_hwnd, windowDc);
    if (!m_frameBitmap)
        return;
    CPopupMenuSkinner* skinner = CPopupMenuSkinner::Instance();
    BitmapDC frame(nullptr, m_frameBitmap);
    // Stays visible where no piece of the background lands, such as the extraTop strip below the
    // top edge, and is the whole frame when the skinner has no bitmap.
    Fill(frame, W, H, m_fill);
    HBITMAP background = skinner->BackgroundBitmap();
    if (!background)
        return;
    const SIZE bg = skinner->BackgroundSize();
    const int BW = bg.cx;
    const int BH = bg.cy;
    const int inset = m_metrics.frameInset.left;
    // The left values serve all sides: one thickness for the four edges and one square size for
    // the four corners.
    const int corner = m_metrics.frameCorner.left;
    BitmapDC source(nullptr, background);
    // The edges, repeated from the bitmap's own, between the corners.
    TileAlong(frame, source, true, 0, corner, H - corner, inset, POINT{0, corner}, BH - 2 * corner);
    TileAlong(frame, source, true, W - inset, corner, H - corner, inset, POINT{BW - inset, corner}, BH - 2 * corner);
    TileAlong(frame, source, false, 0, corner, W - corner, inset, POINT{corner, 0}, BW - 2 * corner);
    TileAlong(frame, source, false, H - inset, corner, W - corner, inset, POINT{corner, BH - inset}, BW - 2 * corner);
    BitBlt(frame, 0, 0, corner, corner, source, 0, 0, SRCCOPY);
    BitBlt(frame, W - corner, 0, corner, corner, source, BW - corner, 0, SRCCOPY);
    BitBlt(frame, 0, H - corner, corner, corner, source, 0, BH - corner, SRCCOPY);
    BitBlt(frame, W - corner, H - corner, corner, corner, source, BW - corner, BH - corner, SRCCOPY);
}

// Starts from the full window rectangle and takes out the frame's key-coloured pixels one by one.
// Without a background bitmap the rectangle stays whole.
void CMenuWindowSkin::BuildRegion()
{
    const SIZE size = WindowSize();
    const int W = size.cx;
    const int H = size.cy;
    CPopupMenuSkinner* skinner = CPopupMenuSkinner::Instance();
    if (!skinner->BackgroundBitmap()) {
        SetWindowRgn(m_hwnd, CreateRectRgn(0, 0, W, H), FALSE);
        return;
    }
    HRGN region = CreateRectRgn(0, 0, W, H);
    HDC windowDc = GetDC(m_hwnd);
    {
        // The block ends this DC before PaintFrame opens another on m_frameBitmap, since a bitmap
        // can be selected into only one DC at a time.
        BitmapDC frame(windowDc, m_frameBitmap);
        const COLORREF key = m_metrics.transparentColour;
        const RECT& inset = m_metrics.frameInset;
        const auto cut = [&](int x, int y) {
            if (!m_frameBitmap || GetPixel(frame, x, y) != key)
                return;
            HRGN pixel = CreateRectRgn(x, y, x + 1, y + 1);
            CombineRgn(region, region, pixel, RGN_DIFF);
            DeleteObject(pixel);
        };
        // Only the outer band can hold key pixels.
        for (int y = 0; y <= H; ++y) {
            for (int x = 0; x <= inset.left; ++x)
                cut(x, y);
            for (int x = W - inset.right; x <= W; ++x)
                cut(x, y);
        }
        for (int x = inset.left; x <= W - inset.right; ++x) {
            for (int y = 0; y <= inset.top; ++y)
                cut(x, y);
            for (int y = H - inset.bottom; y <= H; ++y)
                cut(x, y);
        }
    }
    ReleaseDC(m_hwnd, windowDc);
    // The system owns the region from here on, so it is not deleted, unlike the one-pixel regions
    // above.
    SetWindowRgn(m_hwnd, region, TRUE);
    PaintFrame(nullptr);
}

// Paints into the caller's DC for WM_PRINT, otherwise into a window DC that it fetches and
// releases itself.
void CMenuWindowSkin::PaintFrame(HDC given)
{
    if (!m_frameBitmap)
        return;
    HDC dc = given ? given : GetDCEx(m_hwnd, nullptr, DCX_WINDOW | DCX_USESTYLE);
    if (!dc)
        return;
    const SIZE size = WindowSize();
    const RECT client = ClientInWindow();
    const int saved = SaveDC(dc);
    // The frame bitmap covers the whole window, so the client area is clipped out to keep the
    // items from being painted over. SaveDC and RestoreDC stop that clip from staying in a
    // caller's DC.
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    {
        BitmapDC frame(dc, m_frameBitmap);
        BitBlt(dc, 0, 0, size.cx, size.cy, frame, 0, 0, SRCCOPY);
    }
    RestoreDC(dc, saved);
    if (!given)
        ReleaseDC(m_hwnd, dc);
}

// Composes the background in a bitmap of the client's size and copies it over in one go, so the
// parts are not seen arriving. The bitmap is made anew each time because the size may have
// changed.
void CMenuWindowSkin::PaintBackground(HDC given)
{
    HDC dc = given ? given : GetDC(m_hwnd);
    if (!dc)
        return;
    const RECT client = ClientInWindow();
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    m_client = RECT{0, 0, w, h};
    DeleteBitmap(m_clientBackground);
    if (w > 0 && h > 0)
        m_clientBackground = CreateCompatibleBitmap(dc, w, h);
    if (m_clientBackground) {
        BitmapDC back(dc, m_clientBackground);
        Fill(back, w, h, m_fill);
        CPopupMenuSkinner* skinner = CPopupMenuSkinner::Instance();
        if (HBITMAP background = skinner->BackgroundBitmap()) {
            const SIZE bg = skinner->BackgroundSize();
            // The nine parts of the bitmap less its frame strip; the borders are the content margins.
            const int sx0 = m_metrics.frameInset.left;
            const int sy0 = m_metrics.frameInset.top + m_metrics.extraTop;
            const int sx1 = bg.cx - m_metrics.frameInset.right;
            const int sy1 = bg.cy - m_metrics.frameInset.bottom;
            const int L = m_metrics.contentMargins.left;
            const int T = m_metrics.contentMargins.top;
            const int R = m_metrics.contentMargins.right;
            const int B = m_metrics.contentMargins.bottom;
            // The middle part of the source: with a bitmap 100 wide, insets of 3 and margins of
            // 10, sx0 is 3, sx1 is 97 and sw is 74. Corners keep their size, while edges and
            // middle stretch to the client.
            const int sw = sx1 - sx0 - L - R;
            const int sh = sy1 - sy0 - T - B;
            BitmapDC source(dc, background);
            BitBlt(back, 0, 0, L, T, source, sx0, sy0, SRCCOPY);
            BitBlt(back, w - R, 0, R, T, source, sx1 - R, sy0, SRCCOPY);
            BitBlt(back, 0, h - B, L, B, source, sx0, sy1 - B, SRCCOPY);
            BitBlt(back, w - R, h - B, R, B, source, sx1 - R, sy1 - B, SRCCOPY);
            Stretch(back, 0, T, L, h - T - B, source, sx0, sy0 + T, L, sh);
            Stretch(back, L, 0, w - L - R, T, source, sx0 + L, sy0, sw, T);
            Stretch(back, w - R, T, R, h - T - B, source, sx1 - R, sy0 + T, R, sh);
            Stretch(back, L, h - B, w - L - R, B, source, sx0 + L, sy1 - B, sw, B);
            Stretch(back, L, T, w - L - R, h - T - B, source, sx0 + L, sy0 + T, sw, sh);
        }
        BitBlt(dc, 0, 0, w, h, back, 0, 0, SRCCOPY);  // a client DC: the band lies outside it
    }
    if (!given)
        ReleaseDC(m_hwnd, dc);
}
