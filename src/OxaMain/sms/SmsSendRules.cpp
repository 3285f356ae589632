/*
 * Prepares and judges what the user typed before a send: recipients are normalised to a comma list
 * and split into valid mobile numbers, the message is counted in characters and parts, and
 * balances are compared with the cost. The functions keep no state. CountLabel builds on
 * CountText, and TakeMobileNumbers on NormalizeRecipients.
 */
#include "sms/SmsSendRules.h"

#include "sms/SmsChannels.h"

#include "framework/Utils.h"

namespace smssend {

// Turns "a, b;;c；d" into "a,b,c,d". Mixed separators can still leave neighbouring commas, which
// TakeMobileNumbers skips as empty parts.
CString NormalizeRecipients(const CString& strText)
{
    CString text = strText;
    text.Replace(u" ", u"");
    text.Replace(u",,", u",");
    text.Replace(u";;", u",");
    for (const char16_t* from : {u"'", u"\"", u":", u"，", u"；", u";"})
        text.Replace(from, u",");
    return text;
}

// Invalid parts are dropped silently; duplicates and the typed order are kept.
std::vector<CString> TakeMobileNumbers(const CString& strText)
{
    std::vector<CString> numbers;
    const CString text = NormalizeRecipients(strText);
    int start = 0;
    // The end of the text acts as a last comma; start then moves past the length and ends the
    // loop.
    while (start <= text.GetLength()) {
        int comma = text.Find(u',', start);
        if (comma < 0)
            comma = text.GetLength();
        const CString part = text.Mid(start, comma - start);
        if (!part.IsEmpty() && CUtils::IsMobileNumber(part))
            numbers.push_back(part);
        start = comma + 1;
    }
    return numbers;
}

// Joins at most nCount numbers from nFirst: 2 and 2 take the items at 2 and 3. A start past the
// end gives an empty text.
CString JoinNumbers(const std::vector<CString>& numbers, std::size_t nFirst, std::size_t nCount)
{
    CString joined;
    for (std::size_t i = nFirst; i < numbers.size() && i - nFirst < nCount; ++i) {
        if (i > nFirst)
            joined += u",";
        joined += numbers[i];
    }
    return joined;
}

// A rough test of the raw text; it does not prove that a mobile number is in it.
bool RecipientsLookValid(const CString& strText)
{
    return strText.GetLength() >= 11 && strText.Find(u'"') < 0;
}

TextCount CountText(const CString& strMessage, bool bSignature, const CString& strSignature)
{
    TextCount count;
    if (strMessage.IsEmpty())
        return count;
    count.nChars = strMessage.GetLength();
    if (bSignature && !strSignature.IsEmpty())
        count.nChars += strSignature.GetLength() + 2;
    // Rounds up, so one character beyond a full part counts as another part.
    count.nParts = (count.nChars + sms::kPartChars - 1) / sms::kPartChars;
    return count;
}

CString CountLabel(const CString& strMessage, bool bSignature, const CString& strSignature)
{
    const TextCount count = CountText(strMessage, bSignature, strSignature);
    CString label;
    if (count.nChars > 0)
        label.Format(u"共%d字符(%d条)", count.nChars, count.nParts);
    return label;
}

CString TextToSend(const CString& strMessage, bool bSignature, const CString& strSignature)
{
    if (!bSignature || strSignature.IsEmpty())
        return strMessage;
    CString text;
    text.Format(u"%s (%s)", strMessage.GetString(), strSignature.GetString());
    return text;
}

bool CountCovers(int nCount, int nParts, std::size_t nNumbers)
{
    // Must come before the unsigned cast, which would turn a negative count into a huge one.
    if (nCount < 1)
        return false;
    // The product is taken in 64 bits against overflow. With 2 parts to 3 numbers, a count of 6
    // suffices and 5 does not.
    return static_cast<unsigned long long>(nCount) >=
           static_cast<unsigned long long>(nParts < 1 ? 1 : nParts) * nNumbers;
}

bool PortalBalanceCovers(double dBalance)
{
    // The balance is a single-precision amount: 0.1 read back may lie a hair below.
    return dBalance + 1e-6 >= kMinPortalBalance;
}

CString PartialSendNote(std::size_t nSent, std::size_t nLeft)
{
    CString note;
    // The casts match %d, which expects an int, not a std::size_t.
    note.Format(u"已有%d个号码收到短信，未发送的%d个号码留在接收号码中。", static_cast<int>(nSent),
                static_cast<int>(nLeft));
    return note;
}

} // namespace smssend
