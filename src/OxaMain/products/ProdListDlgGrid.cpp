// CProdListDlg: loading, paging and searching the grid (stub, to be written).
#include "products/ProdListDlg.h"

void CProdListDlg::LoadProductPage(CString) {}
void CProdListDlg::ShowSearchPicker() {}
CString CProdListDlg::SearchTextOrEmpty() const { return {}; }
void CProdListDlg::OnSearchChange() {}
void CProdListDlg::OnSearchKillFocus() {}
void CProdListDlg::OnSearchDropDown() {}
void CProdListDlg::OnFind() {}
void CProdListDlg::OnHideZeroStock() {}
void CProdListDlg::OnFirstPage() {}
void CProdListDlg::OnPrevPage() {}
void CProdListDlg::OnNextPage() {}
void CProdListDlg::OnLastPage() {}
void CProdListDlg::OnTreeKillFocus(NMHDR*, LRESULT* pResult) { *pResult = 0; }
void CProdListDlg::OnLButtonUp(UINT nFlags, CPoint point) { CDialog::OnLButtonUp(nFlags, point); }
