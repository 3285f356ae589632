// The member SMS template submission, made directly (nothing opens it),
// against a loopback stand-in of the web order API.
#include "GuiWait.h"
#include "WindowShots.h"
#include "smsservices/SmsStandIns.h"

#include "sms/DlgVIPSMSTemplate.h"

#include <QUrlQuery>

#include <memory>

namespace oxa::test {
namespace {

// Drives the dialog through its window controls as a user would, and opens its protected tip to
// the tests.
class Probe : public CDlgVIPSMSTemplate {
  public:
    using CDlgVIPSMSTemplate::CDlgVIPSMSTemplate;
    CString Tip() const { return m_tip.GetShownText(); }
    HWND TipWindow() const { return m_tip.GetSafeHwnd(); }
    void Type(const CString& text) { ::SetWindowTextW(GetDlgItem(IDC_TEXT)->m_hWnd, text.GetString()); }
    // SendMessage returns after the click has been handled, so a tip or a refusal can be checked
    // at once. A request that was started may still be running; SubmitAndWait covers that case.
    void Submit() { ::SendMessageW(GetDlgItem(IDC_SUBMIT)->m_hWnd, BM_CLICK, 0, 0); }
    bool SubmitEnabled() const { return ::IsWindowEnabled(GetDlgItem(IDC_SUBMIT)->m_hWnd) != FALSE; }
};

class VipSmsTemplate : public SmsServicesFixture {
  protected:
    void TearDown() override
    {
        // A running submission is awaited before its window is destroyed. After a successful one
        // the dialog has already closed itself and the handle is null, so this is skipped.
        if (m_dlg && m_dlg->GetSafeHwnd() != nullptr) {
            WaitFor([this] { return !m_dlg->IsSubmitting(); });
            m_dlg->DestroyWindow();
        }
        m_dlg.reset();
    }
    Probe& Open()
    {
        m_dlg = std::make_unique<Probe>();
        // Set before the window is created; it comes back as templateType=2 in the request body.
        m_dlg->m_nTemplateType = 2;
        EXPECT_TRUE(m_dlg->Create(CDlgVIPSMSTemplate::IDD, nullptr));
        m_dlg->ShowWindow(SW_SHOW);
        // Drops boxes left from earlier, so the tests can count exactly those their own submission
        // shows.
        ClientHarness::TakeBoxes();
        return *m_dlg;
    }
    void SubmitAndWait(Probe& dlg)
    {
        dlg.Submit();
        ASSERT_TRUE(WaitFor([&] { return !dlg.IsSubmitting(); }));
        Settle();
    }

    std::unique_ptr<Probe> m_dlg;
};

TEST_F(VipSmsTemplate, BlanksAreNoTextAndNothingIsSent)
{
    Probe& dlg = Open();
    // Besides spaces and a tab the text holds an ideographic space (U+3000), which has to count as
    // blank too.
    dlg.Type(u"  \t　 ");
    dlg.Submit();
    EXPECT_EQ(dlg.Tip(), CString(u"请输入模板内容"));
    EXPECT_TRUE(dlg.SubmitEnabled());
    EXPECT_FALSE(dlg.IsSubmitting());
    EXPECT_TRUE(m_web.Requests().empty());
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    SaveShotWithPopups(dlg.m_hWnd, {dlg.TipWindow()}, QStringLiteral(OXA_SHOTS_DIR),
                       QStringLiteral("dormant-vip-template"));
}

TEST_F(VipSmsTemplate, TheOrderApiAcceptsOrTheNetworkIsBlamed)
{
    Probe& dlg = Open();
    m_web.Answer("500");
    // The outer spaces must be trimmed, and the & inside must be encoded, or it would end the form
    // field early.
    dlg.Type(u"  尊敬的会员，生日快乐 & 8折  ");
    SubmitAndWait(dlg);
    std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(u"网络出现问题，请稍后再试！"));
    EXPECT_EQ(boxes[0].caption, CString(u"岚舟青禾门市版提示"));
    EXPECT_EQ(boxes[0].iconKind, 96);
    EXPECT_TRUE(dlg.IsWindowVisible()) << "the dialog stays with its text";
    EXPECT_TRUE(dlg.SubmitEnabled());

    const auto requests = m_web.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/tlx/sc/ajax_addTemplateContent");
    const QUrlQuery body(QString::fromStdString(requests[0].body));
    // QUrlQuery leaves a plus as it is, while form encoding may use it for a space, so it is
    // turned back before the comparison.
    EXPECT_EQ(body.queryItemValue("templateContent", QUrl::FullyDecoded).replace('+', ' '),
              QStringLiteral("尊敬的会员，生日快乐 & 8折"));
    EXPECT_EQ(body.queryItemValue("templateType"), "2");

    m_web.Answer("000");
    // The text is not typed again: after the failure the dialog still holds it, and the same
    // content goes out a second time.
    SubmitAndWait(dlg);
    boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(u"您的短信模板已经提交成功！"));
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr) << "a submitted template closes the dialog";
}

TEST_F(VipSmsTemplate, ABodyOverTheLimitOrNoAddressSendsNothing)
{
    // Each of the 300 characters has three UTF-8 bytes, nine characters once percent-encoded, so
    // the text takes about 2700 and fits.
    EXPECT_TRUE(viptemplate::BodyFits(viptemplate::SubmitBody(CString(u'字', 300), 1)));
    EXPECT_FALSE(viptemplate::BodyFits(CString(u'x', 8193)));
    // Comes before the dialog opens and leaves it without an address; the user sees the network
    // message although no request goes out.
    Configure(false);
    Probe& dlg = Open();
    dlg.Type(u"模板");
    SubmitAndWait(dlg);
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(u"网络出现问题，请稍后再试！"));
    EXPECT_TRUE(m_web.Requests().empty());
}

} // namespace
} // namespace oxa::test
