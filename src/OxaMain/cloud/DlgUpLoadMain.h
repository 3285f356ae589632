// The cloud-sync service's container: the account page while the store is tied
// to no network account, the cloud-sync page once it is. The account page asks
// for the switch with message 2126 (wParam 2, lParam the net id as CString*).
// Each page is made at most once and lives as long as the container.
#pragma once

#include <platform/afxwin.h>

#include <memory>

class CDlgUpLoadOne;
class CDlgUpLoadThree;

class CDlgUpLoadMain : public CDialog {
  public:
    enum { IDD = 372 };
    static constexpr UINT WM_SWITCH_PAGE = 2126;
    static constexpr WPARAM PAGE_CLOUD_SYNC = 2;

    explicit CDlgUpLoadMain(CWnd* pParent = nullptr);
    ~CDlgUpLoadMain() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void ShowCurrentPage();

    CDlgUpLoadOne* AccountPage() const { return m_pAccount.get(); }
    CDlgUpLoadThree* CloudSyncPage() const { return m_pCloudSync.get(); }
    HWND CurrentPage() const { return m_hCurrent; }

  protected:
    // Made when first needed; null when the window could not be made.
    CDlgUpLoadThree* EnsureCloudSyncPage();
    CDlgUpLoadOne* EnsureAccountPage();

    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnSwitchPage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    std::unique_ptr<CDlgUpLoadOne> m_pAccount;
    std::unique_ptr<CDlgUpLoadThree> m_pCloudSync;
    HWND m_hCurrent = nullptr;
    HWND m_hShown = nullptr;
};
