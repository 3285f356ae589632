// (Placeholder until the delivery state is written.)
#include <MVBLL/OrderSaleBLL.h>

#include <platform/CppSQLite3.h>

int COrderSaleBLL::UpdateOrderSendCount(CppSQLite3DB&, int, int, int) { return 0; }
int COrderSaleBLL::UpdateOrderBillStatus(CppSQLite3DB&, int, int, CString&) { return -1; }
int COrderSaleBLL::GetOrderBillStatus(CppSQLite3DB&, int, int) { return 0; }
int COrderSaleBLL::UpdateOrderBillItemStatus(CppSQLite3DB&, int, int, int, int) { return 0; }
CppSQLite3Query COrderSaleBLL::GetOrderSend(CppSQLite3DB&, int, CString&) { return CppSQLite3Query(); }
int COrderSaleBLL::SaleOrderIsPush(CppSQLite3DB&, int, CString&) { return 0; }
