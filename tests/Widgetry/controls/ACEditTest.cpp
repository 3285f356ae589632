// The auto-complete edit and its list: which entries match, in what order,
// the keys that move through the list, the choice that lands in the field,
// and what hides the list.
#include "ButtonTestSupport.h"

#include <Widgetry/ACEdit.h>

#include <platform/FileSystem.h>
#include <platform/QtText.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using buttontest::Pump;

namespace {

// Identifies the field to its parent: the notes carry it in lParam, and NotePad drops those with
// another id.
constexpr int kEditId = 1501;
// Height of one list row in pixels. A list of n rows is n x 20 + 2 high, the 2 being its one-pixel
// frame above and below.
constexpr int kRowHeight = 20;

// A shown parent that writes down the auto-complete notes it gets.
class NotePad : public CWnd {
public:
    NotePad() { CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 100, 100, 420, 360, nullptr, nullptr); }
    // Note codes in the order they arrived. Tests clear it just before the step they look at,
    // because typing leaves notes as well.
    std::vector<WPARAM> notes;

protected:
    afx_msg LRESULT OnNote(WPARAM wParam, LPARAM lParam)
    {
        if (lParam == kEditId)
            notes.push_back(wParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NotePad, CWnd)
    ON_MESSAGE(WM_ACEDIT_NOTIFY, &NotePad::OnNote)
END_MESSAGE_MAP()

class ProbeEdit : public CACEdit {
public:
    using CACEdit::FindSepLeftPos;
    using CACEdit::FindSepRightPos;
    using CACEdit::m_EditText;
    using CACEdit::m_iMode;
    using CACEdit::m_Liste;
    using CACEdit::m_szDir;
    using CACEdit::SplitPath;
};

// A live edit field in a shown parent, ready to type into. The methods send the window messages a
// user's actions would cause and read back the text and the list.
struct EditRig {
    EditRig()
    {
        // For a child window the menu argument is its control id.
        HWND hwnd = ::CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 20, 20, 200,
                                      22, parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)),
                                      nullptr, nullptr);
        // Subclassing comes before Init, because Init depends on the kind of window it finds: on
        // one that is neither an edit nor a combo box, nothing auto-completes.
        edit.SubclassWindow(hwnd);
        edit.Init(u"输入货品名称或拼音首字母");
        // A field without the focus has its list hidden, so the tests need the focus here before
        // they type.
        edit.SetFocus();
    }
    void Search(std::initializer_list<const char16_t*> entries)
    {
        for (const char16_t* entry : entries)
            edit.AddSearchString(entry);
    }
    // As the user types: one WM_CHAR a character.
    void Type(const std::u16string& text)
    {
        for (char16_t c : text)
            edit.SendMessage(WM_CHAR, c, 0);
    }
    // Sends the key press alone, without a character or a release.
    void Key(UINT vk) { edit.SendMessage(WM_KEYDOWN, vk, 0); }
    CString Text() const
    {
        CString text;
        edit.GetWindowText(text);
        return text;
    }
    bool ListShown() const { return edit.m_Liste.IsWindowVisible() != FALSE; }
    // The scroll bar is the first child of the list window. It exists even when the list needs
    // none, so tests ask whether it is visible.
    HWND ListBar() const { return ::GetWindow(edit.m_Liste.GetSafeHwnd(), GW_CHILD); }
    CRect ListRect() const
    {
        CRect rc;
        edit.m_Liste.GetWindowRect(&rc);
        return rc;
    }
    // The shown entries in order, as the down key takes them over (it wraps round at the end).
    std::vector<CString> ShownEntries()
    {
        // Reading changes the field. The walk stops when the first entry comes round again, so it
        // ends with that entry selected and in the field. With the list hidden it returns nothing
        // and changes nothing.
        std::vector<CString> shown;
        // The guard ends the walk if the first entry never comes back; the lists in these tests
        // are far shorter than 40.
        for (int guard = 0; guard < 40 && ListShown(); ++guard) {
            Key(VK_DOWN);
            const CString now = Text();
            if (!shown.empty() && now == shown.front())
                break;
            shown.push_back(now);
        }
        return shown;
    }

    // The parent is declared before the field, so it exists when the constructor creates the
    // field's window and is destroyed after the field.
    NotePad parent;
    ProbeEdit edit;
};

std::vector<CString> Texts(std::initializer_list<const char16_t*> texts)
{
    std::vector<CString> out;
    for (const char16_t* t : texts)
        out.emplace_back(t);
    return out;
}

// Keeps the event loop turning until the condition holds or the time is up. The list's watch timer
// needs that; a plain sleep would keep it from firing. The condition is asked once more at the
// end, and that answer is the result.
bool RunUntil(const std::function<bool()>& done, int guardMs = 3000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < guardMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    return done();
}

} // namespace

TEST(ACEdit, TheTypedTextMatchesEntriesThatBeginWithIt)
{
    EditRig rig;
    // "xab" holds the typed text but does not begin with it, so it must stay out.
    rig.Search({u"xab", u"ABC", u"abd", u"b"});
    rig.Type(u"ab");
    ASSERT_TRUE(rig.ListShown());
    EXPECT_EQ(rig.ShownEntries(), Texts({u"ABC", u"abd"}));  // the search list's order, any case
    const CRect list = rig.ListRect();
    CRect field;
    rig.edit.GetWindowRect(&field);
    EXPECT_EQ(list.left, field.left);
    // The field is 22 pixels high, so the list starts one pixel below it.
    EXPECT_EQ(list.top, field.top + 23);
    EXPECT_EQ(list.Width(), field.Width());
    EXPECT_EQ(list.Height(), 2 * kRowHeight + 2);
    // The parent hears of the change and of the entry taken over.
    rig.parent.notes.clear();
    rig.Key(VK_DOWN);
    // Reading the entries above ended on "ABC", so this key takes over "abd". The parent hears of
    // the changed text first and of the entry second.
    EXPECT_EQ(rig.parent.notes, (std::vector<WPARAM>{ACEDIT_TEXT_CHANGED, ACEDIT_ENTRY_TAKEN}));

    rig.edit.SetWindowText(u"");
    rig.Type(u"q");
    EXPECT_FALSE(rig.ListShown()) << "nothing matches";
}

TEST(ACEdit, AnEmptySearchListShowsNoList)
{
    EditRig rig;
    rig.Type(u"a");
    EXPECT_FALSE(rig.ListShown());
    EXPECT_EQ(rig.Text(), CString(u"a"));
}

TEST(ACEdit, TenMatchesAtMostAndNoScrollBarForThem)
{
    EditRig rig;
    // Eleven entries, "itema" to "itemk", all match: one more than the list takes, so "itemj" is
    // the last one shown.
    for (int i = 0; i < 11; ++i)
        rig.edit.AddSearchString(CString(u"item") + CString(static_cast<char16_t>(u'a' + i)));
    rig.Type(u"it");
    ASSERT_TRUE(rig.ListShown());
    EXPECT_EQ(rig.ListRect().Height(), 10 * kRowHeight + 2);
    ASSERT_NE(rig.ListBar(), nullptr);
    // The bar is there but hidden, as ten matches fit into the ten rows.
    EXPECT_FALSE(::IsWindowVisible(rig.ListBar()));
    const std::vector<CString> shown = rig.ShownEntries();
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.back(), CString(u"itemj"));
}

TEST(ACEdit, TheWholeListOpensOnAnEmptyFieldAndPagesThroughIt)
{
    EditRig rig;
    rig.edit.SetMode(ACEDIT_MODE_OPEN_ON_KEY);
    // SetMode adds the list flag by itself to the mode it was given.
    EXPECT_EQ(rig.edit.m_iMode, ACEDIT_MODE_OPEN_ON_KEY | ACEDIT_MODE_LIST);
    // Fifteen entries, "ea" to "eo". The limit of ten is on the matches for a typed text; here the
    // whole list is kept, ten rows show and the bar reaches the rest.
    for (int i = 0; i < 15; ++i)
        rig.edit.AddSearchString(CString(u"e") + CString(static_cast<char16_t>(u'a' + i)));
    rig.Key(VK_UP);  // opens the list, takes nothing over
    ASSERT_TRUE(rig.ListShown());
    EXPECT_EQ(rig.Text(), CString(u""));
    EXPECT_EQ(rig.ListRect().Height(), 10 * kRowHeight + 2);
    ASSERT_NE(rig.ListBar(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(rig.ListBar()));

    struct Row {
        const char* name;
        UINT key;
        const char16_t* taken;
    };
    // The rows are one walk, each starting where the one before ended, so their order matters. A
    // page is ten rows: from no selection it lands on the tenth, "ej"; the next would pass the end
    // and stops at "eo", the fifteenth. Page up from there gives the fifth, "ee", then stops at
    // "ea". Single steps wrap round, pages do not.
    const Row rows[] = {
        {"page down from no selection", VK_NEXT, u"ej"},
        {"page down stops at the last", VK_NEXT, u"eo"},
        {"page down at the last stays", VK_NEXT, u"eo"},
        {"page up", VK_PRIOR, u"ee"},
        {"page up stops at the first", VK_PRIOR, u"ea"},
        {"up from the first wraps to the last", VK_UP, u"eo"},
        {"down from the last wraps to the first", VK_DOWN, u"ea"},
        {"end", VK_END, u"eo"},
        {"home", VK_HOME, u"ea"},
        {"down", VK_DOWN, u"eb"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        rig.Key(row.key);
        EXPECT_EQ(rig.Text(), CString(row.taken));
        EXPECT_TRUE(rig.ListShown());
    }
    // The caret stands at the end of the entry taken over.
    int start = -1;
    int end = -1;
    rig.edit.GetSel(start, end);
    // Start and end are equal, so nothing is selected and further typing goes on after "eb".
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 2);
    // Text taken from the list must count as an edit, although no character was typed.
    EXPECT_TRUE(rig.edit.GetModify());
}

TEST(ACEdit, LeftAndRightNeverReachTheList)
{
    EditRig rig;
    rig.Search({u"abc", u"abd"});
    rig.Type(u"ab");
    rig.Key(VK_DOWN);
    ASSERT_EQ(rig.Text(), CString(u"abc"));
    rig.Key(VK_LEFT);
    rig.Key(VK_RIGHT);
    EXPECT_TRUE(rig.ListShown());
    EXPECT_EQ(rig.Text(), CString(u"abc"));
    // One more step shows where the selection really is: had left or right moved it, this would
    // not lead from "abc" to "abd".
    rig.Key(VK_DOWN);
    EXPECT_EQ(rig.Text(), CString(u"abd")) << "the selection did not move";
}

TEST(ACEdit, ReturnAndEscapeCloseTheListBeforeTheDialogSeesThem)
{
    EditRig rig;
    rig.Search({u"abc"});
    // Both keys close the list, so the text is typed anew for each to open it again.
    for (UINT key : {VK_RETURN, VK_ESCAPE}) {
        SCOPED_TRACE(key);
        rig.edit.SetWindowText(u"");
        rig.Type(u"a");
        ASSERT_TRUE(rig.ListShown());
        MSG msg{};
        msg.hwnd = rig.edit.m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        // True means the key is used up here and goes no further. The same message sent again
        // finds the list closed and gets false, so that a dialog can still act on it.
        EXPECT_TRUE(rig.edit.PreTranslateMessage(&msg));
        EXPECT_FALSE(rig.ListShown());
        EXPECT_FALSE(rig.edit.PreTranslateMessage(&msg)) << "with the list closed the key goes on";
    }
}

TEST(ACEdit, FieldModeMatchesTheFirstTwoFieldsAndShowsTheSecond)
{
    EditRig rig;
    rig.edit.SetMode(ACEDIT_MODE_FIELDS);
    rig.edit.SetSeparator(u"\\", 0);
    // After SetSeparator m_iMode holds the separation mode alone, yet the rows below still expect
    // matching by fields. Do not tell the field mode from m_iMode.
    EXPECT_EQ(rig.edit.m_iMode, ACEDIT_MODE_SEPARATION);
    // A bar divides an entry into fields. The first two are searched and the second is what the
    // list shows and the field receives.
    rig.Search({u"P001|苹果|pg", u"X002|香蕉|xj", u"Q003|葡萄|pt", u"R004|苹果干|pgg"});

    struct Row {
        const char* name;
        const char16_t* typed;
        std::vector<CString> shown;
    };
    // The first two fields are searched as one text with the mark between them, so "3|葡" is found
    // in "Q003|葡萄". "pg" stands in third fields only; the list stays hidden and the walk returns
    // nothing.
    const Row rows[] = {
        {"anywhere in the second field", u"苹果", Texts({u"苹果", u"苹果干"})},
        {"in the first field, any case", u"x0", Texts({u"香蕉"})},
        {"across the field mark", u"3|葡", Texts({u"葡萄"})},
        {"the third field is not searched", u"pg", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Reading the entries left one of them in the field, so it is emptied before the next text
        // is typed.
        rig.edit.SetWindowText(u"");
        rig.Type(row.typed);
        EXPECT_EQ(rig.ShownEntries(), row.shown);
    }
}

TEST(ACEdit, SeparationModeMatchesAndReplacesTheFragmentAtTheCaret)
{
    EditRig rig;
    rig.edit.SetSeparator(u"\\", 0);
    rig.Search({u"cdef", u"zz", u"CDgh"});
    // The separator is a single backslash. The caret stands at the end, so the fragment is "cd",
    // and "ab" before it takes no part in the match.
    rig.Type(u"ab\\cd");
    ASSERT_TRUE(rig.ListShown());
    rig.Key(VK_DOWN);
    EXPECT_EQ(rig.Text(), CString(u"ab\\cdef"));
    // The step replaces the entry taken over before and leaves "ab\" alone. The matches are still
    // those for "cd", or "CDgh" would no longer be listed.
    rig.Key(VK_DOWN);
    EXPECT_EQ(rig.Text(), CString(u"ab\\CDgh"));

    // The bounds of the fragment around a position.
    rig.edit.m_EditText = u"ab\\cd\\ef";
    struct Row {
        const char* name;
        int at;
        int left;
        int right;
    };
    // In "ab\cd\ef" the backslashes stand at 2 and 5 and the length is 8. The left bound is the
    // place after the nearest separator before the position, or 0; the right bound is the next
    // separator, or the length. Position 4 thus gives 3 and 5, and 20 is taken as the last
    // fragment.
    const Row rows[] = {
        {"middle fragment", 4, 3, 5},
        {"first fragment", 1, 0, 2},
        {"past the end", 20, 6, 8},
        {"before the start", -1, 0, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rig.edit.FindSepLeftPos(row.at), row.left);
        // The right search gets 0 for the row with -1, so a negative position is tried on the left
        // search alone.
        EXPECT_EQ(rig.edit.FindSepRightPos(row.at < 0 ? 0 : row.at), row.right);
    }
}

TEST(ACEdit, APrefixCharacterIsMatchedInFrontOfEveryEntry)
{
    EditRig rig;
    rig.edit.SetSeparator(u" ", u'@');
    rig.Search({u"alice", u"bob", u"albert"});
    // The fragment is "@al". It is compared with the entries as if the prefix stood before them,
    // so "alice" and "albert" match though they are stored without it.
    rig.Type(u"hi @al");
    ASSERT_TRUE(rig.ListShown());
    rig.Key(VK_DOWN);
    EXPECT_EQ(rig.Text(), CString(u"hi @alice"));  // the fragment after the prefix is replaced
    rig.edit.SetWindowText(u"");
    rig.Type(u"al");
    EXPECT_FALSE(rig.ListShown()) << "without the prefix nothing begins with it";
}

TEST(ACEdit, AClickedEntryIsTakenOverAndTheListCloses)
{
    EditRig rig;
    rig.Search({u"one", u"only", u"open"});
    rig.Type(u"o");
    ASSERT_TRUE(rig.ListShown());
    HWND list = rig.edit.m_Liste.GetSafeHwnd();
    // Typing has already sent notes; clearing them leaves those of the click.
    rig.parent.notes.clear();
    ::SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(30, kRowHeight + 5));  // follows the mouse
    ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 2 * kRowHeight + 5));
    // With rows 20 high, y = 45 is the third row. The move before had selected the second, so the
    // click goes by its own position and not by the selection.
    EXPECT_EQ(rig.Text(), CString(u"open"));
    EXPECT_FALSE(rig.ListShown());
    EXPECT_EQ(rig.parent.notes, (std::vector<WPARAM>{ACEDIT_TEXT_CHANGED, ACEDIT_ENTRY_TAKEN}));

    // Below the last row: nothing.
    rig.edit.SetWindowText(u"");
    rig.Type(u"on");
    ASSERT_TRUE(rig.ListShown());
    ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 2 * kRowHeight + 1));
    // "on" leaves two rows, which cover y from 0 to 39. The press at 41 is below them and must
    // neither take an entry nor close the list.
    EXPECT_TRUE(rig.ListShown());
    EXPECT_EQ(rig.Text(), CString(u"on"));
}

TEST(ACEdit, WhatHidesTheList)
{
    EditRig rig;
    rig.Search({u"abc"});
    struct Row {
        const char* name;
        std::function<void()> act;
    };
    // The handle is taken once and used in later passes: hiding the list does not destroy its
    // window.
    HWND list = rig.edit.m_Liste.GetSafeHwnd();
    const Row rows[] = {
        {"right button in the list", [&] { ::SendMessageW(list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 5)); }},
        {"escape in the list", [&] { ::SendMessageW(list, WM_KEYDOWN, VK_ESCAPE, 0); }},
        {"the field loses the focus", [&] { rig.parent.SetFocus(); }},
        {"the dialog moves", [&] { rig.parent.SetWindowPos(nullptr, 130, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // One of the rows moves the focus to the parent, so it is set again before each pass;
        // without it the list would not stay open.
        rig.edit.SetFocus();
        rig.edit.SetWindowText(u"");
        rig.Type(u"a");
        ASSERT_TRUE(rig.ListShown());
        row.act();
        // Waits with the event loop running, since the loss of focus and the move of the dialog
        // are noticed by a timer and not at once.
        EXPECT_TRUE(RunUntil([&] { return !rig.ListShown(); })) << "the watch timer notices within its period";
    }
}

// The program losing the activation, and gaining it again, as Qt reports it.
TEST(ACEdit, AnActivationChangeOfTheProgramHidesTheList)
{
    EditRig rig;
    rig.Search({u"abc"});
    // Reports the active state before a list is open, so that both passes of the loop are real
    // changes: to inactive and back to active.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    for (Qt::ApplicationState state : {Qt::ApplicationInactive, Qt::ApplicationActive}) {
        SCOPED_TRACE(static_cast<int>(state));
        rig.edit.SetFocus();
        rig.edit.SetWindowText(u"");
        rig.Type(u"a");
        ASSERT_TRUE(rig.ListShown());
        emit qApp->applicationStateChanged(state);
        // No waiting here: the list must be gone by the time the signal returns.
        EXPECT_FALSE(rig.ListShown());
    }
}

TEST(ACEdit, TheListIsSortedWithoutRegardToCase)
{
    EditRig rig;
    // No length is passed. This array ends with an empty text and the one below with nullptr.
    CString entries[] = {u"beta", u"Alpha", u"gamma", u"alps", u""};
    rig.edit.AddSearchStrings(entries);
    rig.Type(u"a");
    EXPECT_EQ(rig.ShownEntries(), Texts({u"Alpha", u"alps"}));
    LPCWSTR more[] = {u"b2", u"B1", nullptr};
    rig.edit.AddSearchStrings(more);  // replaces the list
    rig.edit.SetWindowText(u"");
    rig.Type(u"b");
    // "beta" from the first array begins with the typed letter too; that it is missing shows that
    // the second call replaced the entries and did not add to them.
    EXPECT_EQ(rig.ShownEntries(), Texts({u"B1", u"b2"}));
}

TEST(ACEdit, PathModeReadsAFolderOnceWhileItStaysTheSame)
{
    QTemporaryDir dir;
    // Empty files are enough, as only their names are listed. Both begin with the letter typed
    // later.
    for (const char* name : {"apple.txt", "apricot.txt"}) {
        QFile file(QDir(dir.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    CString folder = FromQString(dir.path());
    // Qt writes paths with forward slashes, while path mode is given backslashes here.
    folder.Replace(u"/", u"\\");
    EditRig rig;
    rig.edit.SetMode(ACEDIT_MODE_PATH);
    rig.edit.SetWindowText(folder + u"\\");  // a folder that is there: it is read
    // The text now goes on past the folder, so the names in it are filtered by "a". The list shows
    // whole paths.
    rig.edit.SetWindowText(folder + u"\\a");
    ASSERT_TRUE(rig.ListShown());
    const CString apple = folder + u"\\apple.txt";
    const CString apricot = folder + u"\\apricot.txt";
    EXPECT_EQ(rig.ShownEntries(), Texts({apple.GetString(), apricot.GetString()}));

    // A third file that would match as well. It appears after the folder was read, so it tells a
    // fresh reading from the kept one.
    QFile later(QDir(dir.path()).filePath(QStringLiteral("avocado.txt")));
    ASSERT_TRUE(later.open(QIODevice::WriteOnly));
    later.close();
    CString sameFolder = folder + u"\\";
    sameFolder.MakeUpper();  // the same folder, spelt in other letters
    // Where the file system tells letter case apart, the upper-case path does not exist, and the
    // test goes on with the plain spelling.
    if (_waccess(sameFolder, 0) != 0)
        sameFolder = folder + u"\\";
    rig.edit.SetWindowText(sameFolder);
    rig.edit.SetWindowText(folder + u"\\a");
    // Three entries would mean the folder was read again.
    EXPECT_EQ(rig.ShownEntries().size(), 2u) << "the folder was not read again";
}

TEST(ACEdit, PathPartsThatDoNotFitAreCut)
{
    EditRig rig;
    // The folder part comes to 1 + 40 x 11 = 441 characters, well past the buffer, so SplitPath
    // has to cut it and still end it with a zero.
    CString longPath = u"\\";
    for (int i = 0; i < 40; ++i)
        longPath += u"abcdefghij\\";
    longPath += u"name.ext";
    rig.edit.SplitPath(longPath);
    EXPECT_EQ(std::u16string(rig.edit.m_szDir).size(), 255u);  // the buffer holds 256 with its zero
    rig.edit.SetMode(ACEDIT_MODE_PATH);
    // The long path also goes through the whole path mode, where it must not open a list.
    rig.edit.SetWindowText(longPath);  // a folder that is not there: nothing to read
    EXPECT_FALSE(rig.ListShown());
}

TEST(ACEdit, TheListPaintsTheSelectedRowInTheHighlightColours)
{
    EditRig rig;
    rig.Search({u"one", u"only", u"open"});
    rig.Type(u"o");
    ASSERT_TRUE(rig.ListShown());
    HWND list = rig.edit.m_Liste.GetSafeHwnd();
    ::SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(30, kRowHeight + 5));  // the second row
    // The pixels are read straight from the window, so the new selection has to be painted first.
    buttontest::RepaintNow(list);
    const int across = rig.ListRect().Width() / 2;
    struct Row {
        const char* name;
        int x, y;
        int colour;
        bool frame;  // read through the window DC: the frame is the window's 1-pixel band
    };
    // The second row covers y from 20 to 39, so the samples at 21 and 22 lie in it and the one at
    // y = 2 lies in the first row. The sample halfway across shows that the highlight does not end
    // with the text.
    const Row rows[] = {
        {"selected row, from its left edge", 1, kRowHeight + 2, COLOR_HIGHLIGHT, false},
        {"selected row, across", across, kRowHeight + 1, COLOR_HIGHLIGHT, false},
        {"other row", 1, 2, COLOR_WINDOW, false},
        {"the frame", 0, 2, COLOR_WINDOWTEXT, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A window DC counts from the window's corner, the other from the client area inside the
        // frame. That is why x = 0 is the frame in one and x = 1 is row background in the other.
        HDC dc = row.frame ? ::GetWindowDC(list) : ::GetDC(list);
        EXPECT_EQ(::GetPixel(dc, row.x, row.y), ::GetSysColor(row.colour));
        ::ReleaseDC(list, dc);
    }
}

TEST(ACEdit, OnAComboBoxTheFieldIsItsEdit)
{
    NotePad parent;
    HWND hwnd = ::CreateWindowExW(0, u"COMBOBOX", u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN, 20, 20, 200,
                                  200, parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), nullptr,
                                  nullptr);
    ProbeEdit combo;
    combo.SubclassWindow(hwnd);
    combo.Init(u"");
    // The first child of a drop-down combo box is its edit; the characters and keys below are sent
    // to it and not to the combo box.
    HWND field = ::GetWindow(hwnd, GW_CHILD);
    ASSERT_NE(field, nullptr);
    // AddString fills the combo box's own list and selects nothing, while AddSearchString fills
    // the auto-complete list. The two are kept apart.
    EXPECT_EQ(combo.AddString(u"下拉项"), 0);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    combo.AddSearchString(u"alpha");
    combo.AddSearchString(u"alps");
    combo.SetFocus();
    for (char16_t c : std::u16string(u"al"))
        ::SendMessageW(field, WM_CHAR, c, 0);
    ASSERT_TRUE(combo.m_Liste.IsWindowVisible());

    // The combo box's edit gets the keys; the field sees them first.
    MSG down{};
    down.hwnd = field;
    down.message = WM_KEYDOWN;
    down.wParam = VK_DOWN;
    // The message names the inner edit as its window, yet the combo object must recognise it, use
    // the key and take over the entry.
    EXPECT_TRUE(combo.PreTranslateMessage(&down));
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(text, CString(u"alpha"));
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Five is the length of "alpha": the caret stands at its end with nothing selected.
    EXPECT_EQ(start, 5u);
    EXPECT_EQ(end, 5u);
    EXPECT_EQ(parent.notes.back(), ACEDIT_ENTRY_TAKEN);

    // Its own list opening closes ours.
    combo.ShowDropDown(TRUE);
    // Two lists under one field must not be open together.
    EXPECT_FALSE(combo.m_Liste.IsWindowVisible());
    combo.ShowDropDown(FALSE);
}

TEST(ACEdit, BeforeInitNothingAutoCompletes)
{
    NotePad parent;
    HWND hwnd = ::CreateWindowExW(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE, 20, 20, 200, 20, parent.m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), nullptr, nullptr);
    ProbeEdit other;
    other.SubclassWindow(hwnd);
    // Init finds a window it cannot serve. The combo box calls must then answer -1 and the down
    // key must open nothing, even with an entry stored.
    other.Init(u"");  // neither an edit nor a combo box
    other.AddSearchString(u"abc");
    EXPECT_EQ(other.AddString(u"x"), -1);
    EXPECT_EQ(other.GetCurSel(), -1);
    EXPECT_EQ(other.FindString(-1, u"x"), -1);
    other.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_FALSE(other.m_Liste.IsWindowVisible());
}

TEST(ACEdit, TheScrollBarMovesTheRowsWithinTheList)
{
    EditRig rig;
    rig.edit.SetMode(ACEDIT_MODE_OPEN_ON_KEY);
    for (int i = 0; i < 15; ++i)
        rig.edit.AddSearchString(CString(u"e") + CString(static_cast<char16_t>(u'a' + i)));
    rig.Key(VK_DOWN);
    ASSERT_TRUE(rig.ListShown());
    HWND list = rig.edit.m_Liste.GetSafeHwnd();
    HWND bar = rig.ListBar();
    struct Row {
        const char* name;
        UINT code;
        int pos;
        int top;
    };
    // Fifteen rows with ten in view leave first rows from 0 to 5. The steps build on each other:
    // the page down stops at 5, a thumb at 40 is held at 5, and the page up from 2 stops at 0. The
    // position counts for the thumb rows alone.
    const Row rows[] = {
        {"page down stops at the last full page", SB_PAGEDOWN, 0, 5},
        {"line up", SB_LINEUP, 0, 4},
        {"line down", SB_LINEDOWN, 0, 5},
        {"line down at the end", SB_LINEDOWN, 0, 5},
        {"thumb beyond the end", SB_THUMBTRACK, 40, 5},
        {"thumb", SB_THUMBTRACK, 2, 2},
        {"page up", SB_PAGEUP, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ::SendMessageW(list, WM_VSCROLL, MAKEWPARAM(row.code, row.pos), reinterpret_cast<LPARAM>(bar));
        // SB_CTL, because the bar is a control of its own and not part of the list window's frame.
        EXPECT_EQ(::GetScrollPos(bar, SB_CTL), row.top);
    }
    // The row under the mouse counts from the first row shown.
    ::SendMessageW(list, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 5), reinterpret_cast<LPARAM>(bar));
    ::SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(30, 5));
    // With the sixth entry, "ef", at the top, the mouse at y = 5 selects it, and one step down
    // gives "eg". Counted from the start of the list the mouse would have selected "ea".
    rig.Key(VK_DOWN);
    EXPECT_EQ(rig.Text(), CString(u"eg"));
}

TEST(ACEdit, TheGripAndTheSmallestSize)
{
    EditRig rig;
    rig.Search({u"one", u"only", u"open"});
    rig.Type(u"o");
    HWND list = rig.edit.m_Liste.GetSafeHwnd();
    const CRect window = rig.ListRect();
    // WM_NCHITTEST takes screen coordinates, hence the window rectangle. The corner at the lower
    // right answers as a sizing border, so Windows lets the user drag it.
    EXPECT_EQ(::SendMessageW(list, WM_NCHITTEST, 0, MAKELPARAM(window.right - 3, window.bottom - 3)), HTBOTTOMRIGHT);
    EXPECT_EQ(::SendMessageW(list, WM_NCHITTEST, 0, MAKELPARAM(window.left + 3, window.top + 3)), HTCLIENT);

    struct Row {
        const char* name;
        const char16_t* typed;
        int height;
    };
    // The frame, two scroll arrows and a thumb (8 + 2 x 17 + 17), unless all rows need less.
    const Row rows[] = {{"three rows", u"o", 59}, {"two rows", u"on", 2 * kRowHeight + 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        rig.edit.SetWindowText(u"");
        rig.Type(row.typed);
        MINMAXINFO info{};
        ::SendMessageW(list, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        // The lesser of the two heights counts: three rows need 3 x 20 + 2 = 62, more than 59, so
        // 59 holds; two rows need 42, so 42 holds.
        EXPECT_EQ(info.ptMinTrackSize.y, row.height);
        // The same width as the rig gives its field.
        EXPECT_EQ(info.ptMinTrackSize.x, 200);
    }
}
