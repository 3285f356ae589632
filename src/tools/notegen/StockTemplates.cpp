/*
 * Describes four list reports as constant tables and turns each into a print template with one
 * shared routine. AddStockTemplates reads the citation names of a report's note type, then has
 * ListTemplate build the sheet anew for either folder. ListTemplate works from top to bottom:
 * heading, header fields, columns with their sums, then the foot, whose height depends on whether
 * a column has a sum. A change of layout in ListTemplate therefore reaches all four reports, while
 * a change of fields or widths belongs in the tables.
 */
#include "StockTemplates.h"

#include "TemplateBuilder.h"

namespace notegen {

using namespace platform::kits::print;

namespace {

struct Column {
    // The code is looked up in the citation names and gives both the caption and the printed
    // field.
    const char* code;
    const char* sum; // the sum printed under the column, or nullptr
    int width;       // 0.1 mm
    NoteAlign align;
};

// A list report: shop and title, the fields of its header, a ruled table of
// one row per entry, the sums under their columns, the shop's address and
// telephone at the foot.
struct ListReport {
    // UTF-8. It is the printed title, the key for reading the citation names and the prefix of
    // entries in missing.
    const char* noteType;
    const char* file;
    bool landscape;
    int rowsPerPage;
    // Field codes set out from left to right, 800 apart; an empty list leaves the band under the
    // title blank.
    std::vector<const char*> header;
    // The order here is the printed order, and each column starts where the one before it ends.
    std::vector<Column> columns;
};

// Column widths are taken as given and not fitted to the page, so their sum must stay within the
// printable width. The cost list, for example, has 910 for its first four columns and 8 * 225 for
// the rest, 2710 in all.
NoteTemplate ListTemplate(const ListReport& r, const Citations& names, QStringList& missing)
{
    NoteTemplate t = PagedTemplate(r.landscape ? NOTE_LANDSCAPE : NOTE_PORTRAIT, {390, 70, r.rowsPerPage});

    const QString noteType = QString::fromUtf8(r.noteType);
    TemplateBuilder b(t, noteType, names, missing);
    const int left = t.paper.marginLeft;
    // Turning the sheet leaves paper.width and paper.height as they are for the upright page, so
    // the side that runs across a turned page is the height.
    const int across = r.landscape ? t.paper.height : t.paper.width;
    const int width = across - t.paper.marginLeft - t.paper.marginRight;
    b.Heading(left, width, noteType, false);
    int hx = left;
    for (const char* code : r.header) {
        // Each field takes 560, of which 200 is the caption, and leaves 240 free before the next.
        // Three fields, as in the cost list of one product, end 2160 from the margin.
        b.Labelled(hx, 265, 200, 560, 50, code);
        hx += 800;
    }

    const TableLook table{320, 10, 50, 5, 90};
    const int rowTop = table.rowTop, rowText = table.rowText;
    // The row under the last line: 390 + 18 * 70 = 1650 on the turned sheets and 390 + 30 * 70 =
    // 2490 on the upright ones.
    const int totals = t.detail.top + t.detail.rowsPerPage * t.detail.rowHeight;
    bool anySum = false;
    for (const Column& c : r.columns)
        anySum |= c.sum != nullptr;
    int x = left;
    for (const Column& c : r.columns) {
        b.Column(table, x, c.width, c.code, c.align);
        // The sum shares its column's x, so it has to be placed before x moves on. A sum of 225
        // width is set 215 wide, 5 clear of either ruling.
        if (c.sum != nullptr)
            b.Field(x + 5, totals + rowTop, c.width - 10, rowText, c.sum, {NoteAlign::Right, 90});
        x += c.width;
    }
    // Without sums the foot follows the lines after a gap of 20. With them it also clears the
    // totals row of 70, which makes 90.
    int foot = totals + 20;
    if (anySum) {
        // One cell spans the whole table, since x has reached the right edge of the last column by
        // now.
        b.Cell(left, totals, x - left, t.detail.rowHeight);
        b.Text(left + 10, totals + rowTop, 300, rowText, QStringLiteral("合计"), {NoteAlign::Left, 90, true});
        foot = totals + 90;
    }
    b.Labelled(left, foot, 200, 850, 50, "StoreAddr");
    b.Labelled(left + 1100, foot, 200, 600, 50, "StoreLink");
    return t;
}

// Alignments for the tables below, where each entry reads as code, sum, width and alignment. Price
// columns carry no sum there, as unit prices do not add up to anything meaningful.
const NoteAlign L = NoteAlign::Left, C = NoteAlign::Center, R = NoteAlign::Right;

// A4 turned: every product's opening, received, issued and closing stock of the period.
const ListReport kCostList{"库存统计报告",
                           "CostList.ndf",
                           true,
                           18,
                           {"BillSdt", "BillEdt"},
                           {{"RowNo", nullptr, 90, C},
                            {"ProductCode", nullptr, 250, L},
                            {"ProductName", nullptr, 450, L},
                            {"UnitName", nullptr, 120, C},
                            {"PreCount", "SumPreCount", 225, R},
                            {"PreAmount", "SumPreAmount", 225, R},
                            {"InCount", "SumInCount", 225, R},
                            {"InAmount", "SumInAmount", 225, R},
                            {"OutCount", "SumOutCount", 225, R},
                            {"OutAmount", "SumOutAmount", 225, R},
                            {"LastCount", "SumLastCount", 225, R},
                            {"LastAmount", "SumLastAmount", 225, R}}};

// A4 turned: one product's opening line and movements with the running balance.
const ListReport kCostListItem{"库存统计明细",
                               "CostListItem.ndf",
                               true,
                               18,
                               {"ProductName", "BillSdt", "BillEdt"},
                               {{"RowNo", nullptr, 80, C},
                                {"BillType", nullptr, 120, C},
                                {"BillDate", nullptr, 250, C},
                                {"CompanyName", nullptr, 350, L},
                                {"InCount", "SumInCount", 190, R},
                                {"InPrice", nullptr, 190, R},
                                {"InAmount", "SumInAmount", 220, R},
                                {"OutCount", "SumOutCount", 190, R},
                                {"OutPrice", nullptr, 190, R},
                                {"OutAmount", "SumOutAmount", 220, R},
                                {"LastCount", "SumLastCount", 190, R},
                                {"LastPrice", nullptr, 190, R},
                                {"LastAmount", "SumLastAmount", 220, R}}};

// A4 upright: the products above their highest or below their lowest stock.
const ListReport kStockWarning{"库存预警报告",
                               "StockWarning.ndf",
                               false,
                               30,
                               {},
                               {{"RowNo", nullptr, 90, C},
                                {"ProductCode", nullptr, 230, L},
                                {"ProductName", nullptr, 450, L},
                                {"UnitName", nullptr, 110, C},
                                {"CurCount", nullptr, 190, R},
                                {"HighLimit", nullptr, 190, R},
                                {"LowLimit", nullptr, 190, R},
                                {"Status", nullptr, 110, C},
                                {"WarningCount", nullptr, 300, R}}};

// A4 upright: the rows the product list shows.
const ListReport kProdStock{"货品库存",
                            "ProdStockBill.ndf",
                            false,
                            30,
                            {},
                            {{"RowNo", nullptr, 90, C},
                             {"ProdCode", nullptr, 230, L},
                             {"ProdName", nullptr, 440, L},
                             {"ProdTypeName", nullptr, 220, L},
                             {"ProdUnit", nullptr, 110, C},
                             {"ProdStock", nullptr, 200, R},
                             {"ProdInprice", nullptr, 200, R},
                             {"ProdOutPrice", nullptr, 200, R},
                             {"ProdWholePrice", nullptr, 200, R}}};

} // namespace

// The tables hold vectors that are filled during start-up, so this must not be called from another
// file's static initialisation.
void AddStockTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing)
{
    for (const ListReport* r : {&kCostList, &kCostListItem, &kStockWarning, &kProdStock}) {
        const QString noteType = QString::fromUtf8(r->noteType);
        // Read once per report and shared by both folders, so the two copies cite the same names.
        const Citations names = read(noteType);
        for (const char* folder : {"NoteFiles", "BackupNoteFiles"})
            shipped.push_back({QString::fromLatin1(folder) + u'/' + QString::fromLatin1(r->file), noteType,
                               ListTemplate(*r, names, missing)});
    }
    // Building every report twice logs a lacking code at least twice. The whole list is thinned,
    // including entries that earlier callers put there.
    missing.removeDuplicates();
}

} // namespace notegen
