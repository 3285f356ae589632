/*
 * Turns field codes and measures into the positioned objects of a print template. TemplateBuilder
 * keeps references to the template, the citation names and the list of missing codes, so all three
 * must outlive it; every drawing method ends in Add, which appends to the template. The table
 * methods take the row height and the line count from the template's detail, which must be set
 * before they run. PagedTemplate supplies such a template, and BuildReportSheet goes the whole way
 * from a description to a finished sheet.
 */
#include "TemplateBuilder.h"

#include <utility>

namespace notegen {

using namespace platform::kits::print;

// Paper measures and margins keep their defaults, also for a turned sheet; callers swap width and
// height themselves.
NoteTemplate PagedTemplate(std::int32_t orientation, NoteDetail detail)
{
    NoteTemplate t;
    t.paper.orientation = orientation;
    t.detail = detail;
    t.moneyPattern = QStringLiteral("##,##0.00");
    t.footer.text = QStringLiteral("第[页码]页 共[总页数]页");
    t.footer.height = 50;
    t.footer.font.pointSize10 = 90;
    return t;
}

// Sets type, area and place alone, leaving the rest at its defaults for the caller to fill in. The
// reference points into the objects vector, so it must be used before the next Add, which may move
// the elements.
NoteObject& TemplateBuilder::Add(std::int32_t type, int x, int y, int w, int h, NoteArea area)
{
    NoteObject o;
    o.type = type;
    o.area = area;
    o.x = x;
    o.y = y;
    o.width = w;
    o.height = h;
    m_t.objects.push_back(std::move(o));
    return m_t.objects.back();
}

// A code that is absent and one with an empty name are treated alike: the note type and code are
// logged and an empty name is returned, so building goes on. Every call logs again, hence the
// duplicates that callers remove.
QString TemplateBuilder::Name(const char* code)
{
    const QString name = m_names.value(QString::fromLatin1(code));
    if (name.isEmpty())
        m_missing << m_noteType + QStringLiteral(": ") + QString::fromLatin1(code);
    return name;
}

void TemplateBuilder::Text(int x, int y, int w, int h, const QString& text, Look look, NoteArea area)
{
    NoteObject& o = Add(NOTE_TYPE_FIXED_TEXT, x, y, w, h, area);
    o.text = text;
    o.align = look.align;
    o.font.pointSize10 = look.size;
    o.font.bold = look.bold;
}

void TemplateBuilder::Field(int x, int y, int w, int h, const char* code, Look look, NoteArea area)
{
    const QString name = Name(code);
    NoteObject& o = Add(NOTE_TYPE_ACTIVE_TEXT, x, y, w, h, area);
    // The object cites the field by its name in the citation list, not by its code.
    o.field = name;
    o.align = look.align;
    o.font.pointSize10 = look.size;
    o.font.bold = look.bold;
}

// w covers caption and field together: with w 560 and labelWidth 200, the field gets 360. A
// lacking code is logged twice, once for each part.
void TemplateBuilder::Labelled(int x, int y, int labelWidth, int w, int h, const char* code)
{
    Text(x, y, labelWidth, h, Name(code) + QStringLiteral("："));
    Field(x + labelWidth, y, w - labelWidth, h, code);
}

// A table line object is one ruling from (x, y) to (x + w, y + h), so a cell is
// its four edges; where cells meet, the shared edge lies twice on the same place.
void TemplateBuilder::Cell(int x, int y, int w, int h, NoteArea area)
{
    // A height of 0 makes a horizontal ruling and a width of 0 a vertical one: a cell at (100,
    // 320) of 250 by 70 has rulings at y 320 and 390 and at x 100 and 350.
    Add(NOTE_TYPE_TABLE, x, y, w, 0, area);
    Add(NOTE_TYPE_TABLE, x, y + h, w, 0, area);
    Add(NOTE_TYPE_TABLE, x, y, 0, h, area);
    Add(NOTE_TYPE_TABLE, x + w, y, 0, h, area);
}

void TemplateBuilder::Line(int x, int y, int w, int h)
{
    Add(NOTE_TYPE_LINE, x, y, w, h, NoteArea::Page);
}

void TemplateBuilder::Heading(int left, int width, const QString& title, bool bill)
{
    if (bill) {
        Field(left, 100, width, 80, "StoreName", {NoteAlign::Center, 180, true});
        Text(left, 185, width, 60, title, {NoteAlign::Center, 160, true});
    } else {
        // The name ends at 180 and the title at 255, which leaves 10 before header fields set at
        // 265.
        Field(left, 100, width, 80, "StoreName", {NoteAlign::Center, 160, true});
        Text(left, 190, width, 65, title, {NoteAlign::Center, 140, true});
    }
}

// The header cell is placed on the page, the detail cell from the top of its own line, hence y 0.
// For the two to join, look.header plus the row height must equal detail.top, as in 320 + 70 =
// 390.
void TemplateBuilder::Column(const TableLook& look, int x, int w, const char* code, NoteAlign align)
{
    const int rowHeight = m_t.detail.rowHeight;
    const int inner = w - 2 * look.inset;
    Cell(x, look.header, w, rowHeight);
    Text(x + look.inset, look.header + look.rowTop, inner, look.rowText, Name(code),
         {NoteAlign::Center, look.size, true});
    Cell(x, 0, w, rowHeight, NoteArea::Detail);
    Field(x + look.inset, look.rowTop, inner, look.rowText, code, {align, look.size}, NoteArea::Detail);
}

// Draws the row and its caption only; the caller places the sums at the returned top.
int TemplateBuilder::Totals(const TableLook& look, int left, int width, int captionWidth)
{
    const int top = m_t.detail.top + m_t.detail.rowsPerPage * m_t.detail.rowHeight;
    Cell(left, top, width, m_t.detail.rowHeight);
    Text(left + 10, top + look.rowTop, captionWidth, look.rowText, QStringLiteral("合计"),
         {NoteAlign::Left, look.size, true});
    return top;
}

int TemplateBuilder::LineTable(const TableLook& look, int left, const std::vector<TableColumn>& columns,
                               const std::vector<ColumnSum>& sums)
{
    int x = left;
    // Left edge and width of each column, under the same index as in columns, for placing the sums
    // afterwards.
    std::vector<std::pair<int, int>> placed;
    for (const TableColumn& c : columns) {
        Column(look, x, c.width, c.code, c.align);
        placed.emplace_back(x, c.width);
        x += c.width;
    }
    if (sums.empty())
        return m_t.detail.top + m_t.detail.rowsPerPage * m_t.detail.rowHeight;
    const int totals = Totals(look, left, x - left, 400);
    for (const ColumnSum& s : sums) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // A sum whose column is not in the table prints nothing and is not logged as missing.
            if (QLatin1String(columns[i].code) == QLatin1String(s.column))
                Field(placed[i].first + 5, totals + look.rowTop, placed[i].second - 10, look.rowText, s.code,
                      {NoteAlign::Right, look.size});
        }
    }
    return totals;
}

// The same note goes in under both folders, so the caller builds it once.
void ShipBoth(std::vector<ShippedTemplate>& shipped, const char* file, const QString& noteType,
              const NoteTemplate& note)
{
    for (const char* folder : {"NoteFiles", "BackupNoteFiles"})
        shipped.push_back({QString::fromLatin1(folder) + u'/' + QString::fromLatin1(file), noteType, note});
}

NoteTemplate BuildReportSheet(const ReportSheet& r, const Citations& names, QStringList& missing)
{
    NoteTemplate t = PagedTemplate(r.orientation, r.detail);
    const QString noteType = QString::fromUtf8(r.noteType);
    TemplateBuilder b(t, noteType, names, missing);
    const int left = t.paper.marginLeft;
    const int across = r.orientation == NOTE_LANDSCAPE ? t.paper.height : t.paper.width;
    b.Heading(left, across - t.paper.marginLeft - t.paper.marginRight, noteType, false);
    for (const HeaderField& h : r.header)
        b.Labelled(left + h.x, h.y, h.labelWidth, h.width, 50, h.code);
    const int end = b.LineTable(r.table, left, r.columns, r.sums);
    // With sums, end is the top of the totals row, so 90 clears a row of 70 and leaves 20. Without
    // them, end is already the bottom of the lines. A taller row narrows the gap.
    const int foot = end + (r.sums.empty() ? 20 : 90);
    b.Labelled(left, foot, 200, 1100, 50, "StoreAddr");
    b.Labelled(left + 1150, foot, 200, 700, 50, "StoreLink");
    return t;
}

} // namespace notegen
