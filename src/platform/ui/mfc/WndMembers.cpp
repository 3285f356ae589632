// CWnd's members over the Win32 window functions.
#include "MfcState.h"

#include <platform/mfc/MessageBox.h>
#include <platform/mfc/Wnd.h>

#include <vector>

namespace {

constexpr UINT kGetIconMessage = 0x007F;  // WM_GETICON
// The two sizes serve as wParam for both WM_SETICON and WM_GETICON.
constexpr WPARAM kIconSmall = 0;
constexpr WPARAM kIconBig = 1;

} // namespace

namespace platform::mfc {

// Asks for the length first and sizes the buffer to it, so long texts are not cut at a fixed
// limit.
CString WindowText(HWND hWnd)
{
    const int length = ::GetWindowTextLengthW(hWnd);
    // Zero stands for an empty text as well as for a failed call; both give an empty string.
    if (length <= 0)
        return CString();
    // One extra character holds the terminator: a text of 4 needs a buffer of 5, and 5 is the
    // count passed on.
    std::vector<char16_t> buffer(static_cast<std::size_t>(length) + 1, u'\0');
    // The copied count decides the result, since the reported length may exceed the real text and
    // the text may change between the two calls.
    const int copied = ::GetWindowTextW(hWnd, buffer.data(), length + 1);
    return CString(buffer.data(), copied > 0 ? copied : 0);
}

// Skipping an equal text avoids a needless repaint and the change notification that an edit
// control would send.
void SetWindowTextIfChanged(HWND hWnd, LPCTSTR text)
{
    const CString wanted(text);
    if (WindowText(hWnd) != wanted)
        ::SetWindowTextW(hWnd, wanted);
}

bool HasClassName(HWND hWnd, const char16_t* name)
{
    // Room for 63 characters and the terminator; a longer class name is compared in its cut form.
    char16_t buffer[64] = {};
    const int length = ::GetClassNameW(hWnd, buffer, 64);
    // Window class names ignore case, so the comparison does too.
    return length > 0 && CString(buffer, length).CompareNoCase(name) == 0;
}

} // namespace platform::mfc

// Messages

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // Returns before the message is handled, so anything wParam or lParam points to must outlive
    // this call.
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

// Text

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    ::SetWindowTextW(m_hWnd, lpszString);
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    // nMaxCount includes the terminator: 10 leaves room for 9 characters.
    return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const
{
    rString = platform::mfc::WindowText(m_hWnd);
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLengthW(m_hWnd);
}

// Styles and ids

DWORD CWnd::GetStyle() const
{
    return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
}

namespace {

// Shared by the style and extended style functions. FALSE means that no bit changed, and then
// flags have no effect either.
BOOL ModifyLong(HWND hWnd, int index, DWORD remove, DWORD add, UINT flags)
{
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(hWnd, index));
    // Removal comes first, so a bit in both masks ends up set: style 0x0C, remove 0x04, add 0x01
    // gives 0x09.
    const DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLongPtrW(hWnd, index, static_cast<LONG_PTR>(changed));
    // The zero position and size are ignored thanks to the fixed flags; the caller's flags, such
    // as SWP_FRAMECHANGED, make the new style show in the frame.
    if (flags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

} // namespace

BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyLong(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyLong(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::SetDlgCtrlID(int nID)
{
    // The result is the former id.
    return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, nID));
}

// Relations

CWnd* CWnd::GetDlgItem(int nID) const
{
    // A child without an object of its own comes back as a temporary wrapper. Don't store the
    // pointer: DeleteTempMap frees it, and so may a later sweep once the window is gone.
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

// Gives the bare handle and so creates no wrapper.
void CWnd::GetDlgItem(int nID, HWND* phWnd) const
{
    if (phWnd != nullptr)
        *phWnd = ::GetDlgItem(m_hWnd, nID);
}

CWnd* CWnd::GetParent() const
{
    // For a popup window, Win32 reports the owner here.
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    return FromHandle(::SetParent(m_hWnd, pWndNewParent->GetSafeHwnd()));
}

CWnd* CWnd::GetOwner() const
{
    // An owner set through SetOwner wins; otherwise the parent stands in.
    return m_hWndOwner != nullptr ? FromHandle(m_hWndOwner) : GetParent();
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    // Only the handle is recorded. The Win32 owner stays as it was, so GetTopLevelParent, which
    // asks for GW_OWNER, does not follow this one.
    m_hWndOwner = pOwnerWnd->GetSafeHwnd();
}

CWnd* CWnd::GetTopLevelParent() const
{
    // Up through parents and owners to the window that has neither.
    HWND top = m_hWnd;
    while (top != nullptr) {
        const bool child = (::GetWindowLongPtrW(top, GWL_STYLE) & WS_CHILD) != 0;
        // A child has no GW_OWNER and a top-level window no real parent, so each kind takes its
        // own step: a button leads to its dialog, and the dialog to the frame that owns it.
        HWND next = child ? ::GetParent(top) : ::GetWindow(top, GW_OWNER);
        if (next == nullptr)
            break;
        top = next;
    }
    return FromHandle(top);
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    return FromHandle(::GetWindow(m_hWnd, nCmd));
}

CWnd* CWnd::GetNextWindow(UINT nFlag) const
{
    return FromHandle(::GetWindow(m_hWnd, nFlag));
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    // True for descendants at any depth, not just direct children.
    return ::IsChild(m_hWnd, pWnd->GetSafeHwnd());
}

// Geometry

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    // Converts edges to a size: {10, 20, 110, 70} becomes 100 by 50 at (10, 20).
    if (lpRect != nullptr)
        ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                     bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return ::SetWindowPos(m_hWnd, pWndInsertAfter->GetSafeHwnd(), x, y, cx, cy, nFlags);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    ::ClientToScreen(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    // A null target means the screen.
    if (lpRect != nullptr)
        MapWindowPoints(nullptr, lpRect);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    if (lpRect == nullptr)
        return;
    // Both corners are mapped in one call. With the client origin at screen (100, 50), {110, 60,
    // 210, 160} becomes {10, 10, 110, 110}.
    POINT corners[2] = {{lpRect->left, lpRect->top}, {lpRect->right, lpRect->bottom}};
    ::MapWindowPoints(nullptr, m_hWnd, corners, 2);
    *lpRect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), lpPoint, nCount);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    if (lpRect == nullptr)
        return;
    POINT corners[2] = {{lpRect->left, lpRect->top}, {lpRect->right, lpRect->bottom}};
    ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), corners, 2);
    *lpRect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// Centres a child in its parent's client area, and any other window over the alternate owner, its
// owner or the screen. pAlternateOwner is ignored for a child.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    RECT self{};
    ::GetWindowRect(m_hWnd, &self);
    const int width = self.right - self.left;
    const int height = self.bottom - self.top;
    RECT area{};
    RECT around{};
    const bool child = (GetStyle() & WS_CHILD) != 0;
    if (child) {
        // Within the parent's client area, in its coordinates.
        ::GetClientRect(::GetParent(m_hWnd), &area);
        around = area;
    } else {
        area = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        HWND center = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
        // Masking both bits and comparing with WS_VISIBLE alone passes only windows that are
        // visible and not minimised.
        if (center != nullptr && (::GetWindowLongPtrW(center, GWL_STYLE) & (WS_VISIBLE | WS_MINIMIZE)) != WS_VISIBLE)
            center = nullptr;  // a hidden or minimised owner gives no place
        if (center != nullptr)
            ::GetWindowRect(center, &around);
        else
            around = area;
    }
    // For a 200 by 100 window around {100, 100, 500, 400}, x is 300 - 100 = 200 and y is 250 - 50
    // = 200.
    int x = (around.left + around.right) / 2 - width / 2;
    int y = (around.top + around.bottom) / 2 - height / 2;
    if (!child) {
        // Keep it on the screen.
        if (x + width > area.right)
            x = area.right - width;
        // The left edge is checked last so that it wins when the window is too wide: 2000 on a
        // 1920 screen goes from -40 to -80, then to 0.
        if (x < area.left)
            x = area.left;
        if (y + height > area.bottom)
            y = area.bottom - height;
        if (y < area.top)
            y = area.top;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWnd::SetWindowRgn(HRGN hRgn, BOOL bRedraw)
{
    // After success the system owns the region, so the caller must neither use nor delete hRgn.
    return ::SetWindowRgn(m_hWnd, hRgn, bRedraw);
}

int CWnd::GetWindowRgn(HRGN hRgn) const
{
    // Copies into hRgn, which must already be a valid region.
    return ::GetWindowRgn(m_hWnd, hRgn);
}

// State

BOOL CWnd::ShowWindow(int nCmdShow)
{
    return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    // Reports the earlier state: nonzero if the window was disabled before the call.
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

CWnd* CWnd::SetFocus()
{
    // The result is the window that had the focus before, or null if there was none.
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetCapture()
{
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(::GetCapture());
}

CWnd* CWnd::GetActiveWindow()
{
    return FromHandle(::GetActiveWindow());
}

CWnd* CWnd::GetForegroundWindow()
{
    return FromHandle(::GetForegroundWindow());
}

BOOL CWnd::SetForegroundWindow()
{
    return ::SetForegroundWindow(m_hWnd);
}

void CWnd::BringWindowToTop()
{
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    // Returns the previous icon of that size, which the caller may need to restore or destroy.
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? kIconBig : kIconSmall, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return reinterpret_cast<HICON>(SendMessage(kGetIconMessage, bBigIcon ? kIconBig : kIconSmall, 0));
}

void CWnd::SetRedraw(BOOL bRedraw)
{
    // Switching drawing back on does not repaint what changed meanwhile; the caller has to
    // invalidate.
    SendMessage(WM_SETREDRAW, static_cast<WPARAM>(bRedraw), 0);
}

// Painting

void CWnd::Invalidate(BOOL bErase)
{
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect)
{
    ::ValidateRect(m_hWnd, lpRect);
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

// Timers

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    // Reusing an id on this window replaces the running timer. Without a callback the ticks arrive
    // as WM_TIMER.
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return ::KillTimer(m_hWnd, nIDEvent);
}

// Dialog items

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    ::SetDlgItemTextW(m_hWnd, nID, lpszString);
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    return static_cast<int>(::GetDlgItemTextW(m_hWnd, nID, lpStr, nMaxCount));
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    HWND item = ::GetDlgItem(m_hWnd, nID);
    // A missing item empties rString, so no old text remains and the returned length is 0.
    rString = item != nullptr ? platform::mfc::WindowText(item) : CString();
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    // Zero is also a valid value; only lpTrans tells it from a failed conversion.
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    ::CheckDlgButton(m_hWnd, nIDButton, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    return ::IsDlgButtonChecked(m_hWnd, nIDButton);
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton)
{
    // Both ends are included, and the lowest checked id wins. The ids of a group must therefore be
    // consecutive and nonzero, as 0 means none is checked.
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
        if (::IsDlgButtonChecked(m_hWnd, id) != 0)
            return id;
    }
    return 0;
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendDlgItemMessageW(m_hWnd, nID, message, wParam, lParam);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return platform::mfc::ShowMessageBox(m_hWnd, lpszText, lpszCaption, nType);
}
