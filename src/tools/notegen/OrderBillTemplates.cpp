/*
 * Builds the print template of a sale order and ships one copy to each of the two note folders.
 * AddOrderBillTemplates reads the citation list once; OrderBill then starts from a paged, turned
 * A4 template and lets a TemplateBuilder write into it from the top down: heading, header lines,
 * columns, totals row, footer lines. Positions are handed on the same way: PartnerLines and Totals
 * return the y from which the next part is placed, so their order is fixed.
 */
#include "OrderBillTemplates.h"

#include "BillHeader.h"

namespace notegen {

using namespace platform::kits::print;

namespace {

const QString kOrder = QStringLiteral("销售订单");

constexpr Look kRight{NoteAlign::Right};

struct Column {
    const char* code;
    int width; // 0.1 mm
    NoteAlign align;
};

// A4 turned, 18 lines: shop and title; customer, date and number, the
// customer's details, the account; the lines with what was shipped of each;
// totals in figures and in capital words, the order's amount, deposit and
// what is still owed, the customer's balance, the remark and the shop.
NoteTemplate OrderBill(const Citations& names, QStringList& missing)
{
    NoteTemplate t = PagedTemplate(NOTE_LANDSCAPE, {530, 60, 18});

    TemplateBuilder b(t, kOrder, names, missing);
    const int left = t.paper.marginLeft;
    const int width = t.paper.height - t.paper.marginLeft - t.paper.marginRight; // across the turned page
    b.Heading(left, width, kOrder, true);

    // Header lines 52 apart; the columns start at left, 700, 1250 and 1900.
    const int h = 50;
    int y = PartnerLines(b, left, 255, h);
    b.Labelled(1900, y, 110, 970, h, "PostCode");
    y += 52;
    b.Labelled(left, y, 230, 1100, h, "CustomerRemark");
    b.Labelled(1250, y, 200, 600, h, "SettleAcct");
    b.Labelled(1900, y, 200, 970, h, "DisCountRate");

    // The widths add up to 2770. The totals row is drawn width wide whatever this sum is, so
    // widening one column means narrowing another to keep the right edges together.
    const Column columns[] = {{"RowNo", 120, NoteAlign::Center},     {"ProductCode", 300, NoteAlign::Left},
                              {"ProductName", 600, NoteAlign::Left}, {"UnitName", 150, NoteAlign::Center},
                              {"ItemCount", 220, NoteAlign::Right},  {"Price", 250, NoteAlign::Right},
                              {"Amount", 300, NoteAlign::Right},     {"FnshItemCount", 250, NoteAlign::Right},
                              {"ItemRemark", 580, NoteAlign::Left}};
    // The column heads take the one row height above the first line, 530 - 60 = 470; the header
    // lines must end above that y.
    const TableLook table{t.detail.top - t.detail.rowHeight, 5, 50, 10, 100};
    const int rowTop = table.rowTop, rowText = table.rowText;
    int x = left, countX = 0, amountX = 0, shippedX = 0;
    for (const Column& c : columns) {
        b.Column(table, x, c.width, c.code, c.align);
        // Wrapped so that == compares the text; two const char* would compare addresses. The kept
        // x places the sums later: ItemCount starts at left + 1170 (120 + 300 + 600 + 150), Amount
        // at left + 1640.
        const QLatin1String code(c.code);
        if (code == QLatin1String("ItemCount"))
            countX = x;
        else if (code == QLatin1String("Amount"))
            amountX = x;
        else if (code == QLatin1String("FnshItemCount"))
            shippedX = x;
        x += c.width;
    }

    const int totals = b.Totals(table, left, width, 400);
    // Inset by 10 on both sides, so 220 - 20 = 200, 300 - 20 = 280 and 250 - 20 = 230. These
    // widths are written out and must follow the columns above.
    b.Field(countX + 10, totals + rowTop, 200, rowText, "Count", kRight);
    b.Field(amountX + 10, totals + rowTop, 280, rowText, "BillAmount", kRight);
    b.Field(shippedX + 10, totals + rowTop, 230, rowText, "SumFnshItemCount", kRight);

    // One row height and a gap of 8 below the totals row's top: the footer lines start at totals +
    // 68, + 120 and + 172.
    y = totals + t.detail.rowHeight + 8;
    b.Labelled(left, y, 330, 1100, h, "BillAmountRMB");
    b.Labelled(1250, y, 200, 600, h, "DiscountAmount");
    b.Labelled(1900, y, 150, 450, h, "GetAmount");
    b.Labelled(2400, y, 200, 470, h, "OweAmount");
    y += 52;
    b.Labelled(left, y, 200, 550, h, "InitAmount");
    b.Labelled(700, y, 200, 500, h, "CurAmount");
    b.Labelled(1250, y, 200, 1620, h, "Remark");
    y += 52;
    b.Labelled(left, y, 200, 1150, h, "StoreAddr");
    b.Labelled(1250, y, 200, 600, h, "StoreLink");
    return t;
}

} // namespace

void AddOrderBillTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing)
{
    const Citations names = read(kOrder);
    for (const char* folder : {"NoteFiles", "BackupNoteFiles"}) {
        const QString f = QString::fromLatin1(folder) + u'/';
        shipped.push_back({f + QStringLiteral("SaleOrderBill.ndf"), kOrder, OrderBill(names, missing)});
    }
}

} // namespace notegen
