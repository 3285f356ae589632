/*
 * Sets up the whole surrounding of an online-shop window for one test and takes it down again. The
 * constructor writes the gateway's address into the settings, catches browser openings and makes a
 * host window; Open then creates the shop window inside it. Replies and a stored key have to be in
 * place before Open, because the sign-in check starts by itself soon after, and OpenSignedIn does
 * these steps in that order. Afterwards the tests read the results from the recorded requests, the
 * caught addresses and the store.
 */
#pragma once
// The online shop's tests: a signed-in program folder with its own store, the
// gateway stood in on loopback (its address in [OnlineServices]), a host window
// for the online-shop window, the browser's opening caught, and the store's rows
// read back.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "shell/RecordingStandIn.h"

#include "onlineshop/ShopGateway.h"
#include "onlineshop/TBMenuWnd.h"

#include <platform/CString.h>
#include <platform/CodePage.h>
#include <platform/Process.h>
#include <platform/Profile.h>

#include <gtest/gtest.h>
#include <json/reader.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace oxa::test {

inline constexpr char kAuthorised[] = R"({"errorcode":"","AuthResult":{"errorcode":"0"}})";

class ShopRig {
  public:
    // Without a gateway the address is written empty. The extra settings follow directly in the
    // same file, so they belong to the OnlineServices section unless they open one of their own.
    explicit ShopRig(bool bGateway = true, const std::string& extraSettings = std::string())
    {
        std::ofstream(std::filesystem::path(m_harness.NativeWorkPath()) / "SysCfg" / "SysSetting.ini")
            << "[OnlineServices]\nShopGatewayAddress=" << (bGateway ? gateway.Base() : std::string()) << "\n"
            << extraSettings;
        platform::SetShellOpenHook([this](const CString& path) {
            // The list is locked here and in Opened(), which returns a copy, so an address may be
            // added while a test is looking.
            std::lock_guard<std::mutex> lock(m_openedLock);
            m_opened.push_back(path);
            return true;
        });
        m_host.CreateEx(0, nullptr, u"shop host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 640), nullptr, 0);
        ClientHarness::TakeBoxes();
    }
    ~ShopRig()
    {
        // The shop window goes before the host, which is its parent. The hook captures this
        // object, so it must be removed before the members it writes to are gone.
        Close();
        if (::IsWindow(m_host.GetSafeHwnd()))
            m_host.DestroyWindow();
        platform::SetShellOpenHook({});
    }

    ClientHarness& Harness() { return m_harness; }
    CMVMainDlg& Main() { return m_harness.Main(); }

    // The window made as the dispatcher makes it; its sign-in check starts 500 ms later.
    CTBMenuWnd& Open()
    {
        m_window = std::make_unique<CTBMenuWnd>(0);
        EXPECT_TRUE(m_window->CreateMenuWnd(CRect(0, 0, 1000, 640), &m_host, CTBMenuWnd::kChildId));
        return *m_window;
    }
    CTBMenuWnd& Window() { return *m_window; }
    void Close()
    {
        // The window handle is destroyed while the object still exists to receive the messages; a
        // second call finds nothing left to do.
        if (m_window && ::IsWindow(m_window->GetSafeHwnd()))
            m_window->DestroyWindow();
        m_window.reset();
    }
    // A stored key the gateway authorises: the window signs in without a question.
    CTBMenuWnd& OpenSignedIn(const CString& strKey = u"KEY-1")
    {
        shopgw::WriteStoredKey(strKey);
        gateway.AnswerPath("/taobao/auth.v1", kAuthorised);
        CTBMenuWnd& window = Open();
        EXPECT_TRUE(WaitFor([&window] { return window.IsSignedIn() != FALSE; }));
        // Signing in starts the shop page's own read, so the test is given the window only after
        // waiting for that worker.
        WaitFor([&window] { return !window.WorkerRunning(); });
        return window;
    }

    std::vector<CString> Opened()
    {
        std::lock_guard<std::mutex> lock(m_openedLock);
        return m_opened;
    }

    // Rows come back as arrays, so columns are read by their position in the statement.
    Json::Value Rows(const std::string& sql)
    {
        Json::Value request;
        request["cmd"] = "sele_sql";
        request["sql"] = sql;
        const Json::Value reply = m_harness.Raw(request);
        EXPECT_EQ(reply["rst"].asInt(), 1) << sql << reply.toStyledString();
        return reply["rows"];
    }
    // Needs a statement that gives at least one row, such as a count(*).
    long long Count(const std::string& sql) { return Rows(sql)[0][0].asInt64(); }
    void Sql(const std::string& sql)
    {
        Json::Value request;
        request["cmd"] = "exec_sql";
        request["sql"] = sql;
        const Json::Value reply = m_harness.Raw(request);
        EXPECT_EQ(reply["rst"].asInt(), 1) << sql << reply.toStyledString();
    }
    Json::Value Call(const std::string& cmd, Json::Value fields)
    {
        fields["cmd"] = cmd;
        return m_harness.Raw(fields);
    }
    // Returns the entry exactly as it stands in the user's settings file, whereas ReadStoredKey
    // returns the readable key.
    std::string StoredEntry()
    {
        char16_t buffer[512] = {};
        GetPrivateProfileStringW(u"SYSCONFIG", u"TBTEST", u"", buffer, 512,
                                 m_harness.WorkPath() + u"\\UserCfg\\SysSetting.ini");
        return platform::WideToUtf8(buffer);
    }

    // Declared before the harness, so it is ready when the constructor asks for its address and is
    // destroyed after the client that talks to it.
    RecordingStandIn gateway;

  private:
    ClientHarness m_harness;
    CWnd m_host;
    std::unique_ptr<CTBMenuWnd> m_window;
    std::mutex m_openedLock;
    std::vector<CString> m_opened;
};

inline std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

} // namespace oxa::test
