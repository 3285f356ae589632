// Deleting a purchase bill with every effect taken back, and the change: the
// deletion and a new save, both as one unit.
#include "PurBillRules.h"
#include "PurBillSteps.h"

#include <MVBLL/AccInfoBLL.h>
#include <MVBLL/ChangeTracking.h>
#include <MVBLL/CustomerBLL.h>
#include <MVBLL/LockMgr.h>
#include <MVBLL/ProductsBLL.h>
#include <MVBLL/PurBLL.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/StocksBLL.h>
#include <MVBLL/SysBLL.h>

#include <platform/CppSQLite3.h>

#include <utility>
#include <vector>

using namespace mvbll::purchases;
using mvbll::AmountText;
using mvbll::Statements;

namespace {

constexpr const char16_t* kNotDeleted = u"删除单据失败!";
constexpr const char16_t* kNotSaved = u"单据修改失败，操作已经终止!";

// A bill line kept in memory while its effects are taken back. Count and price stay as the stored
// text; the count becomes a number only where its sign is turned.
struct StoredLine {
    long long purItemId = 0;
    int productId = 0;
    CString count, price;
};

// The steps of the deletion inside the writer's unit; 1 or the failure.
int Delete(Statements& st, int purId, CString& message)
{
    // Each failure returns at once and leaves the earlier writes standing, so this must run inside
    // a unit that can undo them, as DeleteBillByID arranges.
    CppSQLite3DB& db = st.db();
    double owed = 0, paid = 0;
    CString billCode, billDate, accountName;
    int companyId = 0, settleAcctId = 0;
    {
        // The fields are read by position and must follow the order of the SELECT list. The block
        // ends the query before the first write.
        CppSQLite3Query header = st.Query(
            u"SELECT CAST(OweAmount AS REAL), CAST(GetAmount AS REAL), BillCode, CompanyID, BillDate, "
            u"SettleAcctID, SettleAcctName FROM PurBills WHERE PurID = ?",
            purId);
        // An id without a bill would take back nothing and queue a record that never was.
        if (header.eof()) {
            message = u"读取单据数据失败";
            return -1;
        }
        owed = header.getFloatField(0);
        paid = header.getFloatField(1);
        billCode = header.getStringField(2);
        companyId = header.getIntField(3);
        billDate = header.getStringField(4);
        settleAcctId = header.getIntField(5);
        accountName = header.getStringField(6);
    }
    // The lines are read in full first, so no SELECT on the items is open while stock is changed
    // and the rows are deleted. Their ids are needed again for the deletion queue.
    std::vector<StoredLine> lines;
    for (CppSQLite3Query q = st.Query(u"SELECT PurItemID, ProductID, ItemCount, Price FROM PurBillItems "
                                      u"WHERE PurID = ? ORDER BY PurItemID",
                                      purId);
         !q.eof(); q.nextRow())
        lines.push_back({q.getInt64Field(0), q.getIntField(1), q.getStringField(2), q.getStringField(3)});

    CProductsBLL products;
    for (const StoredLine& line : lines) {
        st.Calling(u"CProductsBLL::AddProductsStock");
        // The purchase is added again with its sign turned: a line of 12 at its stored price goes
        // in as -12 at that price.
        if (products.AddProductsStock(db, line.productId, AmountText(-NumberOf(line.count)), line.price) < 0) {
            Fail(message, u"更新货品库存失败，单据编号:" + billCode);
            return -1;
        }
        // Only the bills' warehouse row, from its own stock.
        st.Calling(u"CProductsBLL::DecStockProductsFromBill");
        // This call takes the count as stored, not negated.
        products.DecStockProductsFromBill(db, line.productId, line.count);
    }

    // The journal gets the negated payment even when nothing was paid; the account balance below
    // is touched only for a payment other than 0.
    if (BookJournal(db, billCode, accountName, settleAcctId, billDate, AmountText(-paid), message) < 0)
        return -1;
    if (paid != 0) {
        CString local;
        st.Calling(u"CAccInfoBLL::UpdateBaseAccount");
        // Success is 0 here, whereas AddProductsStock fails below 0 and DecCurrentAmount below 1.
        // The call's own text is preferred, with a general one when it left none.
        if (CAccInfoBLL().UpdateBaseAccount(db, accountName, -paid, local, 1) != 0) {
            message = local.IsEmpty() ? CString(u"更新结算账户余额失败!") : local;
            return -1;
        }
    }
    // The partner's kind decides how the owed amount is put to DecCurrentAmount, so it has to be
    // known first; a negative kind ends the deletion.
    const int kind = PartnerKind(db, companyId, message);
    if (kind < 0)
        return -1;
    st.Calling(u"CCustomerBLL::DecCurrentAmount");
    if (CCustomerBLL().DecCurrentAmount(db, companyId, OwedForPartner(owed, kind), message) < 1) {
        Fail(message, u"更新供应商应付款失败，单据编号:" + billCode);
        return -1;
    }
    st.Calling(u"CStocksBLL::DeleteStockIn");
    CStocksBLL().DeleteStockIn(db, billCode);

    // The ids come from the lines read at the start and are queued before their rows go. The items
    // are deleted before the bill they belong to.
    std::vector<long long> itemIds;
    for (const StoredLine& line : lines)
        itemIds.push_back(line.purItemId);
    st.Calling(u"QueueDeletions");
    mvbll::QueueDeletions(db, mvbll::QueueTable::PurBillItems, itemIds);
    st.Dml(u"DELETE FROM PurBillItems WHERE PurID = ?", purId);
    st.Dml(u"DELETE FROM PurBills WHERE PurID = ?", purId);
    st.Calling(u"QueueDeletion");
    mvbll::QueueDeletion(db, mvbll::QueueTable::PurBill, purId);
    st.Calling(u"CSysBLL::AddOperateData");
    CSysBLL().AddOperateData(db, u"PurBills", u"BillCode", billCode, u"D");
    return 1;
}

} // namespace

int CPurBLL::DeleteBillByID(CppSQLite3DB& db, int purId, CString& message)
{
    // The lock is taken before the unit starts and, being declared first, is released last.
    // UpdateBillByID calls this method while holding the same lock, so the lock must allow the
    // same thread to enter again.
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    return AtBoundary(db, u"DeletePurBill", message, kNotDeleted, nullptr,
                      [&] { return Delete(st, purId, message) < 1 ? -1 : 1; });
}

int CPurBLL::UpdateBillByID(CppSQLite3DB& db, int purId, CString billCode, CString billType,
                            CString settleAcctName, CString billDate, CString companyName, CString billAmount,
                            CString discountAmount, CString discountRate, CString getAmount, CString remark,
                            BillLineRows rows, int rowCount, CString unused, CString userName, CString& message)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // The old bill comes back when the new one cannot be saved.
    return AtBoundary(db, u"UpdatePurBill", message, kNotSaved, nullptr, [&] {
        // The deletion must come first: it works from the stored bill, and DeleteStockIn is given
        // only the bill code, which the new bill may share. A failure here ends the change before
        // anything new is saved.
        if (DeleteBillByID(db, purId, message) < 0)
            return -1;
        // The new bill is saved from the arguments alone, without purId. The rows are moved out,
        // so this step can run only once per call.
        return InsertBill(db, billCode, billType, settleAcctName, billDate, companyName, billAmount, discountAmount,
                          discountRate, getAmount, remark, std::move(rows), rowCount, unused, userName, message);
    });
}
