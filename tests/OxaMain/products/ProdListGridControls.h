#pragma once
// The controls the product grid works on, made on a product list window whose
// template does not hold them yet (the frame lays them out when it has them):
// the grid with its 23 data columns, the search box, the zero-stock switch, the
// page box and text, and the decorative bar. Controls already there are left alone.
#include "products/ProdListDlg.h"

#include <platform/kits/Grid.h>

#include <utility>

namespace oxa::test {

inline void EnsureProdListGridControls(CProdListDlg& dlg)
{
    using D = CProdListDlg;
    const HWND hDlg = dlg.GetSafeHwnd();
    auto make = [hDlg](int id, const char16_t* cls, DWORD style, int x, int y, int cx, int cy) {
        if (::GetDlgItem(hDlg, id) == nullptr)
            CreateWindowExW(0, cls, u"", WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, hDlg,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    };
    const bool bOwnGrid = ::GetDlgItem(hDlg, D::IDC_GRID) == nullptr;
    make(D::IDC_SEARCH, u"Edit", WS_BORDER, 800, 3, 193, 24);
    make(D::IDC_ZERO_STOCK, u"Button", 0, 400, 42, 85, 25);
    make(D::IDC_GRID, SS_CLASSNAME, WS_TABSTOP, 150, 78, 950, 530);
    make(D::IDC_PAGE_NUMBER, u"Edit", WS_BORDER, 500, 660, 20, 16);
    make(D::IDC_PAGE_TEXT, u"Button", 0, 560, 660, 123, 16);
    for (int id : {D::IDC_BAR_UP, D::IDC_BAR, D::IDC_BAR_DOWN})
        make(id, u"Button", 0, 1085, 78, 15, 18);
    if (!bOwnGrid)
        return;
    const HWND hGrid = ::GetDlgItem(hDlg, D::IDC_GRID);
    SSSetMaxCols(hGrid, D::COL_COUNT);
    SSSetMaxRows(hGrid, dlg.m_nRowsPerPage);
    SSSetRowHeightInPixels(hGrid, SS_ALL, 23);
    for (long col = 0; col <= D::COL_COUNT; ++col)
        SSSetColWidthInPixels(hGrid, col, 0);
    const std::pair<long, int> shown[] = {{D::COL_ROW, 60},    {D::COL_CHECK, 40}, {D::COL_PICTURE, 40},
                                          {D::COL_CODE, 80},   {D::COL_NAME, 260}, {D::COL_CATEGORY, 90},
                                          {D::COL_UNIT, 40},   {D::COL_STOCK, 90}, {D::COL_SALE_PRICE, 90},
                                          {D::COL_DELETE, 50}, {D::COL_EDIT, 50},  {D::COL_STOP, 50}};
    for (const auto& [col, width] : shown)
        SSSetColWidthInPixels(hGrid, col, width);
}

} // namespace oxa::test
