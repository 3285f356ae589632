// CProdListDlg: actions on grid rows (stub, to be written).
#include "products/ProdListDlg.h"

BOOL CProdListDlg::DeleteActiveProduct(long) { return FALSE; }
BOOL CProdListDlg::DeleteCheckedProduct(long) { return FALSE; }
void CProdListDlg::ShowRowTip(const CString&) {}
void CProdListDlg::OnGridButtonClick() {}
void CProdListDlg::OnGridDblClick() {}
void CProdListDlg::OnBatchDelete() {}
void CProdListDlg::OnChangeCategory() {}
void CProdListDlg::OnSelectAll() {}
