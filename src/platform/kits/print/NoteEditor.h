// Design mode: the selection and the changes an operator makes to a template,
// each change undoable. Coordinates in 0.1 mm on the paper. Headless: the
// control feeds it mouse and keys and paints its overlay.
#pragma once

#include "NoteTemplate.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <vector>

class QPainter;
class QTransform;

namespace platform::kits::print {

// Design mode's steps and limits, 0.1 mm.
inline constexpr int NOTE_NUDGE_STEP = 10;                    // an arrow key: 1 mm
inline constexpr int NOTE_FINE_NUDGE_STEP = 1;                // Shift + an arrow key: 0.1 mm
inline constexpr int NOTE_MIN_DRAG = 10;                      // a press and release closer than 1 mm draws nothing
inline constexpr int NOTE_UNDO_LIMIT = 100;                   // the oldest steps go beyond it
inline constexpr const char16_t* NOTE_DEFAULT_TEXT = u"文本"; // a new text box

// Lines and table lines are drawn from (x, y) to (x + width, y + height).
bool IsLineObject(const NoteObject& o);
// The object's rectangle on the design page, normalised: detail objects show in row 1.
QRect DesignRect(const NoteTemplate& t, const NoteObject& o);
// A picture's size in 0.1 mm (its own resolution, else 96 dpi); empty for bytes that are no picture.
QSize PictureSize(const QByteArray& picture);
// A picture file (*.bmp, *.ico, *.png ...) as PNG bytes; false for a file that is no picture.
bool LoadPictureAsPng(const QString& path, QByteArray& png);

class NoteEditor {
public:
    explicit NoteEditor(NoteTemplate& t);
    const NoteTemplate& Template() const { return m_template; }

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
    // A picture object at the point, as large as the picture (shrunk to the paper); false for no picture.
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
    // How near (0.1 mm) a press must come to a line, a rectangle's border or a
    // handle to take it; the control sets it from its zoom (a few pixels).
    void SetPickTolerance(int tolerance) { m_tolerance = tolerance > 0 ? tolerance : 1; }
    // The topmost object under the point, -1 for none.
    int ObjectAt(QPoint at) const;
    // Handles of a single selected object: eight round a box (top left, then clockwise), two on a line.
    std::vector<QPoint> Handles() const;
    // Arrows nudge, Delete deletes, Ctrl+Z / Ctrl+Y undo and redo; true when used.
    bool Key(int virtualKey, bool control, bool shift);

    // The selection frames, handles and the rubber band, over the page as drawn
    // with toDevice (template to device pixels).
    void PaintOverlay(QPainter& painter, const QTransform& toDevice) const;

    // Told after the selection changed, and after a change with the undo steps.
    std::function<void()> onSelectionChanged;
    std::function<void(int undoSteps)> onChanged;

private:
    bool Hits(const NoteObject& o, QPoint at) const;
    int HandleAt(QPoint at) const;
    void SetSelection(std::vector<int> objects);
    void PruneSelection();
    std::vector<int> ValidSelection() const;
    // Records the template as it was before a change; a change that left it as it was is no step.
    void Commit(NoteTemplate before);
    void Told();
    void ApplyDrag();
    void FinishDraw();
    QRect DragRect() const;

    NoteTemplate& m_template;
    std::vector<int> m_selection;
    int m_tool = 0;
    int m_tolerance = 15;
    std::vector<NoteTemplate> m_undo, m_redo;
    // The drag under way.
    enum class Drag { None, Move, Resize, Band, Draw } m_drag = Drag::None;
    QPoint m_dragFrom, m_dragTo;
    int m_handle = -1;
    bool m_bandAdds = false;     // Shift: the band adds to the selection
    std::vector<int> m_bandBase; // the selection the band adds to
    NoteTemplate m_dragStart;    // moves and resizes run from here
};

} // namespace platform::kits::print
