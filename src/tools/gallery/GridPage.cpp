/*
 * Builds a dialog that is almost wholly one grid, filled with sample goods, and opens it modally
 * for a person or twice in a row for pictures. A template registered during static initialisation
 * gives the window and the grid; OnInitDialog then sizes the grid in pixels, applies the look
 * chosen by m_bList, types the columns and writes the rows. Columns come before rows, because
 * FillRows replaces cell types that SetUpColumns spreads over whole columns. The Col values index
 * the header and share tables as well as the grid, so a new column has to go into the same place
 * in each.
 */
#include "GridPage.h"

#include "PageUnits.h"

#include "framework/Utils.h"

#include <platform/kits/Grid.h>

#include <QDir>

#include <array>
#include <cstdint>
#include <vector>

namespace gallery {
namespace {

constexpr int kGridWidth = 760;
constexpr int kHeaderHeight = 26;
constexpr int kRowHeight = 22;
constexpr int kVisibleRows = 14;
// Both header rows count: 26 + 22 + 14 * 22 = 356 pixels, room for 14 of the 24 data rows.
constexpr int kGridHeight = kHeaderHeight + kRowHeight + kVisibleRows * kRowHeight;

// The columns, left to right; column 0 holds the row numbers.
enum Col {
    kRowNo,
    kName,
    kNote,
    kCode,
    kQty,
    kAmount,
    kDiscount,
    kChosen,
    kPicture,
    kDelete,
    kChange,
    // The highest column number, not a count: columns run from 0 to 10, so a table indexed by Col
    // needs kCols + 1 = 11 entries.
    kCols = kChange
};

// The two header rows. Equal neighbours in the first row join; the second row
// joins only inside those, so "删除" and "修改" stay apart under one "操作".
// An empty second-row text: the first row's cell spans both rows.
struct Header {
    const char16_t* top;
    const char16_t* bottom;
};
// Equal top texts must stand side by side to join: 商品 covers columns 1 and 2, 价格 columns 4 to 6,
// 操作 columns 9 and 10.
constexpr std::array<Header, kCols + 1> kHeaders = {{
    {u"行号", nullptr},
    {u"商品", u"名称"},
    {u"商品", u"备注"},
    {u"编号", nullptr},
    {u"价格", u"数量"},
    {u"价格", u"金额"},
    {u"价格", u"折扣"},
    {u"选择", nullptr},
    {u"图片", nullptr},
    {u"操作", u"删除"},
    {u"操作", u"修改"},
}};

// Shares of the width; the name takes the rest.
constexpr std::array<double, kCols + 1> kShares = {0.05, -1, 0.12, 0.09, 0.08, 0.11, 0.08, 0.05, 0.05, 0.06, 0.06};

struct Product {
    const char16_t* name;
    const char16_t* note;
    double qty;
    double amount;
    double discount;
};
constexpr Product kProducts[] = {
    {u"红富士苹果 500g", u"", 12, 1234.5, 95},
    {u"香蕉", u"进口", 3.25, 19.8, 100},
    {u"农夫山泉饮用天然水 550ml 整箱装（24瓶）", u"", 2, 48, 90},
    {u"葡萄", u"", 1.5, 22.35, 100},
    {u"苹果汁", u"促销", 6, 35.4, 88.5},
    {u"芭蕉", u"", 0.75, 6.3, 100},
    {u"薯片 原味", u"", 10, 65, 100},
    {u"酸奶 250g", u"临期", 4, -12.6, 50},
};
constexpr int kFilledRows = 20; // the rows after these stay empty, as a padded list has
// Rows 1 to 19 hold products, row 20 the sum, and rows 21 to 24 nothing.
constexpr long kTotalsRow = kFilledRows;
constexpr long kHighlightRow = 3;
// Row 8 shows kProducts[7], whose amount is -12.6; if that entry moves, this number has to follow.
constexpr long kNegativeRow = 8;

platform::DialogTemplate GridTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    // The extra 20 pixels leave a margin of 10 on either side of the grid.
    dialog.cx = Dx(kGridWidth + 20);
    dialog.cy = Dy(kGridHeight + 20);
    dialog.caption = u"表格";
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    dialog.items = {
        {CGridPage::IDC_GRID, SS_CLASSNAME, u"", WS_VISIBLE | WS_TABSTOP, 0, Dx(10), Dy(10), Dx(kGridWidth),
         Dy(kGridHeight)},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_grid(CGridPage::IDD, GridTemplate());

CString Text(double value, int decimals)
{
    return CUtils::FormatNumber(value, decimals);
}

// A product's thumbnail: 24 x 24, a coloured square inside a light frame.
HBITMAP Thumbnail(COLORREF colour)
{
    constexpr int kSize = 24;
    // A COLORREF keeps red in its lowest byte, while these 32-bit pixels have blue there, so the
    // parts are taken out and put back in the other order: RGB(220, 60, 60) becomes 0xFFDC3C3C.
    const std::uint32_t fill = 0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    std::vector<std::uint32_t> bits(kSize * kSize, fill);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (x < 2 || y < 2 || x >= kSize - 2 || y >= kSize - 2)
                bits[static_cast<std::size_t>(y * kSize + x)] = 0xFFDCDCDCu;
    // CreateBitmap copies the pixels, so the vector may go on return; the handle is the caller's
    // to pass on or delete.
    return CreateBitmap(kSize, kSize, 1, 32, bits.data());
}

constexpr COLORREF kThumbnails[] = {RGB(220, 60, 60), RGB(240, 200, 40), RGB(60, 130, 220), RGB(120, 60, 160)};

} // namespace

// The look is read in OnInitDialog, so it has to be settled before the window is made.
CGridPage::CGridPage(bool list, CWnd* pParent) : CDialog(IDD, pParent), m_bList(list) {}

BOOL CGridPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    HWND grid = Grid();
    // The template's units round; the grid gets its exact size in pixels.
    ::MoveWindow(grid, 10, 10, kGridWidth, kGridHeight, FALSE);
    CUtils::SetGridStandardLook(grid, m_bList ? FALSE : TRUE, m_bList ? TRUE : FALSE);
    SetUpColumns(grid);
    FillRows(grid);
    // Column first, then row, as in the other cell calls here.
    SSSetActiveCell(grid, kNote, m_bList ? 5 : 2);
    return TRUE;
}

void CGridPage::SetUpColumns(HWND grid)
{
    SSSetMaxCols(grid, kCols);
    SSSetMaxRows(grid, kDataRows);
    SSSetColHeaderRows(grid, 2);
    SSSetRowHeightInPixels(grid, 0, kHeaderHeight);
    SSSetRowHeightInPixels(grid, SS_HEADER_ROW2, kRowHeight);
    SSSetRowHeightInPixels(grid, SS_ALL, kRowHeight);
    CUtils::SetColumnWidthsByShare(grid, kGridWidth, kCols + 1, kShares.data());
    for (long col = 0; col <= kCols; ++col) {
        // A column without a second text spans one column and two rows from row 0; the others fill
        // the second header row and are left to the merge below.
        const Header& h = kHeaders[static_cast<std::size_t>(col)];
        SSSetData(grid, col, 0, h.top);
        if (h.bottom)
            SSSetData(grid, col, SS_HEADER_ROW2, h.bottom);
        else
            SSAddCellSpan(grid, col, 0, 1, 2);
    }
    SSSetRowMerge(grid, SS_HEADER_ROWS, SS_MERGE_RESTRICTED);

    // One descriptor serves in turn for the column types: an SSSetType call refills it and the
    // range call after it applies it, so the two must stay paired.
    SS_CELLTYPE type;
    SSSetTypeStaticText(grid, &type, 73);
    SSSetCellTypeRange(grid, kName, SS_ALL, kName, SS_ALL, &type);
    SSSetTypeEdit(grid, &type, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER, 20);
    SSSetCellTypeRange(grid, kNote, SS_ALL, kCode, SS_ALL, &type);
    SSSetTypeFloat(grid, &type, 0, 2, 0, 99999, u'.', u',', FALSE);
    SSSetCellTypeRange(grid, kQty, SS_ALL, kQty, SS_ALL, &type);
    // The range reaches below zero, which the amount of -12.6 in row 8 needs.
    SSSetTypeCurrencyEx(grid, &type, 0x10C20000, 2, -999999999999.0, 999999999999.0, u'.', u',', TRUE, TRUE);
    SSSetCellTypeRange(grid, kAmount, SS_ALL, kAmount, SS_ALL, &type);
    SSSetTypePercent(grid, &type, 0, 2, 0, 100);
    SSSetCellTypeRange(grid, kDiscount, SS_ALL, kDiscount, SS_ALL, &type);
    SSSetTypeCheckBox(grid, &type);
    SSSetCellTypeRange(grid, kChosen, SS_ALL, kChosen, SS_ALL, &type);
    SSSetTypeButton(grid, &type, SSB_PUSH, u"删除", RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                    RGB(255, 255, 255), RGB(0, 0, 128));
    // Stops at row 19, so the totals row and the empty rows under it get no buttons.
    SSSetCellTypeRange(grid, kDelete, 1, kDelete, kFilledRows - 1, &type);
    SSSetTypeButton(grid, &type, SSB_PUSH, u"修改", RGB(225, 235, 255), RGB(149, 149, 149), RGB(178, 178, 178),
                    RGB(255, 255, 255), RGB(60, 60, 60));
    SSSetCellTypeRange(grid, kChange, 1, kChange, kFilledRows - 1, &type);

    // The code column takes no typing: locked and greyed.
    for (long row = 1; row <= kDataRows; ++row)
        SSSetLock(grid, kCode, row, TRUE);
    SSSetColor(grid, kCode, SS_ALL, RGB(245, 245, 245), RGB(128, 128, 128));

    SSSetUserColAction(grid, 1);
    SSSetColUserSortIndicator(grid, kName, 1);
}

void CGridPage::FillRows(HWND grid)
{
    SS_CELLTYPE type;
    double total = 0;
    for (long row = 1; row < kFilledRows; ++row) {
        // Eight products fill 19 rows by starting over: row 8 takes entry 7, row 9 entry 0 again,
        // and row 19 entry 2.
        const Product& p = kProducts[static_cast<std::size_t>(row - 1) % std::size(kProducts)];
        CString number;
        // The cast matters: %d reads an int, and a long may be wider.
        number.Format(u"%d", static_cast<int>(row));
        SSSetData(grid, kRowNo, row, number);
        SSSetData(grid, kName, row, p.name);
        SSSetData(grid, kNote, row, p.note);
        number.Format(u"SP%04d", static_cast<int>(row));
        SSSetData(grid, kCode, row, number);
        SSSetData(grid, kQty, row, Text(p.qty, 2));
        SSSetFloat(grid, kAmount, row, p.amount);
        SSSetFloat(grid, kDiscount, row, p.discount);
        // Ticks rows 1, 4, 7 and so on up to 19.
        SSSetData(grid, kChosen, row, row % 3 == 1 ? u"1" : u"0");
        total += p.amount;
        // The grid takes each bitmap over.
        if (row <= static_cast<long>(std::size(kThumbnails))) {
            // The picture is part of the cell type, not its data, so each of the first four rows
            // gets a type of its own.
            SSSetTypePicture(grid, &type, Thumbnail(kThumbnails[row - 1]));
            SSSetCellType(grid, kPicture, row, &type);
        }
    }
    SSSetTypeStaticText(grid, &type, 73);
    // Takes the check box of the column type out of the totals row.
    SSSetCellType(grid, kChosen, kTotalsRow, &type);
    SSSetData(grid, kName, kTotalsRow, u"合计");
    // Three columns wide: name, note and code become one cell, which shows the text of the
    // leftmost.
    SSAddCellSpan(grid, kName, kTotalsRow, 3, 1);
    // Two full rounds of the products give 2 * 1418.75, and rows 17 to 19 add 1302.3, so the cell
    // holds 4139.8.
    SSSetFloat(grid, kAmount, kTotalsRow, total);
    CUtils::SetGridRowColor(grid, kTotalsRow, RGB(240, 240, 240), RGB(0, 0, 165));
    CUtils::SetGridRowColor(grid, kHighlightRow, RGB(225, 235, 255), RGB(60, 60, 60));
    CUtils::SetGridCellColor(grid, kAmount, kNegativeRow, RGB(255, 255, 255), RGB(255, 0, 0));
}

void ShowGridPage()
{
    CGridPage page;
    page.DoModal();
}

// Makes the page modeless, once per look, and destroys it before the next. A window that can't be
// made ends the run at once, so grid.png may already be written when false comes back.
bool ShootGridPage(const QString& dir, bool (*save)(HWND hwnd, const QString& file))
{
    bool saved = true;
    for (const bool list : {false, true}) {
        CGridPage page(list);
        if (!page.Create(CGridPage::IDD, nullptr))
            return false;
        page.ShowWindow(SW_SHOW);
        ::SetFocus(page.Grid());
        const QString name = list ? QStringLiteral("grid_list.png") : QStringLiteral("grid.png");
        // save stands before the && so that the second picture is still tried after the first has
        // failed; one failure is enough to make the result false.
        saved = save(page.m_hWnd, QDir(dir).filePath(name)) && saved;
        page.DestroyWindow();
    }
    return saved;
}

} // namespace gallery
