// (Placeholder until the product removal is built.)
#include <MVBLL/ProductsBLL.h>

#include <platform/CppSQLite3.h>

bool CProductsBLL::IsDeletable(CppSQLite3DB&, int) { return false; }
int CProductsBLL::DeleteProducts(CppSQLite3DB&, int) { return 0; }
int CProductsBLL::DisableProduct(CppSQLite3DB&, int) { return 0; }
int CProductsBLL::EnableProduct(CppSQLite3DB&, int) { return 1; }
