// CToolTipCtrl: each member is one message of the tooltip control.
#include <platform/mfc/ToolTipCtrl.h>

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    // WS_VISIBLE is removed because the control shows itself when a tip is due.
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, TOOLTIPS_CLASSW, nullptr,
                    WS_POPUP | (dwStyle & ~WS_VISIBLE), 0, 0, 0, 0, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr,
                    nullptr);
}

// Builds the hwnd and uId pair by which the control recognises a tool. Adding, deleting, updating
// and reading all go through it, so a tool is found again only with the window and id it was added
// with.
TOOLINFOW CToolTipCtrl::InfoFor(CWnd* pWnd, UINT_PTR nIDTool) const
{
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    HWND window = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    // Id 0 makes the whole window the tool: its handle becomes the id, and its parent, or the
    // window itself if it has none, becomes the owner.
    if (nIDTool == 0) {
        info.uFlags = TTF_IDISHWND;
        HWND parent = ::GetParent(window);
        info.hwnd = parent ? parent : window;
        info.uId = reinterpret_cast<UINT_PTR>(window);
    } else {
        info.hwnd = window;
        info.uId = nIDTool;
    }
    return info;
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return FALSE;
    TOOLINFOW info = InfoFor(pWnd, nIDTool);
    // Without a rectangle, a tool with an id gets the client area as it is now; later resizing
    // does not change it. A whole-window tool needs no rectangle.
    if (lpRectTool)
        info.rect = *lpRectTool;
    else if (nIDTool != 0)
        ::GetClientRect(pWnd->GetSafeHwnd(), &info.rect);
    info.lpszText = const_cast<LPWSTR>(lpszText);
    return static_cast<BOOL>(::SendMessageW(m_hWnd, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFOW info = InfoFor(pWnd, nIDTool);
    ::SendMessageW(m_hWnd, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFOW info = InfoFor(pWnd, nIDTool);
    info.lpszText = const_cast<LPWSTR>(lpszText);
    ::SendMessageW(m_hWnd, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    // Zeroed, so the result is an empty string if the control writes nothing.
    char16_t text[TOOLTIP_TEXT_CHARS] = {};
    TOOLINFOW info = InfoFor(pWnd, nIDTool);
    info.lpszText = text;
    ::SendMessageW(m_hWnd, TTM_GETTEXTW, TOOLTIP_TEXT_CHARS, reinterpret_cast<LPARAM>(&info));
    str = text;
}

int CToolTipCtrl::GetToolCount() const
{
    return static_cast<int>(::SendMessageW(m_hWnd, TTM_GETTOOLCOUNT, 0, 0));
}

// Returns the previous width; -1 means no limit.
int CToolTipCtrl::SetMaxTipWidth(int iWidth)
{
    return static_cast<int>(::SendMessageW(m_hWnd, TTM_SETMAXTIPWIDTH, 0, iWidth));
}

int CToolTipCtrl::GetMaxTipWidth() const
{
    return static_cast<int>(::SendMessageW(m_hWnd, TTM_GETMAXTIPWIDTH, 0, 0));
}

void CToolTipCtrl::Activate(BOOL bActivate)
{
    ::SendMessageW(m_hWnd, TTM_ACTIVATE, bActivate, 0);
}

// InfoFor does not set TTF_SUBCLASS, so the mouse messages of the tool windows have to be passed
// in here for tips to appear.
void CToolTipCtrl::RelayEvent(LPMSG lpMsg)
{
    ::SendMessageW(m_hWnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg));
}

void CToolTipCtrl::Pop()
{
    ::SendMessageW(m_hWnd, TTM_POP, 0, 0);
}

// The caller must set cbSize in the structure before the call.
BOOL CToolTipCtrl::GetCurrentTool(LPTOOLINFO lpToolInfo) const
{
    return static_cast<BOOL>(::SendMessageW(m_hWnd, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(lpToolInfo)));
}
