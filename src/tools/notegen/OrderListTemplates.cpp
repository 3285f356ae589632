/*
 * Builds the print template of the sale order list and ships it to both note folders from one
 * reading of the citation list. OrderList divides the page width among the columns by shares and
 * remembers where the two amount columns fall, because their sums can be placed only once Totals
 * has returned the y of the totals row.
 */
#include "OrderListTemplates.h"

#include "TemplateBuilder.h"

namespace notegen {

using namespace platform::kits::print;

namespace {

const QString kOrderList = QStringLiteral("销售订单列表");

// A4 upright, 30 orders a page: shop and title, the period, one line per order
// with its state and customer, the totals, the shop's address and telephone.
NoteTemplate OrderList(const Citations& names, QStringList& missing)
{
    NoteTemplate t = PagedTemplate(NOTE_PORTRAIT, {390, 70, 30});

    TemplateBuilder b(t, kOrderList, names, missing);
    const int left = t.paper.marginLeft;
    const int width = t.paper.width - t.paper.marginLeft - t.paper.marginRight;
    b.Heading(left, width, kOrderList, false);
    b.Labelled(left, 265, 200, 560, 50, "StartDate");
    b.Labelled(left + 600, 265, 200, 560, 50, "EndDate");

    struct Column {
        const char* code;
        int share; // of the width, in fortieths
        NoteAlign align;
    };
    // The shares must add up to 40, or the columns overrun or fall short of the page width.
    const Column columns[] = {
        {"RowNo", 2, NoteAlign::Center},     {"BillDate", 4, NoteAlign::Center}, {"BillCode", 7, NoteAlign::Left},
        {"CompanyName", 7, NoteAlign::Left}, {"SettleAcct", 3, NoteAlign::Left}, {"BillStatus", 3, NoteAlign::Center},
        {"BillAmount", 4, NoteAlign::Right}, {"GetAmount", 4, NoteAlign::Right}, {"Remark", 6, NoteAlign::Left}};
    const TableLook table{320, 10, 50, 5, 90};
    const int rowTop = table.rowTop, rowText = table.rowText;
    int x = left;
    int billX = 0, getX = 0, billW = 0, getW = 0;
    for (const Column& c : columns) {
        // Multiplied before dividing, so only the last fraction is lost. With a width of 1900, a
        // share of 7 gives 332 instead of 332.5, and the nine columns together take 1898.
        const int w = width * c.share / 40;
        b.Column(table, x, w, c.code, c.align);
        if (QLatin1String(c.code) == QLatin1String("BillAmount")) {
            billX = x;
            billW = w;
        }
        if (QLatin1String(c.code) == QLatin1String("GetAmount")) {
            getX = x;
            getW = w;
        }
        x += w;
    }

    const int totals = b.Totals(table, left, width, 400);
    // Inset by 5 on both sides of the column; the 90 repeats the last value of table.
    b.Field(billX + 5, totals + rowTop, billW - 10, rowText, "SumInAmount", {NoteAlign::Right, 90});
    b.Field(getX + 5, totals + rowTop, getW - 10, rowText, "SumGetAmount", {NoteAlign::Right, 90});
    const int foot = totals + 90;
    b.Labelled(left, foot, 200, 1100, 50, "StoreAddr");
    b.Labelled(left + 1150, foot, 200, 750, 50, "StoreLink");
    return t;
}

} // namespace

void AddOrderListTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing)
{
    const Citations names = read(kOrderList);
    for (const char* folder : {"NoteFiles", "BackupNoteFiles"})
        shipped.push_back({QString::fromLatin1(folder) + QStringLiteral("/SaleOrderBillList.ndf"), kOrderList,
                           OrderList(names, missing)});
    // The template is built once per folder, so a code absent from the list can be reported twice.
    // Entries the caller already had in missing are merged too.
    missing.removeDuplicates();
}

} // namespace notegen
