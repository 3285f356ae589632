// The partner lists and look-ups. Keywords match as contained texts, "%" and
// "_" literally.
#include <MVBLL/CustomerBLL.h>
#include <MVBLL/LikeText.h>

#include "CustomerSteps.h"

using namespace mvbll::partners;

namespace {

// The select boxes' failure form.
template <typename Body>
CppSQLite3Query SelectChecked(CString& msg, Body&& body)
{
    // On failure the caller gets a default-constructed query in place of rows, and msg tells what
    // happened. The second callback answers an empty text, so PartnerCall reports nothing for a
    // failure that isn't a database error and msg keeps what it held.
    return PartnerCall(
        CppSQLite3Query(), msg,
        [](const CppSQLite3Exception& e) {
            CString text;
            // The wrapper's error text fills the placeholder. The select boxes run BoundQuery
            // without a Statements object, so there is no last statement to quote as SqlChecked
            // does.
            text.Format(u"执行查询往来单位资资料时SQL报错,sql:%s", e.errorMessage());
            return text;
        },
        [] { return CString(); }, body);
}

} // namespace

// Filters neither by kind nor by preset or disabled state, so whatever row has the id is found; an
// unknown id gives a query without rows.
CppSQLite3Query CCustomerBLL::QueryCompanyByID(CppSQLite3DB& db, int id, CString& msg)
{
    Statements st(db);
    return SqlChecked(CppSQLite3Query(), msg, st,
                      [&] { return st.Query(u"SELECT * FROM Companies WHERE CompanyID = ?", id); });
}

// The whole name must match; disabled and preset partners count too. With the lowest id first, the
// first row is the partner that InsertCompany would reuse for this name.
CppSQLite3Query CCustomerBLL::QueryCompanyByName(CppSQLite3DB& db, CString name, CString& msg)
{
    CSysBLL::GetSafeString(name);
    Statements st(db);
    return SqlChecked(CppSQLite3Query(), msg, st, [&] {
        return st.Query(
            u"SELECT * FROM Companies WHERE CompanyName = ? AND CompanyType IN (1, 2) ORDER BY CompanyID", name);
    });
}

// Kind 0 lists every kind, and showAll adds the disabled partners; presets stay out either way.
// With type 2 and showAll 0 the result is the enabled suppliers whose code, name or search code
// contains the keyword.
CppSQLite3Query CCustomerBLL::QueryCompanyList(CppSQLite3DB& db, CString keyword, int showAll, int type,
                                               CString& msg)
{
    CSysBLL::GetSafeString(keyword);
    Statements st(db);
    return SqlChecked(CppSQLite3Query(), msg, st, [&] {
        // The numbered parameters let one bound value serve several places: the three arguments
        // below fill ?1, ?2 and ?3 in that order, so a change of their order changes the filter.
        return st.Query(u"SELECT * FROM Companies WHERE IsSystem = 0 AND (?1 = 0 OR CompanyType = ?1) AND "
                        u"(CompanyCode LIKE ?2 ESCAPE '\\' OR CompanyName LIKE ?2 ESCAPE '\\' OR "
                        u"SearchCode LIKE ?2 ESCAPE '\\') AND (?3 <> 0 OR IsDisable = 0) "
                        u"ORDER BY CompanyName DESC",
                        type, mvbll::LikeContains(keyword), showAll);
    });
}

// Name and telephone must both match, and the kind is compared as it is: 0 doesn't mean every kind
// here, unlike in QueryCompanyList.
CppSQLite3Query CCustomerBLL::QueryCompanyByNameTel(CppSQLite3DB& db, int type, CString name, CString tel,
                                                    bool showAll, CString& msg)
{
    CSysBLL::GetSafeString(name);
    CSysBLL::GetSafeString(tel);
    Statements st(db);
    return SqlChecked(CppSQLite3Query(), msg, st, [&] {
        // COALESCE matters for partners without a telephone: NULL LIKE anything is NULL, which
        // would drop them from the list whatever pattern was asked for.
        return st.Query(u"SELECT * FROM Companies WHERE CompanyType = ? AND IsSystem = 0 AND "
                        u"CompanyName LIKE ? ESCAPE '\\' AND COALESCE(Tel, '') LIKE ? ESCAPE '\\' AND "
                        u"(? <> 0 OR IsDisable = 0) ORDER BY CompanyID DESC",
                        type, mvbll::LikeContains(name), mvbll::LikeContains(tel), showAll);
    });
}

CppSQLite3Query CCustomerBLL::QueryByKeyword(CppSQLite3DB& db, int type, CString keyword, bool all, CString& msg)
{
    CSysBLL::GetSafeString(keyword);
    Statements st(db);
    return SqlChecked(CppSQLite3Query(), msg, st, [&] {
        // Without "all" only partners with open arrears.
        return st.Query(u"SELECT * FROM Companies WHERE CompanyType = ?1 AND IsSystem = 0 AND IsDisable = 0 AND "
                        u"(CompanyName LIKE ?2 ESCAPE '\\' OR Tel LIKE ?2 ESCAPE '\\' OR Contact LIKE ?2 ESCAPE '\\' "
                        u"OR SearchCode LIKE ?2 ESCAPE '\\') AND "
                        u"(?3 <> 0 OR (CompanyType IN (1, 2) AND CAST(CurAmount AS REAL) <> 0)) ORDER BY SearchCode",
                        type, mvbll::LikeContains(keyword), all);
    });
}

CppSQLite3Query CCustomerBLL::QueryCompForSelect(CppSQLite3DB& db, CString keyword, bool includePreset, int type,
                                                 CString& msg)
{
    // Trimmed first, so spaces typed around the keyword don't become part of the text to match.
    keyword.Trim();
    CSysBLL::GetSafeString(keyword);
    return SelectChecked(msg, [&] {
        // Kind 0 is customers and suppliers; another kind than 0, 1 and 2 finds nothing.
        return mvbll::BoundQuery(
            db,
            u"SELECT SearchCode, CompanyName FROM Companies WHERE IsDisable = 0 AND "
            u"((?1 = 0 AND CompanyType <> 3) OR (?1 IN (1, 2) AND CompanyType = ?1)) AND "
            u"(CompanyCode LIKE ?2 ESCAPE '\\' OR CompanyName LIKE ?2 ESCAPE '\\' OR SearchCode LIKE ?2 ESCAPE '\\') "
            u"AND (?3 <> 0 OR IsSystem < 1) ORDER BY IsSystem DESC, SearchCode",
            type, mvbll::LikeContains(keyword), includePreset);
    });
}

CppSQLite3Query CCustomerBLL::QueryCompForBillSelect(CppSQLite3DB& db, CString keyword, bool includePreset,
                                                     int type, CString& msg)
{
    keyword.Trim();
    CSysBLL::GetSafeString(keyword);
    // A bill without a stated kind is treated as a customer's: 0 becomes 1 before it is bound, so
    // the SQL has to deal with 1 and 2 alone.
    const int asked = type == 0 ? 1 : type;
    // 3 - ?1 turns 1 into 2 and 2 into 1, which gives the other kind. The CASE sorts the asked
    // kind first: for 1 the order is 1, 2; for 2 the keys are -2, -1, so suppliers lead. IsSystem
    // and CompanyType in the DISTINCT list keep a customer and a supplier of the same name as two
    // rows.
    return SelectChecked(msg, [&] {
        // The asked kind first (presets only when asked for), then the other kind's ordinary partners;
        // another kind than 0, 1 and 2 finds nothing.
        return mvbll::BoundQuery(
            db,
            u"SELECT DISTINCT SearchCode, CompanyName, IsSystem, CompanyType FROM Companies WHERE IsDisable = 0 AND "
            u"?1 IN (1, 2) AND "
            u"(CompanyCode LIKE ?2 ESCAPE '\\' OR CompanyName LIKE ?2 ESCAPE '\\' OR SearchCode LIKE ?2 ESCAPE '\\') "
            u"AND ((CompanyType = ?1 AND (?3 <> 0 OR IsSystem < 1)) OR (CompanyType = 3 - ?1 AND IsSystem < 1)) "
            u"ORDER BY IsSystem DESC, CASE WHEN ?1 = 1 THEN CompanyType ELSE -CompanyType END, SearchCode",
            asked, mvbll::LikeContains(keyword), includePreset);
    });
}
