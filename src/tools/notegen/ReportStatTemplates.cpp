/*
 * Builds the sales and purchase statistics sheets from one shared layout and appends each of them
 * for two folders. The citation names are read once per note type; StatReport then sets page,
 * header, columns and three closing rows through a TemplateBuilder, which writes straight into the
 * template that is returned. Codes without a name are gathered in missing while building goes on,
 * so one run reports them together.
 */
#include "ReportStatTemplates.h"

#include "TemplateBuilder.h"

namespace notegen {

using namespace platform::kits::print;

namespace {

struct Column {
    const char* code;
    int width;
    NoteAlign align;
};

// A4 upright, 18 lines: the shop, the title, the period and the partner; one
// line per product; the totals, the discount and the net total; the shop's
// address and telephone.
NoteTemplate StatReport(const QString& noteType, const Citations& names, QStringList& missing)
{
    NoteTemplate t = PagedTemplate(NOTE_PORTRAIT, {390, 70, 18});

    TemplateBuilder b(t, noteType, names, missing);
    const int left = t.paper.marginLeft;
    const int width = t.paper.width - t.paper.marginLeft - t.paper.marginRight;
    b.Heading(left, width, noteType, false);
    b.Labelled(left, 265, 200, 400, 50, "BeginDate");
    b.Labelled(left + 450, 265, 200, 400, 50, "EndDate");
    b.Labelled(left + 900, 265, 200, width - 900, 50, "CompanyName");

    // The widths add up to 1770, which puts ItemCount 1220 and ItemAmount 1470 from the left
    // margin.
    const Column columns[] = {{"RowNo", 120, NoteAlign::Center},    {"ProdCode", 300, NoteAlign::Left},
                              {"ProdName", 600, NoteAlign::Left},   {"UnitName", 200, NoteAlign::Center},
                              {"ItemCount", 250, NoteAlign::Right}, {"ItemAmount", 300, NoteAlign::Right}};
    const TableLook table{320, 10, 50, 5, 90};
    const int rowTop = table.rowTop, rowText = table.rowText;
    int x = left;
    int countX = 0, amountX = 0;
    for (const Column& c : columns) {
        b.Column(table, x, c.width, c.code, c.align);
        // The closing rows need the left edge of these two columns, so x is noted before it moves
        // on. QLatin1String compares the characters; == on the two char pointers would compare
        // addresses.
        if (QLatin1String(c.code) == QLatin1String("ItemCount"))
            countX = x;
        if (QLatin1String(c.code) == QLatin1String("ItemAmount"))
            amountX = x;
        x += c.width;
    }
    const int tableWidth = x - left;

    // The closing rows start below the room for all 18 lines: 390 + 18 * 70 = 1650, then 1720 and
    // 1790, with the foot at 1880.
    const int totals = t.detail.top + t.detail.rowsPerPage * t.detail.rowHeight;
    b.Cell(left, totals, tableWidth, t.detail.rowHeight);
    b.Text(left + 10, totals + rowTop, 400, rowText, b.Name("TotalAmount"), {NoteAlign::Left, 90, true});
    // 240 is the ItemCount width of 250 less 5 at either side, as 290 is 300 less 10 for
    // ItemAmount; a changed column width must be carried into these numbers by hand.
    b.Field(countX + 5, totals + rowTop, 240, rowText, "TotalCount", {NoteAlign::Right, 90});
    b.Field(amountX + 5, totals + rowTop, 290, rowText, "TotalAmount", {NoteAlign::Right, 90});
    const int discount = totals + t.detail.rowHeight;
    b.Cell(left, discount, tableWidth, t.detail.rowHeight);
    b.Text(left + 10, discount + rowTop, 400, rowText, b.Name("TotalDisAmount"), {NoteAlign::Left, 90, true});
    b.Field(amountX + 5, discount + rowTop, 290, rowText, "TotalDisAmount", {NoteAlign::Right, 90});
    const int net = discount + t.detail.rowHeight;
    b.Cell(left, net, tableWidth, t.detail.rowHeight);
    b.Text(left + 10, net + rowTop, 400, rowText, b.Name("TotalRalAmount"), {NoteAlign::Left, 90, true});
    b.Field(amountX + 5, net + rowTop, 290, rowText, "TotalRalAmount", {NoteAlign::Right, 90});

    const int foot = net + 90;
    b.Labelled(left, foot, 200, 1000, 50, "StoreAddr");
    b.Labelled(left + 1050, foot, 200, 700, 50, "StoreLink");
    return t;
}

} // namespace

void AppendStatReportTemplates(const CitationReader& read, std::vector<ShippedTemplate>& out, QStringList& missing)
{
    const QString sales = QStringLiteral("销售统计报告");
    const QString purchases = QStringLiteral("进货统计报告");
    const Citations saleNames = read(sales);
    const Citations purchaseNames = read(purchases);
    for (const char* folder : {"NoteFiles", "BackupNoteFiles"}) {
        const QString f = QString::fromLatin1(folder) + u'/';
        out.push_back({f + QStringLiteral("SaleBillRpt.ndf"), sales, StatReport(sales, saleNames, missing)});
        out.push_back({f + QStringLiteral("PurBillRpt.ndf"), purchases, StatReport(purchases, purchaseNames, missing)});
    }
    // Each report is built once per folder and asks for some names more than once, so a lacking
    // code is logged several times.
    missing.removeDuplicates();
}

} // namespace notegen
