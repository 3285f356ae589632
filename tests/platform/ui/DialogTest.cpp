// The dialog class and dialog navigation: Tab, arrows, Enter, Escape,
// WM_INITDIALOG focus, the dialog procedure and the dialog helpers.
#include "CoreTestSupport.h"

using namespace coretest;

namespace {

// The ids stay clear of IDOK (1) and IDCANCEL (2), so a recorded command shows whether it came
// from one of these controls.
constexpr int kFirst = 100;
constexpr int kSecond = 101;
constexpr int kButton = 102;

// Window procedures are plain functions without an object, so Record and the list it fills are
// static. The list is therefore shared by every test of the fixture.
class Dialog : public WindowTest {
protected:
    // A dialog with a dialog procedure that records its commands.
    HWND MakeDialog()
    {
        // The static list outlives each test, so what an earlier one recorded is dropped here.
        s_commands.clear();
        HWND dialog = Make(nullptr, WS_POPUP | WS_VISIBLE, 30, 30, 300, 200, nullptr, 0, u"#32770");
        // Installed after the window exists, so messages sent during creation do not pass through
        // Record.
        SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(&Record));
        Pump();
        return dialog;
    }
    static INT_PTR Record(HWND, UINT msg, WPARAM wp, LPARAM)
    {
        // The low word is the control's id and the high word the notification. Other
        // notifications, such as an edit's change messages, are answered as handled but not
        // recorded.
        if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED)
            s_commands.push_back(LOWORD(wp));
        return msg == WM_COMMAND ? TRUE : FALSE;
    }
    static std::vector<int> s_commands;
};
std::vector<int> Dialog::s_commands;

} // namespace

TEST_F(Dialog, EnterAndEscapeGiveTheDialogCommands)
{
    HWND dialog = MakeDialog();
    HWND edit = MakeControl(u"Edit", u"", WS_TABSTOP | WS_BORDER, 10, 10, 100, 20, dialog, kFirst);
    HWND ok = MakeControl(u"Button", u"确定", BS_PUSHBUTTON | WS_TABSTOP, 10, 40, 60, 24, dialog, IDOK);
    HWND other = MakeControl(u"Button", u"其他", BS_PUSHBUTTON | WS_TABSTOP, 80, 40, 60, 24, dialog, kButton);
    SetFocus(edit);

    // No default button has been set yet, so Enter falls back to IDOK.
    Type(edit, Qt::Key_Return, QStringLiteral("\r"));
    // Escape gives IDCANCEL although the dialog has no control with that id.
    Type(edit, Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_EQ(s_commands, (std::vector<int>{IDOK, IDCANCEL}));
    EXPECT_EQ(TextOf(edit), u"");  // the keys' characters did not reach the edit

    s_commands.clear();
    SendMessageW(dialog, DM_SETDEFID, kButton, 0);
    // The low word carries the id and the high word DC_HASDEFID, which tells a set default from
    // none.
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(kButton, DC_HASDEFID));
    // Naming a button as the default also changes its style to that of a default push button.
    EXPECT_EQ(GetWindowLongPtrW(other, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_DEFPUSHBUTTON));
    Type(edit, Qt::Key_Return, QStringLiteral("\r"));
    SetFocus(ok);  // a focused push button is the one Enter presses
    Type(ok, Qt::Key_Return, QStringLiteral("\r"));
    // The same key gives two commands: from the edit it presses the default button, from the
    // focused OK button that button itself, although the default is still the other one.
    EXPECT_EQ(s_commands, (std::vector<int>{kButton, IDOK}));

    s_commands.clear();
    EnableWindow(other, FALSE);
    SetFocus(edit);
    Type(edit, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(s_commands.empty());  // a disabled default button is not pressed
}

// ES_WANTRETURN makes the multiline edit keep Enter from the dialog: the text gets a line break,
// stored as \r\n, and no command is sent.
TEST_F(Dialog, AnEditThatWantsEveryKeyKeepsEnter)
{
    HWND dialog = MakeDialog();
    HWND notes = MakeControl(u"Edit", u"", ES_MULTILINE | ES_WANTRETURN | WS_TABSTOP, 10, 10, 100, 60, dialog,
                             kFirst);
    SetFocus(notes);
    TypeText(notes, QStringLiteral("ab"));
    Type(notes, Qt::Key_Return, QStringLiteral("\r"));
    TypeText(notes, QStringLiteral("c"));
    EXPECT_TRUE(s_commands.empty());
    EXPECT_EQ(TextOf(notes), u"ab\r\nc");
}

// Between the two usable stops, in creation order, stand a label without WS_TABSTOP, an edit that
// is not visible and a disabled one. Tab has to skip all three to get from the first edit to the
// button.
TEST_F(Dialog, TabMovesAmongUsableTabStopsBothWays)
{
    HWND dialog = MakeDialog();
    HWND a = MakeControl(u"Edit", u"", WS_TABSTOP, 10, 10, 50, 20, dialog, kFirst);
    MakeControl(u"Static", u"label", SS_LEFT, 10, 35, 50, 20, dialog, -1);
    // Created directly, without WS_VISIBLE in its style, so that it starts hidden.
    HWND hidden = CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_TABSTOP, 70, 10, 50, 20, dialog, nullptr, nullptr, nullptr);
    HWND disabled = MakeControl(u"Edit", u"", WS_TABSTOP | WS_DISABLED, 130, 10, 50, 20, dialog, kSecond);
    HWND b = MakeControl(u"Button", u"b", BS_PUSHBUTTON | WS_TABSTOP, 10, 60, 50, 20, dialog, kButton);
    (void)hidden;
    (void)disabled;
    SetFocus(a);
    Type(a, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(GetFocus(), b);
    Type(b, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(GetFocus(), a);  // round again
    // Going back from the first stop wraps to the last one.
    Type(a, Qt::Key_Backtab, QStringLiteral("\t"), Qt::ShiftModifier);
    EXPECT_EQ(GetFocus(), b);
    // Without a starting control the search gives the first stop forwards and the last one
    // backwards.
    EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, FALSE), a);
    EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, TRUE), b);
}

TEST_F(Dialog, TabIntoAnEditSelectsItsText)
{
    HWND dialog = MakeDialog();
    HWND a = MakeControl(u"Button", u"a", BS_PUSHBUTTON | WS_TABSTOP, 10, 60, 50, 20, dialog, kButton);
    HWND edit = MakeControl(u"Edit", u"hello", WS_TABSTOP, 10, 10, 80, 20, dialog, kFirst);
    SetFocus(a);
    Type(a, Qt::Key_Tab, QStringLiteral("\t"));
    ASSERT_EQ(GetFocus(), edit);
    // Both values start at 9, so the 0 expected for the start must have been written by the edit.
    DWORD start = 9;
    DWORD end = 9;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 5u);
}

// A group runs from a control with WS_GROUP up to the next one that has it, here the three radio
// buttons. Arrows stay inside it, and moving the focus also moves the check.
TEST_F(Dialog, ArrowsMoveWithinARadioGroupAndCheck)
{
    HWND dialog = MakeDialog();
    HWND r1 = MakeControl(u"Button", u"一", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 10, 10, 60, 20, dialog, 201);
    HWND r2 = MakeControl(u"Button", u"二", BS_AUTORADIOBUTTON, 10, 30, 60, 20, dialog, 202);
    HWND r3 = MakeControl(u"Button", u"三", BS_AUTORADIOBUTTON, 10, 50, 60, 20, dialog, 203);
    // Its own WS_GROUP ends the radio group before it.
    HWND next = MakeControl(u"Button", u"next", BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 10, 80, 60, 20, dialog, 204);
    SendMessageW(r1, BM_SETCHECK, BST_CHECKED, 0);
    SetFocus(r1);
    Type(r1, Qt::Key_Down);
    EXPECT_EQ(GetFocus(), r2);
    EXPECT_EQ(SendMessageW(r2, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(r1, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    Type(r2, Qt::Key_Up);
    // Starts from the first button, where the line above has brought the focus, and so lands on
    // the third.
    Type(r1, Qt::Key_Up);  // wraps within the group
    EXPECT_EQ(GetFocus(), r3);
    EXPECT_EQ(GetNextDlgGroupItem(dialog, r3, FALSE), r1);
    // The push button is alone in its group, so the search comes back to it.
    EXPECT_EQ(GetNextDlgGroupItem(dialog, next, FALSE), next);
    // The checked radio button is the group's tab stop.
    EXPECT_TRUE(GetWindowLongPtrW(r3, GWL_STYLE) & WS_TABSTOP);
    // It was created with WS_TABSTOP and has lost it, while the third button was created without
    // and has gained it.
    EXPECT_FALSE(GetWindowLongPtrW(r1, GWL_STYLE) & WS_TABSTOP);
    // The second button is clicked once, when Down reaches it; leaving it with Up must not click
    // it again.
    EXPECT_EQ(std::count(s_commands.begin(), s_commands.end(), 202), 1);
}

// Alt + a letter marked in a caption ("保存并新增(&S)") presses that button, as Windows' dialog manager does;
// a label's letter focuses the control after it; the search starts after the focus and wraps.
TEST_F(Dialog, AltAndACaptionsLetterPressesItsButtonOrFocusesPastItsLabel)
{
    HWND dialog = MakeDialog();
    // The letter A is marked twice, before and after the edit, so the rows can tell where the
    // search starts and how it wraps.
    HWND first = MakeControl(u"Button", u"一号(&A)", BS_PUSHBUTTON | WS_TABSTOP, 10, 10, 60, 20, dialog, 301);
    HWND edit = MakeControl(u"Edit", u"", WS_TABSTOP, 80, 10, 60, 20, dialog, 302);
    MakeControl(u"Button", u"保存并新增(&S)", BS_PUSHBUTTON | WS_TABSTOP, 10, 40, 90, 20, dialog, 303);
    MakeControl(u"Button", u"二号(&A)", BS_PUSHBUTTON | WS_TABSTOP, 110, 40, 60, 20, dialog, 304);
    // A label cannot take the focus itself; its letter leads to the edit created right after it.
    MakeControl(u"Static", u"名称(&N)：", SS_LEFT, 10, 70, 50, 20, dialog, -1);
    HWND name = MakeControl(u"Edit", u"旧名", WS_TABSTOP, 60, 70, 80, 20, dialog, 305);
    HWND check = MakeControl(u"Button", u"记住(&R)", BS_AUTOCHECKBOX | WS_TABSTOP, 10, 100, 60, 20, dialog, 306);
    MakeControl(u"Button", u"停用(&D)", BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 80, 100, 60, 20, dialog, 307);
    HWND hidden = CreateWindowExW(0, u"Button", u"隐藏(&H)", WS_CHILD | BS_PUSHBUTTON, 150, 100, 60, 20, dialog,
                                  reinterpret_cast<HMENU>(308), nullptr, nullptr);
    // The doubled ampersand has to be stepped over as one character before the real mark on E is
    // found.
    MakeControl(u"Button", u"甲&&乙(&E)", BS_PUSHBUTTON, 10, 130, 60, 20, dialog, 309);
    // T follows a doubled ampersand, which marks nothing, so Alt+T must find no button.
    MakeControl(u"Button", u"丙&&T", BS_PUSHBUTTON, 80, 130, 60, 20, dialog, 310);
    // SS_NOPREFIX turns the mark off. If it were honoured all the same, Alt+X would move the focus
    // to the edit created next.
    MakeControl(u"Static", u"原样(&X)", SS_LEFT | SS_NOPREFIX, 150, 130, 50, 20, dialog, -1);
    HWND last = MakeControl(u"Edit", u"", WS_TABSTOP, 210, 130, 60, 20, dialog, 311);
    struct Row {
        const char* name;
        HWND focus;
        int key;
        // The character that comes with the key. One row leaves it empty, so the match cannot
        // depend on it.
        QString text;
        std::vector<int> commands;
        HWND focusAfter;
    };
    const Row rows[] = {
        {"a push button is pressed, the focus stays", edit, Qt::Key_S, "s", {303}, edit},
        {"either case, with or without the key's text", edit, Qt::Key_S, "", {303}, edit},
        {"the first after the focus", edit, Qt::Key_A, "a", {304}, edit},
        {"wrapping past the last control", last, Qt::Key_A, "a", {301}, last},
        {"a label focuses the control after it", edit, Qt::Key_N, "n", {}, name},
        {"a check box takes the focus and is clicked", edit, Qt::Key_R, "r", {306}, check},
        {"\"&&\" is a plain ampersand", edit, Qt::Key_E, "e", {309}, edit},
        {"no mark, no mnemonic", edit, Qt::Key_T, "t", {}, edit},
        {"disabled", edit, Qt::Key_D, "d", {}, edit},
        {"hidden", edit, Qt::Key_H, "h", {}, edit},
        {"a label without prefixes", edit, Qt::Key_X, "x", {}, edit},
    };
    // The rows share one dialog and run in order, so state carries over between them; focus and
    // recorded commands are therefore set afresh for each.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetFocus(row.focus);
        s_commands.clear();
        Type(row.focus, row.key, row.text, Qt::AltModifier);
        EXPECT_EQ(s_commands, row.commands);
        EXPECT_EQ(GetFocus(), row.focusAfter);
    }
    // Exactly one row clicks the check box. A second click would clear it again, since it is an
    // automatic one.
    EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(TextOf(edit), u"") << "the letters typed nothing";
    (void)first;
    (void)hidden;
}

TEST_F(Dialog, InitDialogAnswerDecidesTheFirstFocus)
{
    struct Row {
        const char* name;
        INT_PTR answer;
        bool focusFirst;
    };
    for (const Row& row : {Row{"TRUE", TRUE, true}, Row{"FALSE", FALSE, false}}) {
        SCOPED_TRACE(row.name);
        // Static because a lambda that serves as a window procedure cannot capture. It is assigned
        // separately, since a static's initialiser would run for the first row alone.
        static INT_PTR answer;
        answer = row.answer;
        HWND dialog = Make(nullptr, WS_POPUP, 0, 0, 100, 100, nullptr, 0, u"#32770");
        SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(+[](HWND, UINT msg, WPARAM, LPARAM) -> INT_PTR {
                              return msg == WM_INITDIALOG ? answer : FALSE;
                          }));
        // Put before the edit so that the first control and the first usable tab stop are not the
        // same.
        MakeControl(u"Static", u"x", SS_LEFT, 0, 0, 10, 10, dialog, -1);
        HWND first = MakeControl(u"Edit", u"", WS_TABSTOP, 0, 20, 10, 10, dialog, kFirst);
        // With the focus cleared, finding it on the edit proves that the TRUE answer put it there;
        // after FALSE it must not be there.
        SetFocus(nullptr);
        EXPECT_EQ(platform::ui::SendInitDialog(dialog, 0), row.answer);
        EXPECT_EQ(GetFocus() == first, row.focusFirst);
        DestroyWindow(dialog);
    }
}

TEST_F(Dialog, CloseBecomesCancelAndTheProcedureAnswersThroughMsgResult)
{
    HWND dialog = MakeDialog();
    // Record does not handle WM_CLOSE, so the dialog class turns it into a cancel command. The
    // window stays open, as closing it is up to the procedure.
    SendMessageW(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_EQ(s_commands, (std::vector<int>{IDCANCEL}));

    SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT msg, WPARAM, LPARAM) -> INT_PTR {
                          if (msg != WM_APP)
                              return FALSE;
                          // TRUE says just that the message was handled; the value for the sender
                          // travels in DWLP_MSGRESULT.
                          SetWindowLongPtrW(h, DWLP_MSGRESULT, 77);
                          return TRUE;
                      }));
    EXPECT_EQ(SendMessageW(dialog, WM_APP, 0, 0), 77);
    // The 77 stored for the message before must not leak into the answer to one the procedure
    // leaves alone.
    EXPECT_EQ(SendMessageW(dialog, WM_APP + 1, 0, 0), 0);
}

TEST_F(Dialog, ItemHelpersAndDialogUnits)
{
    HWND dialog = MakeDialog();
    HWND edit = MakeControl(u"Edit", u"", 0, 0, 0, 50, 20, dialog, kFirst);
    HWND check = MakeControl(u"Button", u"c", BS_AUTOCHECKBOX, 0, 30, 50, 20, dialog, kButton);
    EXPECT_TRUE(SetDlgItemTextW(dialog, kFirst, u"文字"));
    // Room for two characters and the terminator. With a size of 2 in the later call, the
    // terminator leaves space for one.
    char16_t buffer[3] = {};
    EXPECT_EQ(GetDlgItemTextW(dialog, kFirst, buffer, 3), 2u);
    EXPECT_EQ(std::u16string(buffer), u"文字");
    EXPECT_EQ(GetDlgItemTextW(dialog, kFirst, buffer, 2), 1u);  // cut to the buffer
    EXPECT_EQ(std::u16string(buffer), u"文");

    struct IntCase {
        const char16_t* text;
        BOOL isSigned;
        UINT value;
        BOOL ok;
    };
    // Leading blanks are accepted, but a minus sign is valid only when a signed value is asked
    // for. Trailing letters, empty text and a number beyond 32 bits all fail, giving 0 together
    // with a FALSE flag.
    const IntCase ints[] = {{u"123", FALSE, 123, TRUE},  {u" -45", TRUE, static_cast<UINT>(-45), TRUE},
                            {u"-45", FALSE, 0, FALSE},   {u"12a", FALSE, 0, FALSE},
                            {u"", FALSE, 0, FALSE},      {u"99999999999", FALSE, 0, FALSE}};
    for (const IntCase& c : ints) {
        SetWindowTextW(edit, c.text);
        // Neither TRUE nor FALSE, so the function has to write the flag in every case.
        BOOL ok = -1;
        EXPECT_EQ(GetDlgItemInt(dialog, kFirst, &ok, c.isSigned), c.value);
        EXPECT_EQ(ok, c.ok);
    }
    SetDlgItemInt(dialog, kFirst, static_cast<UINT>(-8), TRUE);
    EXPECT_EQ(TextOf(edit), u"-8");

    EXPECT_TRUE(CheckDlgButton(dialog, kButton, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, kButton), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);

    // Horizontal values are scaled by 6/4 and vertical ones by 13/8: 4 becomes 6, 10 becomes 15, 8
    // becomes 13 and 16 becomes 26.
    RECT units{4, 8, 10, 16};
    MapDialogRect(dialog, &units);
    EXPECT_EQ(units.left, 6);
    EXPECT_EQ(units.top, 13);
    EXPECT_EQ(units.right, 15);
    EXPECT_EQ(units.bottom, 26);
    RECT odd{1, 1, 3, 3};
    MapDialogRect(dialog, &odd);
    EXPECT_EQ(odd.left, 2);  // 1.5 rounds up
    EXPECT_EQ(odd.top, 2);   // 1.625
    // The same base of 6 by 13 that the conversions above work with.
    EXPECT_EQ(LOWORD(GetDialogBaseUnits()), 6);
    EXPECT_EQ(HIWORD(GetDialogBaseUnits()), 13);
}

// The procedure offers two different answers to every message it handles, 0x1234 as its return
// value and 77 in DWLP_MSGRESULT, so the value that arrives shows which way the dialog took.
TEST_F(Dialog, TheProcedureAnswersColourMessagesDirectlyAndOthersThroughMsgResult)
{
    HWND dialog = MakeDialog();
    SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT msg, WPARAM, LPARAM) -> INT_PTR {
                          // Handles the colour messages and one neighbour on each side, so that
                          // both borders of the range are tested.
                          if (msg < WM_CTLCOLORMSGBOX - 1 || msg > WM_CTLCOLORSTATIC + 1)
                              return FALSE;
                          SetWindowLongPtrW(h, DWLP_MSGRESULT, 77);
                          return 0x1234;
                      }));
    struct Row {
        UINT msg;
        LRESULT answer;
    };
    // From WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC the return value goes to the sender unchanged,
    // as it is a brush handle there; one step outside either end the stored 77 counts.
    const Row rows[] = {
        {WM_CTLCOLORMSGBOX - 1, 77},   {WM_CTLCOLORMSGBOX, 0x1234}, {WM_CTLCOLOREDIT, 0x1234},
        {WM_CTLCOLORLISTBOX, 0x1234},  {WM_CTLCOLORBTN, 0x1234},    {WM_CTLCOLORDLG, 0x1234},
        {WM_CTLCOLORSCROLLBAR, 0x1234}, {WM_CTLCOLORSTATIC, 0x1234}, {WM_CTLCOLORSTATIC + 1, 77},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.msg);
        EXPECT_EQ(SendMessageW(dialog, row.msg, 0, 0), row.answer);
    }
}
