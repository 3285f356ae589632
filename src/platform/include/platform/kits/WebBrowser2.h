// The web view: a child window class (WEBBROWSER_CLASSNAME) that shows one web
// page, and its wrapper CWebBrowser2 with the calls a host dialog makes of it.
// It is a kit of its own, over Qt WebEngine, in the library platform_browser:
// only the few screens that host a page link it, so the rest of the program
// never loads the engine. Keys and clicks reach the page through the window's
// messages, so the host's PreTranslateMessage sees them (and may change a key).
// Pages run in one off-the-record profile a process: nothing is kept on disk.
#pragma once

#include <platform/CString.h>
#include <platform/mfc/Wnd.h>

#include <functional>
#include <vector>

inline constexpr const char16_t* WEBBROWSER_CLASSNAME = u"Shell.Explorer.2";

class CWebBrowser2;

// What the host hears; every call comes on the GUI thread.
class CWebBrowser2Events {
public:
    virtual ~CWebBrowser2Events() = default;
    // A page finished loading with its document (not for a load that failed).
    virtual void OnDocumentComplete(CWebBrowser2* pBrowser, const CString& strUrl)
    {
        (void)pBrowser, (void)strUrl;
    }
};

// A page object: methods the page's script calls as window.<name>.<method>(...),
// each answering a Promise of the handler's text. The handler runs on the GUI
// thread with the method's name and its arguments as texts.
struct WebPageObject {
    CString strName;
    std::vector<CString> methods;
    std::function<CString(const CString& strMethod, const std::vector<CString>& args)> handler;
};

class CWebBrowser2 : public CWnd {
    DECLARE_DYNAMIC(CWebBrowser2)
public:
    CWebBrowser2() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Null: the parent window's object when it is a CWebBrowser2Events.
    void SetEventSink(CWebBrowser2Events* sink) { m_sink = sink; }
    CWebBrowser2Events* EventSink() const;

    // Navigate (dispatch id 104): the address as it stands; the four optional
    // arguments stay empty here. A local text page (no address) is Navigate of
    // an HTML text.
    void Navigate(const CString& strUrl);
    void NavigateToText(const CString& strHtml);
    // Silent (551): no dialog boxes of the page's script (alerts, questions).
    void put_Silent(BOOL bSilent);
    BOOL get_Silent() const;
    // Quit (300): stops the page and lets it go; the window stays.
    void Quit();

    CString GetLocationURL() const;
    // The page has completed its document since the last Navigate.
    BOOL HasDocument() const;
    // The body's scroll attribute ("no" hides the page's scroll bars); a
    // document that has not come yet takes it when it does.
    void SetBodyScroll(const CString& strValue);
    // A page object for the next documents (one at a time; an empty name takes it away).
    void SetPageObject(WebPageObject object);
    // Runs a script in the page; done gets its result as text (empty for none).
    void RunScript(const CString& strScript, std::function<void(CString)> done = {});
    // A left-button click at a point of the window, delivered to the page the
    // way a click of the mouse comes (through the window's messages).
    BOOL ClickAt(POINT pt);

private:
    CWebBrowser2Events* m_sink = nullptr;
};

namespace platform::kits::browser {

// Registers the window class; the first Create does it too. Dialog templates
// that name the class need it registered before they are made.
void RegisterBrowserClass();
// The engine's helper processes run as this process's children; as root
// Chromium refuses its sandbox, so the kit turns it off for root only.
bool SandboxDisabled();

} // namespace platform::kits::browser
