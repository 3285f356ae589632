// Saving a sale order: the customer, the account that took the deposit, the
// number, the header, its lines, then the deposit in the journal and the
// customer's arrears. One unit: a failed save leaves nothing behind.
#include <MVBLL/AccInfoBLL.h>
#include <MVBLL/AccountBLL.h>
#include <MVBLL/BillNumbering.h>
#include <MVBLL/BoundText.h>
#include <MVBLL/CustomerBLL.h>
#include <MVBLL/MoneyCents.h>
#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/Statements.h>

#include "OrderLineRules.h"
#include "OrderSaleSteps.h"
#include "BillAccount.h"

#include <platform/CRuntime.h>

#include <cmath>

using namespace mvbll::orders;

namespace {

// The caller sets the name; SettleCustomer fills in the id and code, and for an empty name all
// three.
struct Customer {
    long long id = 0;
    CString code;
    CString name;
};

// The named customer (any kind, the newest of the name), made or re-activated;
// an empty name is the retail customer. -1 with the message when there is none.
int SettleCustomer(mvbll::Statements& st, Customer& customer, double arrears, CString& message)
{
    CppSQLite3DB& db = st.db();
    if (customer.name.IsEmpty()) {
        // Arrears need a known debtor. With 100 due and 100 paid the difference is 0 and the
        // retail customer will do; with 60 paid, 40 stays open and the save is refused.
        if (!mvbll::IsZeroMoney(arrears))
            return Fail(message, u"该单存在欠款，必须选择一个确定的客户！");
        CppSQLite3Query retail =
            st.Query(u"SELECT CompanyID, CompanyCode, CompanyName FROM Companies WHERE IsSystem = 1 AND "
                     u"CompanyType = 1 AND CompanyName = '零售客户' ORDER BY CompanyID DESC LIMIT 1");
        if (retail.eof() || retail.getInt64Field(0) < 1)
            return Fail(message, u"初始化数据[默认客户资料不存在!]");
        customer.id = retail.getInt64Field(0);
        customer.code = retail.getStringField(1);
        customer.name = retail.getStringField(2);
    }
    // This runs for the retail name as well, so a newer partner of the same name takes its place.
    // A named customer goes in with id 0, which lets the test below see that none was found.
    customer.id = st.Scalar(customer.id, u"SELECT CompanyID FROM Companies WHERE CompanyName = ? "
                                         u"ORDER BY CompanyID DESC LIMIT 1",
                            customer.name);
    if (customer.id < 1) {
        st.Calling(u"CCustomerBLL::InsertCompany");
        customer.id = CCustomerBLL().InsertCompany(db, customer.name, 1, message);
    } else {
        // A stopped or deleted customer is taken up again.
        st.Dml(u"UPDATE Companies SET IsSend = 0, IsDisable = 0, IsDelete = 0 WHERE CompanyID = ?", customer.id);
    }
    // The text set here replaces whatever InsertCompany left in the message.
    if (customer.id < 1)
        return Fail(message, u"创建客户资料失败");
    // Read again by the final id, because the row may have just been made or may differ from the
    // retail row read above.
    CppSQLite3Query row = st.Query(u"SELECT CompanyCode FROM Companies WHERE CompanyID = ?", customer.id);
    if (row.eof())
        return Fail(message, u"读取初始化客户资料数据失败！");
    customer.code = row.getStringField(0);
    return 1;
}


} // namespace

// Answers the new SaleOrderID, or a value below 1 on failure, which makes OrderUnit roll
// everything back. UpdateBillByID also calls it inside its own unit, after deleting the old order.
int COrderSaleBLL::InsertBill(CppSQLite3DB& db, CString billCode, CString acctName, CString billDate,
                              CString customerName, CString billAmount, CString dueAmount, CString /*unused*/,
                              CString getAmount, CString remark, BillLineRows rows, int count,
                              CString userName, CString& message, CString billType)
{
    // This must come before the lines are read: SaveOrderLines and ReadOrderLine index the rows
    // and their twelve texts without checking.
    if (const CString problem = LineTableProblem(rows, count); !problem.IsEmpty())
        return Fail(message, problem);

    return OrderUnit(db, u"InsertBill", 1, message, [&]() -> int {
        mvbll::Statements st(db);
        for (CString* text : {&billCode, &acctName, &billDate, &customerName, &billAmount, &dueAmount, &getAmount,
                              &remark, &billType})
            CSysBLL::GetSafeString(*text);
        // Going through the text and back makes the number used for the arrears and the balance
        // equal to the text stored as GetAmount.
        const double deposit = _wtof(mvbll::AmountText(_wtof(getAmount)));
        billAmount = mvbll::AmountText(_wtof(billAmount));
        getAmount = mvbll::AmountText(deposit);

        Customer customer{.code = {}, .name = customerName};
        if (SettleCustomer(st, customer, _wtof(dueAmount) - deposit, message) < 0)
            return -1;
        int acctId = 0;
        if (!mvbll::bills::SettleBillAccount(st.db(), acctName, -deposit, acctId, message))
            return -1;
        CBillNumbering numbering(BillNumberKind::SaleOrder, billDate);
        // The number must be settled before the inserts, since the header and every line store it.
        // Finish comes after all the writes, so a failed save never reaches it.
        if (!numbering.Settle(db, billCode, message))
            return -1;

        const CString now = CSysBLL().GetTimeNowLong();
        st.Dml(u"INSERT INTO SaleOrderBills (BillCode, CompanyID, CompanyCode, CompanyName, SettleAcctID, "
               u"SettleAcctName, BillAmount, GetAmount, BillDate, UserID, UserName, CreateDate, LastUpdateDate, "
               u"Remark, BillType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)",
               billCode, customer.id, customer.code, customer.name, acctId, acctName, billAmount, getAmount,
               billDate, userName, now, now, remark, billType);
        // The row id has to be taken right after the header insert; the line inserts that follow
        // would change it.
        const SavedOrder order{db.lastRowId(), billCode, billType, customer.id, customer.name, userName};
        if (order.id < 1)
            return Fail(message, u"单据新增失败，操作已经终止!\r\n" + st.Last(), true);

        // The result is passed on unchanged so that the caller can tell -2, a product neither
        // found nor made, from -1.
        if (const int lines = SaveOrderLines(db, order, rows, count, message); lines < 1)
            return lines;

        // The journal step writes to its own text, so that just a negative result counts as
        // failure and any remark it leaves is dropped. It runs for a zero deposit too.
        CString journal;
        st.Calling(u"CAccountBLL::UpdateAccountBySaleOrder");
        if (CAccountBLL().UpdateAccountBySaleOrder(db, acctName, acctId, billDate, getAmount,
                                                   journal) < 0)
            return Fail(message, u"更新收支帐失败 单据ID=[" + billCode + u"]", true);
        message.Empty();

        if (deposit != 0) {
            CCustomerBLL partners;
            CppSQLite3Query partner = partners.QueryCompanyByID(db, static_cast<int>(customer.id), message);
            // A partner that no longer exists counts as type 1, while a null query fails below.
            const int type = partner.isNull() || partner.eof() ? 1 : partner.getIntField(u"CompanyType", 1);
            // A supplier's balance runs the other way.
            const double amount = type == 2 ? -deposit : deposit;
            if (partner.isNull() ||
                partners.DecCurrentAmount(db, static_cast<int>(customer.id), amount, message) < 1)
                return Fail(message, u"更新客户应收款失败，单据编号:" + billCode, true);
        }
        numbering.Finish(db);
        message.Empty();
        return static_cast<int>(order.id);
    });
}
