// Saving a sales bill: the customer, the account and the number settled, the
// header row, then the effects of the sale after its lines (SaleBillLines.cpp).
#include "SaleBillSave.h"

#include "BillAccount.h"

#include "SaleLineRules.h"

#include <MVBLL/AccInfoBLL.h>
#include <MVBLL/AccountBLL.h>
#include <MVBLL/BoundText.h>
#include <MVBLL/CustomerBLL.h>
#include <MVBLL/LockMgr.h>
#include <MVBLL/MemberBLL.h>
#include <MVBLL/SaleBLL.h>
#include <MVBLL/Statements.h>
#include <MVBLL/StocksBLL.h>
#include <MVBLL/SysBLL.h>

#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

#include <utility>

namespace mvbll::sales {
namespace {

// Saves one sales bill as a single database unit and answers its new SaleID. InsertBill takes the
// lock, checks and cleans the input, and lets SaleBillSave::Run work inside InUnit, which keeps
// the changes only for an answer above 0. Run's steps hand their results on through the members:
// the customer gives m_companyId and m_companyCode, the account m_settleAcctId, the header
// m_saleId and m_now. The order therefore matters: lines need the header's id, and BookEffects
// needs the lines and the settled customer.
const char16_t kRetailCustomer[] = u"零售客户";
const char16_t kOwedNeedsCustomer[] = u"该单存在欠款，必须选择一个确定的客户！";
const char16_t kCustomerUnread[] = u"读取初始化客户资料数据失败！";
const char16_t kNoRetailCustomer[] = u"初始化数据[默认客户资料不存在!]";
const char16_t kNoCustomer[] = u"创建客户资料失败";

// The partner's CompanyType, 1 without a row; 0 when it cannot be read (msg set).
int PartnerType(CppSQLite3DB& db, int companyId, CString& msg)
{
    CppSQLite3Query row = CCustomerBLL().QueryCompanyByID(db, companyId, msg);
    // A null query means the read failed, while one at its end means there is no such row; only
    // the first counts as an error. A row whose CompanyType is NULL counts as type 1 as well.
    if (row.isNull())
        return 0;
    return row.eof() ? 1 : row.getIntField(u"CompanyType", 1);
}

} // namespace

// The numbering takes its date from m_in because input has already been moved from at that point.
// This relies on m_in being declared before m_numbering in the class, as members are initialised
// in declaration order.
SaleBillSave::SaleBillSave(CppSQLite3DB& db, SaleBillInput input, CString& message)
    : m_db(db), m_in(std::move(input)), m_message(message), m_numbering(BillNumberKind::Sale, m_in.billDate)
{
}

bool SaleBillSave::Fail(const CString& text)
{
    m_message = text;
    return false;
}

// Amounts are settled first because the customer step tests m_owe. A step's failure ends the run
// at once, and the caller's unit undoes what was written before it.
int SaleBillSave::Run(const BillLineRows& lines, int lineCount)
{
    CSysBLL sys;
    try {
        m_userId = sys.GetUserIDByName(m_db, m_in.userName);
    } catch (const CppSQLite3Exception&) {
        // A failed lookup of the user does not stop the bill; it is stored with user id 0 and the
        // given user name.
        m_userId = 0;
    }
    const double billAmount = Number(m_in.billAmount);
    const double due = Number(m_in.dueAmount);
    m_get = Number(m_in.getAmount);
    m_in.billAmount = AmountText(billAmount);
    m_in.getAmount = AmountText(m_get);
    // With 100 due and 60 received, 40 stays owed. Receiving 120 gives -20, an overpayment, which
    // later steps book with its sign.
    m_owe = due - m_get;

    if (!SettleCustomer() || !SettleAccount())
        return -1;
    // The number must be settled before the header, since the header, the item rows and the later
    // bookings all use m_in.billCode.
    if (!m_numbering.Settle(m_db, m_in.billCode, m_message))
        return -1;
    if (!WriteHeader())
        return -1;
    const int written = WriteLines(lines, lineCount);
    if (written < 0)
        return written;
    if (!BookEffects())
        return -1;
    // Reached only when every step before it has succeeded; the positive id returned next is what
    // makes the unit keep the bill.
    m_numbering.Finish(m_db);
    return static_cast<int>(m_saleId);
}

// Without a name the bill goes to the built-in retail customer, but only if nothing is open on it:
// an overpayment is refused just like a debt, because any m_owe other than 0 needs a definite
// customer.
bool SaleBillSave::SettleCustomer()
{
    if (m_in.customerName.IsEmpty()) {
        if (m_owe != 0)
            return Fail(kOwedNeedsCustomer);
        if (!SettleRetailCustomer())
            return false;
    } else if (!SettleNamedCustomer()) {
        return false;
    }
    // This also catches a failed InsertCompany, whose result SettleNamedCustomer passes on
    // unchecked.
    if (m_companyId < 1)
        return Fail(kNoCustomer);
    CString msg;
    CppSQLite3Query partner = CCustomerBLL().QueryCompanyByID(m_db, m_companyId, msg);
    if (partner.isNull())
        return Fail(kCustomerUnread);
    // Read back from the table so that a customer created a moment ago gets its code into the
    // header too.
    m_companyCode = partner.eof() ? CString() : CString(partner.getStringField(u"CompanyCode"));
    return true;
}

bool SaleBillSave::SettleRetailCustomer()
{
    CppSQLite3Query retail = BoundQuery(m_db,
                                        u"SELECT CompanyID, CompanyCode, CompanyName FROM Companies WHERE IsSystem = 1 "
                                        u"AND CompanyType = 1 AND CompanyName = ? ORDER BY CompanyID DESC LIMIT 1",
                                        kRetailCustomer);
    if (retail.eof() || retail.getIntField(0) < 1)
        return Fail(kNoRetailCustomer);
    m_companyId = retail.getIntField(0);
    m_companyCode = retail.getStringField(1);
    // The name replaces the empty input, so the header, the customer prices and the points step
    // all work with the retail customer's stored name.
    m_in.customerName = retail.getStringField(2);
    return true;
}

bool SaleBillSave::SettleNamedCustomer()
{
    // Contacts of the address book (type 3) are never a bill's partner.
    try {
        // If several companies share the name, the one with the highest id is taken. The default 0
        // stands for no match and leads to a new customer of type 1 below.
        m_companyId = static_cast<int>(BoundScalar(m_db, 0,
                                                   u"SELECT CompanyID FROM Companies WHERE CompanyName = ? AND "
                                                   u"CompanyType <> 3 ORDER BY CompanyID DESC LIMIT 1",
                                                   m_in.customerName));
    } catch (const CppSQLite3Exception& e) {
        return Fail(e.errorMessage());
    }
    if (m_companyId < 1) {
        CString msg;
        m_companyId = CCustomerBLL().InsertCompany(m_db, m_in.customerName, 1, msg);
        return true;
    }
    // Selling to a customer that was disabled or marked deleted brings it back into use.
    BoundDML(m_db, u"UPDATE Companies SET IsSend = 0, IsDisable = 0, IsDelete = 0 WHERE CompanyID = ?", m_companyId);
    return true;
}

bool SaleBillSave::SettleAccount()
{
    CString msg;
    // The money received goes in negated: the account class books it as income.
    if (!mvbll::bills::SettleBillAccount(m_db, m_in.accountName, -m_get, m_settleAcctId, msg))
        return Fail(msg);
    return true;
}

bool SaleBillSave::WriteHeader()
{
    CSysBLL sys;
    // Taken once and kept, so the header and the item rows carry the same creation and update
    // time.
    m_now = sys.GetTimeNowLong();
    Statements st(m_db);
    try {
        // The DiscountAmount column receives the amount due after the discount, not the sum taken
        // off; the reports subtract it from BillAmount to get the discount. The rate is stored as
        // a fraction, so a percent of 90 becomes 0.9.
        st.Dml(u"INSERT INTO SaleBills (BillCode, BillType, CompanyID, CompanyCode, CompanyName, SettleAcctID, "
               u"SettleAcctName, BillAmount, DiscountAmount, DiscountRate, GetAmount, OweAmount, BillDate, UserID, "
               u"UserName, CreateDate, LastUpdateDate, Remark) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
               u"?, ?, ?)",
               m_in.billCode, m_in.billType, m_companyId, m_companyCode, m_in.customerName, m_settleAcctId,
               m_in.accountName, m_in.billAmount, AmountText(Number(m_in.dueAmount)),
               AmountText(Number(m_in.discountPercent) * 0.01), m_in.getAmount, AmountText(m_owe), m_in.billDate,
               m_userId, m_in.userName, m_now, m_now, m_in.remark);
        const CString header = st.Last();
        // The highest SaleID is taken as the new bill's id, so this must directly follow the
        // insert, before anything else can add a row to SaleBills.
        m_saleId = BoundScalar(m_db, 0, u"SELECT MAX(SaleID) FROM SaleBills");
        if (m_saleId < 1) {
            CSuperLog::WriteLog(CString(kBillNotSaved) + u"\r\n" + header, enLogError, true);
            return Fail(kBillNotSaved);
        }
        sys.AddOperateData(m_db, u"SaleBills", u"BillCode", m_in.billCode, u"A");
    } catch (const CppSQLite3Exception& e) {
        return Fail(e.errorMessage());
    }
    return true;
}

// Books what follows from the finished lines: the account entry for the money received, the
// stock-out record, the customer's balance and the member points.
bool SaleBillSave::BookEffects()
{
    if (CAccountBLL().UpdateAccountBySale(m_db, m_in.accountName, m_settleAcctId, m_in.billDate, m_in.getAmount,
                                          m_message) < 0) {
        m_message = u"更新收支帐失败 单据ID=[" + m_in.billCode + u"]";
        CSuperLog::WriteLog(m_message, enLogError, true);
        return false;
    }
    CStocksBLL().AddStockOut(m_db, m_in.billCode);
    // Drops any text the account step left behind although it succeeded.
    m_message.Empty();
    if (m_owe != 0) {
        CString msg;
        const int type = PartnerType(m_db, m_companyId, msg);
        if (type == 0)
            return Fail(msg.IsEmpty() ? CString(kCustomerUnread) : msg);
        // A type 2 partner's balance runs the other way: 40 owed adds 40 for type 1 but -40 for
        // type 2.
        const double owed = type == 2 ? -m_owe : m_owe;
        if (CCustomerBLL().AddCurrentAmount(m_db, m_companyId, owed, m_message) < 1) {
            m_message = u"更新客户应收款失败，单据编号:" + m_in.billCode;
            CSuperLog::WriteLog(m_message, enLogError, true);
            return false;
        }
    }
    // 2: the customer is no member. A failed points step fails the bill.
    const int points = CMemberBLL().AddMoneytoSocre(m_db, m_in.customerName, m_in.billCode, m_in.getAmount);
    if (points != 0 && points != 2) {
        m_message = u"更新会员积分失败，单据编号:" + m_in.billCode;
        CSuperLog::WriteLog(m_message, enLogError, true);
        return false;
    }
    return true;
}

} // namespace mvbll::sales

// All texts come by value, so cleaning them leaves the caller's own untouched. The unnamed
// parameter is ignored. The answer is the new SaleID, or a value below 1 with the message set.
int CSaleBLL::InsertBill(CppSQLite3DB& db, CString billCode, CString accountName, CString billDate,
                         CString customerName, CString billAmount, CString dueAmount, CString discountPercent,
                         CString getAmount, CString remark, BillLineRows lines, int lineCount, CString, CString userName,
                         CString& message, CString billType)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // Has to come before any line is read, because ReadLine indexes positions up to 13 directly.
    if (!mvbll::sales::LinesComplete(lines, lineCount)) {
        message = mvbll::sales::kIncompleteLines;
        return -1;
    }
    // The discountPercent is not in this list; nothing but its numeric value is used later.
    for (CString* text : {&billCode, &accountName, &billDate, &customerName, &billAmount, &dueAmount, &getAmount,
                          &remark, &userName, &billType})
        CSysBLL::GetSafeString(*text);
    mvbll::sales::SaleBillInput input{billCode,  accountName, billDate, customerName, billAmount, dueAmount,
                                      discountPercent, getAmount, remark, userName, billType};
    return mvbll::sales::InUnit(db, u"SaleInsertBill", message, mvbll::sales::kBillNotSaved, [&] {
        return mvbll::sales::SaleBillSave(db, std::move(input), message).Run(lines, lineCount);
    });
}
