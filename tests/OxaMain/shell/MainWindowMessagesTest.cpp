// The main window's private and system messages: the tab strip's messages with
// app pages and the cloud synchronisation, the child background and redraw
// requests, the memo reminder answers against a real store, the small
// messages, and the minimum size the window gives the layer.
#include "ClientHarness.h"
#include "ShellTestSupport.h"
#include "TestMainDlg.h"

#include "HostWidget.h"
#include "SessionEnd.h"
#include "WindowRecord.h"

#include "shell/ExitMgsBox.h"
#include "shell/PopupMsgBoxDlg.h"
#include "stock/DlgPrewarinList.h"

#include <Widgetry/SkinButton.h>
#include <platform/Profile.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

// The handlers are protected; the tests reach them through pointers to members.
struct Handlers : CMVMainDlg {
    using MessageHandler = LRESULT (CMVMainDlg::*)(WPARAM, LPARAM);
    // Naming the handlers through Handlers is what passes the access check: C++ lets a derived
    // class form a pointer to a protected member only through its own name. The result is still a
    // pointer to a member of CMVMainDlg, so it can be applied to an ordinary main window, and no
    // Handlers object is ever created.
    static constexpr MessageHandler kTabClosing = &Handlers::OnTabClosing;
    static constexpr MessageHandler kTabActivated = &Handlers::OnTabActivated;
    static constexpr MessageHandler kRedraw = &Handlers::OnRedrawControl;
    static constexpr MessageHandler kPaintBack = &Handlers::PaintChildBackground;
    static constexpr MessageHandler kMemoAnswer = &Handlers::OnMemoAnswer;
    static constexpr MessageHandler kCheckText = &Handlers::OnCheckText;
    static constexpr MessageHandler kStockWarning = &Handlers::OnOpenStockWarning;
    // Runs the handler directly in the caller, past the message map and without needing a window
    // handle. That is why the background and memo tests can use a main window that was never
    // shown.
    static LRESULT Call(CMVMainDlg& main, MessageHandler handler, WPARAM wParam, LPARAM lParam)
    {
        return (main.*handler)(wParam, lParam);
    }
};

// A page window in the main window, as a tab holds it.
CWnd* NewPage(CWnd& parent)
{
    // The page is allocated with new because the tab closing handler disposes of it and clears the
    // node's pointer. The tests therefore don't delete it, and must not use the old pointer after
    // a close that answered 1.
    auto* pPage = new CWnd;
    pPage->Create(nullptr, u"page", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 30), &parent, 4711);
    return pPage;
}

// One row for Add. The texts go into the SQL as they stand, so they must not contain a single
// quote. The time may come with or without seconds. For the frequency the tests use 0 for once, 1
// daily, 2 weekly, 3 monthly, and 9 as a value the handler doesn't know.
struct Memo {
    int id;
    std::string time;
    int frequency;
    std::string user = "老板";
};

// The harness is a member, so GoogleTest builds a new one for each test. The memo tests compare
// exact row counts and the IDs of inserted rows, which holds only while x_ActiveNotes starts
// empty.
class MainWindowMessages : public ::testing::Test {
  protected:
    // The recorded boxes are reached through a static call and so belong to no single harness.
    // Draining them here keeps a box raised by one test from being counted by the next.
    void TearDown() override { ClientHarness::TakeBoxes(); }
    // Writes the row through the service's own SQL command, so the starting state doesn't depend
    // on the client code under test. The ASSERT leaves only this helper; the test itself goes on
    // and then fails at its row checks.
    void Add(const Memo& memo)
    {
        Json::Value exec;
        exec["cmd"] = "exec_sql";
        // The content carries a doubled quote on purpose: for ID 6 the SQL holds 'memo ''6', which
        // is stored as memo '6. A handler that copies a repeating memo must escape that quote
        // again, or its insert breaks.
        exec["sql"] = "insert into x_ActiveNotes(ActiveNoteID, ActiveNoteTime, ActiveContent, ActiveNoteType, "
                      "Aheadtime, Frequency, UserName, IsActive, IsRead, IsCancel, IsLost) values(" +
                      std::to_string(memo.id) + ", '" + memo.time + "', 'memo ''" + std::to_string(memo.id) +
                      "', 3, 10, " + std::to_string(memo.frequency) + ", '" + memo.user + "', 1, 0, 0, 0)";
        ASSERT_EQ(m_harness.Raw(exec)["rst"].asInt(), 1) << exec["sql"].asString();
    }
    // Every memo as "id time content type ahead frequency user active lost cancel read weekday".
    std::vector<std::string> Rows()
    {
        Json::Value select;
        select["cmd"] = "sele_sql";
        // The order by ID lets the tests address rows by index: the added memos come first, and
        // the occurrences a handler inserts follow them with higher IDs.
        select["sql"] = "select ActiveNoteID, ActiveNoteTime, ActiveContent, ActiveNoteType, Aheadtime, Frequency, "
                        "UserName, IsActive, IsLost, IsCancel, IsRead, WeekDay from x_ActiveNotes order by "
                        "ActiveNoteID";
        const Json::Value reply = m_harness.Raw(select);
        std::vector<std::string> rows;
        for (const Json::Value& row : reply["rows"]) {
            std::string line;
            // The separator is left out only while the line is still empty, which works because
            // the first cell is the ID and never blank. Cells that are not strings go through
            // toStyledString, which ends in a line break, hence the erase below.
            for (const Json::Value& cell : row)
                line += (line.empty() ? "" : "|") + (cell.isString() ? cell.asString() : cell.toStyledString());
            std::erase(line, '\n');
            rows.push_back(line);
        }
        return rows;
    }
    // The kind selects the answer and the meaning of lParam: 1 ignores one memo and 3 shows one,
    // both by ID; 2 ignores and 4 shows the memos of a date, both with a pointer to a CString from
    // new that passes to the handler.
    LRESULT Answer(WPARAM kind, LPARAM lParam)
    {
        return Handlers::Call(m_harness.Main(), Handlers::kMemoAnswer, kind, lParam);
    }
    ClientHarness m_harness;
};

TEST_F(MainWindowMessages, ClosingTheCloudSyncTabWhileItRunsKeepsTheTab)
{
    TestMainDlg main(m_harness);
    // Assigning inside runs nothing yet: the checks happen when DoModal below calls them with the
    // window up. A failed ASSERT in the lambda ends just the lambda, and the code after DoModal
    // still runs.
    main.inside = [&](TestMainDlg& m) {
        MainTabNode node;
        node.strTitle = CMVMainDlg::kCloudSyncTitle;
        node.pPage = NewPage(m);
        // The node carries the synchronisation title in both halves of the test and only this flag
        // changes, so the different answers come from the flag alone. An answer of 0 means the tab
        // has to stay, 1 that it may go.
        m.m_bCloudSync = 1;
        EXPECT_EQ(Handlers::Call(m, Handlers::kTabClosing, reinterpret_cast<WPARAM>(&node), 0), 0);
        ASSERT_NE(node.pPage, nullptr);
        EXPECT_NE(node.pPage->GetSafeHwnd(), nullptr);
        // Once the synchronisation ended the tab closes and its page goes.
        m.m_bCloudSync = 0;
        EXPECT_EQ(Handlers::Call(m, Handlers::kTabClosing, reinterpret_cast<WPARAM>(&node), 0), 1);
        EXPECT_EQ(node.pPage, nullptr);
    };
    main.DoModal();
}

TEST_F(MainWindowMessages, ClosingAnAppPageFreesItsModuleAfterThePageAndClosesTheTab)
{
    TestMainDlg main(m_harness);
    main.inside = [&](TestMainDlg& m) {
        MainTabNode node;
        node.strTitle = u"某应用";
        node.nAppPage = 1;
        node.pPage = NewPage(m);
        // The handle is kept apart from the node because the handler clears node.pPage. The
        // deleter needs it to ask whether the page window still existed when the module was
        // released.
        const HWND hPage = node.pPage->GetSafeHwnd();
        // The module notes whether its page was still a window when it was freed.
        struct Freed {
            HWND hPage;
            bool freed = false;
            bool pageAlive = false;
        } state{hPage};
        CMVMainDlg::AppModule module;
        // A shared_ptr with its own deleter stands in for a loaded module: the deleter runs when
        // the last reference goes and records the order of events in state. Releasing the module
        // before its page would leave pageAlive true.
        module.hModule = std::shared_ptr<void>(&state, [](void* p) {
            auto* s = static_cast<Freed*>(p);
            s->freed = true;
            s->pageAlive = ::IsWindow(s->hPage) != FALSE;
        });
        // The move matters. With a copy, the local module would hold a second reference, the
        // deleter would not run when the handler erases the map entry, and the check of
        // state.freed would fail.
        m.m_mapAppModules[u"某应用"] = std::move(module);
        m.m_mapAppModules[u"另一应用"] = CMVMainDlg::AppModule();

        EXPECT_EQ(Handlers::Call(m, Handlers::kTabClosing, reinterpret_cast<WPARAM>(&node), 0), 1);
        EXPECT_TRUE(state.freed);
        // False is also the starting value of pageAlive, so this check means something only
        // together with the one above, which proves that the deleter has run.
        EXPECT_FALSE(state.pageAlive);
        EXPECT_EQ(node.pPage, nullptr);
        EXPECT_EQ(m.m_mapAppModules.count(u"某应用"), 0u);
        EXPECT_EQ(m.m_mapAppModules.size(), 1u); // another page's module stays
        // A null node is refused.
        EXPECT_EQ(Handlers::Call(m, Handlers::kTabClosing, 0, 0), 0);
    };
    main.DoModal();
}

TEST_F(MainWindowMessages, ANullActiveTabShowsTheHomePanelAndAnswersZero)
{
    TestMainDlg main(m_harness);
    main.inside = [&](TestMainDlg& m) {
        ASSERT_NE(m.m_pHomePanel, nullptr);
        // The panel is hidden first so that finding it visible afterwards can be credited to the
        // handler.
        m.m_pHomePanel->ShowWindow(SW_HIDE);
        // A drop-down still open is hidden as the tab changes.
        CWnd dropDown;
        dropDown.CreateEx(0, u"#32770", u"drop", WS_POPUP | WS_VISIBLE, CRect(0, 0, 20, 20), &m, 0);
        m.m_arrPopups.Add(&dropDown);
        EXPECT_EQ(Handlers::Call(m, Handlers::kTabActivated, 0, 0), 0);
        EXPECT_TRUE(m.m_pHomePanel->IsWindowVisible());
        EXPECT_FALSE(dropDown.IsWindowVisible());
        // The array holds a plain pointer to an object on this lambda's stack, while the main
        // window lives on after the lambda. The entry has to go before dropDown does.
        m.m_arrPopups.RemoveAll();
        dropDown.DestroyWindow();
    };
    main.DoModal();
}

TEST_F(MainWindowMessages, AChildBackgroundBeforeTheBitmapPaintsNothing)
{
    // Without a window the background bitmap has never been drawn.
    CMVMainDlg& main = m_harness.Main();
    CBitmap bitmap;
    CClientDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    bitmap.CreateCompatibleBitmap(&screen, 8, 8);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // The known fill colour makes any painting visible: the handler must answer 0 and also leave
    // the pixel at 3,3 as it was.
    dc.FillSolidRect(0, 0, 8, 8, RGB(1, 2, 3));
    SkinButtonBackground request{nullptr, dc.GetSafeHdc(), {0, 0, 8, 8}};
    EXPECT_EQ(Handlers::Call(main, Handlers::kPaintBack, reinterpret_cast<WPARAM>(&request), 0), 0);
    EXPECT_EQ(dc.GetPixel(3, 3), RGB(1, 2, 3));
    // GDI does not delete a bitmap that is still selected into a device context, so the old one
    // goes back before the destructors run.
    dc.SelectObject(pOld);
}

TEST_F(MainWindowMessages, RedrawRequestsAnswerWhetherTheyCouldAct)
{
    TestMainDlg main(m_harness);
    main.inside = [&](TestMainDlg& m) {
        // The request carries the window in wParam and the control in lParam. Each is left out in
        // turn, then both, and only the complete pair is answered with 1.
        const WPARAM wnd = reinterpret_cast<WPARAM>(m.GetSafeHwnd());
        const LPARAM control = reinterpret_cast<LPARAM>(m.GetDlgItem(CMVMainDlg::IDC_HELP_BUTTON)->GetSafeHwnd());
        EXPECT_EQ(Handlers::Call(m, Handlers::kRedraw, 0, control), 0);
        EXPECT_EQ(Handlers::Call(m, Handlers::kRedraw, wnd, 0), 0);
        EXPECT_EQ(Handlers::Call(m, Handlers::kRedraw, 0, 0), 0);
        EXPECT_EQ(Handlers::Call(m, Handlers::kRedraw, wnd, control), 1);
    };
    main.DoModal();
}

TEST_F(MainWindowMessages, SmallMessagesAnswerAsTheSendersExpect)
{
    TestMainDlg main(m_harness);
    main.inside = [&](TestMainDlg& m) {
        const CString text = u"x";
        const CString empty;
        EXPECT_EQ(Handlers::Call(m, Handlers::kCheckText, 0, reinterpret_cast<LPARAM>(&text)), 1);
        EXPECT_EQ(Handlers::Call(m, Handlers::kCheckText, 0, reinterpret_cast<LPARAM>(&empty)), 0);
        EXPECT_EQ(Handlers::Call(m, Handlers::kCheckText, 0, 0), 0);
        EXPECT_EQ(m.SendMessage(CMVMainDlg::WM_NOTHING_1004, 1, 2), 0);
        // 1234 arms the menu release timer, at most once.
        m.KillTimer(CMVMainDlg::ID_TIMER_MENU_RELEASE);
        EXPECT_EQ(m.SendMessage(CMVMainDlg::WM_MENU_RELEASE, 0, 0), 0);
        // KillTimer succeeds only for a timer that exists, so it doubles as the check that the
        // message armed one. The kill before the message removes a timer that might already have
        // been running.
        EXPECT_TRUE(m.KillTimer(CMVMainDlg::ID_TIMER_MENU_RELEASE));
        // The window is never erased: it paints all of itself.
        EXPECT_EQ(m.SendMessage(WM_ERASEBKGND, 0, 0), TRUE);
        EXPECT_EQ(m.SendMessage(WM_NCACTIVATE, FALSE, 0), TRUE);
    };
    main.DoModal();
}

TEST_F(MainWindowMessages, ADoubleClickInTheTopBandTogglesTheMaximisedState)
{
    TestMainDlg main(m_harness);
    main.inside = [&](TestMainDlg& m) {
        const BOOL before = m.IsMaximized();
        // The toggle depends on the height of the click alone in these cases: y = 200 does
        // nothing, while 79 and 10 both act. The second of those returns the window to its first
        // state.
        m.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(400, 200)); // below the band: nothing
        EXPECT_EQ(m.IsMaximized(), before);
        m.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(400, 79));
        EXPECT_NE(m.IsMaximized(), before);
        m.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(400, 10));
        EXPECT_EQ(m.IsMaximized(), before);
    };
    main.DoModal();
}

TEST_F(MainWindowMessages, TheWindowKeepsItsMinimumTrackingSizeWhileTheStartSizeStands)
{
    TestMainDlg main(m_harness);
    main.inside = [&](TestMainDlg& m) {
        // The structure starts zeroed, so the sizes read back can only have been filled in while
        // the message was handled.
        MINMAXINFO info{};
        m.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.ptMinTrackSize.x, 980);
        EXPECT_EQ(info.ptMinTrackSize.y, 660);
        // The layer kept what the window answered for sizing by the frame.
        const platform::ui::WindowRecord* record = platform::ui::Record(m.GetSafeHwnd());
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->minTrack, QSize(980, 660));
        const auto* host = platform::ui::HostOf(m.GetSafeHwnd());
        ASSERT_NE(host, nullptr);
        CRect rect;
        m.GetWindowRect(&rect);
        if (!m.IsMaximized()) {
            // A size the program sets stands: the minimum here is no larger than it.
            EXPECT_LE(host->minimumWidth(), rect.Width());
            EXPECT_LE(host->minimumHeight(), rect.Height());
        }
        // The tracking minimum of 980 is wider than the start width of 880. It limits sizing by
        // the frame, and a size set by the program must still be taken exactly, so 880 may not be
        // widened to 980.
        m.SetWindowPos(nullptr, 0, 0, 880, 660, SWP_NOZORDER | SWP_NOMOVE);
        m.GetWindowRect(&rect);
        EXPECT_EQ(rect.Width(), 880);
        EXPECT_EQ(rect.Height(), 660);
    };
    main.DoModal();
}

TEST_F(MainWindowMessages, TheWheelFocusesTheHomePanelAndActivationKeepsTheSystemMenu)
{
    TestMainDlg main(m_harness);
    main.inside = [&](TestMainDlg& m) {
        ASSERT_NE(m.m_pHomePanel, nullptr);
        m.m_pHomePanel->ShowWindow(SW_SHOW);
        // The focus is put elsewhere first, so that the panel can have it afterwards only through
        // the wheel message.
        m.GetDlgItem(CMVMainDlg::IDC_SEARCH_EDIT)->SetFocus();
        m.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
        EXPECT_EQ(CWnd::GetFocus(), m.m_pHomePanel);
        // Hidden, the panel leaves the focus where it is.
        m.GetDlgItem(CMVMainDlg::IDC_SEARCH_EDIT)->SetFocus();
        m.m_pHomePanel->ShowWindow(SW_HIDE);
        m.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
        EXPECT_EQ(CWnd::GetFocus(), m.GetDlgItem(CMVMainDlg::IDC_SEARCH_EDIT));

        // The style is taken away by hand so that the activation has something to put back.
        m.ModifyStyle(WS_SYSMENU, 0);
        m.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
        EXPECT_NE(m.GetStyle() & WS_SYSMENU, 0u);
    };
    main.DoModal();
}

TEST_F(MainWindowMessages, TheStockWarningMessageOpensItsReport)
{
    TestMainDlg main(m_harness);
    main.inside = [&](TestMainDlg& m) {
        m.m_bIsAdmin = 1; // past the report's right check
        // Boxes raised during start-up are dropped here, so the empty list at the end speaks for
        // the report alone.
        ClientHarness::TakeBoxes();
        EXPECT_EQ(Handlers::Call(m, Handlers::kStockWarning, 0, 0), 1);
        EXPECT_EQ(m.GetActiveTitle(), CString(u"库存预警报告"));
        EXPECT_NE(dynamic_cast<CDlgPrewarinList*>(m.GetActivePage()), nullptr);
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    };
    main.DoModal();
}

TEST_F(MainWindowMessages, DueMemosComeUpAsAReminderNotice)
{
    TestMainDlg main(m_harness);
    main.inside = [&](TestMainDlg& m) {
        // The count is taken beforehand because start-up may already have added notices. The new
        // one is then found at index before, the end of the array.
        const INT_PTR before = m.m_arrPopupNotices.GetSize();
        m.m_arrNoteReminders.RemoveAll();
        m.m_arrNoteReminders.Add(u"1~给供货商回电话~2024-05-06 09:00");
        EXPECT_EQ(m.SendMessage(CMVMainDlg::WM_MEMO_REMINDERS_DUE, 0, 0), 0);
        ASSERT_EQ(m.m_arrPopupNotices.GetSize(), before + 1);
        auto* pNotice = static_cast<CPopupMsgBoxDlg*>(m.m_arrPopupNotices.GetAt(before));
        CString title;
        pNotice->GetWindowText(title);
        EXPECT_EQ(title, CString(u"备忘录提醒"));
        pNotice->DestroyWindow();
    };
    main.DoModal();
}

TEST_F(MainWindowMessages, ARestartRequestHidesTheWindowAndRestartsQuietly)
{
    // The hook takes the place of starting and ending processes, so no second copy is launched by
    // the restart and the calls can be counted afterwards.
    ProcessHook hook;
    TestMainDlg main(m_harness);
    // With endsItself set the dialog is left to close by its own doing, and DoModal returns
    // IDCANCEL. The other modal tests are ended by TestMainDlg once inside has run.
    main.endsItself = true;
    main.inside = [&](TestMainDlg& m) {
        EXPECT_EQ(m.SendMessage(CMVMainDlg::WM_RESTART_REQUEST, 0, 0), 0);
        EXPECT_FALSE(m.IsWindowVisible());
        EXPECT_EQ(m.m_bQuietClose, 1);
    };
    // The copy started and this one closed without the exit box.
    EXPECT_EQ(main.DoModal(), IDCANCEL);
    EXPECT_EQ(hook.starts, 1);
    char16_t restart[8] = {};
    ::GetPrivateProfileStringW(u"SYSCONFIG", u"RESTART", u"", restart, 8, CExitMgsBox::SettingsFile());
    EXPECT_EQ(CString(restart), CString(u"1"));
}

TEST_F(MainWindowMessages, TheDesktopSessionsEndRunsTheExit)
{
    ProcessHook hook;
    TestMainDlg main(m_harness);
    main.endsItself = true;
    main.inside = [&](TestMainDlg& m) {
        m.m_bQuietClose = 1; // no exit box to answer
        EXPECT_TRUE(platform::ui::RunSessionEnd(true));
    };
    EXPECT_EQ(main.DoModal(), IDCANCEL);
    EXPECT_EQ(main.GetSafeHwnd(), nullptr);
}

// ---- the memo reminder answers, against the service's store ----

TEST_F(MainWindowMessages, IgnoringAOnceMemoCancelsItAndARepeatingOneMovesOn)
{
    Add({5, "2024-05-06 09:00:00", 0});
    Add({6, "2024-05-06 09:30:00", 2}); // weekly
    Add({7, "2024-01-31 08:00", 3});    // monthly: cut to February's length
    // Ignoring a memo marks it lost in both cases. One that happens once is also cancelled, as row
    // 0 shows with 1|1|1|0 for active, lost, cancel and read. A repeating one is marked read
    // instead, 1|1|0|1, and its next occurrence is inserted as a new row.
    EXPECT_EQ(Answer(1, 5), 0);
    EXPECT_EQ(Answer(1, 6), 0);
    EXPECT_EQ(Answer(1, 7), 0);
    EXPECT_EQ(Answer(1, 99), 0); // no such memo: nothing changes
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

    const std::vector<std::string> rows = Rows();
    // Three memos were added and the two repeating ones each brought one more. Neither the once
    // memo nor the unknown ID 99 adds a row.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], "5|2024-05-06 09:00:00|memo '5|3|10|0|老板|1|1|1|0|0");
    EXPECT_EQ(rows[1], "6|2024-05-06 09:30:00|memo '6|3|10|2|老板|1|1|0|1|0");
    EXPECT_EQ(rows[2], "7|2024-01-31 08:00|memo '7|3|10|3|老板|1|1|0|1|0");
    // The next occurrences: a week on (a Monday, 2) and the last day of February (a Thursday, 5).
    EXPECT_EQ(rows[3], "8|2024-05-13 09:30|memo '6|3|10|2|老板|1|0|0|0|2");
    // One month after 31 January would be 31 February, so the day is cut to 29, 2024 being a leap
    // year. New times are written without seconds whatever the form of the source, and the weekday
    // counts from Sunday as 1.
    EXPECT_EQ(rows[4], "9|2024-02-29 08:00|memo '7|3|10|3|老板|1|0|0|0|5");
}

TEST_F(MainWindowMessages, IgnoringADaysMemosAnswersEveryDueMemoOfTheOperator)
{
    Add({1, "2024-05-06 09:00:00", 0});
    // This memo lies exactly on the 10:00 limit passed below and is still answered, so the limit
    // is inclusive. It moves on to 7 May, a Tuesday, stored as weekday 3.
    Add({2, "2024-05-06 10:00:00", 1});           // daily
    Add({3, "2024-05-06 23:00:00", 0});           // not yet due at 10:00
    Add({4, "2024-05-06 09:00:00", 0, "收银员"}); // another operator's
    // The handler owns the date text.
    EXPECT_EQ(Answer(2, reinterpret_cast<LPARAM>(new CString(u"2024-05-06 10:00"))), 0);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], "1|2024-05-06 09:00:00|memo '1|3|10|0|老板|1|1|1|0|0");
    EXPECT_EQ(rows[1], "2|2024-05-06 10:00:00|memo '2|3|10|1|老板|1|1|0|1|0");
    EXPECT_EQ(rows[2], "3|2024-05-06 23:00:00|memo '3|3|10|0|老板|1|0|0|0|0");
    EXPECT_EQ(rows[3], "4|2024-05-06 09:00:00|memo '4|3|10|0|收银员|1|0|0|0|0");
    EXPECT_EQ(rows[4], "5|2024-05-07 10:00|memo '2|3|10|1|老板|1|0|0|0|3");
}

TEST_F(MainWindowMessages, AMemoOfNoKnownRepetitionIsLeftAsItIs)
{
    // With 9 the handler can work out no next date. It must then leave the flags alone too,
    // because marking the memo as dealt with would lose it without a successor.
    Add({1, "2024-05-06 09:00:00", 9});
    EXPECT_EQ(Answer(1, 1), 0);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0], "1|2024-05-06 09:00:00|memo '1|3|10|9|老板|1|0|0|0|0");
}

TEST_F(MainWindowMessages, TheDetailsLeaveAnOpenMemoWindowAlone)
{
    // While a memo window is open both details answers open nothing (the window's own tests open it).
    CWnd memoWindow;
    memoWindow.CreateEx(0, u"#32770", u"memo", WS_POPUP, CRect(0, 0, 20, 20), nullptr, 0);
    m_harness.Main().m_pMemoWnd = &memoWindow;
    EXPECT_EQ(Answer(3, 1), 0);
    EXPECT_EQ(Answer(4, reinterpret_cast<LPARAM>(new CString(u"2024-05-06 10:00"))), 0);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    EXPECT_EQ(m_harness.Main().m_pMemoWnd, &memoWindow);
    // The harness's main window outlives this local window, so the pointer is cleared before the
    // window is destroyed.
    m_harness.Main().m_pMemoWnd = nullptr;
    memoWindow.DestroyWindow();
}

} // namespace
} // namespace oxa::test
