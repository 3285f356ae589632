// CRecMainDlg (应收欠款报告, dialog 277) and CPayMainDlg (应付欠款报告, dialog
// 278): the host pages of the receivables and the payables report. Each makes
// its partner ledger first, hidden, then its report page with the ledger, and
// shows one at a time (framework/ReportHostDlg.h).
#pragma once

#include "framework/ReportHostDlg.h"
#include "receivables/PartnerLedgerDlg.h"
#include "receivables/PartnerReportDlg.h"

// What the two hosts share: their opening, with the page the report names taking the focus.
class CPartnerMainDlg : public CReportHostDlg {
  protected:
    using CReportHostDlg::CReportHostDlg;

    template <class Ledger, class Report> void OpenPages()
    {
        Ledger* pLedger = MakeLedger<Ledger>(nullptr);
        Report* pReport = MakeReport<Report>(nullptr, pLedger);
        ShowReportFirst();
        if (pReport != nullptr)
            pReport->TakeHostFocus();
    }
};

class CRecMainDlg final : public CPartnerMainDlg {
  public:
    enum { IDD = 277 };
    explicit CRecMainDlg(CWnd* pParent = nullptr);
    CRecListDlg* ReportPage() const { return static_cast<CRecListDlg*>(HostedReport()); }
    CRecItemListDlg* LedgerPage() const { return static_cast<CRecItemListDlg*>(HostedLedger()); }

  protected:
    BOOL OnInitDialog() override;
};

class CPayMainDlg final : public CPartnerMainDlg {
  public:
    enum { IDD = 278 };
    explicit CPayMainDlg(CWnd* pParent = nullptr);
    CPayListDlg* ReportPage() const { return static_cast<CPayListDlg*>(HostedReport()); }
    CPayItemListDlg* LedgerPage() const { return static_cast<CPayItemListDlg*>(HostedLedger()); }

  protected:
    BOOL OnInitDialog() override;
};
