// The two SMS channels against loopback stand-ins: the portal's forms and
// replies over TLS, the charged service's body and replies, the batches of a
// long send, and the dedicated channel's remaining count.
#include "SmsStandIns.h"

#include "sms/SmsBalance.h"
#include "sms/SmsChannels.h"

#include <functional>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

using SmsChannel = SmsServicesFixture;

// Each number has 11 digits, 139 and the index padded to eight: 0 gives 13900000000 and 500 gives
// 13900000500. They are distinct and ascending, so a lost, repeated or reordered number shows up
// in a comparison.
std::vector<CString> Numbers(int n)
{
    std::vector<CString> numbers;
    for (int i = 0; i < n; ++i) {
        CString strNumber;
        strNumber.Format(u"139%08d", i);
        numbers.push_back(strNumber);
    }
    return numbers;
}

TEST_F(SmsChannel, PortalFormsEncodeEveryValue)
{
    // One reply serves the three calls; this test looks at what was sent and not at the results.
    m_portal.Answer("<r><returnCode>0</returnCode></r>");
    struct Case {
        std::function<void()> call;
        std::string body;
    };
    float deposit = 0;
    float other = 0;
    CString result;
    // A blank becomes "+", "&" becomes %26, "=" becomes %3D, "$" becomes %24, and Chinese text
    // goes as its UTF-8 bytes. Left raw, the "&content=x" inside the message would add a second
    // content field to the form.
    const std::vector<Case> cases = {
        {[&] { QueryPortalAccountBalance(u"shop one", deposit, other); },
         "action=queryBalance&userName=shop+one&type=0"},
        {[] { OpenPortalSmsService(u"a&b", u"p&w=1"); },
         "action=openCommService&sysCode=KPW%24284%24913&userName=a%26b&password=p%26w%3D1"},
        {[&] { SendSmsViaPortal(u"店", u"x y", u"13900000001,13900000002", u"你好 &content=x", result); },
         "action=sendSmsOpen&sysCode=KPW%24284%24913&userName=%E5%BA%97&password=x+y"
         "&mobileNum=13900000001%2C13900000002&content=%E4%BD%A0%E5%A5%BD+%26content%3Dx"},
    };
    for (const Case& c : cases)
        c.call();
    const auto requests = m_portal.Requests();
    // The bodies are matched to the cases by index, so the count has to agree before the loop
    // reads them.
    ASSERT_EQ(requests.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(requests[i].path, "/api/portal.do") << i;
        EXPECT_EQ(requests[i].body, cases[i].body) << i;
    }
}

TEST_F(SmsChannel, BalanceReadsTheEntriesInOrder)
{
    struct Case {
        const char* reply;
        BOOL ok;
        float deposit;
        float other;
    };
    // In the first reply 12.50 and 2.25 are taken and the GIFT entry goes to neither amount. An
    // unreadable amount gives 0, and a failing return code leaves both amounts alone even though
    // the reply carries a 9.
    const Case cases[] = {
        {"<r><returnCode>0</returnCode><feeResult><entry><string>ACCOUNT_TYPE_DEPOSIT</string>"
         "<big-decimal>12.50</big-decimal></entry><entry><string>GIFT</string><big-decimal>1.5</big-decimal></entry>"
         "<entry><string>OTHER</string><big-decimal>2.25</big-decimal></entry></feeResult></r>",
         TRUE, 12.5f, 2.25f},
        // Success without amounts leaves what the caller set.
        {"<r><returnCode>0</returnCode></r>", TRUE, -1, -1},
        {"<r><returnCode>0</returnCode><feeResult><entry><string>ACCOUNT_TYPE_DEPOSIT</string>"
         "<big-decimal>abc</big-decimal></entry></feeResult></r>",
         TRUE, 0, -1},
        {"<r><returnCode>-1</returnCode><feeResult><entry><string>ACCOUNT_TYPE_DEPOSIT</string>"
         "<big-decimal>9</big-decimal></entry></feeResult></r>",
         FALSE, -1, -1},
        {"not xml", FALSE, -1, -1},
    };
    for (const Case& c : cases) {
        m_portal.Answer(c.reply);
        // -1 appears in none of the amounts, so an untouched variable can be told from one that
        // was read as 0.
        float deposit = -1;
        float other = -1;
        EXPECT_EQ(QueryPortalAccountBalance(u"u", deposit, other), c.ok) << c.reply;
        EXPECT_FLOAT_EQ(deposit, c.deposit) << c.reply;
        EXPECT_FLOAT_EQ(other, c.other) << c.reply;
    }
}

TEST_F(SmsChannel, PortalSendGivesTheReturnCodeAndItsReason)
{
    struct Case {
        const char* reply;
        BOOL ok;
        const char16_t* result;
        const char16_t* reason;
    };
    // A failing return code is handed back as text for FailureReason to explain. Where no code can
    // be read the result is empty, and the reason falls back to asking the user to retry later.
    const Case cases[] = {
        {"<r><returnCode>0</returnCode></r>", TRUE, u"OK", nullptr},
        {"<r><returnCode>-1008</returnCode></r>", FALSE, u"-1008", u"手机号码错误!"},
        {"<r><returnCode>-1005</returnCode></r>", FALSE, u"-1005", u"通讯中心连接失败!"},
        {"<html>busy</html>", FALSE, u"", u"请稍候重试!"},
        {"not xml", FALSE, u"", u"请稍候重试!"},
    };
    for (const Case& c : cases) {
        m_portal.Answer(c.reply);
        // The old text must be replaced in each case, also by an empty result when the reply is
        // not understood.
        CString result = u"stale";
        EXPECT_EQ(SendSmsViaPortal(u"u", u"p", u"13900000001", u"hi", result), c.ok) << c.reply;
        EXPECT_EQ(result, CString(c.result)) << c.reply;
        if (c.reason) {
            EXPECT_EQ(sms::FailureReason(sms::Channel::Ordinary, result), CString(c.reason)) << c.reply;
        }
    }
    // The dedicated channel reads codes by its own table: -1 means too little balance and 0 a
    // failed connection. These are the values SendChargedSms returns.
    EXPECT_EQ(sms::FailureReason(sms::Channel::Dedicated, u"-1"), CString(u"余额不够!"));
    EXPECT_EQ(sms::FailureReason(sms::Channel::Dedicated, u"0"), CString(u"通讯中心连接失败!"));
}

TEST_F(SmsChannel, ChargedSendJudgesTheTrimmedReply)
{
    struct Case {
        std::string reply;
        int status;
        int result;
    };
    // The trimmed reply is compared as text, not as a number: " 0 " counts as sent, while "00"
    // does not. "-2" becomes -1, and a status of 500 turns even a "0" into a failure.
    for (const Case& c : {Case{" 0 ", 200, 1}, Case{"0\r\n", 200, 1}, Case{"-2 ", 200, -1}, Case{"1", 200, 0},
                          Case{"00", 200, 0}, Case{"", 200, 0}, Case{"0", 500, 0}}) {
        m_web.Answer(c.reply, c.status);
        EXPECT_EQ(SendChargedSms(u"cloud user", u"13900000001", u"你"), c.result) << c.reply << " " << c.status;
    }
    const auto requests = m_web.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].path, "/tlx/sms/sendMsgForCharge");
    EXPECT_EQ(requests[0].body, "mobileNum=13900000001&nbUserName=cloud+user&content=%E4%BD%A0");
}

TEST_F(SmsChannel, NothingIsSentWithoutAddresses)
{
    Configure(false);
    float deposit = -1;
    float other = -1;
    // The result must be emptied even though no request is made, or the caller would explain an
    // old code.
    CString result = u"stale";
    EXPECT_FALSE(sms::ChannelConfigured(sms::Channel::Ordinary));
    EXPECT_FALSE(sms::ChannelConfigured(sms::Channel::Dedicated));
    EXPECT_FALSE(QueryPortalAccountBalance(u"u", deposit, other));
    EXPECT_FALSE(OpenPortalSmsService(u"u", u"p"));
    EXPECT_FALSE(SendSmsViaPortal(u"u", u"p", u"13900000001", u"x", result));
    EXPECT_TRUE(result.IsEmpty());
    EXPECT_EQ(SendChargedSms(u"u", u"13900000001", u"x"), 0);
    EXPECT_EQ(QuerySmsBalanceCount(u"u"), 0);
    // A portal server without the system code sends nothing either.
    Configure(false, "PortalApiServer=127.0.0.1:" + std::to_string(m_portal.Port()) + "\n");
    EXPECT_FALSE(sms::ChannelConfigured(sms::Channel::Ordinary));
    EXPECT_FALSE(OpenPortalSmsService(u"u", u"p"));
    EXPECT_TRUE(m_portal.Requests().empty());
    EXPECT_TRUE(m_web.Requests().empty());
    EXPECT_EQ(sms::NotConfiguredText(), CString(u"短信发送失败!短信服务地址尚未配置。"));
}

TEST_F(SmsChannel, RecipientsAndParts)
{
    // Both comma widths, the semicolon, line ends and blanks separate numbers, and the empty
    // pieces between them are dropped.
    EXPECT_EQ(sms::SplitNumbers(u" 13900000001,13900000002;13900000003，13900000004\r\n13900000005 ,, "),
              (std::vector<CString>{u"13900000001", u"13900000002", u"13900000003", u"13900000004", u"13900000005"}));
    EXPECT_TRUE(sms::SplitNumbers(u" , ;").empty());
    struct Case {
        int chars;
        int parts;
    };
    // A part holds 65 characters and a begun part counts in full: 65 gives 1, 66 gives 2, 131
    // gives 3. An empty text has no parts.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{65, 1}, Case{66, 2}, Case{130, 2}, Case{131, 3}})
        EXPECT_EQ(sms::MessageParts(CString(std::u16string(static_cast<std::size_t>(c.chars), u'字'))), c.parts)
            << c.chars;
}

// Batches are limited by the size of the encoded request. At the end, 3000 characters take 27,000
// bytes encoded, which is over 8192 before any number is added, so the list is empty rather than
// holding an oversized batch.
TEST_F(SmsChannel, ALongSendGoesInBatchesOfWholeNumbers)
{
    // One character of the text takes nine bytes encoded, so 300 take 2700. A number with its
    // encoded comma takes 14, so 501 of them need about 7000 more and cannot fit into a single
    // body of 8192.
    const std::vector<CString> numbers = Numbers(501);
    const CString strText(std::u16string(300, u'好'));
    for (const sms::Channel channel : {sms::Channel::Dedicated, sms::Channel::Ordinary}) {
        const auto batches = sms::Batches(channel, u"user", u"pw", numbers, strText);
        ASSERT_GT(batches.size(), 1u);
        std::size_t count = 0;
        CString strJoined;
        for (const CString& strBatch : batches) {
            // The two channels wrap the same numbers in different fields, so the size is measured
            // on the body the channel would really send.
            const CString strBody = channel == sms::Channel::Dedicated
                                        ? sms::ChargedSmsBody(strBatch, u"user", strText)
                                        : sms::PortalSendForm(u"user", u"pw", strBatch, strText);
            EXPECT_LE(Utf8Of(strBody).size(), 8192u);
            count += sms::SplitNumbers(strBatch).size();
            // Joining the batches with commas and splitting them again gives one list to compare
            // with the input.
            strJoined += (strJoined.IsEmpty() ? u"" : u",") + strBatch;
        }
        EXPECT_EQ(count, numbers.size());
        EXPECT_EQ(sms::SplitNumbers(strJoined), numbers) << "every number once, in order";
    }
    // A text that leaves no room for even one number makes no batch.
    EXPECT_TRUE(sms::Batches(sms::Channel::Dedicated, u"u", u"", numbers, CString(std::u16string(3000, u'好'))).empty());
}

TEST_F(SmsChannel, AFailingBatchStopsTheSendAndKeepsTheUnsentNumbers)
{
    const std::vector<CString> numbers = Numbers(501);
    // 600 characters take 5400 bytes encoded, which leaves room for fewer than 200 numbers a
    // batch, so 501 numbers need at least three.
    const CString strText(std::u16string(600, u'好'));
    const auto batches = sms::Batches(sms::Channel::Dedicated, u"user", u"", numbers, strText);
    ASSERT_GE(batches.size(), 3u);
    // The first batch is accepted and the second gets "-2". The plain "0" set next would let a
    // third batch succeed, so a send that failed to stop would show in the request count and in
    // the unsent numbers.
    m_web.AnswerInTurn({"0", "-2"});
    m_web.Answer("0");
    const sms::BatchOutcome outcome = sms::SendInBatches(sms::Channel::Dedicated, u"user", u"", numbers, strText);
    EXPECT_FALSE(outcome.bAllSent);
    const std::size_t first = sms::SplitNumbers(batches[0]).size();
    EXPECT_EQ(outcome.nNumbersSent, static_cast<int>(first));
    // The code is the result of SendChargedSms, which turns the service's "-2" into -1;
    // FailureReason expects it in this form.
    EXPECT_EQ(outcome.strCode, CString(u"-1"));
    // The failing batch counts as unsent too, so the remainder starts right after the first batch
    // and can be sent again as it is.
    EXPECT_EQ(sms::SplitNumbers(outcome.strUnsent), std::vector<CString>(numbers.begin() + first, numbers.end()));
    EXPECT_EQ(m_web.Requests().size(), 2u) << "nothing after the failing batch";

    // The ordinary channel opens the service before every batch.
    m_portal.Answer("<r><returnCode>0</returnCode></r>");
    const sms::BatchOutcome all = sms::SendInBatches(sms::Channel::Ordinary, u"user", u"pw", numbers, strText);
    EXPECT_TRUE(all.bAllSent);
    EXPECT_EQ(all.nNumbersSent, 501);
    EXPECT_TRUE(all.strUnsent.IsEmpty());
    const auto posts = m_portal.Requests();
    // The batches above were cut for the dedicated channel, and the portal's longer form may
    // divide the numbers differently.
    const auto portalBatches = sms::Batches(sms::Channel::Ordinary, u"user", u"pw", numbers, strText);
    // Two posts belong to each batch: even positions open the service and odd ones send. The rfind
    // with position 0 below tests only how a body begins.
    ASSERT_EQ(posts.size(), 2 * portalBatches.size());
    for (std::size_t i = 0; i < posts.size(); ++i)
        EXPECT_EQ(posts[i].body.rfind(i % 2 == 0 ? "action=openCommService" : "action=sendSmsOpen", 0), 0u) << i;
}

TEST_F(SmsChannel, RemainingCountReadsTheReply)
{
    struct Case {
        std::string reply;
        int count;
    };
    // A sign and leading digits are read and the rest ignored, so "12abc" gives 12. Twelve digits
    // overflow an int and give its largest value, while thirteen are refused and give 0.
    for (const Case& c : {Case{"25", 25}, Case{" 7 ", 7}, Case{"+3", 3}, Case{"-4", -4}, Case{"12abc", 12},
                          Case{"abc", 0}, Case{"", 0}, Case{"Error", 0}, Case{"1234567890123", 0},
                          Case{"123456789012", 2147483647}}) {
        m_web.Answer(c.reply);
        EXPECT_EQ(QuerySmsBalanceCount(u"店 主"), c.count) << c.reply;
    }
    const auto requests = m_web.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].path, "/tlx/sms/queryMsgCount");
    EXPECT_EQ(requests[0].params.find("nbUserName")->second, "店 主");
    // The count is taken before the blank account is tried, as the earlier cases have already made
    // requests.
    const std::size_t asked = requests.size();
    EXPECT_EQ(QuerySmsBalanceCount(u"  "), 0);
    EXPECT_EQ(m_web.Requests().size(), asked) << "no account, no request";
    EXPECT_EQ(sms::BalanceCountFromReply(u"Offline"), 0);
}

} // namespace
} // namespace oxa::test
