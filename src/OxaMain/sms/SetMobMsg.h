// CSetMobMsg: the settings centre's SMS page (dialog 360): the online
// account and its remaining charged messages, the owner's mobile (operator 1's
// contact, where the daily report goes) and four reminder switches.
//
// Split: SetMobMsg.cpp the window, its layout and painting; SetMobMsgActions.cpp
// the switches, the mobile, the count and the account links. Texts and rules
// in SmsSettingsRules.h.
#pragma once

#include "framework/DialogWorker.h"

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/NumberEdit.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/VantorWTS.h>
#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

#include <functional>

class CSkinImage;

class CSetMobMsg : public CDialog {
public:
    enum { IDD = 360 };
    static constexpr int IDC_USER_LABEL = 2661;
    static constexpr int IDC_ACCOUNT = 1193;
    static constexpr int IDC_SWITCH_ACCOUNT = 1194;
    static constexpr int IDC_BALANCE_LABEL = 1195;
    static constexpr int IDC_COUNT = 1196;
    static constexpr int IDC_HISTORY = 1197;
    static constexpr int IDC_REFRESH = 1198;
    static constexpr int IDC_MOBILE = 2663;
    static constexpr int IDC_SAVE_MOBILE = 1199;
    static constexpr int IDC_CANCEL_MOBILE = 1200;
    static constexpr int IDC_OWNER_MOBILE = 1201;
    static constexpr int IDC_TEST_SMS = 1202;
    static constexpr int IDC_SAVE = 1543;
    static constexpr int IDC_ORDERS = 1544;
    static constexpr UINT_PTR kCountTimer = 1;
    static constexpr UINT WM_COUNT_DONE = 0x0400 + 360;

    // The account site's page opened with the account's sign-on: the main
    // window's, installed by the shell.
    using OpenAccountPage = std::function<void(const CString& strUrl)>;
    static void SetAccountPageOpener(OpenAccountPage opener);

    explicit CSetMobMsg(CWnd* pParent = nullptr);
    ~CSetMobMsg() override;

    // The remaining count as other screens show it before "条"; " " when it
    // cannot be had (no account, no service). Blocks for at most the count
    // request's limit.
    CString GetSmsBalanceText();
    int ReadSwitch(CString strKey);
    BOOL WriteSwitch(CString strKey, CString strValue);
    BOOL SaveOwnerMobile(CString strMobile);
    void LoadSwitches();
    void LayoutControls();

    int ViewMode() const { return m_nViewMode; }
    int SwitchValue(int nIndex) const { return m_nSwitch[nIndex]; }
    CPPToolTip& Tooltip() { return m_tooltip; }

    afx_msg void OnEditOwnerMobile();
    afx_msg void OnSaveOwnerMobile();
    afx_msg void OnCancelOwnerMobile();
    afx_msg void OnShopReportCheck();
    afx_msg void OnMemoRemindCheck();
    afx_msg void OnBackupRemindCheck();
    afx_msg void OnDebtRemindCheck();
    afx_msg void OnSaveSwitches();
    afx_msg void OnSendHistory();
    afx_msg void OnRefreshBalance();
    afx_msg void OnSwitchAccount();
    afx_msg void OnViewOrderHistory();
    // The test message to the owner's mobile; its button stays hidden, so nothing on screen starts it.
    afx_msg void OnSendTestSms();
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnDestroy();

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnCountDone(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    // The settings centre's status note (8801) with its outcome.
    virtual void Notify(const char16_t* text, BOOL bSucceeded);
    // The browser; a test records the address instead.
    virtual void OpenAddress(const CString& strUrl);
    // The online-account dialog on its sign-in page: TRUE when it succeeded and
    // an account is signed in afterwards.
    virtual BOOL SignIn();

private:
    void ToggleSwitch(int nIndex);
    static CString AccountName();

    CSkinBtn m_btnUserLabel;
    CSkinBtn m_btnAccount;
    CSkinBtn m_btnSwitchAccount;
    CSkinBtn m_btnBalanceLabel;
    CSkinBtn m_btnCount;
    CSkinBtn m_btnHistory;
    CSkinBtn m_btnRefresh;
    CNumberEdit m_editMobile;
    CSkinBtn m_btnSaveMobile;
    CSkinBtn m_btnCancelMobile;
    CSkinBtn m_btnOwnerMobile;
    CSkinBtn m_btnTestSms;
    CGrapChexBox m_chkSwitch[4];
    CSkinBtn m_btnNote[4];
    CSkinBtn m_btnSave;
    CSkinBtn m_btnOrders;
    CPPToolTip m_tooltip;
    CVantorWTS m_wts;
    CSkinImage* m_pImgBack = nullptr;
    CSkinImage* m_pImgStrip = nullptr;

    int m_nViewMode = 0;
    int m_nSwitch[4] = {0, 0, 0, 0};
    CString m_strContact;
    CDialogWorker<int> m_countWorker;
};
