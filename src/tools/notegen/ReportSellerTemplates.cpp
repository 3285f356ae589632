/*
 * Builds the print template of the sales figures by salesperson and ships it to both note folders
 * from one reading of the citation list. In SellerList a single table drives both the columns and
 * the sums beneath them: each entry carries its own totals field, so a column and its sum are
 * added in the same pass and can't drift apart.
 */
#include "ReportSellerTemplates.h"

#include "TemplateBuilder.h"

namespace notegen {

using namespace platform::kits::print;

namespace {

const QString kSellers = QStringLiteral("营业员销售统计");

// A4 upright, 18 salespeople a page: shop and title, the salesperson and the
// period, one line per salesperson, the totals, the shop's address and telephone.
NoteTemplate SellerList(const Citations& names, QStringList& missing)
{
    NoteTemplate t = PagedTemplate(NOTE_PORTRAIT, {390, 70, 18});

    TemplateBuilder b(t, kSellers, names, missing);
    const int left = t.paper.marginLeft;
    const int width = t.paper.width - t.paper.marginLeft - t.paper.marginRight;
    b.Heading(left, width, kSellers, false);
    b.Labelled(left, 265, 200, 500, 50, "CompanyName");
    b.Labelled(left + 750, 265, 200, 400, 50, "BillSdt");
    b.Labelled(left + 1400, 265, 200, 400, 50, "BillEdt");

    struct Column {
        const char* code;
        const char* sum; // the totals field under the column, or nullptr
        int share;       // of the width, in tenths
        NoteAlign align;
    };
    // The shares must add up to 10 to fill the width. The sum's code is spelled out because it
    // doesn't follow from the column's: DiscountAmount goes with SumDisAmount.
    const Column columns[] = {{"RowNo", nullptr, 1, NoteAlign::Center},
                              {"UserName", nullptr, 3, NoteAlign::Left},
                              {"BillAmount", "SumBillAmount", 2, NoteAlign::Right},
                              {"DiscountAmount", "SumDisAmount", 2, NoteAlign::Right},
                              {"RelBillAmount", "SumRelBillAmount", 2, NoteAlign::Right}};
    const TableLook table{320, 10, 50, 5, 90};
    const int rowTop = table.rowTop, rowText = table.rowText;
    // Called before the columns are laid out, since the loop needs the row's y to place the sums.
    const int totals = b.Totals(table, left, width, 300);
    int x = left;
    for (const Column& c : columns) {
        const int w = width * c.share / 10;
        b.Column(table, x, w, c.code, c.align);
        // RowNo and UserName have no sum. With a width of 1900, BillAmount starts at left + 760
        // and is 380 wide, so its sum starts at left + 765 and is 370 wide.
        if (c.sum != nullptr)
            b.Field(x + 5, totals + rowTop, w - 10, rowText, c.sum, {NoteAlign::Right, 90});
        x += w;
    }
    // One row height of 70 and a gap of 20 below the top of the totals row.
    const int foot = totals + 90;
    b.Labelled(left, foot, 200, 1100, 50, "StoreAddr");
    b.Labelled(left + 1150, foot, 200, 750, 50, "StoreLink");
    return t;
}

} // namespace

void AddSellerTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing)
{
    const Citations names = read(kSellers);
    for (const char* folder : {"NoteFiles", "BackupNoteFiles"})
        shipped.push_back(
            {QString::fromLatin1(folder) + QStringLiteral("/SellerList.ndf"), kSellers, SellerList(names, missing)});
    missing.removeDuplicates();
}

} // namespace notegen
