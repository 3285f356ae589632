/*
 * Builds the print template of the payment-flow report and ships it to both note folders from one
 * reading of the citation list. PosflowReport lays out the columns from left to right and notes
 * the place of the three amount columns on the way; the totals row and its sums come after, as
 * they depend on those places and on the columns' full width.
 */
#include "ReportPosflowTemplates.h"

#include "TemplateBuilder.h"

namespace notegen {

using namespace platform::kits::print;

namespace {

const QString kPosflow = QStringLiteral("收银统计报告");

struct Column {
    const char* code;
    int width;
    NoteAlign align;
};

// A4 turned, 18 trades a page: shop and title, the period, one line per trade,
// the sums of the printed trades, the shop's address and telephone.
NoteTemplate PosflowReport(const Citations& names, QStringList& missing)
{
    NoteTemplate t = PagedTemplate(NOTE_LANDSCAPE, {390, 70, 18});

    TemplateBuilder b(t, kPosflow, names, missing);
    const int left = t.paper.marginLeft;
    const int width = t.paper.width - t.paper.marginLeft - t.paper.marginRight;
    b.Heading(left, width, kPosflow, false);
    b.Labelled(left, 265, 200, 560, 50, "AccountSdt");
    b.Labelled(left + 600, 265, 200, 560, 50, "AccountEdt");

    const Column columns[] = {{"RowNo", 100, NoteAlign::Center},      {"TradeDate", 330, NoteAlign::Center},
                              {"FlowNo", 330, NoteAlign::Left},       {"DevCode", 220, NoteAlign::Left},
                              {"BillCode", 300, NoteAlign::Left},     {"TradeType", 200, NoteAlign::Center},
                              {"TradeSrc", 160, NoteAlign::Center},   {"TradeAmt", 220, NoteAlign::Right},
                              {"TradeCharge", 180, NoteAlign::Right}, {"AcctAmt", 220, NoteAlign::Right}};
    const TableLook table{320, 10, 50, 5, 90};
    const int rowTop = table.rowTop, rowText = table.rowText;
    int x = left;
    int amountX[3] = {};
    int amountW[3] = {};
    int amounts = 0;
    for (const Column& c : columns) {
        b.Column(table, x, c.width, c.code, c.align);
        // The amounts are recognised by their right alignment, so another right-aligned column
        // ahead of them would take a sum's place. The limit of 3 keeps the index inside the
        // arrays.
        if (c.align == NoteAlign::Right && amounts < 3) {
            amountX[amounts] = x;
            amountW[amounts++] = c.width;
        }
        x += c.width;
    }

    // After the loop x - left is the sum of the widths, 2260, so the totals row ends exactly with
    // the last column.
    const int totals = b.Totals(table, left, x - left, 400);
    // In the order of the right-aligned columns, which start at left + 1640, + 1860 and + 2040.
    // With fewer than three such columns, a sum would get x 5 and width -10.
    const char* const sums[] = {"SumTradeAmt", "SumTradeCharge", "SumAcctAmt"};
    for (int i = 0; i < 3; ++i)
        b.Field(amountX[i] + 5, totals + rowTop, amountW[i] - 10, rowText, sums[i], {NoteAlign::Right, 90});
    const int foot = totals + 90;
    b.Labelled(left, foot, 200, 1100, 50, "StoreAddr");
    b.Labelled(left + 1150, foot, 200, 750, 50, "StoreLink");
    return t;
}

} // namespace

void AddPosflowTemplates(const CitationReader& citationsOf, std::vector<ShippedTemplate>& shipped,
                         QStringList& missing)
{
    const Citations names = citationsOf(kPosflow);
    for (const char* folder : {"NoteFiles", "BackupNoteFiles"})
        shipped.push_back(
            {QString::fromLatin1(folder) + QStringLiteral("/PosBillRpt.ndf"), kPosflow, PosflowReport(names, missing)});
    // The template is built for each folder, so the same absent code can come up twice.
    missing.removeDuplicates();
}

} // namespace notegen
