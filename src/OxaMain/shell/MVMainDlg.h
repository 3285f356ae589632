// The main window: the one object through which every screen reaches the local
// data service, and the holder of the session, the operator's rights, the shop
// record and the display options. One instance per run, reachable through
// g_pMainDlg from any thread. (Its window is built by the shell.)
#pragma once

#include <Widgetry/VantorWTS.h>
#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/Sync.h>
#include <platform/afxwin.h>

#include <json/value.h>

class CMVMainDlg : public CDialog {
public:
    enum { IDD = 102 };
    static constexpr UINT ID_RESTART_PROGRAM = 1033;  // WM_COMMAND: switch operator, restarts the program
    static constexpr int IDC_CLOUD_ACCOUNT = 1407;    // the cloud-account button of the bottom bar

    explicit CMVMainDlg(CWnd* pParent = nullptr);
    ~CMVMainDlg() override;

    // ---- the service gateway ----
    BOOL ExecJsonRequest(Json::Value request, Json::Value& reply);
    void ShowServiceError(int nResult, CString strError);
    BOOL ExecJsonText(CString strRequest, CString& strReply, CString& strError);
    CString GetKvValue(CString strKey);
    CString GetNetId();
    CString GetOwnerContact();
    BOOL SaveEncryptedKv(CString strValue);
    void LoadBackslashCharList();
    int LockUpgradeOrSync();
    void UnlockUpgradeOrSync();

    // ---- session: the id is replaced by request workers while others copy it ----
    CString GetSid() const;
    void SetSid(const CString& strSid);
    CString m_strUserName;
    CString m_strUserId;  // decimal text
    int m_bIsAdmin = 0;
    CStringArray m_arrRights;

    // ---- rights and loading steps ----
    BOOL HasRight(CString strCode) const;
    BOOL HasAllRights(CString strCodes) const;
    BOOL HasAnyRight(CString strCodes) const;
    void LoadRights();
    // FALSE when the shop record could not be read (the fields stay as they were).
    BOOL LoadShopInfo();
    void LoadShopSettings();

    // The characters whose code-page-936 form ends in a backslash byte; filled
    // once, read by the JSON routines without a lock.
    CStringArray m_arrBackslashChars;

    // ---- shop and online account ----
    CString m_strShopName;
    CString m_strIndustry;
    CString m_strShopGuid;
    CString m_strCloudAccount;
    CString m_strCloudToken;
    CString m_strMachineId;

    // ---- display options (LoadSystemOptions fills the counts and flags) ----
    int m_nPriceDecimals = 2;
    int m_nMoneyDecimals = 2;
    int m_nCountDecimals = 2;
    int m_nRateDecimals = 2;
    CString m_strPriceFormat = u"%.02f";
    CString m_strMoneyFormat = u"%.02f";
    CString m_strCountFormat = u"%.02f";
    CString m_strRateFormat = u"%.02f";
    int m_nIsProdCode = 0;
    int m_nIsStockWarning = 0;
    int m_nIsUseSymbol = 0;
    int m_nIsCheckPrice = 0;
    int m_nIsUsePicture = 0;
    int m_nIsUseCustPrice = 1;
    int m_nIsUseEachDiscount = 0;
    int m_nProductsChanged = 0;

    HANDLE m_hUpgradeOrSync = nullptr;
    CVantorWTS m_wts;

protected:
    // Runs when the shop record has no industry; FALSE ends the program. The
    // first-run wizard comes with the settings screens; until then nothing runs.
    virtual BOOL RunFirstRunWizard();

private:
    mutable CCriticalSection m_csSession;
    CString m_strSid;
    // Pages and synchronisation threads take and drop the busy mark from different threads.
    CCriticalSection m_csBusyMark;
};

extern CMVMainDlg* g_pMainDlg;

// Repaints what lies under the main window's cloud-account button in pWnd
// (after the signed-in online account or its display changed); does nothing
// while the main window or the button does not exist.
void RedrawMainControlArea(CWnd* pWnd);
