// The buyer's delivery notice: the delivery dialog opens with every notice control
// hidden and a confirmed delivery sends no SMS; the notice's length in message
// parts; its texts for virtual goods and for a courier.
#include "ModalRun.h"
#include "ShopRig.h"

#include "onlineshop/NoticeRules.h"
#include "onlineshop/TBDeliverDlg.h"

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

using D = CTBDeliverDlg;
using namespace tbnotice;

TEST(BuyerNotice, TheNoticeControlsStayHiddenAndADeliverySendsNoSms)
{
    // Every SMS road points at a stand-in that records what reaches it.
    RecordingStandIn sms;
    ShopRig rig(true, "PortalApiServer=127.0.0.1:" + std::to_string(sms.Port()) + "\nSmsService=" + sms.Base() +
                          "\nPortalSysCode=S1\n");
    rig.Main().StoreShopAccount(u"KEY-N");
    rig.Main().m_strCloudAccount = u"shop01";
    rig.Main().m_strCloudPassword = u"pw";
    rig.Sql("INSERT INTO net_tbcity(id, name, parent_id, type) VALUES (440000, '广东省', 1, 1), (440300, '深圳市',"
            " 440000, 2), (440305, '南山区', 440300, 3)");
    rig.Sql("INSERT INTO net_tbbillmain(tid, receiver_name, receiver_mobile, receiver_zip, receiver_state,"
            " receiver_city, receiver_district, receiver_address, status) VALUES ('888', '陈静', '13600000002',"
            " '518000', '广东省', '深圳市', '南山区', '科技园 8 号', 'WAIT_SELLER_SEND_GOODS')");
    // With a complete sender in the store the confirm passes the field checks without a single
    // field being typed.
    rig.Sql("INSERT INTO net_tbaddress(sender_name, sender_mobile, sender_zip, sender_state, sender_city,"
            " sender_district, sender_address) VALUES ('店主', '13800000000', '518000', '广东省', '深圳市', '南山区',"
            " '深南大道 1 号')");
    rig.Sql("INSERT INTO net_tbbillitem(oid, tid, num_iid, title, price, num, total_fee, payment, status) VALUES"
            " ('8881', '888', '9', '卡券', '10', '1', '10', '10', 'WAIT_SELLER_SEND_GOODS')");
    rig.gateway.AnswerPath("/taobao/taobao/trade/develiveraddress/update", R"({"rst":1})");
    rig.gateway.AnswerPath("/top", R"({"rst":1})");
    D dlg(u"888", u"店主");
    ModalScript script = ScriptFor(dlg);
    WaitUp(script, dlg)
        .WaitFor("idle", [&] { return !dlg.Busy(); })
        .Do([&] {
            // IsWindowVisible is also false for a child of a hidden parent, so this check only
            // means something once the dialog itself is up, which WaitUp sees to.
            for (int id : {D::IDC_SMS_NOTICE, D::IDC_SMS_EDIT, D::IDC_BALANCE, D::IDC_RECHARGE, D::IDC_SMS_LABEL,
                           D::IDC_SMS_TEXT, D::IDC_SMS_LENGTH, D::IDC_SIGNATURE_LABEL, D::IDC_SIGNATURE})
                EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dlg.m_hWnd, id))) << id;
            // Virtual goods: no courier needed.
            ::SendDlgItemMessageW(dlg.m_hWnd, D::IDC_MODE, CB_SETCURSEL, 1, 0);
            // CB_SETCURSEL does not raise CBN_SELCHANGE, so the notification is sent by hand;
            // without it the dialog would not hear of the new mode.
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_MODE, CBN_SELCHANGE), 0);
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_CONFIRM, BN_CLICKED), 0);
        })
        .WaitFor("the dialog's end", [] { return false; });
    // The last wait can never come true, so the dialog has to close by itself, and IDOK is the
    // result expected of a confirmed delivery.
    EXPECT_EQ(RunScripted(dlg, script), IDOK) << script.Failure();
    EXPECT_EQ(rig.gateway.RequestsOf("/top").size(), 1u);
    // The command for virtual goods carries no out_sid and no company_code; sid is the account
    // stored above and tid stands as a bare number.
    EXPECT_EQ(rig.gateway.RequestsOf("/top")[0].body, R"({ "cmd":"logistics.dummy.send","sid":"KEY-N", "ver": 1,"tid":888 })");
    EXPECT_TRUE(sms.Requests().empty()) << "no notice goes out";
    ClientHarness::TakeBoxes();
}

TEST(BuyerNotice, ANoticeCountsInPartsOf65AndASignatureAddsTwo)
{
    // One character and 64 more make exactly 65, the longest text that still fits one part; each
    // of them is a single UTF-16 unit, so GetLength counts them one for one.
    const CString text65(CString(u"亲").str() + std::u16string(64, u'好'));
    ASSERT_EQ(text65.GetLength(), 65);
    struct Case {
        CString text;
        CString signature;
        int length;
        int parts;
    };
    // An empty signature adds nothing, so 65 stays 65. Any other adds its own length plus two: 2 +
    // 3 + 2 = 7 for the short text, and 61 + 2 + 2 = 65 still fits one part where 62 + 2 + 2 = 66
    // needs two.
    const Case cases[] = {
        {text65, u"", 65, 1},
        {text65 + u"!", u"", 66, 2},
        {u"短信", u"【店】", 7, 1},
        {CString(std::u16string(60, u'字')), u"签名", 64, 1},
        {CString(std::u16string(61, u'字')), u"签名", 65, 1},
        {CString(std::u16string(62, u'字')), u"签名", 66, 2},
    };
    for (const Case& c : cases) {
        const NoticeLength length = CountNotice(c.text, c.signature, Count::Characters);
        EXPECT_EQ(length.length, c.length) << Utf8(c.text);
        EXPECT_EQ(length.parts, c.parts) << Utf8(c.text);
    }
    EXPECT_EQ(LengthLabel({66, 2}), CString(u"短信内容共66字符(2条)"));
    // Counted in OEM bytes, a Latin letter takes one and a Chinese character two, so two
    // characters give 2 or 4.
    EXPECT_EQ(CountNotice(u"ab", u"", Count::OemBytes).length, 2);
    EXPECT_EQ(CountNotice(u"中文", u"", Count::OemBytes).length, 4);
}

TEST(BuyerNotice, TheNoticeTextsForVirtualGoodsAndACourier)
{
    // Company and number are passed here as well, yet the text for virtual goods leaves both out.
    EXPECT_EQ(NoticeText(u"virtual_goods", u"顺丰速运", u"SF1"),
              CString(u"亲，您在本店购买的宝贝已经发货，请留意查收！祝您购物愉快！"));
    EXPECT_EQ(NoticeText(u"delivery_needed", u"顺丰速运", u"SF1"),
              CString(u"亲，您在本店购买的宝贝已经通过顺丰速运发货，快递单号：SF1，请留意查收！祝您购物愉快！"));
    // The same code gives two texts: at 0.05 the tip speaks of the balance, at 5.0 of the phone
    // number. A code without a text of its own, such as 9, ends in the general request to try
    // again.
    EXPECT_EQ(FailureTip(0.05f, u"-1008"), CString(u"您的账户余额不够,请充值!"));
    EXPECT_EQ(FailureTip(5.0f, u"-1008"), CString(u"短信发送失败!手机号码错误!"));
    EXPECT_EQ(FailureTip(5.0f, u"-1005"), CString(u"短信发送失败!通讯中心连接失败!"));
    EXPECT_EQ(FailureTip(5.0f, u"9"), CString(u"短信发送失败!请稍候重试!"));
}

} // namespace
} // namespace oxa::test
