// The two Qt fields behind edit controls.
#include "EditField.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <climits>

namespace platform::ui {
namespace {

// An edit control keeps its selection until the user or the program changes it. Qt's
// line edit also drops it on its own: on most focus changes, and in an update it defers
// while a window is activated again (after a message box, a failed check's "select the
// wrong text" could vanish). Such a loss is undone.
class SelectionKeepingLineEdit final : public QLineEdit {
public:
    explicit SelectionKeepingLineEdit(QWidget* parent) : QLineEdit(parent)
    {
        // Made before LineField connects the owner's callback, and Qt calls slots in the order of
        // connection. So a lost selection is already back when the owner hears of it and asks for
        // the range.
        connect(this, &QLineEdit::selectionChanged, this, &SelectionKeepingLineEdit::Follow);
    }

    // A change that may move the selection: the program's own call, or the user's input.
    class Change {
    public:
        // Changes nest: a key press can hold one while a SetText made from its handling takes
        // another. The count goes 1, 2, 1, 0, and the state is remembered once, at 0. The edit
        // must outlive the Change, because the destructor still uses it.
        explicit Change(SelectionKeepingLineEdit* edit) : m_edit(edit) { ++edit->m_changing; }
        ~Change()
        {
            if (--m_edit->m_changing == 0)
                m_edit->Remember();
        }
        // A copy would count down a second time for one count up.
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

    private:
        SelectionKeepingLineEdit* m_edit;
    };

protected:
    bool event(QEvent* e) override
    {
        if (!IsInput(e->type()))
            return QLineEdit::event(e);
        // Has to last through the base call: the signals sent from inside it reach Follow, which
        // must find m_changing above 0. Other events, such as focus and activation, go without a
        // Change, so a selection they drop is put back.
        Change change(this);
        return QLineEdit::event(e);
    }

private:
    static bool IsInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }

    void Remember()
    {
        m_start = selectionStart();
        // A length of 0 means there is nothing to put back.
        m_length = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
        // The caret sits at the front when the selection was made from right to left. In "hello",
        // dragging from 4 back to 1 gives start 1, length 3, backwards.
        m_backwards = m_length > 0 && cursorPosition() == m_start;
        // Lets Follow tell a dropped selection from one that went away with its text.
        m_text = text();
    }

    void Follow()
    {
        if (m_changing > 0)
            return;  // remembered when the change is over
        // A loss is a remembered selection that is now empty over the same text. If the text
        // differs, the old positions may no longer fit it, so the new state is remembered instead,
        // as is a selection that moved without vanishing.
        if (m_length > 0 && !hasSelectedText() && text() == m_text) {
            // setSelection signals selectionChanged and so calls Follow again. The Change makes
            // that inner call return at once.
            Change restore(this);
            if (m_backwards)
                setSelection(m_start + m_length, -m_length);
            else
                setSelection(m_start, m_length);
            return;
        }
        Remember();
    }

    int m_changing = 0;
    int m_start = -1;
    int m_length = 0;
    bool m_backwards = false;
    QString m_text;
};

using Change = SelectionKeepingLineEdit::Change;

// A hidden selection is drawn in the field's own colours, whatever colours the field
// is given later.
class SelectionColours final : public QObject {
public:
    // A child of the field as well as its filter, so it goes away with the field.
    explicit SelectionColours(QWidget* field) : QObject(field), m_field(field) { field->installEventFilter(this); }

    void SetShown(bool shown)
    {
        m_shown = shown;
        Apply();
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::PaletteChange)
            Apply();
        // The field still gets the event and handles it itself.
        return false;
    }

private:
    void Apply()
    {
        QPalette palette = m_field->palette();
        // The shown colours come from the application's palette, since the field's own may hold
        // the transparent brush from an earlier hiding.
        const QPalette standard = QApplication::palette(m_field);
        // A palette keeps separate brushes for each group, so a field that turns inactive or
        // disabled needs its own set.
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setBrush(group, QPalette::Highlight,
                             m_shown ? standard.brush(group, QPalette::Highlight) : QBrush(Qt::transparent));
            palette.setBrush(group, QPalette::HighlightedText,
                             m_shown ? standard.brush(group, QPalette::HighlightedText)
                                     : palette.brush(group, QPalette::Text));
        }
        // Without this test, setPalette would send PaletteChange, which calls Apply, without end.
        if (palette != m_field->palette())
            m_field->setPalette(palette);  // the change comes back here once, equal
    }

    QWidget* m_field;
    bool m_shown = true;
};

// Calls that may move the selection or caret hold a Change, so their result becomes the selection
// to keep. The Qt edit belongs to host, and this object does not delete it. The callbacks are tied
// to the edit, so they can still run after this object is gone.
class LineField final : public EditField {
public:
    LineField(QWidget* host, FieldEvents events) : m_edit(new SelectionKeepingLineEdit(host))
    {
        m_edit->setFrame(false);
        // Qt's default limit of 32767 characters would cut longer texts.
        m_edit->setMaxLength(INT_MAX / 2);  // the edit keeps its own limit
        m_edit->setDragEnabled(false);
        // textChanged also comes for the program's own changes, which textEdited would leave out.
        QObject::connect(m_edit, &QLineEdit::textChanged, m_edit,
                         [changed = std::move(events.changed)](const QString&) { changed(); });
        QObject::connect(m_edit, &QLineEdit::selectionChanged, m_edit, std::move(events.selectionChanged));
        m_colours = new SelectionColours(m_edit);
    }

    void SetSelectionShown(bool shown) override { m_colours->SetShown(shown); }

    QWidget* Widget() const override { return m_edit; }
    QString Text() const override { return m_edit->text(); }
    // As on Windows, a new text starts with the caret at its beginning, so it shows from there.
    void SetText(const QString& text) override
    {
        // Setting the same text again drops the selection over unchanged text, which Follow would
        // otherwise take for a loss and undo.
        Change change(m_edit);
        m_edit->setText(text);
        m_edit->setCursorPosition(0);
    }
    void Insert(const QString& text) override
    {
        Change change(m_edit);
        m_edit->insert(text);
    }
    void Selection(int* start, int* end) const override
    {
        // Without a selection Qt answers -1 as its start, so the caret stands for both ends.
        if (m_edit->hasSelectedText()) {
            *start = m_edit->selectionStart();
            *end = m_edit->selectionEnd();
        } else {
            *start = *end = m_edit->cursorPosition();
        }
    }
    void SetSelection(int start, int end) override
    {
        const int length = Length();
        start = std::clamp(start, 0, length);
        // With 5 characters, (2, -1) becomes 2 to 5, and (9, 9) a caret at 5. (4, 1) keeps its
        // direction: the length is -3 and the caret ends at 1.
        end = end < 0 ? length : std::clamp(end, 0, length);
        Change change(m_edit);
        m_edit->setSelection(start, end - start);
        if (start == end)
            m_edit->setCursorPosition(end);
    }
    void Deselect() override
    {
        // Without the Change, Follow would put the selection straight back.
        Change change(m_edit);
        m_edit->deselect();
    }
    void Backspace() override
    {
        Change change(m_edit);
        m_edit->backspace();
    }
    void DeleteSelection() override
    {
        Change change(m_edit);
        m_edit->del();
    }
    bool CanUndo() const override { return m_edit->isUndoAvailable(); }
    void Undo() override
    {
        Change change(m_edit);
        m_edit->undo();
    }
    // Qt copies nothing while the echo mode is Password.
    void Copy() const override { m_edit->copy(); }
    bool Modified() const override { return m_edit->isModified(); }
    void SetModified(bool modified) override { m_edit->setModified(modified); }
    void SetReadOnly(bool readOnly) override { m_edit->setReadOnly(readOnly); }
    // Qt replaces the vertical part too, so it is added again to keep the line centred in height.
    void SetAlignment(Qt::Alignment alignment) override { m_edit->setAlignment(alignment | Qt::AlignVCenter); }
    void SetPassword(bool password) override
    {
        Change change(m_edit);
        m_edit->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    }
    int LineCount() const override { return 1; }
    void ScrollToCaret() override {}
    bool Multiline() const override { return false; }
    QRect CaretRect() const override
    {
        // Qt's rectangle reaches 5 pixels to either side of the caret line.
        const QRect around = m_edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        return QRect(around.center().x(), around.top(), 1, around.height());
    }
    int CharFromPoint(const QPoint& point, int* line) const override
    {
        *line = 0;
        return m_edit->cursorPositionAt(point);
    }

private:
    SelectionKeepingLineEdit* m_edit;
    SelectionColours* m_colours;
};

// Qt keeps "\n" between lines; the edit shows "\r\n".
class TextField final : public EditField {
public:
    TextField(QWidget* host, FieldEvents events) : m_edit(new QPlainTextEdit(host))
    {
        m_edit->setFrameShape(QFrame::NoFrame);
        m_edit->setTabChangesFocus(false);
        QObject::connect(m_edit, &QPlainTextEdit::textChanged, m_edit, std::move(events.changed));
        QObject::connect(m_edit, &QPlainTextEdit::selectionChanged, m_edit, std::move(events.selectionChanged));
        m_colours = new SelectionColours(m_edit);
    }

    void SetSelectionShown(bool shown) override { m_colours->SetShown(shown); }

    QWidget* Widget() const override { return m_edit; }
    // The edit is a scroll area, whose mouse events go to its viewport.
    QWidget* MouseArea() const override { return m_edit->viewport(); }
    QString Text() const override { return ToEdit(m_edit->toPlainText()); }
    void SetText(const QString& text) override { m_edit->setPlainText(FromEdit(text)); }
    void Insert(const QString& text) override { m_edit->insertPlainText(FromEdit(text)); }
    void Selection(int* start, int* end) const override
    {
        const QTextCursor c = m_edit->textCursor();
        *start = ToEditPos(c.selectionStart());
        *end = ToEditPos(c.selectionEnd());
    }
    void SetSelection(int start, int end) override
    {
        const int length = Length();
        // Clamped in the edit's positions, before the conversion. For "ab\ncd" Length() is 6, so
        // (0, -1) becomes 0 to 6, which is 0 to 5 in Qt.
        start = std::clamp(start, 0, length);
        end = end < 0 ? length : std::clamp(end, 0, length);
        QTextCursor c = m_edit->textCursor();
        // The first call sets both anchor and caret, the second moves the caret alone. A start
        // after end thus gives a backwards selection.
        c.setPosition(FromEditPos(start));
        c.setPosition(FromEditPos(end), QTextCursor::KeepAnchor);
        m_edit->setTextCursor(c);
    }
    void Deselect() override
    {
        QTextCursor c = m_edit->textCursor();
        c.clearSelection();
        // textCursor() gives a copy, so the field's own cursor changes only when it is set again.
        m_edit->setTextCursor(c);
    }
    void Backspace() override
    {
        QTextCursor c = m_edit->textCursor();
        // Removes the selection if there is one. A line break is one character here, so both of
        // its edit positions go together.
        c.deletePreviousChar();
        m_edit->setTextCursor(c);
    }
    void DeleteSelection() override
    {
        QTextCursor c = m_edit->textCursor();
        c.removeSelectedText();
        m_edit->setTextCursor(c);
    }
    bool CanUndo() const override { return m_edit->document()->isUndoAvailable(); }
    void Undo() override { m_edit->undo(); }
    void Copy() const override { m_edit->copy(); }
    bool Modified() const override { return m_edit->document()->isModified(); }
    void SetModified(bool modified) override { m_edit->document()->setModified(modified); }
    void SetReadOnly(bool readOnly) override { m_edit->setReadOnly(readOnly); }
    void SetAlignment(Qt::Alignment alignment) override
    {
        // Changing a copy of the current option keeps its other settings.
        QTextOption option = m_edit->document()->defaultTextOption();
        option.setAlignment(alignment);
        m_edit->document()->setDefaultTextOption(option);
    }
    void SetPassword(bool) override {}
    // Counts lines by their breaks: a long line wrapped over three rows is one, and an empty text
    // has one.
    int LineCount() const override { return m_edit->document()->blockCount(); }
    void ScrollToCaret() override { m_edit->ensureCursorVisible(); }
    bool Multiline() const override { return true; }
    QRect CaretRect() const override
    {
        // Qt gives the caret in viewport coordinates; CharFromPoint takes off the same offset on
        // the way in.
        return m_edit->cursorRect().translated(m_edit->viewport()->mapTo(m_edit, QPoint(0, 0)));
    }
    int CharFromPoint(const QPoint& point, int* line) const override
    {
        const QTextCursor c = m_edit->cursorForPosition(point - m_edit->viewport()->mapTo(m_edit, QPoint(0, 0)));
        *line = c.blockNumber();
        return ToEditPos(c.position());
    }
    void SetScrolling(bool verticalBar, bool horizontalBar, bool wrap) override
    {
        m_edit->setVerticalScrollBarPolicy(verticalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        m_edit->setHorizontalScrollBarPolicy(horizontalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        m_edit->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    }

private:
    static QString ToEdit(QString text) { return text.replace(u'\n', QStringLiteral("\r\n")); }
    static QString FromEdit(QString text)
    {
        // Pairs go first; otherwise "\r\n" would turn into two line breaks.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return text.replace(u'\r', u'\n');
    }
    // A Qt position counts each line break once; the edit's counts it twice.
    int ToEditPos(int qtPos) const
    {
        // In "ab\ncd", Qt position 4 has one break before it and becomes 5.
        const QString plain = m_edit->toPlainText().left(qtPos);
        return qtPos + static_cast<int>(plain.count(u'\n'));
    }
    int FromEditPos(int editPos) const
    {
        const QString plain = m_edit->toPlainText();
        int pos = 0;
        for (int i = 0; i < plain.size() && editPos > 0; ++i) {
            // In "ab\ncd", position 5 counts down 4, 3, 1, 0 and gives 4. Position 3, inside the
            // break, drops to -1 at the "\n", so pos stays at 2, before the break. A position past
            // the end gives the end.
            editPos -= plain.at(i) == u'\n' ? 2 : 1;
            if (editPos >= 0)
                ++pos;
        }
        return pos;
    }

    QPlainTextEdit* m_edit;
    SelectionColours* m_colours;
};

} // namespace

// host owns the Qt widget but not the returned object, which is the caller's to delete.
EditField* MakeLineField(QWidget* host, FieldEvents events) { return new LineField(host, std::move(events)); }

EditField* MakeTextField(QWidget* host, FieldEvents events) { return new TextField(host, std::move(events)); }

} // namespace platform::ui
