// (Placeholder until the cost run is written.)
#include <MVBLL/StocksBLL.h>

int CStocksBLL::CaculateCost(CppSQLite3DB&) { return -1; }
