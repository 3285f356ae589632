/*
 * Lays out the sale and purchase bills, their lists and an 80 mm receipt in code, and pairs each
 * finished template with the file it ships as. ShippedTemplates picks the citation list of each
 * note type and hands it to a layout function, which sets the page, then places captions, fields
 * and table columns through a TemplateBuilder that writes into the template being returned.
 * Positions are absolute, in 0.1 mm, so a change of width or row height has to be carried through
 * to whatever stands beside or below it. Codes without a citation gather in one list shared by all
 * the layouts.
 */
#include "BillTemplates.h"

#include "BillHeader.h"

namespace notegen {

using namespace platform::kits::print;

namespace {

// These texts are at once the keys into the citations, the note types of the shipped entries and,
// for bills and lists, the heading passed to the builder, so a changed text must change in the
// citations' keys too.
const QString kSales = QStringLiteral("销售单");
const QString kPurchases = QStringLiteral("进货单");
const QString kSalesList = QStringLiteral("销售单列表");
const QString kPurchasesList = QStringLiteral("进货单列表");

constexpr Look kRight{NoteAlign::Right};
constexpr Look kCentre{NoteAlign::Center};

struct Column {
    const char* code;
    int width;
    NoteAlign align;
};

// The bill's lines left to right (0.1 mm); the name and remark columns give
// room to the product code when it is printed.
std::vector<Column> BillColumns(bool productCode)
{
    // Both variants come to 2770, so the table keeps its width: the name and remark columns take
    // 600 + 480 = 1080 without the product code, and 300 + 450 + 330 = 1080 with it. A new or
    // wider column must take its room from another.
    std::vector<Column> columns{{"RowNo", 120, NoteAlign::Center}};
    if (productCode)
        columns.push_back({"ProductCode", 300, NoteAlign::Left});
    columns.push_back({"ProductName", productCode ? 450 : 600, NoteAlign::Left});
    columns.insert(columns.end(), {{"ProdType", 250, NoteAlign::Left},
                                   {"UnitName", 150, NoteAlign::Center},
                                   {"ItemCount", 200, NoteAlign::Right},
                                   {"OriginalPrice", 250, NoteAlign::Right},
                                   {"DIsRate", 170, NoteAlign::Right},
                                   {"Price", 250, NoteAlign::Right},
                                   {"Amount", 300, NoteAlign::Right},
                                   {"ItemRemark", productCode ? 330 : 480, NoteAlign::Left}});
    return columns;
}

// A4 turned, 18 lines: shop and title; partner, date and number, the
// partner's details, delivery, account, rate and linked order; the lines;
// totals in figures and in capital words, the bill's and the partner's
// amounts and points, who made it and the shop's address.
NoteTemplate Bill(const QString& noteType, const Citations& names, bool productCode, QStringList& missing)
{
    NoteTemplate t = PagedTemplate(NOTE_LANDSCAPE, {580, 60, 18});

    TemplateBuilder b(t, noteType, names, missing);
    const int left = t.paper.marginLeft;
    const int width = t.paper.height - t.paper.marginLeft - t.paper.marginRight; // across the turned page
    b.Heading(left, width, noteType, true);

    // Header lines 52 apart; the columns start at left, 700, 1250, 1900 and 2400.
    const int h = 50;
    // The rows start at 255 and PartnerLines answers 359, the row where the post code and bill
    // type still fit to the right of the email. Two more rows follow at 411 and 463; the last ends
    // at 513, just above the table heading at 580 - 60 = 520. Another row would need a lower
    // detail top.
    int y = PartnerLines(b, left, 255, h);
    b.Labelled(1900, y, 110, 450, h, "PostCode");
    b.Labelled(2400, y, 200, 470, h, "BillType");
    y += 52;
    b.Labelled(left, y, 230, 1100, h, "CustomerRemark");
    b.Labelled(1250, y, 200, 600, h, "ExpressCom");
    b.Labelled(1900, y, 200, 970, h, "ExpressNum");
    y += 52;
    b.Labelled(left, y, 200, 550, h, "SettleAcct");
    b.Labelled(700, y, 200, 500, h, "DisCountRate");
    // The order's caption is itself a variable: it prints only when an order is linked.
    b.Field(1250, y, 170, h, "SaleCodeRemark");
    b.Field(1420, y, 1450, h, "SaleOrderCode");

    // The heading row sits directly above the first detail row, one row height up.
    const TableLook table{t.detail.top - t.detail.rowHeight, 5, 50, 10, 100};
    const int rowTop = table.rowTop, rowText = table.rowText;
    // The left edges of the two summed columns are noted while the columns are placed, because
    // they shift with the product code: the count starts at left + 1120 without it and at left +
    // 1270 with it. Were either code missing from BillColumns, its edge would stay 0 and the total
    // would print at the paper's left side.
    int x = left, countX = 0, amountX = 0;
    for (const Column& c : BillColumns(productCode)) {
        b.Column(table, x, c.width, c.code, c.align);
        // The codes are plain char pointers, so comparing them directly would compare addresses;
        // the QLatin1String wrappers compare the text.
        if (QLatin1String(c.code) == QLatin1String("ItemCount"))
            countX = x;
        if (QLatin1String(c.code) == QLatin1String("Amount"))
            amountX = x;
        x += c.width;
    }

    const int totals = b.Totals(table, left, width, 400);
    // An inset of 10 on each side keeps the sums inside their columns: 180 in the 200 of the
    // count, 280 in the 300 of the amount.
    b.Field(countX + 10, totals + rowTop, 180, rowText, "Count", kRight);
    b.Field(amountX + 10, totals + rowTop, 280, rowText, "BillAmount", kRight);

    // Continues one row height below the top of the totals row, with a gap of 8.
    y = totals + t.detail.rowHeight + 8;
    b.Labelled(left, y, 330, 1250, h, "BillAmountRMB");
    b.Labelled(1400, y, 200, 500, h, "DiscountAmount");
    b.Labelled(1950, y, 200, 450, h, "GetAmount");
    b.Labelled(2400, y, 200, 470, h, "OweAmount");
    y += 52;
    b.Labelled(left, y, 200, 550, h, "InitAmount");
    b.Labelled(700, y, 200, 500, h, "CurAmount");
    b.Labelled(1250, y, 270, 1100, h, "CurAmountRMB");
    b.Labelled(2400, y, 200, 470, h, "HisAmount");
    y += 52;
    b.Labelled(left, y, 270, 1100, h, "HisAmountRMB");
    b.Labelled(1250, y, 200, 600, h, "Score");
    b.Labelled(1900, y, 200, 450, h, "CurScore");
    y += 52;
    b.Labelled(left, y, 150, 550, h, "UserName");
    b.Labelled(700, y, 200, 700, h, "Remark");
    b.Labelled(1450, y, 200, 900, h, "StoreAddr");
    b.Labelled(2400, y, 200, 470, h, "StoreLink");
    return t;
}

// The 80 mm receipt: a narrow roll, no table lines.
NoteTemplate Receipt(const Citations& names, QStringList& missing)
{
    NoteTemplate t;
    t.paper.name = QStringLiteral("80mm");
    t.paper.width = 800;
    t.paper.height = 1800;
    t.paper.orientation = NOTE_PORTRAIT;
    t.paper.marginLeft = t.paper.marginRight = 30;
    t.paper.marginTop = t.paper.marginBottom = 50;
    t.detail = {430, 50, 18};
    t.moneyPattern = QStringLiteral("##,##0.00");

    TemplateBuilder b(t, kSales, names, missing);
    // The paper's 800 less a margin of 30 on each side.
    const int left = 30, width = 740;
    b.Field(left, 50, width, 60, "StoreName", {NoteAlign::Center, 120, true});
    b.Text(left, 120, width, 45, QStringLiteral("销售小票"), kCentre);
    b.Labelled(left, 175, 160, width, 40, "BillCode");
    b.Labelled(left, 220, 160, width, 40, "BillDate");
    b.Labelled(left, 265, 160, width, 40, "CompanyName");
    b.Labelled(left, 310, 160, width, 40, "UserName");
    b.Line(left, 360, width, 0);
    // The widths must add up to the 740 of the roll: 300 + 120 + 140 + 180.
    const Column columns[] = {{"ProductName", 300, NoteAlign::Left},
                              {"ItemCount", 120, NoteAlign::Right},
                              {"Price", 140, NoteAlign::Right},
                              {"Amount", 180, NoteAlign::Right}};
    int x = left;
    for (const Column& c : columns) {
        // The caption is placed once on the page, between the lines at 360 and 420. The field goes
        // into the detail area, where its top of 0 counts from the row it is repeated in, not from
        // the page.
        b.Text(x, 370, c.width, 45, b.Name(c.code), {c.align, 90, true});
        b.Field(x, 0, c.width, 45, c.code, {c.align, 90}, NoteArea::Detail);
        x += c.width;
    }
    b.Line(left, 420, width, 0);
    // Everything below hangs on the end of the detail rows: 430 + 18 * 50 + 10 = 1340. The closing
    // text then ends at 1340 + 335 + 45 = 1720, inside the 1750 that the bottom margin leaves, so
    // one more row of 50 would run into it.
    const int totals = t.detail.top + t.detail.rowsPerPage * t.detail.rowHeight + 10;
    b.Line(left, totals, width, 0);
    b.Labelled(left, totals + 10, 200, width, 45, "Count");
    b.Labelled(left, totals + 60, 200, width, 45, "BillAmount");
    b.Labelled(left, totals + 110, 200, width, 45, "GetAmount");
    b.Labelled(left, totals + 160, 260, width, 45, "BillAmountRMB");
    b.Line(left, totals + 215, width, 0);
    b.Labelled(left, totals + 225, 200, width, 45, "StoreAddr");
    b.Labelled(left, totals + 275, 200, width, 45, "StoreLink");
    b.Text(left, totals + 335, width, 45, QStringLiteral("谢谢惠顾，欢迎再次光临！"), kCentre);
    return t;
}

// A4 upright, 30 bills a page: shop and title, the period, one line per bill,
// the totals, the shop's address and telephone.
NoteTemplate BillList(const QString& noteType, const Citations& names, QStringList& missing)
{
    NoteTemplate t = PagedTemplate(NOTE_PORTRAIT, {390, 70, 30});

    TemplateBuilder b(t, noteType, names, missing);
    const int left = t.paper.marginLeft;
    const int width = t.paper.width - t.paper.marginLeft - t.paper.marginRight;
    b.Heading(left, width, noteType, false);
    b.Labelled(left, 265, 200, 560, 50, "StartDate");
    b.Labelled(left + 600, 265, 200, 560, 50, "EndDate");

    // The widths add up to 1900, the same reach as the footer's 1150 + 750.
    const Column columns[] = {{"RowNo", 90, NoteAlign::Center},      {"BillDate", 190, NoteAlign::Center},
                              {"BillCode", 250, NoteAlign::Left},    {"CompanyName", 290, NoteAlign::Left},
                              {"BillAmount", 180, NoteAlign::Right}, {"DiscountAmount", 180, NoteAlign::Right},
                              {"GetAmount", 180, NoteAlign::Right},  {"SettleAcct", 150, NoteAlign::Left},
                              {"Remark", 210, NoteAlign::Left},      {"SaleOrderCode", 180, NoteAlign::Left}};
    // 320 is the detail top of 390 less one row of 70; the two must move together.
    const TableLook table{320, 10, 50, 5, 90};
    const int rowTop = table.rowTop, rowText = table.rowText;
    int x = left;
    // Left edges of the right-aligned columns in the order met: left + 820, left + 1000 and left +
    // 1180.
    int amountX[3] = {};
    int amounts = 0;
    for (const Column& c : columns) {
        b.Column(table, x, c.width, c.code, c.align);
        // Alignment is what marks a column as summed here. A right-aligned column put before these
        // three would take the first place and push the sums under the wrong columns; the bound
        // keeps a fourth from writing past the array.
        if (c.align == NoteAlign::Right && amounts < 3)
            amountX[amounts++] = x;
        x += c.width;
    }

    const int totals = b.Totals(table, left, width, 400);
    // Paired with amountX by position, so the sums fall under BillAmount, DiscountAmount and
    // GetAmount in that order.
    const char* const sums[] = {"SumInAmount", "SumDiscountAmount", "SumOutAmount"};
    for (int i = 0; i < 3; ++i)
        b.Field(amountX[i] + 5, totals + rowTop, 170, rowText, sums[i], {NoteAlign::Right, 90});
    const int foot = totals + 90;
    b.Labelled(left, foot, 200, 1100, 50, "StoreAddr");
    b.Labelled(left + 1150, foot, 200, 750, 50, "StoreLink");
    return t;
}

} // namespace

// Names the same four types that ShippedTemplates looks up; a type added there must be added here
// as well, or its citations may not be supplied.
QStringList NoteTypes()
{
    return {kSales, kPurchases, kSalesList, kPurchasesList};
}

// Returns eleven entries: four templates in each of two folders, two bills with the product code
// and the receipt. A note type absent from citations yields an empty list rather than an error, so
// its codes end up in missing.
std::vector<ShippedTemplate> ShippedTemplates(const QHash<QString, Citations>& citations, QStringList& missing)
{
    const Citations sales = citations.value(kSales);
    const Citations purchases = citations.value(kPurchases);
    std::vector<ShippedTemplate> out;
    // Each folder gets its own freshly built copy of the same four templates.
    for (const char* folder : {"NoteFiles", "BackupNoteFiles"}) {
        const QString f = QString::fromLatin1(folder) + u'/';
        out.push_back({f + QStringLiteral("SaleBill.ndf"), kSales, Bill(kSales, sales, false, missing)});
        out.push_back({f + QStringLiteral("PurBill.ndf"), kPurchases, Bill(kPurchases, purchases, false, missing)});
        out.push_back({f + QStringLiteral("SaleBillList.ndf"), kSalesList,
                       BillList(kSalesList, citations.value(kSalesList), missing)});
        out.push_back({f + QStringLiteral("PurBillList.ndf"), kPurchasesList,
                       BillList(kPurchasesList, citations.value(kPurchasesList), missing)});
    }
    out.push_back({QStringLiteral("ProdcodeNoteFiles/SaleBill.ndf"), kSales, Bill(kSales, sales, true, missing)});
    out.push_back(
        {QStringLiteral("ProdcodeNoteFiles/PurBill.ndf"), kPurchases, Bill(kPurchases, purchases, true, missing)});
    // The receipt shares its file name and note type with the full-page sale bill; the folder
    // alone tells them apart.
    out.push_back({QStringLiteral("SamllNoteFiles/SaleBill.ndf"), kSales, Receipt(sales, missing)});
    // The same layouts run several times against the same lists, so a lacking code is reported
    // more than once until this point.
    missing.removeDuplicates();
    return out;
}

} // namespace notegen
