// The ledger of one partner behind a line of the receivables or payables report
// (CRecItemListDlg, dialog 150; CPayItemListDlg, dialog 149): the report page
// hands it the period, its partners in row order and the position, then asks
// the host to show it.
#pragma once

#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/afxwin.h>

class CPartnerLedgerDlg : public CDialog {
  public:
    CPartnerLedgerDlg(UINT nIDTemplate, CWnd* pParent);
    ~CPartnerLedgerDlg() override;

    // Enables both partner buttons when the list holds more than one partner, else disables both.
    void UpdateNavigationButtons();
    // One partner's ledger for a period: dates as "%d-%02d-%02d", the name (the second one is read),
    // the balance text to start from and the partner id as decimal text.
    void LoadLedger(CString strFrom, CString strTo, CString strName, CString strName2, CString strBalance,
                    CString strId);

    // ---- handed over by the report page ----
    CString m_strPeriod = u"本月";   // the period edit's text
    CArray<int, int> m_partnerIds;   // the report's partners, in row order
    int m_nPosition = 0;             // index of the shown partner in m_partnerIds
};

class CRecItemListDlg final : public CPartnerLedgerDlg {
  public:
    enum { IDD = 150 };
    explicit CRecItemListDlg(CWnd* pParent = nullptr);
};

class CPayItemListDlg final : public CPartnerLedgerDlg {
  public:
    enum { IDD = 149 };
    explicit CPayItemListDlg(CWnd* pParent = nullptr);
};
