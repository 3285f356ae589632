// The migration's rules without a window: the shop signature, the migration
// service's address, the replies the wizard and the transfer read, the
// progress positions and the texts of the result notice.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

namespace migration {

constexpr const char16_t* kCaption = u"提示";
constexpr int kInfoIcon = 96;
constexpr const char16_t* kNetworkError = u"网络异常，请确认网络情况是否正常！";
constexpr const char16_t* kUnstable = u"网络不稳定，请重新迁移!";
constexpr const char16_t* kSyncRefused = u"无法同步，请联系客服。\r\n出错原因：%s";
constexpr const char16_t* kUploadingPictures = u"正在进行货品图片上传，请稍候 ...";
constexpr const char16_t* kPicturesLeft = u"%d张图片在同步前要上传，请稍候 ...";
constexpr const char16_t* kTransferring = u"数据迁移中，请稍候 ...";
constexpr const char16_t* kPageNotice =
    u"数据迁移后，请直接登录青禾簿拉取店铺数据。\r\n\r\n注：请勿再使用门市版恢复数据，不然容易导致数据出错";
constexpr const char16_t* kSetShopMoved = u"update sysinfo set  ptype = 0  where id = 1;";
// The picture rows of the transfer: local files without a public address.
constexpr int kPicturesToUpload = 2018;
// Polls that fail without "rst" -1 are repeated after a pause; this many in a row end the transfer.
constexpr int kPollFailuresAllowed = 20;
constexpr unsigned kPollPauseMs = 1500;

// What the migration service answered: whether the VIP time moved, and until when.
struct MigrationResult {
    bool bTransferVip = false;
    CString strExpiredDate;
};

// Lower-case hex MD5 of the lower-case guid followed by the key; empty when the key is empty
// (no request is then sent).
CString ShopSignature(const CString& strGuid, const CString& strKey);

// "<base>/tlxsrv/activity/msb/migration?token=…&msb_mvuser=…&signature=…", each value
// URL-encoded as UTF-8; empty when the base is empty.
CString MigrationAddress(const CString& strBase, const CString& strToken, const CString& strUser,
                         const CString& strSignature);

// A text member of an engine reply; "" when missing or no string.
CString EngineText(const Json::Value& reply, const char* key);

// "code" 200: true and the result from "data"; else false and the result untouched.
bool ReadMigrationReply(const Json::Value& reply, MigrationResult& result);

// The shop count of the sub 11 reply: 1 (this shop) plus the shops of another guid whose
// "status" is not 2, when "rst" is 1 and "errcode" 0; otherwise 0.
int CountServerShops(const Json::Value& reply, const CString& strLocalGuid);

// The sub 88 reply: 1 a migration date is known, 0 none, -1 the reply is a refusal.
int ReadMigrateDate(const Json::Value& reply);

// A failed "sync.data.incr" counts as a failed start when "rst" is -1 or 0 or "msg" is not empty.
bool IsFailedStart(const Json::Value& reply);

// The progress window's position for the synchronisation's progress (0..100): 20..100.
int TransferPosition(int nProgress);
// After picture i (from 0) of count: (i + 1) * 20 / count.
int PicturePosition(int nIndex, int nCount);

// The notice's lines 2730, 2731, 2732 for the result and the download address.
struct NoticeLines {
    CString line1;
    CString line2;
    CString line3;
};
NoticeLines ResultNoticeLines(const MigrationResult& result, const CString& strDownloadAddress);

// The prompt before the wizard (label 1793 of the tips window).
CString TipsText();

} // namespace migration
