// The send page's rules and its send step with the channel requests stood in:
// the recipients' clean-up, the count, the checks before anything goes out and
// the batch that fails halfway.
#include "sms/SmsSendJob.h"
#include "sms/SmsSendRules.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using smssend::Channel;
using smssend::SendOutcome;

// Turns a text into UTF-8 so that a failed check can print it in its message.
std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Makes distinct numbers of eleven digits: 0 gives 13900000000 and 1 gives 13900000001. Joined by
// commas, each takes twelve characters except the last, which the tests use to find a number by
// its position.
CString Numbers(int count)
{
    std::vector<CString> numbers;
    for (int i = 0; i < count; ++i) {
        CString number;
        number.Format(u"139%08d", i);
        numbers.push_back(number);
    }
    return smssend::JoinNumbers(numbers);
}

TEST(SmsSendPageRules, RecipientsAreCleanedAndChecked)
{
    struct Case {
        const char16_t* typed;
        // Empty when no part is a usable number. In the fifth row the parts fail one by one: ten
        // digits, a leading 2, a letter at the end, and twelve digits.
        const char16_t* taken;
    } cases[] = {
        {u"13900000001，13900000002；13900000003", u"13900000001,13900000002,13900000003"},
        {u" 13900000001 ; 13900000002 ", u"13900000001,13900000002"},
        {u"13900000001:13900000002'13900000003\"13900000004", u"13900000001,13900000002,13900000003,13900000004"},
        // A space alone joins two numbers into one 22-digit part.
        {u"13900000001 13900000002", u""},
        {u"1390000000,23900000001,1390000000a,139000000011", u""},
        {u"13900000001,,,13900000002;;;13900000003", u"13900000001,13900000002,13900000003"},
    };
    // Joining the taken numbers again compares content, order and number of entries in one check.
    for (const Case& c : cases)
        EXPECT_EQ(smssend::JoinNumbers(smssend::TakeMobileNumbers(c.typed)), CString(c.taken)) << Utf8(c.typed);
    // Three commas keep two: each replacement is one pass.
    EXPECT_EQ(smssend::NormalizeRecipients(u"1,,,2"), CString(u"1,,2"));
    // Semicolons have to become commas before the doubled commas are cut. In the other order the
    // three semicolons would end up as three commas.
    EXPECT_EQ(smssend::NormalizeRecipients(u"1;;;2"), CString(u"1,,2"));

    // This look works on the text as typed, before any clean-up: a leading quote fails here,
    // although the clean-up above takes a quote for a separator.
    EXPECT_FALSE(smssend::RecipientsLookValid(u"1390000000"));
    EXPECT_FALSE(smssend::RecipientsLookValid(u"\"13900000001"));
    EXPECT_TRUE(smssend::RecipientsLookValid(u"13900000001"));
}

TEST(SmsSendPageRules, CountsCharactersAndParts)
{
    // The lengths sit on the edge of a part: 65 characters are the most that fit one, and 66 take
    // two.
    const CString m59(u'好', 59);
    const CString m65(u'a', 65);
    const CString m66(u'a', 66);
    struct Case {
        CString message;
        // A signature counts when it is ticked and not empty. Then 59 characters become 59 + 4 + 2
        // = 65; with either condition missing they stay 59.
        bool signature;
        CString sign;
        int chars;
        int parts;
    } cases[] = {
        {m65, false, u"", 65, 1},
        {m66, false, u"", 66, 2},
        {m59, true, u"老王商店", 65, 1},
        {m59, false, u"老王商店", 59, 1},
        {m59, true, u"", 59, 1},
        {CString(), true, u"老王商店", 0, 0},
    };
    for (const Case& c : cases) {
        const smssend::TextCount count = smssend::CountText(c.message, c.signature, c.sign);
        EXPECT_EQ(count.nChars, c.chars);
        EXPECT_EQ(count.nParts, c.parts);
    }
    EXPECT_EQ(smssend::CountLabel(m66, false, u""), CString(u"共66字符(2条)"));
    // An empty message counts as nothing whatever the signature holds, so the label is empty
    // instead of showing a zero.
    EXPECT_EQ(smssend::CountLabel(CString(), true, u"x"), CString());
    // The signature goes out after a blank and in ASCII brackets.
    EXPECT_EQ(smssend::TextToSend(u"周末特价", true, u"老王"), CString(u"周末特价 (老王)"));
    EXPECT_EQ(smssend::TextToSend(u"周末特价", false, u"老王"), CString(u"周末特价"));
}

TEST(SmsSendPageRules, BalanceChecks)
{
    // The need is parts times numbers: 2 x 3 = 6 is covered by exactly 6 and not by 5.
    EXPECT_TRUE(smssend::CountCovers(6, 2, 3));
    EXPECT_FALSE(smssend::CountCovers(5, 2, 3));
    EXPECT_FALSE(smssend::CountCovers(0, 1, 1));
    // A negative count is refused like zero, so an error value in its place cannot let a send
    // through.
    EXPECT_FALSE(smssend::CountCovers(-1, 1, 1));
    EXPECT_TRUE(smssend::CountCovers(500, 1, 500));
    // The lowest deposit that passes is 0.1 itself.
    EXPECT_TRUE(smssend::PortalBalanceCovers(0.1f));
    EXPECT_FALSE(smssend::PortalBalanceCovers(0.09f));
    EXPECT_FALSE(smssend::PortalBalanceCovers(0));
}

// Channel requests that record what they were asked.
struct FakeChannels {
    bool configured = true;
    bool opens = true;
    float deposit = 5;
    int count = 1000;
    // Numbers per batch, and the batch that fails (-1 none).
    std::size_t batch = 1000;
    // Counted from 0 and compared with the batches already sent, so 0 fails the very first one.
    int failingBatch = -1;
    CString failCode = u"-1";
    std::vector<CString> sentBatches;
    int opened = 0;

    // The lambdas read the fields through this object at each call, so it has to outlive the
    // returned operations and may be changed between two runs.
    smssend::ChannelOps Ops()
    {
        smssend::ChannelOps ops;
        ops.configured = [this](Channel) { return configured; };
        ops.openPortal = [this](const CString&, const CString&) {
            ++opened;
            return opens;
        };
        ops.queryPortalBalance = [this](const CString&, float& d, float& o) {
            d = deposit;
            o = 0;
            return true;
        };
        ops.queryCount = [this](const CString&) { return count; };
        ops.send = [this](Channel, const CString&, const CString&, const std::vector<CString>& numbers,
                          const CString&) {
            sms::BatchOutcome outcome;
            // With 250 numbers, batches of 100 and failingBatch 2, the starts 0 and 100 are sent.
            // At 200 two batches are recorded, so the call returns with numbers 200 to 249 as
            // unsent.
            for (std::size_t first = 0; first < numbers.size(); first += batch) {
                if (static_cast<int>(sentBatches.size()) == failingBatch) {
                    outcome.strUnsent = smssend::JoinNumbers(numbers, first);
                    outcome.strCode = failCode;
                    return outcome;
                }
                sentBatches.push_back(smssend::JoinNumbers(numbers, first, batch));
                // The last batch may be short: for 250 numbers the third adds 50, not 100.
                outcome.nNumbersSent += static_cast<int>(std::min(batch, numbers.size() - first));
            }
            outcome.bAllSent = true;
            return outcome;
        };
        return ops;
    }
};

// The number of parts is handed in, not counted from the text, so a balance check can be tried
// with any value while the text stays the same.
smssend::SendJob Job(Channel channel, const CString& recipients, int parts = 1)
{
    smssend::SendJob job;
    job.channel = channel;
    job.user = u"shop01";
    job.password = u"p&w";
    job.recipients = recipients;
    job.text = u"周末特价";
    job.nParts = parts;
    return job;
}

TEST(SmsSendPageRules, NothingGoesOutWhenAChecksFails)
{
    struct Case {
        const char* name;
        Channel channel;
        CString recipients;
        int parts;
        bool configured;
        bool opens;
        // Set so that the balance is not the reason in the other rows: 501 numbers against 10000
        // fail for their quantity alone, while 3 numbers of 2 parts need 6 and find 5.
        int count;
        SendOutcome::Kind kind;
    } cases[] = {
        {"no address", Channel::Dedicated, Numbers(2), 1, false, true, 1000, SendOutcome::NoAddress},
        {"no portal address", Channel::Ordinary, Numbers(2), 1, false, true, 1000, SendOutcome::NoAddress},
        {"opening refused", Channel::Ordinary, Numbers(2), 1, true, false, 1000, SendOutcome::OpenFailed},
        {"501 numbers", Channel::Dedicated, Numbers(501), 1, true, true, 10000, SendOutcome::BadNumbers},
        {"no number", Channel::Ordinary, u"23456789012", 1, true, true, 1000, SendOutcome::BadNumbers},
        {"count below parts x numbers", Channel::Dedicated, Numbers(3), 2, true, true, 5, SendOutcome::NoBalance},
        {"count zero", Channel::Dedicated, Numbers(1), 1, true, true, 0, SendOutcome::NoBalance},
    };
    for (const Case& c : cases) {
        FakeChannels fake;
        fake.configured = c.configured;
        fake.opens = c.opens;
        fake.count = c.count;
        const SendOutcome outcome = smssend::RunSend(Job(c.channel, c.recipients, c.parts), fake.Ops());
        EXPECT_EQ(outcome.kind, c.kind) << c.name;
        // The kind alone would not prove that nobody got a message; the empty record does.
        EXPECT_TRUE(fake.sentBatches.empty()) << c.name;
        EXPECT_EQ(outcome.nSent, 0u) << c.name;
    }
    FakeChannels fake;
    fake.configured = false;
    const SendOutcome outcome = smssend::RunSend(Job(Channel::Dedicated, Numbers(1)), fake.Ops());
    EXPECT_EQ(smssend::OutcomeText(outcome, Channel::Dedicated), CString(u"短信发送失败!短信服务地址尚未配置。"));
    fake.configured = true;
    // Two numbers of one part need 2, so a count of 1 gives the request to charge the account.
    fake.count = 1;
    EXPECT_EQ(smssend::OutcomeText(smssend::RunSend(Job(Channel::Dedicated, Numbers(2)), fake.Ops()),
                                   Channel::Dedicated),
              CString(u"您的账户余额不够,请充值!"));
}

TEST(SmsSendPageRules, SendsEveryNumberOnce)
{
    FakeChannels fake;
    // Both limits at once: 500 numbers are the most one send takes, and a count of 500 covers them
    // with nothing to spare.
    fake.count = 500;
    const SendOutcome outcome = smssend::RunSend(Job(Channel::Dedicated, Numbers(500)), fake.Ops());
    EXPECT_EQ(outcome.kind, SendOutcome::Sent);
    EXPECT_EQ(outcome.nSent, 500u);
    ASSERT_EQ(fake.sentBatches.size(), 1u);
    EXPECT_EQ(fake.sentBatches[0], Numbers(500));
    EXPECT_EQ(outcome.nCount, 500); // the count asked again after the send
    EXPECT_EQ(smssend::OutcomeText(outcome, Channel::Dedicated), CString(u"短信发送成功!"));

    // The ordinary channel opens the service before it sends.
    FakeChannels portal;
    const SendOutcome sent = smssend::RunSend(Job(Channel::Ordinary, u"13900000001；13900000002"), portal.Ops());
    EXPECT_EQ(sent.kind, SendOutcome::Sent);
    // Exactly one opening for the send, not one for each number.
    EXPECT_EQ(portal.opened, 1);
    EXPECT_TRUE(sent.bBalanceKnown);
    EXPECT_FLOAT_EQ(sent.fPortalBalance, 5);
}

TEST(SmsSendPageRules, AFailedBatchKeepsOnlyTheUnsentNumbers)
{
    FakeChannels fake;
    fake.batch = 100;
    fake.failingBatch = 2;
    fake.failCode = u"0";
    const CString all = Numbers(250);
    const SendOutcome outcome = smssend::RunSend(Job(Channel::Dedicated, all), fake.Ops());
    EXPECT_EQ(outcome.kind, SendOutcome::Failed);
    EXPECT_EQ(outcome.nSent, 200u);
    EXPECT_EQ(outcome.nUnsent, 50u);
    // Each number before the rest takes eleven digits and a comma, so number 200 starts at
    // character 200 x 12 = 2400.
    EXPECT_EQ(outcome.strUnsent, all.Mid(200 * 12));
    const CString text = smssend::OutcomeText(outcome, Channel::Dedicated);
    // The headline must stand first; the sentence about the numbers may follow anywhere after it.
    EXPECT_EQ(text.Find(u"短信发送失败!"), 0) << Utf8(text);
    EXPECT_GE(text.Find(u"已有200个号码收到短信，未发送的50个号码留在接收号码中。"), 0) << Utf8(text);

    // A resend of what is left reaches only those numbers.
    FakeChannels again;
    // The unsent list goes back in just as it came out, so its form must stay valid as recipients.
    const SendOutcome rest = smssend::RunSend(Job(Channel::Dedicated, outcome.strUnsent), again.Ops());
    EXPECT_EQ(rest.kind, SendOutcome::Sent);
    ASSERT_EQ(again.sentBatches.size(), 1u);
    EXPECT_EQ(again.sentBatches[0], all.Mid(200 * 12));
}

TEST(SmsSendPageRules, AFailureWithAnEmptyBalanceAsksForMoney)
{
    FakeChannels fake;
    fake.failingBatch = 0;
    // Below the 0.1 that a send needs. The run still ends as Failed and not as NoBalance: on this
    // channel the send step tries first, and the low deposit changes just the text shown
    // afterwards.
    fake.deposit = 0.05f;
    const SendOutcome outcome = smssend::RunSend(Job(Channel::Ordinary, Numbers(1)), fake.Ops());
    EXPECT_EQ(outcome.kind, SendOutcome::Failed);
    EXPECT_EQ(smssend::OutcomeText(outcome, Channel::Ordinary), CString(u"您的账户余额不够,请充值!"));
}

} // namespace
