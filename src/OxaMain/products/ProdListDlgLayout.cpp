// CProdListDlg: layout and painting (stub, to be written).
#include "products/ProdListDlg.h"

void CProdListDlg::LayoutControls() {}
void CProdListDlg::ShowEditPanel(BOOL) {}
void CProdListDlg::OnSize(UINT nType, int cx, int cy) { CDialog::OnSize(nType, cx, cy); }
void CProdListDlg::OnPaint() { CPaintDC dc(this); }
BOOL CProdListDlg::OnEraseBkgnd(CDC*) { return TRUE; }
