/*
 * Builds the message text, the recipient list and the failure words of two sending channels by
 * plain string work; nothing in it sends a message or keeps state between calls.
 */
#include "sms/SmsAppRules.h"

#include "sms/SmsChannels.h"
#include "sms/SmsSendRules.h"

#include "framework/Utils.h"

namespace smsapp {

CString CardText(const CString& strContent, const CString& strSignature)
{
    CString text;
    text.Format(u"%s[%s]", strContent.GetString(), strSignature.GetString());
    return text;
}

CString PlatformText(const CString& strContent, bool bSignature, const CString& strSignature)
{
    return bSignature && !strSignature.IsEmpty() ? CardText(strContent, strSignature) : strContent;
}

CString CardRecipients(const CString& strText)
{
    CString text = smssend::NormalizeRecipients(strText);
    text.Replace(u",", u";");
    return text;
}

CString PlatformRecipients(const CString& strText)
{
    CString text = strText;
    text.Replace(u" ", u"");
    text.Replace(u",,", u",");
    // Pairs go before the single marks: turning ";" into "," first would make "1;;2" end as "1,,2"
    // instead of "1,2".
    text.Replace(u";;", u",");
    for (const char16_t* from : {u"，", u"；", u";"})
        text.Replace(from, u",");
    return text;
}

CString PlatformFailureText(const CString& strCode, float fBalance)
{
    if (!smssend::PortalBalanceCovers(fBalance))
        return u"您的账户余额不够,请充值!";
    return u"短信发送失败!" + sms::FailureReason(sms::Channel::Ordinary, strCode);
}

CString WithChosenNumbers(const CString& strRecipients, const CString& strChosen)
{
    CString text = strRecipients;
    if (!text.IsEmpty())
        text += u",";
    CStringArray chosen;
    CUtils::SplitString(strChosen, u',', chosen);
    for (INT_PTR i = 0; i < chosen.GetSize(); ++i) {
        const CString& number = chosen.GetAt(i);
        if (!number.IsEmpty() && text.Find(number) < 0)
            text += number + u",";
    }
    // Appending leaves a comma at the end, so one character is cut: "1" with "2,3" grows to
    // "1,2,3," and returns "1,2,3"; with nothing new, "1," returns "1".
    return text.IsEmpty() ? text : text.Left(text.GetLength() - 1);
}

} // namespace smsapp
