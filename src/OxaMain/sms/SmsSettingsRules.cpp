#include "sms/SmsSettingsRules.h"

#include <Widgetry/VantorWTS.h>
#include <platform/CodePage.h>

namespace smsset {

namespace {

CString WithoutClosingSlash(CString base)
{
    // Strips all closing slashes, so "a//" becomes "a"; an emptied text no longer ends in "/",
    // which stops the loop.
    while (base.Right(1) == u"/")
        base = base.Left(base.GetLength() - 1);
    return base;
}

} // namespace

const std::array<SwitchRow, 4>& Switches()
{
    static const std::array<SwitchRow, 4> rows{{
        {2664, 1539, u"shopHelper", u"店铺经营报告", u"每天给老板发一条信息，包含店铺收入、支出、应收款、应付款等内容。"},
        {2665, 1540, u"bookRemind", u"备忘录提醒", u"应用中心 - 备忘录中设置的事项提醒，以短信通知老板。"},
        {2666, 1541, u"BackupDateRemind", u"数据备份提醒", u"每周提醒您及时备份数据，保证数据安全。"},
        {2667, 1542, u"RecRptRemind", u"客户欠款对账提醒", u"每月底通过短信提醒您与客户对账，以便及时收回客户欠款。"},
    }};
    return rows;
}

bool IsOwnerMobile(const CString& strMobile)
{
    // Length alone decides: 11 characters pass, 10 do not.
    return strMobile.GetLength() > 10;
}

CString OwnerMobileCaption(const CString& strContact)
{
    if (strContact.IsEmpty())
        return u"设置老板手机号";
    return CString(u"手机号:") + strContact;
}

CString CountLabel(int nCount)
{
    CString text;
    text.Format(u"%d条", nCount < 0 ? 0 : nCount);
    return text;
}

CString BalanceText(const CString& strAnswer)
{
    // An answer containing "Error" anywhere, in that exact case, gives one blank, not an empty
    // text.
    if (strAnswer.IsEmpty() || strAnswer.Find(u"Error") >= 0)
        return u" ";
    return strAnswer;
}

CString HistoryAddress(const CString& strBase, const CString& strAccount)
{
    if (strBase.IsEmpty() || strAccount.IsEmpty())
        return CString();
    CVantorWTS wts;
    // The name is percent-encoded from its UTF-8 bytes, then widened again for the wide format.
    const std::string utf8 = platform::WideToUtf8(strAccount.str());
    const CStringA encoded = wts.UrlEncode(utf8.c_str());
    CString path;
    path.Format(u"/tlx/sc/ajax_msgHistoryList?isView=1&userName=%s",
                CString(platform::Utf8ToWide(encoded.GetString()).c_str()).GetString());
    return WithoutClosingSlash(strBase) + path;
}

CString OrderPageAddress(const CString& strBase)
{
    if (strBase.IsEmpty())
        return CString();
    return WithoutClosingSlash(strBase) + u"/user/userList.do";
}

} // namespace smsset
