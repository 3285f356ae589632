// The messages between the settings centre and its pages.
#pragma once

#include <platform/afxwin.h>

namespace setcenter {

constexpr UINT WM_SHOW_PAGE = 2364;    // wParam the page index
constexpr UINT WM_NOTICE = 8801;       // wParam const char16_t* text (copied at once), lParam 1 success, 0 other
constexpr UINT WM_RELOAD_PAGE = 10111; // posted by the operators page: show the current page again
constexpr UINT WM_IDLE_10068 = 10068;  // answered 1, nothing done

// Page indexes.
enum Page {
    PAGE_SHOP_INFO = 0,
    PAGE_OPTIONS = 1,
    PAGE_OPERATORS = 2,
    PAGE_PASSWORD = 3,
    PAGE_BACKUP = 4,
    PAGE_OLD_LEDGER = 5,
    PAGE_MIGRATE = 6,
    PAGE_CLEAR = 7,
    PAGE_SMS = 8,
    PAGE_COUNT = 9
};

} // namespace setcenter
