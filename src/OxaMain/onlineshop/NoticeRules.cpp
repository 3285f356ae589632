/*
 * Builds the shipping message for a buyer, measures it and words the results. A text from
 * NoticeText can go with its signature through CountNotice, whose NoticeLength LengthLabel then
 * prints. Nothing is kept between calls.
 */
#include "onlineshop/NoticeRules.h"

#include "onlineshop/DeliverRules.h"

#include <Widgetry/VantorWTS.h>

namespace tbnotice {

CString NoticeText(const CString& strDeliveryType, const CString& strCompany, const CString& strTracking)
{
    if (strDeliveryType == tbdeliver::kVirtualGoods)
        return u"亲，您在本店购买的宝贝已经发货，请留意查收！祝您购物愉快！";
    CString text;
    text.Format(u"亲，您在本店购买的宝贝已经通过%s发货，快递单号：%s，请留意查收！祝您购物愉快！",
                strCompany.GetString(), strTracking.GetString());
    return text;
}

NoticeLength CountNotice(const CString& strText, const CString& strSignature, Count count)
{
    NoticeLength result;
    const CString strMessage = strText + strSignature;
    if (count == Count::OemBytes) {
        CVantorWTS wts;
        result.length = wts.GetStringLength(strMessage);
    } else {
        result.length = strMessage.GetLength();
    }
    if (!strSignature.IsEmpty())
        result.length += 2;
    // Rounds up by integer division: 130 gives 194 / 65 = 2 parts, 131 gives 195 / 65 = 3, and 0
    // stays 0.
    result.parts = (result.length + kPartChars - 1) / kPartChars;
    return result;
}

CString LengthLabel(const NoticeLength& length)
{
    CString label;
    label.Format(u"短信内容共%d字符(%d条)", length.length, length.parts);
    return label;
}

CString FailureTip(float fBalance, const CString& strCode)
{
    // The balance is looked at first, so below 0.1 the code of the send no longer matters.
    if (fBalance < 0.1f)
        return u"您的账户余额不够,请充值!";
    CString strReason = u"请稍候重试!";
    if (strCode == u"-1008")
        strReason = u"手机号码错误!";
    else if (strCode == u"-1005")
        strReason = u"通讯中心连接失败!";
    return u"短信发送失败!" + strReason;
}

} // namespace tbnotice
