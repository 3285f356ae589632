#pragma once
// What the tests of the report pages share: texts as UTF-8, today's date as the
// service reads it, and the window that holds a page as the tab strip holds it.
#include <MVBLL/SysBLL.h>

#include <platform/CString.h>
#include <platform/CodePage.h>
#include <platform/afxwin.h>

#include <memory>
#include <string>

namespace oxa::test::reportrig {

inline std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

inline CString Today()
{
    return CSysBLL().GetTimeNowShort();
}

// A shown top-level window of cx by cy for a page to live in; null when it cannot be made.
inline HWND NewPageHost(int cx, int cy)
{
    return CreateWindowExW(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy, nullptr, nullptr, nullptr, nullptr);
}

// The page's window (when it has one) and the page go, then the host.
template <class Page> void ClosePageAndHost(std::unique_ptr<Page>& page, HWND host)
{
    if (page && page->GetSafeHwnd() != nullptr)
        page->DestroyWindow();
    page.reset();
    DestroyWindow(host);
}

} // namespace oxa::test::reportrig
