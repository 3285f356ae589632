// CProdListDlg: the category tree (stub, to be written).
#include "products/ProdListDlg.h"

void CProdListDlg::InitTypeTree() {}
void CProdListDlg::RebuildTypeTree() {}
void CProdListDlg::FillProductType(HTREEITEM, int) {}
void CProdListDlg::ShowHelpTip(const CString&) {}
void CProdListDlg::OnRclickTypeTree(NMHDR*, LRESULT* pResult) { *pResult = 0; }
void CProdListDlg::OnSelchangedTypeTree(NMHDR*, LRESULT* pResult) { *pResult = 0; }
void CProdListDlg::OnAddType() {}
void CProdListDlg::OnModifyType() {}
void CProdListDlg::OnDeleteType() {}
