// CDialogTray: the notification-area icon of a dialog and its menu.
#include "framework/DialogTray.h"

#include "framework/PopupMenuSkinner.h"

#include <platform/ui/Desktop.h>
#include <platform/ui/IconResources.h>
#include <platform/ui/Menus.h>
#include <platform/ui/Shell.h>

#include <algorithm>
#include <string_view>

namespace {

constexpr UINT kTrayIconId = 128;
constexpr int kIconResource = 128;

} // namespace

// The owner is held by reference and must outlive this object. Its window may not exist yet, so
// the handle is fetched at each use.
CDialogTray::CDialogTray(CWnd& owner, const Ids& ids, const CString& tip) : m_owner(owner), m_ids(ids), m_tip(tip) {}

// Adding and deleting both build their data here, so they carry the same window and icon id, the
// pair by which the shell knows the icon.
NOTIFYICONDATAW CDialogTray::IconData() const
{
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = m_owner.GetSafeHwnd();
    data.uID = kTrayIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = m_ids.callbackMessage;
    data.hIcon = ::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCE(kIconResource));
    const std::u16string_view tip(m_tip.GetString(), static_cast<size_t>(m_tip.GetLength()));
    // At most one character less than the field is copied; the zeroed structure supplies the
    // terminator, and a longer tip is cut.
    std::copy_n(tip.begin(), std::min(tip.size(), std::size(data.szTip) - 1), data.szTip);
    return data;
}

bool CDialogTray::AddIcon()
{
    NOTIFYICONDATAW data = IconData();
    m_iconShown = ::Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    return m_iconShown;
}

void CDialogTray::RemoveIcon()
{
    // Always asked: an add refused for want of a notification area may still
    // have left the icon registered.
    NOTIFYICONDATAW data = IconData();
    ::Shell_NotifyIconW(NIM_DELETE, &data);
    m_iconShown = false;
}

void CDialogTray::MinimiseToTray()
{
    // The dialog is hidden only once the icon is known to be there.
    if (AddIcon()) {
        m_owner.ShowWindow(SW_HIDE);
    } else {
        m_minimised = true;
        m_owner.ShowWindow(SW_MINIMIZE);
    }
}

void CDialogTray::ShowFromTray()
{
    m_minimised = false;
    m_owner.ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_owner.GetSafeHwnd());
    // The icon goes last, when the dialog is already on screen again.
    RemoveIcon();
}

// A double-click depends on the dialog's state: hidden, it is shown; visible but minimised, it is
// restored; otherwise it is hidden. Mouse messages other than these two are ignored.
LRESULT CDialogTray::OnNotify(LPARAM mouseMessage)
{
    const HWND hwnd = m_owner.GetSafeHwnd();
    if (mouseMessage == WM_RBUTTONUP) {
        ShowMenu();
    } else if (mouseMessage == WM_LBUTTONDBLCLK) {
        if (!m_owner.IsWindowVisible()) {
            ShowFromTray();
        } else if (m_minimised) {
            ::SetForegroundWindow(hwnd);
            RemoveIcon();
            m_minimised = false;
            m_owner.ShowWindow(SW_RESTORE);
        } else {
            // GetLastActivePopup answers the dialog itself when it has no popup open. A popup is
            // hidden separately, because hiding an owner does not hide the windows it owns.
            HWND popup = ::GetLastActivePopup(hwnd);
            if (popup != nullptr && popup != hwnd)
                ::ShowWindow(popup, SW_HIDE);
            m_owner.ShowWindow(SW_HIDE);
        }
    }
    return 0;
}

// Maximising also ends the minimised state; other size types leave the flag alone.
void CDialogTray::OnSize(UINT nType)
{
    if (nType == SIZE_MINIMIZED)
        m_minimised = true;
    else if (nType == SIZE_RESTORED || nType == SIZE_MAXIMIZED)
        m_minimised = false;
}

void CDialogTray::ShowMenu()
{
    const HWND hwnd = m_owner.GetSafeHwnd();
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr)
        return;
    ::AppendMenuW(menu, MF_STRING, m_ids.showCommand, u"显示主界面");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, m_ids.exitCommand, u"退    出");
    // Showing is greyed out when the dialog is already on screen; a minimised window still counts
    // as visible, hence the second test.
    if (m_owner.IsWindowVisible() && !m_minimised)
        ::EnableMenuItem(menu, m_ids.showCommand, MF_BYCOMMAND | MF_GRAYED);
    // A window opened from the dialog is still open: it has to close first.
    if (::GetParent(::GetLastActivePopup(hwnd)) == hwnd)
        ::EnableMenuItem(menu, m_ids.exitCommand, MF_BYCOMMAND | MF_GRAYED);

    // No mouse-hook library ships with this program; the menu works without one.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::SetForegroundWindow(hwnd);
    CPopupMenuSkinner::Instance()->Enable(TRUE, menu, hwnd);
    // TPM_RETURNCMD makes the call return the chosen id instead of posting a command, and 0 when
    // the menu is dismissed. The dialog was brought to the foreground beforehand because otherwise
    // a click outside would not close the menu.
    const UINT command =
        static_cast<UINT>(::TrackPopupMenu(menu, TPM_LEFTBUTTON | TPM_RETURNCMD, cursor.x, cursor.y, 0, hwnd, nullptr));
    ::DestroyMenu(menu);
    CPopupMenuSkinner::Instance()->Enable(FALSE, menu, hwnd);
    // Sent once the menu is gone, since the handler runs to its end before SendMessage returns.
    if (command != 0)
        m_owner.SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
}
