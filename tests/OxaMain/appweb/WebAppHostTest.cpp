// The web-app host: one window an app, of the app's size and frame, centred;
// the page loaded once (a reopen shows it as it was, asking nothing); only web
// addresses load; the body's scroll bars gone but for one app; the
// calculator's Enter reaching its page as "=".
#include "../appcentre/AppCentreRig.h"
#include "MainWithTabs.h"

#include "appcentre/web/SVPluginDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace oxa::test {

// Defined outside the unnamed namespace in WebBrowserKitTest.cpp, so both test files link to the
// same two helpers; a changed signature must be changed here too.
void PressEnter();
bool SentUntil(const std::function<void()>& send, const std::function<bool()>& seen);

namespace {

// The title collects every key the page receives, joined by commas, so a test can read the whole
// key history back by script. The body is taller than any window opened here, so it has something
// to scroll.
constexpr const char* kAppPage = R"(<!doctype html><html><head><title>app</title></head>
<body style="height:3000px"><script>
var seen = [];
document.addEventListener('keydown', function(e){ seen.push(e.key); document.title = seen.join(','); });
</script></body></html>)";

class WebAppHost : public AppCentreRig {
protected:
    void SetUp() override
    {
        AppCentreRig::SetUp();
        services.SetPage("/app", kAppPage);
        // The last two values of a row are the page's width and height; the tests expect the
        // window to be 24 wider and 31 taller. W4 differs in its address, a local file instead of
        // a web page.
        WriteApps({{"W1", "记账", "0|0|1", "w.png", "1", "0", "3", services.Base() + "/app", "800", "600"},
                   {"W2", "特价机票酒店", "0|0|1", "w.png", "1", "0", "3", services.Base() + "/app", "400", "300"},
                   {"W3", "计算器", "0|0|1", "w.png", "1", "0", "3", services.Base() + "/app", "300", "300"},
                   {"W4", "本地", "0|0|1", "w.png", "1", "0", "3", "file:///etc/passwd", "300", "300"}});
    }
    void TearDown() override
    {
        // Closing a host only hides it, so the windows are still held here and are freed before
        // the rig is taken down.
        h.Main().FreeWebApps();
        AppCentreRig::TearDown();
    }
    CSVPluginDlg* HostOf(const CString& name)
    {
        // Names and windows sit in two arrays matched by index, and the cast relies on each window
        // found being a CSVPluginDlg.
        for (INT_PTR i = 0; i < h.Main().m_arrWebAppNames.GetSize(); ++i)
            if (h.Main().m_arrWebAppNames[i] == name)
                return static_cast<CSVPluginDlg*>(h.Main().m_arrWebApps[i]);
        return nullptr;
    }
    bool WaitPage(CSVPluginDlg* host)
    {
        return WaitFor([&] { return host->m_browser.HasDocument() && host->IsWindowVisible(); }, 30000);
    }
    CString Script(CSVPluginDlg* host, const CString& script)
    {
        CString result;
        bool done = false;
        // The answer comes through a callback, so the wait below turns it into a plain return
        // value.
        host->m_browser.RunScript(script, [&](CString text) {
            result = text;
            done = true;
        });
        WaitFor([&] { return done; }, 15000);
        return result;
    }
};

TEST_F(WebAppHost, AnAppGetsOneWindowOfItsSizeAndAReopenKeepsThePage)
{
    h.Main().OpenWebApp(u"记账");
    CSVPluginDlg* host = HostOf(u"记账");
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(WaitPage(host));
    CRect rect;
    host->GetWindowRect(&rect);
    // 800 + 24 = 824 across and 600 + 31 = 631 down.
    EXPECT_EQ(rect.Width(), 824);
    EXPECT_EQ(rect.Height(), 631);
    EXPECT_FALSE(host->m_btnLoading.IsWindowVisible());
    EXPECT_EQ(U8(Script(host, u"getComputedStyle(document.body).overflow")), "hidden");
    EXPECT_EQ(services.RequestsTo("/app").size(), 1u);
    // Shown, it paints no more till asked (its region cut at every paint repainted it forever).
    EXPECT_TRUE(WaitFor([&] { return !::GetUpdateRect(host->m_hWnd, nullptr, FALSE); }, 3000));
    // The wait above ends at the first moment with nothing to paint; looking again after settling
    // shows that it stays so.
    Settle();
    EXPECT_FALSE(::GetUpdateRect(host->m_hWnd, nullptr, FALSE));

    // Closed: hidden, kept; opened again: the same window and page, nothing asked.
    host->SendMessage(WM_COMMAND, MAKEWPARAM(CSVPluginDlg::IDC_CLOSE, BN_CLICKED), 0);
    EXPECT_FALSE(host->IsWindowVisible());
    h.Main().OpenWebApp(u"记账");
    Settle();
    EXPECT_EQ(h.Main().m_arrWebApps.GetSize(), 1);
    EXPECT_EQ(HostOf(u"记账"), host);
    EXPECT_TRUE(host->IsWindowVisible());
    // Still the one request counted before closing: a reload would have made it two.
    EXPECT_EQ(services.RequestsTo("/app").size(), 1u);
    EXPECT_EQ(host->SendMessage(WM_USER, 0, 0), CSVPluginDlg::kUserAnswer);
}

TEST_F(WebAppHost, TheDispatcherCountsTheAppAndOnlyWebAddressesLoad)
{
    ASSERT_TRUE(ShowMainWithTabs(h.Main()));
    h.Main().OpenPageByTitle(u"特价机票酒店");
    CSVPluginDlg* travel = HostOf(u"特价机票酒店");
    ASSERT_NE(travel, nullptr);
    ASSERT_TRUE(WaitPage(travel));
    EXPECT_EQ(U8(Script(travel, u"getComputedStyle(document.body).overflow")), "visible") << "this app keeps them";
    CRect rect;
    travel->GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(424, 331));
    // Centred on the screen (a half pixel either way).
    EXPECT_NEAR(rect.left, (GetSystemMetrics(SM_CXSCREEN) - 424) / 2, 1);
    EXPECT_NEAR(rect.top, (GetSystemMetrics(SM_CYSCREEN) - 331) / 2, 1);
    // Read before the next app is opened, so the sum covers the single opening through the
    // dispatcher.
    EXPECT_EQ(Cell(u"SELECT sum(UseTimes) FROM x_OperateInfo WHERE FunNo='0'"), "1");

    h.Main().OpenWebApp(u"本地");
    CSVPluginDlg* local = HostOf(u"本地");
    ASSERT_NE(local, nullptr);
    // WaitPage would use up its full 30 seconds here, as no document is expected.
    Settle();
    EXPECT_FALSE(local->m_browser.HasDocument());
    EXPECT_TRUE(local->m_btnLoading.IsWindowVisible() || !local->IsWindowVisible());
    CloseMainWindow(h.Main());
}

TEST_F(WebAppHost, TheCalculatorsEnterReachesItsPageAsEquals)
{
    h.Main().OpenWebApp(u"计算器");
    CSVPluginDlg* calculator = HostOf(u"计算器");
    ASSERT_NE(calculator, nullptr);
    ASSERT_TRUE(WaitPage(calculator));
    // PressEnter sends to the widget with the focus and does nothing if there is none.
    calculator->m_browser.SetFocus();
    Settle();
    // Enter may be sent many times, which does no harm: a title such as "=,=" still matches.
    ASSERT_TRUE(SentUntil([] { PressEnter(); }, [&] { return Script(calculator, u"document.title").Find(u"=") >= 0; }))
        << U8(Script(calculator, u"document.title"));
    // The title forgets nothing, so one Enter that arrived unchanged in any round would still show
    // here; Find gives a negative index when the text is absent.
    EXPECT_LT(Script(calculator, u"document.title").Find(u"Enter"), 0);
}

} // namespace
} // namespace oxa::test
