// Adds the objects of a template: texts, fields by code, table cells and lines.
#pragma once

#include "BillTemplates.h"

namespace notegen {

using platform::kits::print::NoteAlign;
using platform::kits::print::NoteArea;

// How a text is set.
struct Look {
    NoteAlign align = NoteAlign::Left;
    int size = 100; // tenths of a point
    bool bold = false;
};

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
    QString Name(const char* code);

  private:
    platform::kits::print::NoteObject& Add(std::int32_t type, int x, int y, int w, int h, NoteArea area);

    NoteTemplate& m_t;
    QString m_noteType;
    const Citations& m_names;
    QStringList& m_missing;
};

} // namespace notegen
