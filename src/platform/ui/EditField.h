// The Qt side of an edit control: a QLineEdit, or a QPlainTextEdit for
// ES_MULTILINE. Texts and positions are the edit's own: a multi-line edit's
// lines end in "\r\n", which counts two positions, as on Windows. Internal.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <functional>

class QWidget;

namespace platform::ui {

class EditField {
public:
    virtual ~EditField() = default;

    virtual QWidget* Widget() const = 0;
    virtual QWidget* MouseArea() const { return Widget(); }  // where its mouse events arrive
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
    // Replaces the selection (or inserts at the caret).
    virtual void Insert(const QString& text) = 0;
    virtual void Selection(int* start, int* end) const = 0;
    // end < 0: to the end of the text; the caret ends at end.
    virtual void SetSelection(int start, int end) = 0;
    virtual void Deselect() = 0;
    virtual void Backspace() = 0;
    virtual void DeleteSelection() = 0;
    virtual bool CanUndo() const = 0;
    virtual void Undo() = 0;
    virtual void Copy() const = 0;
    virtual bool Modified() const = 0;
    virtual void SetModified(bool modified) = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual void SetAlignment(Qt::Alignment alignment) = 0;
    virtual void SetPassword(bool password) = 0;
    virtual int LineCount() const = 0;
    virtual void ScrollToCaret() = 0;
    virtual bool Multiline() const = 0;
    // The caret, in Widget() coordinates.
    virtual QRect CaretRect() const = 0;
    // The position nearest a point in Widget() coordinates, and its line.
    virtual int CharFromPoint(const QPoint& point, int* line) const = 0;
    // Multi-line fields: scroll bars shown always or never, and long lines
    // wrapped at the field's width or scrolled sideways.
    virtual void SetScrolling(bool /*verticalBar*/, bool /*horizontalBar*/, bool /*wrap*/) {}
    // The selection is drawn or hidden (an edit without the focus); it is kept either way.
    virtual void SetSelectionShown(bool shown) = 0;

    int Length() const { return static_cast<int>(Text().size()); }
    int SelectedLength() const
    {
        int start = 0;
        int end = 0;
        Selection(&start, &end);
        return end - start;
    }
};

// What a field reports: every change of its text, and of its selection.
struct FieldEvents {
    std::function<void()> changed;
    std::function<void()> selectionChanged;
};

// The field is a child of host.
EditField* MakeLineField(QWidget* host, FieldEvents events);
EditField* MakeTextField(QWidget* host, FieldEvents events);

} // namespace platform::ui
