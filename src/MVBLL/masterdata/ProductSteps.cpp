/*
 * Turns unit and type names into ids, logs pick list changes and checks that rows written through
 * other classes really landed. EnsureUnit and EnsureType look a name up, create it when absent and
 * read its id back; AddOpeningRow counts rows before and after the write. All three throw when the
 * row is not there, which stops the writer that called them. They open no savepoint, so the
 * caller's has to enclose them.
 */
#include "ProductSteps.h"

#include <MVBLL/BaseBLL.h>
#include <MVBLL/BaseBLLGuard.h>
#include <MVBLL/StocksBLL.h>
#include <MVBLL/SysBLL.h>

#include <platform/CRuntime.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

namespace mvbll::products {

CString ListEntry(const CString& searchCode, const CString& name, const CString& typeName)
{
    CString text;
    text.Format(u"%s|%s|%s", searchCode, name, typeName);
    return text;
}

// The search code comes last here but first in ListEntry, so the two formats are not
// interchangeable.
CString UnitEntry(const CString& code, const CString& name, const CString& unit, const CString& searchCode)
{
    CString text;
    text.Format(u"%s|%s|%s|%s", code, name, unit, searchCode);
    return text;
}

void LogListChange(Statements& st, ListChange flag, const CString& entry, const CString& oldEntry)
{
    st.Dml(u"INSERT INTO ProdCache (Flag, UpdateValue, OldValue) VALUES (?, ?, ?)", static_cast<int>(flag), entry,
           oldEntry);
}

void LogErrSql(const CppSQLite3Exception& e, const CString& statement)
{
    CSuperLog::WriteLog(CString(u"Err:") + e.errorMessage() + u"\r\nsql=" + statement, enLogError, true);
}

// The default 0 given to BoundScalar stands for not found, which is why EnsureUnit accepts only
// ids above 0.
int FindUnit(CppSQLite3DB& db, const CString& unit)
{
    if (unit.IsEmpty())
        return 0;
    return static_cast<int>(
        BoundScalar(db, 0, u"SELECT ID FROM BaseData WHERE BaseType = 2 AND BaseName = ? ORDER BY ID", unit));
}

int EnsureUnit(CppSQLite3DB& db, const CString& unit)
{
    if (unit.IsEmpty())
        return 0;
    CBaseBLL base;
    CString err;
    if (!base.IsExist(db, unit, 2, err))
        base.InsertBaseData(db, unit, 2, err);
    // Read back even after a fresh insert: the insert's own result is not used, and 0 here shows
    // that the unit was not stored.
    const int id = FindUnit(db, unit);
    // The base-data class reports its own failures; the writer must not go on without the unit.
    if (id <= 0)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, u"unit not stored: " + unit + u" " + err);
    return id;
}

int EnsureType(CppSQLite3DB& db, const CString& type)
{
    if (type.IsEmpty())
        return 0;
    CBaseBLL base;
    CString err;
    if (!base.IsExist(db, type, 1, err))
        base.InsertADBaseData(db, type, 1, 1, err);
    const int id = base.GetADBaseDataID(db, type, 1, err);
    if (id <= 0)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, u"product type not stored: " + type + u" " + err);
    return id;
}

double NumberOf(const CString& text) { return _wtof(text); }

CString SearchCodeOf(const CString& name)
{
    CSysBLL sys;
    return mvbll::SearchCodeOf(sys, name);
}

void AddOpeningRow(CppSQLite3DB& db, int productId, const CString& name, const CString& code,
                   const CString& typeName, const CString& unit, const CString& stock, const CString& inPrice)
{
    const auto openingRows = [&] {
        return BoundScalar(db, 0, u"SELECT COUNT(*) FROM Stocks WHERE ProductID = ? AND BillType = '期初'", productId);
    };
    // A count rather than an existence test, because the product may already have opening rows:
    // with 1 before, 1 after means the write failed and 2 means it landed.
    const long long before = openingRows();
    CStocksBLL().AddStockVirtual(db, CSysBLL().GetTimeNowShort(), productId, name, code, typeName, unit, stock,
                                 inPrice);
    if (openingRows() <= before)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, u"opening stock row not stored: " + name);
}

} // namespace mvbll::products
