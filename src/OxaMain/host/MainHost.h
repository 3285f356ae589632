// The main window as the screens see it: the session and the operator's rights,
// the road to the local data service, the shop record and the display options,
// the screens' fonts, the open popups and the pages of the tab strip. The shell's
// CMainHost is the one implementation; every screen reaches it through
// g_pMainDlg, from any thread.
#pragma once

#include "client/ClientHost.h"

#include "OxaBuildSettings.h"

#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/Sync.h>
#include <platform/Time.h>
#include <platform/afxwin.h>

#include <json/value.h>

#include <atomic>

class CMainHost : public CDialog, public CClientHost {
  public:
    static constexpr const char16_t* kProductName = oxa::build::kProductName; // a build setting

    CMainHost(UINT nIDTemplate, CWnd* pParent);

    // ---- the service gateway ----
    // The message for a failed exchange's result code.
    virtual void ShowServiceError(int nResult, CString strError) = 0;
    // A request already written as text, on the calling thread; nothing is shown.
    virtual BOOL ExecJsonText(CString strRequest, CString& strReply, CString& strError) = 0;
    virtual CString GetKvValue(CString strKey) = 0;

    // ---- session ----
    CString GetSid() const override;
    void SetSid(const CString& strSid) override;
    CString m_strUserName;
    CString m_strUserId; // decimal text
    int m_bIsAdmin = 0;
    CStringArray m_arrRights;

    // ---- rights ----
    BOOL HasRight(CString strCode) const;
    // "|" lists: every code, or any code.
    BOOL HasAllRights(CString strCodes) const;
    BOOL HasAnyRight(CString strCodes) const;
    // TRUE when the operator may act; a refusal tells the operator.
    virtual BOOL CheckRight(CString strResCode) = 0;
    // One counted use of a function this month: 0 counted, -1 failed.
    virtual int AddOperateInfo(CString strFunNo) = 0;

    // ---- shop and online account ----
    CString m_strShopName;
    CString m_strIndustry;
    CString m_strShopGuid;
    CString m_strCloudAccount;
    CString m_strCloudPassword;  // the signed-in online account's password
    CString m_strCloudToken;
    CString m_strMachineId;
    // The SMS service's account (the online-account dialog's second kind).
    CString m_strNimbrookAccount;
    CString m_strNimbrookPassword;
    // nFlag 1 the saved cloud account, 0 the SMS-service account; the outputs are
    // set only when an account was found.
    virtual void LoadOnlineAccount(CString& strAccount, CString& strPassword, int nFlag) = 0;
    // After a sign-in or registration: the cloud-login button loses its sign-in
    // pictures, and with bRemoveMenuItem the main menu drops "注册与登录".
    virtual void ShowCloudAccountSignedIn(int bRemoveMenuItem) = 0;
    // Reads the shop's display settings again (the settings pages after a save).
    virtual void LoadShopSettings() = 0;

    // ---- the online shop's session ----
    // The gateway's account key ("nbaccount") and the shop owner's marketplace nick,
    // under one lock: the online-shop window's workers write them, the pages and
    // the keep-alive read them. Any thread.
    CString GetShopAccount() const;
    void StoreShopAccount(const CString& strAccount);
    // Stores the key and arms the keep-alive (timer 12); any thread.
    virtual void SetShopAccount(CString strAccount) = 0;
    CString GetShopNick() const;
    void SetShopNick(const CString& strNick);
    // Written directly only where no other thread can read (construction, tests).
    CString m_strShopAccount;
    CString m_strShopNick;

    // ---- display options (the client's loader fills the counts and flags) ----
    int m_nMoneyDecimals = 2;
    int m_nRateDecimals = 2;
    CString m_strPriceFormat = u"%.02f";
    CString m_strMoneyFormat = u"%.02f";
    CString m_strCountFormat = u"%.02f";
    CString m_strRateFormat = u"%.02f";
    // 1 after a bill save created a product (a save worker sets it); the product picker clears it.
    std::atomic<int> m_bProductsChanged{0};
    // A migration started: a time-stamped backup on every exit.
    std::atomic<int> m_bForceBackup{0};
    // A cloud synchronisation or a migration transfer runs: no exit, no second transfer.
    std::atomic<int> m_bCloudSync{0};
    // The sister-product account last tried in the migration's binding dialog;
    // memory only, never written anywhere.
    CString m_strBoundUser;
    CString m_strBoundPassword;

    // ---- the screens' fonts and popups ----
    CFont m_font;          // 宋体 12: the standard font that the screens take
    CFont m_fontText;      // 宋体 12
    CFont m_fontUnderline; // 宋体 12, underlined
    CFont m_fontBold;      // 宋体 13 bold: the caption font
    CPtrArray m_arrPopups; // the open popup windows (CWnd*)

    // ---- pages and the frame ----
    // Opens or brings forward the screen of a function title; nParam picks a
    // sub-page for the few screens that have them.
    virtual void OpenPageByTitle(CString strTitle, int nParam = 0) = 0;
    // The tab strip's pages: the page of the first tab with that title, the
    // active tab's page and title; none (empty) for the home tab or without a strip.
    virtual CWnd* FindPage(CString strTitle) = 0;
    virtual CWnd* GetActivePage() = 0;
    virtual CString GetActiveTitle() = 0;
    // Makes the tab of that title current and redraws the strip at once; nothing
    // without such a tab (no right check: the page is open already).
    virtual void ActivateTab(CString strTitle) = 0;
    // Lays the window's own controls out again (a page that hid itself).
    virtual void LayoutControls() = 0;
    // The window's hot keys on (1) or paused (0).
    virtual void SetHotKeysActive(int bActive) = 0;
    // Closes the tab of that title and destroys its page, so that the title
    // opens afresh; FALSE when no tab has it.
    virtual BOOL RemovePage(CString strTitle) = 0;
    // The sales bill list's handed-over filter.
    struct SalesBillFilter {
        CString strPartner;
        CTime tmFrom;
        CTime tmTo;
        CString strPeriod;
    };
    virtual void OpenSalesBillQuery(const SalesBillFilter& filter) = 0;
    virtual void OpenProfitReport(CString strFrom, CString strTo) = 0;
    // Stores the top bar's text and repaints the bar.
    virtual void SetCaptionText(CString strText) = 0;
    virtual void RedrawStatusBar() = 0;
    // A static's text drawn in its place into pDC, the static hidden (a null
    // font: the screens' font); and the same asked for by a posted message.
    virtual void DrawControlText(CDC* pDC, CWnd* pWnd, CWnd* pStatic, CFont* pFont) = 0;
    virtual void PostRedrawControl(CWnd* pWnd, CWnd* pControl) = 0;
    // Shows again what the screen lock hid; the lock page calls it once the password is right.
    virtual void UnlockScreen() = 0;
    // Empties the suggestion list of the window's product search box (the price search page).
    virtual void ClearProductSearch() = 0;
    // The synchronisation indicator of the top bar: nPercent 0..100 shows the
    // animation and "n%" in place of the idle button, -1 the idle button again.
    // Any thread may call it; the change is made on the window's thread.
    virtual void ShowSyncProgress(int nPercent) = 0;
    // The next close ends the program without the exit-or-minimise question
    // (after a migration); any thread may call it.
    virtual void ClearExitPrompt() = 0;
    // The update-or-sync lock (the named mutex "IsUpgradeOrSync"): 0 when taken,
    // non-zero when it is held already or cannot be made. Any thread may release it.
    virtual int LockUpgradeOrSync() = 0;
    virtual void UnlockUpgradeOrSync() = 0;

    // ---- cloud engine ----
    // One POST of an engine request (host::CloudEngineRequest) to the address:
    // 0 the exchange completed (the reply holds the parsed answer, or "errmsg"
    // "json format error" when it was not JSON, or is untouched when it was
    // empty), 1 no http(s) address or a failed exchange, 2 a time-out. Blocks the
    // calling thread for at most the window's exchange limit; any thread may call it.
    virtual int PostEngineRequest(CString strAddress, CString strRequest, Json::Value& reply) = 0;

    // ---- memos ----
    // The operator's memos due at tmNow, as "id~content~moment"; answers their number.
    virtual int LoadNoteReminders(CString strUserName, CTime tmNow, CStringArray& arrEntries) = 0;
    // The memo window while one is open (from the menu or a reminder); its closing clears it.
    CWnd* m_pMemoWnd = nullptr;

    // ---- the phone sync's SMS ----
    // One system SMS through the maker's SMS service: TRUE with the out text "OK"
    // when accepted, else FALSE with the service's code. Bounded; any thread may call it.
    virtual BOOL SendSystemSms(CString strMobile, CString strContent, CString& strOut) = 0;

  private:
    mutable CCriticalSection m_csSession;
    CString m_strSid;
    mutable CCriticalSection m_csShop;
};

// The main window; set by its construction.
extern CMainHost* g_pMainDlg;
