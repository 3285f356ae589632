// The gallery's menu page: a draw-mode chooser (0 to 9), a switch for a
// vertical title, the button "菜单" that opens the test popup (a CSkinMenu) at
// itself through TrackPopupMenu, a button that opens the popup of window
// commands, the bar looks of the menu template, and a line that shows the
// last command chosen. The page routes the menu messages as a host window
// of skinned menus does.
#pragma once

#include "MenuBarStrip.h"

#include <Widgetry/SkinMenu.h>

#include <platform/afxwin.h>

#include <QString>

#include <vector>

namespace gallery {

// One WM_MENUSELECT: the item's id, or its position when it opens a sub-menu
// (MF_POPUP in flags).
struct MenuSelection {
    UINT item = 0;
    UINT flags = 0;
};

class CMenuPage : public CDialog {
  public:
    enum {
        IDD = 34000,
        IDC_CAPTION = 34001,
        IDC_MODE_LABEL = 34002,
        IDC_MODE = 34003,
        IDC_VERTICAL = 34004,
        IDC_OPEN = 34005,
        IDC_SYSTEM = 34006,
        IDC_MESSAGE = 34007,
        IDC_BARS_LABEL = 34008,
        IDC_BARS = 34009,
    };
    static constexpr int kWidth = 560;
    static constexpr int kHeight = 280;

    explicit CMenuPage(CWnd* pParent = nullptr);
    ~CMenuPage() override;

    BOOL OnInitDialog() override;

    // The draw mode the chooser shows (and the popup opens in).
    UINT ChosenMode() const { return m_mode; }
    void ChooseMode(UINT mode);
    void SetVerticalTitle(bool vertical);

    // Opens the test popup (or the window commands) below its button; returns
    // when the menu closes.
    void OpenTestPopup();
    void OpenSystemPopup();

    // The menu shown now (null while none is open).
    CSkinMenu* OpenMenu() const { return m_open; }
    CMenuBarStrip& BarStrip() { return m_bars; }

    // What the page heard: "WM_COMMAND <id>" for each choice, in order, and
    // the ids (or sub-menu positions) the menus selected.
    const std::vector<QString>& Messages() const { return m_messages; }
    const std::vector<MenuSelection>& Selections() const { return m_selections; }

  protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg void OnModeChange();
    afx_msg void OnVerticalClicked();
    afx_msg void OnOpenClicked();
    afx_msg void OnSystemClicked();
    DECLARE_MESSAGE_MAP()

  private:
    void Track(CSkinMenu& menu, UINT button);
    void Note(const QString& text);

    UINT m_mode = 8;
    bool m_vertical = false;
    CSkinMenu* m_open = nullptr;
    CComboBox m_modes;
    CButton m_verticalBox;
    CMenuBarStrip m_bars;
    std::vector<QString> m_messages;
    std::vector<MenuSelection> m_selections;
};

// Shows the page until it is closed.
void ShowMenuPage();

} // namespace gallery
