// Settlement accounts: the existence and use checks and the lists.
#include <MVBLL/AccInfoBLL.h>
#include <MVBLL/Bound.h>
#include <MVBLL/LikeText.h>

#include "AccInfoGuard.h"

#include <platform/CppSQLite3.h>

using namespace mvbll::accinfo;

// Answers questions about settlement accounts without writing anything. The checks turn row counts
// or a flag into small integers, and the lists return open queries over SettleAcct, with system
// accounts first and then by SearchCode. The value handed to the guard is the answer on failure,
// so IsAccExist gives 0 both for a missing account and for a failed query. ISSysItem and
// CheckAccUse answer 0 when the account is protected or in use, the reverse of the existence
// checks.
int CAccInfoBLL::IsAccExist(CppSQLite3DB& db, CString name, int kind, CString& message)
{
    return BaseGuarded(0, message, [&] {
        CString kindText;
        kindText.Format(u"%d", kind);
        return mvbll::BoundScalar(db, 0,
                                  u"SELECT COUNT(*) FROM SettleAcct WHERE SettleAcctName = ? AND SettleAcctType = ?",
                                  name, kindText) > 0
                   ? 1
                   : 0;
    });
}

// Matches the name across all account kinds. Failure is -1, so callers should compare with 1
// rather than test for non-zero.
int CAccInfoBLL::IsExistByAcNAme(CppSQLite3DB& db, CString name, CString& message)
{
    return BaseGuarded(-1, message, [&] {
        return mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM SettleAcct WHERE SettleAcctName = ?", name) > 0 ? 1
                                                                                                                : 0;
    });
}

int CAccInfoBLL::ISSysItem(CppSQLite3DB& db, int accountId)
{
    return Silent([&] {
        const CString flag =
            mvbll::BoundScalarText(db, u"SELECT IsSystem FROM SettleAcct WHERE SettleAcctID = ?", accountId);
        // Only the exact text 1 marks a system account; DeleteBaseData refuses to delete when this
        // answers 0.
        return flag == u"1" ? 0 : 1;
    });
}

// Answers 1 when the name is free and 0 when it is used. Account rows of ProjectType 4 do not
// count as use, nor do rows where it is NULL, since SQL does not treat that comparison as true.
int CAccInfoBLL::CheckAccUse(CppSQLite3DB& db, CString name)
{
    return Silent([&] {
        const char16_t* const uses[] = {
            u"SELECT COUNT(*) FROM SaleBills WHERE SettleAcctName = ?",
            u"SELECT COUNT(*) FROM PurBills WHERE SettleAcctName = ?",
            u"SELECT COUNT(*) FROM Account WHERE SettleAcctName = ? AND ProjectType <> 4",
            u"SELECT COUNT(*) FROM SaleOrderBills WHERE SettleAcctName = ?",
        };
        for (const char16_t* sql : uses) {
            // The first table with a match settles the answer, and the remaining ones are not
            // queried.
            if (mvbll::BoundScalar(db, 0, sql, name) != 0)
                return 0;
        }
        return 1;
    });
}

CppSQLite3Query CAccInfoBLL::GetAccDateForList(CppSQLite3DB& db, CString filter, CString& message)
{
    return GuardedCall(
        [](const CppSQLite3Exception& e) {
            CString text;
            text.Format(u"执行查询往来单位资资料时SQL报错,sql:%s", e.errorMessage());
            return text;
        },
        CppSQLite3Query(),
        [&] {
            filter.Trim();
            CSysBLL::GetSafeString(filter);
            // The single bound pattern serves both LIKE tests through ?1. ESCAPE makes a percent
            // sign or underscore preceded by a backslash match literally.
            return mvbll::BoundQuery(db,
                                     u"SELECT * FROM SettleAcct WHERE SettleAcctName LIKE ?1 ESCAPE '\\' "
                                     u"OR SearchCode LIKE ?1 ESCAPE '\\' ORDER BY IsSystem DESC, SearchCode",
                                     mvbll::LikeContains(filter));
        },
        &message, GuardOthers::Absorb);
}

CppSQLite3Query CAccInfoBLL::GetBaseData(CppSQLite3DB& db, CString& message)
{
    return BaseGuarded(CppSQLite3Query(), message, [&] {
        return mvbll::BoundQuery(db, u"SELECT * FROM SettleAcct ORDER BY IsSystem DESC, SearchCode");
    });
}

// May return several rows, because accounts of different kinds can share a name.
CppSQLite3Query CAccInfoBLL::GetBaseDataByName(CppSQLite3DB& db, CString name, CString& message)
{
    return BaseGuarded(CppSQLite3Query(), message, [&] {
        return mvbll::BoundQuery(
            db, u"SELECT * FROM SettleAcct WHERE SettleAcctName = ? ORDER BY IsSystem DESC, SearchCode", name);
    });
}

// An unknown number gives a query already at eof, whereas a failure gives a null one, so test
// isNull() first.
CppSQLite3Query CAccInfoBLL::GetBaseDataByAccID(CppSQLite3DB& db, int id, CString& message)
{
    return BaseGuarded(CppSQLite3Query(), message, [&] {
        return mvbll::BoundQuery(
            db, u"SELECT * FROM SettleAcct WHERE SettleAcctID = ? ORDER BY IsSystem DESC, SearchCode", id);
    });
}
