// The template orders: the engine's list read member by member, the orders
// under review joined for the follow-up, the submission's checks and the
// zero balance, and deleting a template with its orders in one write (an
// order under review is also cancelled at the web order API).
#include "ClientHarness.h"
#include "GuiWait.h"
#include "maintenance/StoreQueries.h"

#include "sms/DlgMsgTemp.h"
#include "sms/TemplateOrderRules.h"

#include <Widgetry/VantorWTS.h>
#include <platform/CodePage.h>
#include <platform/kits/Grid.h>

#include <json/reader.h>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

// Comparisons run on UTF-8 text, so expected values can be plain literals and a failed check
// prints readable characters.
std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// The parser's own verdict is not looked at. The text "null" gives a null value, which the last
// refused reply below relies on.
Json::Value Parse(const std::string& text)
{
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

TEST(SmsTemplateOrdersRules, TheListIsReadUntilAMemberCannotBe)
{
    // Here complete is what the reader returns, states is what it leaves in the vector even when
    // it returns false, and pending is the comma-joined codes of the orders whose status is 1.
    struct Case {
        const char* reply;
        bool complete;
        std::vector<int> states;
        const char* pending;
    };
    // In the first case statuses 1, 2, -1, 1 leave A1 and A4 under review. In the second, reading
    // stops at A2, so A3 is never reached although its status is 1, and the pending text is empty
    // instead of "A3".
    const Case cases[] = {
        {R"({"rst":1,"errcode":0,"data":[{"orderNumb":"A1","title":"关怀","content":"你好","status":1},
            {"orderNumb":"A2","title":"节日","content":"快乐","status":2},
            {"orderNumb":"A3","title":"催款","content":"请付","status":-1},
            {"orderNumb":"A4","title":"新品","content":"上新","status":1}]})",
         true, {1, 2, -1, 1}, "A1,A4"},
        // The state missing: the load ends there, the rows before it stay.
        {R"({"rst":1,"errcode":0,"data":[{"orderNumb":"A1","title":"t","content":"c","status":2},
            {"orderNumb":"A2","title":"t","content":"c"},{"orderNumb":"A3","title":"t","content":"c","status":1}]})",
         false, {2}, ""},
        // A state given as text is no number.
        {R"({"rst":1,"errcode":0,"data":[{"orderNumb":"A1","title":"t","content":"c","status":"1"}]})", false, {},
         ""},
        {R"({"rst":1,"errcode":0,"data":{}})", false, {}, ""},
        {R"({"rst":1,"errcode":0,"data":[]})", true, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const Json::Value reply = Parse(c.reply);
        // Each reply in the table carries rst 1 and errcode 0, so it counts as a success even
        // where its data is unusable. Success and a readable list are separate questions, and a
        // caller has to ask both.
        EXPECT_TRUE(smstemp::EngineSucceeded(reply));
        std::vector<smstemp::TemplateOrder> orders;
        EXPECT_EQ(smstemp::ReadTemplateOrders(reply, orders), c.complete);
        std::vector<int> states;
        for (const auto& order : orders)
            states.push_back(order.nStatus);
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(Utf8(smstemp::PendingCodes(orders)), c.pending);
    }
    // Each of these breaks one condition: rst is not 1, errcode is not 0, or there is no object to
    // read at all.
    for (const char* refused : {R"({"rst":0,"errcode":0})", R"({"rst":1,"errcode":3})", "null"})
        EXPECT_FALSE(smstemp::EngineSucceeded(Parse(refused))) << refused;

    EXPECT_EQ(Utf8(smstemp::StatusText(1)), "审核中");
    EXPECT_EQ(Utf8(smstemp::StatusText(2)), "通过");
    EXPECT_EQ(Utf8(smstemp::StatusText(-1)), "驳回");
    EXPECT_TRUE(smstemp::StatusText(0).IsEmpty());
    // The cell shows the content only while the order is not approved: status 2 leaves it blank,
    // and the same order set to 1 shows "text".
    smstemp::TemplateOrder approved{u"A", u"t", u"text", 2};
    EXPECT_TRUE(smstemp::ContentCell(approved).IsEmpty());
    approved.nStatus = 1;
    EXPECT_EQ(Utf8(smstemp::ContentCell(approved)), "text");
}

TEST(SmsTemplateOrdersRules, TheSubmissionsChecksAndTheDeleteStatements)
{
    struct Case {
        const char16_t* title;
        const char16_t* content;
        const char16_t* refusal;
        int focus;
    };
    // Blanks count as nothing, a tab included, so "  " is a missing title and " \t" a missing
    // content. The title is checked first, and an accepted pair gives an empty refusal and focus
    // 0.
    const Case cases[] = {
        {u"  ", u"text", smstemp::kNoTitle, smstemp::kFocusTitle},
        {u"关怀", u" \t", smstemp::kNoContent, smstemp::kFocusContent},
        {u" 关怀 ", u" 你好 ", u"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.title));
        // The check changes its arguments, so each case works on fresh copies. Focus starts at -1
        // to show that the accepted case really writes the 0.
        CString title = c.title;
        CString content = c.content;
        int focus = -1;
        EXPECT_EQ(Utf8(smstemp::SubmitRefusal(title, content, focus)), Utf8(c.refusal));
        EXPECT_EQ(focus, c.focus);
    }
    // The table looks only at the refusal. This second call shows that both texts come back
    // trimmed in place, ready for use by the caller.
    CString title = u" 关怀 ";
    CString content = u" 你好 ";
    int focus = 0;
    smstemp::SubmitRefusal(title, content, focus);
    EXPECT_EQ(Utf8(title), "关怀");
    EXPECT_EQ(Utf8(content), "你好");

    // An empty title yields no statements at all, so nothing can be deleted by a blank match.
    EXPECT_EQ(smstemp::DeleteStatements(u"").GetSize(), 0);
    // The title is the only link between the two tables, so both statements filter on it. Its
    // quote must be doubled, it's becoming it''s, or the SQL literal would end early.
    const CStringArray statements = smstemp::DeleteStatements(u"it's");
    ASSERT_EQ(statements.GetSize(), 2);
    EXPECT_EQ(Utf8(statements[0]), "delete from x_SMSTemplet where Tittle = 'it''s'");
    EXPECT_EQ(Utf8(statements[1]), "delete from x_MsgTempOrder where MsgTempTitle = 'it''s'");
}

// The demo store's approved template is stored as the program enciphers it.
TEST(SmsTemplateOrdersRules, TheDemoTemplateDeciphersWithTheProgramsDefaults)
{
    CVantorWTS wts;
    const CString plain = wts.AESDecryption(u"hWTDyI0JiThz1tJ9O5w4D/CQPW6Uzn00BGbV1/YfXkkFRoWOrXSKCT3MVDUdJ431",
                                            u"PRQ47WNA-5803-LT", u"7f3a52d8-c0e4-93");
    EXPECT_EQ(Utf8(plain), "节日快乐，感谢您一直以来的光临！");
}

// Replaces the page's three outward steps with recorders, so a test can count the calls without a
// web order API, a settings window or a sign-in.
class TestTemplatePage : public CDlgMsgTemp {
public:
    // Taken where a code is appended and where the codes are read at the end of the delete test,
    // so the append may come from another thread than the test's.
    std::mutex lock;
    std::vector<CString> cancelled;
    int settingsOpened = 0;
    int signIns = 0;

protected:
    void CancelRemoteOrder(const CString& strCode) override
    {
        std::lock_guard<std::mutex> guard(lock);
        cancelled.push_back(strCode);
    }
    void OpenReminderSettings() override { ++settingsOpened; }
    BOOL SignIn() override
    {
        ++signIns;
        // Reports a failed sign-in, which makes a submission without an account end here.
        return FALSE;
    }
};

class SmsTemplateOrders : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_pMainDlg = &h.Main();
        // The answer 1 lets a confirmation go ahead; the delete test switches to 0 to decline one.
        ClientHarness::AnswerBoxesWith(1);
        m_host = CreateWindowExW(0, u"#32770", u"", WS_POPUP, 0, 0, 900, 600, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_host, nullptr);
        m_page = std::make_unique<TestTemplatePage>();
        ASSERT_TRUE(m_page->Create(CDlgMsgTemp::IDD, CWnd::FromHandle(m_host)));
        m_page->MoveWindow(0, 0, 800, 560, TRUE);
        // No engine is set: the list comes back empty.
        ASSERT_TRUE(WaitFor([&] { return !m_page->Busy(); }));
        // Boxes raised by the first load are dropped only after it has ended, so that a test
        // counts its own boxes alone.
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        // The order matters: the page's window goes before the object behind it, and the host
        // last, because destroying a parent window also destroys its children.
        m_page->DestroyWindow();
        m_page.reset();
        ::DestroyWindow(m_host);
        h.Main().m_strCloudAccount.Empty();
    }
    void SetText(int id, const char16_t* text) { ::SetWindowTextW(::GetDlgItem(m_page->GetSafeHwnd(), id), text); }
    void Click(int id) { m_page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // Fills the cells a delete works from: code in column 1, title in 2, status in 8. The loaded
    // list is empty, so the rows have to be put in by hand.
    void GridRow(long row, const char16_t* code, const char16_t* title, const char16_t* status)
    {
        SSSetData(m_page->GridHandle(), 1, row, code);
        SSSetData(m_page->GridHandle(), 2, row, title);
        SSSetData(m_page->GridHandle(), 8, row, status);
    }
    // Sends what the grid would send for a click in column 6. The cell may live on the stack
    // because SendMessage returns only after the handler has finished with the pointer.
    void ClickDelete(long row)
    {
        SS_CELLCOORD cell{6, row};
        m_page->SendMessage(CDlgMsgTemp::kGridClick, CDlgMsgTemp::IDC_GRID, reinterpret_cast<LPARAM>(&cell));
    }
    std::string Count(const std::string& sql) { return StoreCell(h, sql); }

    ClientHarness h;
    HWND m_host = nullptr;
    std::unique_ptr<TestTemplatePage> m_page;
};

// Each stage removes one obstacle and submits again: first the missing title, then the missing
// account, and at last only the balance stands in the way.
TEST_F(SmsTemplateOrders, ASubmissionIsCheckedAndStopsOnANoBalance)
{
    SetText(CDlgMsgTemp::IDC_TITLE, u"");
    SetText(CDlgMsgTemp::IDC_CONTENT, u"你好");
    Click(CDlgMsgTemp::IDC_SUBMIT);
    auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), Utf8(smstemp::kNoTitle));

    // Without an account: the sign-in, and nothing more when it fails.
    SetText(CDlgMsgTemp::IDC_TITLE, u"关怀");
    Click(CDlgMsgTemp::IDC_SUBMIT);
    // One call in total also shows that the refused submission before it never got as far as the
    // sign-in: the text checks come first.
    EXPECT_EQ(m_page->signIns, 1);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

    // With an account and no count to be had: the zero-balance box, then the settings.
    h.Main().m_strCloudAccount = u"shop";
    Click(CDlgMsgTemp::IDC_SUBMIT);
    // The balance is asked for while the page is busy, so the box and the settings call can be
    // looked for only once it is idle.
    ASSERT_TRUE(WaitFor([&] { return !m_page->Busy(); }));
    boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), Utf8(smstemp::kZeroBalance));
    EXPECT_EQ(m_page->settingsOpened, 1);
    EXPECT_EQ(Count("select count(*) from x_MsgTempOrder"), "0");
}

TEST_F(SmsTemplateOrders, DeletingRemovesTheTemplateAndItsOrdersAndCancelsOneUnderReview)
{
    // Three situations: an approved template with its order, an order under review whose title
    // holds a quote and which has no template row, and a bystander template that must survive both
    // deletions.
    StoreExec(h, "insert into x_SMSTemplet(Tittle, Content, NStyle) values('节日', 'x', 3)");
    StoreExec(h, "insert into x_MsgTempOrder(OrderCode, MsgTempTitle, Status) values('A2', '节日', 2)");
    StoreExec(h, "insert into x_MsgTempOrder(OrderCode, MsgTempTitle, Status) values('A1', 'it''s', 1)");
    StoreExec(h, "insert into x_SMSTemplet(Tittle, Content, NStyle) values('留下', 'y', 3)");
    GridRow(1, u"A2", u"节日", u"2");
    GridRow(2, u"A1", u"it's", u"1");

    // A row without a title only moves the active cell.
    ClickDelete(3);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    // Starting at -1 shows that the grid filled in both values, since neither expected value is
    // -1.
    long col = -1;
    long row = -1;
    SSGetActiveCell(m_page->GridHandle(), &col, &row);
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 3);

    // Declined: nothing changes.
    ClientHarness::AnswerBoxesWith(0);
    ClickDelete(1);
    ASSERT_EQ(ClientHarness::TakeBoxes().size(), 1u);
    EXPECT_EQ(Count("select count(*) from x_SMSTemplet where Tittle = '节日'"), "1");

    // An approved template: both rows go, the order API is not called.
    ClientHarness::AnswerBoxesWith(1);
    ClickDelete(1);
    auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), Utf8(smstemp::kDeleteQuestion));
    EXPECT_EQ(boxes[0].buttonMode, 4);
    // The click returns before the deletion is necessarily done, so the store is read only when
    // the page is idle again.
    ASSERT_TRUE(WaitFor([&] { return !m_page->Busy(); }));
    EXPECT_EQ(Count("select count(*) from x_SMSTemplet where Tittle = '节日'"), "0");
    EXPECT_EQ(Count("select count(*) from x_MsgTempOrder where MsgTempTitle = '节日'"), "0");
    EXPECT_TRUE(m_page->cancelled.empty());

    // One under review is cancelled too; the other template stays.
    GridRow(2, u"A1", u"it's", u"1");
    ClickDelete(2);
    ASSERT_TRUE(WaitFor([&] { return !m_page->Busy(); }));
    // A1 was the last order left, so a count of 0 shows that the doubled quote matched the stored
    // title it's.
    EXPECT_EQ(Count("select count(*) from x_MsgTempOrder"), "0");
    EXPECT_EQ(Count("select count(*) from x_SMSTemplet where Tittle = '留下'"), "1");
    std::lock_guard<std::mutex> guard(m_page->lock);
    ASSERT_EQ(m_page->cancelled.size(), 1u);
    EXPECT_EQ(Utf8(m_page->cancelled[0]), "A1");
}

} // namespace
} // namespace oxa::test
