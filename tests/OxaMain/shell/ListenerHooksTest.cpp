// The main window as the listener of the online-shop pages: the drop-down
// registration by a window's handle, the shop account and its keep-alive, the
// forwarding to the shop sync module, the product event, the end of the sync
// status display and the comma list test.
#include "ClientHarness.h"
#include "ShellTestSupport.h"
#include "TestMainDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

// Writes the window's handle as an unsigned decimal number, so a handle of 0x1A2 becomes "418". A
// window object without a handle gives "0", one of the texts the first test expects to change
// nothing.
CString HandleText(CWnd& wnd)
{
    CString text;
    text.Format(u"%llu", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(wnd.GetSafeHwnd())));
    return text;
}

// Puts the arguments in OnEvent's order, where both values stand before the second text, and fills
// the last two places with 0. Event(m, code, u"苹果", 5, 1, u"水果") becomes OnEvent(code, u"苹果", 5,
// 1, u"水果", 0, 0).
int Event(CNimbrookListen& listener, int code, CString text = CString(), int value = 0, int value2 = 0,
          CString text2 = CString())
{
    return listener.OnEvent(code, text, value, value2, text2, 0, 0);
}

// A module's own notification object: it records what reaches it.
struct ModuleListener : CNimbrookListen {
    ModuleListener() : CNimbrookListen(0) {}
    int OnEvent(int nCode, CString strText, int nValue, int, CString, int, int) override
    {
        codes.push_back(nCode);
        texts.push_back(strText);
        values.push_back(nValue);
        // Differs from the 0 the main window answers, so an answer passed on by mistake would
        // show.
        return 7;
    }
    // The three lists grow together: index 0 in each belongs to the first call, so checking one
    // size covers all three.
    std::vector<int> codes;
    std::vector<CString> texts;
    std::vector<int> values;
};

class ListenerHooks : public ::testing::Test {
  protected:
    void TearDown() override { ClientHarness::TakeBoxes(); }
    ClientHarness m_harness;
};

TEST_F(ListenerHooks, ADropDownIsListedOnlyByTheHandleOfALiveWindow)
{
    TestMainDlg main(m_harness);
    main.inside = [&](TestMainDlg& m) {
        CWnd dropDown;
        dropDown.CreateEx(0, u"#32770", u"drop", WS_POPUP, CRect(0, 0, 20, 20), &m, 0);
        CWnd other;
        other.CreateEx(0, u"#32770", u"other", WS_POPUP, CRect(0, 0, 20, 20), &m, 0);
        // Starting from one known entry, a count of 1 means neither an addition nor a removal took
        // place.
        m.m_arrPopups.RemoveAll();
        m.m_arrPopups.Add(&other);

        // Texts that name no window of this program change nothing.
        for (const CString& text :
             {CString(), CString(u"drop"), CString(u"123456789"), CString(u"0"), HandleText(dropDown) + u"x"}) {
            // Value 1 asks for listing and 0 for removal. The last text is a good handle with an
            // "x" behind it: a number that merely starts well is not taken.
            EXPECT_EQ(Event(m, CMVMainDlg::EVENT_DROPDOWN, text, 1), 0);
            EXPECT_EQ(m.m_arrPopups.GetSize(), 1) << Utf8(text);
        }
        // A window not in the list, to be removed: the list stays.
        EXPECT_EQ(Event(m, CMVMainDlg::EVENT_DROPDOWN, HandleText(dropDown), 0), 0);
        ASSERT_EQ(m.m_arrPopups.GetSize(), 1);

        EXPECT_EQ(Event(m, CMVMainDlg::EVENT_DROPDOWN, HandleText(dropDown), 1), 0);
        // Asserted rather than expected, because GetAt(1) needs a second entry. The new window is
        // appended behind the one already there.
        ASSERT_EQ(m.m_arrPopups.GetSize(), 2);
        EXPECT_EQ(m.m_arrPopups.GetAt(1), &dropDown);
        EXPECT_EQ(Event(m, CMVMainDlg::EVENT_DROPDOWN, HandleText(dropDown), 0), 0);
        ASSERT_EQ(m.m_arrPopups.GetSize(), 1);
        EXPECT_EQ(m.m_arrPopups.GetAt(0), &other);

        // A window that is gone is no longer taken.
        const CString gone = HandleText(dropDown);
        // The text had to be made before this call: afterwards the object has no handle and would
        // give "0", a case already covered above.
        dropDown.DestroyWindow();
        EXPECT_EQ(Event(m, CMVMainDlg::EVENT_DROPDOWN, gone, 1), 0);
        EXPECT_EQ(m.m_arrPopups.GetSize(), 1);
        // The list holds plain pointers to the local windows, so it is emptied before they go out
        // of scope.
        m.m_arrPopups.RemoveAll();
        other.DestroyWindow();
    };
    main.DoModal();
}

TEST_F(ListenerHooks, AnEmptyShopAccountArmsTheKeepAliveAndItsFirstTickStopsIt)
{
    TestMainDlg main(m_harness);
    main.inside = [&](TestMainDlg& m) {
        // An old account is set first, so that the empty text afterwards proves the event stored
        // it.
        m.m_strShopAccount = u"earlier";
        EXPECT_EQ(Event(m, CMVMainDlg::EVENT_SHOP_ACCOUNT, CString()), 0);
        EXPECT_TRUE(m.m_strShopAccount.IsEmpty());
        // The tick is sent by hand, so the test does not wait for the timer's interval.
        m.SendMessage(WM_TIMER, CMVMainDlg::ID_TIMER_SHOP_KEEPALIVE, 0);
        EXPECT_FALSE(m.KillTimer(CMVMainDlg::ID_TIMER_SHOP_KEEPALIVE)); // the tick killed it

        EXPECT_EQ(Event(m, CMVMainDlg::EVENT_SHOP_ACCOUNT, u"shop@example"), 0);
        EXPECT_EQ(m.m_strShopAccount, CString(u"shop@example"));
        // KillTimer succeeds only for a running timer, so it proves the arming and also stops the
        // timer before it can tick.
        EXPECT_TRUE(m.KillTimer(CMVMainDlg::ID_TIMER_SHOP_KEEPALIVE));
    };
    main.DoModal();
}

TEST_F(ListenerHooks, TheShopSyncEventReachesItsModuleOnlyWhenOneWasLoaded)
{
    CMVMainDlg& main = m_harness.Main();
    main.m_strShopAccount = u"shop@example";
    EXPECT_EQ(Event(main, CMVMainDlg::EVENT_SHOP_SYNC), 0); // no module: nothing

    ModuleListener module;
    // The same listener is registered under another title first: its empty record shows that the
    // title decides, not the mere presence of a module.
    main.m_mapAppModules[u"另一应用"].pListener = &module;
    EXPECT_EQ(Event(main, CMVMainDlg::EVENT_SHOP_SYNC), 0);
    EXPECT_TRUE(module.codes.empty());

    main.m_mapAppModules[CMVMainDlg::kShopSyncTitle].pListener = &module;
    EXPECT_EQ(Event(main, CMVMainDlg::EVENT_SHOP_SYNC), 0); // the module's answer is not passed on
    ASSERT_EQ(module.codes.size(), 1u);
    EXPECT_EQ(module.codes[0], 101);
    // The event was sent without a text, so this one can only come from m_strShopAccount.
    EXPECT_EQ(module.texts[0], CString(u"shop@example"));
    EXPECT_EQ(module.values[0], 0);
    // The map points to the local module object and must let go of it before the test returns.
    main.m_mapAppModules.clear();
}

TEST_F(ListenerHooks, TheProductEventQueriesIntoTheWindowsResultList)
{
    CMVMainDlg& main = m_harness.Main();
    main.m_arrQuickQuery1.RemoveAll();
    main.m_arrQuickQuery1.Add(u"A1|苹果|水果");
    main.m_arrQuickQuery1.Add(u"A2|苹果汁|饮料");
    main.m_arrQuickQuery1.Add(u"A3|梨|水果");
    main.m_arrQuickQuery2.RemoveAll();
    main.m_arrQuickQuery2.Add(u"B1|苹果干|水果");
    // Shows that a query replaces the earlier result instead of adding to it.
    main.m_arrShopProducts.Add(u"left over");

    // Text, limit = value, category = second text, the second list = second value.
    EXPECT_EQ(Event(main, CMVMainDlg::EVENT_SHOP_PRODUCTS, u"苹果", 5, 1, u"水果"), 0);
    // A1, A2 and B1 contain the text, but A2 is in another category; A3 has the category without
    // the text. Two rows remain, below the limit of 5.
    ASSERT_EQ(main.m_arrShopProducts.GetSize(), 2);
    EXPECT_EQ(main.m_arrShopProducts[0], CString(u"A1|苹果|水果|1"));
    EXPECT_EQ(main.m_arrShopProducts[1], CString(u"B1|苹果干|水果|0"));

    EXPECT_EQ(Event(main, CMVMainDlg::EVENT_SHOP_PRODUCTS, u"", 1, 0, u"-1"), 0);
    // With an empty text and "-1" as category A1 still matches, and the limit of 1 stops the list
    // there.
    ASSERT_EQ(main.m_arrShopProducts.GetSize(), 1);
    EXPECT_EQ(main.m_arrShopProducts[0], CString(u"A1|苹果|水果|1"));
    main.m_arrQuickQuery1.RemoveAll();
    main.m_arrQuickQuery2.RemoveAll();

    // Codes without an action answer 0 as well.
    for (int code : {1003, 1008, 0, -5, 4242})
        EXPECT_EQ(Event(main, code, u"x", 1, 1, u"y"), 0) << code;
}

TEST_F(ListenerHooks, TheSyncStatusEndsOnlyOnceNoSynchronisationRuns)
{
    TestMainDlg main(m_harness);
    main.inside = [&](TestMainDlg& m) {
        // The three controls start opposite to their final state, so each check after the second
        // command can fail.
        m.GetDlgItem(CMVMainDlg::IDC_SYNC_ANIMATION)->ShowWindow(SW_SHOW);
        m.GetDlgItem(CMVMainDlg::IDC_STATUS_TEXT)->ShowWindow(SW_SHOW);
        m.GetDlgItem(CMVMainDlg::IDC_CLOUD_SYNC)->ShowWindow(SW_HIDE);
        m.m_bCloudSync = 1;
        m.Command(CMVMainDlg::IDC_SYNC_ANIMATION);
        EXPECT_TRUE(m.Shown(CMVMainDlg::IDC_SYNC_ANIMATION));
        EXPECT_TRUE(m.Shown(CMVMainDlg::IDC_STATUS_TEXT));
        EXPECT_FALSE(m.Shown(CMVMainDlg::IDC_CLOUD_SYNC));

        m.m_bCloudSync = 0;
        m.Command(CMVMainDlg::IDC_SYNC_ANIMATION);
        EXPECT_FALSE(m.Shown(CMVMainDlg::IDC_SYNC_ANIMATION));
        EXPECT_FALSE(m.Shown(CMVMainDlg::IDC_STATUS_TEXT));
        EXPECT_TRUE(m.Shown(CMVMainDlg::IDC_CLOUD_SYNC));
    };
    main.DoModal();
}

struct CommaCase {
    const char16_t* list;
    const char16_t* item;
    bool contained;
};

TEST_F(ListenerHooks, ACommaListHoldsAnItemOnlyWhenAPartEqualsItExactly)
{
    // "ab" rules out a plain substring search, "a, b" shows that blanks are not trimmed, since its
    // second part is " b", and "b,c" fails because it spans two parts.
    const std::vector<CommaCase> cases = {
        {u"a,b", u"b", true},   {u"a,b", u"B", false}, {u"a,b", u"a", true},      {u"ab", u"a", false},
        {u"a, b", u"b", false}, {u"b", u"b", true},    {u"a,b,c", u"b,c", false}, {u"水果,饮料", u"饮料", true},
    };
    for (const CommaCase& c : cases)
        EXPECT_EQ(CMVMainDlg::InCommaList(c.list, c.item) != FALSE, c.contained)
            << Utf8(c.list) << " / " << Utf8(c.item);
}

} // namespace
} // namespace oxa::test
