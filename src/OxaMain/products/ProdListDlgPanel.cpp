// CProdListDlg: the edit panel (stub, to be written).
#include "products/ProdListDlg.h"

void CProdListDlg::ShowProductInPanel(long) {}
BOOL CProdListDlg::SaveProduct() { return FALSE; }
void CProdListDlg::ShowCheckBalloon(int, const CString&, const CString&) {}
void CProdListDlg::OnNewProduct() {}
void CProdListDlg::OnSaveProduct() {}
void CProdListDlg::OnCancelEdit() {}
void CProdListDlg::OnCategoryEditFocus() {}
void CProdListDlg::OnPickCategory() {}
void CProdListDlg::OnTargetCategoryEditFocus() {}
void CProdListDlg::OnPickTargetCategory() {}
