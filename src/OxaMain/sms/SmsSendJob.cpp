/*
 * Carries out one send from the typed recipients to the outcome the page shows. RunSend reaches
 * the channels only through ChannelOps, which RealChannelOps binds to the real requests, and ends
 * early with a bare outcome kind when a check fails. The ordinary channel is opened first and
 * judged by a portal balance; the other is judged by a message count before the send. OutcomeText
 * then turns the outcome into words.
 */
#include "sms/SmsSendJob.h"

#include "sms/SmsBalance.h"
#include "sms/SmsSendRules.h"

namespace smssend {

namespace {

SendOutcome Stop(SendOutcome::Kind kind)
{
    SendOutcome outcome;
    outcome.kind = kind;
    return outcome;
}

// Counts commas plus one, so "a,b,c" gives 3; the list must have no trailing comma.
std::size_t CountOf(const CString& strJoined)
{
    if (strJoined.IsEmpty())
        return 0;
    std::size_t count = 1;
    for (int i = 0; i < strJoined.GetLength(); ++i)
        count += strJoined[i] == u',' ? 1 : 0;
    return count;
}

} // namespace

// The lambdas capture nothing, so the returned object can be copied and kept freely.
ChannelOps RealChannelOps()
{
    ChannelOps ops;
    ops.configured = [](Channel channel) { return sms::ChannelConfigured(channel); };
    ops.queryPortalBalance = [](const CString& user, float& deposit, float& other) {
        return QueryPortalAccountBalance(user, deposit, other) != FALSE;
    };
    ops.openPortal = [](const CString& user, const CString& password) {
        return OpenPortalSmsService(user, password) != FALSE;
    };
    ops.send = [](Channel channel, const CString& user, const CString& password,
                  const std::vector<CString>& numbers, const CString& text) {
        return sms::SendInBatches(channel, user, password, numbers, text);
    };
    ops.queryCount = [](const CString& user) { return QuerySmsBalanceCount(user); };
    return ops;
}

// The order matters: the portal must open before its balance is read, and the numbers must be
// known before the count can be checked against them.
SendOutcome RunSend(const SendJob& job, const ChannelOps& ops)
{
    if (!ops.configured(job.channel))
        return Stop(SendOutcome::NoAddress);
    const bool ordinary = job.channel == Channel::Ordinary;
    float portalBalance = 0;
    if (ordinary) {
        if (!ops.openPortal(job.user, job.password))
            return Stop(SendOutcome::OpenFailed);
        float deposit = 0, other = 0;
        // Kept as a fallback: if the query after the send fails, this earlier balance is reported
        // and bBalanceKnown stays false.
        if (ops.queryPortalBalance(job.user, deposit, other))
            portalBalance = deposit + other;
    }

    const std::vector<CString> numbers = TakeMobileNumbers(job.recipients);
    // The limit applies to the valid numbers found, not to the entries typed.
    if (numbers.empty() || numbers.size() > static_cast<std::size_t>(sms::kMaxNumbers))
        return Stop(SendOutcome::BadNumbers);

    if (!ordinary) {
        // Every part to every number must be paid for before anything goes out.
        const int count = ops.queryCount(job.user);
        // A failed count query, reported as negative, does not cover anything either, so nothing
        // is sent and the outcome shows 0.
        if (!CountCovers(count, job.nParts, numbers.size())) {
            SendOutcome outcome = Stop(SendOutcome::NoBalance);
            outcome.nCount = count < 0 ? 0 : count;
            outcome.bBalanceKnown = true;
            return outcome;
        }
    }

    // From here numbers may have been reached, so even a failure must return a full outcome with
    // the sent and unsent numbers.
    const sms::BatchOutcome sent = ops.send(job.channel, job.user, job.password, numbers, job.text);
    SendOutcome outcome;
    outcome.nSent = sent.nNumbersSent < 0 ? 0 : static_cast<std::size_t>(sent.nNumbersSent);
    if (sent.bAllSent) {
        outcome.kind = SendOutcome::Sent;
    } else {
        // The rest stays with the page, so a second press reaches nobody twice.
        outcome.kind = SendOutcome::Failed;
        outcome.strReason = sms::FailureReason(job.channel, sent.strCode);
        outcome.strUnsent = sent.strUnsent;
        outcome.nUnsent = CountOf(sent.strUnsent);
    }

    if (ordinary) {
        float deposit = 0, other = 0;
        if (ops.queryPortalBalance(job.user, deposit, other)) {
            portalBalance = deposit + other;
            outcome.bBalanceKnown = true;
        }
        outcome.fPortalBalance = portalBalance;
    } else {
        const int left = ops.queryCount(job.user);
        outcome.nCount = left < 0 ? 0 : left;
        outcome.bBalanceKnown = true;
    }
    return outcome;
}

// The kinds that stop before sending have fixed texts; only Failed goes on below, where the
// balance decides between a top-up hint and the failure with its reason.
CString OutcomeText(const SendOutcome& outcome, Channel channel)
{
    switch (outcome.kind) {
    case SendOutcome::NoAddress:
        return sms::NotConfiguredText();
    case SendOutcome::OpenFailed:
        return u"短信发送失败!";
    case SendOutcome::BadNumbers:
        return u"您输入的手机号有误或同时发送号码超过500个号码!";
    case SendOutcome::NoBalance:
        return u"您的账户余额不够,请充值!";
    case SendOutcome::Sent:
        return u"短信发送成功!";
    case SendOutcome::Failed:
        break;
    }
    // A count of -1 means unknown and is not taken for an empty account.
    const bool broke = channel == Channel::Ordinary ? !PortalBalanceCovers(outcome.fPortalBalance)
                                                    : outcome.nCount >= 0 && outcome.nCount < 1;
    CString text = broke ? CString(u"您的账户余额不够,请充值!") : CString(u"短信发送失败!") + outcome.strReason;
    // Follows either wording, since a balance can also run out after some batches have gone.
    if (outcome.nSent > 0)
        text += PartialSendNote(outcome.nSent, outcome.nUnsent);
    return text;
}

} // namespace smssend
