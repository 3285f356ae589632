// CProdStockMainDlg: the two stock pages, and one product's statistics asked by the product list.
#include "stock/ProdStockMainDlg.h"

#include "stock/CostItemListDlg.h"
#include "stock/CostListDlg.h"

namespace {

// Registered during static initialisation, so the host's template is already known under this IDD
// when a dialog is constructed.
const platform::DialogTemplateRegistrar g_prodStockMainTemplate(CProdStockMainDlg::IDD, CReportHostDlg::HostTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CProdStockMainDlg, CReportHostDlg)
ON_MESSAGE(CProdStockMainDlg::WM_SHOW_PRODUCT_STOCK, &CProdStockMainDlg::OnShowProductStock)
END_MESSAGE_MAP()

CProdStockMainDlg::CProdStockMainDlg(CWnd* pParent) : CReportHostDlg(IDD, pParent) {}

CCostListDlg* CProdStockMainDlg::ReportPage() const
{
    // The cast is unchecked; it holds because OnInitDialog makes the report as a CCostListDlg.
    // Null stays null.
    return static_cast<CCostListDlg*>(HostedReport());
}

CCostItemListDlg* CProdStockMainDlg::LedgerPage() const
{
    return static_cast<CCostItemListDlg*>(HostedLedger());
}

BOOL CProdStockMainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The ledger comes first because the report is given a pointer to it.
    CCostItemListDlg* pLedger = MakeLedger<CCostItemListDlg>(nullptr);
    MakeReport<CCostListDlg>(nullptr, pLedger);
    ShowReportFirst();
    return TRUE;
}

void CProdStockMainDlg::OnPageShown(bool bLedger)
{
    if (!bLedger && ReportPage() != nullptr && ReportPage()->GetSafeHwnd() != nullptr)
        ReportPage()->Refresh();
}

LRESULT CProdStockMainDlg::OnShowProductStock(WPARAM, LPARAM lParam)
{
    // The pointer is read during the call only, so the sender must keep the name alive until the
    // message returns.
    const auto* pName = reinterpret_cast<const char16_t*>(lParam);
    CCostListDlg* pReport = ReportPage();
    // Without a name or a report window nothing is queried; the result is 1 either way.
    if (pName == nullptr || pReport == nullptr || pReport->GetSafeHwnd() == nullptr)
        return 1;
    pReport->m_editProduct.SetWindowText(pName);
    UpdateData(TRUE);
    pReport->Requery();
    return 1;
}
