// CProdListDlg: import, export, printing, the stock report and pictures, not provided yet (stub, to be written).
#include "products/ProdListDlg.h"

BOOL CProdListDlg::EnsureLocalPicture(int, const CString&, const CString&, const CString&, const CString&) { return FALSE; }
BOOL CProdListDlg::LoadPanelPicture(int) { return FALSE; }
BOOL CProdListDlg::SaveProductPicture(int) { return FALSE; }
BOOL CProdListDlg::DeleteProductPicture(int) { return FALSE; }
BOOL CProdListDlg::SetProductPicture(int, const CString&) { return FALSE; }
CString CProdListDlg::LocalPictureFile(int) const { return {}; }
void CProdListDlg::OnImport() {}
void CProdListDlg::OnExport() {}
void CProdListDlg::OnPrint() {}
void CProdListDlg::OnPreview() {}
void CProdListDlg::OnStockReport() {}
void CProdListDlg::OnImportPicture() {}
void CProdListDlg::OnDeletePicture() {}
