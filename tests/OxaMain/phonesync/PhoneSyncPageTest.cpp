// The phone-sync host and page and the remote-help page as tab pages of the main
// window: the sync flow on the worker, its tips and pause, the phone-number row
// and its SMS, and the web chat of remote help.
#include "PhoneSyncRig.h"

#include "cloud/MobDataSyncMain.h"
#include "cloud/MobDataSyncUseDlg.h"
#include "cloud/RemoteServices.h"

#include <platform/Process.h>
#include <platform/ui/VirtualKeys.h>

namespace oxa::test {
namespace {

using Page = CMobDataSyncUseDlg;

// The tab holds the host with the page over its whole client area, in its first state.
TEST_F(PhoneSync, TheTabShowsThePageInItsFirstState)
{
    OpenPhonePage();
    CRect hostRect;
    host->GetClientRect(&hostRect);
    EXPECT_EQ(Client(), hostRect);
    EXPECT_TRUE(Shown(Page::IDC_SHOW_LINK));
    for (int id : {Page::IDC_UNUSED_CHECK, Page::IDC_UNUSED_LINK, Page::IDC_PHONE, Page::IDC_SEND_LINK,
                   Page::IDC_CANCEL_LINK})
        EXPECT_FALSE(Shown(id)) << id;
    EXPECT_EQ(page->LinkMode(), 0);
    // Enter and Escape close neither the page nor its host.
    MSG msg{};
    msg.message = WM_KEYDOWN;
    for (WPARAM key : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) {
        msg.wParam = key;
        msg.hwnd = page->GetSafeHwnd();
        EXPECT_TRUE(page->PreTranslateMessage(&msg));
        EXPECT_TRUE(host->PreTranslateMessage(&msg));
    }
    EXPECT_TRUE(::IsWindow(page->GetSafeHwnd()));
}

// A successful sync shows its tip and the time; a second click within the
// pause shows the pause tip and asks nothing; the timers end tip and pause.
TEST_F(PhoneSync, ASuccessfulSyncPausesTheNextOneUntilItsTimersRan)
{
    OpenPhonePage();
    MakeStore();
    m_standIn.AnswerVersion("2");
    Click(Page::IDC_SYNC);
    EXPECT_EQ(Uploads(), 1u);
    EXPECT_TRUE(page->TipShown());
    EXPECT_EQ(U8(page->TipText()), U8(Page::kTipDone));
    EXPECT_FALSE(LastTime().empty());
    EXPECT_TRUE(page->JustSynced());
    const CRect lastLine(phonesync::PageColumn(Client().Width()) + 155, 180,
                         phonesync::PageColumn(Client().Width()) + 530, 205);
    EXPECT_GT(Inked(lastLine), 0);

    Click(Page::IDC_FORCE_SYNC);
    EXPECT_EQ(Checks(), 1u);
    EXPECT_EQ(U8(page->TipText()), U8(Page::kTipPause));

    Timer(Page::kTipShowTimer);
    Timer(Page::kTipClearTimer);
    EXPECT_FALSE(page->TipShown());
    EXPECT_TRUE(page->JustSynced());
    Timer(Page::kPauseTimer);
    EXPECT_FALSE(page->JustSynced());
    Click(Page::IDC_SYNC);
    EXPECT_EQ(Checks(), 2u);
}

// "0" asks first, for 2431 and 2606 alike; only "是" uploads, "否" shows nothing.
TEST_F(PhoneSync, AnswerZeroAsksBeforeReplacingTheServicesCopy)
{
    OpenPhonePage();
    MakeStore();
    m_standIn.AnswerVersion("0");
    for (int id : {Page::IDC_SYNC, Page::IDC_FORCE_SYNC}) {
        ClientHarness::AnswerBoxesWith(2);
        Click(id);
        const auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u) << id;
        EXPECT_EQ(U8(boxes[0].caption), "青禾簿");
        EXPECT_EQ(U8(boxes[0].text), "当前数据和服务器上数据库不一致，需要覆盖服务器上的数据库，请确认");
        EXPECT_EQ(boxes[0].iconKind, 32);
        EXPECT_EQ(boxes[0].buttonMode, 4);
        EXPECT_EQ(Uploads(), 0u);
        EXPECT_FALSE(page->TipShown());
    }
    ClientHarness::AnswerBoxesWith(1);
    Click(Page::IDC_FORCE_SYNC);
    EXPECT_EQ(Uploads(), 1u);
    EXPECT_EQ(U8(page->TipText()), U8(Page::kTipDone));
}

// Any other answer, a refused upload or a missing store file fails with its tip
// and leaves the last time and the drawn line as they were.
TEST_F(PhoneSync, FailuresShowTheFailureTipAndKeepTheLastTime)
{
    OpenPhonePage();
    MakeStore();
    const struct {
        const char* answer;
        const char* uploadReply;
        bool store;
    } cases[] = {{"Error", "000", true}, {"", "000", true}, {"7", "000", true}, {"2", "busy", true},
                 {"2", "000", false}};
    const CRect lastLine(phonesync::PageColumn(Client().Width()) + 155, 180,
                         phonesync::PageColumn(Client().Width()) + 530, 205);
    for (const auto& c : cases) {
        if (!c.store)
            std::filesystem::remove(StoreFile());
        m_standIn.AnswerVersion(c.answer);
        m_standIn.AnswerUploads(c.uploadReply);
        Click(Page::IDC_SYNC);
        EXPECT_EQ(U8(page->TipText()), U8(Page::kTipFailed)) << c.answer << " " << c.uploadReply;
        EXPECT_EQ(LastTime(), "") << c.answer;
        EXPECT_FALSE(page->JustSynced());
    }
    // No last time, no line.
    EXPECT_EQ(Inked(lastLine), 0);
}

// The incremental road: "1" writes the change file and sends it.
TEST_F(PhoneSync, AnswerOneSendsTheChanges)
{
    OpenPhonePage();
    MakeStoreWithBills();
    Change("SaleBills", "BillCode", "XS-1", "A");
    m_standIn.AnswerVersion("1");
    Click(Page::IDC_SYNC);
    const auto uploads = m_standIn.RequestsTo("/tlxService/pcUpload");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].params.find("isDb")->second, "0");
    EXPECT_NE(uploads[0].fileContent.find("\"KeyVal\":\"XS-1\""), std::string::npos);
    EXPECT_EQ(U8(page->TipText()), U8(Page::kTipDone));
}

// The row: ten digits are refused; eleven go out by SMS with the app's address.
// A box answered with its button closes the row for good; the close box keeps it.
TEST_F(PhoneSync, TheDownloadLinkGoesToElevenDigitsOnly)
{
    OpenPhonePage();
    // The QR picture's part above the row's controls.
    const CRect qr(phonesync::PageColumn(Client().Width()) + 462, Client().Height() - 98,
                   phonesync::PageColumn(Client().Width()) + 540, Client().Height() - 66);
    EXPECT_GT(Inked(qr), 0);
    Click(Page::IDC_SHOW_LINK);
    EXPECT_EQ(page->LinkMode(), 2);
    EXPECT_FALSE(Shown(Page::IDC_SHOW_LINK));
    for (int id : {Page::IDC_PHONE, Page::IDC_SEND_LINK, Page::IDC_CANCEL_LINK})
        EXPECT_TRUE(Shown(id)) << id;
    EXPECT_EQ(Inked(qr), 0); // the QR picture and its caption give way to the row

    page->GetDlgItem(Page::IDC_PHONE)->SetWindowText(u"1380000000");
    Click(Page::IDC_SEND_LINK);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(U8(boxes[0].text), "请输入正确手机号码");
    EXPECT_EQ(U8(boxes[0].caption), "青禾门市版");
    EXPECT_TRUE(m_standIn.RequestsTo("/tlx/sms/sendSysSMS").empty());

    // The close box keeps the row; 取消 brings the button back.
    ClientHarness::AnswerBoxesWith(8);
    page->GetDlgItem(Page::IDC_PHONE)->SetWindowText(u"13800000000");
    Click(Page::IDC_SEND_LINK);
    auto sms = m_standIn.RequestsTo("/tlx/sms/sendSysSMS");
    ASSERT_EQ(sms.size(), 1u);
    EXPECT_EQ(sms[0].params.find("mobileNum")->second, "13800000000");
    EXPECT_EQ(sms[0].params.find("content")->second, "青禾门市版Andriod版下载地址：" + m_standIn.Base() + "/tlx/msb.apk");
    boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(U8(boxes[0].text), "下载地址已发，请留意手机短信！");
    EXPECT_EQ(boxes[0].iconKind, 32);
    EXPECT_EQ(page->LinkMode(), 2);
    EXPECT_FALSE(Shown(Page::IDC_SHOW_LINK));
    Click(Page::IDC_CANCEL_LINK);
    EXPECT_TRUE(Shown(Page::IDC_SHOW_LINK));
    EXPECT_EQ(page->LinkMode(), 0);

    // Answered with its button: the row closes and the button stays hidden.
    Click(Page::IDC_SHOW_LINK);
    ClientHarness::AnswerBoxesWith(2);
    Click(Page::IDC_SEND_LINK);
    Boxes();
    EXPECT_EQ(page->LinkMode(), 0);
    for (int id : {Page::IDC_SHOW_LINK, Page::IDC_PHONE, Page::IDC_SEND_LINK, Page::IDC_CANCEL_LINK})
        EXPECT_FALSE(Shown(id)) << id;
}

TEST_F(PhoneSync, AFailedSmsNamesItsReasonAndKeepsTheRow)
{
    OpenPhonePage();
    m_standIn.AnswerSms("17");
    Click(Page::IDC_SHOW_LINK);
    page->GetDlgItem(Page::IDC_PHONE)->SetWindowText(u"13800000000");
    Click(Page::IDC_SEND_LINK);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(U8(boxes[0].text).rfind("发送短信失败，原因：", 0), 0u) << U8(boxes[0].text);
    EXPECT_EQ(boxes[0].iconKind, 96);
    EXPECT_EQ(page->LinkMode(), 2);
}

// Closing the tab while a sync waits on the service: the page goes, and the late
// answer changes nothing.
TEST_F(PhoneSync, ThePageMayCloseWhileItsSyncRuns)
{
    OpenPhonePage();
    MakeStore();
    m_standIn.AnswerVersion("2");
    ::PostMessageW(page->GetDlgItem(Page::IDC_SYNC)->GetSafeHwnd(), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([this] { return page->IsBusy(); }));
    EXPECT_TRUE(m_harness.Main().RemovePage(u"高级服务"));
    Settle();
    EXPECT_EQ(m_harness.Main().FindPage(u"高级服务"), nullptr);
}

// ---- remote help ----

TEST_F(PhoneSync, TheRemoteHelpButtonOpensOnlyAWebChatAddress)
{
    OpenRemoteHelp();
    const struct {
        const char* address;
        const char* opens; // null: the box instead
    } cases[] = {
        {"https://chat.example/im?service=8001&eid=42", "https://chat.example/im?service=8001&eid=42"},
        {"  http://chat.example/im  ", "http://chat.example/im"},
        {"", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
    };
    for (const auto& c : cases) {
        ConfigureRemoteHelp(c.address);
        opened.clear();
        PressRemoteHelp();
        const auto boxes = ClientHarness::TakeBoxes();
        if (c.opens != nullptr) {
            EXPECT_EQ(opened, std::vector<std::string>{c.opens}) << c.address;
            EXPECT_TRUE(boxes.empty()) << c.address;
        } else {
            EXPECT_TRUE(opened.empty()) << c.address;
            ASSERT_EQ(boxes.size(), 1u) << c.address;
            EXPECT_EQ(U8(boxes[0].text), "此服务地址尚未配置。");
        }
    }
}

TEST_F(PhoneSync, TheRemoteHelpButtonFollowsThePictureAndKeysDoNothing)
{
    OpenRemoteHelp();
    const struct {
        int width, height;
        CRect button;
    } cases[] = {{1000, 600, {400, 410, 599, 452}}, {500, 300, {230, 310, 429, 352}}};
    for (const auto& c : cases) {
        help->MoveWindow(0, 0, c.width, c.height);
        help->Invalidate();
        help->UpdateWindow();
        Settle();
        CRect rc;
        help->GetDlgItem(CRemoteServices::IDC_REMOTE_HELP)->GetWindowRect(&rc);
        help->ScreenToClient(&rc);
        EXPECT_EQ(rc, c.button) << c.width;
    }
    MSG msg{};
    msg.message = WM_KEYDOWN;
    msg.hwnd = help->GetSafeHwnd();
    for (WPARAM key : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) {
        msg.wParam = key;
        EXPECT_TRUE(help->PreTranslateMessage(&msg));
    }
}

} // namespace
} // namespace oxa::test
