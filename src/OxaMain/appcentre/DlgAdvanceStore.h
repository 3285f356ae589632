// CDlgAdvanceStore: the page of the value-added services (dialog 108, an empty
// child): it shows one service's page at a time, chosen by name — the
// print-template service, phone data sync or cloud sync. Each service page is
// made the first time it is asked for and lives as long as the host; every
// time a page comes to the front its function number is counted.
#pragma once

#include <platform/CString.h>
#include <platform/afxwin.h>

class CDlgAdvancePrintMode;
class CMobDataSyncMain;
class CDlgUpLoadMain;

class CDlgAdvanceStore : public CDialog {
  public:
    enum { IDD = 108 };

    CDlgAdvanceStore(CString strService, CWnd* pParent = nullptr);
    ~CDlgAdvanceStore() override;

    BOOL OnInitDialog() override;
    // Brings the page of that service to the front (a name outside the three shows nothing new).
    void OpenService(CString strService);

    CString m_strService;
    CDlgAdvancePrintMode* m_pPrintMode = nullptr;
    CMobDataSyncMain* m_pMobDataSync = nullptr;
    CDlgUpLoadMain* m_pUpLoad = nullptr;
    CWnd* m_pShown = nullptr;
    HWND m_hLastFront = nullptr;

  protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    // Where a brought-forward page's use is counted; a test may take it over.
    virtual void CountUse(const CString& strFunNo);

  private:
    void LayoutPages();
    // Makes the page when needed, then brings it to the front; false when the
    // page was in front already (nothing counted, no repaint).
    template <class Page> bool Bring(Page*& pPage, UINT nTemplate, const char16_t* funNo);
};
