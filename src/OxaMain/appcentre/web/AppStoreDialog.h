// CAppStoreDialog: the page "应用商店" of the tab strip (dialog 104). It hosts
// the store control and answers its two events: whether an app is installed,
// and an app to add, which goes into the app list and is announced to the app
// centre (message 2049). The icon of an added app is fetched on a worker; the
// add itself runs on the window's thread when it is in.
#pragma once

#include "appcentre/web/MVAppStoreCtrl1.h"
#include "framework/DialogWorker.h"

#include <platform/CString.h>
#include <platform/afxwin.h>

class CAppStoreDialog : public CDialog {
  public:
    enum { IDD = 104 };
    static constexpr int IDC_STORE = 2598;
    // The icon of an app to add has been fetched (or failed).
    static constexpr UINT WM_ICON_FETCHED = WM_USER + 104;

    explicit CAppStoreDialog(CWnd* pParent = nullptr);
    ~CAppStoreDialog() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Event 1 and event 2 of the control.
    void OnInstalledQuery(const CString& strCode, int* pAnswer);
    void OnAddApp(const CString& strData, const CString& strIconPath);

    CMVAppStoreCtrl1 m_ctrlStore;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnIconFetched(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    // The adds waiting for their icons, one fetch at a time, in order.
    struct PendingAdd {
        CString strData;
        CString strIconAddress;
    };
    struct Fetched {
        CString strData;
        CString strIconPath; // empty when no icon came
    };
    void StartNextFetch();
    CDialogWorker<Fetched> m_worker;
    std::vector<PendingAdd> m_pending;
    bool m_bFetching = false;
    CString m_strTempFolder;
};
