// The older SMS page, made directly (nothing opens it), on a real service with
// the partner portal's TLS stand-in and the network card's stand-in SDK beside
// the program: the counter, the platform's send and its refusal, the card's
// channel, and the rules behind them.
#include "GuiWait.h"
#include "HwSdkControl.h"
#include "WindowShots.h"
#include "smsservices/SmsStandIns.h"

#include "sms/NetCardSendSms.h"
#include "sms/SmsAppDlg.h"
#include "sms/SmsAppRules.h"

#include <QUrlQuery>

#include <memory>
#include <ostream>

// Failing checks show texts as text.
inline void PrintTo(const CString& text, std::ostream* out)
{
    *out << '"' << platform::WideToUtf8(text.str()) << '"';
}

namespace oxa::test {
namespace {

// The page shows this deposit as "5.00元".
const std::string kBalance = "<r><returnCode>0</returnCode><feeResult><entry><string>ACCOUNT_TYPE_DEPOSIT</string>"
                             "<big-decimal>5.00</big-decimal></entry></feeResult></r>";
// A success without any fee data, for requests that need only the return code.
const std::string kAccepted = "<r><returnCode>0</returnCode></r>";

// The rules are plain functions, so they are checked without a window. The card's text gets its
// brackets even around an empty signature; the platform's gets them only when the box is ticked
// and the signature isn't empty.
TEST(OlderSmsPageRules, TextsAndNumbersOfTheTwoChannels)
{
    EXPECT_EQ(smsapp::CardText(u"你好", u""), CString(u"你好[]"));
    EXPECT_EQ(smsapp::PlatformText(u"你好", true, u"老王"), CString(u"你好[老王]"));
    EXPECT_EQ(smsapp::PlatformText(u"你好", false, u"老王"), CString(u"你好"));
    EXPECT_EQ(smsapp::PlatformText(u"你好", true, u""), CString(u"你好"));
    struct Case {
        const char16_t* typed;
        const char16_t* card;
        const char16_t* platform;
    };
    // The channels differ in separator and in what they split on. Both drop the blank and the
    // doubled semicolon, but the colon in the last case separates numbers for the card only and
    // stays in the platform's text.
    const Case cases[] = {
        {u"13900000001；13900000002", u"13900000001;13900000002", u"13900000001,13900000002"},
        {u"13900000001, 13900000002;;13900000003", u"13900000001;13900000002;13900000003",
         u"13900000001,13900000002,13900000003"},
        {u"13900000001，13900000002:13900000003", u"13900000001;13900000002;13900000003",
         u"13900000001,13900000002:13900000003"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(smsapp::CardRecipients(c.typed), CString(c.card)) << Utf8Of(c.typed);
        EXPECT_EQ(smsapp::PlatformRecipients(c.typed), CString(c.platform)) << Utf8Of(c.typed);
    }
    // A low balance goes before the return code: -1008 is worded as a wrong number at 5.00, but as
    // too little money at 0.05.
    EXPECT_EQ(smsapp::PlatformFailureText(u"-1008", 5.0f), CString(u"短信发送失败!手机号码错误!"));
    EXPECT_EQ(smsapp::PlatformFailureText(u"-1005", 5.0f), CString(u"短信发送失败!通讯中心连接失败!"));
    EXPECT_EQ(smsapp::PlatformFailureText(u"", 5.0f), CString(u"短信发送失败!请稍候重试!"));
    EXPECT_EQ(smsapp::PlatformFailureText(u"-1008", 0.05f), CString(u"您的账户余额不够,请充值!"));
    // The address book's numbers join those typed, each once.
    EXPECT_EQ(smsapp::WithChosenNumbers(u"", u"13900000001,13900000002"), CString(u"13900000001,13900000002"));
    // 13900000001 is both typed and chosen, and appears once in the result.
    EXPECT_EQ(smsapp::WithChosenNumbers(u"13900000001", u"13900000001,13900000002"),
              CString(u"13900000001,13900000002"));
    EXPECT_EQ(smsapp::WithChosenNumbers(u"13900000001", u""), CString(u"13900000001"));
}

// Derived from the page so that the tests can read its tip and sending state and work its
// controls.
class Probe : public CSmsAppDlg {
  public:
    using CSmsAppDlg::CSmsAppDlg;
    CString Tip() const { return m_tip.GetShownText(); }
    HWND TipWindow() const { return m_tip.GetSafeHwnd(); }
    CString Text(int id) const
    {
        CString text;
        GetDlgItem(id)->GetWindowText(text);
        return text;
    }
    bool Shown(int id) const { return ::IsWindowVisible(GetDlgItem(id)->m_hWnd) != FALSE; }
    // The cast is unchecked, so the id has to be that of a CGrapRadioBox.
    int Radio(int id) { return static_cast<CGrapRadioBox*>(GetDlgItem(id))->GetCheck(); }
    // SendMessage returns after the click is handled. A refusal or a card send can be checked at
    // once, while a send through the portal goes on afterwards and has to be waited for.
    void Click(int id) { ::SendMessageW(GetDlgItem(id)->m_hWnd, BM_CLICK, 0, 0); }
    // The multi-line content reports only a change its user makes: the text replaces the selection there.
    void Type(int id, const CString& text)
    {
        const HWND edit = GetDlgItem(id)->m_hWnd;
        // For the content, 0 to -1 selects the whole text, so the new text replaces all of it and
        // an empty one clears it.
        if (id != IDC_CONTENT) {
            ::SetWindowTextW(edit, text.GetString());
            return;
        }
        ::SendMessageW(edit, EM_SETSEL, 0, -1);
        ::SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.GetString()));
    }
    bool Sending() const { return m_bSending; }
};

class OlderSmsPage : public SmsServicesFixture {
  protected:
    OlderSmsPage() : SmsServicesFixture(ClientHarness::Options{}) {}
    void SetUp() override
    {
        SmsServicesFixture::SetUp();
        // Set before Open, as the page reads the account while it is being created.
        m_harness.Main().m_strNimbrookAccount = u"partner01";
        m_harness.Main().m_strNimbrookPassword = u"pw 01";
        m_portal.Answer(kBalance);
        // No card unless a test says so.
        m_sdk.Set("HW_SDK_Initialize", -114);
    }
    void TearDown() override
    {
        // A test may have destroyed the window itself, as the card test does, and then there is
        // nothing left to wait for.
        if (m_page && m_page->GetSafeHwnd() != nullptr) {
            WaitFor([this] { return !m_page->IsBusy(); });
            m_page->DestroyWindow();
        }
        // The page goes before the sender's instance, as its end is what stops a started SDK.
        // Releasing the instance keeps a loaded module from reaching the next test.
        m_page.reset();
        CNetCardSendSms::ReleaseInstance();
    }
    Probe& Open()
    {
        m_page = std::make_unique<Probe>();
        // EXPECT rather than ASSERT, which can't be used in a function that returns a value.
        EXPECT_TRUE(m_page->Create(CSmsAppDlg::IDD, nullptr));
        m_page->ShowWindow(SW_SHOW);
        return *m_page;
    }
    // The balance the page asked for at its start.
    void WaitForBalance(Probe& page)
    {
        // Both conditions matter: the balance has arrived and no request is running, so a request
        // count taken next stays put. A failed ASSERT leaves only this helper, not the calling
        // test.
        ASSERT_TRUE(WaitFor([&] { return page.Text(CSmsAppDlg::IDC_BALANCE) == u"5.00元" && !page.IsBusy(); }));
    }

    HwSdkControl m_sdk;
    // Declared after m_sdk and so destroyed before it.
    std::unique_ptr<Probe> m_page;
};

// The signature box starts ticked: 66 characters, 1 of signature and 2 brackets make 69. Unticking
// it takes the 3 off again.
TEST_F(OlderSmsPage, TheCounterAddsTheSignatureAndItsBrackets)
{
    Probe& page = Open();
    EXPECT_EQ(page.Text(CSmsAppDlg::IDC_GREETING),
              CString(u"尊敬的用户：partner01 您好！欢迎使用岚舟青禾门市版手机短信应用"));
    EXPECT_EQ(page.Text(CSmsAppDlg::IDC_COUNT), CString());
    page.Type(CSmsAppDlg::IDC_SIGNATURE, u"王");
    page.Type(CSmsAppDlg::IDC_CONTENT, CString(u'惠', 66));
    EXPECT_EQ(page.Text(CSmsAppDlg::IDC_COUNT), CString(u"共69字符(2条)"));
    page.Click(CSmsAppDlg::IDC_SIGN_CHECK);
    EXPECT_EQ(page.Text(CSmsAppDlg::IDC_COUNT), CString(u"共66字符(2条)"));
    // The boundary between one message and two: 65 characters still fit into one, 66 above did
    // not.
    page.Type(CSmsAppDlg::IDC_CONTENT, CString(u'惠', 65));
    EXPECT_EQ(page.Text(CSmsAppDlg::IDC_COUNT), CString(u"共65字符(1条)"));
    page.Type(CSmsAppDlg::IDC_CONTENT, u"");
    EXPECT_EQ(page.Text(CSmsAppDlg::IDC_COUNT), CString());
    // Without a card the platform is the channel: its charges and agreement show.
    EXPECT_FALSE(page.Shown(CSmsAppDlg::IDC_CARD));
    EXPECT_TRUE(page.Shown(CSmsAppDlg::IDC_PLATFORM_CHARGES));
    EXPECT_TRUE(page.Shown(CSmsAppDlg::IDC_AGREEMENT));
    EXPECT_FALSE(page.Shown(CSmsAppDlg::IDC_CARD_CHARGES));
}

TEST_F(OlderSmsPage, ThePortalGetsCommasAndItsRefusalIsWorded)
{
    Probe& page = Open();
    // Otherwise the balance request from the page's start could take the first of the answers
    // queued below and upset the count.
    WaitForBalance(page);
    page.Type(CSmsAppDlg::IDC_RECIPIENTS, u"13900000001；13900000002");
    page.Type(CSmsAppDlg::IDC_CONTENT, u"周末全场八折");
    page.Type(CSmsAppDlg::IDC_SIGNATURE, u"老王");
    const std::size_t before = m_portal.Requests().size();
    // One send takes three requests, answered in this order: an acceptance, the balance, and the
    // refusal of the send itself. The balance of 5.00 is enough, so the tip words the code -1008.
    m_portal.AnswerInTurn({kAccepted, kBalance, "<r><returnCode>-1008</returnCode></r>"});
    page.Click(CSmsAppDlg::IDC_SEND);
    ASSERT_TRUE(WaitFor([&] { return !page.Sending(); }, 20000));
    EXPECT_EQ(page.Tip(), CString(u"短信发送失败!手机号码错误!"));
    EXPECT_EQ(page.Text(CSmsAppDlg::IDC_COUNT), CString(u"发送失败!"));

    const auto requests = m_portal.Requests();
    // Also shows that the refusal ended the exchange, with no further balance request. The last
    // request is thus the send.
    ASSERT_EQ(requests.size(), before + 3);
    const QUrlQuery sent(QString::fromStdString(requests.back().body));
    EXPECT_EQ(sent.queryItemValue("action"), "sendSmsOpen");
    // Full decoding turns an escaped comma back into a plain one before the comparison.
    EXPECT_EQ(sent.queryItemValue("mobileNum", QUrl::FullyDecoded), "13900000001,13900000002");
    EXPECT_EQ(sent.queryItemValue("content", QUrl::FullyDecoded), QStringLiteral("周末全场八折[老王]"));
    SaveShotWithPopups(page.m_hWnd, {page.TipWindow()}, QStringLiteral(OXA_SHOTS_DIR),
                       QStringLiteral("dormant-older-sms"));

    // A success shows the new balance.
    m_portal.AnswerInTurn({kAccepted, kBalance, kAccepted,
                           "<r><returnCode>0</returnCode><feeResult><entry><string>ACCOUNT_TYPE_DEPOSIT</string>"
                           "<big-decimal>4.84</big-decimal></entry></feeResult></r>"});
    // Content and signature are still there from the refused send, so only the recipients are
    // typed again.
    page.Type(CSmsAppDlg::IDC_RECIPIENTS, u"13900000001");
    page.Click(CSmsAppDlg::IDC_SEND);
    ASSERT_TRUE(WaitFor([&] { return !page.Sending(); }, 20000));
    EXPECT_EQ(page.Tip(), CString(u"短信发送成功!"));
    // From the fourth answer, asked for after the accepted send; the second still said 5.00.
    EXPECT_EQ(page.Text(CSmsAppDlg::IDC_BALANCE), CString(u"4.84元"));
}

// The recipients are checked before the content: a number of 10 digits is refused first, and once
// it has 11 the empty content is.
TEST_F(OlderSmsPage, RefusesBeforeAnythingGoesOut)
{
    Probe& page = Open();
    WaitForBalance(page);
    const std::size_t before = m_portal.Requests().size();
    page.Type(CSmsAppDlg::IDC_RECIPIENTS, u"1390000000");
    page.Click(CSmsAppDlg::IDC_SEND);
    EXPECT_EQ(page.Tip(), CString(u"请正确填写接收短信的手机号码!"));
    page.Type(CSmsAppDlg::IDC_RECIPIENTS, u"13900000001");
    page.Click(CSmsAppDlg::IDC_SEND);
    EXPECT_EQ(page.Tip(), CString(u"请填写短信内容，1~1024个字符!"));
    // Neither refusal reached the portal.
    EXPECT_EQ(m_portal.Requests().size(), before);
}

TEST_F(OlderSmsPage, WithoutAnAccountItAsksForOne)
{
    m_harness.Main().m_strNimbrookAccount = CString();
    Probe& page = Open();
    EXPECT_EQ(page.Text(CSmsAppDlg::IDC_ACCOUNT), CString(u"立即注册账号"));
    EXPECT_FALSE(page.Shown(CSmsAppDlg::IDC_BALANCE));
    EXPECT_EQ(page.Text(CSmsAppDlg::IDC_GREETING),
              CString(u"尊敬的用户：您好！欢迎使用岚舟青禾门市版手机短信应用,请先注册邻桥账号！"));
    // The tip comes some time after the page opens, so it is waited for.
    ASSERT_TRUE(WaitFor([&] { return page.Tip() == u"发送短信功能需要邻桥网账号！请点这里立即注册."; }));
    // Without an account the page doesn't even ask for the balance.
    EXPECT_TRUE(m_portal.Requests().empty());
}

TEST_F(OlderSmsPage, TheCardChannelSaysWhatTheCardLacks)
{
    // Replaces the fixture's -114 before the page opens. A card that starts but isn't ready still
    // offers the card channel and has it selected.
    m_sdk.Set("HW_SDK_Initialize", 0);
    m_sdk.Set("HW_SDK_IsReady", -2);
    Probe& page = Open();
    EXPECT_TRUE(page.Shown(CSmsAppDlg::IDC_CARD));
    EXPECT_TRUE(page.Shown(CSmsAppDlg::IDC_PLATFORM));
    EXPECT_FALSE(page.Shown(CSmsAppDlg::IDC_GREETING));
    EXPECT_EQ(page.Radio(CSmsAppDlg::IDC_CARD), 1);
    EXPECT_TRUE(page.Shown(CSmsAppDlg::IDC_CARD_CHARGES2));
    EXPECT_FALSE(page.Shown(CSmsAppDlg::IDC_AGREEMENT));

    // A full-width comma, which has to reach the SDK as a semicolon.
    page.Type(CSmsAppDlg::IDC_RECIPIENTS, u"13900000001，13900000002");
    page.Type(CSmsAppDlg::IDC_CONTENT, u"到货通知");
    page.Type(CSmsAppDlg::IDC_SIGNATURE, u"老王");
    page.Click(CSmsAppDlg::IDC_SEND);
    EXPECT_EQ(page.Tip(), CString(u"未插入SIM卡"));
    EXPECT_EQ(page.Text(CSmsAppDlg::IDC_COUNT), CString());
    // The page asks for readiness first, so the missing SIM card stops the send before the SDK
    // gets any text.
    EXPECT_EQ(m_sdk.Calls("HW_SDK_SMS_Send"), 0);

    // Readiness is asked again at each send, so the same open page succeeds with nothing retyped.
    m_sdk.Set("HW_SDK_IsReady", 0);
    page.Click(CSmsAppDlg::IDC_SEND);
    EXPECT_EQ(page.Tip(), CString(u"短信已经发送!"));
    EXPECT_EQ(page.Text(CSmsAppDlg::IDC_COUNT), CString(u"已发送!"));
    EXPECT_EQ(m_sdk.Given("numbers"), "13900000001;13900000002");
    EXPECT_EQ(m_sdk.GivenUtf8("text"), "到货通知[老王]");
    SaveShotWithPopups(page.m_hWnd, {page.TipWindow()}, QStringLiteral(OXA_SHOTS_DIR),
                       QStringLiteral("dormant-older-sms-card"));

    // The platform's button switches the descriptions; the page's end stops the SDK.
    page.Click(CSmsAppDlg::IDC_PLATFORM);
    EXPECT_TRUE(page.Shown(CSmsAppDlg::IDC_PLATFORM_CHARGES));
    EXPECT_FALSE(page.Shown(CSmsAppDlg::IDC_CARD_CHARGES));
    // A request may still be running, so the window is destroyed only after it, as in TearDown,
    // which then finds no window and skips its own wait.
    WaitFor([&] { return !page.IsBusy(); });
    page.DestroyWindow();
    EXPECT_EQ(m_sdk.Calls("HW_SDK_Uninitialize"), 1);
}

} // namespace
} // namespace oxa::test
