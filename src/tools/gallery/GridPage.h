// The grid page of the gallery: a grid in the standard look with every cell
// type, two header rows with a joined "操作" header over the two button
// columns, a span, row and cell colours, a locked column and the sort mark.
#pragma once

#include <platform/afxwin.h>

#include <QString>

namespace gallery {

class CGridPage : public CDialog {
  public:
    enum { IDD = 31000, IDC_GRID = 31001 };
    static constexpr int kDataRows = 24; // more than fit, so the scroll bar shows

    // list: the look of the read-only lists (the active row in the selection
    // colours) with the title row, instead of an entry grid's.
    explicit CGridPage(bool list = false, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    HWND Grid() const { return ::GetDlgItem(m_hWnd, IDC_GRID); }

  protected:
    void SetUpColumns(HWND grid);
    void FillRows(HWND grid);

    bool m_bList;
};

// Shows the page until it is closed.
void ShowGridPage();
// Writes grid.png (the entry look) and grid_list.png (the list look) into dir
// with save (the shot run's writer).
bool ShootGridPage(const QString& dir, bool (*save)(HWND hwnd, const QString& file));

} // namespace gallery
