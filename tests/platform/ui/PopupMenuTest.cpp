// Popup menus as the layer tracks them: the order of what the owner and a
// subclass of the menu window hear, the choice returned or posted, EndMenu,
// the keys, the letters and the rest that opens a submenu.
#include "MenuTestSupport.h"

#include <string>
#include <utility>

using namespace menutest;

namespace {

// Who heard what: 'o' the owner, 'm' a menu window's subclass.
using Journal = std::vector<std::pair<char, UINT>>;

// A window procedure is a plain function without room for context, so the recording one reaches
// the running test's journal through this pointer.
Journal* g_journal = nullptr;
// The procedure that was replaced; RecordingSubclass has to forward to it for the menu window to
// go on working.
WNDPROC g_classProc = nullptr;

LRESULT RecordingSubclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The entry is written before forwarding, so whatever the original procedure triggers is
    // journalled after its cause: WM_PAINT comes before the WM_DRAWITEM the owner hears. An entry
    // keeps only the message number, not wParam, so hiding needs a number of its own to differ
    // from showing.
    if (g_journal)
        g_journal->emplace_back('m', msg == WM_SHOWWINDOW && !wParam ? 0xF0000 : msg);
    return CallWindowProcW(g_classProc, hwnd, msg, wParam, lParam);
}

// Subclasses the menu window the first time the owner measures an item: the
// earliest a window procedure can be replaced without a hook.
void SubclassAtFirstMeasure(Probe& owner, Journal* journal)
{
    // The handler keeps the journal pointer, so the journal has to outlive the tracking. Messages
    // other than WM_MEASUREITEM are noted and then declined by returning false.
    owner.handle = [journal](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT* result) {
        journal->emplace_back('o', msg);
        if (msg == WM_INITMENUPOPUP && FindWindowW(u"#32768", nullptr))
            journal->emplace_back('o', 0xBAD); // the window must not exist yet
        if (msg != WM_MEASUREITEM)
            return false;
        HWND menu = FindWindowW(u"#32768", nullptr);
        // The measure message comes once per owner-drawn item. Without this comparison the second
        // one would store RecordingSubclass as its own predecessor, and forwarding would recurse
        // without end.
        if (menu && reinterpret_cast<WNDPROC>(GetWindowLongPtrW(menu, GWLP_WNDPROC)) != &RecordingSubclass)
            g_classProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(menu, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingSubclass)));
        auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        // Owner-drawn items get their size from this answer: 80 by 20 each.
        mi->itemWidth = 80;
        mi->itemHeight = 20;
        *result = TRUE;
        return true;
    };
}

// Keeps the order and the repeats of the entries that match, so two measured items stay two
// entries.
Journal Only(const Journal& all, std::initializer_list<UINT> wanted)
{
    Journal out;
    for (const auto& entry : all)
        if (std::find(wanted.begin(), wanted.end(), entry.second) != wanted.end())
            out.push_back(entry);
    return out;
}

constexpr UINT kHidden = 0xF0000; // WM_SHOWWINDOW with wParam 0, as journalled
constexpr int kSubmenuRestMs = 400;

} // namespace

TEST_F(PopupMenu, TheOwnerAndTheMenuWindowHearTheLoopInOrder)
{
    Journal journal;
    // Must be set before tracking starts, since the subclass records nothing while the pointer is
    // null.
    g_journal = &journal;
    SubclassAtFirstMeasure(owner, &journal);
    HMENU menu = CreatePopupMenu();
    // Owner-drawn items make the owner hear WM_MEASUREITEM and WM_DRAWITEM, once per item; the two
    // items account for the pairs in the expected opening.
    AppendMenuW(menu, MF_OWNERDRAW, 1, reinterpret_cast<LPCWSTR>(0x11));
    AppendMenuW(menu, MF_OWNERDRAW, 2, reinterpret_cast<LPCWSTR>(0x12));
    Journal shown;
    EXPECT_EQ(Track(menu, TPM_LEFTBUTTON,
                    [&] {
                        // The journal is copied before the click, which would add messages of its
                        // own to the opening sequence.
                        shown = journal;
                        ClickItem(menu, 1);
                    }),
              TRUE);
    // The command is posted, not sent, so it may arrive only after Track has returned; the closing
    // sequence is complete once it is there.
    ASSERT_TRUE(RunUntil([&] { return owner.Count(WM_COMMAND) == 1; }));
    DestroyMenu(menu);

    // Messages outside this list are ignored, so unrelated traffic cannot break the comparison.
    // 0xBAD is in it so that a menu window existing too early shows up as a mismatch.
    const std::initializer_list<UINT> watched = {WM_ENTERMENULOOP,   WM_INITMENUPOPUP,     WM_MEASUREITEM,
                                                 MN_SIZEWINDOW,      WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED,
                                                 WM_SHOWWINDOW,      WM_NCPAINT,           WM_ERASEBKGND,
                                                 WM_PAINT,           WM_DRAWITEM,          kHidden,
                                                 WM_UNINITMENUPOPUP, WM_DESTROY,           WM_NCDESTROY,
                                                 WM_EXITMENULOOP,    WM_COMMAND,           0xBAD};
    const Journal opening = {
        {'o', WM_ENTERMENULOOP},    {'o', WM_INITMENUPOPUP}, {'o', WM_MEASUREITEM},
        {'o', WM_MEASUREITEM},      {'m', MN_SIZEWINDOW},    {'m', WM_WINDOWPOSCHANGING},
        {'m', WM_WINDOWPOSCHANGED}, {'m', WM_SHOWWINDOW},    {'m', WM_NCPAINT},
        {'m', WM_ERASEBKGND},       {'m', WM_PAINT},         {'o', WM_DRAWITEM},
        {'o', WM_DRAWITEM},
    };
    EXPECT_EQ(Only(shown, watched), opening) << "the menu as it is first shown";

    const Journal all = Only(journal, watched);
    // Takes the last six entries. The minimum keeps the start iterator inside a shorter journal,
    // so too few messages fail the comparison instead of reading before the beginning.
    const Journal closing(all.end() - std::min<std::ptrdiff_t>(6, static_cast<std::ptrdiff_t>(all.size())), all.end());
    const Journal expected = {
        {'m', kHidden},      {'o', WM_UNINITMENUPOPUP}, {'m', WM_DESTROY},
        {'m', WM_NCDESTROY}, {'o', WM_EXITMENULOOP},    {'o', WM_COMMAND},
    };
    EXPECT_EQ(closing, expected) << "hidden, told, destroyed; the choice posted after the loop";
    // The click went to position 1, which holds id 2.
    EXPECT_EQ(LOWORD(owner.Last(WM_COMMAND)->wParam), 2);
}

TEST_F(PopupMenu, TheChoiceIsReturnedOrPostedAndNoNotifyTellsNothing)
{
    struct Case {
        const char* name;
        UINT flags;
        // With TPM_RETURNCMD this is the id of the chosen item, otherwise just TRUE for success.
        BOOL answer;
        int posted; // WM_COMMAND messages after the loop
        int told;   // WM_INITMENUPOPUP messages
    };
    const Case cases[] = {
        {"returned", TPM_RETURNCMD, 11, 0, 1},
        {"posted", 0, TRUE, 1, 1},
        {"no notify", TPM_NONOTIFY, TRUE, 0, 0},
        {"returned, no notify", TPM_RETURNCMD | TPM_NONOTIFY, 11, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, 10, u"新建");
        AppendMenuW(menu, MF_STRING, 11, u"打开");
        // The owner probe is shared by the cases, so its record is emptied before the counts of
        // this one.
        owner.Clear();
        EXPECT_EQ(Track(menu, c.flags, [&] { ClickItem(menu, 1); }), c.answer);
        // A posted command is seen only once messages are pumped; without this the expected zeros
        // would prove nothing.
        Pump();
        EXPECT_EQ(owner.Count(WM_COMMAND), c.posted);
        EXPECT_EQ(owner.Count(WM_INITMENUPOPUP), c.told);
        if (c.posted) {
            // The low word is the id of position 1; a high word of 0 marks a command that came
            // from a menu.
            EXPECT_EQ(owner.Last(WM_COMMAND)->wParam, MAKEWPARAM(11, 0));
        }
        DestroyMenu(menu);
    }
}

TEST_F(PopupMenu, EndMenuClosesEveryLevelAndChoosesNothing)
{
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, 20, u"子项");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"更多");
    std::size_t open = 0;
    EXPECT_EQ(Track(menu, 0,
                    [&] {
                        // Down selects the popup item and Right opens its submenu, so EndMenu is
                        // called with two levels open.
                        Key(Qt::Key_Down);
                        Key(Qt::Key_Right);
                        open = MenuWindows(Owner()).size();
                        EXPECT_TRUE(EndMenu());
                    }),
              TRUE);
    EXPECT_EQ(open, 2u);
    // One WM_UNINITMENUPOPUP for each of the two levels.
    EXPECT_EQ(owner.Count(WM_UNINITMENUPOPUP), 2);
    EXPECT_EQ(FindWindowW(u"#32768", nullptr), nullptr);
    // Lets a wrongly posted command arrive before its absence is checked.
    Pump();
    EXPECT_EQ(owner.Count(WM_COMMAND), 0);
    EXPECT_TRUE(EndMenu()) << "with no menu open it does nothing";
    DestroyMenu(menu);
}

TEST_F(PopupMenu, KeysReachTheDeepestMenuWindowAndStopOnAGrayedItem)
{
    Journal journal;
    g_journal = &journal;
    SubclassAtFirstMeasure(owner, &journal);
    // 一 (owner-drawn, so the subclass is attached), a separator, 二 grayed, 三.
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_OWNERDRAW, 1, nullptr);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 2, u"二");
    AppendMenuW(menu, MF_STRING, 3, u"三");
    // These point into owner.seen, so they hold only while no further message is recorded; they
    // are collected after the loop and used before the menu is destroyed.
    std::vector<const Seen*> selects;
    // The first Down selects 1, the second skips the separator and lands on grayed 2, where Return
    // does nothing and leaves the menu open. The third Down reaches 3 and the last Return chooses
    // it: three selections from five keys.
    const BOOL chosen = Track(menu, TPM_RETURNCMD, [&] {
        Key(Qt::Key_Down);
        Key(Qt::Key_Down);
        Key(Qt::Key_Return); // the grayed item: nothing
        Key(Qt::Key_Down);
        Key(Qt::Key_Return);
    });
    EXPECT_EQ(chosen, 3);
    // When a menu closes, the owner gets a last WM_MENUSELECT with lParam 0; it selects nothing
    // and is left out.
    for (const Seen& s : owner.seen)
        if (s.msg == WM_MENUSELECT && s.lParam)
            selects.push_back(&s);
    ASSERT_EQ(selects.size(), 3u);
    EXPECT_EQ(LOWORD(selects[1]->wParam), 2) << "over the separator onto the grayed item";
    EXPECT_EQ(HIWORD(selects[1]->wParam), MF_GRAYED | MF_HILITE) << "by key: no MF_MOUSESELECT";
    EXPECT_EQ(static_cast<int>(Only(journal, {WM_KEYDOWN}).size()), 5) << "each key a WM_KEYDOWN of the menu window";
    DestroyMenu(menu);
}

TEST_F(PopupMenu, LettersChooseByTheirAmpersandElseTheOwnerAnswersMenuChar)
{
    // Down first selects 打开; Enter after the letters chooses what is selected
    // then, if the menu is still open.
    struct Case {
        const char* name;
        QString letters;
        bool asksOwner;
        LRESULT answer; // to WM_MENUCHAR
        BOOL chosen;
    };
    // With "ss" the first press goes from 打开 to 11 and the second to 12, which Enter then chooses.
    // With "mz" the first letter opens the submenu and the second chooses 20 there. In the owner's
    // answers the low word is a position: 1 executes id 11, 3 selects id 13 for Enter to choose,
    // and closing chooses nothing, hence 0.
    const Case cases[] = {
        {"the marked letter", QStringLiteral("o"), false, 0, 10},
        {"either case", QStringLiteral("O"), false, 0, 10},
        {"into a submenu and on", QStringLiteral("mz"), false, 0, 20},
        {"two items share it: each press selects the next", QStringLiteral("ss"), false, 0, 12},
        {"a doubled ampersand marks nothing; ignored", QStringLiteral("x"), true, MAKELRESULT(0, MNC_IGNORE), 10},
        {"owner: execute", QStringLiteral("q"), true, MAKELRESULT(1, MNC_EXECUTE), 11},
        {"owner: select", QStringLiteral("q"), true, MAKELRESULT(3, MNC_SELECT), 13},
        {"owner: close", QStringLiteral("q"), true, MAKELRESULT(0, MNC_CLOSE), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HMENU menu = CreatePopupMenu();
        HMENU sub = CreatePopupMenu();
        AppendMenuW(sub, MF_STRING, 20, u"&Zoom");
        AppendMenuW(menu, MF_STRING, 10, u"&Open");
        AppendMenuW(menu, MF_STRING, 11, u"&Save");
        AppendMenuW(menu, MF_STRING, 12, u"&Send");
        AppendMenuW(menu, MF_STRING, 13, u"A&&x");
        AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"&More");
        std::vector<Seen> menuChars;
        // The handler refers to this iteration's case and list, so it must not outlive the
        // iteration.
        owner.handle = [&](HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
            if (msg != WM_MENUCHAR)
                return false;
            menuChars.push_back({nullptr, msg, wp, lp});
            *result = c.answer;
            return true;
        };
        const BOOL chosen = Track(menu, TPM_RETURNCMD, [&] {
            Key(Qt::Key_Down);
            // The deepest window is looked up again for each letter, because one letter may open
            // the submenu that the next has to reach.
            for (QChar letter : c.letters)
                Type(MenuWindows(Owner()).back(), letter.toUpper().unicode(), QString(letter));
            Type(MenuWindows(Owner()).back(), Qt::Key_Return);
            // Ends the loop should the keys have left the menu open, so that Track returns in
            // every case.
            EndMenu();
        });
        // Detached before the locals it refers to go out of scope.
        owner.handle = nullptr;
        EXPECT_EQ(chosen, c.chosen);
        ASSERT_EQ(menuChars.size(), c.asksOwner ? 1u : 0u);
        if (c.asksOwner) {
            // The owner gets the character as typed, in lower case here, not the upper-case key
            // code that was sent with it.
            EXPECT_EQ(menuChars[0].wParam, MAKEWPARAM(c.letters[0].unicode(), MF_POPUP));
            EXPECT_EQ(reinterpret_cast<HMENU>(menuChars[0].lParam), menu);
        }
        owner.Clear();
        DestroyMenu(menu);
    }
}

TEST_F(PopupMenu, ASubmenuOpensAfterTheMouseRestsOnItsItem)
{
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    HMENU grayedSub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, 20, u"子项");
    AppendMenuW(grayedSub, MF_STRING, 30, u"灰");
    AppendMenuW(menu, MF_STRING, 10, u"命令");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"更多");
    AppendMenuW(menu, MF_POPUP | MF_GRAYED, reinterpret_cast<UINT_PTR>(grayedSub), u"灰色");
    // Each flag starts as the opposite of what is expected, so the test fails if the callback
    // never runs.
    bool openAtOnce = true;
    bool openedAfterRest = false;
    bool closedByCommandItem = false;
    bool grayedOpened = true;
    Track(menu, TPM_RETURNCMD, [&] {
        Hover(menu, 1);
        // Read straight after the hover, before the event loop can run a timer; the wait that
        // follows is what lets the submenu open.
        openAtOnce = WindowOfMenu(Owner(), sub) != nullptr;
        openedAfterRest = RunUntil([&] { return WindowOfMenu(Owner(), sub) != nullptr; });
        // Going back to the command item closes the submenu without a wait. Only the top window is
        // left then, so a second one in the next step could only be the grayed item's submenu.
        Hover(menu, 0);
        closedByCommandItem = WindowOfMenu(Owner(), sub) == nullptr;
        Hover(menu, 2);
        // The timer a popup item starts opens nothing for a grayed one.
        grayedOpened = RunUntil([&] { return MenuWindows(Owner()).size() > 1; }, 2 * kSubmenuRestMs);
        EndMenu();
    });
    EXPECT_FALSE(openAtOnce) << "hovering alone selects";
    EXPECT_TRUE(openedAfterRest);
    EXPECT_TRUE(closedByCommandItem);
    EXPECT_FALSE(grayedOpened);
    // Both submenus are attached to items, so they are destroyed along with the menu.
    DestroyMenu(menu);
}

TEST_F(PopupMenu, TheEditsContextMenuIsALayerPopup)
{
    HWND edit = CreateWindowExW(0, u"EDIT", u"abcd", WS_CHILD | WS_VISIBLE, 10, 10, 120, 24, Owner(), nullptr, nullptr,
                                nullptr);
    ASSERT_NE(edit, nullptr);
    // Starts with an empty selection at 1, so a final selection of 0 to 4 can only come from the
    // menu's choice.
    SendMessageW(edit, EM_SETSEL, 1, 1);
    HWND menuWindow = nullptr;
    HWND menuOwner = nullptr;
    // The SendMessageW below does not return until the menu is closed, so the click is queued
    // beforehand and runs inside the menu's own loop.
    QTimer::singleShot(0, [&] {
        menuWindow = FindWindowW(u"#32768", nullptr);
        menuOwner = GetWindow(menuWindow, GW_OWNER);
        // The edit builds this menu itself, so the test gets the handle by asking the menu window
        // for it.
        const auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
        ClickItem(menu, GetMenuItemCount(menu) - 1); // 全选
    });
    SendMessageW(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), MAKELPARAM(60, 60));
    EXPECT_NE(menuWindow, nullptr);
    EXPECT_EQ(menuOwner, Owner()) << "owned by the edit's top-level window";
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 4u) << "the choice reached the edit as EM_SETSEL";
    DestroyWindow(edit);
}
