// What the parent is told for each of the user's actions, as a sequence.
#include "GridTestSupport.h"

#include <platform/afxwin.h>

#include <QInputMethodEvent>

#include <algorithm>
#include <functional>

using namespace gridtest;
using coretest::Pump;

namespace {

// Fixture for driving the grid by mouse, keys and focus. Notes pile up in arrival order, so a test
// clears them right before the action it measures, then compares the whole sequence. Key input
// follows the focus, since an open editor is a child window of the grid that takes the keys
// itself.
class GridNotifications : public GridTest {
  protected:
    // Call this after the grid is set up: the pump delivers what the focus change queued, and the
    // clear drops those notes and any left from the setup.
    void Focus()
    {
        SetFocus(grid);
        Pump();
        notes.clear();
    }
    // Finds the editor through the focus, as a focused direct child of the grid. A null result
    // therefore means that no editor has the focus.
    HWND Editor() const
    {
        HWND focus = GetFocus();
        return focus && GetParent(focus) == grid ? focus : nullptr;
    }
    // The press and the release each go where the focus is then.
    void Key(int qtKey, const QString& text = {})
    {
        // Target is worked out again for the release because the press can open or close the
        // editor. With F2 the press goes to the grid and the release to the new editor; with
        // Escape it is the other way round.
        coretest::SendKey(Target(), QEvent::KeyPress, qtKey, text);
        Pump();
        coretest::SendKey(Target(), QEvent::KeyRelease, qtKey, text);
        Pump();
    }
    void TypeText(const QString& text)
    {
        // For ASCII text only. A letter becomes its offset from Key_A, so 'c' gives Key_A + 2,
        // which is Key_C, while digits and the point use their own character code, which Qt also
        // uses as the key code.
        for (QChar c : text)
            Key(c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - u'A') : static_cast<int>(c.unicode()), QString(c));
    }
    HWND Target() const { return Editor() ? Editor() : grid; }
};

// Builds the push button cell type that several tests put on column 3. It needs an existing grid,
// so call it after MakeGrid.
SS_CELLTYPE ButtonType(HWND grid)
{
    SS_CELLTYPE t;
    SSSetTypeButton(grid, &t, SSB_PUSH, u"删除", 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x6F5033);
    return t;
}

} // namespace

TEST_F(GridNotifications, APressOnAnotherCellLeavesTheOldOneFirst)
{
    MakeGrid();
    SSSetActiveCell(grid, 1, 1);
    Focus();
    Key(Qt::Key_F2);
    ASSERT_NE(Editor(), nullptr);
    TypeText("ab");
    // Drops the notes of F2 and the typing, so the sequence below starts at the mouse press.
    notes.clear();

    // Press and release are sent apart to show which half does what: the press alone ends the
    // edit, reports it, and moves the active cell.
    coretest::Press(grid, CenterOf(2, 3));
    EXPECT_EQ(Sequence(), (std::vector<UINT>{SSM_EDITCHANGE, SSM_LEAVECELL}));
    const Note* leave = Find(SSM_LEAVECELL);
    ASSERT_NE(leave, nullptr);
    // The first pair is the cell being left and the second the cell being entered: (1,1) to (2,3).
    EXPECT_EQ((std::vector<long>{leave->a, leave->b, leave->c, leave->d}), (std::vector<long>{1, 1, 2, 3}));
    EXPECT_EQ(std::make_pair(leave->activeCol, leave->activeRow), std::make_pair(1L, 1L))
        << "the active cell is still the old one during 0x509";
    EXPECT_EQ(Active(), std::make_pair(2L, 3L));
    EXPECT_EQ(Text(1, 1), u"ab");

    // The notes were not cleared after the press, so the longer list shows that the release adds
    // just SSM_CLICK.
    coretest::Release(grid, CenterOf(2, 3));
    EXPECT_EQ(Sequence(), (std::vector<UINT>{SSM_EDITCHANGE, SSM_LEAVECELL, SSM_CLICK}));
    EXPECT_EQ(Find(SSM_CLICK)->a, 2);
    EXPECT_EQ(Find(SSM_CLICK)->b, 3);

    notes.clear();
    Click(2, 3);
    EXPECT_EQ(Sequence(), (std::vector<UINT>{SSM_CLICK})) << "a press on the active cell skips 0x509";
}

TEST_F(GridNotifications, AnUnchangedEditEndsWithout0x508)
{
    MakeGrid();
    SSSetData(grid, 1, 1, u"same");
    SSSetActiveCell(grid, 1, 1);
    Focus();
    Key(Qt::Key_F2);
    ASSERT_NE(Editor(), nullptr);
    notes.clear();
    // The editor was opened on "same" and nothing was typed, so leaving it sends no SSM_EDITCHANGE
    // before the leave.
    Click(1, 2);
    EXPECT_EQ(Sequence(), (std::vector<UINT>{SSM_LEAVECELL, SSM_CLICK}));
}

TEST_F(GridNotifications, ButtonAndCheckBoxCellsActOnTheRelease)
{
    MakeGrid();
    const SS_CELLTYPE button = ButtonType(grid);
    // SS_ALL in the row's place gives the type to the whole column, so any row of column 3 can be
    // clicked as a button.
    SSSetCellType(grid, 3, SS_ALL, &button);
    SS_CELLTYPE check;
    SSSetTypeCheckBox(grid, &check);
    SSSetCellType(grid, 4, SS_ALL, &check);
    SSSetData(grid, 4, 2, u"0");
    // The button cell is made active beforehand, so the first click below brings no SSM_LEAVECELL.
    SSSetActiveCell(grid, 3, 2);
    Focus();

    Click(3, 2);
    EXPECT_EQ(Sequence(), (std::vector<UINT>{SSN_BUTTONCLICKED, SSM_CLICK}));

    notes.clear();
    Click(4, 2);
    // The two kinds differ in order: a button reports its action before SSM_CLICK, a check box its
    // change after it.
    EXPECT_EQ(Sequence(), (std::vector<UINT>{SSM_LEAVECELL, SSM_CLICK, SSN_CHECKCHANGED}));
    EXPECT_EQ(Text(4, 2), u"1");
    Click(4, 2);
    EXPECT_EQ(Text(4, 2), u"0");

    notes.clear();
    // The press moves the active cell from (4,2) to (3,4), hence the one leave. The release lands
    // on column 1, so neither the button's action nor SSM_CLICK follows.
    coretest::Press(grid, CenterOf(3, 4));
    coretest::Release(grid, CenterOf(1, 4));
    EXPECT_EQ(Sequence(), (std::vector<UINT>{SSM_LEAVECELL})) << "a release elsewhere is no click";
}

// The supplier screen: its click handler puts the active cell on column 0,
// yet a button acts once and a check box toggles once.
TEST_F(GridNotifications, AClickHandlerThatMovesTheActiveCellStillGetsOneActionEach)
{
    MakeGrid();
    const SS_CELLTYPE button = ButtonType(grid);
    SSSetCellType(grid, 3, SS_ALL, &button);
    SS_CELLTYPE check;
    SSSetTypeCheckBox(grid, &check);
    SSSetCellType(grid, 4, SS_ALL, &check);
    int buttons = 0;
    // Runs while the grid is still sending the notification, so the active cell changes in the
    // middle of the grid's own click handling.
    onNote = [&](const Note& n) {
        if (n.msg == SSM_CLICK)
            SSSetActiveCell(grid, 0, n.b);
        if (n.msg == WM_COMMAND && n.code == SSN_BUTTONCLICKED)
            ++buttons;
    };
    Focus();
    Click(3, 5);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(Active(), std::make_pair(0L, 5L));
    // The check box toggles after SSM_CLICK, when the handler has already made (0,5) active. The
    // toggle must therefore go by the clicked cell, not the active one.
    Click(4, 5);
    EXPECT_EQ(Text(4, 5), u"1");
    Click(3, 6);
    EXPECT_EQ(buttons, 2);
    // Three clicks of three notes each. Each starts with a leave because the handler had put the
    // active cell on column 0, or, for the first, because it began elsewhere; the handler's own
    // SSSetActiveCell adds no SSM_LEAVECELL.
    EXPECT_EQ(Sequence(), (std::vector<UINT>{SSM_LEAVECELL, SSN_BUTTONCLICKED, SSM_CLICK, SSM_LEAVECELL, SSM_CLICK,
                                             SSN_CHECKCHANGED, SSM_LEAVECELL, SSN_BUTTONCLICKED, SSM_CLICK}));
}

TEST_F(GridNotifications, ADoubleClickEditsUnlessTheHandlerMovedTheActiveCell)
{
    MakeGrid();
    Focus();
    DoubleClick(2, 2);
    EXPECT_EQ(Sequence(), (std::vector<UINT>{SSM_LEAVECELL, SSM_CLICK, SSM_DBLCLK}));
    ASSERT_NE(Editor(), nullptr);
    char16_t cls[32] = {};
    // The window class is checked because code outside the grid can send edit control messages
    // such as EM_SETSEL to the editor, as other tests here do.
    GetClassNameW(Editor(), cls, 32);
    EXPECT_EQ(std::u16string(cls), u"Edit") << "the editor is an EDIT child of the grid";

    // Moves away from the editor opened above, so the null check after the next double click is
    // about that double click alone.
    Click(1, 1);
    onNote = [&](const Note& n) {
        if (n.msg == SSM_DBLCLK)
            SSSetActiveCell(grid, 1, 4);
    };
    // The handler moves the active cell from (2,3) to (1,4) during SSM_DBLCLK, and the grid then
    // opens an editor on neither.
    DoubleClick(2, 3);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Active(), std::make_pair(1L, 4L));

    // With the handler still set, a missing editor could be due to its move; without it, only the
    // static type can explain the result.
    onNote = nullptr;
    SS_CELLTYPE fixed;
    SSSetTypeStaticText(grid, &fixed, 73);
    SSSetCellType(grid, 3, 3, &fixed);
    DoubleClick(3, 3);
    EXPECT_EQ(Editor(), nullptr) << "a static cell does not edit";
}

TEST_F(GridNotifications, RightButtonLeavesTheActiveCell)
{
    MakeGrid();
    SSSetActiveCell(grid, 1, 1);
    Focus();
    const QPoint at = CenterOf(3, 4);
    // The last argument is the set of buttons held after the event: the right one on the press,
    // none on the release.
    coretest::SendMouse(grid, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    coretest::SendMouse(grid, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    Pump();
    EXPECT_EQ(Sequence(), (std::vector<UINT>{SSM_RBUTTONDOWN, SSM_RBUTTONUP}));
    const Note* down = Find(SSM_RBUTTONDOWN);
    ASSERT_NE(down, nullptr);
    // The clicked cell is in the second and third values, column 3 and row 4; the active cell
    // stays at (1,1).
    EXPECT_EQ((std::vector<long>{down->a, down->b, down->c}), (std::vector<long>{1, 3, 4}));
    EXPECT_EQ(Active(), std::make_pair(1L, 1L));
}

TEST_F(GridNotifications, AHeaderClickSortsOnlyWithTheUserSort)
{
    // Two columns and four rows, of which only the first three get a name, so the sort also has an
    // empty row to place.
    MakeGrid(2, 4);
    const char16_t* names[] = {u"c", u"a", u"b"};
    for (long r = 1; r <= 3; ++r)
        SSSetData(grid, 1, r, names[r - 1]);
    Focus();
    // Row 0 is the column header. Without the user sort, clicking it sends nothing and leaves the
    // order alone.
    Click(1, 0);
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(Text(1, 1), u"c");

    SSSetUserColAction(grid, 1);
    SSSetColUserSortIndicator(grid, 1, 1);
    Click(1, 0);
    // c, a, b becomes a, b, c. SSM_COLHEADERS comes before SSM_SORTED.
    EXPECT_EQ(Sequence(), (std::vector<UINT>{SSM_COLHEADERS, SSM_SORTED}));
    EXPECT_EQ(Text(1, 1), u"a");
    EXPECT_EQ(Text(1, 3), u"c");
    Click(1, 0);
    EXPECT_EQ(Text(1, 1), u"c") << "the second click reverses";
    // Reversed, the names read c, b, a and the empty row is still last: empty cells do not move to
    // the top when the order turns round.
    EXPECT_EQ(Text(1, 4), u"");
}

TEST_F(GridNotifications, KeysNotifyAroundTheirEffect)
{
    MakeGrid();
    SSSetActiveCell(grid, 1, 1);
    Focus();
    Key(Qt::Key_Down);
    // The key-down is reported before the move and the key-up after it, so a handler sees the old
    // cell in the first and the new one in the second.
    EXPECT_EQ(Sequence(), (std::vector<UINT>{SSM_KEYDOWN, SSM_LEAVECELL, SSM_KEYUP}));
    EXPECT_EQ(notes.front().a, VK_DOWN);
    EXPECT_EQ(notes.back().a, VK_DOWN);
    EXPECT_EQ(std::make_pair(notes.back().activeCol, notes.back().activeRow), std::make_pair(1L, 2L))
        << "0x515 comes after the move";

    // Typing starts the editor; Escape undoes.
    SSSetData(grid, 1, 2, u"old");
    // The character that opens the editor is also its first input, so "old" is being replaced when
    // Escape comes.
    Key(Qt::Key_X, "x");
    ASSERT_NE(Editor(), nullptr);
    notes.clear();
    Key(Qt::Key_Escape);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Text(1, 2), u"old");
    // Escape is sent to the editor and its release to the grid, yet both are reported. No
    // SSM_EDITCHANGE comes, since the typing was thrown away.
    EXPECT_EQ(Sequence(), (std::vector<UINT>{SSM_KEYDOWN, SSM_KEYUP}));
}

// A key-up handler reads the cell being edited as the editor holds it, the key's character included; the
// cell keeps its own text until the edit ends, so Escape still gives it back.
TEST_F(GridNotifications, TheCellBeingEditedReadsAsItsEditorAtEachKeyUp)
{
    MakeGrid();
    SSSetBool(grid, SSB_EDITMODEPERMANENT, TRUE);
    SS_CELLTYPE number;
    SSSetTypeFloat(grid, &number, 2, 2, 0, 1000, u'.', u',', FALSE);
    SSSetCellType(grid, 2, 1, &number);
    SSSetData(grid, 1, 1, u"old");
    SSSetData(grid, 2, 1, u"7");
    std::vector<std::u16string> texts;
    std::vector<double> numbers;
    onNote = [&](const Note& n) {
        if (n.msg != SSM_KEYUP)
            return;
        // Reads the cell from inside the notification, as a screen's handler would, so the texts
        // show what was readable at that moment and not after the edit.
        texts.push_back(Text(n.activeCol, n.activeRow));
        double value = -1;
        // A failed read adds nothing to numbers, so the list holds only values the grid could
        // give.
        if (SSGetFloat(grid, n.activeCol, n.activeRow, &value))
            numbers.push_back(value);
    };
    SSSetActiveCell(grid, 1, 1);
    Focus();
    Key(Qt::Key_F2);
    ASSERT_NE(Editor(), nullptr);
    // Selects everything in the editor, so the typing replaces "old" instead of adding to it.
    SendMessageW(Editor(), EM_SETSEL, 0, -1);
    // The release of F2 has already added one reading, which must not count with those of the
    // typed letters.
    texts.clear();
    TypeText("kqs");
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"k", u"kq", u"kqs"}));
    EXPECT_EQ(Text(2, 1), u"7.00") << "other cells read as they are";
    Key(Qt::Key_Escape);
    EXPECT_EQ(Text(1, 1), u"old");

    // One click is enough to open the editor here because the grid is in permanent edit mode.
    Click(2, 1);
    ASSERT_NE(Editor(), nullptr);
    SendMessageW(Editor(), EM_SETSEL, 0, -1);
    numbers.clear();
    TypeText("3");
    EXPECT_EQ(numbers, (std::vector<double>{3.0})) << "a number cell's value is the typed one";
    SendMessageW(Editor(), EM_SETSEL, 0, -1);
    // Deletes the selected text directly in the editor, with no key involved, leaving it empty.
    SendMessageW(Editor(), WM_CLEAR, 0, 0);
    double value = -1;
    EXPECT_FALSE(SSGetFloat(grid, 2, 1, &value)) << "an emptied editor holds no number";

    // Past the type's range it reads as the bound the ended edit will leave in the cell.
    numbers.clear();
    // 12345 is above the type's maximum of 1000, so the reading at the last key-up is 1000, the
    // same value Return leaves in the cell.
    TypeText("12345");
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.back(), 1000.0);
    Key(Qt::Key_Return);
    ASSERT_TRUE(SSGetFloat(grid, 2, 1, &value));
    EXPECT_EQ(value, 1000.0);
}

// Chinese typed into a cell, as an input method's committed word or as characters without keys of their own:
// the editor holds every character once, and a key-up follows with the typed text in the cell, as a screen's
// search on 0x515 reads it.
TEST_F(GridNotifications, TextWithoutKeysStartsTheEditorAndNotifiesItsKeyUp)
{
    // One way of entering the text, with the cell's text expected at each key-up: a committed word
    // gives one, separate characters give one each.
    struct Row {
        const char* name;
        bool committed; // else one key without a key code per character
        std::vector<std::u16string> keyUps;
    };
    const Row rows[] = {
        {"a committed word", true, {u"矿泉水"}},
        {"characters without keys", false, {u"矿", u"矿泉", u"矿泉水"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MakeGrid();
        std::vector<std::u16string> texts;
        onNote = [&](const Note& n) {
            if (n.msg == SSM_KEYUP)
                texts.push_back(Text(n.activeCol, n.activeRow));
        };
        SSSetActiveCell(grid, 2, 1);
        Focus();
        if (row.committed) {
            // The commit goes to the grid's widget without any key event, so the single SSM_KEYUP
            // expected comes from the grid's handling of the commit.
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("矿泉水"));
            QCoreApplication::sendEvent(platform::ui::WidgetOfWindow(grid), &commit);
            Pump();
        } else {
            // The first character goes to the grid and opens the editor; Key then finds the editor
            // focused and sends the others there.
            for (QChar c : QStringLiteral("矿泉水"))
                Key(Qt::Key_unknown, QString(c));
        }
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(coretest::TextOf(Editor()), u"矿泉水");
        EXPECT_EQ(texts, row.keyUps);
        // The handler refers to texts, which ends with this turn of the loop. It is removed before
        // the windows go, so nothing sent during their destruction can reach it.
        onNote = nullptr;
        DestroyWindow(parent);
        Pump();
    }
}

TEST_F(GridNotifications, LeavingTheGridEndsTheEditAndSays0x34)
{
    MakeGrid();
    // A sibling of the grid under the same parent, so focusing it really leaves the grid, unlike a
    // move to the grid's own editor.
    HWND other = MakeControl(u"Button", u"x", BS_PUSHBUTTON, 0, 0, 10, 10, parent, 5);
    SSSetActiveCell(grid, 2, 2);
    Focus();
    Key(Qt::Key_7, "7");
    ASSERT_NE(Editor(), nullptr);
    notes.clear();
    SetFocus(other);
    Pump();
    // The edit is ended and stored before the loss of focus is reported, so a handler of
    // SSN_KILLFOCUS can already read "7".
    EXPECT_EQ(Sequence(), (std::vector<UINT>{SSM_EDITCHANGE, SSN_KILLFOCUS}));
    EXPECT_EQ(Text(2, 2), u"7");

    // Moving between the grid and its editor is no leaving.
    SetFocus(grid);
    Pump();
    notes.clear();
    // F2 takes the focus from the grid to the editor and Return brings it back; neither step may
    // count as leaving.
    Key(Qt::Key_F2);
    Key(Qt::Key_Return);
    // Kept in a variable so that begin and end belong to the same vector.
    const std::vector<UINT> seq = Sequence();
    EXPECT_EQ(std::count(seq.begin(), seq.end(), SSN_KILLFOCUS), 0);
}

// A window that puts the focus back on the grid while a cell is being edited
// (a picker it shows) leaves the typing in the editor, with nothing ended.
TEST_F(GridNotifications, FocusingTheGridWhileEditingKeepsTheEditorTyping)
{
    MakeGrid();
    SSSetActiveCell(grid, 2, 2);
    Focus();
    Key(Qt::Key_7, "7");
    HWND editor = Editor();
    ASSERT_NE(editor, nullptr);
    notes.clear();
    SetFocus(grid);
    Pump();
    // The grid passes the focus straight back to the same editor window, so the next key adds to
    // the "7" and the result is "78".
    EXPECT_EQ(GetFocus(), editor);
    Key(Qt::Key_8, "8");
    EXPECT_EQ(Editor(), editor);
    const std::vector<UINT> seq = Sequence();
    EXPECT_EQ(std::count(seq.begin(), seq.end(), SSN_KILLFOCUS), 0);
    Key(Qt::Key_Return);
    EXPECT_EQ(Text(2, 2), u"78");
}

// A handler that writes into the cell being edited (a picked product over the
// typed search text) sees its value kept when the edit ends, not the typing.
TEST_F(GridNotifications, AValueWrittenIntoTheCellBeingEditedOutlastsTheEdit)
{
    MakeGrid();
    SS_CELLTYPE number;
    SSSetTypeFloat(grid, &number, 2, 2, 0, 1000, u'.', u',', FALSE);
    SSSetCellType(grid, 2, 2, &number);
    // One write made during an edit: the column, the text typed first, the write itself, the text
    // read while the editor is open, and the text left after it closes.
    struct Case {
        long col;
        const char* typed;
        std::function<void()> write;
        std::u16string shown, kept;
    };
    // The cases share one grid and run in order, so the third starts with the product name from
    // the first in its cell and shows that clearing also beats the typed "x".
    const Case cases[] = {
        {1, "lc", [&] { SSSetData(grid, 1, 2, u"绿茶 500ml"); }, u"绿茶 500ml", u"绿茶 500ml"},
        {2, "3", [&] { SSSetFloat(grid, 2, 2, 12.5); }, u"12.50", u"12.50"},
        {1, "x", [&] { SSClearDataRange(grid, 1, 2, 2, 2); }, u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SSSetActiveCell(grid, c.col, 2);
        Focus();
        TypeText(c.typed);
        ASSERT_NE(Editor(), nullptr);
        c.write();
        EXPECT_EQ(Text(c.col, 2), c.shown) << "the editor shows the written value";
        notes.clear();
        // Moving the active cell by a call ends the edit. The written value must survive this, and
        // SSM_EDITCHANGE must stay away because the typing was replaced.
        SSSetActiveCell(grid, 3, 2);
        Pump();
        EXPECT_EQ(Text(c.col, 2), c.kept);
        const std::vector<UINT> seq = Sequence();
        EXPECT_EQ(std::count(seq.begin(), seq.end(), SSM_EDITCHANGE), 0) << "nothing was typed over it";
    }
    // A write into another cell leaves the typing alone.
    SSSetActiveCell(grid, 1, 3);
    Focus();
    TypeText("ab");
    // The write goes to row 4 while row 3 is being edited, so the typed "ab" is still stored by
    // Return.
    SSSetData(grid, 1, 4, u"other");
    Key(Qt::Key_Return);
    EXPECT_EQ(Text(1, 3), u"ab");
}

TEST_F(GridNotifications, TypingIsBoundedByLengthAndRange)
{
    MakeGrid();
    SS_CELLTYPE shortText;
    SSSetTypeEdit(grid, &shortText, 0, 3);
    SSSetCellType(grid, 1, 1, &shortText);
    SS_CELLTYPE number;
    SSSetTypeFloat(grid, &number, 0, 1, 0, 50, u'.', u',', FALSE);
    SSSetCellType(grid, 2, 1, &number);
    SSSetActiveCell(grid, 1, 1);
    Focus();
    Key(Qt::Key_F2);
    // The type allows three characters, so d, e and f are dropped while typing.
    TypeText("abcdef");
    Key(Qt::Key_Return);
    EXPECT_EQ(Text(1, 1), u"abc");

    SSSetActiveCell(grid, 2, 1);
    Focus();
    Key(Qt::Key_F2);
    // The x is refused, which leaves a number starting with 99. That is above the maximum of 50,
    // so the cell keeps 50, shown with one decimal as 50.0.
    TypeText("9x9.25");
    Key(Qt::Key_Return);
    EXPECT_EQ(Text(2, 1), u"50.0") << "letters are refused, the value kept within the range";
}

TEST_F(GridNotifications, EntryGridsKeepTheActiveEditableCellEditing)
{
    MakeGrid();
    SS_CELLTYPE fixed;
    SSSetTypeStaticText(grid, &fixed, 73);
    SSSetCellType(grid, 1, SS_ALL, &fixed);
    SSSetBool(grid, SSB_EDITMODEPERMANENT, TRUE);
    SSSetActiveCell(grid, 2, 1);
    Focus();
    Click(3, 1);
    EXPECT_NE(Editor(), nullptr) << "a click on an editable cell edits at once";
    // Down leaves (3,1), and the editor opens again on (3,2) without another click.
    Key(Qt::Key_Down);
    EXPECT_NE(Editor(), nullptr) << "so does a key that moves";
    EXPECT_EQ(Active(), std::make_pair(3L, 2L));
    Click(1, 2);
    EXPECT_EQ(Editor(), nullptr) << "static cells do not";

    // The editor covers its cell; a double click on it is still the cell's.
    Click(3, 2);
    ASSERT_NE(Editor(), nullptr);
    notes.clear();
    // Sent to the editor window in its own coordinates, as a real double click would be, since the
    // editor lies over the cell. The grid must still report column 3, row 2.
    coretest::SendMouse(Editor(), QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    Pump();
    const Note* dbl = Find(SSM_DBLCLK);
    ASSERT_NE(dbl, nullptr);
    EXPECT_EQ(std::make_pair(dbl->a, dbl->b), std::make_pair(3L, 2L));
}

// A click on a number cell of an entry grid selects its whole value: what is typed
// replaces it (an amount of 50.00 with 30 typed is 30, not 50.0030 kept as 50.00).
// A text cell's caret goes after its text, and F2 edits a number on after it.
TEST_F(GridNotifications, AClickOnANumberCellSelectsItsWholeValue)
{
    MakeGrid();
    SS_CELLTYPE money;
    SSSetTypeCurrencyEx(grid, &money, 0, 2, -10000, 10000, u'.', u',', FALSE, TRUE);
    SSSetCellType(grid, 3, SS_ALL, &money);
    SS_CELLTYPE whole;
    SSSetTypeFloat(grid, &whole, 0, 0, 0, 1000, u'.', u',', FALSE);
    SSSetCellType(grid, 4, SS_ALL, &whole);
    SSSetBool(grid, SSB_EDITMODEPERMANENT, TRUE);
    SSSetFloat(grid, 3, 2, 50);
    SSSetFloat(grid, 4, 3, 5);
    SSSetFloat(grid, 4, 4, 5);
    SSSetData(grid, 2, 2, u"ab");
    SSSetActiveCell(grid, 1, 1);
    Focus();
    // Each case starts an edit by a click or by F2, types, and compares the stored text, which
    // tells whether the typing replaced the old value or was added to it.
    struct Case {
        const char* what;
        long col, row;
        bool f2;
        const char* typed;
        std::u16string want;
    } cases[] = {
        {"a click on a number", 3, 2, false, "30", u"30.00"},
        {"a click on text", 2, 2, false, "c", u"abc"},
        {"a click on a whole number", 4, 4, false, "7", u"7"},
        {"F2 on a number", 4, 3, true, "1", u"51"},
    };
    for (const Case& c : cases) {
        if (c.f2) {
            Click(1, 1);
            // Permanent edit mode may have opened an editor by now, so Escape closes it first and
            // F2 is what starts the edit under test. The caret is then after the 5, and typing 1
            // gives 51; with the value selected it would give 1.
            SSSetActiveCell(grid, c.col, c.row);
            Key(Qt::Key_Escape);
            Key(Qt::Key_F2);
        } else {
            Click(c.col, c.row);
        }
        ASSERT_NE(Editor(), nullptr) << c.what;
        TypeText(c.typed);
        // Clicking another cell ends the edit and stores the value before it is read.
        Click(1, 1);
        EXPECT_EQ(Text(c.col, c.row), c.want) << c.what;
    }
}

// A closed editor (Esc, Enter on the last row, a picker taking the focus) leaves
// the active cell without one; a click on that cell edits it again, as on any other.
TEST_F(GridNotifications, AClickOnTheActiveCellOfAnEntryGridEditsItAgain)
{
    MakeGrid();
    SS_CELLTYPE fixed;
    SSSetTypeStaticText(grid, &fixed, 73);
    SSSetCellType(grid, 1, SS_ALL, &fixed);
    SSSetBool(grid, SSB_EDITMODEPERMANENT, TRUE);
    SSSetActiveCell(grid, 1, 1);
    Focus();
    Click(2, 1);
    ASSERT_NE(Editor(), nullptr);
    Key(Qt::Key_Escape);
    ASSERT_EQ(Editor(), nullptr);
    notes.clear();
    Click(2, 1);
    ASSERT_NE(Editor(), nullptr) << "the click on the active cell opened no editor";
    EXPECT_EQ(GetFocus(), Editor());
    EXPECT_EQ(Active(), std::make_pair(2L, 1L));
    // The cell stayed active while its editor was closed, so the click opens the editor without a
    // leave.
    EXPECT_EQ(Sequence(), (std::vector<UINT>{SSM_CLICK})) << "the cell was not left";
    Key(Qt::Key_A, QStringLiteral("a"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Text(2, 1), u"a");

    // Cells where a click on the active cell must open nothing, each for one reason: the static
    // type, the lock, or the mode of the grid.
    struct Case {
        const char* what;
        bool permanent;
        bool locked;
        long col;
    };
    for (const Case& c : {Case{"a static cell", true, false, 1}, Case{"a locked cell", true, true, 3},
                          Case{"a grid that edits on demand", false, false, 3}}) {
        SSSetBool(grid, SSB_EDITMODEPERMANENT, c.permanent ? TRUE : FALSE);
        // Set on every turn, not just for the locked case, so the lock is off again when the last
        // case tests the mode alone.
        SSSetLock(grid, 3, 3, c.locked ? TRUE : FALSE);
        // Makes the target active first, so the click is on the active cell, as in the first half
        // of the test.
        SSSetActiveCell(grid, c.col, 3);
        Focus();
        Click(c.col, 3);
        EXPECT_EQ(Editor(), nullptr) << c.what;
        Key(Qt::Key_Escape);
    }
}

// The bill list's click handler puts the active cell on column 0; the second
// press of a double click makes the clicked cell active again before 0x501.
TEST_F(GridNotifications, ADoubleClickAfterAClickHandlerMovedTheActiveCellNamesTheClickedCell)
{
    MakeGrid();
    SS_CELLTYPE fixed;
    SSSetTypeStaticText(grid, &fixed, 73);
    SSSetCellType(grid, SS_ALL, SS_ALL, &fixed);
    // No cell has these coordinates, so the check below fails if SSM_DBLCLK never comes.
    std::pair<long, long> activeAtDouble{-1, -1};
    onNote = [&](const Note& n) {
        if (n.msg == SSM_CLICK)
            SSSetActiveCell(grid, 0, n.b);
        if (n.msg == SSM_DBLCLK) {
            activeAtDouble = {n.activeCol, n.activeRow};
            SSSetActiveCell(grid, 0, n.b);
        }
    };
    Focus();
    DoubleClick(3, 4);
    EXPECT_EQ(activeAtDouble, std::make_pair(3L, 4L));
    // The first press leaves the starting cell and its release clicks, after which the handler
    // goes to column 0. The second press therefore leaves again, back to (3,4), and only then
    // comes the double click.
    EXPECT_EQ(Sequence(), (std::vector<UINT>{SSM_LEAVECELL, SSM_CLICK, SSM_LEAVECELL, SSM_DBLCLK}))
        << "the second release is no click of its own";
    const Note* dbl = Find(SSM_DBLCLK);
    ASSERT_NE(dbl, nullptr);
    EXPECT_EQ(std::make_pair(dbl->a, dbl->b), std::make_pair(3L, 4L));
    EXPECT_EQ(Active(), std::make_pair(0L, 4L));
    EXPECT_EQ(Editor(), nullptr);
}

TEST_F(GridNotifications, LockedCellsNeitherEditNorAct)
{
    MakeGrid();
    SS_CELLTYPE button;
    SSSetTypeButton(grid, &button, SSB_PUSH, u"明细", 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x800000);
    SSSetCellType(grid, 3, 1, &button);
    SSSetLock(grid, 2, 1, TRUE);
    SSSetLock(grid, 3, 1, TRUE);
    Focus();
    DoubleClick(2, 1);
    EXPECT_EQ(Editor(), nullptr);
    notes.clear();
    Click(3, 1);
    // A locked button cell is still entered and clicked; only SSN_BUTTONCLICKED is held back.
    EXPECT_EQ(Sequence(), (std::vector<UINT>{SSM_LEAVECELL, SSM_CLICK}));

    SSSetLock(grid, SS_ALL, SS_ALL, TRUE); // the whole grid, view only
    EXPECT_TRUE(SSGetLock(grid, 4, 5));
    DoubleClick(4, 5);
    EXPECT_EQ(Editor(), nullptr);
    // Also lifts the lock put on (2,1) alone at the start: the call for the whole grid overrides
    // the locks of single cells.
    SSSetLock(grid, SS_ALL, SS_ALL, FALSE);
    EXPECT_FALSE(SSGetLock(grid, 2, 1)) << "unlocking the grid unlocks every cell";
}

TEST_F(GridNotifications, TheEditSelectionCall)
{
    MakeGrid();
    SSSetData(grid, 1, 1, u"12345");
    SSSetActiveCell(grid, 1, 1);
    Focus();
    struct Case {
        int start, length;
        DWORD from, to;
    };
    // For the five characters of "12345": start -1 puts the caret at the end, a length of 100 is
    // cut to 5, start 1 with length 2 selects 1 to 3, and length -1 selects from the start to the
    // end.
    const Case cases[] = {{-1, 0, 5, 5}, {0, 100, 0, 5}, {1, 2, 1, 3}, {2, -1, 2, 5}};
    for (const Case& c : cases) {
        // No key or click comes first: the call itself opens the editor.
        ASSERT_TRUE(SSSetEditSel(grid, c.start, c.length));
        ASSERT_NE(Editor(), nullptr);
        DWORD from = 0, to = 0;
        SendMessageW(Editor(), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        EXPECT_EQ(std::make_pair(from, to), std::make_pair(c.from, c.to)) << c.start << "," << c.length;
    }
    EXPECT_TRUE(notes.empty());
}

// A grid placed by a dialog template, on a screen that takes Enter in its
// PreTranslateMessage as the bill screens do: the key-down never reaches the
// grid, its key-up still does, and Tab still moves on through the dialog.
namespace {

constexpr int kGrid = 1290;
constexpr int kNext = 1291;

// Stands in for a screen with a grid: it counts the Enter presses it takes and records the grid's
// messages in order.
class BillScreen : public CDialog {
  public:
    std::vector<UINT> gridMessages;
    int entersTaken = 0;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Only Enter aimed at the grid is taken. Returning TRUE stops the message from being
        // dispatched, so the grid gets no key-down; other messages go on to the dialog's own key
        // handling.
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pMsg->hwnd == ::GetDlgItem(m_hWnd, kGrid)) {
            ++entersTaken;
            return TRUE;
        }
        return CDialog::PreTranslateMessage(pMsg);
    }

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Keeps the messages from 0x500 to 0x530 whose low word is the grid's id. WM_COMMAND is
        // outside that range, so the SSN_ codes are not recorded here. The message is still passed
        // on to the base class.
        if (message >= 0x500 && message <= 0x530 && LOWORD(wParam) == kGrid)
            gridMessages.push_back(message);
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

// The order of the items is the tab order, so Tab from the grid must reach the button kNext.
platform::DialogTemplate Screen()
{
    return {WS_POPUP | WS_VISIBLE | DS_SETFONT,
            0,
            0,
            0,
            240,
            160,
            u"单据",
            u"宋体",
            9,
            {
                {kGrid, SS_CLASSNAME, u"", WS_VISIBLE | WS_TABSTOP, 0, 4, 4, 200, 120},
                {kNext, u"BUTTON", u"保存", BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 4, 130, 40, 14},
            }};
}

} // namespace

TEST_F(GridNotifications, InADialogTheScreensPreTranslateAndTheDialogKeysSeeTheGridsKeys)
{
    BillScreen screen;
    ASSERT_TRUE(screen.CreateIndirect(Screen()));
    // This local grid hides the fixture's member, and MakeGrid is not called. The fixture's
    // helpers work on the member, so this test uses the coretest functions and the screen's own
    // record.
    HWND grid = ::GetDlgItem(screen.m_hWnd, kGrid);
    ASSERT_NE(grid, nullptr);
    SSSetMaxCols(grid, 3);
    SSSetMaxRows(grid, 5);
    ::SetFocus(grid);
    coretest::Pump();

    coretest::Type(grid, Qt::Key_Return);
    coretest::Pump();
    EXPECT_EQ(screen.entersTaken, 1);
    EXPECT_EQ(screen.gridMessages, (std::vector<UINT>{SSM_KEYUP})) << "the key-down the screen took still gives 0x515";
    long col = 0, row = 0;
    SSGetActiveCell(grid, &col, &row);
    EXPECT_EQ(std::make_pair(col, row), std::make_pair(1L, 1L)) << "the grid never saw the key-down";

    screen.gridMessages.clear();
    coretest::Type(grid, Qt::Key_Down);
    coretest::Pump();
    // Down is not taken by the screen, so the usual three messages arrive, in contrast to the lone
    // key-up after Enter.
    EXPECT_EQ(screen.gridMessages, (std::vector<UINT>{SSM_KEYDOWN, SSM_LEAVECELL, SSM_KEYUP}));

    coretest::Type(grid, Qt::Key_Tab);
    coretest::Pump();
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(screen.m_hWnd, kNext)) << "Tab is the dialog's";
    screen.DestroyWindow();
}

TEST_F(GridNotifications, HandlersMayDeleteRowsOrCloseTheGrid)
{
    MakeGrid(4, 3);
    const SS_CELLTYPE button = ButtonType(grid);
    SSSetCellType(grid, 3, SS_ALL, &button);
    onNote = [&](const Note& n) {
        if (n.msg == WM_COMMAND && n.code == SSN_BUTTONCLICKED) {
            long col = 0, row = 0;
            // The press has already made the clicked cell active, so its row is the button's row.
            SSGetActiveCell(grid, &col, &row);
            SSDelRowRange(grid, row, 1); // the "删除" button of a line
        }
    };
    Focus();
    Click(3, 3);
    EXPECT_EQ(SSGetMaxRows(grid), 2);
    // The row is deleted during the button's notification, yet the rest of the click still runs
    // and SSM_CLICK is sent last.
    EXPECT_EQ(Sequence().back(), SSM_CLICK);

    onNote = [&](const Note& n) {
        if (n.msg == SSM_LEAVECELL)
            SSSetMaxRows(grid, 1);
    };
    // The handler cuts the grid to one row while the active cell is on its way to (2,2). That row
    // is gone when the move completes, so the grid settles on (2,1).
    Click(2, 2);
    EXPECT_EQ(Active(), std::make_pair(2L, 1L)) << "the active cell stays within the rows left";

    onNote = [&](const Note& n) {
        if (n.msg == SSM_LEAVECELL)
            DestroyWindow(grid);
    };
    // Only a press is sent: the handler destroys the grid during SSM_LEAVECELL, which leaves no
    // window for a release. The grid must get through the rest of its press handling after its own
    // window is gone.
    coretest::Press(grid, CenterOf(1, 1));
    Pump();
    EXPECT_FALSE(IsWindow(grid));
}
