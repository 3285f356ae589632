// The statistics report detail's templates: the shop, the title, the period and
// partner, one line per bill line, the shop's address and telephone.
#include "ReportDetailTemplates.h"

#include "TemplateBuilder.h"

namespace notegen {

using namespace platform::kits::print;

namespace {

// Each text serves as the key of the citation list, the note type stored with the template and the
// title printed on the page.
const QString kSalesDetail = QStringLiteral("销售统计报告明细");
const QString kPurchasesDetail = QStringLiteral("进货统计报告明细");

struct Column {
    const char* code;
    // 0.1 mm, an absolute width: changing one moves the columns to its right.
    int width;
    NoteAlign align;
};

// A4 turned, 18 lines a page.
NoteTemplate ReportDetail(const QString& noteType, const Citations& names, QStringList& missing)
{
    NoteTemplate t = PagedTemplate(NOTE_LANDSCAPE, {390, 70, 18});

    TemplateBuilder b(t, noteType, names, missing);
    const int left = t.paper.marginLeft;
    // The paper's measures are those of the upright sheet, so on the turned page its height runs
    // from left to right.
    const int width = t.paper.height - t.paper.marginLeft - t.paper.marginRight; // across the turned page
    b.Heading(left, width, noteType, false);
    b.Labelled(left, 265, 200, 560, 50, "BeginDate");
    b.Labelled(left + 600, 265, 200, 560, 50, "EndDate");
    // The partner in the header is cited as CompanyName, the one on a bill line as CompanyName1;
    // the two codes aren't interchangeable.
    b.Labelled(left + 1200, 265, 200, 900, 50, "CompanyName");

    // The widths add up to 2310, and x starts at the left margin, so the last column ends at left
    // + 2310.
    const Column columns[] = {{"RowNo", 90, NoteAlign::Center},     {"BillDate", 190, NoteAlign::Center},
                              {"BillCode", 250, NoteAlign::Left},   {"CompanyName1", 260, NoteAlign::Left},
                              {"ProdCode", 200, NoteAlign::Left},   {"ProdName", 350, NoteAlign::Left},
                              {"UnitName", 100, NoteAlign::Center}, {"ItemCount", 150, NoteAlign::Right},
                              {"Price", 160, NoteAlign::Right},     {"ItemAmount", 180, NoteAlign::Right},
                              {"DisAmount", 180, NoteAlign::Right}, {"RealAmount", 200, NoteAlign::Right}};
    const TableLook table{320, 10, 50, 5, 90};
    int x = left;
    for (const Column& c : columns) {
        b.Column(table, x, c.width, c.code, c.align);
        x += c.width;
    }
    // No totals row follows the lines, so the foot is placed 30 below a full page of them: 390 +
    // 18 * 70 + 30 = 1680.
    const int foot = t.detail.top + t.detail.rowsPerPage * t.detail.rowHeight + 30;
    b.Labelled(left, foot, 200, 1100, 50, "StoreAddr");
    b.Labelled(left + 1150, foot, 200, 750, 50, "StoreLink");
    return t;
}

} // namespace

void AddReportDetailTemplates(const CitationReader& read, std::vector<ShippedTemplate>& out, QStringList& missing)
{
    for (const char* folder : {"NoteFiles", "BackupNoteFiles"}) {
        const QString f = QString::fromLatin1(folder) + u'/';
        // The list is read anew for each template, so read runs four times, twice for each note
        // type.
        out.push_back({f + QStringLiteral("SaleBillRptDetail.ndf"), kSalesDetail,
                       ReportDetail(kSalesDetail, read(kSalesDetail), missing)});
        out.push_back({f + QStringLiteral("PurBillRptDetail.ndf"), kPurchasesDetail,
                       ReportDetail(kPurchasesDetail, read(kPurchasesDetail), missing)});
    }
    // Both folders' copies look up the same codes, so an absent one can be reported twice.
    missing.removeDuplicates();
}

} // namespace notegen
