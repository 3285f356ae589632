// A framework toolbar as far as the program reads one: created, loaded from a
// toolbar table (Resources.h) and asked for its buttons. It draws no buttons.
#pragma once

#include <platform/mfc/Wnd.h>
#include <platform/ui/Resources.h>

#include <vector>

inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
inline constexpr DWORD TBSTYLE_FLAT = 0x0800;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x1000;
inline constexpr UINT TBBS_BUTTON = 0x0000;
inline constexpr UINT TBBS_SEPARATOR = 0x0001;

class CToolBar : public CWnd {
  public:
    // With no parent (or the desktop's window) the bar is a hidden top-level
    // window, the layer having no children of the desktop.
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);
    using CWnd::CreateEx;

    // The buttons of toolbar table name: one per id, 0 a separator; the
    // pictures are numbered along the buttons that are not separators.
    // FALSE, with the buttons left as they were, when there is no such table.
    BOOL LoadToolBar(LPCTSTR lpszResourceName);
    BOOL LoadToolBar(UINT nIDResource) { return LoadToolBar(MAKEINTRESOURCE(nIDResource)); }

    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    // The first button with command id, -1 when none.
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const; // 0 for a separator or a bad index
    // A bad index answers id 0, style TBBS_SEPARATOR and picture -1.
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    CSize GetButtonSize() const { return m_size; }

  private:
    struct Button {
        UINT id = 0;
        UINT style = TBBS_BUTTON;
        int image = 0;
    };
    std::vector<Button> m_buttons;
    CSize m_size{16, 15};
};
