// The browser class: a Qt WebEngine view inside the window's host widget. The
// view's input is routed through the window's messages (the pre-translate walk
// and dialog navigation see every key and click); the class hands each Qt event
// on to the page, or, when the host changed a key on its way (the calculator's
// Enter that becomes "="), the key the host left in the message.
#include "BrowserState.h"

#include "../../ui/EmbeddedInput.h"
#include "../../ui/HostAccess.h"
#include "../../ui/Input.h"

#include <platform/QtText.h>
#include <platform/ui/Messages.h>
#include <platform/ui/VirtualKeys.h>
#include <platform/ui/Window.h>

#include <QChildEvent>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <map>
#include <memory>

#include <unistd.h>

namespace platform::kits::browser {
namespace {

std::map<HWND, std::unique_ptr<BrowserState>>& States()
{
    static std::map<HWND, std::unique_ptr<BrowserState>> states;
    return states;
}

bool g_sandboxOff = false;

// One off-the-record profile a process: no cache, cookies or storage on disk.
QWebEngineProfile* Profile()
{
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        // Chromium refuses its sandbox as root and ends the process at once; for
        // any other user the sandbox stays on.
        if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
            g_sandboxOff = true;
        }
        profile = new QWebEngineProfile(QCoreApplication::instance());
        profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    }
    return profile;
}

// Watches the view for the widget the page makes to take its input, and routes
// that widget's input too.
class ChildWatch final : public QObject {
public:
    ChildWatch(ui::EmbeddedInput* input, QObject* parent) : QObject(parent), m_input(input) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildPolished) {
            QObject* child = static_cast<QChildEvent*>(e)->child();
            if (child && child->isWidgetType() && !m_watched.contains(child)) {
                m_watched.append(child);
                auto* widget = static_cast<QWidget*>(child);
                widget->setContextMenuPolicy(Qt::NoContextMenu);
                m_input->Watch(widget);
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    ui::EmbeddedInput* m_input;
    QList<QObject*> m_watched;
};

// The page hands the keys it did not use to the view's parent, the window's own
// widget: they came through the window's messages already and go no further
// (the window would hand them to the page again).
class UnusedKeys final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const QEvent::Type type = e->type();
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        return QObject::eventFilter(watched, e);
    }
};

CWebBrowser2* WrapperOf(HWND hwnd)
{
    return dynamic_cast<CWebBrowser2*>(CWnd::FromHandlePermanent(hwnd));
}

void DocumentLoaded(HWND hwnd, bool ok)
{
    BrowserState* s = StateOf(hwnd);
    if (!s || !ok)
        return;
    s->hasDocument = true;
    ApplyBodyScroll(*s);
    CWebBrowser2* wrapper = WrapperOf(hwnd);
    if (!wrapper)
        return;
    if (CWebBrowser2Events* sink = wrapper->EventSink())
        sink->OnDocumentComplete(wrapper, FromQString(s->page->url().toString()));
}

void Create(HWND hwnd, BrowserState& s)
{
    QWidget* host = ui::WidgetOfWindow(hwnd);
    if (!host)
        return;
    auto* view = new QWebEngineView(host);
    s.page = new KitPage(Profile(), view);
    s.page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    view->setPage(s.page);
    view->setGeometry(host->rect());
    ui::EmbeddedInput* input = ui::EmbedWidget(hwnd, host, view);
    view->installEventFilter(new ChildWatch(input, view));
    host->installEventFilter(new UnusedKeys(view));
    QObject::connect(s.page, &QWebEnginePage::loadStarted, view, [hwnd] {
        if (BrowserState* state = StateOf(hwnd))
            state->hasDocument = false;
    });
    QObject::connect(s.page, &QWebEnginePage::loadFinished, view, [hwnd](bool ok) { DocumentLoaded(hwnd, ok); });
    view->show();
    s.view = view;
}

Qt::KeyboardModifiers HeldModifiers()
{
    Qt::KeyboardModifiers mods;
    if (GetKeyState(VK_SHIFT) < 0)
        mods |= Qt::ShiftModifier;
    if (GetKeyState(VK_CONTROL) < 0)
        mods |= Qt::ControlModifier;
    if (GetKeyState(VK_MENU) < 0)
        mods |= Qt::AltModifier;
    return mods;
}

// The text a key types when the program made the key itself.
QString KeyText(int qtKey, Qt::KeyboardModifiers mods)
{
    if (qtKey < 0x20 || qtKey > 0x7E)
        return QString();
    const QChar c(qtKey);
    return (mods & Qt::ShiftModifier) ? QString(c) : QString(c).toLower();
}

void DeliverKey(BrowserState& s, QEvent::Type type, int vk)
{
    QWidget* target = InputWidget(s);
    if (!target)
        return;
    const int qtKey = ui::QtKeyFromVirtualKey(vk);
    const Qt::KeyboardModifiers mods = HeldModifiers();
    QKeyEvent key(type, qtKey, mods, KeyText(qtKey, mods));
    ui::DeliverToWidget(target, &key);
}

void Key(HWND hwnd, BrowserState& s, UINT msg, WPARAM wParam)
{
    const bool press = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
    const QKeyEvent* original = ui::CurrentQtKey(hwnd);
    if (!original) {
        // A key sent by the program: the page gets a key of its own.
        if (!ui::HasQtInput(hwnd))
            DeliverKey(s, press ? QEvent::KeyPress : QEvent::KeyRelease, static_cast<int>(wParam));
        return;
    }
    int vk = ui::VirtualKeyFromQtKey(original->key(), (original->modifiers() & Qt::KeypadModifier) != 0);
    if (vk == 0)
        vk = VK_PACKET; // a character without a key of its own comes as that key

    if (press && vk == static_cast<int>(wParam)) {
        ui::ForwardQtInput(hwnd);
        return;
    }
    if (press) {
        // The host changed the key: the page gets the key it left.
        ui::ConsumeQtInput(hwnd);
        s.changedKeys[vk] = static_cast<int>(wParam);
        DeliverKey(s, QEvent::KeyPress, static_cast<int>(wParam));
        return;
    }
    const auto changed = s.changedKeys.find(vk);
    if (changed == s.changedKeys.end()) {
        ui::ForwardQtInput(hwnd);
        return;
    }
    ui::ConsumeQtInput(hwnd);
    const int delivered = changed->second;
    s.changedKeys.erase(changed);
    DeliverKey(s, QEvent::KeyRelease, delivered);
}

// Text without a key event of its own (an input method's): the page gets it as typed text.
void Text(HWND hwnd, BrowserState& s, WPARAM wParam)
{
    if (ui::ForwardQtInput(hwnd) || ui::HasQtInput(hwnd))
        return;
    QWidget* target = InputWidget(s);
    if (!target)
        return;
    const QString text(QChar(static_cast<char16_t>(wParam)));
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    ui::DeliverToWidget(target, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
    ui::DeliverToWidget(target, &release);
}

LRESULT BrowserProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CREATE) {
        auto state = std::make_unique<BrowserState>();
        state->hwnd = hwnd;
        BrowserState& s = *state;
        States()[hwnd] = std::move(state);
        Create(hwnd, s);
        return 0;
    }
    BrowserState* s = StateOf(hwnd);
    if (!s)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_SIZE:
        if (s->view)
            s->view->setGeometry(0, 0, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        Key(hwnd, *s, msg, wParam);
        return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
        Text(hwnd, *s, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
        ui::ForwardQtInput(hwnd);
        if (IsWindow(hwnd) && GetFocus() != hwnd)
            SetFocus(hwnd);
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
        ui::ForwardQtInput(hwnd);
        return 0;
    case WM_DESTROY:
        // The page and its engine resources go with the window.
        delete s->view.data();
        s->page = nullptr;
        return 0;
    case WM_NCDESTROY:
        States().erase(hwnd);
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

// qwebchannel.js from the web-channel module's resources, and the shim that
// turns window.<name>.<method>(...) into Promises of the bridge's answer.
QString ChannelScript(const WebPageObject& object)
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString methods;
    for (const CString& method : object.methods) {
        if (!methods.isEmpty())
            methods += QLatin1Char(',');
        methods += QLatin1Char('"') + ToQString(method) + QLatin1Char('"');
    }
    const QString shim = QStringLiteral(
                             "\n;(function(){var name=\"%1\",methods=[%2];"
                             "var ready=new Promise(function(resolve){function start(){"
                             "new QWebChannel(qt.webChannelTransport,function(ch){resolve(ch.objects.__oxaPage);});}"
                             "if(typeof qt!=='undefined'&&qt.webChannelTransport){start();}"
                             "else{document.addEventListener('DOMContentLoaded',start);}});"
                             "var api={};methods.forEach(function(m){api[m]=function(){"
                             "var args=Array.prototype.slice.call(arguments).map(String);"
                             "return ready.then(function(o){return new Promise(function(res){o.call(m,args,res);});});};});"
                             "window[name]=api;})();")
                             .arg(ToQString(object.strName), methods);
    return QString::fromUtf8(file.readAll()) + shim;
}

} // namespace

void KitPage::javaScriptAlert(const QUrl& origin, const QString& msg)
{
    if (!silent)
        QWebEnginePage::javaScriptAlert(origin, msg);
}

bool KitPage::javaScriptConfirm(const QUrl& origin, const QString& msg)
{
    return silent ? false : QWebEnginePage::javaScriptConfirm(origin, msg);
}

bool KitPage::javaScriptPrompt(const QUrl& origin, const QString& msg, const QString& defaultValue, QString* result)
{
    return silent ? false : QWebEnginePage::javaScriptPrompt(origin, msg, defaultValue, result);
}

QString PageBridge::call(const QString& method, const QStringList& args)
{
    if (!handler)
        return QString();
    std::vector<CString> texts;
    for (const QString& arg : args)
        texts.push_back(FromQString(arg));
    return ToQString(handler(FromQString(method), texts));
}

BrowserState* StateOf(HWND hwnd)
{
    auto& states = States();
    const auto found = states.find(hwnd);
    return found != states.end() ? found->second.get() : nullptr;
}

QWidget* InputWidget(BrowserState& s)
{
    if (!s.view)
        return nullptr;
    return s.view->focusProxy() ? s.view->focusProxy() : s.view.data();
}

void InstallPageObject(BrowserState& s)
{
    if (!s.page)
        return;
    QWebEngineScriptCollection& scripts = s.page->scripts();
    for (const QWebEngineScript& old : scripts.find(QStringLiteral("oxa-page-object")))
        scripts.remove(old);
    if (s.object.strName.IsEmpty()) {
        s.page->setWebChannel(nullptr);
        return;
    }
    if (!s.channel) {
        s.channel = new QWebChannel(s.page);
        s.bridge = new PageBridge(s.channel);
        s.channel->registerObject(QStringLiteral("__oxaPage"), s.bridge);
    }
    s.bridge->handler = s.object.handler;
    s.page->setWebChannel(s.channel);
    QWebEngineScript script;
    script.setName(QStringLiteral("oxa-page-object"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(ChannelScript(s.object));
    scripts.insert(script);
}

void ApplyBodyScroll(BrowserState& s)
{
    if (!s.page || s.scroll.IsEmpty() || !s.hasDocument)
        return;
    const QString value = ToQString(s.scroll);
    const bool hidden = value.compare(QStringLiteral("no"), Qt::CaseInsensitive) == 0;
    const QString script = QStringLiteral(
                               "(function(){var b=document.body;if(!b)return;b.setAttribute('scroll','%1');"
                               "var o='%2';b.style.overflow=o;document.documentElement.style.overflow=o;})();")
                               .arg(hidden ? QStringLiteral("no") : QStringLiteral("yes"),
                                    hidden ? QStringLiteral("hidden") : QString());
    s.page->runJavaScript(script);
}

void RegisterBrowserClass()
{
    static bool registered = false;
    if (registered)
        return;
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = BrowserProc;
    wc.lpszClassName = WEBBROWSER_CLASSNAME;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    registered = RegisterClassW(&wc) != 0;
}

bool SandboxDisabled()
{
    return g_sandboxOff;
}

} // namespace platform::kits::browser
