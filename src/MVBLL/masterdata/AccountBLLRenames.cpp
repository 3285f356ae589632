// Renames of partners and products in journal rows: stand-ins that write
// nothing yet and answer success (0 rows changed).
#include <MVBLL/AccountBLL.h>

int CAccountBLL::UpdateBillComName(CppSQLite3DB&, int, CString, CString, CString&) { return 0; }
int CAccountBLL::UpdateBillProName(CppSQLite3DB&, int, CString, CString, CString&) { return 0; }
