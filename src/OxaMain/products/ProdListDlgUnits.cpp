// CProdListDlg: the panel's units (stub, to be written).
#include "products/ProdListDlg.h"

void CProdListDlg::RefreshAuxUnitLock() {}
void CProdListDlg::OpenUnitDropDown(int, BOOL) {}
void CProdListDlg::OnMainUnitButton() {}
void CProdListDlg::OnAuxUnitButton() {}
void CProdListDlg::OnMainUnitChange() {}
void CProdListDlg::OnMainUnitSetFocus() {}
void CProdListDlg::OnMainUnitKillFocus() {}
void CProdListDlg::OnAuxUnitChange() {}
void CProdListDlg::OnAuxUnitSetFocus() {}
void CProdListDlg::OnAuxUnitKillFocus() {}
void CProdListDlg::OnRatioSetFocus() {}
void CProdListDlg::OnRatioChange() {}
void CProdListDlg::OnRatioKillFocus() {}
