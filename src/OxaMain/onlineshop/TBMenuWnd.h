// CTBMenuWnd: the online-shop window of the tab strip (child 7902): a header band
// with the status line and the login button, the menu column of the four pages,
// and the page area; it signs the shop in at the online-shop gateway (account key,
// browser login, authorisation polls) and hosts the shop, items, orders and
// refunds pages. Workers report only by message 2339, handled on the window's thread.
#pragma once

#include "onlineshop/ShopWorker.h"

#include <Widgetry/SkinButton.h>
#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/afxwin.h>

class CSkinImage;
class CTBShopDlg;
class CTBProdDlg;
class CTBOrderDlg;
class CTBRefundDlg;

class CTBMenuWnd : public CWnd {
  public:
    static constexpr UINT kChildId = 7902;
    // wParam an event code, lParam a wide text (codes 1, 9 and 10) or null.
    static constexpr UINT WM_SHOP_EVENT = 2339;
    // wParam a page number.
    static constexpr UINT WM_SHOW_SHOP_PAGE = 2364;
    // wParam a wide text (nothing sends it).
    static constexpr UINT WM_SHOP_TICK_TEXT = 9913;
    static constexpr int IDC_LOGIN = 9000;
    static constexpr int kHeaderHeight = 40;
    static constexpr int kMenuWidth = 150;
    static constexpr int kPolls = 30;
    enum Page { PAGE_SHOP = 0, PAGE_ITEMS = 1, PAGE_ORDERS = 2, PAGE_REFUNDS = 3, PAGE_HELP = 5 };
    enum Timer : UINT_PTR { TIMER_STATUS = 102, TIMER_CHECK = 103, TIMER_POLL = 104, TIMER_TICK_TEXT = 1000 };

    static constexpr char16_t kAskLogin[] = u"请登录淘宝网，完成身份验证！";
    static constexpr char16_t kBrowserLogin[] = u"请在在打开的淘宝网页中，登录淘宝账号...";
    static constexpr char16_t kFailed[] = u"无法正常连接到服务器，淘宝身份验证登录失败，请重试!";
    static constexpr char16_t kSignedIn[] = u"验证成功！";
    static constexpr char16_t kLoginAgain[] = u"亲，请点击右边按钮重新登录淘宝！";
    static constexpr char16_t kVerifying[] = u"系统正在进行验证当前用户，请稍后...";
    static constexpr char16_t kPolling[] = u"正在验证用户登录状态...%d...";
    static constexpr char16_t kRefreshing[] = u"验证成功，正在更新淘宝店铺最新信息，请稍后...";
    static constexpr char16_t kKeyPath[] = u"/taobao/genkey.v1";
    static constexpr char16_t kAuthPath[] = u"/taobao/auth.v1?";
    static constexpr char16_t kShopApiPath[] = u"/taobao/api.jsp?";

    // The dispatcher's page number; the window starts on page 0 all the same.
    explicit CTBMenuWnd(int nPage = 0);
    ~CTBMenuWnd() override;

    BOOL CreateMenuWnd(const RECT& rect, CWnd* pParent, UINT nId);
    // 0 to 3 show a page (made on first use), 5 the help article, anything else repaints.
    void ShowPage(int nPage);
    void SetStatusText(CString strText, BOOL bAutoClear);
    // The pages' gate before a gateway action: 1 when the shop is signed in.
    int CheckShopReady(int nNotify);

    // The sign-in's workers (run on threads of their own).
    void RequestAccountKey();
    void CheckAuthorisation();
    void EvaluateAuthReply(CString strReply);
    void LoadShopData();

    // State, for the pages and tests.
    BOOL IsVerifying() const { return m_bVerifying; }
    BOOL IsSignedIn() const { return m_bSignedIn; }
    int CurrentPage() const { return m_nCurPage; }
    CWnd* VisiblePage() const { return m_pVisiblePage; }
    CTBShopDlg* ShopPage() const { return m_pShopDlg; }
    CTBProdDlg* ItemsPage() const { return m_pProdDlg; }
    CTBOrderDlg* OrdersPage() const { return m_pOrderDlg; }
    CTBRefundDlg* RefundsPage() const { return m_pRefundDlg; }
    BOOL StatusVisible() const { return m_bStatusVisible; }
    const CString& StatusText() const { return m_strStatusText; }
    int TickCount() const { return m_nTickCount; }
    bool WorkerRunning() const { return m_workers.Running(); }
    CSkinButton& LoginButton() { return m_btnLogin; }
    const CRect& EntryRect(int i) const { return m_rcEntries[i]; }

  protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLoginClicked();
    afx_msg LRESULT OnShopEvent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShowShopPage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShopTickText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    void StartSignInCheck();
    void OnPollTimer();
    // A worker's report: message 2339 sent to the window (it runs on the window's thread).
    void Report(int nCode, const CString* pText = nullptr);
    void WriteLog(const CStringArray& lines);
    void DrawHeader(CDC& dc, const CRect& client);
    void DrawMenu(CDC& dc, const CRect& client);
    int HitEntry(CPoint point) const;
    CRect PageRect() const;
    CWnd* MakePage(int nPage);
    void TellPagesSignedIn();

    int m_nCurPage = 0;
    int m_nPressed = -1;
    CTBShopDlg* m_pShopDlg = nullptr;
    CTBProdDlg* m_pProdDlg = nullptr;
    CTBOrderDlg* m_pOrderDlg = nullptr;
    CTBRefundDlg* m_pRefundDlg = nullptr;
    CWnd* m_pVisiblePage = nullptr;
    CStringArray m_arrMenuTexts;
    CRect m_rcEntries[8];
    CSkinImage* m_pHeaderImage = nullptr;
    CSkinImage* m_pEntryImage = nullptr;
    CSkinImage* m_pCurrentImage = nullptr;
    CSkinImage* m_pIcons[4] = {};
    CSkinImage* m_pCurrentIcons[4] = {};
    CFont m_fontNormal;
    CFont m_fontBold;
    CFont m_fontTitle;
    BOOL m_bStatusVisible = FALSE;
    CString m_strStatusText;
    CString m_strTickText;
    CString m_strSessionKey; // the dormant shop refresh's session key
    int m_nTickCount = 0;
    BOOL m_bVerifying = TRUE;
    BOOL m_bSignedIn = FALSE;
    bool m_bClosing = false;
    CSkinButton m_btnLogin;
    CShopWorker m_workers;
};
