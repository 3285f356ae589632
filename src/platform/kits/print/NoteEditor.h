// Design mode: the selection and the changes an operator makes to a template,
// each change undoable. Coordinates in 0.1 mm on the paper. Headless: the
// control feeds it mouse and keys and paints its overlay.
#pragma once

#include "NoteTemplate.h"

#include <QPoint>
#include <QRect>

#include <functional>
#include <vector>

class QPainter;
class QTransform;

namespace platform::kits::print {

class NoteEditor {
public:
    explicit NoteEditor(NoteTemplate& t);

    // ---- Selection (indexes into the template's objects, the first is the reference) ----
    const std::vector<int>& Selection() const { return m_selection; }
    void Select(std::vector<int> objects);
    void ClearSelection();
    // Objects whose "Type" or "Layer" equals value become the selection.
    void SelectByProperty(const QString& name, const NoteVariant& value);
    // "LineColor", "PrintVisible", "TextColor" of the selection (options: not undoable, not a change).
    void SetSelectedProperty(const QString& name, const NoteVariant& value);

    // ---- Changes (each one undo step) ----
    void Align(int how);    // 1 left, 2 right, 3 top, 4 bottom to the first selected
    void SameSize(int how); // 1 height, 2 width, 3 both
    void DeleteSelected();
    void Nudge(int dx, int dy);
    bool InsertPicture(const QByteArray& png, QPoint at);
    // Replaces the whole template (a dialog's result) as one step.
    void ReplaceTemplate(const NoteTemplate& changed);
    bool Undo();
    bool Redo();
    int UndoSteps() const;
    void ClearHistory(); // a template opened or released

    // ---- Mouse and keys (template coordinates) ----
    void SetTool(int tool); // NOTE_TOOL_*, 0 none: acts on the next drag, then 0
    int Tool() const { return m_tool; }
    void Press(QPoint at, bool shift);
    void Move(QPoint at);
    void Release(QPoint at);
    // Arrows nudge, Delete deletes, Ctrl+Z / Ctrl+Y undo and redo; true when used.
    bool Key(int virtualKey, bool control, bool shift);

    // The selection frames, handles and the rubber band, over the page as drawn
    // with toDevice (template to device pixels).
    void PaintOverlay(QPainter& painter, const QTransform& toDevice) const;

    // Told after the selection changed, and after a change with the undo steps.
    std::function<void()> onSelectionChanged;
    std::function<void(int undoSteps)> onChanged;

private:
    NoteTemplate& m_template;
    std::vector<int> m_selection;
    int m_tool = 0;
    std::vector<NoteTemplate> m_undo, m_redo;
    // The drag under way.
    enum class Drag { None, Move, Resize, Band, Draw } m_drag = Drag::None;
    QPoint m_dragFrom, m_dragTo;
    int m_handle = -1;
};

} // namespace platform::kits::print
