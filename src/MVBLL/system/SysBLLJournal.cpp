// The change journal. (Placeholder until the journal is written.)
#include <MVBLL/SysBLL.h>

int CSysBLL::AddOperateData(CppSQLite3DB&, CString, CString, CString, CString) { return 1; }
