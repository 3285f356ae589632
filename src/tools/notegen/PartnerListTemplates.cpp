/*
 * Builds the print templates of two partner lists, customers and suppliers, which share one layout
 * and differ in note type, title and file name. For each kind the citation list is read once and
 * PartnerList is run for both folders, so four templates are appended.
 */
#include "PartnerListTemplates.h"

#include "TemplateBuilder.h"

namespace notegen {

using namespace platform::kits::print;

namespace {

// A4 upright, 18 partners a page: the shop and the list's title, one line per
// partner with its balance, the shop's address and telephone.
NoteTemplate PartnerList(const QString& noteType, const QString& title, const Citations& names, QStringList& missing)
{
    NoteTemplate t = PagedTemplate(NOTE_PORTRAIT, {330, 70, 18});

    TemplateBuilder b(t, noteType, names, missing);
    const int left = t.paper.marginLeft;
    const int width = t.paper.width - t.paper.marginLeft - t.paper.marginRight;
    b.Heading(left, width, title, false);

    struct Column {
        const char* code;
        int share; // of the width, in twentieths
        NoteAlign align;
    };
    // The shares must add up to 20 to fill the width: at 1900 they give 190, 570 and four times
    // 285.
    const Column columns[] = {{"RowNo", 2, NoteAlign::Center}, {"CompanyName", 6, NoteAlign::Left},
                              {"Contact", 3, NoteAlign::Left}, {"Tel", 3, NoteAlign::Left},
                              {"Fax", 3, NoteAlign::Left},     {"CurAmount", 3, NoteAlign::Right}};
    const TableLook table{260, 10, 50, 5, 90};
    int x = left;
    for (const Column& c : columns) {
        const int w = width * c.share / 20;
        b.Column(table, x, w, c.code, c.align);
        x += w;
    }
    // With no totals row to measure from, the foot is worked out from a full page of rows: 330 +
    // 18 * 70 + 40 = 1630.
    const int foot = t.detail.top + t.detail.rowsPerPage * t.detail.rowHeight + 40;
    b.Labelled(left, foot, 200, 1100, 50, "StoreAddr");
    b.Labelled(left + 1150, foot, 200, 750, 50, "StoreLink");
    return t;
}

} // namespace

void AddPartnerListTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing)
{
    struct Kind {
        // noteType selects the citation list and is stored with the template, while title is what
        // the page prints; the two texts differ here.
        QString noteType, title, file;
    };
    const Kind kinds[] = {
        {QStringLiteral("应收欠款"), QStringLiteral("客户欠款"), QStringLiteral("CustListBill.ndf")},
        {QStringLiteral("应付欠款"), QStringLiteral("供应商欠款"), QStringLiteral("SupListBill.ndf")},
    };
    for (const Kind& kind : kinds) {
        const Citations names = read(kind.noteType);
        for (const char* folder : {"NoteFiles", "BackupNoteFiles"})
            shipped.push_back({QString::fromLatin1(folder) + u'/' + kind.file, kind.noteType,
                               PartnerList(kind.noteType, kind.title, names, missing)});
    }
    missing.removeDuplicates();
}

} // namespace notegen
