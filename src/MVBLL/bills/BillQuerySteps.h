// Steps shared by the read side of the three bill classes (*Queries.cpp): the
// date range, the search lists' statement and the way each query reports a failure.
#pragma once

#include <MVBLL/Guarded.h>
#include <MVBLL/LikeText.h>
#include <MVBLL/Statements.h>
#include <MVBLL/SysBLL.h>

#include <platform/CString.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

#include <initializer_list>

namespace mvbll::billqueries {

inline constexpr const char16_t* kListEnd = u"2999-12-31";
inline constexpr const char16_t* kReportStart = u"2000-01-01";
inline constexpr const char16_t* kReportEnd = u"2100-12-31";

// Cleans the texts in the order given; a blank one is empty after cleaning.
inline void Clean(std::initializer_list<CString*> texts)
{
    for (CString* text : texts)
        CSysBLL::GetSafeString(*text);
}

// Cleans the dates (after whatever the caller cleaned first) and fills the empty ones.
inline void DateRange(CString& start, CString& end, const CString& from, const CString& to)
{
    Clean({&start, &end});
    if (start.IsEmpty())
        start = from;
    if (end.IsEmpty())
        end = to;
}

// The lists' range: from the system's start date to 2999-12-31.
inline void ListRange(CString& start, CString& end) { DateRange(start, end, CSysBLL().GetSysStartDate(), kListEnd); }

// A bill table with its line table; the aliases are b (bill), i (line), c (partner), a (account).
struct BillTables {
    const char16_t* bills;
    const char16_t* items;
    const char16_t* id;
    const char16_t* itemId;
};

inline constexpr BillTables kSaleTables{u"SaleBills", u"SaleBillItems", u"SaleID", u"SaleItemID"};
inline constexpr BillTables kPurTables{u"PurBills", u"PurBillItems", u"PurID", u"PurItemID"};
inline constexpr BillTables kOrderTables{u"SaleOrderBills", u"SaleOrderBillItems", u"SaleOrderID",
                                         u"SaleOrderItemID"};

// What the purchase and order lists search; their item lists search the partner's code
// in place of its search code.
inline constexpr std::initializer_list<const char16_t*> kPurListFields{
    u"b.BillCode",   u"b.CompanyName", u"b.SettleAcctName", u"b.Remark",  u"c.SearchCode",
    u"a.SearchCode", u"i.ProductName", u"i.SearchCode",     u"i.Remark"};
inline constexpr std::initializer_list<const char16_t*> kPurItemFields{
    u"b.BillCode",   u"b.CompanyCode", u"b.CompanyName", u"b.SettleAcctName", u"b.Remark",
    u"a.SearchCode", u"i.ProductName", u"i.SearchCode",  u"i.Remark"};

// The ids of the bills that a search list picks: with a line of their number and a
// partner row, not deleted nor system, BillDate within ?1..?2 and ?3 (a LIKE pattern,
// escaped with '\') in one of the fields. `extra` adds a condition of its own.
inline CString PickedBills(const BillTables& t, std::initializer_list<const char16_t*> searched,
                           const char16_t* extra = u"")
{
    CString sql;
    sql.Format(u"SELECT DISTINCT b.%s FROM %s b JOIN %s i ON i.BillCode = b.BillCode "
               u"JOIN Companies c ON c.CompanyID = b.CompanyID "
               u"LEFT JOIN SettleAcct a ON a.SettleAcctName = b.SettleAcctName "
               u"WHERE b.BillDate BETWEEN ?1 AND ?2 AND b.IsDelete = 0 AND b.IsSystem = 0 AND (",
               t.id, t.bills, t.items);
    bool first = true;
    for (const char16_t* field : searched) {
        sql += first ? u"" : u" OR ";
        sql += CString(field) + u" LIKE ?3 ESCAPE '\\'";
        first = false;
    }
    return sql + u")" + extra;
}

// The bill rows of a search list, newest first.
inline CString ListedBills(const BillTables& t, std::initializer_list<const char16_t*> searched,
                           const char16_t* extra = u"")
{
    CString sql;
    sql.Format(u"SELECT * FROM %s WHERE %s IN (", t.bills, t.id);
    sql += PickedBills(t, searched, extra);
    sql.AppendFormat(u") ORDER BY BillDate DESC, BillCode DESC, %s DESC", t.id);
    return sql;
}

// Every line of the bills a search list picks, `columns` over b and i, newest bill first.
inline CString ListedLines(const BillTables& t, const char16_t* columns, std::initializer_list<const char16_t*> searched)
{
    CString sql;
    sql.Format(u"SELECT %s FROM %s b JOIN %s i ON i.%s = b.%s WHERE b.%s IN (", columns, t.bills, t.items, t.id, t.id,
               t.id);
    sql += PickedBills(t, searched);
    sql.AppendFormat(u") ORDER BY b.BillDate DESC, b.BillCode DESC, b.%s DESC, i.%s", t.id, t.itemId);
    return sql;
}

// The lines per partner of the bill report: the partner's name contained (literally)
// when given, no deleted or system filter; `last` is the kind's own last column. Runs
// under the caller's lock, uncaught; the statement is logged before it runs.
inline CppSQLite3Query PartnerReport(CppSQLite3DB& db, const BillTables& t, const char16_t* last,
                                     CString companyName, CString start, CString end)
{
    Clean({&companyName});
    DateRange(start, end, kReportStart, kReportEnd);
    CString sql;
    sql.Format(u"SELECT b.BillCode, b.BillDate, b.CompanyName, i.ProductCode, i.ProductName, "
               u"i.ShowUnitName AS UnitName, i.ShowItemCount AS ItemCount, i.ShowPrice AS Price, %s "
               u"FROM %s b JOIN %s i ON i.BillCode = b.BillCode WHERE b.BillDate >= ?1 AND b.BillDate <= ?2 "
               u"AND (?3 = '' OR b.CompanyName LIKE ?4 ESCAPE '\\') "
               u"ORDER BY b.CompanyName, i.ProductName, i.ShowUnitName",
               last, t.bills, t.items);
    const CString pattern = mvbll::LikeContains(companyName);
    CSuperLog::WriteLog(StatementText(sql.GetString(), start, end, companyName, pattern), enLogError, true);
    return BoundQuery(db, sql.GetString(), start, end, companyName, pattern);
}

// What a query answers after a failure; the texts follow the older library's, class by class.
enum class Logged { Nothing, ErrorText, Statement };

struct FailureTexts {
    // The error text after a database error: null for the wrapper's message, else a
    // format filled with the message and the statement.
    const char16_t* databaseFormat;
    Logged databaseLog;
    // The error text after any other failure; null leaves it unchanged.
    const char16_t* otherText;
    bool otherLogged;
};

// The body runs under the lock; a failure answers `failure` with the texts above.
template <typename Body>
std::invoke_result_t<Body&> Reported(const FailureTexts& texts, std::invoke_result_t<Body&> failure,
                                     CString& message, const Statements& st, Body&& body)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    try {
        return body();
    } catch (const CppSQLite3Exception& e) {
        if (texts.databaseFormat)
            message.Format(texts.databaseFormat, e.errorMessage(), st.Last());
        else
            message = e.errorMessage();
        if (texts.databaseLog == Logged::ErrorText)
            CSuperLog::WriteLog(message, enLogError, true);
        else if (texts.databaseLog == Logged::Statement)
            CSuperLog::WriteLog(st.Last(), enLogError, true);
    } catch (...) {
        if (texts.otherText) {
            message = texts.otherText;
            if (texts.otherLogged)
                CSuperLog::WriteLog(message, enLogError, true);
        }
    }
    return failure;
}

// The texts of the sales and order classes.
inline constexpr FailureTexts kItemByCode{nullptr, Logged::ErrorText, nullptr, false};
inline constexpr FailureTexts kByCode{nullptr, Logged::ErrorText, u"读取单据数据失败", true};
inline constexpr FailureTexts kList{u"执行查询错误。\r\n%s\r\n%s", Logged::ErrorText, u"读取数据错误！", false};
inline constexpr FailureTexts kItemList{u"执行查询错误。\r\n%s\r\n%s", Logged::ErrorText, u"读取数据错误！", true};
inline constexpr FailureTexts kByProduct{nullptr, Logged::ErrorText, u"执行数据查询失败！", true};
inline constexpr FailureTexts kItemById{u"查询单据明细错误!\r\n%s", Logged::ErrorText, u"查询单据明细错误!", true};
inline constexpr FailureTexts kById{nullptr, Logged::Statement, u"读取单据数据失败", false};

// The purchase class's: it logs nothing.
inline constexpr FailureTexts kPurList{u"执行查询报错。\r\n%s\r\n%s", Logged::ErrorText, u"读取数据错误！", false};
inline constexpr FailureTexts kPurBill{nullptr, Logged::Nothing, u"读取单据数据失败", false};
inline constexpr FailureTexts kPurByProduct{nullptr, Logged::Nothing, u"执行数据查询失败！", false};
inline constexpr FailureTexts kPurItems{nullptr, Logged::Nothing, nullptr, false};

// A search list: the word and then the dates cleaned, the blank dates filled, and
// the statement run with them as ?1..?3 (?3 the word as a literal LIKE pattern) and
// `more` after them.
template <typename... More>
CppSQLite3Query SearchList(CppSQLite3DB& db, const FailureTexts& texts, CString& message, CString start, CString end,
                           CString key, const CString& sql, const More&... more)
{
    Statements st(db);
    return Reported(texts, CppSQLite3Query(), message, st, [&] {
        Clean({&key});
        ListRange(start, end);
        return st.Query(sql.GetString(), start, end, LikeContains(key), more...);
    });
}

// A lookup of every column by the bill id.
inline CppSQLite3Query ById(CppSQLite3DB& db, const FailureTexts& texts, CString& message, const char16_t* sql, int id)
{
    Statements st(db);
    return Reported(texts, CppSQLite3Query(), message, st, [&] { return st.Query(sql, id); });
}

// A lookup by bill number, cleaned like the stored ones.
inline CppSQLite3Query ByCode(CppSQLite3DB& db, const FailureTexts& texts, CString& message, const char16_t* sql,
                              CString code)
{
    Statements st(db);
    return Reported(texts, CppSQLite3Query(), message, st, [&] {
        Clean({&code});
        return st.Query(sql, code);
    });
}

// The lines of a line table that use the product; -1 when they cannot be counted.
inline int LinesOfProduct(CppSQLite3DB& db, const FailureTexts& texts, CString& message, const BillTables& t,
                          int productId)
{
    Statements st(db);
    CString sql;
    sql.Format(u"SELECT COUNT(*) FROM %s WHERE ProductID = ?", t.items);
    return Reported(texts, -1, message, st,
                    [&] { return static_cast<int>(st.Scalar(0, sql.GetString(), productId)); });
}

// The statement's text with its values at level 1, before it runs.
template <typename... Args>
void LogStatement(const char16_t* sql, const Args&... args)
{
    CSuperLog::WriteLog(StatementText(sql, args...), enLogError, true);
}

} // namespace mvbll::billqueries
