// Placeholder until the ledger is built: the window comes up empty.
#include "receivables/PartnerLedgerDlg.h"

#include "framework/PageTemplate.h"

namespace {
const platform::DialogTemplateRegistrar g_recLedger(CRecItemListDlg::IDD, pagetemplate::Page());
const platform::DialogTemplateRegistrar g_payLedger(CPayItemListDlg::IDD, pagetemplate::Page());
} // namespace

CPartnerLedgerDlg::CPartnerLedgerDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}
CPartnerLedgerDlg::~CPartnerLedgerDlg() = default;
void CPartnerLedgerDlg::UpdateNavigationButtons() {}
void CPartnerLedgerDlg::LoadLedger(CString, CString, CString, CString, CString, CString) {}
CRecItemListDlg::CRecItemListDlg(CWnd* pParent) : CPartnerLedgerDlg(IDD, pParent) {}
CPayItemListDlg::CPayItemListDlg(CWnd* pParent) : CPartnerLedgerDlg(IDD, pParent) {}
