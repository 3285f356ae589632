// The Edit class: typing through the window procedure, notifications, the
// length limit, selection, the edit styles, its context menu and an edit
// painted by a subclass.
#include "CoreTestSupport.h"

#include <platform/ui/Gdi.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

using namespace coretest;

namespace {

// Drives the Edit class as a user and a program would, with keys, clicks and messages, and reads
// back its text, selection, styles, colours and focus. MakeEdit gives a test a focused edit in a
// parent of its own and gathers the notifications sent to that parent in notes; tests whose parent
// must answer a message set up their own probe. The subclass tests swap the window procedure and
// forward to the old one, which they keep in a global or static because a window procedure can
// carry no state. Tests about drawing grab the Qt widget and look at its pixels, or read the inner
// field's palette.
constexpr int kEditId = 300;

class Edit : public WindowTest {
protected:
    // Each call makes a new parent as well, so a test may call it once per table row. The edit
    // comes back with the focus and with notes empty.
    HWND MakeEdit(DWORD style = 0, const char16_t* text = u"")
    {
        Probe& probe = NewProbe();
        // WM_COMMAND carries the control id in the low word and the notification code in the high
        // word. Returning false lets the parent's usual handling go on, so listening changes
        // nothing.
        probe.handle = [this](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT*) {
            if (msg == WM_COMMAND && LOWORD(wp) == kEditId)
                notes.push_back(HIWORD(wp));
            return false;
        };
        HWND parent = MakeTop(&probe);
        HWND edit = MakeControl(u"Edit", text, style | WS_BORDER, 10, 10, 200, 24, parent, kEditId);
        SetFocus(edit);
        // Creating the edit and giving it the focus may notify too; clearing here makes the counts
        // in a test start from zero.
        notes.clear();
        return edit;
    }
    int Notes(UINT code) const { return static_cast<int>(std::count(notes.begin(), notes.end(), code)); }
    std::vector<UINT> notes;
};

// A subclass that lets only digits and backspace through, as the number edits do.
WNDPROC g_editProc = nullptr;
LRESULT DigitsOnly(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Only WM_CHAR is filtered, and returning 0 without forwarding keeps the character from the
    // class. Backspace arrives as a WM_CHAR as well, so without its exception nothing could be
    // deleted by that key.
    if (msg == WM_CHAR && wp != u'\b' && (wp < u'0' || wp > u'9'))
        return 0;
    return CallWindowProcW(g_editProc, hwnd, msg, wp, lp);
}

} // namespace

TEST_F(Edit, TypedCharactersChangeTheTextAndNotify)
{
    HWND edit = MakeEdit();
    TypeText(edit, QStringLiteral("ab1"));
    EXPECT_EQ(TextOf(edit), u"ab1");
    // One of each per character, not one for the whole string.
    EXPECT_EQ(Notes(EN_CHANGE), 3);
    EXPECT_EQ(Notes(EN_UPDATE), 3);
    Type(edit, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(TextOf(edit), u"ab");
    Type(edit, Qt::Key_Left);
    TypeText(edit, QStringLiteral("X"));
    EXPECT_EQ(TextOf(edit), u"aXb");  // the caret moved left first
    EXPECT_EQ(GetWindowTextLengthW(edit), 3);
}

TEST_F(Edit, ASubclassThatKeepsACharacterBackKeepsItOutOfTheText)
{
    HWND edit = MakeEdit();
    // The old procedure has to be in g_editProc before the typing starts, since DigitsOnly
    // forwards everything but the refused characters through it.
    g_editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&DigitsOnly)));
    TypeText(edit, QStringLiteral("1a2"));
    EXPECT_EQ(TextOf(edit), u"12");
    // Two for three keys: the a that was held back changes nothing and so notifies nothing.
    EXPECT_EQ(Notes(EN_CHANGE), 2);
    // A character sent by the program takes the same road.
    SendMessageW(edit, WM_CHAR, u'x', 0);
    SendMessageW(edit, WM_CHAR, u'3', 0);
    EXPECT_EQ(TextOf(edit), u"123");
}

TEST_F(Edit, TheLimitHoldsForTypingButNotForSetText)
{
    HWND edit = MakeEdit();
    SendMessageW(edit, EM_LIMITTEXT, 5, 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 5);
    TypeText(edit, QStringLiteral("123456"));
    // The sixth character finds the text at its limit of 5: it is dropped and reported by a single
    // EN_MAXTEXT.
    EXPECT_EQ(TextOf(edit), u"12345");
    EXPECT_EQ(Notes(EN_MAXTEXT), 1);
    // Positions 1 to 3 hold "23"; replacing them with one character leaves four, within the limit
    // of 5.
    SendMessageW(edit, EM_SETSEL, 1, 3);  // typing over a selection fits again
    TypeText(edit, QStringLiteral("x"));
    EXPECT_EQ(TextOf(edit), u"1x45");
    // Eighteen characters against a limit of 5: the limit binds the user's input, not the
    // program's text.
    SetWindowTextW(edit, u"a much longer text");
    EXPECT_EQ(TextOf(edit), u"a much longer text");
    EXPECT_GT(Notes(EN_CHANGE), 0);
}

TEST_F(Edit, PastingIsCutToTheLimitAndToOneLine)
{
    HWND edit = MakeEdit();
    SendMessageW(edit, EM_LIMITTEXT, 4, 0);
    QGuiApplication::clipboard()->setText(QStringLiteral("abcdef\r\nsecond"));
    // Two cuts apply: the line break ends the paste after "abcdef", and the limit of 4 leaves
    // "abcd".
    Type(edit, Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_EQ(TextOf(edit), u"abcd");
    // A limit of 0 means the largest the control allows, so the next paste is cut by the line
    // break alone. Selecting everything first makes it replace "abcd" instead of adding to it.
    SendMessageW(edit, EM_LIMITTEXT, 0, 0);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(edit), u"abcdef");
}

TEST_F(Edit, SelectionMessages)
{
    HWND edit = MakeEdit(0, u"hello world");
    // An end of -1 stands for the end of the text, so this selects "world", 6 to 11.
    SendMessageW(edit, EM_SETSEL, 6, -1);
    DWORD start = 0;
    DWORD end = 0;
    // EM_GETSEL answers twice, through the two pointers and packed in its result; both have to
    // agree.
    const LRESULT packed = SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 6u);
    EXPECT_EQ(end, 11u);
    EXPECT_EQ(packed, MAKELRESULT(6, 11));
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"there"));
    EXPECT_EQ(TextOf(edit), u"hello there");
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);  // deselects
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Only the absence of a selection is checked, not where the caret ends up.
    EXPECT_EQ(start, end);
    SendMessageW(edit, EM_SETSEL, 3, 99);  // past the end is the end
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(end, 11u);
}

TEST_F(Edit, StylesShapeWhatIsTyped)
{
    struct Row {
        const char* name;
        DWORD style;
        const char* typed;
        std::u16string text;
    };
    const Row rows[] = {
        {"ES_NUMBER keeps letters out", ES_NUMBER, "1a2-", u"12"},
        {"ES_UPPERCASE", ES_UPPERCASE, "ab", u"AB"},
        {"ES_LOWERCASE", ES_LOWERCASE, "AB", u"ab"},
        {"ES_READONLY takes nothing", ES_READONLY, "ab", u"ro"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The read-only row starts with a text, so that refused typing shows as "ro" left
        // unchanged. The other rows start empty and show just what the style let through.
        HWND edit = MakeEdit(row.style, row.style == ES_READONLY ? u"ro" : u"");
        TypeText(edit, QString::fromLatin1(row.typed));
        EXPECT_EQ(TextOf(edit), row.text);
    }
}

TEST_F(Edit, PasswordCharacterAndReadOnlyMessages)
{
    HWND edit = MakeEdit(ES_PASSWORD);
    EXPECT_EQ(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0), u'*');
    SendMessageW(edit, EM_SETPASSWORDCHAR, u'#', 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0), u'#');
    // A password character of 0 turns the masking off, and the style bit has to follow, because
    // programs read the state from GWL_STYLE.
    SendMessageW(edit, EM_SETPASSWORDCHAR, 0, 0);
    EXPECT_FALSE(GetWindowLongPtrW(edit, GWL_STYLE) & ES_PASSWORD);

    // The message changes the style bit after creation, and typing must obey it from then on just
    // as with an edit created read-only.
    SendMessageW(edit, EM_SETREADONLY, TRUE, 0);
    EXPECT_TRUE(GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY);
    TypeText(edit, QStringLiteral("a"));
    EXPECT_EQ(TextOf(edit), u"");
}

TEST_F(Edit, FocusNotificationsAndClicks)
{
    HWND edit = MakeEdit();
    // Its id differs from kEditId, so the button's own notifications stay out of notes.
    HWND other = MakeControl(u"Button", u"b", BS_PUSHBUTTON, 10, 50, 50, 20, GetParent(edit), 1);
    SetFocus(other);
    EXPECT_EQ(Notes(EN_KILLFOCUS), 1);
    Click(edit, {20, 10});  // a click gives an edit the focus
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(Notes(EN_SETFOCUS), 1);
}

TEST_F(Edit, TheSelectionOutlivesAFocusChangeButNotTheUsersClick)
{
    HWND edit = MakeEdit(0, u"12a");
    HWND other = MakeControl(u"Edit", u"x", WS_BORDER, 10, 50, 200, 24, GetParent(edit), kEditId + 1);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SetFocus(other);  // Qt's own field would drop the selection here
    EXPECT_EQ(SendMessageW(edit, EM_GETSEL, 0, 0), MAKELRESULT(0, 3));
    SetFocus(edit);
    EXPECT_EQ(SendMessageW(edit, EM_GETSEL, 0, 0), MAKELRESULT(0, 3));
    Click(edit, {5, 10});  // the user's click places the caret
    const LRESULT after = SendMessageW(edit, EM_GETSEL, 0, 0);
    // Equal words mean an empty selection; the exact caret position depends on the font and is
    // left open.
    EXPECT_EQ(LOWORD(after), HIWORD(after));
}

// A click places the caret before the focus comes, so an edit that selects its text on
// gaining the focus (the number edits) keeps the selection and the typed digit replaces it.
TEST_F(Edit, AClickThatGivesTheFocusKeepsASelectionMadeOnGainingIt)
{
    // The handler is set before the edit exists, so it takes the variable by reference and sees
    // the handle once MakeControl has returned.
    Probe& probe = NewProbe();
    HWND edit = nullptr;
    probe.handle = [&edit](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT*) {
        // The parent selects the whole text while the focus change is still under way. Were the
        // caret placed after this, the click would collapse the selection and the 5 would be
        // inserted into "0.00" rather than replace it.
        if (msg == WM_COMMAND && LOWORD(wp) == kEditId && HIWORD(wp) == EN_SETFOCUS)
            SendMessageW(edit, EM_SETSEL, 0, -1);
        return false;
    };
    HWND parent = MakeTop(&probe);
    edit = MakeControl(u"Edit", u"0.00", WS_BORDER, 10, 10, 200, 24, parent, kEditId);
    HWND other = MakeControl(u"Edit", u"x", WS_BORDER, 10, 50, 200, 24, parent, kEditId + 1);
    // The focus has to be elsewhere first, or the click would bring no EN_SETFOCUS.
    SetFocus(other);
    Click(edit, {40, 10});
    ASSERT_EQ(GetFocus(), edit);
    EXPECT_EQ(SendMessageW(edit, EM_GETSEL, 0, 0), MAKELRESULT(0, 4));
    TypeText(edit, QStringLiteral("5"));
    EXPECT_EQ(TextOf(edit), u"5");
    Click(edit, {40, 10});  // a click into the focused edit only moves the caret
    const LRESULT after = SendMessageW(edit, EM_GETSEL, 0, 0);
    EXPECT_EQ(LOWORD(after), HIWORD(after));
}

// As on Windows, an edit without the focus hides its selection unless ES_NOHIDESEL; the
// selection itself stays.
TEST_F(Edit, ASelectionShowsOnlyWhileTheEditHasTheFocus)
{
    // The pixels are compared with this exact colour, so it must be the one the active field
    // paints its selection with.
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    for (const DWORD style : {DWORD{0}, DWORD{ES_NOHIDESEL}}) {
        SCOPED_TRACE(style ? "ES_NOHIDESEL" : "plain");
        HWND edit = MakeEdit(style, u"selected");
        HWND other = MakeControl(u"Edit", u"x", WS_BORDER, 10, 50, 200, 24, GetParent(edit), kEditId + 1);
        // Whether the selection's highlight is drawn anywhere in the edit.
        const auto highlighted = [&] {
            // Pending focus and paint events are handled first, so the picture shows the state
            // after the last call.
            Pump();
            const QImage shot = platform::ui::WidgetOfWindow(edit)->grab().toImage();
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if (shot.pixelColor(x, y) == highlight)
                        return true;
            return false;
        };
        SendMessageW(edit, EM_SETSEL, 0, -1);
        EXPECT_TRUE(highlighted()) << "the focused edit shows its selection";
        SetFocus(other);
        // The style doubles as the expected answer: 0 expects no highlight, ES_NOHIDESEL expects
        // one.
        EXPECT_EQ(highlighted(), style != 0) << "without the focus only ES_NOHIDESEL shows it";
        // All eight characters stay selected in both rows, so only the drawing differs.
        EXPECT_EQ(SendMessageW(edit, EM_GETSEL, 0, 0), MAKELRESULT(0, 8));
        SetFocus(edit);
        EXPECT_TRUE(highlighted()) << "the focus back, the selection shows again";
    }
}

TEST_F(Edit, MultiLineTextEndsLinesWithCrLf)
{
    HWND edit = MakeEdit(ES_MULTILINE | ES_WANTRETURN);
    SetWindowTextW(edit, u"one\r\ntwo");
    EXPECT_EQ(TextOf(edit), u"one\r\ntwo");
    // Three letters, two for the line break and three letters make 8, although Qt's own document
    // holds a line break as one character.
    EXPECT_EQ(GetWindowTextLengthW(edit), 8);
    EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 2);
    SendMessageW(edit, EM_SETSEL, 5, 8);  // "two", counting the line break as two
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 5u);
    EXPECT_EQ(end, 8u);
    TypeText(edit, QStringLiteral("2"));
    EXPECT_EQ(TextOf(edit), u"one\r\n2");
}

namespace {

constexpr COLORREF kOwnPaint = RGB(200, 0, 0);

// A subclass that paints the whole edit itself and never lets the class paint.
WNDPROC g_paintedProc = nullptr;
// WM_PAINT is answered here and not forwarded, so the class gets no chance to draw over the fill;
// all other messages take the usual way. BeginPaint and EndPaint also mark the window as painted,
// without which WM_PAINT would keep coming.
LRESULT PaintsItself(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg != WM_PAINT)
        return CallWindowProcW(g_paintedProc, hwnd, msg, wp, lp);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc{};
    GetClientRect(hwnd, &rc);
    HBRUSH brush = CreateSolidBrush(kOwnPaint);
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
}

// What the screen shows of the edit inside its border: the pixels that are
// not the subclass's colour.
int ForeignPixels(HWND edit)
{
    Pump();
    const QImage shot = platform::ui::WidgetOfWindow(edit)->grab().toImage();
    int foreign = 0;
    // Three pixels are skipped at each side so that the border, which the subclass does not paint,
    // is not counted.
    for (int y = 3; y < shot.height() - 3; ++y)
        for (int x = 3; x < shot.width() - 3; ++x)
            if (shot.pixelColor(x, y) != QColor(GetRValue(kOwnPaint), GetGValue(kOwnPaint), GetBValue(kOwnPaint)))
                ++foreign;
    return foreign;
}

void RepaintNow(HWND hwnd)
{
    // UpdateWindow sends WM_PAINT only when part of the window is invalid, so the invalidation
    // must come first. The paint is then done before this returns.
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

} // namespace

TEST_F(Edit, ASubclassThatPaintsTheEditIsSeenUntilTheTextChanges)
{
    HWND edit = MakeEdit(0, u"some text");
    HWND other = MakeControl(u"Button", u"b", BS_PUSHBUTTON, 10, 50, 50, 20, GetParent(edit), 1);
    SetFocus(other);  // no caret in the pictures
    RepaintNow(edit);
    EXPECT_GT(ForeignPixels(edit), 0) << "the class paints: its own field and text";

    // The old procedure is stored before RepaintNow, as PaintsItself needs it for every message
    // other than WM_PAINT.
    g_paintedProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&PaintsItself)));
    RepaintNow(edit);
    EXPECT_EQ(ForeignPixels(edit), 0) << "only the subclass's painting shows";

    // An empty selection at 0 makes the replacement a plain insertion at the front. No repaint is
    // asked for before the count, so what shows is the edit's own drawing.
    SendMessageW(edit, EM_SETSEL, 0, 0);
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"more "));
    EXPECT_GT(ForeignPixels(edit), 0) << "a changed text is drawn by the edit at once";
    RepaintNow(edit);
    EXPECT_EQ(ForeignPixels(edit), 0) << "until the next paint";

    const int flash = QApplication::cursorFlashTime();
    // With blinking on, the grab could fall into the phase where the caret is off. The setting
    // belongs to the whole application, so the old value is put back right after the check.
    QApplication::setCursorFlashTime(0);  // a caret that does not blink
    SetFocus(edit);
    EXPECT_GT(ForeignPixels(edit), 0) << "the caret shows over the subclass's painting";
    QApplication::setCursorFlashTime(flash);
    // The caret goes with the focus, and the subclass's painting is whole again without another
    // RepaintNow.
    SetFocus(other);
    EXPECT_EQ(ForeignPixels(edit), 0);
    SendMessageW(edit, EM_SETSEL, 0, 4);
    EXPECT_GT(ForeignPixels(edit), 0) << "a selection is drawn too";
}

TEST_F(Edit, ContextMenuOffersWhatTheEditCanDoAndSendsTheChoice)
{
    struct Row {
        const char* name;
        DWORD style;
        int selStart, selEnd;
        bool clipboard;
        std::vector<QString> enabled;
    };
    // Cut, copy and delete need a selection, paste needs text on the clipboard, and select all
    // goes grey once everything is selected. Read-only leaves just copy and select all; a password
    // edit withholds cut and copy so the text cannot be taken out.
    const Row rows[] = {
        {"caret only, clipboard empty", 0, 2, 2, false, {QStringLiteral("全选(&A)")}},
        {"a selection and a clipboard", 0, 0, 2, true,
         {QStringLiteral("剪切(&T)"), QStringLiteral("复制(&C)"), QStringLiteral("粘贴(&P)"),
          QStringLiteral("删除(&D)"), QStringLiteral("全选(&A)")}},
        {"all selected", 0, 0, -1, false,
         {QStringLiteral("剪切(&T)"), QStringLiteral("复制(&C)"), QStringLiteral("删除(&D)")}},
        {"read-only", ES_READONLY, 0, 2, true, {QStringLiteral("复制(&C)"), QStringLiteral("全选(&A)")}},
        {"password", ES_PASSWORD, 0, 2, true,
         {QStringLiteral("粘贴(&P)"), QStringLiteral("删除(&D)"), QStringLiteral("全选(&A)")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HWND edit = MakeEdit(row.style, u"abcd");
        QGuiApplication::clipboard()->setText(row.clipboard ? QStringLiteral("xy") : QString());
        SendMessageW(edit, EM_SETSEL, row.selStart, row.selEnd);
        std::vector<QString> enabled;
        bool shown = false;
        // WM_CONTEXTMENU does not return while the menu is open, so the look at the menu is queued
        // beforehand and runs inside the menu's own event loop. The locals it captures are still
        // alive then, because the SendMessageW below is still waiting.
        QTimer::singleShot(0, [&] {
            // #32768 is the system's window class for menus, and MN_GETHMENU asks such a window
            // for the menu it shows.
            HWND window = FindWindowW(u"#32768", nullptr);
            const auto menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
            // Without a menu, shown stays false and the check after the message fails.
            if (!menu)
                return;
            shown = true;
            for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                char16_t text[32] = {};
                GetMenuStringW(menu, static_cast<UINT>(i), text, 32, MF_BYPOSITION);
                const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
                // Items are gathered in menu order, and the comparison with the row is by order
                // too, so a moved item fails as well as a missing one.
                if (!(state & (MF_SEPARATOR | MF_GRAYED)))
                    enabled.push_back(QString::fromUtf16(text));
            }
            // Closes the menu without a choice, which lets the waiting SendMessageW return.
            EndMenu();
        });
        SendMessageW(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), MAKELPARAM(60, 60));
        EXPECT_TRUE(shown);
        EXPECT_EQ(enabled, row.enabled);
        EXPECT_EQ(TextOf(edit), u"abcd") << "closing the menu does nothing";
    }
}

TEST_F(Edit, PasteFromTheContextMenuTakesTheSubclassRoad)
{
    HWND edit = MakeEdit(0, u"12");
    std::vector<UINT> seen;
    // The procedure below must be a lambda without captures, since only such a one converts to a
    // plain function pointer; the unary plus forces that conversion. Its state therefore lives in
    // statics.
    static std::vector<UINT>* s_seen = nullptr;
    static WNDPROC s_old = nullptr;
    s_seen = &seen;
    s_old = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            s_seen->push_back(m);
            return CallWindowProcW(s_old, h, m, w, l);
        })));
    QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
    // With the caret at 0 the paste lands in front, giving "ab12"; had the right click moved the
    // caret, the result could differ.
    SendMessageW(edit, EM_SETSEL, 0, 0);
    // Queued before the click for the same reason as above: the key has to arrive while the menu
    // is open.
    QTimer::singleShot(0, [] {
        HWND menu = FindWindowW(u"#32768", nullptr);
        ASSERT_NE(menu, nullptr) << "the layer's own popup";
        Type(menu, Qt::Key_P, QStringLiteral("p"));  // the mnemonic of 粘贴(&P)
    });
    SendMouse(edit, QEvent::MouseButtonPress, {20, 10}, Qt::RightButton, Qt::RightButton);
    SendMouse(edit, QEvent::MouseButtonRelease, {20, 10}, Qt::RightButton, Qt::NoButton);
    EXPECT_NE(std::find(seen.begin(), seen.end(), WM_CONTEXTMENU), seen.end());
    // The choice reaches the edit as a WM_PASTE through its window procedure, so a subclass can
    // watch or refuse it like one sent by the program.
    EXPECT_NE(std::find(seen.begin(), seen.end(), WM_PASTE), seen.end());
    EXPECT_EQ(TextOf(edit), u"ab12") << "the right click left the caret where it was";
    EXPECT_EQ(std::find(seen.begin(), seen.end(), WM_KILLFOCUS), seen.end()) << "a menu takes no focus";
    EXPECT_EQ(GetFocus(), edit);
    // s_seen points at a local vector. The old procedure has to be back before the test ends, or
    // messages sent while the window is destroyed would be written to a vector that is gone.
    SetWindowLongPtrW(edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(s_old));
}

TEST_F(Edit, MultiLineScrollBarsAndWrappingFollowTheStyles)
{
    struct Row {
        const char* name;
        DWORD style;
        Qt::ScrollBarPolicy vertical, horizontal;
        QPlainTextEdit::LineWrapMode wrap;
    };
    // ES_AUTOHSCROLL and WS_HSCROLL both stop the wrapping, but only WS_HSCROLL shows a bar. A bar
    // asked for is always on, even when the text fits.
    const Row rows[] = {
        {"plain: no bars, wrapping", 0, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff, QPlainTextEdit::WidgetWidth},
        {"WS_VSCROLL", WS_VSCROLL, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOff, QPlainTextEdit::WidgetWidth},
        {"ES_AUTOHSCROLL scrolls sideways", ES_AUTOHSCROLL, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff,
         QPlainTextEdit::NoWrap},
        {"WS_HSCROLL", WS_HSCROLL, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOn, QPlainTextEdit::NoWrap},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HWND edit = MakeEdit(ES_MULTILINE | row.style);
        // The multi-line field is a child of the window's host widget; the scroll bars and the
        // wrapping are its settings, not the host's.
        auto* field = platform::ui::WidgetOfWindow(edit)->findChild<QPlainTextEdit*>();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->verticalScrollBarPolicy(), row.vertical);
        EXPECT_EQ(field->horizontalScrollBarPolicy(), row.horizontal);
        EXPECT_EQ(field->lineWrapMode(), row.wrap);
    }
}

TEST_F(Edit, TheCaretIsTheFocusedEdits)
{
    HWND edit = MakeEdit(0, u"");
    POINT start{};
    EXPECT_TRUE(GetCaretPos(&start));
    TypeText(edit, QStringLiteral("wide text"));
    POINT end{};
    EXPECT_TRUE(GetCaretPos(&end));
    // Nine characters are far wider than 20 pixels in a usual font, so this holds without knowing
    // the exact widths.
    EXPECT_GT(end.x, start.x + 20);
    EXPECT_EQ(end.y, start.y);
    // The parent window takes the focus and has no caret, so the call must fail rather than report
    // the edit's last position.
    SetFocus(GetParent(edit));
    EXPECT_FALSE(GetCaretPos(&end));
}

TEST_F(Edit, ATextChangeIsDrawnInTheColoursTheParentGivesNow)
{
    // The handler reads this variable by reference, so assigning to it later changes the parent's
    // next answer without telling the edit.
    COLORREF text = RGB(200, 0, 0);
    Probe& probe = NewProbe();
    probe.handle = [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT* result) {
        if (msg != WM_CTLCOLOREDIT)
            return false;
        // The parent answers by setting the colour on the device context it is handed and
        // returning the background brush as the result.
        SetTextColor(reinterpret_cast<HDC>(wp), text);
        *result = reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
        return true;
    };
    HWND parent = MakeTop(&probe);
    HWND edit = MakeControl(u"Edit", u"", WS_BORDER, 10, 10, 200, 24, parent, kEditId);
    auto* field = platform::ui::WidgetOfWindow(edit)->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    // Makes the edit ask for its colours once, so the first check sees the red.
    RepaintNow(edit);
    EXPECT_EQ(field->palette().color(QPalette::Text), QColor(200, 0, 0));
    // Nothing is repainted by hand after this, so the new colour can reach the field only if the
    // typed character makes the edit ask its parent again.
    text = RGB(0, 0, 150);
    SetFocus(edit);
    TypeText(edit, QStringLiteral("a"));
    EXPECT_EQ(field->palette().color(QPalette::Text), QColor(0, 0, 150)) << "without waiting for a paint";
}
