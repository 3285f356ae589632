// Deleting a sales bill with every effect of its sale taken back, and changing
// one: the deletion and the new save as one unit.
#include "SaleBillSave.h"
#include "SaleLineRules.h"

#include <MVBLL/AccInfoBLL.h>
#include <MVBLL/AccountBLL.h>
#include <MVBLL/BoundText.h>
#include <MVBLL/ChangeTracking.h>
#include <MVBLL/CustomerBLL.h>
#include <MVBLL/LockMgr.h>
#include <MVBLL/MemberBLL.h>
#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/ProductsBLL.h>
#include <MVBLL/SaleBLL.h>
#include <MVBLL/StocksBLL.h>
#include <MVBLL/SysBLL.h>

#include <platform/CppSQLite3.h>

#include <utility>
#include <vector>

namespace {

const char16_t kNoBill[] = u"读取单据数据失败";
const char16_t kNotDeleted[] = u"删除单据失败!";

// Read in full before anything is undone, since TakeBack deletes the row itself but needs these
// values for the account, the arrears, the order and the points.
struct StoredBill {
    CString billCode;
    CString billDate;
    CString companyName;
    CString settleAcctName;
    int companyId = 0;
    int settleAcctId = 0;
    int saleOrderId = 0;
    double owe = 0;
    double get = 0;
};

struct StoredLine {
    int productId = 0;
    double count = 0;
    // Stays a text and is handed to the stock step as it was stored, without a round trip through
    // a number.
    CString price;
};

bool ReadBill(CppSQLite3DB& db, int saleId, StoredBill& bill)
{
    CppSQLite3Query row = mvbll::BoundQuery(
        db,
        u"SELECT BillCode, BillDate, CompanyName, SettleAcctName, CompanyID, SettleAcctID, SaleOrderID, "
        u"CAST(OweAmount AS REAL), CAST(GetAmount AS REAL) FROM SaleBills WHERE SaleID = ?",
        saleId);
    if (row.eof())
        return false;
    // Filled by position: the columns of the SELECT and the members of StoredBill must keep the
    // same order, four texts, three ids, then owe and get.
    bill = {row.getStringField(0), row.getStringField(1), row.getStringField(2), row.getStringField(3),
            row.getIntField(4),    row.getIntField(5),    row.getIntField(6),    row.getFloatField(7),
            row.getFloatField(8)};
    return true;
}

// The lines are copied out first, so the query is closed before TakeBack starts to write stock.
std::vector<StoredLine> ReadLines(CppSQLite3DB& db, int saleId)
{
    std::vector<StoredLine> lines;
    CppSQLite3Query rows = mvbll::BoundQuery(
        db, u"SELECT ProductID, CAST(ItemCount AS REAL), Price FROM SaleBillItems WHERE SaleID = ? ORDER BY SaleItemID",
        saleId);
    for (; !rows.eof(); rows.nextRow()) {
        CString price = rows.getStringField(2);
        // An empty price is replaced by "0", so the stock step gets a number in any case.
        lines.push_back({rows.getIntField(0), rows.getFloatField(1), price.IsEmpty() ? CString(u"0") : price});
    }
    return lines;
}

bool Failed(CString& message, const CString& text, const char16_t* ifEmpty)
{
    // Callers pass message as text too; that works because the chosen text is a copy made before
    // the assignment. Returning false lets a step report and leave in one statement.
    message = text.IsEmpty() ? CString(ifEmpty) : text;
    return false;
}

// The steps in their order; false with the message set. The caller's unit rolls back.
bool TakeBack(CppSQLite3DB& db, int saleId, const StoredBill& bill, CString& message)
{
    CProductsBLL products;
    for (const StoredLine& line : ReadLines(db, saleId)) {
        // The amount is negated for the Dec methods: a line that sold 5 passes -5 and so puts 5
        // back, first in the product's stock, then in the warehouse's.
        const CString back = mvbll::AmountText(-line.count);
        if (products.DecProductsStock(db, line.productId, back, line.price) < 0 ||
            products.DecStockProductsFromBill(db, line.productId, back) < 0)
            return Failed(message, CString(), kNotDeleted);
    }

    // From here on a text in message counts as a failure, so anything left in it by the caller or
    // an earlier step has to go first.
    message.Empty();
    // The sale's receipt is booked again with the opposite sign, under the bill's own date and not
    // today's.
    const int journal = CAccountBLL().UpdateAccountBySale(db, bill.settleAcctName, bill.settleAcctId, bill.billDate,
                                                          mvbll::AmountText(-bill.get), message);
    if (journal < 0 || !message.IsEmpty())
        return Failed(message, message, kNotDeleted);
    // Skipped when nothing was received. Success is exactly 0 here, while the steps around it use
    // other tests, so the comparisons are not interchangeable.
    if (bill.get != 0 && CAccInfoBLL().UpdateBaseAccount(db, bill.settleAcctName, bill.get, message, 1) != 0)
        return Failed(message, message, kNotDeleted);

    // A bill that left nothing owed moved no arrears when it was saved.
    if (bill.owe != 0) {
        CCustomerBLL partners;
        CppSQLite3Query partner = partners.QueryCompanyByID(db, bill.companyId, message);
        if (partner.isNull())
            return Failed(message, message, kNotDeleted);
        // A partner without a row counts as a customer (1). For kind 2 the sign turns, so 30 owed
        // is taken back as -30, and as 30 for a customer.
        const int type = partner.eof() ? 1 : partner.getIntField(u"CompanyType", 1);
        // The kind has been copied out, so the read is closed before the arrears are written.
        partner.finalize();
        const double owed = type == 2 ? -bill.owe : bill.owe;
        if (partners.DecCurrentAmount(db, bill.companyId, owed, message) < 1 || !message.IsEmpty())
            return Failed(message, message, kNotDeleted);
    }

    if (CStocksBLL().DeleteStockOut(db, bill.billCode) < 0)
        return Failed(message, CString(), kNotDeleted);
    // Runs while the bill's lines are still stored; keep it ahead of the deletes below.
    if (COrderSaleBLL().UpdateOrderSendCount(db, bill.saleOrderId, saleId, 1) < 1)
        return Failed(message, CString(), u"更新销售订单发货数量失败!");
    // The points the bill earned go with it; the member's total is counted again.
    if (CMemberBLL().deleteScoreByDocment(db, bill.billCode, bill.companyName) != 0)
        return Failed(message, CString(), u"更新会员积分失败!");

    // The line ids are selected from SaleBillItems itself, so queueing has to come before the
    // DELETE; afterwards the SELECT would find none.
    mvbll::QueueDeletionsOf(db, mvbll::QueueTable::SaleBillItems,
                            u"SELECT SaleItemID FROM SaleBillItems WHERE SaleID = ? ORDER BY SaleItemID", saleId);
    mvbll::QueueDeletion(db, mvbll::QueueTable::SaleBills, saleId);
    // Lines go before their header, so no line is left pointing to a deleted bill.
    mvbll::BoundDML(db, u"DELETE FROM SaleBillItems WHERE SaleID = ?", saleId);
    mvbll::BoundDML(db, u"DELETE FROM SaleBills WHERE SaleID = ?", saleId);
    CSysBLL().AddOperateData(db, u"SaleBills", u"BillCode", bill.billCode, u"D");
    return true;
}

} // namespace

// Answers 1 when the bill is gone and -1 with the message set otherwise. All steps share one unit,
// so a failure in a late one, such as the points, also restores stock, account and arrears.
int CSaleBLL::DeleteBillByID(CppSQLite3DB& db, int saleId, CString& message)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    return mvbll::sales::InUnit(db, u"SaleDeleteBill", message, kNotDeleted, [&] {
        StoredBill bill;
        // An id without a bill is a failure, not an empty success, so UpdateBillByID stops here as
        // well instead of saving a new bill.
        if (!ReadBill(db, saleId, bill)) {
            message = kNoBill;
            return -1;
        }
        return TakeBack(db, saleId, bill, message) ? 1 : -1;
    });
}

int CSaleBLL::UpdateBillByID(CppSQLite3DB& db, int saleId, CString billCode, CString billType, CString accountName,
                             CString billDate, CString customerName, CString billAmount, CString dueAmount,
                             CString discountPercent, CString getAmount, CString remark, BillLineRows lines,
                             int lineCount, CString unused, CString userName, CString& message)
{
    // DeleteBillByID takes the same lock again on this thread, so the lock has to be re-entrant.
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // Refused before the old bill is touched.
    if (!mvbll::sales::LinesComplete(lines, lineCount)) {
        message = mvbll::sales::kIncompleteLines;
        return -1;
    }
    // A new save that fails brings the old bill back as it was.
    return mvbll::sales::InUnit(db, u"SaleUpdateBill", message, kNotDeleted, [&] {
        // The deletion opens its own unit inside this one. It answers 1 on success, so only a
        // negative answer ends the change.
        if (DeleteBillByID(db, saleId, message) < 0)
            return -1;
        // The answer is the new save's own. InsertBill takes billType last, not after billCode as
        // here, and most parameters are CStrings, so a swapped pair would still compile. The lines
        // are moved because nothing reads them afterwards.
        return InsertBill(db, billCode, accountName, billDate, customerName, billAmount, dueAmount, discountPercent,
                          getAmount, remark, std::move(lines), lineCount, unused, userName, message, billType);
    });
}
