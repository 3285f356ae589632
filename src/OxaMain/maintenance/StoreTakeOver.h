// The steps by which a file becomes the store, shared by the old-ledger
// import and the cloud-disk restore: a current-layout file handed to the
// service as it is, the cash balance after a conversion, and the cloud-disk
// restore's whole takeover of a downloaded database.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

#include <json/value.h>

namespace oldledger {

// "data.restore.copy" of the file (with nFlag as its "$flag"), then
// "data.restore.update". FALSE when either fails; reply holds the last reply.
BOOL TakeOverCurrentLayout(const CString& strPath, Json::Value& reply, int nFlag = 0);

// After a converted ledger was taken over: the cash account's balance from its
// opening amount and every row booked on it ("fund.q" of today). A reply
// without that figure leaves the account as converted. FALSE when a request failed.
BOOL SetCashBalanceAfterConversion();

// The cloud-disk restore's takeover of a downloaded database (never written
// here): a damaged file or another edition's is refused, a current-layout file
// goes to the service, a plain older ledger is converted in the cloud-disk
// order, then the cash balance and the takeover's closing steps. FALSE with
// the box text in strText (empty when the failing request has shown its own);
// the store changes only by the service's final swap.
BOOL TakeOverCloudBackup(const CString& strPath, CString& strText);

inline constexpr const char16_t* kCloudDamaged = u"云盘备份文件已损坏，未恢复任何数据";
inline constexpr const char16_t* kCloudNotThisProduct = u"该数据库版本不是青禾簿版本，请重新选择！";
inline constexpr const char16_t* kCloudServiceRefused = u"速匣的数据可能被损坏，请重试恢复数据！";

} // namespace oldledger
