// A purchase bill's supplier, settlement account, journal entry and the
// partner's kind for its arrears.
#include "PurBillSteps.h"

#include <MVBLL/AccInfoBLL.h>
#include <MVBLL/AccountBLL.h>
#include <MVBLL/CustomerBLL.h>

#include <platform/CRuntime.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

namespace mvbll::purchases {

namespace {

// The newest system supplier, whatever its name.
int DefaultSupplier(Statements& st, CString& name, int& companyId, CString& message)
{
    CppSQLite3Query row = st.Query(u"SELECT CompanyID, CompanyName FROM Companies "
                                   u"WHERE IsSystem = 1 AND CompanyType = 2 ORDER BY CompanyID DESC LIMIT 1");
    companyId = row.eof() ? 0 : row.getIntField(0);
    // A missing row and an id below 1 are the same failure, and name is left alone until the
    // supplier is certain.
    if (companyId < 1) {
        message = u"默认供应商资料不存在!";
        return -1;
    }
    name = row.getStringField(1);
    return 0;
}

// The newest partner of the name that is no contact, enabled again; created as a
// supplier when there is none.
int NamedSupplier(Statements& st, const CString& name, int& companyId, CString& message)
{
    try {
        // Only kind 3 is left out, so a customer (kind 1) of that name can become the bill's
        // supplier; OwedForPartner turns the sign of the arrears for that case.
        companyId = static_cast<int>(st.Scalar(0,
                                               u"SELECT CompanyID FROM Companies WHERE CompanyName = ? AND "
                                               u"CompanyType <> 3 ORDER BY CompanyID DESC LIMIT 1",
                                               name));
    } catch (const CppSQLite3Exception& e) {
        message = e.errorMessage();
        return -1;
    } catch (...) {
        message = u"读取供应商资料数据失败！";
        return -1;
    }
    // This write stands outside the try, so a database error in it passes on to the writer's
    // boundary.
    if (companyId > 0)
        st.Dml(u"UPDATE Companies SET IsSend = 0, IsDisable = 0, IsDelete = 0 WHERE CompanyID = ?", companyId);
    else {
        st.Calling(u"CCustomerBLL::InsertCompany");
        // Created with kind 2, the same kind DefaultSupplier looks for.
        companyId = CCustomerBLL().InsertCompany(st.db(), name, 2, message);
    }
    if (companyId < 1) {
        // Replaces whatever text the creation may have left in message.
        message = u"创建供应商资料失败";
        return -1;
    }
    return 0;
}

} // namespace

void Fail(CString& message, const CString& text)
{
    message = text;
    CSuperLog::WriteLog(text, enLogError, true);
}

int SettleSupplier(Statements& st, CString& name, double owed, int& companyId, CString& companyCode,
                   CString& message)
{
    // The test is for exactly 0, in either direction: due 100 and paid 100 may go to the default
    // supplier, but due 100 with 60 or 120 paid needs a name.
    if (name.IsEmpty()) {
        // Money left owing needs a supplier who owes it.
        if (owed != 0) {
            message = u"该单存在欠款，必须选择一个确定的供应商!";
            return -1;
        }
        // Also fills name, so the bill header stores the default supplier's name instead of an
        // empty one.
        if (DefaultSupplier(st, name, companyId, message) < 0)
            return -1;
    } else if (NamedSupplier(st, name, companyId, message) < 0) {
        return -1;
    }
    // Read back by id for both ways of finding the supplier, which also proves that the row exists
    // before the header refers to it.
    CppSQLite3Query row = st.Query(u"SELECT CompanyCode FROM Companies WHERE CompanyID = ?", companyId);
    if (row.eof()) {
        message = u"读取初始化供应商资料数据失败！";
        return -1;
    }
    companyCode = row.getStringField(0);
    return 0;
}


int BookJournal(CppSQLite3DB& db, const CString& billCode, const CString& accountName, int settleAcctId,
                const CString& billDate, const CString& amount, CString& message)
{
    CString journal;
    // The call's own text is collected in journal, apart from message, so that it can be joined
    // with the bill code in the failure text.
    if (CAccountBLL().UpdateAccountByPur(db, accountName, settleAcctId, billDate, amount, journal) >= 0)
        return 0;
    CString text;
    text.Format(u"更新收支帐失败 单据ID=[%s]\r\n%s", billCode, journal);
    Fail(message, text);
    return -1;
}

int PartnerKind(CppSQLite3DB& db, int companyId, CString& message)
{
    CppSQLite3Query row = CCustomerBLL().QueryCompanyByID(db, companyId, message);
    // A null query means the read failed and is an error; a query without rows is not, and counts
    // as a supplier, whose owed amount keeps its sign.
    if (row.isNull())
        return -1;
    return row.eof() ? 2 : row.getIntField(u"CompanyType");
}

} // namespace mvbll::purchases
