// Deleting a sale order takes its deposit back out of the journal, the account
// and the customer's arrears, queues its rows for upload and unlinks the sales
// bills made from it; a change is that deletion and a new save in one unit,
// the sales bills then linked to the new order.
#include <MVBLL/AccInfoBLL.h>
#include <MVBLL/AccountBLL.h>
#include <MVBLL/BoundText.h>
#include <MVBLL/ChangeTracking.h>
#include <MVBLL/CustomerBLL.h>
#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/Statements.h>

#include "OrderLineRules.h"
#include "OrderSaleSteps.h"

#include <vector>

using namespace mvbll::orders;

namespace {

struct StoredOrder {
    CString billCode;
    double deposit = 0;
    int companyId = 0;
    CString billDate;
    int acctId = 0;
    CString acctName;
};

// false when no order has the id.
bool ReadOrder(mvbll::Statements& st, int saleOrderId, StoredOrder& order)
{
    CppSQLite3Query row = st.Query(u"SELECT BillCode, CAST(GetAmount AS REAL), CompanyID, BillDate, SettleAcctID, "
                                   u"SettleAcctName FROM SaleOrderBills WHERE SaleOrderID = ?",
                                   saleOrderId);
    if (row.eof())
        return false;
    order = {row.getStringField(0), row.getFloatField(1), row.getIntField(2), row.getStringField(3),
             row.getIntField(4),    row.getStringField(5)};
    return true;
}

// The deposit back out of the journal, the account and the customer's arrears.
int TakeBackDeposit(CppSQLite3DB& db, const StoredOrder& order, CString& message)
{
    const CString failed = u"删除订单失败 单据编号:" + order.billCode;
    if (CAccountBLL().UpdateAccountBySaleOrder(db, order.acctName, order.acctId, order.billDate,
                                               mvbll::AmountText(-order.deposit), message) < 0 ||
        !message.IsEmpty())
        return Fail(message, message.IsEmpty() ? failed : message);
    if (order.deposit != 0 && CAccInfoBLL().UpdateBaseAccount(db, order.acctName, order.deposit, message, 1) != 0)
        return Fail(message, message.IsEmpty() ? failed : message);
    CCustomerBLL partners;
    CppSQLite3Query partner = partners.QueryCompanyByID(db, order.companyId, message);
    if (partner.isNull())
        return Fail(message, message.IsEmpty() ? failed : message);
    const int type = partner.eof() ? 1 : partner.getIntField(u"CompanyType", 1);
    partner.finalize();
    const double amount = type == 2 ? order.deposit : -order.deposit;
    if (partners.DecCurrentAmount(db, order.companyId, amount, message) < 1 || !message.IsEmpty())
        return Fail(message, message.IsEmpty() ? failed : message);
    return 1;
}

} // namespace

int COrderSaleBLL::DeleteBillByID(CppSQLite3DB& db, int saleOrderId, CString& message)
{
    return OrderUnit(db, u"DeleteBillByID", 1, message, [&]() -> int {
        mvbll::Statements st(db);
        StoredOrder order;
        if (!ReadOrder(st, saleOrderId, order))
            return Fail(message, u"读取单据数据失败");
        message.Empty();
        if (TakeBackDeposit(db, order, message) < 0)
            return -1;

        mvbll::QueueDeletionsOf(db, mvbll::QueueTable::SaleOrderBillItems,
                                u"SELECT SaleOrderItemID FROM SaleOrderBillItems WHERE SaleOrderID = ? "
                                u"ORDER BY SaleOrderItemID",
                                saleOrderId);
        mvbll::QueueDeletion(db, mvbll::QueueTable::SaleOrderBills, saleOrderId);
        // The sales bills made from it no longer point to a removed order.
        st.Dml(CString(u"UPDATE SaleBills SET SaleOrderID = 0, SaleOrderCode = '', IsSend = 0 WHERE ") +
                   kMadeFromOrder,
               saleOrderId, order.billCode);
        st.Dml(u"DELETE FROM SaleOrderBillItems WHERE SaleOrderID = ?", saleOrderId);
        st.Dml(u"DELETE FROM SaleOrderBills WHERE SaleOrderID = ?", saleOrderId);
        message.Empty();
        return 1;
    });
}

int COrderSaleBLL::UpdateBillByID(CppSQLite3DB& db, int saleOrderId, CString billCode, CString billType,
                                  CString acctName, CString billDate, CString customerName, CString billAmount,
                                  CString dueAmount, CString unused, CString getAmount, CString remark,
                                  BillLineRows rows, int count, CString userName, CString& message)
{
    if (const CString problem = LineTableProblem(rows, count); !problem.IsEmpty())
        return Fail(message, problem);

    return OrderUnit(db, u"UpdateBillByID", 1, message, [&]() -> int {
        mvbll::Statements st(db);
        // The bills made from the old order, read before its deletion unlinks them:
        // by its stored number, which the number argument need not repeat.
        std::vector<int> bills;
        const CString oldCode =
            st.ScalarText(u"SELECT BillCode FROM SaleOrderBills WHERE SaleOrderID = ?", saleOrderId);
        for (CppSQLite3Query q = st.Query(CString(u"SELECT SaleID FROM SaleBills WHERE ") + kMadeFromOrder +
                                              u" ORDER BY SaleID",
                                          saleOrderId, oldCode);
             !q.eof(); q.nextRow())
            bills.push_back(q.getIntField(0));

        if (DeleteBillByID(db, saleOrderId, message) < 0)
            return -1;
        const int newId = InsertBill(db, billCode, acctName, billDate, customerName, billAmount, dueAmount, unused,
                                     getAmount, remark, std::move(rows), count, userName, message, billType);
        if (newId < 1)
            return newId;
        for (const int saleId : bills) {
            if (UpdateOrderSendCount(db, newId, saleId, 0) != 1) {
                CString text;
                text.Format(u"销售单[%d]关联订单失败!", saleId);
                return Fail(message, text, true);
            }
        }
        message.Empty();
        return newId;
    });
}
