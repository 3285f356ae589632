// CSystemInfo: hiding in the notification area and its menu.
#include "settings/SystemInfo.h"

#include "framework/PopupMenuSkinner.h"
#include "shell/MVMainDlg.h"

#include <platform/ui/Desktop.h>
#include <platform/ui/IconResources.h>
#include <platform/ui/Menus.h>
#include <platform/ui/Shell.h>

#include <algorithm>
#include <string_view>

namespace {

constexpr UINT kTrayIconId = 128;
constexpr int kIconResource = 128;

NOTIFYICONDATAW TrayIconData(HWND hwnd)
{
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = hwnd;
    data.uID = kTrayIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = CSystemInfo::WM_TRAY_NOTIFY;
    data.hIcon = ::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCE(kIconResource));
    const std::u16string_view tip(CMVMainDlg::kProductName);
    std::copy_n(tip.begin(), std::min(tip.size(), std::size(data.szTip) - 1), data.szTip);
    return data;
}

} // namespace

void CSystemInfo::AddTrayIcon()
{
    NOTIFYICONDATAW data = TrayIconData(m_hWnd);
    m_bTrayIcon = ::Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
}

void CSystemInfo::OnMinimizeToTray()
{
    AddTrayIcon();
    // Without a notification area a hidden wizard could never be reached again.
    if (m_bTrayIcon) {
        ShowWindow(SW_HIDE);
    } else {
        m_bMinimised = true;
        ShowWindow(SW_MINIMIZE);
    }
}

void CSystemInfo::RemoveTrayIcon()
{
    if (!m_bTrayIcon)
        return;
    NOTIFYICONDATAW data = TrayIconData(m_hWnd);
    ::Shell_NotifyIconW(NIM_DELETE, &data);
    m_bTrayIcon = false;
}

void CSystemInfo::ShowFromTray()
{
    m_bMinimised = false;
    ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_hWnd);
    RemoveTrayIcon();
}

LRESULT CSystemInfo::OnTrayNotify(WPARAM, LPARAM lParam)
{
    if (lParam == WM_RBUTTONUP) {
        ShowTrayMenu();
    } else if (lParam == WM_LBUTTONDBLCLK) {
        if (!IsWindowVisible()) {
            ShowFromTray();
        } else if (m_bMinimised) {
            ::SetForegroundWindow(m_hWnd);
            RemoveTrayIcon();
            m_bMinimised = false;
            ShowWindow(SW_RESTORE);
        } else {
            HWND popup = ::GetLastActivePopup(m_hWnd);
            if (popup != nullptr && popup != m_hWnd)
                ::ShowWindow(popup, SW_HIDE);
            ShowWindow(SW_HIDE);
        }
    }
    return 0;
}

void CSystemInfo::ShowTrayMenu()
{
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr)
        return;
    ::AppendMenuW(menu, MF_STRING, ID_TRAY_SHOW, u"显示主界面");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, ID_TRAY_EXIT, u"退    出");
    if (IsWindowVisible() && !m_bMinimised)
        ::EnableMenuItem(menu, ID_TRAY_SHOW, MF_BYCOMMAND | MF_GRAYED);
    // A box opened from the wizard is still open: it has to close first.
    if (::GetParent(::GetLastActivePopup(m_hWnd)) == m_hWnd)
        ::EnableMenuItem(menu, ID_TRAY_EXIT, MF_BYCOMMAND | MF_GRAYED);

    // No mouse-hook library ships with this program; the menu works without one.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::SetForegroundWindow(m_hWnd);
    CPopupMenuSkinner::Instance()->Enable(TRUE, menu, m_hWnd);
    const UINT command = static_cast<UINT>(
        ::TrackPopupMenu(menu, TPM_LEFTBUTTON | TPM_RETURNCMD, cursor.x, cursor.y, 0, m_hWnd, nullptr));
    ::DestroyMenu(menu);
    CPopupMenuSkinner::Instance()->Enable(FALSE, menu, m_hWnd);
    if (command != 0)
        SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

void CSystemInfo::OnTrayCommand(UINT nID)
{
    if (nID == ID_TRAY_SHOW)
        ShowFromTray();
    else if (nID == ID_TRAY_EXIT)
        OnCloseWizard();
}
