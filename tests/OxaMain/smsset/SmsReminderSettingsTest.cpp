// The SMS reminder page on a real store: the switches are written at once and
// a failed write says so and keeps the stored state, the owner's mobile is
// taken only whole and read back as operator 1's contact, the count shows once
// its worker is done, and the page never closes on Return or Escape.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "maintenance/StoreQueries.h"

#include "shell/RecordingStandIn.h"
#include "sms/SetMobMsg.h"
#include "sms/SmsSettingsRules.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace oxa::test {
namespace {

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

TEST(SmsReminderSettingsRules, TheMobileTheCountAndTheAddresses)
{
    struct MobileCase {
        const char16_t* text;
        bool taken;
    };
    // Ten digits are refused and eleven are taken.
    for (const MobileCase& c : {MobileCase{u"", false}, MobileCase{u"1380013800", false},
                                MobileCase{u"13800138000", true}}) {
        SCOPED_TRACE(Utf8(c.text));
        EXPECT_EQ(smsset::IsOwnerMobile(c.text), c.taken);
    }
    EXPECT_EQ(Utf8(smsset::OwnerMobileCaption(u"")), "设置老板手机号");
    EXPECT_EQ(Utf8(smsset::OwnerMobileCaption(u"13800138000")), "手机号:13800138000");
    // A negative count is shown as 0.
    EXPECT_EQ(Utf8(smsset::CountLabel(-5)), "0条");
    EXPECT_EQ(Utf8(smsset::CountLabel(120)), "120条");
    // An error reply, with or without details, is shown as a single blank and not as an empty
    // string.
    for (const char16_t* error : {u"", u"Error", u"Error: 500"})
        EXPECT_EQ(Utf8(smsset::BalanceText(error)), " ") << Utf8(error);
    EXPECT_EQ(Utf8(smsset::BalanceText(u"37")), "37");

    // The account's name is encoded: a Chinese name or an "&" cannot change the query.
    EXPECT_EQ(Utf8(smsset::HistoryAddress(u"https://sms.example.com/", u"你&x")),
              "https://sms.example.com/tlx/sc/ajax_msgHistoryList?isView=1&userName=%E4%BD%A0%26x");
    // Either missing part, the service address or the account, gives an empty address.
    EXPECT_TRUE(smsset::HistoryAddress(u"", u"shop").IsEmpty());
    EXPECT_TRUE(smsset::HistoryAddress(u"https://sms.example.com", u"").IsEmpty());
    // This address has no closing slash and the one above has; both must end up with exactly one
    // before the path.
    EXPECT_EQ(Utf8(smsset::OrderPageAddress(u"https://account.example.com")),
              "https://account.example.com/user/userList.do");
    EXPECT_TRUE(smsset::OrderPageAddress(u"").IsEmpty());
}

// The page with its notices and opened addresses recorded.
class TestSmsPage : public CSetMobMsg {
public:
    std::vector<std::pair<CString, BOOL>> notices;
    std::vector<CString> opened;
    int signIns = 0;

protected:
    // Notices are kept in order with their success flag, so a test can check both the wording and
    // the number of messages.
    void Notify(const char16_t* text, BOOL bSucceeded) override { notices.emplace_back(text, bSucceeded); }
    void OpenAddress(const CString& strUrl) override { opened.push_back(strUrl); }
    // The sign-in always fails here, so a caller has to stop after it; the counter shows that it
    // was asked at all.
    BOOL SignIn() override
    {
        ++signIns;
        return FALSE;
    }
};

// The page is rebuilt for each test on a fresh store. A test may call Close and Open itself to see
// what a new page reads back.
class SmsReminderSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_pMainDlg = &h.Main();
        ClientHarness::AnswerBoxesWith(1);
        m_host = CreateWindowExW(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, 0, 0, 800, 500, nullptr, nullptr, nullptr,
                                 nullptr);
        // A failure here skips the test's body but not TearDown, so Close has to cope with a page
        // that was never made.
        ASSERT_NE(m_host, nullptr);
        Open();
    }
    void TearDown() override
    {
        Close();
        ::DestroyWindow(m_host);
    }
    void Open()
    {
        m_page = std::make_unique<TestSmsPage>();
        ASSERT_TRUE(m_page->Create(CSetMobMsg::IDD, CWnd::FromHandle(m_host)));
        m_page->MoveWindow(0, 0, 700, 450, TRUE);
        m_page->ShowWindow(SW_SHOW);
        // Boxes raised while the page opened are discarded, so that a test counts just those from
        // its own clicks.
        ClientHarness::TakeBoxes();
    }
    void Close()
    {
        // The page may already be gone, as when a test closed it and failed before reopening. The
        // window is destroyed while its object still exists, and the object is released after it.
        if (m_page) {
            m_page->DestroyWindow();
            m_page.reset();
        }
    }
    // SendMessage returns after the page has handled the command, so the result of a click can be
    // checked on the next line without waiting.
    void Click(int id) { m_page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // Text beyond 255 characters is cut, and a control that does not exist reads as empty.
    CString Text(int id)
    {
        char16_t buffer[256] = {};
        ::GetWindowTextW(::GetDlgItem(m_page->GetSafeHwnd(), id), buffer, 256);
        return buffer;
    }
    // IsWindowVisible also requires the parents to be visible. This is why the host is created
    // visible and the page is shown in Open.
    bool Visible(int id) { return ::IsWindowVisible(::GetDlgItem(m_page->GetSafeHwnd(), id)) != FALSE; }
    // The cast is unchecked, so the id must belong to a CGrapChexBox. -1 means that no object is
    // attached to the control, which differs from the states 0 and 1.
    int Checked(int id)
    {
        auto* pBox = static_cast<CGrapChexBox*>(CWnd::FromHandlePermanent(::GetDlgItem(m_page->GetSafeHwnd(), id)));
        return pBox != nullptr ? pBox->GetCheck() : -1;
    }
    // The key goes into the SQL text as it is, so it must not contain a quote.
    std::string Option(const std::string& key)
    {
        return StoreCell(h, "select v from kvs where k = '" + key + "'");
    }

    // Declared first, the harness is destroyed last, after the page that works on its store.
    ClientHarness h;
    HWND m_host = nullptr;
    std::unique_ptr<TestSmsPage> m_page;
};

TEST_F(SmsReminderSettings, SwitchesAreWrittenAtOnceAndSaveRewritesTheTwoItOwns)
{
    // Stored before the page opens: the page shows them.
    Close();
    ASSERT_TRUE(m_page == nullptr);
    // The switch is written by a page object that has no window, so the stored value is set before
    // the tested page is opened.
    ASSERT_TRUE(CSetMobMsg().WriteSwitch(u"RecRptRemind", u"1"));
    Open();
    EXPECT_EQ(Checked(2667), 1);
    for (int id : {2664, 2665, 2666})
        EXPECT_EQ(Checked(id), 0) << id;

    struct Case {
        int id;
        const char* key;
        int index;
    };
    // Three switches start off and RecRptRemind starts on, so the loop covers both directions.
    // After one click the page's value, the box and the store must agree on 1 - before.
    for (const Case& c : {Case{2664, "shopHelper", 0}, Case{2665, "bookRemind", 1},
                          Case{2666, "BackupDateRemind", 2}, Case{2667, "RecRptRemind", 3}}) {
        SCOPED_TRACE(c.key);
        const int before = m_page->SwitchValue(c.index);
        Click(c.id);
        EXPECT_EQ(m_page->SwitchValue(c.index), 1 - before);
        EXPECT_EQ(Checked(c.id), 1 - before);
        EXPECT_EQ(Option(c.key), std::to_string(1 - before));
    }
    EXPECT_TRUE(m_page->notices.empty());

    Click(CSetMobMsg::IDC_SAVE);
    // The four clicks gave no notice, so the single one comes from Save.
    ASSERT_EQ(m_page->notices.size(), 1u);
    EXPECT_EQ(Utf8(m_page->notices[0].first), "操作成功！");
    EXPECT_TRUE(m_page->notices[0].second);
    EXPECT_EQ(Option("shopHelper"), "1");
    EXPECT_EQ(Option("bookRemind"), "1");
    // An empty key reads as off and is not written.
    EXPECT_EQ(m_page->ReadSwitch(u""), 0);
    EXPECT_FALSE(m_page->WriteSwitch(u"", u"1"));
}

TEST_F(SmsReminderSettings, AFailedWriteSaysSoAndKeepsTheStoredState)
{
    // The switch is turned on while the store still works, so a later click that wrongly took
    // effect would show as 0.
    Click(2664);
    ASSERT_EQ(Checked(2664), 1);
    // The service is stopped and its executable broken so that the writes below fail; the first
    // click has to be stored before that.
    h.KillService();
    h.BreakServiceExecutable();

    Click(2664);
    EXPECT_EQ(Checked(2664), 1);
    EXPECT_EQ(m_page->SwitchValue(0), 1);
    Click(CSetMobMsg::IDC_SAVE);
    m_page->SendMessage(WM_COMMAND, MAKEWPARAM(CSetMobMsg::IDC_OWNER_MOBILE, BN_CLICKED), 0);
    ::SetWindowTextW(::GetDlgItem(m_page->GetSafeHwnd(), CSetMobMsg::IDC_MOBILE), u"13800138000");
    Click(CSetMobMsg::IDC_SAVE_MOBILE);
    // After a failed save the page stays in editing, so the typed number can be saved again, and
    // the caption does not claim a number.
    EXPECT_EQ(m_page->ViewMode(), 0);
    EXPECT_EQ(Utf8(Text(CSetMobMsg::IDC_OWNER_MOBILE)), "设置老板手机号");

    // One notice each for the switch, for Save and for the mobile.
    ASSERT_EQ(m_page->notices.size(), 3u);
    for (const auto& notice : m_page->notices) {
        EXPECT_EQ(Utf8(notice.first), "操作失败！");
        EXPECT_FALSE(notice.second);
    }
}

TEST_F(SmsReminderSettings, TheOwnersMobileIsTakenOnlyWholeAndReadBackOnTheNextOpening)
{
    // View mode 1 shows the number's button, and 0 shows the edit field in its place.
    EXPECT_EQ(m_page->ViewMode(), 1);
    EXPECT_EQ(Utf8(Text(CSetMobMsg::IDC_OWNER_MOBILE)), "设置老板手机号");
    EXPECT_TRUE(Visible(CSetMobMsg::IDC_OWNER_MOBILE));
    EXPECT_FALSE(Visible(CSetMobMsg::IDC_MOBILE));
    EXPECT_FALSE(Visible(CSetMobMsg::IDC_TEST_SMS));

    Click(CSetMobMsg::IDC_OWNER_MOBILE);
    EXPECT_EQ(m_page->ViewMode(), 0);
    EXPECT_TRUE(Visible(CSetMobMsg::IDC_MOBILE));
    EXPECT_FALSE(Visible(CSetMobMsg::IDC_OWNER_MOBILE));
    EXPECT_FALSE(Visible(CSetMobMsg::IDC_TEST_SMS));

    // The handle is valid until Close destroys the page near the end of the test.
    const HWND edit = ::GetDlgItem(m_page->GetSafeHwnd(), CSetMobMsg::IDC_MOBILE);
    ::SetWindowTextW(edit, u"1380013800");
    Click(CSetMobMsg::IDC_SAVE_MOBILE);
    EXPECT_EQ(m_page->ViewMode(), 0);
    // A number of the wrong length is answered with a tip beside an open editor and never reaches
    // the store, where the contact stays empty.
    EXPECT_EQ(Utf8(m_page->Tooltip().GetShownText()), "请输入合法的手机号码");
    EXPECT_EQ(StoreCell(h, "select contact from users where id = 1"), "");

    ::SetWindowTextW(edit, u"13800138000");
    Click(CSetMobMsg::IDC_SAVE_MOBILE);
    EXPECT_EQ(m_page->ViewMode(), 1);
    EXPECT_EQ(Utf8(Text(CSetMobMsg::IDC_OWNER_MOBILE)), "手机号:13800138000");
    // A successful save shows in the caption alone, without a notice.
    EXPECT_TRUE(m_page->notices.empty());

    // Cancel leaves editing and keeps what was typed.
    Click(CSetMobMsg::IDC_OWNER_MOBILE);
    ::SetWindowTextW(edit, u"139");
    Click(CSetMobMsg::IDC_CANCEL_MOBILE);
    EXPECT_EQ(m_page->ViewMode(), 1);
    EXPECT_EQ(Utf8(Text(CSetMobMsg::IDC_MOBILE)), "139");

    // The new page reads the number from the store. It shows the saved one and not the "139" that
    // was typed and cancelled.
    Close();
    Open();
    EXPECT_EQ(Utf8(Text(CSetMobMsg::IDC_OWNER_MOBILE)), "手机号:13800138000");
}

TEST_F(SmsReminderSettings, TheCountShowsWhenItsWorkerIsDoneAndTheKeysDoNotClosePage)
{
    // No SMS service is set: the count is 0, asked off the page's thread.
    EXPECT_EQ(Utf8(Text(CSetMobMsg::IDC_COUNT)), " 条");
    // The worker delivers the count at a time of its own, so the test waits for the text instead
    // of reading it once.
    EXPECT_TRUE(WaitFor([&] { return Text(CSetMobMsg::IDC_COUNT) == u"0条"; }));
    Click(CSetMobMsg::IDC_REFRESH);
    // Refresh blanks the old count at once, so the 0 that follows must come from the new query.
    EXPECT_EQ(Utf8(Text(CSetMobMsg::IDC_COUNT)), " 条");
    EXPECT_TRUE(WaitFor([&] { return Text(CSetMobMsg::IDC_COUNT) == u"0条"; }));
    EXPECT_EQ(Utf8(m_page->GetSmsBalanceText()), " ");

    // TRUE tells the caller that the key is used up. Otherwise dialog handling would turn Return
    // into IDOK and Escape into IDCANCEL, which can close a dialog.
    for (WPARAM key : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) {
        MSG msg{};
        msg.hwnd = m_page->GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        EXPECT_TRUE(m_page->PreTranslateMessage(&msg));
    }
    EXPECT_TRUE(::IsWindow(m_page->GetSafeHwnd()));
}

TEST_F(SmsReminderSettings, TheAccountLinksNeedAnAccountAndAnAddress)
{
    h.Main().m_strCloudAccount.Empty();
    Click(CSetMobMsg::IDC_HISTORY);
    auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "您还没有短信帐户，请登录");

    // Without an account the order page asks for a sign-in first, and stops when it fails.
    Click(CSetMobMsg::IDC_ORDERS);
    EXPECT_EQ(m_page->signIns, 1);
    Click(CSetMobMsg::IDC_SWITCH_ACCOUNT);
    EXPECT_EQ(m_page->signIns, 2);
    // A failed sign-in ends the action without a further message.
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

    // With an account and no address configured: said so, nothing opened.
    h.Main().m_strCloudAccount = u"shop";
    Click(CSetMobMsg::IDC_HISTORY);
    boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "短信服务地址尚未配置。");
    // Nothing may be opened on an empty address, even though the account alone would be enough to
    // get past the first check.
    EXPECT_TRUE(m_page->opened.empty());
    h.Main().m_strCloudAccount.Empty();
}

// The test message: only to a whole owner's mobile, and only a message the
// service took marks the switch and hides the button.
TEST_F(SmsReminderSettings, TheTestMessageGoesToTheOwnersMobileAndOnlyASentOneIsMarked)
{
    RecordingStandIn service;
    // The page was opened before this file is written, so the address has to be read when the
    // button is clicked. The unnamed stream closes at the end of the statement, which puts the
    // text on disk before the click.
    std::ofstream(std::filesystem::path(h.NativeWorkPath()) / "SysCfg" / "SysSetting.ini")
        << "[OnlineServices]\nSmsService=" << service.Base() << "\n";
    ClientHarness::TakeBoxes();
    // The command goes straight to the page, so it reaches the handler even while the button is
    // hidden.
    Click(CSetMobMsg::IDC_TEST_SMS);
    auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].caption), "岚舟青禾门市版提示");
    EXPECT_EQ(Utf8(boxes[0].text), "请先设置老板手机号码！");
    EXPECT_TRUE(service.Requests().empty());

    Click(CSetMobMsg::IDC_OWNER_MOBILE);
    ::SetWindowTextW(::GetDlgItem(m_page->GetSafeHwnd(), CSetMobMsg::IDC_MOBILE), u"13800138000");
    Click(CSetMobMsg::IDC_SAVE_MOBILE);
    // The number must be in the store before the sending is tried, or the cases below would stop
    // at the missing mobile again.
    ASSERT_EQ(StoreCell(h, "select contact from users where id = 1"), "13800138000");

    // Refused: nothing shown, nothing marked.
    service.Answer("<r><returnCode>1</returnCode></r>");
    Click(CSetMobMsg::IDC_TEST_SMS);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    // The key need not exist yet, so the check is only that it does not hold "1".
    EXPECT_NE(Option("SmsCenterSendTest"), "1");

    service.Answer("<r><returnCode>0</returnCode></r>");
    Click(CSetMobMsg::IDC_TEST_SMS);
    boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "测试短信已发送，请注意查收！");
    EXPECT_EQ(Option("SmsCenterSendTest"), "1");
    EXPECT_FALSE(Visible(CSetMobMsg::IDC_TEST_SMS));
    const auto requests = service.Requests();
    // The refused and the accepted attempt each made one request, and the attempt without a mobile
    // made none; index 1 is the accepted one.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].path, "/tlx/sms/sendSysSMS");
    EXPECT_EQ(requests[1].params.find("mobileNum")->second, "13800138000");
    // Only the beginning of the message is fixed here; the text after it may change freely.
    EXPECT_EQ(requests[1].params.find("content")->second.rfind("这是来自岚舟云服务平台给您发送的测试短信", 0), 0u);
}

} // namespace
} // namespace oxa::test
