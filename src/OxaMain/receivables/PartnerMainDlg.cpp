// CRecMainDlg and CPayMainDlg: their templates and their pages.
#include "receivables/PartnerMainDlg.h"

namespace {

const platform::DialogTemplateRegistrar g_recMainTemplate(CRecMainDlg::IDD, CReportHostDlg::HostTemplate());
const platform::DialogTemplateRegistrar g_payMainTemplate(CPayMainDlg::IDD, CReportHostDlg::HostTemplate());

} // namespace

CRecMainDlg::CRecMainDlg(CWnd* pParent) : CPartnerMainDlg(IDD, pParent) {}

BOOL CRecMainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The ledger type comes first and the report second; the report's constructor takes the
    // finished ledger, so the two cannot trade places.
    OpenPages<CRecItemListDlg, CRecListDlg>();
    return TRUE;
}

CPayMainDlg::CPayMainDlg(CWnd* pParent) : CPartnerMainDlg(IDD, pParent) {}

BOOL CPayMainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Same opening as the receivables host, with both page types from the payables side; a mixed
    // pair would still compile.
    OpenPages<CPayItemListDlg, CPayListDlg>();
    return TRUE;
}
