// A partner's opening arrears, kept as one system bill without lines dated at
// the system start: a sales bill for a customer, a purchase bill for a supplier.
#include <MVBLL/BillNumbering.h>
#include <MVBLL/BoundText.h>
#include <MVBLL/CustomerBLL.h>
#include <MVBLL/MoneyCents.h>
#include <MVBLL/PurBLL.h>
#include <MVBLL/SaleBLL.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/Statements.h>
#include <MVBLL/SysBLL.h>

#include <platform/CRuntime.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

namespace {

constexpr const char16_t* kRemark = u"虚拟单据";
constexpr const char16_t* kNotInserted = u"新增虚拟单据失败！";
constexpr const char16_t* kNotUpdated = u"更新虚拟单据数据失败!";

// What tells the two kinds of opening bill apart.
struct BillClass {
    BillNumberKind kind;
    // Takes eleven values, with the partner's code before the name and the amount three times in a
    // row. Both insert texts must keep this order, because one call fills them.
    const char16_t* insertSql;
    // ?1 feeds three columns, so just an amount and a partner ID are bound. IsSystem = 1 keeps the
    // partner's ordinary bills out of the update.
    const char16_t* updateSql;
    // Used when the partner is missing and also when reading it fails with something other than a
    // database error.
    const char16_t* noPartner;
    bool logsErrors; // the sales class logs its database errors, the purchase class does not
};

// The purchase update clears IsSend as the sales update does, so the change is sent too.
const BillClass kSale = {
    BillNumberKind::Sale,
    u"INSERT INTO SaleBills(BillCode, BillType, CompanyID, CompanyCode, CompanyName, BillAmount, DiscountAmount, "
    u"OweAmount, GetAmount, IsSystem, BillDate, UserID, UserName, CreateDate, LastUpdateDate, Remark) "
    u"VALUES (?, 0, ?, ?, ?, ?, ?, ?, 0, 1, ?, 0, 'Admin', ?, ?, ?)",
    u"UPDATE SaleBills SET BillAmount = ?1, OweAmount = ?1, DiscountAmount = ?1, GetAmount = 0, IsSend = 0 "
    u"WHERE CompanyID = ?2 AND IsSystem = 1",
    u"查询客户资料数据时错误!",
    true,
};
const BillClass kPurchase = {
    BillNumberKind::Purchase,
    u"INSERT INTO PurBills(BillCode, BillType, CompanyID, CompanyCode, CompanyName, BillAmount, DiscountAmount, "
    u"OweAmount, GetAmount, IsSystem, BillDate, UserID, UserName, CreateDate, LastUpdateDate, Remark) "
    u"VALUES (?, 0, ?, ?, ?, ?, ?, ?, 0, 1, ?, 0, 'Admin', ?, ?, ?)",
    u"UPDATE PurBills SET BillAmount = ?1, OweAmount = ?1, DiscountAmount = ?1, GetAmount = 0, IsSend = 0 "
    u"WHERE CompanyID = ?2 AND IsSystem = 1",
    u"查询供应商资料数据时错误!",
    false,
};

// Returns 1 when the bill, its number and the partner's balance are all written, otherwise -1 with
// a message. The savepoint is committed only at the very end, so each earlier return leaves before
// the commit.
int InsertOpeningBill(const BillClass& bill, CppSQLite3DB& db, const CString& amountText, int companyId,
                      CString& message)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    mvbll::Statements st(db);
    // Tells the handlers below which stage failed; it is true only while the partner is being
    // read.
    bool readingPartner = false;
    try {
        mvbll::CSavepoint unit(db, u"InsertVirtualBill");
        // A bill for a partner that is not there would be nobody's arrears.
        readingPartner = true;
        CppSQLite3Query partner =
            st.Query(u"SELECT CompanyName, CompanyCode FROM Companies WHERE CompanyID = ?", companyId);
        if (partner.eof()) {
            message = bill.noPartner;
            return -1;
        }
        const CString name(partner.getStringField(0));
        const CString code(partner.getStringField(1));
        partner.finalize();
        readingPartner = false;

        // The amount as it reads back once stored.
        const CString amount = mvbll::AmountText(_wtof(amountText));
        // Parsed from the text that is stored, not from the caller's text, so the balance moves by
        // exactly what the bill shows.
        const double value = _wtof(amount);

        CSysBLL sys;
        const CString startDate = sys.GetSysStartDate();
        // Numbered like any bill, so two partners never share a number.
        CBillNumbering numbering(bill.kind, startDate);
        CString billCode;
        // The number has to be settled before the insert uses it, and the numbering is finished
        // only once bill and balance are written.
        if (!numbering.Settle(db, billCode, message))
            return -1;
        const CString today = sys.GetTimeNowShort();
        if (st.Dml(bill.insertSql, billCode, companyId, code, name, amount, amount, amount, startDate, today, today,
                   kRemark) != 1) {
            message = kNotInserted;
            return -1;
        }
        // Zero arrears still get their bill, but the partner's balance is left alone. For other
        // amounts a result below 1 counts as failure and stops before the commit.
        if (!mvbll::IsZeroMoney(value)) {
            st.Calling(u"CCustomerBLL::AddCurrentAmount");
            if (CCustomerBLL().AddCurrentAmount(db, companyId, value, message) < 1)
                return -1;
        }
        st.Calling(u"CBillNumbering::Finish");
        numbering.Finish(db);
        unit.Commit();
        return 1;
    } catch (const CppSQLite3Exception& e) {
        // The caller gets the database's text either way. The log gets the failing statement if
        // the partner was being read, otherwise that same text, and for the purchase class
        // nothing.
        message = e.errorMessage();
        if (bill.logsErrors)
            CSuperLog::WriteLog(readingPartner ? u"执行失败:" + st.Last() : message, enLogError, true);
    } catch (...) {
        message = readingPartner ? bill.noPartner : kNotInserted;
    }
    return -1;
}

// Rewrites the amounts of the existing opening bill and resets GetAmount to 0; number and dates
// stay. Unlike the insert it does not move the partner's balance. The affected rows are not
// counted, so a partner without an opening bill also gives 1.
int UpdateOpeningBills(const BillClass& bill, CppSQLite3DB& db, CString amountText, int companyId,
                       CString& message)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    try {
        // amountText is a copy, so trimming does not reach the caller. Blank text becomes zero
        // arrears instead of an error.
        amountText.Trim();
        if (amountText.IsEmpty())
            amountText = u"0.00";
        // Written before the update runs, so this entry shows that a purchase update was tried,
        // not that it succeeded.
        if (bill.kind == BillNumberKind::Purchase)
            CSuperLog::WriteLog(u"更新虚拟单据", enLogError, true);
        mvbll::CSavepoint unit(db, u"UpdateVirtualBill");
        mvbll::BoundDML(db, bill.updateSql, mvbll::AmountText(_wtof(amountText)), companyId);
        unit.Commit();
        return 1;
    } catch (const CppSQLite3Exception& e) {
        message = e.errorMessage();
    } catch (...) {
        message = kNotUpdated;
    }
    return -1;
}

} // namespace

int CSaleBLL::InsertVirtualBill(CppSQLite3DB& db, CString amount, int companyId, CString& message)
{
    return InsertOpeningBill(kSale, db, amount, companyId, message);
}

int CSaleBLL::UpdateVirtualBill(CppSQLite3DB& db, CString amount, int companyId, CString& message)
{
    return UpdateOpeningBills(kSale, db, amount, companyId, message);
}

// Shares all steps with the sales version; kPurchase changes the table, the numbering kind, the
// message for a missing partner and the logging.
int CPurBLL::InsertVirtualBill(CppSQLite3DB& db, CString amount, int companyId, CString& message)
{
    return InsertOpeningBill(kPurchase, db, amount, companyId, message);
}

int CPurBLL::UpdateVirtualBill(CppSQLite3DB& db, CString amount, int companyId, CString& message)
{
    return UpdateOpeningBills(kPurchase, db, amount, companyId, message);
}
