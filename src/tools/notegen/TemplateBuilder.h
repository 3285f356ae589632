// Adds the objects of a template: texts, fields by code, table cells and lines.
#pragma once

#include "BillTemplates.h"

#include <vector>

namespace notegen {

using platform::kits::print::NoteAlign;
using platform::kits::print::NoteArea;

// How a text is set.
struct Look {
    NoteAlign align = NoteAlign::Left;
    int size = 100; // tenths of a point
    bool bold = false;
};

// The paged templates' common set-up: the money pattern and the page numbers at the foot.
NoteTemplate PagedTemplate(std::int32_t orientation, platform::kits::print::NoteDetail detail);

// How a template's line table is drawn: the top of its header row, where the text
// stands in a row, its inset from the rulings and its size.
struct TableLook {
    int header;
    int rowTop;
    int rowText;
    int inset;
    int size; // tenths of a point
};

// One column of a line table: its field, width (0.1 mm) and alignment.
struct TableColumn {
    const char* code;
    int width;
    NoteAlign align;
};

// A field of the totals row, printed under the column of another field.
struct ColumnSum {
    const char* column;
    const char* code;
};

// Puts the template into NoteFiles and BackupNoteFiles under file.
void ShipBoth(std::vector<ShippedTemplate>& shipped, const char* file, const QString& noteType,
              const NoteTemplate& note);

// A header field of a report: its place from the left margin, the width of its caption and of the whole.
struct HeaderField {
    const char* code;
    int x, y, labelWidth, width;
};

// A report sheet: shop and title, the header fields, a ruled table of one row per
// entry with the sums under their columns, the shop's address and telephone at the foot.
struct ReportSheet {
    const char* noteType;
    const char* file;
    std::int32_t orientation;
    platform::kits::print::NoteDetail detail;
    std::vector<HeaderField> header;
    TableLook table;
    std::vector<TableColumn> columns;
    std::vector<ColumnSum> sums;
};

NoteTemplate BuildReportSheet(const ReportSheet& r, const Citations& names, QStringList& missing);

class TemplateBuilder {
  public:
    TemplateBuilder(NoteTemplate& t, const QString& noteType, const Citations& names, QStringList& missing)
        : m_t(t), m_noteType(noteType), m_names(names), m_missing(missing)
    {
    }

    void Text(int x, int y, int w, int h, const QString& text, Look look = {}, NoteArea area = NoteArea::Page);
    void Field(int x, int y, int w, int h, const char* code, Look look = {}, NoteArea area = NoteArea::Page);
    // The field's citation name and a colon, then the field; the label takes labelWidth.
    void Labelled(int x, int y, int labelWidth, int w, int h, const char* code);
    void Cell(int x, int y, int w, int h, NoteArea area = NoteArea::Page);
    void Line(int x, int y, int w, int h);
    // The shop's name over the title, centred; a bill's heading is larger than a list's.
    void Heading(int left, int width, const QString& title, bool bill);
    // One column of the line table: a ruled header cell with the field's name, over a
    // ruled cell with the field on every line.
    void Column(const TableLook& look, int x, int w, const char* code, NoteAlign align);
    // The ruled totals row under the last line, captioned; answers its top.
    int Totals(const TableLook& look, int left, int width, int captionWidth);
    // The columns from left, then, with sums, the totals row with each sum under its
    // column; answers the top of the totals row (without sums: the end of the lines).
    int LineTable(const TableLook& look, int left, const std::vector<TableColumn>& columns,
                  const std::vector<ColumnSum>& sums);
    QString Name(const char* code);

  private:
    platform::kits::print::NoteObject& Add(std::int32_t type, int x, int y, int w, int h, NoteArea area);

    NoteTemplate& m_t;
    QString m_noteType;
    const Citations& m_names;
    QStringList& m_missing;
};

} // namespace notegen
