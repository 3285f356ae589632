// The web view's state behind one window of the browser class. Internal to the
// browser kit.
#pragma once

#include <platform/kits/WebBrowser2.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWebEnginePage>

#include <functional>
#include <map>

class QWebChannel;
class QWebEngineView;

namespace platform::kits::browser {

// The page of a window: its script's dialog boxes are swallowed while silent.
class KitPage final : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    bool silent = false;

protected:
    void javaScriptAlert(const QUrl& origin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& origin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& origin, const QString& msg, const QString& defaultValue,
                          QString* result) override;
};

// The page object's one entry: the shim in the page turns window.<name>.<method>(...)
// into call(method, args).
class PageBridge final : public QObject {
    Q_OBJECT
public:
    explicit PageBridge(QObject* parent) : QObject(parent) {}
    std::function<CString(const CString&, const std::vector<CString>&)> handler;

    Q_INVOKABLE QString call(const QString& method, const QStringList& args);
};

struct BrowserState {
    HWND hwnd = nullptr;
    QPointer<QWebEngineView> view;
    KitPage* page = nullptr;
    bool hasDocument = false;
    CString scroll;       // the body's scroll attribute to set; empty: leave it
    WebPageObject object; // the page object for the next documents
    QWebChannel* channel = nullptr;
    PageBridge* bridge = nullptr;
    std::map<int, int> changedKeys; // a key the host changed on its way down: the key delivered instead
};

// The state of a browser window, null for any other window.
BrowserState* StateOf(HWND hwnd);
// The widget that takes the page's input: the view's focus proxy once the page made it.
QWidget* InputWidget(BrowserState& s);
void InstallPageObject(BrowserState& s);
void ApplyBodyScroll(BrowserState& s);

} // namespace platform::kits::browser
