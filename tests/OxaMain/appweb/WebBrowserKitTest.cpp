// The web view kit: a loopback page loaded with its DocumentComplete, the
// body's scroll taken away, a page object answering the page's script, a key
// the host changed on its way reaching the page as that key, a click at a
// point, and the sandbox turned off only for root.
#include "../appcentre/AppCentreRig.h"

#include <platform/kits/WebBrowser2.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <unistd.h>

#include <functional>
#include <memory>

namespace oxa::test {
namespace {

// A page that records its keys and clicks in its title.
constexpr const char* kRecordingPage = R"(<!doctype html><html><head><title>ready</title></head>
<body style="height:3000px;margin:0"><input id="in" autofocus style="width:300px">
<script>
var seen = [];
document.addEventListener('keydown', function(e){ seen.push('k:' + e.key); document.title = seen.join(','); });
document.addEventListener('mousedown', function(e){ seen.push('m:' + e.clientX + ',' + e.clientY); document.title = seen.join(','); });
</script></body></html>)";

class Host : public CWnd, public CWebBrowser2Events {
public:
    CWebBrowser2 browser;
    int completes = 0;
    CString url;
    // The key the host makes of Enter on its way down.
    bool changeEnter = false;
    void OnDocumentComplete(CWebBrowser2*, const CString& strUrl) override
    {
        ++completes;
        url = strUrl;
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (changeEnter && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
            pMsg->wParam = VK_OEM_PLUS;
        return CWnd::PreTranslateMessage(pMsg);
    }
};

class WebBrowserKit : public AppCentreRig {
protected:
    void SetUp() override
    {
        AppCentreRig::SetUp();
        services.SetPage("/page", kRecordingPage);
        host = std::make_unique<Host>();
        ASSERT_TRUE(host->CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, 10, 10, 500, 400, nullptr, nullptr));
        ASSERT_TRUE(host->browser.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 380), host.get(), 1004));
        host->browser.SetEventSink(host.get());
    }
    void TearDown() override
    {
        host->DestroyWindow();
        host.reset();
        AppCentreRig::TearDown();
    }
    CString Script(const CString& script)
    {
        CString result;
        bool done = false;
        host->browser.RunScript(script, [&](CString text) {
            result = text;
            done = true;
        });
        EXPECT_TRUE(WaitFor([&] { return done; }, 15000));
        return result;
    }
    bool Load(const std::string& path)
    {
        const int before = host->completes;
        host->browser.Navigate(W(services.Base() + path));
        return WaitFor([&] { return host->completes > before; }, 30000);
    }
    std::unique_ptr<Host> host;
};

} // namespace

// Enter pressed where the keyboard is, as Qt delivers a key.
void PressEnter()
{
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr)
        return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(target, &release);
}

// Sends again until the page shows it (bounded): the engine drops the input of a page it is not ready to take it for.
bool SentUntil(const std::function<void()>& send, const std::function<bool()>& seen)
{
    for (int round = 0; round < 40; ++round) {
        send();
        if (WaitFor(seen, 500))
            return true;
    }
    return false;
}

namespace {

TEST_F(WebBrowserKit, APageLoadsAndLosesItsScrollBars)
{
    ASSERT_TRUE(Load("/page"));
    EXPECT_EQ(host->completes, 1);
    EXPECT_EQ(U8(host->url), services.Base() + "/page");
    EXPECT_TRUE(host->browser.HasDocument());
    EXPECT_EQ(U8(Script(u"getComputedStyle(document.body).overflow")), "visible");
    host->browser.SetBodyScroll(u"no");
    EXPECT_EQ(U8(Script(u"getComputedStyle(document.body).overflow")), "hidden");
    EXPECT_EQ(U8(Script(u"document.body.getAttribute('scroll')")), "no");
    // A page that never comes: no DocumentComplete, and the last one stays.
    host->browser.Navigate(u"http://127.0.0.1:1/none");
    Settle();
    EXPECT_EQ(host->completes, 1);
    EXPECT_EQ(geteuid() == 0, platform::kits::browser::SandboxDisabled());
}

TEST_F(WebBrowserKit, APageObjectAnswersThePagesScript)
{
    std::vector<std::string> calls;
    WebPageObject object;
    object.strName = u"appStore";
    object.methods = {u"isInstalled", u"addApp"};
    object.handler = [&](const CString& method, const std::vector<CString>& args) -> CString {
        std::string call = U8(method);
        for (const CString& arg : args)
            call += "|" + U8(arg);
        calls.push_back(call);
        return method == u"isInstalled" && !args.empty() && args[0] == u"A1" ? u"1" : u"0";
    };
    host->browser.SetPageObject(object);
    services.SetPage("/store", R"(<html><body><script>
      appStore.isInstalled('A1').then(function(a){ return appStore.isInstalled('B2').then(function(b){
        document.title = a + b; appStore.addApp('<appName>记账</appName>', 'http://h/i.png'); }); });
      </script></body></html>)");
    ASSERT_TRUE(Load("/store"));
    ASSERT_TRUE(WaitFor([&] { return calls.size() >= 3; }, 15000));
    EXPECT_EQ(calls, (std::vector<std::string>{"isInstalled|A1", "isInstalled|B2", "addApp|<appName>记账</appName>|http://h/i.png"}));
    EXPECT_EQ(U8(Script(u"document.title")), "10");
}

TEST_F(WebBrowserKit, KeysAndClicksComeThroughTheWindow)
{
    ASSERT_TRUE(Load("/page"));
    host->browser.SetFocus();
    Settle();
    // A click at a point of the view reaches the page there. The engine takes input a
    // little after the page completed: what it dropped meanwhile is given again.
    ASSERT_TRUE(SentUntil([&] { host->browser.ClickAt({40, 50}); },
                          [&] { return Script(u"document.title").Find(u"m:40,50") >= 0; }))
        << U8(Script(u"document.title"));
    // A key the host changes reaches the page as the changed key.
    host->changeEnter = true;
    ASSERT_TRUE(SentUntil([&] { PressEnter(); }, [&] { return Script(u"document.title").Find(u"k:=") >= 0; }))
        << U8(Script(u"document.title"));
    EXPECT_LT(Script(u"document.title").Find(u"k:Enter"), 0);
}

} // namespace
} // namespace oxa::test
