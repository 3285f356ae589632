// Saving a purchase bill: supplier, account, number, header, lines, journal,
// ledger and the supplier's arrears, as one unit.
#include "PurBillRules.h"
#include "PurBillSteps.h"
#include "BillAccount.h"

#include <MVBLL/BillNumbering.h>
#include <MVBLL/CustomerBLL.h>
#include <MVBLL/LockMgr.h>
#include <MVBLL/PurBLL.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/StocksBLL.h>
#include <MVBLL/SysBLL.h>

#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

#include <initializer_list>

using namespace mvbll::purchases;
using mvbll::AmountText;
using mvbll::Statements;

namespace {

// Used where no database message is at hand: for other exceptions in InsertHeader and at the
// boundary, and as the first line when no PurID is found.
constexpr const char16_t* kNotSaved = u"单据新增失败，操作已经终止!";

// The bill's texts after cleaning, and what the steps settle.
struct Bill {
    // The steps change some of these: SettleSupplier fills an empty companyName, and the numbering
    // step receives billCode by name to settle it. Later steps must therefore read them from here,
    // not from InsertBill's parameters.
    CString billCode, billType, accountName, billDate, companyName, remark, userName;
    double billAmount = 0, due = 0, rate = 0, paid = 0;
    int userId = 0, companyId = 0, settleAcctId = 0;
    CString companyCode;
    // Bill amount 100, due 90 after discount and 60 paid leave 30 owed; paying more than due makes
    // it negative. The supplier check, the header's OweAmount and the arrears all use this one
    // difference.
    double owed() const { return due - paid; }
};

// The header row and its change record; the new PurID, or -1 (message set).
long long InsertHeader(Statements& st, const Bill& bill, const CString& now, CString& message)
{
    CString header;
    try {
        // The rate arrives as a percentage and is stored as a fraction, 95 as 0.95; the line list
        // in PurQueries.cpp multiplies it by 100 again. DiscountAmount holds the amount due after
        // the discount, not the reduction.
        st.Dml(u"INSERT INTO PurBills (BillCode, CompanyID, CompanyCode, CompanyName, SettleAcctID, SettleAcctName, "
               u"BillAmount, DiscountAmount, DiscountRate, GetAmount, OweAmount, BillDate, UserID, UserName, "
               u"CreateDate, LastUpdateDate, Remark, BillType) "
               u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               bill.billCode, bill.companyId, bill.companyCode, bill.companyName, bill.settleAcctId,
               bill.accountName, AmountText(bill.billAmount), AmountText(bill.due), AmountText(bill.rate * 0.01),
               AmountText(bill.paid), AmountText(bill.owed()), bill.billDate, bill.userId, bill.userName, now, now,
               bill.remark, bill.billType);
        // Kept apart because further calls through st follow, and a failure in them should still
        // report the INSERT.
        header = st.Last();
        // The new id is taken as the highest in the table, which is why it is read right after the
        // INSERT and under the lock InsertBill holds.
        const long long purId = st.Scalar(0, u"SELECT MAX(PurID) FROM PurBills");
        if (purId < 1) {
            Fail(message, CString(kNotSaved) + u"\r\n" + header);
            return -1;
        }
        st.Calling(u"CSysBLL::AddOperateData");
        CSysBLL().AddOperateData(st.db(), u"PurBills", u"BillCode", bill.billCode, u"A");
        return purId;
    } catch (const CppSQLite3Exception& e) {
        // An empty header text means the INSERT itself failed, so the last statement is reported
        // instead.
        Fail(message, CString(e.errorMessage()) + u"\r\n" + (header.IsEmpty() ? st.Last() : header));
    } catch (...) {
        message = kNotSaved;
    }
    return -1;
}

// The steps in their order inside the writer's unit; the new PurID or the failure.
int Save(Statements& st, Bill& bill, const BillLineRows& rows, int count, CString& message)
{
    CppSQLite3DB& db = st.db();
    // Supplier, account and number come first because the header stores what they settle: the
    // partner's id, code and name, the account's id and the bill code.
    if (SettleSupplier(st, bill.companyName, bill.owed(), bill.companyId, bill.companyCode, message) < 0)
        return -1;
    if (!mvbll::bills::SettleBillAccount(db, bill.accountName, bill.paid, bill.settleAcctId, message))
        return -1;
    CBillNumbering numbering(BillNumberKind::Purchase, bill.billDate);
    if (!numbering.Settle(db, bill.billCode, message))
        return -1;

    CSysBLL sys;
    // One time for the header and all its lines, so their create and update dates agree.
    const CString now = sys.GetTimeNowLong();
    const long long purId = InsertHeader(st, bill, now, message);
    if (purId < 1)
        return -1;
    const LineBill lineBill{purId, bill.billCode, bill.companyId, bill.userId, bill.userName, now};
    // Passes on -1 or -2 as the line gave it; both are negative, so a caller can tell them from a
    // PurID.
    if (const int failed = SaveLines(st, lineBill, rows, count, message))
        return failed;

    // Books the amount paid, not the amount due; the call is made with a zero amount too.
    if (BookJournal(db, bill.billCode, bill.accountName, bill.settleAcctId, bill.billDate, AmountText(bill.paid),
                    message) < 0)
        return -1;
    st.Calling(u"CStocksBLL::AddStockIn");
    // Gets nothing but the bill code, so header and lines must already be stored when it runs.
    if (CStocksBLL().AddStockIn(db, bill.billCode) < 0) {
        Fail(message, u"写入库存明细失败，单据编号:" + bill.billCode);
        return -1;
    }
    // A fully paid bill leaves the arrears alone. With 30 owed, a supplier's arrears take 30 and
    // those of a customer used as supplier take -30; an answer below 1 is a failure.
    if (bill.owed() != 0) {
        const int kind = PartnerKind(db, bill.companyId, message);
        if (kind < 0)
            return -1;
        st.Calling(u"CCustomerBLL::AddCurrentAmount");
        if (CCustomerBLL().AddCurrentAmount(db, bill.companyId, OwedForPartner(bill.owed(), kind), message) < 1) {
            Fail(message, u"更新供应商应付款失败，单据编号:" + bill.billCode);
            return -1;
        }
    }
    // Reached only when all steps have succeeded, so a failed save does not finish its number.
    numbering.Finish(db);
    return static_cast<int>(purId);
}

} // namespace

int CPurBLL::InsertBill(CppSQLite3DB& db, CString billCode, CString billType, CString settleAcctName,
                        CString billDate, CString companyName, CString billAmount, CString discountAmount,
                        CString discountRate, CString getAmount, CString remark, BillLineRows rows, int rowCount,
                        CString, CString userName, CString& message)
{
    // Held until the return, so the checks, the numbering and the whole unit run under one lock.
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // A table that cannot hold the lines counted is refused before anything is written.
    if (const CString problem = LineRowsProblem(rows, rowCount); !problem.IsEmpty()) {
        message = problem;
        return -1;
    }
    for (CString* text :
         {&billCode, &billType, &settleAcctName, &billDate, &companyName, &billAmount, &discountAmount, &getAmount,
          &remark})
        CSysBLL::GetSafeString(*text);
    // Trimmed before the supplier is chosen, so a name of blanks alone counts as empty and leads
    // to the default supplier.
    companyName.Trim();
    billCode.Trim();

    Bill bill;
    bill.billCode = billCode;
    bill.billType = billType;
    bill.accountName = settleAcctName;
    bill.billDate = billDate;
    bill.companyName = companyName;
    bill.remark = remark;
    bill.userName = userName;
    // A text that starts with no number becomes 0 and is not refused; "12.5元" is read as 12.5.
    bill.billAmount = NumberOf(billAmount);
    bill.due = NumberOf(discountAmount);
    bill.rate = NumberOf(discountRate);
    bill.paid = NumberOf(getAmount);

    Statements st(db);
    return AtBoundary(db, u"InsertPurBill", message, kNotSaved, &st, [&] {
        try {
            bill.userId = CSysBLL().GetUserIDByName(db, userName);
        } catch (...) {
            // An exception in the user lookup does not stop the save: the bill is stored with user
            // id 0 and still carries the user name.
            bill.userId = 0;
        }
        return Save(st, bill, rows, rowCount, message);
    });
}
