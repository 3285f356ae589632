// Member care with the maker's services stood in on loopback: the opening
// follows the template orders under review, and a dedicated send asks the
// count, posts the encoded text to the charged SMS service and reads the count
// again for the panel.
#include "CareRig.h"
#include "shell/RecordingStandIn.h"

#include "members/CareRules.h"
#include "members/DlgVipCarefor.h"
#include "sms/MsgDlg.h"

#include <Widgetry/VantorWTS.h>
#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace oxa::test {
namespace {

using D = CDlgVipCarefor;

// A form value decoded: "+" a blank, "%XX" a byte.
std::string FormDecoded(const std::string& value)
{
    std::string text;
    // Works on bytes, so a Chinese character arrives as three escapes and comes out as its three
    // UTF-8 bytes. A "%" with fewer than two characters after it is copied as it is.
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '+') {
            text += ' ';
        } else if (value[i] == '%' && i + 2 < value.size()) {
            text += static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16));
            // Passes the two hex digits; the loop's own step passes the "%".
            i += 2;
        } else {
            text += value[i];
        }
    }
    return text;
}

// The decoded value of one field of a posted form. A field that is absent and one that is empty
// both give an empty string.
std::string FormField(const std::string& body, const std::string& name)
{
    const std::string key = name + "=";
    std::size_t at = body.find(key);
    // A hit counts only at the start of the body or right after "&"; otherwise looking for
    // "content" would stop inside a field such as "subcontent=".
    while (at != std::string::npos && at != 0 && body[at - 1] != '&')
        at = body.find(key, at + 1);
    if (at == std::string::npos)
        return std::string();
    const std::size_t end = body.find('&', at);
    return FormDecoded(body.substr(at + key.size(), end == std::string::npos ? std::string::npos
                                                                              : end - at - key.size()));
}

class VipCareOnline : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The stream is a temporary, closed at the end of this statement, so the whole file is on
        // disk before a dialog is opened. The key and the vector written here must stay the same
        // as those the template test decrypts with.
        std::ofstream(std::filesystem::path(rig.Harness().NativeWorkPath()) / "SysCfg" / "SysSetting.ini")
            << "[SysSetting]\nAesKey=PRQ47WNA-5803-LT\nAesIv=7f3a52d8-c0e4-93\n[OnlineServices]\nSmsService="
            << web.Base() << "\nPrintOrderService=" << web.Base() << "\n";
        rig.Harness().Main().m_strCloudAccount = u"shop01";
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        if (dlg && dlg->GetSafeHwnd() != nullptr) {
            // A send, a refresh or a count may still be under way, and its end needs the window;
            // so the window goes only after they are done.
            WaitFor([this] { return !dlg->Sending() && !dlg->Refreshing() && !dlg->Panel()->CountPending(); });
            dlg->DestroyWindow();
        }
        dlg.reset();
    }
    D& Open()
    {
        dlg = std::make_unique<D>(membercare::kModeAll);
        EXPECT_TRUE(dlg->Create(D::IDD, nullptr));
        dlg->ShowWindow(SW_SHOW);
        return *dlg;
    }
    std::vector<std::string> Paths()
    {
        std::vector<std::string> paths;
        for (const auto& request : web.Requests())
            paths.push_back(request.path);
        return paths;
    }
    // The reply code is not checked here, so a statement that fails shows up as a wrong number of
    // rows in the test.
    Json::Value Rows(const std::string& sql)
    {
        Json::Value request;
        request["cmd"] = "sele_sql";
        request["sql"] = sql;
        return rig.Harness().Raw(request)["rows"];
    }
    // The panel's first count, a second after the opening, has been read.
    bool FirstCountRead()
    {
        // The request is looked for as well, because before the first count is asked there may be
        // nothing pending either.
        const auto paths = Paths();
        return std::find(paths.begin(), paths.end(), "/tlx/sms/queryMsgCount") != paths.end() &&
               !dlg->Panel()->CountPending();
    }

    CareRig rig;
    RecordingStandIn web;
    std::unique_ptr<D> dlg;
};

TEST_F(VipCareOnline, TheOpeningTakesOverTheReviewedTemplates)
{
    // Both orders start with status 1, so a status of 2 or -1 afterwards can only come from the
    // reply.
    rig.Sql("insert into x_MsgTempOrder(OrderCode,MsgTempTitle,MsgTempTxt,Status,OrderType) values"
            "('A','生日','text a',1,'3'),('R','促销','text r',1,'3')");
    // The answer has to be in place before the opening, which asks for the orders by itself.
    web.Answer(R"({"contents":[{"status":"2","orderNumb":"A","title":"生日祝福","auditInfo":"祝您生日快乐！",)"
               R"("auditRemark":"通过"},{"status":"-1","orderNumb":"R","auditRemark":"不合规"}]})");
    Open();
    ASSERT_TRUE(WaitFor([this] {
        const auto paths = Paths();
        return std::find(paths.begin(), paths.end(), "/tlx/sc/ajax_queryOrdersIntf") != paths.end() &&
               !dlg->Refreshing();
    }));
    const Json::Value orders = Rows("select OrderCode, Status from x_MsgTempOrder order by OrderCode");
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0][1].asInt(), 2);
    EXPECT_EQ(orders[1][1].asInt(), -1);
    // Only the approved order becomes a template. It takes the title of the reply, not the one
    // stored with the order, and its style equals the order's type 3.
    const Json::Value templates = Rows("select Tittle, Content, NStyle from x_SMSTemplet");
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[0][0].asString(), "生日祝福");
    EXPECT_EQ(templates[0][2].asInt(), 3);
    CVantorWTS wts;
    // The content is stored encrypted, so it is decrypted before it is compared.
    EXPECT_EQ(wts.AESDecryption(CString(platform::Utf8ToWide(templates[0][1].asString())), u"PRQ47WNA-5803-LT",
                                u"7f3a52d8-c0e4-93"),
              CString(u"祝您生日快乐！"));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(VipCareOnline, ADedicatedSendPostsTheEncodedTextAndCountsAgain)
{
    rig.Member("A甲", "13900000001");
    rig.Member("B乙", "13900000002");
    web.Answer("7");
    D& care = Open();
    ASSERT_TRUE(WaitFor([this] { return FirstCountRead(); }));
    // No order waits for review: the order service is not asked.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/tlx/sms/queryMsgCount"}));
    CString shown;
    care.Panel()->GetDlgItem(CMsgDlg::IDC_COUNT)->GetWindowText(shown);
    EXPECT_EQ(shown, CString(u"7条"));

    // The count before, the send (blanks round its "0"), the count after, then the panel's own.
    web.AnswerInTurn({"100", " 0 ", "98"});
    web.Answer("98");
    ::SendMessageW(::GetDlgItem(care.m_hWnd, D::IDC_SELECT_ALL), BM_CLICK, 0, 0);
    // The blank, "&" and "%" try the encoding: a bare "&" would end the field early and FormField
    // would return only the start of the text.
    care.Panel()->TakeTemplate(u"会员日快乐 & 100%好礼");
    ::SendMessageW(::GetDlgItem(care.Panel()->m_hWnd, CMsgDlg::IDC_SEND), BM_CLICK, 0, 0);
    // m_bSent keeps the wait from ending before the send has begun, when nothing is sending or
    // pending either.
    ASSERT_TRUE(WaitFor([&care] { return !care.Sending() && !care.Panel()->CountPending() && care.Panel()->m_bSent; }));
    Settle();
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(membercare::kSent));

    const auto requests = web.Requests();
    // In order: the opening's count, the count before the send, the send itself, the count after
    // it, and the panel's own count. The send is therefore at index 2.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[2].path, "/tlx/sms/sendMsgForCharge");
    EXPECT_EQ(FormField(requests[2].body, "mobileNum"), "13900000001,13900000002");
    EXPECT_EQ(FormField(requests[2].body, "nbUserName"), "shop01");
    EXPECT_EQ(FormField(requests[2].body, "content"), "会员日快乐 & 100%好礼");
    care.Panel()->GetDlgItem(CMsgDlg::IDC_COUNT)->GetWindowText(shown);
    // The caption showed 7 before the send, so 98 proves that the panel read the count again.
    EXPECT_EQ(shown, CString(u"98条"));
}

} // namespace
} // namespace oxa::test
