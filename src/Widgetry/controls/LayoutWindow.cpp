/*
 * Keeps child windows in place relative to the edges of a parent while the parent is resized. The
 * first AddLayoutItem for a parent creates the layout object, attaches it as a window property and
 * replaces the window procedure; later calls find the object through that property. WindowProc
 * uses the same lookup to hand over each message. After WM_SIZE the children are moved in one
 * batch, and on WM_NCDESTROY the object deletes itself and the former procedure returns.
 */
#include <Widgetry/LayoutWindow.h>

namespace {

constexpr const char16_t* kLayoutProp = u"prop_layout";

} // namespace

CLayoutWindow::CLayoutWindow(HWND parent)
    : m_hWnd(parent)
{
    SetPropW(m_hWnd, kLayoutProp, this);
}

CLayoutWindow::~CLayoutWindow()
{
    RemovePropW(m_hWnd, kLayoutProp);
}

CLayoutWindow* CLayoutWindow::FromWindow(HWND hwnd)
{
    return static_cast<CLayoutWindow*>(GetPropW(hwnd, kLayoutProp));
}

int CLayoutWindow::AddLayoutItem(HWND parent, HWND child, int left, int top, int right, int bottom)
{
    if (!IsWindow(parent))
        return 0;
    CLayoutWindow* layout = FromWindow(parent);
    if (!layout) {
        layout = new CLayoutWindow(parent);
        layout->m_pfnOldProc = reinterpret_cast<WNDPROC>(
            SetWindowLongW(parent, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&CLayoutWindow::WindowProc)));
    }
    layout->m_items.push_back(std::make_unique<LayoutItem>(LayoutItem{child, left, top, right, bottom}));
    return 1;
}

int CLayoutWindow::AddLayoutItemEx(HWND parent, HWND child, int x, int y, int width, int height)
{
    // The sums follow the same sign rule: x = -110 with width 100 gives right = -10, still
    // measured from the right edge.
    return AddLayoutItem(parent, child, x, y, x + width, y + height);
}

int CLayoutWindow::LayoutWindow(HWND parent)
{
    CLayoutWindow* layout = FromWindow(parent);
    if (!layout)
        return 0;
    layout->ResizeControls();
    return 1;
}

void CLayoutWindow::ResizeControls()
{
    RECT c{};
    GetClientRect(m_hWnd, &c);
    HDWP pos = BeginDeferWindowPos(static_cast<int>(m_items.size()));
    for (const auto& item : m_items) {
        // A child destroyed before its parent would spoil the whole batch.
        if (!pos || !IsWindow(item->hWnd))
            continue;
        // Negative values count from the far edge, and a right or bottom of 0 is that edge itself.
        // In a client 400 wide, left -110 and right -10 give 290 to 390, while left 10 and right 0
        // give 10 to 400.
        const int x = item->left < 0 ? c.right + item->left : c.left + item->left;
        const int y = item->top < 0 ? c.bottom + item->top : c.top + item->top;
        const int r = item->right > 0 ? c.left + item->right : c.right + item->right;
        const int b = item->bottom > 0 ? c.top + item->bottom : c.bottom + item->bottom;
        // Each call may return a different handle, so the result must replace the old one; null
        // means the batch has failed.
        pos = DeferWindowPos(pos, item->hWnd, nullptr, x, y, r - x, b - y,
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }
    if (pos)
        EndDeferWindowPos(pos);
}

LRESULT CLayoutWindow::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (CLayoutWindow* layout = FromWindow(hwnd))
        return layout->LayoutWindowProc(msg, wParam, lParam);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT CLayoutWindow::LayoutWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SIZE: {
        // The parent's own handler sees the new size before the children move.
        const HWND hwnd = m_hWnd;
        const LRESULT result = CallWindowProcW(m_pfnOldProc, hwnd, msg, wParam, lParam);
        if (FromWindow(hwnd) == this)  // the handler may have destroyed the window
            ResizeControls();
        return result;
    }
    case WM_NCDESTROY: {
        // Both values are copied out first, since no member may be read after the delete.
        const WNDPROC old = m_pfnOldProc;
        const HWND hwnd = m_hWnd;
        delete this;
        SetWindowLongW(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        return CallWindowProcW(old, hwnd, msg, wParam, lParam);
    }
    default:
        return CallWindowProcW(m_pfnOldProc, m_hWnd, msg, wParam, lParam);
    }
}
