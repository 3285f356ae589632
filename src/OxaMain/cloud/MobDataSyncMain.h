// The phone-sync host (dialog 355): a frameless child that makes the phone-sync
// page inside itself and stretches it over its client area.
#pragma once

#include <platform/afxwin.h>

#include <memory>

class CMobDataSyncUseDlg;
class CSkinImage;

class CMobDataSyncMain : public CDialog {
  public:
    enum { IDD = 355 };

    explicit CMobDataSyncMain(CWnd* pParent = nullptr);
    ~CMobDataSyncMain() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Hides the page shown before, fits the target page to the client area and shows it.
    void ShowCurrentPage();

    CMobDataSyncUseDlg* Page() const { return m_pPage.get(); }

  protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    std::unique_ptr<CMobDataSyncUseDlg> m_pPage;
    CWnd* m_pTarget = nullptr;
    CWnd* m_pCurrent = nullptr;
    CSkinImage* m_pBottom = nullptr; // the skin cache's
};
