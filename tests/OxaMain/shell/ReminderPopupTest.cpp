// The reminder popup: paging, its posted answers, the auto-close of the stock
// warning and the stacking of several popups. Timers are driven by sending
// their WM_TIMER messages.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "ModalScript.h"
#include "ShellTestSupport.h"
#include "WindowShots.h"

#include "notes/ActiveNoteMainDlg.h"
#include "shell/MVMainDlg.h"
#include "shell/PopupMsgBoxDlg.h"

#include <platform/ui/Window.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

// Where the popup's answers arrive; the time texts are taken and freed as the main window does.
class AnswerProbe : public CWnd {
public:
    // Exactly one of id and time carries the lParam: the answers 2 and 4 fill time and leave id at
    // 0, while the other messages fill id and leave time empty.
    struct Posted {
        UINT msg;
        WPARAM wParam;
        LPARAM id;
        CString time;
    };
    // The window is never shown. It exists for its handle, which is what the popups post their
    // answers to.
    AnswerProbe() { CreateEx(0, nullptr, u"probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr); }
    // Destroying the window here, in the body, means that messages sent during the destruction
    // still find this WindowProc and a living posted vector; members and the derived part go after
    // the body.
    ~AnswerProbe() override { DestroyWindow(); }

    std::vector<Posted> posted;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CMVMainDlg::WM_POPUP_NOTICE_ANSWER || message == CMVMainDlg::WM_OPEN_STOCK_WARNINGS) {
            Posted p{message, wParam, 0, CString()};
            // With these two answers lParam is a pointer to a CString on the heap, and the
            // receiver owns it: the text is copied first and the pointer deleted after. With the
            // others lParam is a plain number such as 42, so reading it as a pointer would crash.
            if (message == CMVMainDlg::WM_POPUP_NOTICE_ANSWER && (wParam == 2 || wParam == 4)) {
                auto* pTime = reinterpret_cast<CString*>(lParam);
                p.time = *pTime;
                delete pTime;
            } else {
                p.id = lParam;
            }
            posted.push_back(p);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The main window's answers, reached through pointers to its protected handlers.
struct AnsweringMain : CMVMainDlg {
    // Naming the handler through the derived struct satisfies the access check for a protected
    // member, and the resulting pointer still applies to a plain CMVMainDlg. No AnsweringMain
    // object is needed.
    static LRESULT StockWarnings(CMVMainDlg& main) { return (main.*(&AnsweringMain::OnOpenStockWarning))(0, 0); }
    static LRESULT NoticeAnswer(CMVMainDlg& main, WPARAM wParam, LPARAM lParam)
    {
        return (main.*(&AnsweringMain::OnMemoAnswer))(wParam, lParam);
    }
};

// The harness is neither started nor signed in. The popups need just the main window object, and
// the last handler test relies on the service being absent.
ClientHarness::Options NoService()
{
    ClientHarness::Options options;
    options.start = false;
    options.signIn = false;
    return options;
}

class ReminderPopup : public ::testing::Test {
protected:
    // Opens a popup through the main window and then turns its answers towards the probe. The
    // records array ends with this call, while the tests go on paging afterwards. The result may
    // be null, so callers assert on it before they use it.
    CPopupMsgBoxDlg* Show(const CString& title, std::vector<CString> lines, int bAutoClose = 0, int nDelay = 0)
    {
        CStringArray records;
        for (const CString& line : lines)
            records.Add(line);
        CPopupMsgBoxDlg* pPopup = m_harness.Main().ShowPopupNotice(title, &records, nullptr, bAutoClose, nDelay);
        if (pPopup != nullptr)
            pPopup->m_hAnswerWnd = m_probe.GetSafeHwnd();
        return pPopup;
    }

    // Compares pointer values and does not look into the popup, so it may be asked about one that
    // has already been destroyed.
    bool IsOpen(CPopupMsgBoxDlg* pPopup)
    {
        const CPtrArray& list = m_harness.Main().m_arrPopupNotices;
        for (int i = 0; i < static_cast<int>(list.GetSize()); ++i)
            if (list.GetAt(i) == pPopup)
                return true;
        return false;
    }

    // Sends the dialog the same WM_COMMAND a pressed button would: id in the low word, BN_CLICKED
    // in the high word, the button's handle in lParam. As the button itself is bypassed, a
    // disabled one can be "clicked" too, which is how the paging limits are tested. The call
    // returns after the handler has run, so pPopup may be gone by then.
    static void Click(CPopupMsgBoxDlg* pPopup, int id)
    {
        pPopup->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                            reinterpret_cast<LPARAM>(pPopup->GetDlgItem(id)->GetSafeHwnd()));
    }

    // id must name a control the popup has, because the result of GetDlgItem is used directly.
    static CString Text(CPopupMsgBoxDlg* pPopup, int id)
    {
        CString text;
        pPopup->GetDlgItem(id)->GetWindowText(text);
        return text;
    }

    // IsWindowVisible also asks the parents, so FALSE says something about the control itself only
    // while the popup is showing. The first test therefore checks the popup's own visibility
    // before its controls.
    static bool Visible(CPopupMsgBoxDlg* pPopup, int id) { return pPopup->GetDlgItem(id)->IsWindowVisible() != FALSE; }
    static bool Enabled(CPopupMsgBoxDlg* pPopup, int id) { return pPopup->GetDlgItem(id)->IsWindowEnabled() != FALSE; }

    void TearDown() override
    {
        // The loop relies on a destroyed popup taking itself out of this list; it destroys entry 0
        // until none is left. Popups go here while the probe and the harness still exist.
        CPtrArray& list = m_harness.Main().m_arrPopupNotices;
        while (!list.IsEmpty())
            static_cast<CWnd*>(list.GetAt(0))->DestroyWindow();
        ClientHarness::TakeBoxes();
    }

    // Declared before the probe, so it is destroyed after it.
    ClientHarness m_harness{NoService()};
    AnswerProbe m_probe;
};

TEST_F(ReminderPopup, OneMemoHasNoPagingAndIgnoresByItsId)
{
    // A memo record is "id~text~time". Here the id is 42, and that number is what the answer must
    // bring back.
    CPopupMsgBoxDlg* pPopup = Show(u"备忘录提醒", {u"42~给供货商回电话~2024-05-06 09:30"});
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(pPopup->IsWindowVisible());  // shown at once, before timer 1
    for (int id : {CPopupMsgBoxDlg::IDC_PREVIOUS, CPopupMsgBoxDlg::IDC_NEXT, CPopupMsgBoxDlg::IDC_PAGE})
        EXPECT_FALSE(Visible(pPopup, id)) << id;
    EXPECT_EQ(Text(pPopup, CPopupMsgBoxDlg::IDC_FIRST_ACTION), CString(u"忽略"));
    EXPECT_EQ(Text(pPopup, CPopupMsgBoxDlg::IDC_SECOND_ACTION), CString(u"查看详情"));

    Click(pPopup, CPopupMsgBoxDlg::IDC_FIRST_ACTION);
    EXPECT_FALSE(IsOpen(pPopup));
    // The answer is posted, not sent, so it reaches the probe when messages are next handled.
    Settle();
    ASSERT_EQ(m_probe.posted.size(), 1u);
    EXPECT_EQ(m_probe.posted[0].msg, CMVMainDlg::WM_POPUP_NOTICE_ANSWER);
    // Ignoring a single memo is answer 1 with the memo's id; ignoring several is answer 2 with a
    // time text.
    EXPECT_EQ(m_probe.posted[0].wParam, 1u);
    EXPECT_EQ(m_probe.posted[0].id, 42);
}

TEST_F(ReminderPopup, ThreeMemosPageAndAnswerWithTheShownRecordsTime)
{
    CPopupMsgBoxDlg* pPopup = Show(u"备忘录提醒", {u"1~一~2024-05-06 09:00", u"2~二~2024-05-06 10:00",
                                                   u"3~三~2024-05-06 11:00"});
    ASSERT_NE(pPopup, nullptr);
    using D = CPopupMsgBoxDlg;
    EXPECT_EQ(Text(pPopup, D::IDC_PAGE), CString(u"1/3"));
    EXPECT_EQ(Text(pPopup, D::IDC_FIRST_ACTION), CString(u"忽略全部"));
    EXPECT_EQ(Text(pPopup, D::IDC_SECOND_ACTION), CString(u"查看全部"));
    EXPECT_FALSE(Enabled(pPopup, D::IDC_PREVIOUS));
    EXPECT_TRUE(Enabled(pPopup, D::IDC_NEXT));

    Click(pPopup, D::IDC_NEXT);
    // Two steps from 1/3 lead to 3/3, the last record, where the next button must be disabled.
    Click(pPopup, D::IDC_NEXT);
    EXPECT_EQ(Text(pPopup, D::IDC_PAGE), CString(u"3/3"));
    EXPECT_EQ(pPopup->CurrentRecord(), CString(u"3~三~2024-05-06 11:00"));
    EXPECT_FALSE(Enabled(pPopup, D::IDC_NEXT));
    EXPECT_TRUE(Enabled(pPopup, D::IDC_PREVIOUS));
    Click(pPopup, D::IDC_NEXT);  // at the end: stays
    EXPECT_EQ(pPopup->CurrentNumber(), 3);

    Click(pPopup, D::IDC_PREVIOUS);
    EXPECT_EQ(Text(pPopup, D::IDC_PAGE), CString(u"2/3"));
    EXPECT_TRUE(Enabled(pPopup, D::IDC_NEXT));
    Click(pPopup, D::IDC_PREVIOUS);
    EXPECT_EQ(pPopup->CurrentNumber(), 1);
    EXPECT_FALSE(Enabled(pPopup, D::IDC_PREVIOUS));
    Click(pPopup, D::IDC_PREVIOUS);  // at the start: stays
    EXPECT_EQ(pPopup->CurrentRecord(), CString(u"1~一~2024-05-06 09:00"));

    // One step from record 1 shows record 2, so the answer must bring 10:00. Bringing 09:00 or
    // 11:00 would mean the first or the last record was used instead of the shown one.
    Click(pPopup, D::IDC_NEXT);
    Click(pPopup, D::IDC_FIRST_ACTION);
    EXPECT_FALSE(IsOpen(pPopup));
    Settle();  // the answer is read after the popup is gone
    ASSERT_EQ(m_probe.posted.size(), 1u);
    EXPECT_EQ(m_probe.posted[0].wParam, 2u);
    EXPECT_EQ(m_probe.posted[0].time, CString(u"2024-05-06 10:00"));
}

TEST_F(ReminderPopup, DetailsAnswerThreeOrFour)
{
    CPopupMsgBoxDlg* pOne = Show(u"备忘录提醒", {u"7~盘点~2024-05-06 09:00"});
    ASSERT_NE(pOne, nullptr);
    // This closes the popup, so pOne is not used again. The answer for details is 3 with the id
    // for one memo, and 4 with the time for several.
    Click(pOne, CPopupMsgBoxDlg::IDC_SECOND_ACTION);
    CPopupMsgBoxDlg* pTwo = Show(u"备忘录提醒", {u"8~a~2024-05-07 08:00", u"9~b~2024-05-07 09:00"});
    ASSERT_NE(pTwo, nullptr);
    Click(pTwo, CPopupMsgBoxDlg::IDC_SECOND_ACTION);
    // One call delivers both answers, in the order they were posted.
    Settle();
    ASSERT_EQ(m_probe.posted.size(), 2u);
    EXPECT_EQ(m_probe.posted[0].wParam, 3u);
    EXPECT_EQ(m_probe.posted[0].id, 7);
    EXPECT_EQ(m_probe.posted[1].wParam, 4u);
    // Nobody paged, so the first record is shown and its time is the one sent.
    EXPECT_EQ(m_probe.posted[1].time, CString(u"2024-05-07 08:00"));
}

TEST_F(ReminderPopup, StockWarningOpensTheReportOrCloses)
{
    const CString line = u"您的库存有2种类型的产品超限，请注意处理!";
    CPopupMsgBoxDlg* pPopup = Show(u"库存预警提醒", {line}, 1, 5000);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->Kind(), CPopupMsgBoxDlg::KIND_STOCK_WARNING);
    EXPECT_EQ(Text(pPopup, CPopupMsgBoxDlg::IDC_FIRST_ACTION), CString(u"查看明细"));
    EXPECT_EQ(Text(pPopup, CPopupMsgBoxDlg::IDC_SECOND_ACTION), CString(u"取消"));
    EXPECT_FALSE(Visible(pPopup, CPopupMsgBoxDlg::IDC_PAGE));
    Click(pPopup, CPopupMsgBoxDlg::IDC_FIRST_ACTION);
    EXPECT_FALSE(IsOpen(pPopup));

    // A second popup is needed because the first button has closed the first one.
    pPopup = Show(u"库存预警提醒", {line}, 1, 5000);
    Click(pPopup, CPopupMsgBoxDlg::IDC_SECOND_ACTION);
    EXPECT_FALSE(IsOpen(pPopup));
    Settle();
    ASSERT_EQ(m_probe.posted.size(), 1u);  // only 查看明细 answers
    EXPECT_EQ(m_probe.posted[0].msg, CMVMainDlg::WM_OPEN_STOCK_WARNINGS);
}

TEST_F(ReminderPopup, AutoCloseWaitsForTheCursorToLeave)
{
    const CString line = u"您的库存有2种类型的产品超限，请注意处理!";
    CPopupMsgBoxDlg* pAway = Show(u"库存预警提醒", {line}, 1, 5000);
    ASSERT_NE(pAway, nullptr);
    // The cursor is left where it is and the popups are moved relative to it, so the test does not
    // depend on its position.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // Cursor elsewhere: the delay's end closes it at once.
    CRect rect;
    pAway->GetWindowRect(&rect);
    // The corner goes 50 pixels right of and below the cursor, which leaves the cursor outside.
    // SWP_NOSIZE makes the two zeros for the size count for nothing.
    pAway->SetWindowPos(nullptr, cursor.x + 50, cursor.y + 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Sending the timer message by hand ends the delay without waiting for it.
    pAway->SendMessage(WM_TIMER, CPopupMsgBoxDlg::ID_TIMER_AUTO_CLOSE, 0);
    EXPECT_FALSE(IsOpen(pAway));

    // Cursor on it: it stays until the cursor has left.
    CPopupMsgBoxDlg* pUnder = Show(u"库存预警提醒", {line}, 1, 5000);
    ASSERT_NE(pUnder, nullptr);
    // With the corner 20 pixels left of and above the cursor, the cursor lies inside the popup.
    pUnder->SetWindowPos(nullptr, cursor.x - 20, cursor.y - 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    pUnder->SendMessage(WM_TIMER, CPopupMsgBoxDlg::ID_TIMER_AUTO_CLOSE, 0);
    EXPECT_TRUE(IsOpen(pUnder));
    // A leave message alone must not close the popup; the real cursor position decides.
    pUnder->SendMessage(WM_MOUSELEAVE, 0, 0);  // still under the cursor
    EXPECT_TRUE(IsOpen(pUnder));
    pUnder->SetWindowPos(nullptr, cursor.x + 50, cursor.y + 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    pUnder->SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(IsOpen(pUnder));

    // A memo popup has no auto-close: its timers only show it.
    CPopupMsgBoxDlg* pMemo = Show(u"备忘录提醒", {u"1~a~t"});
    pMemo->SendMessage(WM_TIMER, CPopupMsgBoxDlg::ID_TIMER_SHOW, 0);
    EXPECT_TRUE(IsOpen(pMemo));
    EXPECT_TRUE(pMemo->IsWindowVisible());
}

TEST_F(ReminderPopup, TwoPopupsStand172PixelsApartAndCloseUp)
{
    CPopupMsgBoxDlg* pLower = Show(u"库存预警提醒", {u"您的库存有2种类型的产品超限，请注意处理!"}, 1, 5000);
    CPopupMsgBoxDlg* pUpper = Show(u"备忘录提醒", {u"1~a~t", u"2~b~t"});
    ASSERT_NE(pLower, nullptr);
    ASSERT_NE(pUpper, nullptr);
    CRect lower;
    CRect upper;
    pLower->GetWindowRect(&lower);
    pUpper->GetWindowRect(&upper);
    // Screen coordinates grow downwards, so the later popup has the smaller top: with the lower
    // one at 700 the upper one stands at 528.
    EXPECT_EQ(lower.top - upper.top, 172);
    EXPECT_EQ(lower.right, upper.right);
    EXPECT_EQ(lower.right, ::GetSystemMetrics(SM_CXSCREEN));

    // The rectangle in lower was read before this, so it still tells the place the remaining popup
    // has to drop into.
    pLower->DestroyWindow();
    CRect moved;
    pUpper->GetWindowRect(&moved);
    EXPECT_EQ(moved.top, lower.top);
}

TEST_F(ReminderPopup, MainWindowAnswersTheStockWarningAndTheDetails)
{
    CMVMainDlg& main = m_harness.Main();
    main.m_bIsAdmin = 1; // past the report's right check
    AnsweringMain::StockWarnings(main);
    // The report's screen is built: no "not provided" box (the message's page is tested with the main window).
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

    // The handler takes over the CString, as the probe does in the other tests, so it must come
    // from new.
    AnsweringMain::NoticeAnswer(main, 2, reinterpret_cast<LPARAM>(new CString(u"2024-05-06 10:00")));  // freed there
    AnsweringMain::NoticeAnswer(main, 1, 42);
    // Without a service the answers fail quietly (logged, no box).
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    // 查看全部 runs the memo window on the reminder's day (empty without a service) until it is closed.
    bool shown = false;
    // Ends the memo window if one is up. dynamic_cast gives null for a null m_pMemoWnd, so calling
    // this without a window does nothing.
    ModalScript script([&main] {
        if (auto* pWindow = dynamic_cast<CActiveNoteMainDlg*>(main.m_pMemoWnd))
            pWindow->EndDialog(IDABORT);
    });
    script.WaitFor("the memo window is up",
                   [&main] { return main.m_pMemoWnd != nullptr && ::IsWindowVisible(main.m_pMemoWnd->m_hWnd); })
        .Do([&] {
            auto& window = dynamic_cast<CActiveNoteMainDlg&>(*main.m_pMemoWnd);
            // The time text in the answer must come back as the window's current time, in the mode
            // for due notes.
            shown = window.m_nMode == CActiveNoteMainDlg::MODE_DUE_NOTES &&
                    window.m_tmCurrent.Format(u"%Y-%m-%d %H:%M") == u"2024-05-06 10:00";
            window.OnCloseButton();
        });
    // The script has to be started first: the next call does not return until the memo window is
    // closed, and it is the script that closes it.
    script.Start();
    AnsweringMain::NoticeAnswer(main, 4, reinterpret_cast<LPARAM>(new CString(u"2024-05-06 10:00")));
    EXPECT_EQ(script.Failure(), "");
    EXPECT_TRUE(shown);
    EXPECT_EQ(main.m_pMemoWnd, nullptr);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(ReminderPopup, Picture)
{
    CPopupMsgBoxDlg* pPopup = Show(u"备忘录提醒", {u"1~给供货商回电话，确认周五的到货数量~2024-05-06 09:00",
                                                   u"2~b~2024-05-06 10:00", u"3~c~2024-05-06 11:00"});
    ASSERT_NE(pPopup, nullptr);
    CRect client;
    pPopup->GetClientRect(&client);
    EXPECT_EQ(client.Width(), 204);
    EXPECT_TRUE(SaveShot(pPopup->GetSafeHwnd(), OXA_SHOTS_DIR, "reminder-popup"));
    CPopupMsgBoxDlg* pStock = Show(u"库存预警提醒", {u"您的库存有2种类型的产品超限，请注意处理!"}, 1, 5000);
    EXPECT_TRUE(SaveShot(pStock->GetSafeHwnd(), OXA_SHOTS_DIR, "stock-warning-popup"));
}

} // namespace
} // namespace oxa::test
