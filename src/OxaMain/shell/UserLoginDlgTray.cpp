// CUserLoginDlg: hiding in the notification area, its menu, and leaving the program.
#include "shell/UserLoginDlg.h"

#include "client/MVGetJsonData.h"
#include "framework/PopupMenuSkinner.h"
#include "shell/UserLoginDlgSupport.h"

#include <platform/Process.h>
#include <platform/ui/Desktop.h>
#include <platform/ui/IconResources.h>
#include <platform/ui/Menus.h>
#include <platform/ui/Shell.h>

#include <algorithm>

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
    data.uCallbackMessage = CUserLoginDlg::WM_TRAY_NOTIFY;
    data.hIcon = ::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCE(kIconResource));
    const std::u16string_view tip(login::kProductName);
    std::copy_n(tip.begin(), std::min(tip.size(), std::size(data.szTip) - 1), data.szTip);
    return data;
}

} // namespace

void CUserLoginDlg::OnButtonToTray()
{
    NOTIFYICONDATAW data = TrayIconData(m_hWnd);
    m_bTrayIcon = ::Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    // Without a notification area a hidden dialog could never be reached again.
    if (m_bTrayIcon) {
        ShowWindow(SW_HIDE);
    } else {
        m_bMinimised = true;
        ShowWindow(SW_MINIMIZE);
    }
}

void CUserLoginDlg::RemoveTrayIcon()
{
    NOTIFYICONDATAW data = TrayIconData(m_hWnd);
    ::Shell_NotifyIconW(NIM_DELETE, &data);
    m_bTrayIcon = false;
}

void CUserLoginDlg::ShowFromTray()
{
    m_bMinimised = false;
    ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_hWnd);
    RemoveTrayIcon();
}

LRESULT CUserLoginDlg::OnTrayNotify(WPARAM, LPARAM lParam)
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

void CUserLoginDlg::ShowTrayMenu()
{
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr)
        return;
    ::AppendMenuW(menu, MF_STRING, ID_TRAY_SHOW, u"显示主界面");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, ID_TRAY_EXIT, u"退    出");
    if (IsWindowVisible() && !m_bMinimised)
        ::EnableMenuItem(menu, ID_TRAY_SHOW, MF_BYCOMMAND | MF_GRAYED);
    // A dialog opened from the login is still open: it has to close first.
    if (::GetParent(::GetLastActivePopup(m_hWnd)) == m_hWnd)
        ::EnableMenuItem(menu, ID_TRAY_EXIT, MF_BYCOMMAND | MF_GRAYED);

    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::SetForegroundWindow(m_hWnd);
    CPopupMenuSkinner::Instance()->Enable(TRUE, menu, m_hWnd);
    const UINT command = static_cast<UINT>(
        ::TrackPopupMenu(menu, TPM_LEFTBUTTON | TPM_RETURNCMD, cursor.x, cursor.y, 0, m_hWnd, nullptr));
    CPopupMenuSkinner::Instance()->Enable(FALSE, menu, m_hWnd);
    ::DestroyMenu(menu);
    if (command != 0)
        SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

void CUserLoginDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED)
        m_bMinimised = true;
    else if (nType == SIZE_RESTORED || nType == SIZE_MAXIMIZED)
        m_bMinimised = false;
}

void CUserLoginDlg::OnTrayCommand(UINT nID)
{
    if (nID == ID_TRAY_SHOW)
        ShowFromTray();
    else if (nID == ID_TRAY_EXIT)
        OnClose();
}

void CUserLoginDlg::OnClose()
{
    SavePictureIndex();
    RemoveTrayIcon();
    // The service ends the session and stops; while it cannot be reached the dialog stays.
    if (CMVGetJsonData().LogoutOrQuit())
        ::ExitProcess(0);
}

void CUserLoginDlg::OnCancel()
{
    OnClose();
}

void CUserLoginDlg::OnButtonCancelLogin()
{
    EndDialog(IDCANCEL);
}
