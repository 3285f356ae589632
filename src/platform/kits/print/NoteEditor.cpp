#include "NoteEditor.h"

namespace platform::kits::print {

NoteEditor::NoteEditor(NoteTemplate& t) : m_template(t) {}

void NoteEditor::Select(std::vector<int> objects)
{
    m_selection = std::move(objects);
}

void NoteEditor::ClearSelection()
{
    m_selection.clear();
}

void NoteEditor::SelectByProperty(const QString&, const NoteVariant&) {}
void NoteEditor::SetSelectedProperty(const QString&, const NoteVariant&) {}
void NoteEditor::Align(int) {}
void NoteEditor::SameSize(int) {}
void NoteEditor::DeleteSelected() {}
void NoteEditor::Nudge(int, int) {}
bool NoteEditor::InsertPicture(const QByteArray&, QPoint)
{
    return false;
}
void NoteEditor::ReplaceTemplate(const NoteTemplate& changed)
{
    m_template = changed;
}
bool NoteEditor::Undo()
{
    return false;
}
bool NoteEditor::Redo()
{
    return false;
}
int NoteEditor::UndoSteps() const
{
    return static_cast<int>(m_undo.size());
}
void NoteEditor::ClearHistory()
{
    m_undo.clear();
    m_redo.clear();
}
void NoteEditor::SetTool(int tool)
{
    m_tool = tool;
}
void NoteEditor::Press(QPoint, bool) {}
void NoteEditor::Move(QPoint) {}
void NoteEditor::Release(QPoint) {}
bool NoteEditor::Key(int, bool, bool)
{
    return false;
}
void NoteEditor::PaintOverlay(QPainter&, const QTransform&) const {}

} // namespace platform::kits::print
