// The portal's SMS actions and the charged SMS service. Every value of a form is
// URL-encoded, the numbers too, so no value can add a field; a form over its
// limit is not sent at all (a cut one would be another request).
#include "sms/SmsChannels.h"

#include "host/PortalApi.h"
#include "host/PortalSettings.h"
#include "host/PortalXml.h"
#include "host/TextRequests.h"
#include "host/WebExchange.h"

#include <platform/CodePage.h>
#include <platform/SuperLog.h>
#include <platform/kits/Markup.h>

#include <cwchar>

namespace sms {
namespace {

// Every wait of a charged request gives up after this.
constexpr DWORD kChargedLimitMs = 3000;
constexpr int kMaxChargedBytes = 8192;
// The portal takes a shorter form for the opening.
constexpr int kMaxOpeningBytes = 1024;

// Size of a form in the OEM code page, the encoding PostChargedSms also sends, so limits are
// compared with bytes and not with characters.
int OemBytes(const CString& strForm)
{
    return static_cast<int>(platform::ToBytes(strForm.str(), CP_OEMCP).size());
}

CString OpeningForm(const CString& strUser, const CString& strPassword)
{
    return portal::FormText(u"openCommService",
                            {{u"sysCode", host::PortalSysCode()}, {u"userName", strUser}, {u"password", strPassword}});
}

// The portal's form for the batch's numbers fits, and so does the charged body.
bool BodyFits(Channel channel, const CString& strUser, const CString& strPassword, const CString& strNumbers,
              const CString& strText)
{
    // The whole form is built and measured, so the text and the account fields use up room too:
    // the longer the text, the fewer numbers a batch can hold.
    if (channel == Channel::Ordinary)
        return OemBytes(PortalSendForm(strUser, strPassword, strNumbers, strText)) <= portal::kMaxFormBytes;
    return ChargedBodyFits(ChargedSmsBody(strNumbers, strUser, strText));
}

void LogRefusal(const CString& strReply)
{
    // The reply carries no secret; the form (with the password) is never logged.
    CSuperLog::WriteLog(u"failed to send sms ！\r\n" + strReply, enLogError);
}

// The full-width comma, semicolon and space count as well as the ASCII ones, so a list typed in
// Chinese punctuation splits the same way.
bool IsSeparator(char16_t c)
{
    return c == u',' || c == u';' || c == u'，' || c == u'；' || c == u' ' || c == u'\t' || c == u'\r' ||
           c == u'\n' || c == u'　';
}

} // namespace

CString SmsServiceAddress() { return host::ReadServiceAddress(u"SmsService"); }

bool ChannelConfigured(Channel channel)
{
    if (channel == Channel::Ordinary) {
        // 443 is the port assumed when the address names none; just the host part decides here.
        const host::HostPort server = host::SplitHostPort(portal::ApiServer(), 443);
        return !server.strHost.IsEmpty() && !host::PortalSysCode().IsEmpty();
    }
    return !SmsServiceAddress().IsEmpty();
}

CString NotConfiguredText() { return u"短信发送失败!短信服务地址尚未配置。"; }

CString SmsRecordPage()
{
    const CString strHost = host::SmsRecordHost();
    if (strHost.IsEmpty())
        return CString();
    CString lower = strHost;
    lower.MakeLower();
    const CString base = lower.Find(u"http://") == 0 || lower.Find(u"https://") == 0 ? strHost : u"http://" + strHost;
    return base + u"/smsList.jsp";
}

// The values are encoded here, before ChargedBodyFits measures the body, so the limit applies to
// the encoded length.
CString ChargedSmsBody(const CString& strMobiles, const CString& strAccount, const CString& strText)
{
    return u"mobileNum=" + portal::FormValue(strMobiles) + u"&nbUserName=" + portal::FormValue(strAccount) +
           u"&content=" + portal::FormValue(strText);
}

bool ChargedBodyFits(const CString& strBody) { return OemBytes(strBody) <= kMaxChargedBytes; }

BOOL PostChargedSms(const CString& strBody, CString& strReply)
{
    // Emptied before the early return, so a caller that reuses its variable cannot judge the reply
    // of an earlier send.
    strReply.Empty();
    const CString strBase = SmsServiceAddress();
    if (strBase.IsEmpty() || !ChargedBodyFits(strBody))
        return FALSE;
    return host::WebExchange(strBase + u"/tlx/sms/sendMsgForCharge?", u"POST",
                             platform::ToBytes(strBody.str(), CP_OEMCP), strReply, kChargedLimitMs);
}

// An empty or unknown reply gives 0 like any other failure; just the exact text "-2" is reported
// as a balance that falls short.
int ChargedReplyResult(const CString& strReply)
{
    CString strTrimmed = strReply;
    strTrimmed.Trim();
    if (strTrimmed == u"0")
        return 1;
    if (strTrimmed == u"-2")
        return -1;
    return 0;
}

CString PortalSendForm(const CString& strUser, const CString& strPassword, const CString& strMobiles,
                       const CString& strText)
{
    return portal::FormText(u"sendSmsOpen", {{u"sysCode", host::PortalSysCode()},
                                             {u"userName", strUser},
                                             {u"password", strPassword},
                                             {u"mobileNum", strMobiles},
                                             {u"content", strText}});
}

CString FailureReason(Channel channel, const CString& strCode)
{
    if (channel == Channel::Ordinary) {
        if (strCode == u"-1008")
            return u"手机号码错误!";
        if (strCode == u"-1005")
            return u"通讯中心连接失败!";
        return u"请稍候重试!";
    }
    // "-1" is the result of SendChargedSms as text, not the service's own code: ChargedReplyResult
    // has already turned the service's "-2" into -1.
    return strCode == u"-1" ? CString(u"余额不够!") : CString(u"通讯中心连接失败!");
}

int MessageParts(const CString& strText)
{
    // Integer division rounded up: 65 characters give 129 / 65 = 1 part, 66 give 130 / 65 = 2, and
    // an empty text gives 64 / 65 = 0.
    return (strText.GetLength() + kPartChars - 1) / kPartChars;
}

std::vector<CString> SplitNumbers(const CString& strRecipients)
{
    std::vector<CString> numbers;
    CString strNumber;
    // The loop runs one step past the end and sees a made-up comma there, which stores the last
    // number without extra code. Separators in a row add nothing: "1,,2" gives two numbers.
    for (int i = 0; i <= strRecipients.GetLength(); ++i) {
        const char16_t c = i < strRecipients.GetLength() ? strRecipients[i] : u',';
        if (!IsSeparator(c)) {
            strNumber += c;
            continue;
        }
        if (!strNumber.IsEmpty())
            numbers.push_back(strNumber);
        strNumber.Empty();
    }
    return numbers;
}

// Fills each batch greedily in the order of the numbers, measuring the complete form after every
// addition. If three numbers fit beside the text, five numbers a to e give "a,b,c" and "d,e". One
// number that cannot fit even alone empties the whole result, so SendInBatches sends nothing
// rather than a part.
std::vector<CString> Batches(Channel channel, const CString& strUser, const CString& strPassword,
                             const std::vector<CString>& numbers, const CString& strText)
{
    std::vector<CString> batches;
    CString strBatch;
    for (const CString& strNumber : numbers) {
        const CString strLonger = strBatch.IsEmpty() ? strNumber : strBatch + u"," + strNumber;
        if (BodyFits(channel, strUser, strPassword, strLonger, strText)) {
            strBatch = strLonger;
            continue;
        }
        // Not even one more number fits beside the text: no batch can carry it.
        if (strBatch.IsEmpty() || !BodyFits(channel, strUser, strPassword, strNumber, strText))
            return {};
        batches.push_back(strBatch);
        // The number that overflowed the last batch opens the next one; it was just found to fit
        // alone.
        strBatch = strNumber;
    }
    if (!strBatch.IsEmpty())
        batches.push_back(strBatch);
    return batches;
}

// Plans all batches before the first request, then sends them in order until one fails. The
// numbers should come from SplitNumbers: each batch is split again to count it, and an entry with
// a separator inside would count twice and shift the start of the unsent list.
BatchOutcome SendInBatches(Channel channel, const CString& strUser, const CString& strPassword,
                           const std::vector<CString>& numbers, const CString& strText)
{
    BatchOutcome outcome;
    auto joinFrom = [&](std::size_t first) {
        CString strJoined;
        for (std::size_t i = first; i < numbers.size(); ++i)
            strJoined += (strJoined.IsEmpty() ? u"" : u",") + numbers[i];
        return strJoined;
    };
    // No numbers counts as success without a request. It also lets the empty result of Batches
    // below mean one thing: some number does not fit.
    if (numbers.empty()) {
        outcome.bAllSent = true;
        return outcome;
    }
    const std::vector<CString> batches = Batches(channel, strUser, strPassword, numbers, strText);
    if (batches.empty()) {
        outcome.strUnsent = joinFrom(0);
        // No request was made, so there is no real code. The values chosen lead FailureReason to
        // its general texts: try again later for the ordinary channel, connection failed for the
        // dedicated one.
        outcome.strCode = channel == Channel::Ordinary ? CString() : CString(u"0");
        return outcome;
    }
    std::size_t done = 0;
    for (const CString& strBatch : batches) {
        const std::size_t count = SplitNumbers(strBatch).size();
        if (channel == Channel::Ordinary) {
            CString strResult;
            // The service is opened before every batch, not once per send. A refusal here yields
            // no code, so strCode is left empty and the batch counts as unsent.
            if (!OpenPortalSmsService(strUser, strPassword)) {
                outcome.strCode.Empty();
                break;
            }
            if (!SendSmsViaPortal(strUser, strPassword, strBatch, strText, strResult)) {
                outcome.strCode = strResult;
                break;
            }
        } else {
            const int nResult = SendChargedSms(strUser, strBatch, strText);
            if (nResult != 1) {
                outcome.strCode.Format(u"%d", nResult);
                break;
            }
        }
        done += count;
    }
    // Counts move by whole batches. With "a,b,c" accepted and "d,e" refused, done is 3,
    // nNumbersSent is 3 and strUnsent is "d,e", which can be sent again without reaching the first
    // three twice.
    outcome.nNumbersSent = static_cast<int>(done);
    outcome.bAllSent = done == numbers.size();
    outcome.strUnsent = joinFrom(done);
    if (outcome.bAllSent)
        outcome.strCode.Empty();
    return outcome;
}

} // namespace sms

using namespace sms;

BOOL QueryPortalAccountBalance(CString strUser, float& fDeposit, float& fOther)
{
    const CString strReply = portal::Request(u"queryBalance", {{u"userName", strUser}, {u"type", u"0"}});
    if (!portal::Accepted(strReply))
        return FALSE;
    CMarkup xml;
    // An accepted reply without the expected elements still returns TRUE and leaves both amounts
    // as the caller set them.
    if (!xml.SetDoc(strReply) || !xml.FindElem() || !xml.IntoElem() || !xml.FindElem(u"feeResult") ||
        !xml.IntoElem())
        return TRUE;
    while (xml.FindElem(u"entry")) {
        xml.IntoElem();
        CString strType;
        CString strAmount;
        if (xml.FindElem(u"string"))
            strType = xml.GetData();
        // The search starts again at the first child, so the kind and the amount may stand in
        // either order within the entry.
        xml.ResetMainPos();
        if (xml.FindElem(u"big-decimal"))
            strAmount = xml.GetData();
        xml.OutOfElem();
        strAmount.Trim();
        const std::wstring wide(strAmount.GetString(), strAmount.GetString() + strAmount.GetLength());
        wchar_t* end = nullptr;
        double value = std::wcstod(wide.c_str(), &end);
        // The amount must be a number from end to end: "12.5" is taken, while "12.5x" or an empty
        // text counts as 0. A kind other than the deposit goes to fOther.
        if (wide.empty() || end != wide.c_str() + wide.size())
            value = 0;
        (strType == u"ACCOUNT_TYPE_DEPOSIT" ? fDeposit : fOther) = static_cast<float>(value);
    }
    return TRUE;
}

BOOL OpenPortalSmsService(CString strUser, CString strPassword)
{
    if (host::PortalSysCode().IsEmpty())
        return FALSE;
    const CString strForm = OpeningForm(strUser, strPassword);
    // Checked before sending, so an oversized form is refused here without a request and without a
    // log entry.
    if (OemBytes(strForm) > kMaxOpeningBytes)
        return FALSE;
    const CString strReply = portal::Send(strForm);
    if (portal::Accepted(strReply))
        return TRUE;
    LogRefusal(strReply);
    return FALSE;
}

BOOL SendSmsViaPortal(CString strUser, CString strPassword, CString strMobiles, CString strText, CString& strResult)
{
    strResult.Empty();
    if (host::PortalSysCode().IsEmpty())
        return FALSE;
    const CString strReply = portal::Send(PortalSendForm(strUser, strPassword, strMobiles, strText));
    // The portal's code decides, and any code but "0" is passed back in strResult, where
    // SendInBatches takes it up for FailureReason.
    const CString strCode = GetXmlReturnCode(strReply);
    if (strCode == u"0") {
        strResult = u"OK";
        return TRUE;
    }
    strResult = strCode;
    LogRefusal(strReply);
    return FALSE;
}

int SendChargedSms(CString strAccount, CString strMobiles, CString strText)
{
    CString strReply;
    // The returned BOOL is not needed: when nothing is sent the reply stays empty, and
    // ChargedReplyResult makes that 0.
    PostChargedSms(ChargedSmsBody(strMobiles, strAccount, strText), strReply);
    return ChargedReplyResult(strReply);
}
