#pragma once
// Where a person finds things on the main window, from its real geometry and the
// layout rules of the pages (the pages place their controls in pixels from their
// client rectangle's edges: CBillEditDlg::OnSize, CBillListDlg's grid, the grid
// columns by share of the width).
#include <QPoint>
#include <QRect>

#include <string>
#include <vector>

namespace oxa::realinput {

// The tab page inside the main window (screen coordinates).
QRect PageOf(const QRect& mainWindow);

// The home page of the window at its first size (880 x 660).
QPoint HomeSaleTile(const QRect& mainWindow);
QPoint HomeSaleListLink(const QRect& mainWindow);
QPoint MaximiseButton(const QRect& mainWindow);

// The sales bill page.
struct NamedRect {
    std::string name;
    QRect rect;
};
enum class BillColumn { Name, Unit, UnitPick, Quantity, Price, Amount, Other };
QRect BillCell(const QRect& page, BillColumn column, int row); // rows from 1
QRect BillPartnerEdit(const QRect& page);
QRect BillSaveButton(const QRect& page);
// Every control a sales bill page shows, by its place.
std::vector<NamedRect> BillControls(const QRect& page);

// The bill list: the 修改 button of a row (from 1), its bill number's cell.
QPoint ListChangeButton(const QRect& page, int row);
QRect ListNumberCell(const QRect& page, int row); // 单据编号

} // namespace oxa::realinput
