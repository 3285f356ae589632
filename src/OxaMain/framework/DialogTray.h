// CDialogTray: a dialog's icon in the notification area while the dialog hides
// there. It adds and removes the icon (icon id 128, the program's icon 128, a
// tip), answers the icon's mouse messages (double-click brings the dialog back or
// hides it; the right button opens the skinned menu "显示主界面" / "退    出") and
// keeps the minimised state the layer cannot be asked for. The menu's choice
// reaches the dialog as a WM_COMMAND of the two ids it was given.
#pragma once

#include <platform/afxwin.h>

class CDialogTray {
public:
    struct Ids {
        UINT callbackMessage; // the icon's mouse messages come to the dialog as this
        UINT showCommand;     // "显示主界面"
        UINT exitCommand;     // "退    出"
    };

    // owner is the dialog (its window is made later); tip shows over the icon.
    CDialogTray(CWnd& owner, const Ids& ids, const CString& tip);

    // Adds the icon; whether it is there.
    bool AddIcon();
    void RemoveIcon();
    // Adds the icon and hides the dialog; without a notification area the dialog
    // is minimised instead, since a hidden one could never be reached again.
    void MinimiseToTray();
    // The dialog shown, in front, and the icon gone.
    void ShowFromTray();

    // The icon's callback message (lParam the mouse message).
    LRESULT OnNotify(LPARAM mouseMessage);
    // The dialog's WM_SIZE, for the minimised state.
    void OnSize(UINT nType);

    bool IconShown() const { return m_iconShown; }
    bool Minimised() const { return m_minimised; }
    void SetMinimised(bool minimised) { m_minimised = minimised; }

private:
    NOTIFYICONDATAW IconData() const;
    void ShowMenu();

    CWnd& m_owner;
    Ids m_ids;
    CString m_tip;
    bool m_iconShown = false;
    bool m_minimised = false;
};
