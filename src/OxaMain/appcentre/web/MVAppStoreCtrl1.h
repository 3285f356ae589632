// CMVAppStoreCtrl1: the app-store control of the app-store page (control
// 2598). In place of the maker's store control it shows the store's web page
// (the setting AppStoreAddress) in the web view, and the page raises the
// control's two events through its page object "appStore": isInstalled(code)
// answers "1" or "0"; addApp(data, icon address) hands an app over, whose icon
// is fetched first (http(s) only, at most 1 MiB) into a temporary file.
#pragma once

#include <platform/CString.h>
#include <platform/kits/WebBrowser2.h>

#include <functional>

class CMVAppStoreCtrl1 : public CWebBrowser2 {
  public:
    // The control's events as the page hands them on.
    struct Events {
        // Event 1: the installed query; the answer goes to *pAnswer.
        std::function<void(const CString& strCode, int* pAnswer)> installed;
        // addApp: the icon is to be fetched before event 2 (the page's worker).
        std::function<void(const CString& strData, const CString& strIconAddress)> add;
    };
    void SetEvents(Events events) { m_events = std::move(events); }

    // Method 1: opens the store for the product's client code and version;
    // without a store address a local page says so and raises no event.
    void Open(const CString& strClientCode, const CString& strVersion);

    static constexpr const char16_t* kNotConfigured = u"此服务地址尚未配置。";

  private:
    Events m_events;
};
