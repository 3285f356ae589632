/*
 * Holds the migration's rules as functions without a window: building the signed address, reading
 * the replies, mapping progress to the bar and composing the notices. Replies are read by their
 * status members first, and a refused one gives a distinct result such as false, 0 or -1. The two
 * position functions share one bar, pictures filling it up to 20 and the transfer from there to
 * 100.
 */
#include "maintenance/MigrationRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"

#include <Widgetry/VantorWTS.h>

namespace migration {

// Only the guid is lower-cased, the key goes in as it is: guid "AB-1" and key "Kx" give the text
// "ab-1Kx". An empty key gives no signature at all.
CString ShopSignature(const CString& strGuid, const CString& strKey)
{
    if (strKey.IsEmpty())
        return CString();
    CString strGuidLower = strGuid;
    strGuidLower.MakeLower();
    return CMVGetJsonData::Utf8TextMd5(strGuidLower + strKey);
}

CString MigrationAddress(const CString& strBase, const CString& strToken, const CString& strUser,
                         const CString& strSignature)
{
    if (strBase.IsEmpty())
        return CString();
    // Encoded, so that a token or an account cannot add or change parameters.
    CVantorWTS wts;
    return strBase + u"/tlxsrv/activity/msb/migration?token=" + wts.URLEncode(strToken) +
           u"&msb_mvuser=" + wts.URLEncode(strUser) + u"&signature=" + wts.URLEncode(strSignature);
}

CString EngineText(const Json::Value& reply, const char* key)
{
    // The engine's replies are parsed as the service's: strings in code page 936.
    const Json::Value& value = JsonMember(reply, key);
    // A member that is not a string gives an empty text, so a number is not turned into its
    // digits.
    return value.isString() ? JsonText(value) : CString();
}

// The result is written only after "code" 200; on false it keeps what the caller had in it.
bool ReadMigrationReply(const Json::Value& reply, MigrationResult& result)
{
    if (JsonInt(JsonMember(reply, "code")) != 200)
        return false;
    const Json::Value& data = JsonMember(reply, "data");
    const Json::Value& vip = JsonMember(data, "transfer_vip");
    // The flag may come as a boolean or as a number; any number but 0 counts as true.
    result.bTransferVip = vip.isBool() ? vip.asBool() : JsonInt(vip) != 0;
    result.strExpiredDate = EngineText(data, "expired_date");
    return true;
}

int CountServerShops(const Json::Value& reply, const CString& strLocalGuid)
{
    if (JsonInt(JsonMember(reply, "rst")) != 1 || JsonInt(JsonMember(reply, "errcode")) != 0)
        return 0;
    const Json::Value& shops = JsonMember(reply, "shop_data");
    int nOthers = 0;
    if (shops.isArray()) {
        for (const Json::Value& shop : shops) {
            if (EngineText(shop, "guid") != strLocalGuid && JsonInt(JsonMember(shop, "status")) != 2)
                ++nOthers;
        }
    }
    // The local shop is always counted, listed or not: itself, one other and one in status 2 give
    // 1 + 1 = 2. So 0 is left to mean a refused reply.
    return nOthers + 1;
}

// Returns -1 for a refused reply, 0 when no date is set (null or empty) and 1 when there is one;
// the date itself is not checked.
int ReadMigrateDate(const Json::Value& reply)
{
    if (JsonInt(JsonMember(reply, "rst")) != 1)
        return -1;
    const Json::Value& date = JsonMember(reply, "migrate_date");
    if (date.isNull())
        return 0;
    return (date.isString() ? date.asString().empty() : JsonText(date).IsEmpty()) ? 0 : 1;
}

// A message alone marks a failure, even beside "rst" 1.
bool IsFailedStart(const Json::Value& reply)
{
    const int nRst = JsonInt(JsonMember(reply, "rst"));
    return nRst == -1 || nRst == 0 || !JsonText(JsonMember(reply, "msg")).IsEmpty();
}

int TransferPosition(int nProgress)
{
    // Multiplied before dividing, as integer division would otherwise lose the fraction: 0 gives
    // 20, 50 gives 60, 100 gives 100.
    return nProgress * 80 / 100 + 20;
}

int PicturePosition(int nIndex, int nCount)
{
    // The index counts from 0, hence the + 1: three pictures give 6, 13 and 20. Without pictures
    // the share is complete at once, which also avoids dividing by zero.
    return nCount > 0 ? (nIndex + 1) * 20 / nCount : 20;
}

NoticeLines ResultNoticeLines(const MigrationResult& result, const CString& strDownloadAddress)
{
    const CString download = u"请打开青禾簿进行店铺管理（下载地址：" + strDownloadAddress + u"）";
    NoticeLines lines;
    if (result.bTransferVip) {
        lines.line1 = u"恭喜您已经将门市版数据和VIP剩余时长成功迁移到青禾簿！";
        lines.line2 = u"您的青禾簿VIP有效期至：" + result.strExpiredDate;
        lines.line3 = download;
    } else {
        // Without transferred VIP time the download line moves up to second place and line3 is
        // left unset.
        lines.line1 = u"恭喜您已经将门市版数据成功迁移到青禾簿！";
        lines.line2 = download;
    }
    return lines;
}

CString TipsText()
{
    return u"1、迁移到青禾簿后，操作员需要重新邀请，且原有单据的操作员会更换成老板账号。"
           u"\r\n\r\n\t\t2、门市版剩余的VIP时长按1:1折算为青禾簿的付费会员时长。"
           u"\r\n\r\n\t\t3、青禾簿的两档付费会员分别可管理3家和10家店铺。";
}

} // namespace migration
