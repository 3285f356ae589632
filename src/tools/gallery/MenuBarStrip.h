// The bar looks of the skinned menu: the gallery's menu template loaded into
// a CSkinMenu as a bar, its items drawn by the menu's own DrawItem, one row
// per draw style (modes 0, 2, 4, 6 and 8), the first item normal, the second
// hot, the third selected with its popup open.
#pragma once

#include <Widgetry/SkinMenu.h>

#include <platform/afxwin.h>

namespace gallery {

class CMenuBarStrip : public CWnd {
  public:
    static constexpr int kModes[] = {0, 2, 4, 6, 8};
    static constexpr int kRowHeight = 26;
    static constexpr int kLabelWidth = 70;

    // Loads the bar; FALSE when its template is missing.
    BOOL LoadBar();
    CSkinMenu& Bar() { return m_bar; }

  protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

  private:
    void PaintRow(CDC& dc, int top, UINT mode);

    CSkinMenu m_bar;
};

} // namespace gallery
