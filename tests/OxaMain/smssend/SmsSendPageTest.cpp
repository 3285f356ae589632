// The send page on a real service with the channel requests stood in: the two
// channels, the template's text, the checks before a send, a send that stops
// halfway and the main window's road to the page.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "WindowShots.h"

#include "sms/SmsAppDlg1.h"
#include "sms/SmsSendRules.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace oxa::test {
namespace {

using smssend::Channel;

// The stand-in channels: what they answer and what they were asked.
struct Channels {
    // The atomics and the mutex let the requests run on another thread than the test, which
    // changes these values between two sends.
    std::atomic<float> deposit{5};
    std::atomic<int> count{1000};
    std::atomic<int> failAfter{-1}; // numbers sent before a failure, -1 none
    std::mutex mutex;
    std::vector<CString> texts;
    // One flat list over all sends, while texts gets one entry for each call of send.
    std::vector<CString> numbers;

    // The lambdas hold a pointer to this object and read its values when called, not now. A test
    // may therefore change count or failAfter after the page is open, but the Channels object has
    // to outlive the page.
    smssend::ChannelOps Ops()
    {
        smssend::ChannelOps ops;
        ops.configured = [](Channel) { return true; };
        ops.openPortal = [](const CString&, const CString&) { return true; };
        ops.queryPortalBalance = [this](const CString&, float& d, float& o) {
            d = deposit.load();
            o = 0;
            return true;
        };
        ops.queryCount = [this](const CString&) { return count.load(); };
        // With failAfter at 2 and three numbers, the first two land in numbers, strUnsent is the
        // third and bAllSent stays false. The text is recorded for a failing call too.
        ops.send = [this](Channel, const CString&, const CString&, const std::vector<CString>& all,
                          const CString& text) {
            std::lock_guard<std::mutex> lock(mutex);
            sms::BatchOutcome outcome;
            const int limit = failAfter.load();
            // A limit above the length of the list is cut to it, so 5 against three numbers counts
            // as a full send.
            const std::size_t sent = limit < 0 ? all.size() : std::min<std::size_t>(limit, all.size());
            for (std::size_t i = 0; i < sent; ++i)
                numbers.push_back(all[i]);
            texts.push_back(text);
            outcome.nNumbersSent = static_cast<int>(sent);
            outcome.bAllSent = sent == all.size();
            if (!outcome.bAllSent) {
                // The join starts at index sent, so the numbers already reached are left out.
                outcome.strUnsent = smssend::JoinNumbers(all, sent);
                outcome.strCode = u"0";
            }
            return outcome;
        };
        return ops;
    }
    // Counts the calls of send, failed ones included, not the numbers reached.
    std::size_t Sends()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return texts.size();
    }
};

// Lets the tests reach the page's inner members and read its controls as the window holds them, so
// a check fails when the page's state is right but the display was not renewed.
class Probe : public CSmsAppDlg1 {
  public:
    using CSmsAppDlg1::CSmsAppDlg1;
    CString Tip() const { return m_tip.GetShownText(); }
    CString Text(int id) const
    {
        CString text;
        GetDlgItem(id)->GetWindowText(text);
        return text;
    }
    bool Enabled(int id) const { return ::IsWindowEnabled(GetDlgItem(id)->m_hWnd) != FALSE; }
    bool Checked(int id) const { return ::SendMessageW(GetDlgItem(id)->m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED; }
    CString Recipients() const { return CSmsAppDlg1::Recipients(); }
    // SendMessage returns after the button's handler has run, so a refusal made inside the handler
    // can be read on the next line. A send goes on after that; use SendAndWait for it.
    void Click(int id) { ::SendMessageW(GetDlgItem(id)->m_hWnd, BM_CLICK, 0, 0); }
    // Both pointers are good only while the two strings live. SendMessage handles the message
    // before it returns; a posted message would arrive with dangling pointers.
    void Pick(const CString& title, const CString& text)
    {
        ::SendMessageW(m_hWnd, WM_TEMPLATE_PICKED, reinterpret_cast<WPARAM>(title.GetString()),
                       reinterpret_cast<LPARAM>(text.GetString()));
    }
    void TypeRecipients(const CString& text) { m_edtRecipients.SetWindowText(text); }
    bool Sending() const { return m_bSending; }
    bool Idle() const { return !IsBusy(); }
};

class SmsSendPage : public ::testing::Test {
  protected:
    // An empty portal account is the starting state, so the ordinary channel asks for a login
    // until a test fills the name in.
    void SetUp() override
    {
        m_harness.Main().m_strCloudAccount = u"shop01";
        m_harness.Main().m_strNimbrookAccount = CString();
    }
    // A page still waiting for an answer is left to finish first, so that no answer arrives for a
    // destroyed window. The page is null in a test that never calls Open.
    void TearDown() override
    {
        if (m_page && m_page->GetSafeHwnd() != nullptr) {
            WaitFor([this] { return m_page->Idle(); });
            m_page->DestroyWindow();
        }
        m_page.reset();
    }
    Probe& Open()
    {
        m_page = std::make_unique<Probe>();
        m_page->m_ops = m_channels.Ops();
        EXPECT_TRUE(m_page->Create(CSmsAppDlg1::IDD, nullptr));
        m_page->ShowWindow(SW_SHOW);
        return *m_page;
    }
    // The assertion leaves this helper alone, not the test that called it, so after a time-out the
    // checks that follow still run and fail as well.
    void SendAndWait(Probe& page)
    {
        page.Click(CSmsAppDlg1::IDC_SEND);
        ASSERT_TRUE(WaitFor([&page] { return !page.Sending(); }));
    }

    // The order matters: members are destroyed from the last to the first, so the page goes before
    // the channels its lambdas point to, and both go before the harness.
    ClientHarness m_harness;
    Channels m_channels;
    std::unique_ptr<Probe> m_page;
};

TEST_F(SmsSendPage, ChannelsFollowTheRadiosAndTheTemplate)
{
    Probe& page = Open();
    // Dedicated at the start: its texts come from templates only.
    EXPECT_TRUE(page.Checked(CSmsAppDlg1::IDC_DEDICATED));
    EXPECT_FALSE(page.Enabled(CSmsAppDlg1::IDC_MESSAGE));
    EXPECT_EQ(page.Text(CSmsAppDlg1::IDC_MESSAGE_LABEL), CString(u"发送模版："));
    EXPECT_EQ(page.Text(CSmsAppDlg1::IDC_GREETING), CString(u"尊敬的用户：shop01 您好！"));

    page.Pick(u"周末", u"周末全场八折");
    EXPECT_EQ(page.Text(CSmsAppDlg1::IDC_MESSAGE), CString(u"周末全场八折"));
    // The signature is ticked at the start but adds nothing while its field is empty, so the six
    // characters of the template are the whole count.
    EXPECT_EQ(page.Text(CSmsAppDlg1::IDC_COUNT), CString(u"共6字符(1条)"));

    // The ordinary channel keeps the text; without a portal account it asks for one.
    page.SetRecipientsAndText(u"13900000001", u"新品到店", 1);
    // The 1 passed as the last argument chose the ordinary channel; no radio was clicked.
    EXPECT_TRUE(page.Checked(CSmsAppDlg1::IDC_ORDINARY));
    EXPECT_TRUE(page.Enabled(CSmsAppDlg1::IDC_MESSAGE));
    EXPECT_EQ(page.Text(CSmsAppDlg1::IDC_MESSAGE), CString(u"新品到店"));
    EXPECT_EQ(page.Text(CSmsAppDlg1::IDC_MESSAGE_LABEL), CString(u"发送内容："));
    EXPECT_EQ(page.Text(CSmsAppDlg1::IDC_GREETING), CString(u"请登陆您的邻桥平台账号："));
    EXPECT_EQ(page.Text(CSmsAppDlg1::IDC_ACCOUNT), CString(u"[注册或登陆]"));

    // Back to the dedicated channel: the typed text goes.
    page.Click(CSmsAppDlg1::IDC_DEDICATED);
    EXPECT_EQ(page.Text(CSmsAppDlg1::IDC_MESSAGE), CString());
    EXPECT_EQ(page.Text(CSmsAppDlg1::IDC_COUNT), CString());
    // Changing the channel clears the text but leaves the recipients alone.
    EXPECT_EQ(page.Recipients(), CString(u"13900000001"));
}

// The page's own caption buttons and its send button are pictures under the work
// path: each shows its mark where it stands, the send button blue.
TEST_F(SmsSendPage, TheCloseMinimiseAndSendButtonsAreDrawn)
{
    Probe& page = Open();
    const QImage shot = GrabWindow(page.m_hWnd);
    ASSERT_FALSE(shot.isNull());
    for (const int id : {CSmsAppDlg1::IDC_CLOSE, CSmsAppDlg1::IDC_MINIMISE, CSmsAppDlg1::IDC_SEND}) {
        CRect rect;
        // GetWindowRect answers in screen coordinates, while the picture is read from the page's
        // own corner, hence the conversion.
        page.GetDlgItem(id)->GetWindowRect(&rect);
        page.ScreenToClient(&rect);
        // Reading a pixel outside the picture gives no usable colour, so a button beyond its edge
        // ends the test here.
        ASSERT_TRUE(QRect(0, 0, shot.width(), shot.height()).contains(QRect(rect.left, rect.top, rect.Width(),
                                                                              rect.Height())))
            << id << " lies outside the page";
        // The mark or the picture stands apart from what lies under the button's corner.
        const QRgb under = shot.pixel(rect.left, rect.top);
        int marked = 0;
        int blue = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x) {
                const QRgb pixel = shot.pixel(x, y);
                marked += pixel != under ? 1 : 0;
                // White and grey have as much red as blue, so they can never pass both limits; a
                // pale button is not taken for the blue picture.
                blue += qBlue(pixel) > 150 && qRed(pixel) < 120 ? 1 : 0;
            }
        EXPECT_GE(marked, 8) << id << " is drawn as a bare area";
        if (id == CSmsAppDlg1::IDC_SEND) {
            EXPECT_GT(blue, rect.Width() * rect.Height() / 3) << "the send button shows no blue picture";
        }
    }
    EXPECT_EQ(page.Text(CSmsAppDlg1::IDC_SEND), CString(u"发送"));
}

TEST_F(SmsSendPage, TheSignatureCountsWhileTicked)
{
    Probe& page = Open();
    const HWND signature = page.GetDlgItem(CSmsAppDlg1::IDC_SIGNATURE)->m_hWnd;
    ::SetWindowTextW(signature, u"老王商店");
    // With 59 characters the signature decides the number of parts: 59 + 4 + 2 = 65 still fits
    // one, and the longer signature below makes 59 + 6 + 2 = 67, which takes two.
    page.Pick(u"周末", CString(u'惠', 59));
    EXPECT_EQ(page.Text(CSmsAppDlg1::IDC_COUNT), CString(u"共65字符(1条)"));
    page.Click(CSmsAppDlg1::IDC_SIGN_CHECK);
    // Unticking hides the field but keeps its text, and the count falls back to the message alone.
    EXPECT_FALSE(IsWindowVisible(signature));
    EXPECT_EQ(page.Text(CSmsAppDlg1::IDC_COUNT), CString(u"共59字符(1条)"));
    page.Click(CSmsAppDlg1::IDC_SIGN_CHECK);
    ::SetWindowTextW(signature, u"老王商店分店");
    // No click comes between the new signature and this check: the change of the field alone must
    // renew the label.
    EXPECT_EQ(page.Text(CSmsAppDlg1::IDC_COUNT), CString(u"共67字符(2条)"));
}

TEST_F(SmsSendPage, RefusesBeforeAnythingGoesOut)
{
    Probe& page = Open();
    page.Pick(u"周末", u"周末全场八折");
    page.TypeRecipients(u"1390000000");
    // Ten digits fail the first look inside the click handler, so the tip is there at once and no
    // wait is needed.
    page.Click(CSmsAppDlg1::IDC_SEND);
    EXPECT_EQ(page.Tip(), CString(u"请正确填写接收短信的手机号码!"));

    // Two numbers joined by a space alone are no number.
    page.TypeRecipients(u"13900000001 13900000002");
    // This input passes the first look, as the different message shows, and is refused later in
    // the send step, so the test has to wait.
    SendAndWait(page);
    EXPECT_EQ(page.Tip(), CString(u"您输入的手机号有误或同时发送号码超过500个号码!"));

    // The count covers fewer parts than numbers.
    m_channels.count = 1;
    // Two numbers of one part each need a count of 2, and the service reports 1.
    page.TypeRecipients(u"13900000001,13900000002");
    SendAndWait(page);
    EXPECT_EQ(page.Tip(), CString(u"您的账户余额不够,请充值!"));
    EXPECT_EQ(page.Text(CSmsAppDlg1::IDC_COUNT), CString(u"发送失败!"));
    // Holds for all three refusals above, since the channels are shared through the test.
    EXPECT_EQ(m_channels.Sends(), 0u);

    // The ordinary channel with no balance known refuses on the window's thread.
    m_harness.Main().m_strNimbrookAccount = u"partner01";
    m_channels.deposit = 0;
    page.SetRecipientsAndText(u"13900000001", u"新品到店", 1);
    page.Click(CSmsAppDlg1::IDC_SEND);
    // The comma here is full-width, while the send step's message above has an ASCII one. The two
    // texts tell which check refused, so keep them apart.
    EXPECT_EQ(page.Tip(), CString(u"您的账户余额不够，请充值!"));
    EXPECT_EQ(m_channels.Sends(), 0u);
}

TEST_F(SmsSendPage, SendsWithTheSignature)
{
    Probe& page = Open();
    page.Pick(u"周末", u"周末全场八折");
    // Full-width commas and semicolons, as a Chinese keyboard types them, separate numbers too.
    page.TypeRecipients(u"13900000001，13900000002；13900000003");
    ::SetWindowTextW(page.GetDlgItem(CSmsAppDlg1::IDC_SIGNATURE)->m_hWnd, u"老王");
    SendAndWait(page);
    EXPECT_EQ(page.Tip(), CString(u"短信发送成功!"));
    EXPECT_EQ(page.Text(CSmsAppDlg1::IDC_COUNT), CString(u"发送成功!"));
    EXPECT_EQ(page.Text(CSmsAppDlg1::IDC_BALANCE), CString(u"1000 条"));
    // Asserted, not expected, because the next line reads the first entry.
    ASSERT_EQ(m_channels.Sends(), 1u);
    EXPECT_EQ(m_channels.texts[0], CString(u"周末全场八折 (老王)"));
    EXPECT_EQ(smssend::JoinNumbers(m_channels.numbers), CString(u"13900000001,13900000002,13900000003"));
    EXPECT_TRUE(page.Enabled(CSmsAppDlg1::IDC_SEND));
}

TEST_F(SmsSendPage, AHalfwayFailureLeavesOnlyTheUnsentNumbers)
{
    Probe& page = Open();
    page.Pick(u"周末", u"周末全场八折");
    page.TypeRecipients(u"13900000001,13900000002,13900000003");
    m_channels.failAfter = 2;
    SendAndWait(page);
    // The page writes the unsent rest back into the recipients' field; a second press would
    // otherwise reach the first two numbers twice.
    EXPECT_EQ(page.Recipients(), CString(u"13900000003"));
    EXPECT_EQ(page.Text(CSmsAppDlg1::IDC_COUNT), CString(u"发送失败!"));
    // Searched for instead of compared, since the tip holds more than this sentence.
    EXPECT_GE(page.Tip().Find(u"已有2个号码收到短信，未发送的1个号码留在接收号码中。"), 0);

    // The second press reaches only the one left.
    m_channels.failAfter = -1;
    SendAndWait(page);
    EXPECT_EQ(page.Tip(), CString(u"短信发送成功!"));
    // The list runs over both presses: two numbers from the first and one from the second, with
    // none repeated.
    EXPECT_EQ(smssend::JoinNumbers(m_channels.numbers), CString(u"13900000001,13900000002,13900000003"));
}

TEST_F(SmsSendPage, TheMainWindowHoldsOnePageAtATime)
{
    CMVMainDlg& main = m_harness.Main();
    main.OpenSmsBroadcast(u"13900000001", u"会员日快乐");
    CSmsAppDlg1* first = main.m_pSmsPage;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(IsWindowVisible(first->m_hWnd));
    CString text;
    first->GetDlgItem(CSmsAppDlg1::IDC_MESSAGE)->GetWindowText(text);
    EXPECT_EQ(text, CString(u"会员日快乐"));
    // The text had to arrive on the ordinary channel, because the dedicated one takes its text
    // from templates.
    EXPECT_EQ(::SendMessageW(first->GetDlgItem(CSmsAppDlg1::IDC_ORDINARY)->m_hWnd, BM_GETCHECK, 0, 0), BST_CHECKED);

    // Opened again: a new page; closed: hidden, and the main window is told.
    main.OpenPageByTitle(u"短信群发");
    ASSERT_NE(main.m_pSmsPage, nullptr);
    // From here on the first pointer must not be used, as another page has taken its place.
    CSmsAppDlg1* second = main.m_pSmsPage;
    EXPECT_TRUE(WaitFor([second] { return !second->IsBusy(); }));
    ::SendMessageW(second->GetDlgItem(CSmsAppDlg1::IDC_CLOSE)->m_hWnd, BM_CLICK, 0, 0);
    // Closing hides the window without destroying it, so the pointer is still good here.
    // DestroySmsPage ends the page and clears the main window's pointer.
    EXPECT_FALSE(IsWindowVisible(second->m_hWnd));
    main.DestroySmsPage();
    EXPECT_EQ(main.m_pSmsPage, nullptr);
}

} // namespace
} // namespace oxa::test
