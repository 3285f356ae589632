// CPartnerListDlg: import, export and printing. The work is the transfer
// functions'; the page hands them what it shows.
#include "partners/PartnerListDlg.h"

#include "partners/PartnerTransfer.h"

// The view points into this page (its kind, window and progress label), so it must not outlive the
// page; the texts are copies. The casts are needed because a const method hands out non-const
// pointers.
PartnerListView CPartnerListDlg::MakeView() const
{
    PartnerListView view;
    view.pKind = &m_kind;
    view.pPage = const_cast<CPartnerListDlg*>(this);
    view.hListGrid = ListGrid();
    view.pProgressLabel = const_cast<CMyStatic*>(&m_lblProgress);
    view.strFilter = m_strFilter;
    view.strSearchCue = m_strSearchCue;
    view.bShowZeroBalance = m_bShowZeroBalance;
    return view;
}

void CPartnerListDlg::OnImport()
{
    if (partners::ImportPartners(MakeView()))
        OnFind();
}

void CPartnerListDlg::OnExport()
{
    partners::ExportPartners(MakeView());
}

void CPartnerListDlg::OnPrint()
{
    PrintList(2);
}

void CPartnerListDlg::OnPreview()
{
    PrintList(4);
}

// Each call builds a new view, so print and preview use the current filter and zero-balance
// setting.
void CPartnerListDlg::PrintList(int nAction)
{
    partners::PrintPartnerList(MakeView(), nAction);
}

BOOL CPartnerListDlg::FillPrintVariables(PrintVariableMap& vars, int& nEntryCount)
{
    return partners::FillPartnerPrintVariables(MakeView(), vars, nEntryCount);
}
