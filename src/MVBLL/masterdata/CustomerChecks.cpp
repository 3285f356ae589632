// Checks on partners: names in use, a partner's business, whether there are
// ordinary customers or suppliers at all.
#include <MVBLL/CustomerBLL.h>

#include "CustomerSteps.h"

using namespace mvbll::partners;

namespace {

// An enabled, undeleted customer or supplier beyond the presets. Locked, unguarded.
bool HaveOrdinary(CppSQLite3DB& db, int type)
{
    // Held until the count has been read. No exception is caught here, so a database error reaches
    // the callers of HaveCustData and HaveSuppData.
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // COALESCE lets a NULL flag pass as not set: entry 4 with both flags NULL counts, while entry
    // 3 never does.
    return mvbll::BoundScalar(db, 0,
                              u"SELECT COUNT(*) FROM Companies WHERE CompanyType = ? AND CompanyID > 3 AND "
                              u"COALESCE(IsDisable, 0) <> 1 AND COALESCE(IsDelete, 0) <> 1",
                              type) > 0;
}

} // namespace

// False means either that the name is free or that the check failed; only msg tells the two apart.
bool CCustomerBLL::IsExisted(CppSQLite3DB& db, CString name, int id, CString& msg)
{
    Statements st(db);
    return SqlChecked(false, msg, st, [&] { return NameTaken(st, name, id); });
}

// Counts rows of any kind, disabled and deleted ones included, and lets a database error pass to
// the caller.
bool CCustomerBLL::IsExisted(CppSQLite3DB& db, CString name)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    return mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM Companies WHERE CompanyName = ?", name) > 0;
}

// Looks at customers only. Returns 1 and sets idText when one is found; 0 covers both "none" and a
// failure, and idText then stays as it was.
int CCustomerBLL::IsExistedCustName(CppSQLite3DB& db, CString name, CString& idText)
{
    CString unused;
    return PartnerCall(
        0, unused, [](const CppSQLite3Exception&) { return CString(u"IsExistedCustName():: ERROR"); },
        [] { return CString(u"IsExistedCustName():: ERROR"); },
        [&] {
            // Without an ORDER BY, which of several customers with the same name is picked is not
            // fixed.
            const long long id = mvbll::BoundScalar(
                db, 0, u"SELECT CompanyID FROM Companies WHERE CompanyName = ? AND CompanyType = 1 LIMIT 1", name);
            if (id <= 0)
                return 0;
            idText = IdText(id);
            return 1;
        });
}

// Returns -1 on failure, so test for greater than 0 and not for non-zero before concluding that
// there is business.
int CCustomerBLL::IsHasBills(CppSQLite3DB& db, int id, CString& msg)
{
    Statements st(db);
    return PartnerCall(
        -1, msg,
        [&](const CppSQLite3Exception& e) { return NumberedText(u"SQL执行失败!", e.errorMessage(), st.Last()); },
        [] { return CString(u"读取客户关联单据数据错误!"); },
        [&] {
            // UNION drops equal ids even from different tables: sale 7 and purchase 7 count as 1.
            // The result tells whether there is business, not how much. Journal rows count without
            // an IsSystem test.
            return static_cast<int>(st.Scalar(
                0,
                u"SELECT COUNT(*) FROM (SELECT SaleID FROM SaleBills WHERE CompanyID = ?1 AND IsSystem = 0 "
                u"UNION SELECT PurID FROM PurBills WHERE CompanyID = ?1 AND IsSystem = 0 "
                u"UNION SELECT SaleOrderID FROM SaleOrderBills WHERE CompanyID = ?1 AND IsSystem = 0 "
                u"UNION SELECT AccountID FROM Account WHERE CompanyID = ?1)",
                id));
        });
}

bool CCustomerBLL::HaveCustData(CppSQLite3DB& db) { return HaveOrdinary(db, 1); }

bool CCustomerBLL::HaveSuppData(CppSQLite3DB& db) { return HaveOrdinary(db, 2); }

int CCustomerBLL::GetCompanyIDByName(CppSQLite3DB& db, CString name)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // The last of the rows QueryCompanyByName lists (newest id), unguarded.
    CSysBLL::GetSafeString(name);
    // Only customers and suppliers are searched, so a contact of type 3 with this name is not
    // found. The name is compared as GetSafeString leaves it, whereas IsExisted compares it as
    // given.
    return static_cast<int>(mvbll::BoundScalar(
        db, 0, u"SELECT MAX(CompanyID) FROM Companies WHERE CompanyName = ? AND CompanyType IN (1, 2)", name));
}
