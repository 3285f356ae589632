// The old-ledger import page's checks of the chosen file.
#include "maintenance/OldLedgerImportRules.h"

#include "maintenance/OldDataText.h"

namespace oldledger {

bool HasLedgerEnding(const CString& strPath)
{
    // Exactly three characters are compared, so "bak" and "qor" match without looking at a dot,
    // while ".db" needs its own: "A.DB" gives ".db" and passes.
    CString ending = strPath.Right(3);
    ending.MakeLower();
    return ending == u".db" || ending == u"bak" || ending == u"qor";
}

namespace {

bool HasRows(CppSQLite3DB& db, const char16_t* table)
{
    // Asked first because a SELECT on a missing table would throw; an existing but empty table
    // also answers false.
    if (!olddata::HasTable(db, table))
        return false;
    CString sql;
    sql.Format(u"SELECT * FROM %s LIMIT 1", table);
    CppSQLite3Query query = db.execQuery(sql);
    return !query.eof();
}

} // namespace

LedgerKind ClassifyLedger(CppSQLite3DB& db)
{
    if (olddata::HasTable(db, u"vers"))
        return LedgerKind::CurrentLayout;
    if (olddata::HasTable(db, u"Warehouse"))
        return LedgerKind::OlderEdition;
    // Rows are what counts here, so a ledger that merely carries these tables empty is still
    // Plain.
    if (HasRows(db, u"BatchProdStock") || HasRows(db, u"ClthSKUBillItems"))
        return LedgerKind::Industry;
    return LedgerKind::Plain;
}

CString UnreadableLedgerText(const CString& strPath, const CString& strError)
{
    CString text;
    text.Format(u"Error:%s\r\n%s", strError.GetString(), strPath.GetString());
    return text;
}

} // namespace oldledger
