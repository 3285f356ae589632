// The two SMS channels: the partner portal's SMS actions over HTTPS (the
// ordinary channel, billed from the account's money) and the charged SMS
// service over HTTP (the dedicated channel, billed per message). Each call is
// one bounded request on its caller's thread: call them from a worker. An empty
// address sends nothing.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

#include <vector>

// TRUE when the portal answered returnCode "0"; the amounts (yuan) are written
// only then, so callers set them to 0 first. A later entry of a kind overwrites
// an earlier one.
BOOL QueryPortalAccountBalance(CString strUser, float& fDeposit, float& fOther);
// TRUE when the portal opened its SMS service for the account.
BOOL OpenPortalSmsService(CString strUser, CString strPassword);
// TRUE when the portal took the text ("OK" in strResult); else FALSE with the
// returnCode (empty after a failed exchange or a reply that is no XML).
BOOL SendSmsViaPortal(CString strUser, CString strPassword, CString strMobiles, CString strText, CString& strResult);
// 1 sent, -1 the balance does not cover it, 0 anything else.
int SendChargedSms(CString strAccount, CString strMobiles, CString strText);

namespace sms {

enum class Channel {
    Ordinary,  // the partner portal
    Dedicated, // the charged SMS service
};

// One message part holds this many characters.
inline constexpr int kPartChars = 65;
// The most numbers one send takes.
inline constexpr int kMaxNumbers = 500;

// The charged SMS service's base address ([OnlineServices] SmsService), or empty.
CString SmsServiceAddress();
// The channel has its address (and, for the portal, its system code).
bool ChannelConfigured(Channel channel);
// What the page says when the channel has no address.
CString NotConfiguredText();
// The SMS provider's send-record page ("<SmsRecordHost>/smsList.jsp", http
// unless the host names its scheme), or empty while the host is not set.
CString SmsRecordPage();

// The charged send's form: numbers raw, account and text encoded.
CString ChargedSmsBody(const CString& strMobiles, const CString& strAccount, const CString& strText);
// The body's bytes are within the charged service's limit (8,192).
bool ChargedBodyFits(const CString& strBody);
// One POST of the body to "<SmsService>/tlx/sms/sendMsgForCharge?"; FALSE when
// nothing came back or nothing was sent (no address, a body over the limit).
BOOL PostChargedSms(const CString& strBody, CString& strReply);
// The trimmed reply judged: "0" 1, "-2" -1, else 0.
int ChargedReplyResult(const CString& strReply);

// The portal's send form (system code, user name, password and text encoded, numbers raw).
CString PortalSendForm(const CString& strUser, const CString& strPassword, const CString& strMobiles,
                       const CString& strText);

// The reason the send page gives for a failure of the channel: the ordinary
// channel's returnCode, or the dedicated channel's result as text ("-1", "0").
CString FailureReason(Channel channel, const CString& strCode);

// Message parts of a text: its characters over kPartChars, rounded up (0 for none).
int MessageParts(const CString& strText);
// The numbers of a recipients text (",", ";", blanks and line breaks separate them), in order.
std::vector<CString> SplitNumbers(const CString& strRecipients);

// A send in batches of whole numbers, each batch's body within the channel's
// limit; the first batch that fails stops the send.
struct BatchOutcome {
    bool bAllSent = false;
    int nNumbersSent = 0;
    // The numbers that did not get the text, comma-joined.
    CString strUnsent;
    // The failing batch's returnCode (ordinary) or result "-1"/"0" (dedicated).
    CString strCode;
};
// The numbers of each batch, comma-joined, for the channel's body.
std::vector<CString> Batches(Channel channel, const CString& strUser, const CString& strPassword,
                             const std::vector<CString>& numbers, const CString& strText);
// Sends through the channel: for the ordinary channel strUser/strPassword are the
// portal account's, for the dedicated one strUser is the cloud account (no password).
BatchOutcome SendInBatches(Channel channel, const CString& strUser, const CString& strPassword,
                           const std::vector<CString>& numbers, const CString& strText);

} // namespace sms
