// The dispatcher's rows: every function title that becomes a screen, in the
// order they are compared, with its right, its function number, how its use
// is counted, the tab it opens under and the message its page gets. A row
// whose screen exists has a factory registered under its title (or under the
// title of the tab it opens under); a row without one is not provided yet.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

#include <climits>
#include <functional>
#include <map>
#include <vector>

class CMVMainDlg;
class CWnd;

// Stands for the request's parameter in a row's message and parameter.
inline constexpr int kRequestParam = INT_MIN;

enum class ScreenCount {
    None,
    WhenCreated,  // after the right check, only when the page is made
    EveryRequest, // before the tab is looked for, on every request
};

enum class ScreenKind {
    Page,        // a page of the tab strip
    Window,      // a window, dialog or service of its own; no tab
    AppServices, // the place in the order where the app list is asked
};

enum class ScreenNotice { WhenCreated, WhenFound, Always };

struct ScreenMessage {
    UINT nMsg = 0; // 0: none
    int wParam = 0;
    int lParam = 0;
    ScreenNotice when = ScreenNotice::WhenCreated;
    bool onlyParamOneOrFour = false;
};

struct ScreenRow {
    const char16_t* title = u"";
    const char16_t* right = u""; // empty: no right check
    const char16_t* funNo = u""; // empty: never counted
    ScreenCount count = ScreenCount::None;
    ScreenKind kind = ScreenKind::Page;
    const char16_t* tabTitle = u""; // empty: the title itself
    int param = kRequestParam;      // the page's parameter
    ScreenMessage message;
    int templateId = 0; // the page's dialog template, for its factory

    CString TabTitle() const;
    // The request's parameter, or the row's own.
    int PageParam(int nRequestParam) const;
};

// One request as the factory sees it, after the replacements.
struct ScreenRequest {
    CString strTitle;
    CString strTabTitle;
    int nParam = 0;
};

struct ScreenFactory {
    // Makes the page as a child of the main window (null when it fails); a
    // Window row does all its work here and answers null.
    std::function<CWnd*(CMVMainDlg& main, const ScreenRequest& request)> create;
    // Optional: the page already has its tab and is asked again.
    std::function<void(CWnd* pPage, const ScreenRequest& request)> reopen;

    explicit operator bool() const { return static_cast<bool>(create); }
};

// All rows in the order they are compared.
const std::vector<ScreenRow>& ScreenRows();
// The first row of the title (exact), or null.
const ScreenRow* FindScreenRow(const CString& strTitle);
// "设置" and "大客户批发价" are other names of two rows.
CString ReplaceScreenTitle(const CString& strTitle);

// An empty factory takes the title's registration away again.
void RegisterScreenFactory(const CString& strTitle, ScreenFactory factory);
// The row's factory: under its title, else under its tab's; empty when the
// screen is not built.
ScreenFactory FindScreenFactory(const ScreenRow& row);
// The screens built so far, by title; asked once, before the first request.
using ScreenFactories = std::map<CString, ScreenFactory>;
void AddBuiltScreens(ScreenFactories& factories);

// The main window as the parent of a page.
CWnd* PageParent(CMVMainDlg& main);

// A factory for a dialog page of class T made with no arguments and created on
// its template with the main window as parent.
template <class T> ScreenFactory PageOnTemplate(UINT nTemplate)
{
    ScreenFactory factory;
    factory.create = [nTemplate](CMVMainDlg& main, const ScreenRequest&) -> CWnd* {
        auto* pPage = new T();
        if (!pPage->Create(nTemplate, PageParent(main))) {
            delete pPage;
            return nullptr;
        }
        return pPage;
    };
    return factory;
}
