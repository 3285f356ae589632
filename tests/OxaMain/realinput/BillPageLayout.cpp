/*
 * Works out where the controls of a bill page and of a bill list stand, from nothing but the
 * rectangle of the main window. PageOf comes first and cuts the tab page out of the window; the
 * bill and list functions take that page, while the home page points and the maximise button are
 * measured from the window itself. Results are in the same coordinates as the rectangle passed in.
 * Nothing is read from the running program, so the constants and column shares here have to follow
 * its layout by hand.
 */
#include "BillPageLayout.h"

#include <algorithm>
#include <iterator>

namespace oxa::realinput {
namespace {

// The main window's frame and top band above the tab page, the status band below.
constexpr int kPageLeft = 2;
constexpr int kPageTop = 136;
constexpr int kPageBottomBand = 38;

constexpr int kGridTop = 80;
constexpr int kHeaderHeight = 26;
constexpr int kRowHeight = 22;
constexpr int kScrollReserve = 16;

// The bill grid's visible columns in order, by share of the width (the name takes the rest).
struct Share {
    // A share below zero marks the column that takes the remaining width. Only one entry may have
    // it, as each such entry would get the whole rest.
    BillColumn column;
    double share;
};
// Kept apart from kShares because no BillColumn stands for it, yet it must be counted both in the
// fixed widths and in the starting x.
constexpr double kRowNoShare = 0.05;
// Other: the name's "…", the category and its "…", the remark.
constexpr Share kShares[] = {{BillColumn::Name, -1},       {BillColumn::Other, 0.03}, {BillColumn::Unit, 0.04},
                             {BillColumn::UnitPick, 0.03}, {BillColumn::Other, 0.05}, {BillColumn::Other, 0.03},
                             {BillColumn::Quantity, 0.08}, {BillColumn::Price, 0.10}, {BillColumn::Amount, 0.10},
                             {BillColumn::Other, 0.12}};

// Edges are relative to the page. The size is taken as r - l and b - t because QRect's own right()
// is left + width - 1, one less than the edge meant here.
QRect FromEdges(const QRect& page, int l, int t, int r, int b)
{
    return QRect(page.left() + l, page.top() + t, r - l, b - t);
}

} // namespace

// Example: a window at 100,50 of 1000 x 700 gives a page at 102,186 of 996 x 526.
QRect PageOf(const QRect& mainWindow)
{
    return QRect(mainWindow.left() + kPageLeft, mainWindow.top() + kPageTop, mainWindow.width() - 2 * kPageLeft,
                 mainWindow.height() - kPageTop - kPageBottomBand);
}

QPoint HomeSaleTile(const QRect& mainWindow)
{
    return mainWindow.topLeft() + QPoint(258, 230);
}
QPoint HomeSaleListLink(const QRect& mainWindow)
{
    return mainWindow.topLeft() + QPoint(766, 395);
}
QPoint MaximiseButton(const QRect& mainWindow)
{
    return QPoint(mainWindow.right() - 68, mainWindow.top() + 16);
}

// Rows count from 1, so row 1 starts 106 below the page top. For a page 1016 wide the shares apply
// to 1000: the fixed columns take 630, the name gets 370 from x = 50, and the unit follows at 450
// after the 30 of the column between.
QRect BillCell(const QRect& page, BillColumn column, int row)
{
    const int width = page.width() - kScrollReserve;
    int fixed = static_cast<int>(width * kRowNoShare);
    for (const Share& share : kShares)
        fixed += share.share > 0 ? static_cast<int>(width * share.share) : 0;
    int x = static_cast<int>(width * kRowNoShare);
    const int y = kGridTop + kHeaderHeight + kRowHeight * (row - 1);
    for (const Share& share : kShares) {
        const int w = share.share > 0 ? static_cast<int>(width * share.share) : width - fixed;
        // The first match wins, so Other gives the narrow column right after the name and never
        // the later ones.
        if (share.column == column)
            return QRect(page.left() + x, page.top() + y, w, kRowHeight);
        x += w;
    }
    // A column that is not in kShares gives a null rectangle.
    return {};
}

// Same edges as 客户名称 in BillControls; change both together.
QRect BillPartnerEdit(const QRect& page)
{
    return FromEdges(page, 268, 44, 468, 68);
}

QRect BillSaveButton(const QRect& page)
{
    const int R = page.width(), B = page.height();
    return FromEdges(page, R - 380, B - 25, R - 285, B);
}

std::vector<NamedRect> BillControls(const QRect& page)
{
    const int R = page.width(), B = page.height();
    // Whole rows only, and at least 11. A page 526 high has room for 290 / 22 = 13 rows, so the
    // grid ends at 392; at 400 high only 7 would fit and 11 are used, so the rows of controls
    // below follow the grid and not the page bottom.
    const int rows = std::max(11, (B - 130 - kGridTop - kHeaderHeight) / kRowHeight);
    const int gridBottom = kGridTop + kHeaderHeight + kRowHeight * rows;
    const int y3 = gridBottom + 25 + 8, y4 = y3 + 33, yb = B - 25;
    auto at = [&](const char* name, int l, int t, int r, int b) {
        return NamedRect{name, FromEdges(page, l, t, r, b)};
    };
    std::vector<NamedRect> controls = {
        at("标题", 20, 5, 120, 29),
        at("单据编号标签", R - 200, 5, R - 130, 29),
        at("单据编号", R - 129, 5, R - 29, 29),
        at("销售出货", 20, 49, 100, 67),
        at("销售退货", 105, 49, 185, 67),
        at("单据日期标签", R - 200, 44, R - 130, 68),
        at("单据日期", R - 129, 44, R - 19, 68),
        at("客户名称标签", 190, 44, 265, 68),
        at("客户名称", 268, 44, 468, 68),
        at("客户下拉", 468, 44, 493, 68),
        at("明细表格", 0, kGridTop, R - 15, gridBottom),
        at("合计行", 0, gridBottom, R, gridBottom + 25),
        at("说明标签", 5, y3, 60, y3 + 25),
        at("说明", 60, y3, R - 520, y3 + 25),
    };
    // Runs from left to right: each item first skips its gap and then takes its width. Gaps and
    // widths add up to 510, so the last item ends at R - 10, in line with 账户下拉 one row below.
    int x = R - 520;
    const struct {
        const char* name;
        int gap, width;
    } row3[] = {{"快递单号标签", 10, 60}, {"快递单号", 0, 80}, {"快递公司标签", 10, 60}, {"快递公司", 0, 70},
                {"营业员标签", 25, 70},   {"营业员", 0, 100},  {"营业员下拉", 0, 25}};
    for (const auto& item : row3) {
        x += item.gap;
        controls.push_back(at(item.name, x, y3, x + item.width, y3 + 25));
        x += item.width;
    }
    const NamedRect rest[] = {
        at("应收金额标签", 5, y4, 90, y4 + 25),
        at("应收金额", 90, y4, 195, y4 + 25),
        at("折扣率标签", 210, y4, 290, y4 + 25),
        at("折扣率", 290, y4, 395, y4 + 25),
        at("本次收款按钮", R - 388, y4, R - 334, y4 + 25),
        at("本次收款", R - 335, y4, R - 230, y4 + 25),
        at("结算账户标签", R - 205, y4, R - 135, y4 + 25),
        at("结算账户", R - 135, y4, R - 35, y4 + 25),
        at("账户下拉", R - 35, y4, R - 10, y4 + 25),
        at("查看历史单据", 5, yb, 125, B),
        at("导入", 135, yb, 215, B),
        at("保存并新增", R - 380, yb, R - 285, B),
        at("打印", R - 275, yb, R - 215, B),
        at("预览", R - 215, yb, R - 175, B),
        at("打印模板", R - 165, yb, R - 105, B),
        at("清空", R - 95, yb, R - 20, B),
    };
    controls.insert(controls.end(), std::begin(rest), std::end(rest));
    return controls;
}

constexpr int kListGridTop = 73;

// The 11 is half a row's height, so the point lies in the middle of the row: 110 below the page
// top for row 1.
QPoint ListChangeButton(const QRect& page, int row)
{
    return page.topLeft() + QPoint(page.width() - 39, kListGridTop + kHeaderHeight + kRowHeight * (row - 1) + 11);
}

QRect ListNumberCell(const QRect& page, int row)
{
    // Shares of the width less 17: 行号 0.05, 单据日期 0.08, 单据编号 0.1.
    const int width = page.width() - 17;
    // The two shares are truncated one by one, as columns are laid out. For a page 1012 wide that
    // is 49 + 79 = 128, where 0.13 of 995 in one go would give 129.
    const int left = static_cast<int>(width * 0.05) + static_cast<int>(width * 0.08);
    return QRect(page.left() + left, page.top() + kListGridTop + kHeaderHeight + kRowHeight * (row - 1),
                 static_cast<int>(width * 0.1), kRowHeight);
}

} // namespace oxa::realinput
