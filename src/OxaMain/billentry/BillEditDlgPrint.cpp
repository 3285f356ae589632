// CBillEditDlg: the bill on its print template.
#include "billentry/BillEditDlg.h"

void CBillEditDlg::PrintBill(int)
{
}

BOOL CBillEditDlg::BuildPrintVariables(PrintVariableMap&, int& nLines)
{
    nLines = 0;
    return FALSE;
}
