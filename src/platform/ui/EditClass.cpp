// The "Edit" class over a Qt field (EditField).
//
// Keys reach the edit's window procedure before the field: typed characters
// arrive as WM_CHAR and this procedure puts them into the field, so a subclass
// that does not pass a WM_CHAR on keeps the character out. Keys that move the
// caret or select are handed to the field from WM_KEYDOWN; mouse messages hand
// their Qt event on as well. The edit keeps its own length limit (EM_LIMITTEXT),
// which, as on Windows, holds for typing and pasting but not for WM_SETTEXT.
//
// A subclass that answers WM_PAINT itself paints the edit the way it wants;
// the field then lets that drawing show through (no text, no background, the
// caret and any selection still drawn) until its text or selection changes,
// when it shows its own text again, as a Windows edit draws over such a
// painting while the user types.
#include "ControlClassSupport.h"
#include "EditField.h"
#include "EmbeddedInput.h"
#include "GuiCall.h"
#include "HostWidget.h"
#include "Input.h"
#include "WindowInternals.h"

#include <platform/ui/Gdi.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRegularExpression>

#include <memory>

namespace platform::ui {
namespace {

constexpr int kDefaultLimit = 32767;
constexpr int kNoLimit = 0x7FFFFFFE;

struct EditState final : EmbeddedControl {
    std::unique_ptr<EditField> field;
    int limit = kDefaultLimit;
    char16_t passwordChar = 0;
    bool settingText = false;
    bool formatRectSet = false;
    QRect formatRect;
    bool classPainted = false;  // this class's painting ran during the current WM_PAINT
    bool seeThrough = false;    // the field shows the subclass's painting
    bool ready = false;         // made: the parent may be asked for colours

    QWidget* Shown() const override { return field ? field->Widget() : nullptr; }
    // Inside the border, which stands for the client area Windows would leave
    // the edit, or the part of it EM_SETRECT chose.
    QRect ShownRect(const WindowRecord& r) const override
    {
        return formatRectSet ? (formatRect & InnerRect(r)) : InnerRect(r);
    }
    void EnabledChanged(bool enabled) override
    {
        EmbeddedControl::EnabledChanged(enabled);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    void Painted() override;
};

void EditState::Painted()
{
    if (!classPainted && field) {
        seeThrough = true;
        SetWidgetColours(field->Widget(), QColor(Qt::transparent), QColor());
    }
    classPainted = false;
}

// The colours the parent gives (WM_CTLCOLOREDIT, or WM_CTLCOLORSTATIC for a
// read-only or disabled edit) go to the field; answers the parent's brush.
HBRUSH ApplyParentColours(HWND hwnd, HDC dc, EditState& s)
{
    const WindowRecord* r = Record(hwnd);
    if (!r)
        return nullptr;
    const bool quiet = (r->style & (ES_READONLY | WS_DISABLED)) != 0;
    HBRUSH brush = ParentBrush(hwnd, dc, quiet ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    const WindowRecord* now = Record(hwnd);
    if (!now || !s.field)
        return nullptr;
    const COLORREF text = (now->style & WS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : GetTextColor(dc);
    SetWidgetColours(s.field->Widget(), ToQColor(text), BrushColour(brush));
    s.seeThrough = false;
    return brush;
}

// The edit draws a change of its text at once, in the colours the parent
// gives now (as a Windows edit asks for them whenever it draws); a change of
// the selection only when the field showed a subclass's painting.
void DrawChange(HWND hwnd, bool textChanged)
{
    WindowRecord* r = Record(hwnd);
    if (!r || !r->control)
        return;
    auto& s = static_cast<EditState&>(*r->control);
    if (!s.ready || (!textChanged && !s.seeThrough))
        return;
    HDC dc = GetDC(hwnd);
    ApplyParentColours(hwnd, dc, s);
    ReleaseDC(hwnd, dc);
}

Qt::Alignment AlignmentOf(DWORD style)
{
    if (style & ES_RIGHT)
        return Qt::AlignRight;
    if (style & ES_CENTER)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

void Notify(HWND hwnd, EditState& s, UINT code)
{
    if (!s.settingText)
        NotifyParent(hwnd, code);
}

void Create(HWND hwnd, WindowRecord& r, EditState& s, HostWidget& host)
{
    FieldEvents events;
    events.changed = [hwnd] {
        DrawChange(hwnd, true);
        WindowRecord* w = Record(hwnd);
        if (!w || !w->control)
            return;
        auto& state = static_cast<EditState&>(*w->control);
        Notify(hwnd, state, EN_UPDATE);
        Notify(hwnd, state, EN_CHANGE);
    };
    events.selectionChanged = [hwnd] { DrawChange(hwnd, false); };
    s.field.reset((r.style & ES_MULTILINE) ? MakeTextField(&host, std::move(events))
                                           : MakeLineField(&host, std::move(events)));
    EmbeddedInput* input = EmbedWidget(hwnd, &host, s.field->Widget());
    if (QWidget* area = s.field->MouseArea(); area != s.field->Widget())
        input->Watch(area);
    s.field->SetAlignment(AlignmentOf(r.style));
    s.field->SetReadOnly((r.style & ES_READONLY) != 0);
    // As on Windows: scroll bars only with their styles; without a sideways
    // scroll, long lines wrap.
    s.field->SetScrolling((r.style & WS_VSCROLL) != 0, (r.style & WS_HSCROLL) != 0,
                          !(r.style & (ES_AUTOHSCROLL | WS_HSCROLL)));
    if (r.style & ES_PASSWORD) {
        s.passwordChar = u'*';
        s.field->SetPassword(true);
    }
    s.field->Widget()->setFont(QtFontOf(nullptr));
    // As on Windows, an edit without the focus hides its selection unless ES_NOHIDESEL.
    s.field->SetSelectionShown((r.style & ES_NOHIDESEL) != 0);
    s.settingText = true;
    s.field->SetText(QString::fromStdU16String(r.text));
    s.settingText = false;
    s.field->SetModified(false);
    s.Present(r);
    s.ready = true;
}

// WM_PAINT: the parent's colours go to the field; the inside of the border is filled.
void Paint(HWND hwnd, EditState& s)
{
    s.classPainted = true;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc && s.field) {
        HBRUSH brush = ApplyParentColours(hwnd, dc, s);
        const WindowRecord* now = Record(hwnd);
        if (now && brush) {
            const RECT inner = ToRECT(InnerRect(*now));
            FillRect(dc, &inner, brush);
        }
    }
    EndPaint(hwnd, &ps);
}

bool Refuses(const WindowRecord& r, char16_t c)
{
    return (r.style & ES_NUMBER) && c >= 0x20 && !(c >= u'0' && c <= u'9');
}

// Puts text into the field at the selection, within the length limit.
void InsertLimited(HWND hwnd, EditState& s, QString text)
{
    const int room = s.limit - (s.field->Length() - s.field->SelectedLength());
    if (room <= 0 && !text.isEmpty()) {
        NotifyParent(hwnd, EN_MAXTEXT);
        return;
    }
    if (text.size() > room) {
        text.truncate(room);
        NotifyParent(hwnd, EN_MAXTEXT);
    }
    s.field->Insert(text);
}

void Paste(HWND hwnd, EditState& s)
{
    QString text = QGuiApplication::clipboard()->text();
    if (!s.field->Multiline()) {
        const int lineEnd = text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
        if (lineEnd >= 0)
            text.truncate(lineEnd);
    }
    InsertLimited(hwnd, s, text);
}

void Cut(EditState& s)
{
    s.field->Copy();
    s.field->DeleteSelection();
}

void ApplyChar(HWND hwnd, WindowRecord& r, EditState& s, char16_t c)
{
    const bool readOnly = (r.style & ES_READONLY) != 0;
    switch (c) {
    case 0x01:  // Ctrl+A
        s.field->SetSelection(0, -1);
        return;
    case 0x03:  // Ctrl+C
        s.field->Copy();
        return;
    case 0x16:  // Ctrl+V
        if (!readOnly)
            Paste(hwnd, s);
        return;
    case 0x18:  // Ctrl+X
        if (!readOnly)
            Cut(s);
        return;
    case 0x1A:  // Ctrl+Z
        if (!readOnly)
            s.field->Undo();
        return;
    case u'\b':
        if (!readOnly)
            s.field->Backspace();
        return;
    case u'\r':
        if (!readOnly && s.field->Multiline())
            InsertLimited(hwnd, s, QStringLiteral("\r\n"));
        return;
    default:
        break;
    }
    if (readOnly || c < 0x20 || c == 0x7F || Refuses(r, c))
        return;
    QString text(QChar(static_cast<ushort>(c)));
    if (r.style & ES_UPPERCASE)
        text = text.toUpper();
    else if (r.style & ES_LOWERCASE)
        text = text.toLower();
    InsertLimited(hwnd, s, text);
}

// Keys that move the caret or select go to the field; others come as WM_CHAR.
bool IsCaretKey(WPARAM vk)
{
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_DELETE:
        return true;
    default:
        return false;
    }
}

Qt::KeyboardModifiers HeldModifiers()
{
    Qt::KeyboardModifiers mods;
    if (GetKeyState(VK_SHIFT) < 0)
        mods |= Qt::ShiftModifier;
    if (GetKeyState(VK_CONTROL) < 0)
        mods |= Qt::ControlModifier;
    return mods;
}

void KeyDown(HWND hwnd, WindowRecord& r, EditState& s, WPARAM vk)
{
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool readOnly = (r.style & ES_READONLY) != 0;
    if (vk == VK_INSERT) {
        if (shift && !readOnly)
            Paste(hwnd, s);
        else if (ctrl)
            s.field->Copy();
        return;
    }
    if (vk == VK_DELETE && shift) {
        if (!readOnly)
            Cut(s);
        return;
    }
    if (!IsCaretKey(vk) || (vk == VK_DELETE && readOnly))
        return;
    if (ForwardQtInput(hwnd))
        return;
    // A key-down sent by the program: the field gets a key of its own.
    QKeyEvent key(QEvent::KeyPress, QtKeyFromVirtualKey(static_cast<int>(vk)), HeldModifiers());
    DeliverToWidget(s.field->Widget(), &key);
}

bool IsComboKey(const WindowRecord& r, UINT msg, WPARAM vk)
{
    if (!r.IsChild() || !IsClass(r.parent, u"ComboBox"))
        return false;
    if (msg == WM_SYSKEYDOWN)
        return vk == VK_UP || vk == VK_DOWN;
    return vk == VK_UP || vk == VK_DOWN || vk == VK_F4 || vk == VK_PRIOR || vk == VK_NEXT;
}

LRESULT GetSel(EditState& s, WPARAM wParam, LPARAM lParam)
{
    int start = 0;
    int end = 0;
    s.field->Selection(&start, &end);
    if (auto* out = reinterpret_cast<DWORD*>(wParam))
        *out = static_cast<DWORD>(start);
    if (auto* out = reinterpret_cast<DWORD*>(lParam))
        *out = static_cast<DWORD>(end);
    return MAKELRESULT(std::min(start, 0xFFFF), std::min(end, 0xFFFF));
}

void SetSel(EditState& s, WPARAM wParam, LPARAM lParam)
{
    const int start = static_cast<int>(static_cast<LONG>(wParam));
    const int end = static_cast<int>(static_cast<LONG>(lParam));
    if (start < 0) {
        s.field->Deselect();
        return;
    }
    s.field->SetSelection(start, end);
}

LRESULT CopyText(const QString& text, WPARAM size, char16_t* buffer)
{
    if (!buffer || size == 0)
        return 0;
    const auto n = std::min<qsizetype>(text.size(), static_cast<qsizetype>(size) - 1);
    std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), n, buffer);
    buffer[n] = 0;
    return static_cast<LRESULT>(n);
}

// The edit's own context menu (WM_CONTEXTMENU); a choice is sent to the edit
// as its message, so a subclass sees a paste from the menu as WM_PASTE.
void ContextMenu(HWND hwnd, EditState& s, LPARAM lParam)
{
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    const WindowRecord* r = Record(hwnd);
    if (!r || !s.field)
        return;
    const bool readOnly = (r->style & ES_READONLY) != 0;
    const bool password = (r->style & ES_PASSWORD) != 0;
    int start = 0;
    int end = 0;
    s.field->Selection(&start, &end);
    const bool selected = start != end;
    const int length = s.field->Length();
    struct Item {
        const char16_t* text;  // null: a separator
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        bool enabled;
    };
    const Item items[] = {
        {u"撤消(&U)", WM_UNDO, 0, 0, !readOnly && s.field->CanUndo()},
        {nullptr, 0, 0, 0, false},
        {u"剪切(&T)", WM_CUT, 0, 0, selected && !readOnly && !password},
        {u"复制(&C)", WM_COPY, 0, 0, selected && !password},
        {u"粘贴(&P)", WM_PASTE, 0, 0, !readOnly && !QGuiApplication::clipboard()->text().isEmpty()},
        {u"删除(&D)", WM_CLEAR, 0, 0, selected && !readOnly},
        {nullptr, 0, 0, 0, false},
        {u"全选(&A)", EM_SETSEL, 0, static_cast<LPARAM>(-1), length > 0 && (start != 0 || end != length)},
    };
    HMENU menu = CreatePopupMenu();
    for (std::size_t i = 0; i < std::size(items); ++i) {
        if (!items[i].text)
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuW(menu, MF_STRING | (items[i].enabled ? MF_ENABLED : MF_GRAYED), i + 1, items[i].text);
    }
    QPoint at(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (lParam == -1) { // from the keyboard: under the caret
        POINT caret{};
        GetCaretPos(&caret);
        ClientToScreen(hwnd, &caret);
        at = QPoint(caret.x, caret.y + 16);
    }
    // A popup of the layer like any other: hooks and skins see its window.
    const auto chosen = static_cast<std::size_t>(TrackPopupMenu(
        menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, at.x(), at.y(), 0, hwnd, nullptr));
    DestroyMenu(menu);
    // The edit may have gone while the menu was up.
    if (chosen == 0 || chosen > std::size(items) || !IsWindow(hwnd))
        return;
    const Item& item = items[chosen - 1];
    SendMessageW(hwnd, item.msg, item.wParam, item.lParam);
}

LRESULT DialogCode(const WindowRecord& r)
{
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if ((r.style & ES_MULTILINE) && (r.style & ES_WANTRETURN))
        code |= DLGC_WANTALLKEYS;
    return code;
}

LRESULT FieldMessage(HWND hwnd, WindowRecord& r, EditState& s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_GETTEXT:
        return CopyText(s.field->Text(), wParam, reinterpret_cast<char16_t*>(lParam));
    case WM_GETTEXTLENGTH:
        return s.field->Length();
    case WM_SETTEXT: {
        DefWindowProcW(hwnd, msg, wParam, lParam);
        const auto* text = reinterpret_cast<const char16_t*>(lParam);
        // As on Windows, only a single-line edit reports a text set by the program.
        s.settingText = s.field->Multiline();
        s.field->SetText(text ? QString::fromUtf16(text) : QString());
        s.settingText = false;
        s.field->SetModified(false);
        return TRUE;
    }
    case WM_CHAR:
        ApplyChar(hwnd, r, s, static_cast<char16_t>(wParam));
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // The edit of a combo box hands the keys that choose and drop to the combo box.
        if (IsComboKey(r, msg, wParam))
            return SendMessageW(r.parent, msg, wParam, lParam);
        if (msg == WM_SYSKEYDOWN)
            return DefWindowProcW(hwnd, msg, wParam, lParam);
        KeyDown(hwnd, r, s, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The press places the caret first and the focus comes after, as on Windows, so an
        // edit that selects its text when it gains the focus keeps that selection.
        ForwardQtInput(hwnd);
        if (IsWindow(hwnd) && GetFocus() != hwnd)
            SetFocus(hwnd);
        return 0;
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        ForwardQtInput(hwnd);
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_MOUSEWHEEL:
        if (s.field->Multiline() && ForwardQtInput(hwnd))
            return 0;
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_SETFOCUS:
        s.field->SetSelectionShown(true);
        NotifyParent(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s.field->SetSelectionShown((r.style & ES_NOHIDESEL) != 0);
        NotifyParent(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE:
        return DialogCode(r);
    case WM_PAINT:
        Paint(hwnd, s);
        return 0;
    case WM_CONTEXTMENU:
        ContextMenu(hwnd, s, lParam);
        return 0;
    case WM_SETFONT: {
        LRESULT result = 0;
        HandleFontMessage(hwnd, s, msg, wParam, lParam, &result);
        s.field->Widget()->setFont(QtFontOf(reinterpret_cast<HFONT>(wParam)));
        return result;
    }
    case EM_GETSEL:
        return GetSel(s, wParam, lParam);
    case EM_SETSEL:
        SetSel(s, wParam, lParam);
        return 0;
    case EM_REPLACESEL: {
        const auto* text = reinterpret_cast<const char16_t*>(lParam);
        s.field->Insert(text ? QString::fromUtf16(text) : QString());
        return 0;
    }
    case EM_LIMITTEXT:
        s.limit = wParam == 0 ? kNoLimit : static_cast<int>(std::min<WPARAM>(wParam, kNoLimit));
        return 0;
    case EM_GETLIMITTEXT:
        return s.limit;
    case EM_SETREADONLY:
        r.style = wParam ? (r.style | ES_READONLY) : (r.style & ~ES_READONLY);
        s.field->SetReadOnly(wParam != 0);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case EM_SETPASSWORDCHAR:
        s.passwordChar = static_cast<char16_t>(wParam);
        r.style = wParam ? (r.style | ES_PASSWORD) : (r.style & ~ES_PASSWORD);
        s.field->SetPassword(wParam != 0);
        return 0;
    case EM_GETPASSWORDCHAR:
        return s.passwordChar;
    case EM_GETMODIFY:
        return s.field->Modified() ? TRUE : FALSE;
    case EM_SETMODIFY:
        s.field->SetModified(wParam != 0);
        return 0;
    case EM_CANUNDO:
        return s.field->CanUndo() ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
        s.field->Undo();
        return TRUE;
    case EM_EMPTYUNDOBUFFER:
        return 0;
    case EM_GETLINECOUNT:
        return s.field->LineCount();
    case EM_CHARFROMPOS: {
        int line = 0;
        const QPoint at = QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)) - s.field->Widget()->pos();
        const int index = s.field->CharFromPoint(at, &line);
        return MAKELRESULT(index, line);
    }
    case EM_SCROLLCARET:
        s.field->ScrollToCaret();
        return TRUE;
    case EM_SETRECT:
    case EM_SETRECTNP:
        if (const auto* rc = reinterpret_cast<const RECT*>(lParam)) {
            s.formatRectSet = true;
            s.formatRect = ToQRect(*rc);
        } else {
            s.formatRectSet = false;
        }
        s.HostResized();
        return 0;
    case EM_GETRECT:
        if (auto* rc = reinterpret_cast<RECT*>(lParam))
            *rc = ToRECT(s.ShownRect(r));
        return 0;
    case WM_CUT:
        if (!(r.style & ES_READONLY))
            Cut(s);
        return 0;
    case WM_COPY:
        s.field->Copy();
        return 0;
    case WM_PASTE:
        if (!(r.style & ES_READONLY))
            Paste(hwnd, s);
        return 0;
    case WM_CLEAR:
        if (!(r.style & ES_READONLY))
            s.field->DeleteSelection();
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return EmbeddedControlProc<EditState, Create, FieldMessage>(hwnd, msg, wParam, lParam);
}

} // namespace platform::ui

using namespace platform::ui;

BOOL GetCaretPos(POINT* point)
{
    if (!point)
        return FALSE;
    return OnGuiThread([&]() -> BOOL {
        *point = POINT{};
        WindowRecord* r = Record(GetFocus());
        const auto* s = r ? dynamic_cast<const EditState*>(r->control.get()) : nullptr;
        if (!s || !s->field)
            return FALSE;
        const QWidget* widget = s->field->Widget();
        const QPoint at = widget->pos() + s->field->CaretRect().topLeft();
        *point = POINT{at.x(), at.y()};
        return TRUE;
    });
}
