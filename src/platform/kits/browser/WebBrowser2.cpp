// The web view wrapper's calls.
#include "BrowserState.h"

#include <platform/QtText.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QUrl>
#include <QWebEngineView>

using namespace platform::kits::browser;

// Each call looks up the window's BrowserState by its handle and works on the page there; without
// one, setters do nothing and getters return their default. Navigation clears hasDocument, and a
// successful load end, handled in the window class, sets it again and reports to EventSink. The
// scroll value and the page object live in the state, so they last across navigations but can only
// be set once the window exists.
IMPLEMENT_DYNAMIC(CWebBrowser2, CWnd)

namespace {

// Between WM_DESTROY and WM_NCDESTROY the state is still found but its page is null, so callbacks
// that use the page check it as well.
template <typename F> void OnState(const CWebBrowser2& browser, F&& f)
{
    if (BrowserState* s = StateOf(browser.GetSafeHwnd()))
        f(*s);
}

} // namespace

BOOL CWebBrowser2::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    RegisterBrowserClass();
    return CWnd::Create(WEBBROWSER_CLASSNAME, nullptr, dwStyle, rect, pParentWnd, nID);
}

CWebBrowser2Events* CWebBrowser2::EventSink() const
{
    // A sink set explicitly wins over the parent; when neither exists the result is null and the
    // load is not reported.
    if (m_sink)
        return m_sink;
    return dynamic_cast<CWebBrowser2Events*>(GetParent());
}

void CWebBrowser2::Navigate(const CString& strUrl)
{
    OnState(*this, [&](BrowserState& s) {
        if (!s.page)
            return;
        s.hasDocument = false;
        // The shim runs at document creation, so it has to be installed before the load starts.
        InstallPageObject(s);
        s.page->load(QUrl(ToQString(strUrl)));
    });
}

void CWebBrowser2::NavigateToText(const CString& strHtml)
{
    OnState(*this, [&](BrowserState& s) {
        if (!s.page)
            return;
        s.hasDocument = false;
        InstallPageObject(s);
        s.page->setHtml(ToQString(strHtml), QUrl(QStringLiteral("about:blank")));
    });
}

void CWebBrowser2::put_Silent(BOOL bSilent)
{
    OnState(*this, [&](BrowserState& s) {
        if (s.page)
            s.page->silent = bSilent != FALSE;
    });
}

BOOL CWebBrowser2::get_Silent() const
{
    BOOL silent = FALSE;
    OnState(*this, [&](BrowserState& s) { silent = s.page && s.page->silent; });
    return silent;
}

void CWebBrowser2::Quit()
{
    OnState(*this, [&](BrowserState& s) {
        if (!s.page)
            return;
        s.page->triggerAction(QWebEnginePage::Stop);
        s.hasDocument = false;
    });
}

CString CWebBrowser2::GetLocationURL() const
{
    CString url;
    OnState(*this, [&](BrowserState& s) {
        if (s.page)
            url = FromQString(s.page->url().toString());
    });
    return url;
}

BOOL CWebBrowser2::HasDocument() const
{
    BOOL has = FALSE;
    OnState(*this, [&](BrowserState& s) { has = s.hasDocument; });
    return has;
}

void CWebBrowser2::SetBodyScroll(const CString& strValue)
{
    OnState(*this, [&](BrowserState& s) {
        // Kept even when no document is loaded yet: ApplyBodyScroll then returns early and
        // DocumentLoaded applies the value later.
        s.scroll = strValue;
        ApplyBodyScroll(s);
    });
}

void CWebBrowser2::SetPageObject(WebPageObject object)
{
    OnState(*this, [&](BrowserState& s) {
        s.object = std::move(object);
        // A loaded document keeps the shim it has, but with a named object its bridge calls reach
        // the new handler at once.
        InstallPageObject(s);
    });
}

void CWebBrowser2::RunScript(const CString& strScript, std::function<void(CString)> done)
{
    OnState(*this, [&](BrowserState& s) {
        if (!s.page)
            return;
        // The result arrives after RunScript has returned, so the callback holds its own copy of
        // done.
        s.page->runJavaScript(ToQString(strScript), [done](const QVariant& result) {
            if (done)
                done(FromQString(result.toString()));
        });
    });
}

BOOL CWebBrowser2::ClickAt(POINT pt)
{
    BOOL clicked = FALSE;
    OnState(*this, [&](BrowserState& s) {
        QWidget* target = InputWidget(s);
        if (!target || !s.view)
            return;
        const QPointF local(pt.x, pt.y);
        const QPointF global = s.view->mapToGlobal(local.toPoint());
        // pt is relative to the view, while the target may be a child: with the child at (0, 10),
        // a click at (30, 40) becomes (30, 30).
        const QPointF inTarget = target->mapFrom(s.view.data(), local.toPoint());
        QMouseEvent press(QEvent::MouseButtonPress, inTarget, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, inTarget, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
        clicked = TRUE;
    });
    return clicked;
}
