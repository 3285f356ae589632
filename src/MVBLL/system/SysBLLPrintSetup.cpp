// The print setup of each template type, its print keywords and the print
// values staged for it.
#include <MVBLL/SysBLL.h>

#include <MVBLL/Bound.h>

#include <platform/CppSQLite3.h>

namespace {

// The keywords of the template type named by the bound parameter.
constexpr const char16_t* kTypeKeywords =
    u"FROM NoteCitation WHERE FNoteType IN (SELECT FCode FROM NoteType WHERE FNoteTypeName = ?)";

} // namespace

// Columns come in the order of the select list, and an unknown type name gives a query already at
// eof(). UpdatePrintSetup writes the same five columns.
CppSQLite3Query CSysBLL::GetPrintSetup(CppSQLite3DB& db, CString noteTypeName)
{
    return mvbll::BoundQuery(db,
                             u"SELECT FPrintSetup, FEntrysPerNote, FLeft, FTop, OtherPrintSet FROM NoteType "
                             u"WHERE FNoteTypeName = ?",
                             noteTypeName);
}

// Changes existing types only; an unknown noteTypeName matches no row and none is added.
int CSysBLL::UpdatePrintSetup(CppSQLite3DB& db, CString printSetup, int entrysPerNote, CString noteTypeName, int left,
                              int top, CString otherPrintSet)
{
    // Binding follows the question marks: noteTypeName is the fourth parameter but is bound last,
    // for the WHERE.
    return mvbll::BoundDML(db,
                           u"UPDATE NoteType SET FPrintSetup = ?,FEntrysPerNote=?,FLeft=?,FTop=?,OtherPrintSet=? "
                           u"WHERE FNoteTypeName = ? ",
                           printSetup, entrysPerNote, left, top, otherPrintSet, noteTypeName);
}

// Returns true when a setup text is stored and false when it is empty or the type is unknown,
// which is the reverse of what the name suggests.
bool CSysBLL::ISPrintSetupNull(CppSQLite3DB& db, CString noteTypeName)
{
    bool stored = false;
    CppSQLite3Query rows = mvbll::BoundQuery(db, u"SELECT FPrintSetup FROM NoteType WHERE FNoteTypeName = ?",
                                             noteTypeName);
    // Each row overwrites the answer, so if several rows share the type name the last one read
    // decides.
    for (; !rows.eof(); rows.nextRow())
        stored = CString(rows.getStringField(0)).GetLength() > 0;
    return stored;
}

// Gives the keyword rows of a type in FID order and their number in count. On a database error the
// message goes into error and an empty query is returned.
CppSQLite3Query CSysBLL::AddKeyWords(CppSQLite3DB& db, CString noteTypeName, int& count, CString& error)
{
    try {
        // Both statements are built on kTypeKeywords, so the count and the rows follow the same
        // condition. Change the condition there, not in one of them.
        count = static_cast<int>(
            mvbll::BoundScalar(db, 0, (CString(u"SELECT COUNT(*) ") + kTypeKeywords).GetString(), noteTypeName));
        return mvbll::BoundQuery(db, (CString(u"SELECT * ") + kTypeKeywords + u" ORDER BY FID").GetString(),
                                 noteTypeName);
    } catch (const CppSQLite3Exception& e) {
        error = e.errorMessage();
        return CppSQLite3Query();
    }
}

// Joins the staged values to the keywords of the type, matching d.KeyWordName with the code
// c.FCode. The citation name is accepted with or without a leading "@": for "Total" both "Total"
// and "@Total" match.
CppSQLite3Query CSysBLL::GetQueryData(CppSQLite3DB& db, CString noteTypeName, CString citationName, long,
                                      long entryNo, int testData, CString& error)
{
    // The staging table is the library's own choice, never the caller's text.
    CString sql = u"SELECT d.KeyWordName, d.KeyWordValue, d.KeyWordType, c.FIsMoney, c.FCitationName FROM ";
    sql += testData != 0 ? u"SysPrintTestData" : u"SysPrintData";
    sql += u" d, NoteCitation c, NoteType t "
           u"WHERE c.FNoteType = t.FCode AND d.KeyWordName = c.FCode AND d.BillType = ? AND t.FNoteTypeName = ? "
           u"AND (c.FCitationName = ? OR c.FCitationName = ?)";
    // A negative entryNo means all entries. Zero is a real entry number and does filter.
    if (entryNo >= 0)
        sql += u" AND d.EntryNo = ?";
    try {
        CppSQLite3Statement st = db.compileStatement(sql);
        // Fills parameters 1 to 4: the type name twice, for BillType and FNoteTypeName, then the
        // two spellings of the citation name.
        mvbll::BindAll(st, noteTypeName, noteTypeName, citationName, u"@" + citationName);
        // Must test the same condition as the line that appended the EntryNo clause, since
        // parameter 5 exists only then.
        if (entryNo >= 0)
            st.bind(5, static_cast<long long>(entryNo));
        return st.execQuery();
    } catch (const CppSQLite3Exception& e) {
        error = e.errorMessage();
        return CppSQLite3Query();
    }
}
