/*
 * Runs the migration page's real transfer against scripted replies, so that a test decides what
 * the synchronisation answers and then reads what the worker did. Script holds the answers and the
 * records, and its Install puts them behind the page's seams; PageRig owns the window and the page
 * and waits for the worker. The order is a ClientHarness first, then PageRig, then a filled Script
 * installed on the page, then Transfer. The records are read after the transfer has ended. Since
 * the seams keep a pointer to the Script, it must stay alive as long as the worker runs.
 */
#pragma once
// The migration page of a test: a real service (the harness), the page as the
// child of a plain window, and seams that give scripted replies for the
// service's synchronisation and record what the worker did.
#include "ClientHarness.h"
#include "GuiWait.h"

#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "maintenance/DlgDataMove.h"

#include <platform/CodePage.h>
#include <platform/Profile.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace oxa::test::migrationrig {

inline std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

inline CString W(const std::string& text)
{
    return CString(platform::Utf8ToWide(text).c_str());
}

inline CString SysConfig(const char16_t* key)
{
    char16_t buffer[64] = {};
    ::GetPrivateProfileStringW(u"SYSCONFIG", key, u"<none>", buffer, 64, g_strWorkPath + u"\\UserCfg\\SysSetting.ini");
    return CString(buffer);
}

inline void SetOnlineService(const char16_t* key, const CString& value)
{
    ::WritePrivateProfileStringW(u"OnlineServices", key, value, g_strWorkPath + u"\\SysCfg\\SysSetting.ini");
}

inline Json::Value Progress(int prog)
{
    Json::Value reply;
    reply["prog"] = prog;
    return reply;
}

// The message passes through CMVGetJsonData::ToJsonString, so a non-ASCII text goes into the reply
// in the form that class produces and not as raw UTF-8.
inline Json::Value Failed(int rst, const char* msg = "")
{
    Json::Value reply;
    reply["rst"] = rst;
    reply["msg"] = CMVGetJsonData::ToJsonString(W(msg));
    return reply;
}

// One poll's scripted answer: ok (the reply) or failed (the reply carries rst and msg).
struct Poll {
    // Becomes the return value of the poll seam. The reply is handed over in both cases, as a
    // failed poll is judged by its rst.
    bool ok;
    Json::Value reply;
};

struct Script {
    // The picture rows' local paths ("" for a row without one); product ids count from 1.
    std::vector<std::string> pictures;
    bool picturesOk = true;
    bool startOk = true;
    Json::Value start;
    std::vector<Poll> polls;  // the last one repeats

    // Guards uploads, sqls and result, which the seams write while a transfer runs; the counters
    // are atomic and need no lock.
    std::mutex lock;
    std::vector<std::string> uploads;
    std::vector<std::string> sqls;
    std::atomic<int> asked{0};
    std::atomic<int> started{0};
    std::atomic<int> shown{0};
    std::atomic<int> closes{0};
    migration::MigrationResult result;

    void Install(CDlgDataMove& page)
    {
        // No pause between polls, so a script of twenty failures ends at once.
        page.m_seams.pollPauseMs = 0;
        page.m_seams.execSql = [this](const CString& sql) {
            std::lock_guard<std::mutex> hold(lock);
            sqls.push_back(U8(sql));
            return TRUE;
        };
        page.m_seams.selectPictures = [this](Json::Value& reply) {
            // The reply names its columns once in "flds", and each row is an array in that same
            // order.
            reply["flds"].append("id");
            reply["flds"].append("product_id");
            reply["flds"].append("local_path");
            reply["rows"] = Json::Value(Json::arrayValue);
            int id = 0;
            for (const std::string& path : pictures) {
                ++id;
                Json::Value row(Json::arrayValue);
                // The row id is kept different from the product id: the first row has id 101 and
                // product 1. An upload recorded as "1:/p/a.jpg" therefore shows that the product
                // id was used.
                row.append(id + 100);
                row.append(id);
                row.append(path);
                reply["rows"].append(row);
            }
            // The rows are filled in even for a failed selection, so a test can tell that the
            // return value is what counts.
            return picturesOk ? TRUE : FALSE;
        };
        page.m_seams.uploadPicture = [this](int id, const CString& path) {
            std::lock_guard<std::mutex> hold(lock);
            uploads.push_back(std::to_string(id) + ":" + U8(path));
            return TRUE;
        };
        page.m_seams.startSync = [this](Json::Value& reply) {
            ++started;
            reply = start;
            return startOk ? TRUE : FALSE;
        };
        page.m_seams.pollProgress = [this](const CString&, Json::Value& reply) {
            // fetch_add returns the count before this poll, so the first one gets index 0. With
            // three polls scripted, the fourth and later ones stay at index 2.
            const std::size_t n = static_cast<std::size_t>(asked.fetch_add(1));
            if (polls.empty())
                return FALSE;
            const Poll& poll = polls[std::min(n, polls.size() - 1)];
            reply = poll.reply;
            return poll.ok ? TRUE : FALSE;
        };
        page.m_seams.showResult = [this](const migration::MigrationResult& shownResult) {
            std::lock_guard<std::mutex> hold(lock);
            result = shownResult;
            ++shown;
        };
        // Only counts the request to close, so the page can still be examined afterwards.
        page.m_seams.closeProgram = [this] { ++closes; };
    }
};

inline Json::Value Started(const char* task)
{
    Json::Value reply;
    reply["task_id"] = task;
    return reply;
}

// The page, created as the child of a plain window of its own.
class PageRig {
public:
    PageRig()
    {
        // The answer for message boxes is set and old boxes are dropped before the page exists, so
        // boxes found later belong to this rig.
        ClientHarness::AnswerBoxesWith(2);
        ClientHarness::TakeBoxes();
        m_host = ::CreateWindowExW(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, 0, 0, 720, 480, nullptr, nullptr, nullptr,
                                   nullptr);
        // Without a host window the page is never created, and Ok() tells the test to stop.
        m_ok = m_host != nullptr && m_page.Create(CDlgDataMove::IDD, CWnd::FromHandle(m_host));
        if (m_ok)
            m_page.ShowWindow(SW_SHOW);
        Settle();
    }
    // The child page goes before its host. The two flags are process-wide state that a transfer
    // changes, so they are set back to 0 for the next rig.
    ~PageRig()
    {
        if (m_page.GetSafeHwnd() != nullptr)
            m_page.DestroyWindow();
        if (m_host != nullptr)
            ::DestroyWindow(m_host);
        g_pMainDlg->m_bCloudSync = 0;
        g_pMainDlg->m_bForceBackup = 0;
    }
    bool Ok() const { return m_ok; }
    CDlgDataMove& Page() { return m_page; }
    // The transfer from its start to the worker's end (bounded).
    bool Transfer()
    {
        m_page.StartMigrationThread();
        // False means that the worker was still running after 60 seconds. If no worker was started
        // at all the wait is over at once and gives true.
        return WaitFor([this] { return !m_page.IsTransferRunning(); }, 60000);
    }

private:
    HWND m_host = nullptr;
    bool m_ok = false;
    CDlgDataMove m_page;
};

} // namespace oxa::test::migrationrig
