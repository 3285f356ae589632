// The cloud-sync page's rules as plain functions, checked without a window: the
// error texts of a failed start or poll, the worker's run over its steps, the
// page's layout and the switch's stored value.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>
#include <platform/afxwin.h>
#include <platform/ui/GdiTypes.h>

#include <json/value.h>

#include <functional>

namespace cloudsync {

inline constexpr const char16_t* kNetworkDown = u"\r\n网络连接不上，请稍后再试...";
inline constexpr const char16_t* kRefusedFormat = u"\r\n无法同步，请联系客服。出错原因：\r\n%s";
inline constexpr const char16_t* kPictureUploadFailed = u"上传图片失败...";
// Failed polls without a message in a row before the run gives up.
inline constexpr int kSilentPollLimit = 30;
inline constexpr unsigned kPollPauseMs = 1000;
inline constexpr unsigned kSuccessShownMs = 3000;
inline constexpr unsigned kFailureShownMs = 5000;

// The text a failure shows: with rst -1 a message that is empty or begins with
// printable ASCII is wrapped in kRefusedFormat (a Chinese one stays as it is). A
// start that failed without any message shows kNetworkDown whatever its rst
// (an rst of -1 still gives the wrapped text).
CString FailureText(const CString& strMsg, int nRst, bool bStart);

// The text of a reply's "msg" and its "rst" (missing: empty, 0).
CString ReplyMessage(const Json::Value& reply);
int ReplyCode(const Json::Value& reply);

// The steps of one synchronisation. Each runs on the worker; the reports reach the page.
struct SyncSteps {
    std::function<BOOL()> hasOldStockTables;
    std::function<BOOL()> uploadPictures;
    std::function<void()> deleteRemovedPictures;
    std::function<void()> downloadPictures;
    std::function<BOOL(Json::Value& reply)> start;
    std::function<BOOL(const CString& strTaskId, Json::Value& reply)> poll;
    std::function<void(unsigned nMs)> pause;
    // Reports: the status line's text, the start's remark, the progress bar.
    std::function<void(const CString& strText)> status;
    std::function<void(const CString& strRemark)> remark;
    std::function<void(int nProgress)> progress;
    // The ending, after its text was shown: the running signs go; a success
    // stamps the last synchronisation with the time given.
    std::function<void(bool bSucceeded, const CString& strNow)> finished;
    // After a success that found the store without its marker tables, once the lock is free.
    std::function<void()> restart;
};

struct SyncOutcome {
    bool bSucceeded = false;
    CString strText;      // the failure's text; empty after success
    bool bRestart = false; // the store lacked y_stocks or y_users at the start
};

// One synchronisation up to its ending (the ending's display is the caller's):
// pictures, the start, the poll loop (a pause after every poll short of 100; a
// failure with a text ends it, kSilentPollLimit silent failures in a row end it
// with kNetworkDown), and on success the cloud pictures.
SyncOutcome RunSync(const SyncSteps& steps);

// Enter and Escape, which would close a dialog: the cloud-sync pages never close by keyboard.
bool IsClosingKey(const MSG* pMsg);

// The bind button is offered while the shop is not bound and the account has a named shop.
bool BindOffered(int bBound, int nCloudShops);
// "bAutoSync": every value but "0" (after trimming), a missing one too, is on.
bool AutoSyncOn(CString strValue);
// A character of the net id as a digit picture's index (a non-digit counts as 0).
int DigitIndex(char16_t ch);

struct PageLayout {
    CRect bind, incremental, reports, forced, autoSync, lastSync, chat, guide, progress, busy, status;
    int x0 = 0, y0 = 0;
    int shift = 0; // 0 with the bind button, -110 without
};
PageLayout LayoutPage(int nWidth, int nHeight, int nNetIdLength, bool bBindOffered);

} // namespace cloudsync
