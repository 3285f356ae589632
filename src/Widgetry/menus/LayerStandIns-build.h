// Stand-ins until the layer has these; removed on merge.
#pragma once

#include "LayerStandIns.h"

#include <platform/afxwin.h>

#include <string>
#include <vector>

// A popup tree from a registered menu template: the top level made with
// CreateMenu, each item with items a sub-menu made with CreatePopupMenu; null
// for a number that has no template.
HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name);

namespace platform {

struct MenuTemplateItem {
    UINT flags = 0;
    UINT id = 0;
    std::u16string text;
    std::vector<MenuTemplateItem> items;
};

struct MenuTemplate {
    std::vector<MenuTemplateItem> items;
};

struct ToolBarTable {
    WORD width = 16;
    WORD height = 15;
    std::vector<WORD> ids;
};

void RegisterMenuTemplate(UINT id, const MenuTemplate& menu);
void RegisterToolBarTable(UINT id, const ToolBarTable& toolBar);

} // namespace platform

inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
inline constexpr DWORD TBSTYLE_FLAT = 0x0800;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x1000;
inline constexpr UINT TBBS_BUTTON = 0x0000;
inline constexpr UINT TBBS_SEPARATOR = 0x0001;

// A toolbar that only reads its buttons from a registered toolbar table.
class CToolBar : public CWnd {
  public:
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);
    using CWnd::CreateEx;

    BOOL LoadToolBar(LPCTSTR lpszResourceName);
    BOOL LoadToolBar(UINT nIDResource) { return LoadToolBar(MAKEINTRESOURCE(nIDResource)); }

    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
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
