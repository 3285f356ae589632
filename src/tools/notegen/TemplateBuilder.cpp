#include "TemplateBuilder.h"

namespace notegen {

using namespace platform::kits::print;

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
    o.field = name;
    o.align = look.align;
    o.font.pointSize10 = look.size;
    o.font.bold = look.bold;
}

void TemplateBuilder::Labelled(int x, int y, int labelWidth, int w, int h, const char* code)
{
    Text(x, y, labelWidth, h, Name(code) + QStringLiteral("："));
    Field(x + labelWidth, y, w - labelWidth, h, code);
}

// A table line object is one ruling from (x, y) to (x + w, y + h), so a cell is
// its four edges; where cells meet, the shared edge lies twice on the same place.
void TemplateBuilder::Cell(int x, int y, int w, int h, NoteArea area)
{
    Add(NOTE_TYPE_TABLE, x, y, w, 0, area);
    Add(NOTE_TYPE_TABLE, x, y + h, w, 0, area);
    Add(NOTE_TYPE_TABLE, x, y, 0, h, area);
    Add(NOTE_TYPE_TABLE, x + w, y, 0, h, area);
}

void TemplateBuilder::Line(int x, int y, int w, int h)
{
    Add(NOTE_TYPE_LINE, x, y, w, h, NoteArea::Page);
}

} // namespace notegen
