// What the four online-shop pages share: their host window, the reports to it
// (message 2339), the gateway read with the session's account, the common reading
// of a reply (an expired session, a marketplace error), the paged read with its
// stop event, and running a worker's step on the page's own thread.
#pragma once

#include "onlineshop/GatewayReplies.h"
#include "onlineshop/ShopWorker.h"

#include <platform/CString.h>
#include <platform/afxwin.h>

#include <atomic>
#include <functional>

class CTBMenuWnd;

namespace shoppage {

// A worker's step on the page's thread: sent as this message, lParam the step.
inline constexpr UINT WM_PAGE_STEP = WM_APP + 62;

inline constexpr char16_t kSessionLapsed[] = u"淘宝网账户登录信息失效，请重新登录淘宝网！";
inline constexpr char16_t kRestartLogin[] = u"淘宝网账户登录信息失效，请重启青禾簿后重新登录淘宝网！";
inline constexpr char16_t kNoData[] = u"青禾簿无法读取到有效的淘宝数据，请检查网络是否畅通!";
inline constexpr char16_t kCaption[] = u"青禾簿";

// The online-shop window that hosts the page (its parent), or null.
CTBMenuWnd* HostOf(CWnd* pPage);
// Message 2339 to the host window: code and a text (null for none).
void Report(CWnd* pPage, int nCode, const CString* pText = nullptr);
void Report(CWnd* pPage, int nCode, const char16_t* pszText);
// The host's gate (CTBMenuWnd::CheckShopReady); 0 without a host.
int CheckReady(CWnd* pPage, int nNotify);

// The step runs on the page's thread while the worker waits; nothing when the
// page's window is gone. A page's WM_PAGE_STEP handler is RunStep.
void OnPageThread(CWnd* pPage, const std::function<void()>& step);
LRESULT RunStep(WPARAM wParam, LPARAM lParam);

// The pages' frame, painted off screen: the grey line under the button row and
// down the left edge.
void PaintFrame(CWnd* pPage);
// The grid at rcGrid with rows enough to fill it (nRowHeight each) and its
// columns (nColumns with the header's) sized by their shares.
void PlaceGrid(HWND hGrid, const CRect& rcGrid, long nRowHeight, int nColumns, const double* pShares, int nReserve = 0);

// A GET of path on the gateway with the session's account; empty when nothing came.
CString Read(const CString& strPath, const std::atomic<bool>* pStop);

// The expired session: TBTEST emptied and the host told (code 12 with the text).
void SessionLapsed(CWnd* pPage, const char16_t* pszText = kSessionLapsed);
// The common reading of an expired session and of a marketplace error (logged,
// then the restart box for code "-1", else the message as caption and text).
// TRUE when the reply was one of them and so is handled.
BOOL HandleCommonReply(CWnd* pPage, const shopgw::PageReply& reply);
// The box of the pages: caption 青禾簿 unless given, warning picture, one button.
void ShowBox(const CString& strText, const CString& strCaption = kCaption, int nIcon = 64);

// The paged read's state.
struct PagedRead {
    std::atomic<int> page{1};
    std::atomic<int> pageSize{10};
    std::atomic<int> total{0};
    std::atomic<int> reading{0};
    std::atomic<int> completed{1};
};
// The page loop: before each gateway page a 50 ms test of the stop event; a
// non-empty reply goes to take (which stores the total); the next page follows
// after pauseMs while page × size is below the total. FALSE when the stop ended it
// (completed is then 0).
BOOL RunPagedRead(CShopWorker& worker, PagedRead& state, const std::function<CString(int, int)>& path,
                  const std::function<void(const CString&)>& take, DWORD pauseMs);

} // namespace shoppage
