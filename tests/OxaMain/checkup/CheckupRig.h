#pragma once
// What the check-up's tests share: a main window whose text road answers the
// check-up's commands from a script (the catalogue, each item's judgement, the
// key/value store) and notes what the screens ask of it, and the page made on a
// host window as the dispatcher makes it.
#include "ClientHarness.h"
#include "GuiWait.h"

#include "checkup/StoreTestChild.h"
#include "checkup/StoreTestItem.h"
#include "checkup/StoreTestMain.h"
#include "client/ClientHost.h"
#include "shell/MVMainDlg.h"

#include <platform/CodePage.h>

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace oxa::test::checkup {

inline std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}
inline CString Wide(const std::string& text)
{
    return CString(platform::Utf8ToWide(text).c_str());
}
// A reply as the service writes it: compact, its texts in UTF-8 as they stand.
inline std::string ReplyText(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

// One catalogue row: id, sort number, name, texts, weight, kind, fix kind, fix text.
struct Row {
    int id;
    int sortNo;
    std::string name;
    std::string texts;
    double weight;
    int kind;
    int fixKind;
    std::string fixSpec;
};

// The check-up's commands answered from the script; any thread may ask (the scan's worker does).
class ScriptedMain : public CMVMainDlg {
  public:
    std::vector<Row> rows;
    std::map<int, std::string> exam; // id → the reply text; an id without one answers "ret" 0
    std::string storedValue;         // "val" of kv.r
    bool refuseQuery = false;

    std::vector<std::string> Sent()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_sent;
    }
    std::vector<std::string> Written()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_written;
    }
    std::vector<std::string> pages;    // "title|param"
    std::vector<std::string> operates; // function numbers counted

    BOOL ExecJsonText(CString strRequest, CString& strReply, CString& strError) override
    {
        Json::Value request;
        Json::Reader().parse(Utf8(strRequest), request);
        const std::string cmd = request["cmd"].asString();
        std::lock_guard<std::mutex> lock(m_lock);
        m_sent.push_back(cmd == "x_storetest.exam" ? cmd + ":" + std::to_string(request["id"].asInt()) : cmd);
        std::string reply = R"({"rst":1})";
        if (cmd == "x_storetest.q") {
            if (refuseQuery) {
                strError = u"refused";
                return FALSE;
            }
            Json::Value answer;
            answer["rst"] = 1;
            answer["rows"] = Json::Value(Json::arrayValue);
            for (const Row& row : rows) {
                Json::Value cells(Json::arrayValue);
                cells.append(row.id);
                cells.append(row.sortNo);
                cells.append(row.name);
                cells.append(row.texts);
                cells.append(row.weight);
                cells.append(row.kind);
                cells.append(row.fixKind);
                cells.append(row.fixSpec);
                answer["rows"].append(cells);
            }
            reply = ReplyText(answer);
        } else if (cmd == "x_storetest.exam") {
            const auto found = exam.find(request["id"].asInt());
            reply = found != exam.end() ? found->second : R"({"rst":1,"ret":0})";
        } else if (cmd == "kv.r") {
            Json::Value answer;
            answer["rst"] = 1;
            answer["val"] = storedValue;
            reply = ReplyText(answer);
        } else if (cmd == "kv.w") {
            m_written.push_back(request["key"].asString() + "=" + request["val"].asString());
        }
        strReply = Wide(reply);
        return TRUE;
    }
    void OpenPageByTitle(CString strTitle, int nParam) override
    {
        pages.push_back(Utf8(strTitle) + "|" + std::to_string(nParam));
    }
    int AddOperateInfo(CString strFunNo) override
    {
        operates.push_back(Utf8(strFunNo));
        return 0;
    }

  private:
    std::mutex m_lock;
    std::vector<std::string> m_sent;
    std::vector<std::string> m_written;
};

// The scripted main window in front of a harness without a service; the harness's
// own window is put back at the end.
class CheckupFixture : public ::testing::Test {
  protected:
    CheckupFixture() : h(ClientHarness::Options{false, false, {}, false}) {}
    void SetUp() override
    {
        main = std::make_unique<ScriptedMain>();
        main->m_bIsAdmin = 1;
        ClientHarness::AnswerBoxesWith(1);
        m_host = CreateWindowExW(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, 0, 0, 1100, 700, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(m_host, nullptr);
    }
    void TearDown() override
    {
        if (page && page->GetSafeHwnd() != nullptr)
            page->DestroyWindow();
        page.reset();
        if (list && list->GetSafeHwnd() != nullptr)
            list->DestroyWindow();
        list.reset();
        ::DestroyWindow(m_host);
        main.reset();
        g_pMainDlg = &h.Main();
        InstallClientHost(&h.Main());
        ClientHarness::TakeBoxes();
    }

    // The page as the dispatcher makes it, shown at cx × cy, its scan paced at once.
    CStoreTestMain& Open(int cx = 1000, int cy = 600)
    {
        page = std::make_unique<CStoreTestMain>();
        EXPECT_TRUE(page->Create(CStoreTestMain::IDD, CWnd::FromHandle(m_host)));
        page->SetScanPace(0, 0);
        page->MoveWindow(0, 0, cx, cy, TRUE);
        page->ShowWindow(SW_SHOW);
        Settle();
        return *page;
    }
    // Start, then wait until the scan has ended and its rows are shown.
    void Scan()
    {
        page->SendMessage(WM_COMMAND, MAKEWPARAM(CStoreTestMain::IDC_START, BN_CLICKED), 0);
        EXPECT_TRUE(WaitFor([&] { return !page->IsScanning(); }));
        Settle();
    }
    // The result list alone, cx × cy, on the host.
    CStoreTestChild& OpenList(int cx, int cy)
    {
        list = std::make_unique<CStoreTestChild>();
        EXPECT_TRUE(list->Create(CStoreTestChild::IDD, CWnd::FromHandle(m_host)));
        list->MoveWindow(0, 0, cx, cy, TRUE);
        list->ShowWindow(SW_SHOW);
        Settle();
        return *list;
    }
    static StoreTestProjectMap Projects(const std::vector<Row>& rows)
    {
        StoreTestProjectMap map;
        for (const Row& row : rows) {
            auto p = std::make_unique<StoreTestProject>();
            p->ID = row.id;
            p->SortNo = row.sortNo;
            p->Name = Wide(row.name);
            p->ResultTexts = Wide(row.texts);
            p->Weight = row.weight;
            p->Kind = row.kind;
            p->FixKind = row.fixKind;
            p->FixSpec = Wide(row.fixSpec);
            map.emplace(row.sortNo, std::move(p));
        }
        return map;
    }
    // A row's window painted now; what it drew.
    static std::string Drawn(CStoreTestItem* row)
    {
        if (row == nullptr)
            return "<none>";
        row->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return Utf8(row->DrawnText() + row->DrawnHint());
    }
    static CRect Placed(CWnd* wnd)
    {
        CRect rc;
        wnd->GetWindowRect(&rc);
        wnd->GetParent()->ScreenToClient(&rc);
        return rc;
    }

    ClientHarness h;
    std::unique_ptr<ScriptedMain> main;
    std::unique_ptr<CStoreTestMain> page;
    std::unique_ptr<CStoreTestChild> list;
    HWND m_host = nullptr;
};

} // namespace oxa::test::checkup
