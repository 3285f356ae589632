// The shop's industry and the product types chosen from the system's list of
// industry product types for import.
#include <MVBLL/SysBLL.h>

#include <MVBLL/Bound.h>
#include <MVBLL/OnlineServices.h>
#include <MVBLL/Savepoint.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>
#include <platform/Time.h>

namespace {

// A search code as one segment of a download path: the characters that would
// end the segment or the path are percent-encoded, the rest stay as they are.
CString PathSegment(const CString& code)
{
    // Every escaped character lies below 0x80, so two hex digits are enough: a space becomes %20
    // and "a/b" becomes "a%2Fb". The percent sign is escaped too, so a code holding a literal
    // "%20" becomes "%2520" and is not read back as a space.
    CString segment;
    for (int i = 0; i < code.GetLength(); ++i) {
        const char16_t c = code[i];
        if (c < 0x20 || c == u' ' || c == u'%' || c == u'/' || c == u'\\' || c == u'?' || c == u'#') {
            CString escaped;
            escaped.Format(u"%%%02X", static_cast<unsigned>(c));
            segment += escaped;
        } else {
            segment += c;
        }
    }
    return segment;
}

} // namespace

// True only when the stored industry is filled in and is also a TypeName of SystemProdType. A
// missing SystemInfo row, an empty industry and a name the system list does not hold all answer
// false.
bool CSysBLL::IsSelectIndustry(CppSQLite3DB& db)
{
    CppSQLite3Query info = db.execQuery(u"SELECT Industry FROM SystemInfo LIMIT 1");
    if (info.eof())
        return false;
    const CString industry = info.getStringField(0);
    // The text is copied into industry first, because the column's buffer does not outlive the
    // statement.
    info.finalize();
    return !industry.IsEmpty()
           && mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM SystemProdType WHERE TypeName = ?", industry) > 0;
}

// Returns the row count of the SystemInfo write alone; the chosen types moved along are not
// counted. The unnamed third text is ignored.
int CSysBLL::SaveIndustryInfo(CppSQLite3DB& db, CString industry, CString, CString operMode, CString companyName,
                              CString downloadFlag, CString storeAddress, CString contact)
{
    // The chosen types move with the industry: both writes or neither.
    mvbll::CSavepoint unit(db, u"SaveIndustryInfo");
    const CString today = CTime2CString(CTime::GetCurrentTime());
    int changed = 0;
    // The first save creates the row with Version and both dates. Later saves take the other
    // branch, which leaves those three columns as they are.
    if (db.execScalar(u"SELECT COUNT(*) FROM SystemInfo") == 0) {
        changed = mvbll::BoundDML(db,
                                  u"INSERT INTO SystemInfo(Industry, CompanyName, OperMode, Version, Field1, "
                                  u"StoreAddress, Contact, CreateDate, LastUpdateDate) "
                                  u"VALUES (?, ?, ?, '1.0.0.1', ?, ?, ?, ?, ?)",
                                  industry, companyName, operMode, downloadFlag, storeAddress, contact, today, today);
    } else {
        // This has to run before SystemInfo is updated, since the subquery finds the old industry
        // there. When "Shoes" becomes "Toys", the rows under "Shoes" are renamed first; in the
        // reverse order the subquery would yield "Toys" and the "Shoes" rows would stay behind.
        mvbll::BoundDML(db,
                        u"UPDATE UserSelProdType SET Industry = ? WHERE Industry IN (SELECT Industry FROM SystemInfo)",
                        industry);
        changed = mvbll::BoundDML(db,
                                  u"UPDATE SystemInfo SET Industry = ?, CompanyName = ?, OperMode = ?, Field1 = ?, "
                                  u"StoreAddress = ?, Contact = ?",
                                  industry, companyName, operMode, downloadFlag, storeAddress, contact);
    }
    unit.Commit();
    return changed;
}

// Lists the chosen types still waiting for import. A type leaves this list once
// UpDateSysProdTypeFlag sets its IsImport to 1.
void CSysBLL::GetIndustryInfo(CppSQLite3DB& db, CStringArray& typeNames)
{
    typeNames.RemoveAll();
    CppSQLite3Query rows = db.execQuery(
        u"select * from UserSelProdType where IsImport = 0 and Industry in (select Industry from SystemInfo)");
    for (; !rows.eof(); rows.nextRow())
        typeNames.Add(CString(rows.getStringField(u"TypeName")));
}

// An empty result means that no download is offered. Only the search code is encoded, so the code
// "A 1" gives the configured address followed by /net/tlx/A%201.rar.
CString CSysBLL::GetIndustryURL(CppSQLite3DB& db, CString typeName)
{
    // The library download is offered only where the shop configured its address.
    const CString base = mvbll::OnlineServiceAddress(u"IndustryLibraryAddress");
    if (base.IsEmpty())
        return CString();
    return base + u"/net/tlx/" + PathSegment(GetSearchCodeByName(db, typeName)) + u".rar";
}

CString CSysBLL::GetSearchCodeByName(CppSQLite3DB& db, CString typeName)
{
    CppSQLite3Query row =
        mvbll::BoundQuery(db, u"SELECT SearchCode FROM SystemProdType WHERE TypeName = ? LIMIT 1", typeName);
    // The type name stands in only when the system list has no such row; a row with an empty
    // SearchCode returns that empty text.
    return row.eof() ? typeName : CString(row.getStringField(0));
}

int CSysBLL::SaveSysProdInfo(CppSQLite3DB& db, CString industry, CString typeName)
{
    // The pair of type and industry is kept unique here. Choosing a type again answers 0 and
    // leaves its IsImport and dates alone, so an imported type does not return to the waiting
    // list.
    if (mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM UserSelProdType WHERE TypeName = ? AND Industry = ?",
                           typeName, industry)
        > 0)
        return 0;
    // IsImport 0 (chosen) is written, not left to the file's default: the lists read it.
    return mvbll::BoundDML(db,
                           u"INSERT INTO UserSelProdType(TypeName, Industry, IsImport, CreateDate, LastUpdateDate) "
                           u"VALUES (?, ?, 0, ?, '2000-01-01')",
                           typeName, industry, CTime2CString(CTime::GetCurrentTime()));
}

// The date selects the job: an empty one marks the type as imported, any other is stored as
// LastUpdateDate and leaves IsImport alone. Rows match by type name in every industry.
int CSysBLL::UpDateSysProdTypeFlag(CppSQLite3DB& db, CString typeName, CString date)
{
    if (date.IsEmpty())
        return mvbll::BoundDML(db, u"UPDATE UserSelProdType SET IsImport = 1 WHERE TypeName = ?", typeName);
    return mvbll::BoundDML(db, u"UPDATE UserSelProdType SET LastUpdateDate = ? WHERE TypeName = ?", date, typeName);
}

// Unlike UpDateSysProdTypeFlag, this touches the type's row in the given industry only.
int CSysBLL::UpdateSysProdNetPriceDate(CppSQLite3DB& db, CString industry, CString typeName, CString date)
{
    // Without a row the update changes nothing and answers 0, as the count would.
    return mvbll::BoundDML(db, u"UPDATE UserSelProdType SET LastUpdateDate = ? WHERE TypeName = ? AND Industry = ?",
                           date, typeName, industry);
}

// Returns imported and waiting types alike, where GetIndustryInfo lists only the waiting ones.
CppSQLite3Query CSysBLL::GetSysProdTypeInfo(CppSQLite3DB& db)
{
    return db.execQuery(u"select * from UserSelProdType where Industry in (select Industry from SystemInfo)");
}

// Each entry reads "Industry;TypeName;SearchCode;LastUpdateDate", an order that readers of the
// list depend on. The join drops a chosen type that SystemProdType does not hold, so the count can
// be lower than the rows of GetSysProdTypeInfo.
int CSysBLL::GetUserSelProdTypeInfo(CppSQLite3DB& db, CStringArray& entries)
{
    entries.RemoveAll();
    CppSQLite3Query rows = db.execQuery(
        u"select u.*, s.SearchCode as SearchCode from UserSelProdType u, SystemProdType s "
        u"where u.Industry in (select Industry from SystemInfo) and u.TypeName=s.TypeName");
    for (; !rows.eof(); rows.nextRow())
        entries.Add(CString(rows.getStringField(u"Industry")) + u";" + rows.getStringField(u"TypeName") + u";"
                    + rows.getStringField(u"SearchCode") + u";" + rows.getStringField(u"LastUpdateDate"));
    return static_cast<int>(entries.GetSize());
}
