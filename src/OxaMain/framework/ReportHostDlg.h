// CReportHostDlg: a tab page that holds a report page and the ledger page behind
// its lines on top of each other and shows one at a time. The report asks for
// the ledger with message 1134 (lParam 1), the ledger for the way back (lParam
// 0). The host owns both pages; it paints nothing of its own and keeps the keys
// that reach it (Tab hands the focus to the report page).
#pragma once

#include <platform/afxwin.h>
#include <platform/mfc/DialogTemplate.h>

#include <utility>

class CReportHostDlg : public CDialog {
  public:
    static constexpr int IDC_MARKER = 1192;
    static constexpr UINT WM_SHOW_PAGE = 0x46E; // lParam 0 the report, else the ledger

    CReportHostDlg(UINT nIDTemplate, CWnd* pParent);
    ~CReportHostDlg() override;

    // The host's dialog: one invisible button that tells that its controls exist.
    static platform::DialogTemplate HostTemplate();

    CDialog* HostedReport() const { return m_pReportPage; }
    CDialog* HostedLedger() const { return m_pLedgerPage; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg LRESULT OnShowPage(WPARAM wParam, LPARAM lParam);

  protected:
    // A page of Page made of args and created from its template as the host's child; null (and freed)
    // when it cannot be made. The ledger first, hidden; then the report, which may take the ledger.
    template <class Page, class... Args> Page* MakeLedger(Args&&... args)
    {
        return Adopt(m_pLedgerPage, new Page(std::forward<Args>(args)...), Page::IDD);
    }
    template <class Page, class... Args> Page* MakeReport(Args&&... args)
    {
        return Adopt(m_pReportPage, new Page(std::forward<Args>(args)...), Page::IDD);
    }
    // The report shown, the ledger hidden, both over the host.
    void ShowReportFirst();
    // After 1134 has shown a page: the shown one takes the focus.
    virtual void OnPageShown(bool bLedger);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

  private:
    template <class Page> Page* Adopt(CDialog*& pSlot, Page* pPage, UINT nTemplate)
    {
        if (!pPage->Create(nTemplate, this)) {
            delete pPage;
            return nullptr;
        }
        pSlot = pPage;
        return pPage;
    }
    void LayoutPages();
    void FreePages();

    CDialog* m_pReportPage = nullptr;
    CDialog* m_pLedgerPage = nullptr;
};
