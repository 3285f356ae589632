// The phone-sync page (dialog 357): the sync button and its forced twin, the
// last sync time, the tip strip and the row that texts the phone app's download
// address to a mobile number. The version question, the uploads and the SMS run
// on the page's worker; the answers come back as messages, so the window never
// waits on the network. Timers 10, 20 and 30 show and clear the tip and end the
// pause after a successful sync.
#pragma once

#include "cloud/OpearteData.h"
#include "cloud/PhoneSyncRules.h"
#include "framework/DialogWorker.h"

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/NumberEdit.h>
#include <Widgetry/SkinBtn.h>

#include <platform/afxwin.h>

class CSkinImage;

class CMobDataSyncUseDlg : public CDialog {
  public:
    enum { IDD = 357 };
    static constexpr int IDC_SYNC = 2431;
    static constexpr int IDC_FORCE_SYNC = 2606;
    static constexpr int IDC_AUTO_SYNC = 2607;
    static constexpr int IDC_UNUSED_CHECK = 2608;
    static constexpr int IDC_UNUSED_LINK = 2609;
    static constexpr int IDC_SHOW_LINK = 2610;
    static constexpr int IDC_SEND_LINK = 2611;
    static constexpr int IDC_PHONE = 2612;
    static constexpr int IDC_CANCEL_LINK = 1535;
    // The worker's answers.
    static constexpr UINT WM_SYNC_DONE = WM_USER + 357;
    static constexpr UINT WM_SMS_DONE = WM_USER + 358;
    static constexpr UINT_PTR kTipShowTimer = 10;
    static constexpr UINT_PTR kTipClearTimer = 20;
    static constexpr UINT_PTR kPauseTimer = 30;

    static constexpr const char16_t* kTipPause = u"您刚刚已经成功同步了数据，请稍等一会在进行操作。";
    static constexpr const char16_t* kTipFailed = u"同步出错，可能是网络不通或网络不稳定引起，请稍后重试!";
    static constexpr const char16_t* kTipDone = u"数据已经成功同步，手机端可以查看了！";

    explicit CMobDataSyncUseDlg(CWnd* pParent = nullptr);
    ~CMobDataSyncUseDlg() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void OnSync();
    void OnForceSync();
    void OnAutoSync();
    void OnShowLinkEntry();
    void OnCancelLinkEntry();
    void OnSendLink();
    void ShowTip(const CString& strTip);
    void InitSyncUser();
    void PaintPage(CDC& dc, int nWidth, int nHeight);
    // A sync or an SMS is on the worker; its answer has not come back yet.
    bool IsBusy() const { return m_bBusy; }
    bool TipShown() const { return m_bTipShown; }
    const CString& TipText() const { return m_strTip; }
    bool JustSynced() const { return m_bJustSynced; }
    int LinkMode() const { return m_nLinkMode; }

    // What a run on the worker found.
    struct SyncRun {
        phonesync::VersionAction action = phonesync::VersionAction::Fail;
        bool bUploaded = false; // an upload was made and accepted
        bool bAsked = false;    // the owner agreed to replace the service's copy
    };
    struct SmsRun {
        BOOL bSent = FALSE;
        CString strResult;
    };

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnSyncDone(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSmsDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void LayoutControls();
    void PlaceLinkRow();
    // Starts the worker on the version question (and the upload it asks for), or
    // on the full upload the owner agreed to.
    void StartSync(bool bAgreedFull);
    void FinishSync(const SyncRun& run);
    void RepaintBand(int nTop, int nBottom, BOOL bErase);

    CSkinBtn m_btnSync;
    CSkinBtn m_btnForceSync;
    CGrapChexBox m_chkAutoSync;
    CGrapChexBox m_chkUnused;
    CSkinBtn m_btnUnusedLink;
    CSkinBtn m_btnShowLink;
    CNumberEdit m_editPhone;
    CSkinBtn m_btnSendLink;
    CSkinBtn m_btnCancelLink;

    COpearteData m_sync;
    CSkinImage* m_pBottom = nullptr; // the pictures are the skin cache's
    CSkinImage* m_pAppleUser = nullptr;
    CSkinImage* m_pAppleLink = nullptr;
    CSkinImage* m_pAndroidUser = nullptr;
    CSkinImage* m_pAndroidLink = nullptr;

    CString m_strLastSync;
    int m_nLinkMode = 0; // 2 while the phone-number row is shown
    bool m_bTipShown = false;
    CString m_strTip;
    bool m_bJustSynced = false;
    bool m_bBusy = false; // a sync or an SMS is on the worker
    CDialogWorker<SyncRun> m_syncWorker;
    CDialogWorker<SmsRun> m_smsWorker;
};
