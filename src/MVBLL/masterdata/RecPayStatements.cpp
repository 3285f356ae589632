// The statement texts of both sides, made from one pattern each; the tokens are
// the side's own table and column names, never outside values.
#include "RecPaySteps.h"

namespace mvbll::recpay {

namespace {

// The initializers must follow the order of Side's members. A deposit of 30 lowers the customer's
// balance in either period: before the start it enters InitAmount as -30, within the dates it
// enters GetAmount as +30, and GetAmount is subtracted.
const Side kReceivables{.partnerType = 1,
                        .own = u"SaleBills",
                        .ownId = u"SaleID",
                        .ownIn = u"销售出货",
                        .ownBack = u"销售退货",
                        .other = u"PurBills",
                        .otherId = u"PurID",
                        .otherIn = u"采购进货",
                        .otherBack = u"采购退货",
                        .account = u"收入",
                        .amount = u"InAmount",
                        .opening = u"-",
                        .movement = u"+"};
// The mirror of the receivables, with both deposit signs turned. A deposit of 30 raises this
// balance by 30 either way, as +30 in InitAmount or as -30 in the subtracted GetAmount.
const Side kPayables{.partnerType = 2,
                     .own = u"PurBills",
                     .ownId = u"PurID",
                     .ownIn = u"采购进货",
                     .ownBack = u"采购退货",
                     .other = u"SaleBills",
                     .otherId = u"SaleID",
                     .otherIn = u"销售出货",
                     .otherBack = u"销售退货",
                     .account = u"支出",
                     .amount = u"OutAmount",
                     .opening = u"+",
                     .movement = u"-"};

// An amount as a number: empty and NULL are 0.
CString Num(const char16_t* column)
{
    // NULLIF turns an empty text into NULL and IFNULL turns NULL into 0, so '12.50' gives 12.5 and
    // '' gives 0.0. Without this a NULL amount would drop out of comparisons such as "<> 0".
    return u"CAST(IFNULL(NULLIF(" + CString(column) + u", ''), 0) AS REAL)";
}

// Runs once over the finished text, so the fragments below may carry tokens at any depth. A token
// without a line here would stay in the SQL as written.
CString Fill(CString sql, const Side& side)
{
    CString type;
    type.Format(u"%d", side.partnerType);
    sql.Replace(u"{type}", type);
    sql.Replace(u"{ownId}", side.ownId);
    sql.Replace(u"{ownIn}", side.ownIn);
    sql.Replace(u"{ownBack}", side.ownBack);
    sql.Replace(u"{own}", side.own);
    sql.Replace(u"{otherId}", side.otherId);
    sql.Replace(u"{otherIn}", side.otherIn);
    sql.Replace(u"{otherBack}", side.otherBack);
    sql.Replace(u"{other}", side.other);
    sql.Replace(u"{acc}", side.account);
    // The token becomes the whole CAST expression and not just the column name, so "-{amt}" and
    // "{amt} <> 0" work on numbers.
    sql.Replace(u"{amt}", Num(side.amount));
    sql.Replace(u"{owe}", Num(u"OweAmount"));
    sql.Replace(u"{dep}", Num(u"GetAmount"));
    sql.Replace(u"{oi}", side.opening);
    sql.Replace(u"{mv}", side.movement);
    return sql;
}

// Serves as both the select list and the GROUP BY, which keeps the two in step.
constexpr const char16_t* kPartner = u"CompanyID, CompanyCode, CompanyName";
// Already holds a WHERE, so callers add further conditions with AND.
constexpr const char16_t* kMoney = u" FROM Account WHERE AccountType = '{acc}' AND ProjectType = 2 AND {amt} <> 0";
// The first parenthesis is left open on purpose of use: ListStatement closes it at once,
// LargestStatement adds another OR before closing it. IFNULL lets a partner without a code be
// tested as empty text.
constexpr const char16_t* kContains =
    u"(IFNULL(CompanyCode, '') LIKE ?3 ESCAPE '\\' OR IFNULL(CompanyName, '') LIKE ?4 "
    u"ESCAPE '\\'";
// Tests by name and against Companies, so the same partner name counts whichever bill table the
// row comes from.
constexpr const char16_t* kIsPartner = u"CompanyName IN (SELECT CompanyName FROM Companies WHERE CompanyType = {type})";
constexpr const char16_t* kExact = u"(CompanyCode = ?3 OR CompanyName = ?4)";

// Each source row puts its amount into one of I, A and G and 0.0 into the others, so all branches
// of a union have the same six columns. The from text must start with a space.
CString Part(const char16_t* init, const char16_t* add, const char16_t* get, const CString& from)
{
    return u"SELECT " + CString(kPartner) + u", " + init + u" AS I, " + add + u" AS A, " + get + u" AS G" + from;
}

// Ends right after the closing parenthesis, so the caller must add the filter and the GROUP BY.
// Rounding to 8 places removes binary residue: 0.1 + 0.2 - 0.3 leaves about 5.6E-17, which would
// otherwise count as different from 0.
CString Sums(const CString& parts)
{
    return u"SELECT " + CString(kPartner) +
           u", ROUND(SUM(I), 8) AS InitAmount, ROUND(SUM(A), 8) AS AddAmount, ROUND(SUM(G), 8) AS GetAmount FROM (" +
           parts + u")";
}

} // namespace

const Side& Receivables()
{
    return kReceivables;
}
const Side& Payables()
{
    return kPayables;
}

CString ListStatement(const Side& side)
{
    // Strictly before ?1 here and from ?1 on in the next text, so no bill falls into both the
    // opening and the period.
    const CString before = u" AND BillDate < ?1";
    const CString within = u" AND BillDate BETWEEN ?1 AND ?2";
    // UNION ALL is needed because two bills of 50 for one partner give identical rows, and UNION
    // would merge them. For a customer with a deposit of 20 and bills of 100 before the start,
    // then bills of 50, a receipt of 30 and a deposit of 10, the sums are 80, 50 and 40, a balance
    // of 90.
    const CString parts =
        Part(u"{oi}{dep}", u"0.0", u"0.0", u" FROM SaleOrderBills WHERE {dep} <> 0" + before) + u" UNION ALL " +
        Part(u"{owe}", u"0.0", u"0.0", u" FROM {own} WHERE {owe} <> 0" + before) + u" UNION ALL " +
        Part(u"-{owe}", u"0.0", u"0.0", u" FROM {other} WHERE {owe} <> 0" + before) + u" UNION ALL " +
        Part(u"-{amt}", u"0.0", u"0.0", kMoney + CString(u" AND AccountDate < ?1")) + u" UNION ALL " +
        Part(u"0.0", u"{owe}", u"0.0", u" FROM {own} WHERE {owe} <> 0" + within) + u" UNION ALL " +
        Part(u"0.0", u"-{owe}", u"0.0",
             u" FROM {other} WHERE {owe} <> 0" + within + u" AND CompanyName IN (SELECT CompanyName FROM {own})") +
        u" UNION ALL " + Part(u"0.0", u"0.0", u"{mv}{dep}", u" FROM SaleOrderBills WHERE {dep} <> 0" + within) +
        u" UNION ALL " + Part(u"0.0", u"0.0", u"{amt}", kMoney + CString(u" AND AccountDate BETWEEN ?1 AND ?2"));
    // The filter stands outside the union and so applies to all its branches. HAVING drops a
    // partner only when all three sums are 0: one with 50 opening and 50 received stays, with
    // balance 0.
    return Fill(Sums(parts) + u" WHERE " + kContains + u") AND " + kIsPartner + u" GROUP BY " + kPartner +
                    u" HAVING InitAmount <> 0 OR AddAmount <> 0 OR GetAmount <> 0 ORDER BY CompanyCode, CompanyName",
                side);
}

CString ItemStatement(const Side& side)
{
    const CString where = u" WHERE " + CString(kExact) + u" AND BillDate BETWEEN ?1 AND ?2";
    const CString line = u", BillDate, BillCode, CreateDate";
    // A remark wins over the fixed words. The arguments are still tokens at this point and get
    // their words from Fill.
    const auto note = [](const char16_t* in, const char16_t* back) {
        return u"CASE WHEN IFNULL(Remark, '') <> '' THEN Remark WHEN BillType = 1 THEN '" + CString(in) + u"' ELSE '" +
               back + u"' END";
    };
    // The branches are joined by position and take their names from the first one, so a column
    // added to one must be added to all in the same place. Grouping by key makes one line per
    // bill. A bill of the other kind over 40 appears as -40 in OweAmount, so it lowers the running
    // balance without counting as money received.
    const CString parts =
        u"SELECT SaleOrderID AS ID, BillType, 1 AS ProjectType, CASE WHEN IFNULL(Remark, '') <> '' THEN Remark "
        u"ELSE '销售订单' END AS Note, 0.0 AS OweAmount, ROUND(SUM({mv}{dep}), 8) AS InAmount" +
        line + u" FROM SaleOrderBills" + where +
        u" GROUP BY SaleOrderID, BillCode, BillDate UNION ALL SELECT {ownId}, BillType, 1, " +
        note(u"{ownIn}", u"{ownBack}") + u", ROUND(SUM({owe}), 8), 0.0" + line + u" FROM {own}" + where +
        u" GROUP BY {ownId}, BillCode, BillDate UNION ALL SELECT {otherId}, BillType, 3, " +
        note(u"{otherIn}", u"{otherBack}") + u", ROUND(-SUM({owe}), 8), 0.0" + line + u" FROM {other}" + where +
        u" AND " + kIsPartner +
        u" GROUP BY {otherId}, BillCode, BillDate UNION ALL SELECT AccountID, 0, ProjectType, AccountDesp, 0.0, "
        u"ROUND(SUM({amt}), 8), AccountDate, AccountCode, CreateDate" +
        kMoney + u" AND " + kExact + u" AND AccountDate BETWEEN ?1 AND ?2 GROUP BY AccountID, AccountCode, AccountDate";
    // Lines with neither amount are dropped. The order matters to StageStatement, which builds its
    // running balance row by row.
    return Fill(u"SELECT * FROM (" + parts +
                    u") WHERE OweAmount <> 0 OR InAmount <> 0 ORDER BY BillDate, BillCode, CreateDate",
                side);
}

CString HeaderStatement(const Side& side)
{
    // Closes what each term opens with "IFNULL((SELECT". A SUM over no rows is NULL, and without
    // the 0 one empty source would make the whole balance NULL.
    const CString before = u" AND " + CString(kExact) + u" AND BillDate < ?1), 0)";
    // With deposits 20, own bills 100, other bills 15 and money 30, a receivable opens at -20 +
    // 100 - 15 - 30 = 35. Having no outer FROM, the statement gives one row even for an unknown
    // partner, with 0.
    return Fill(u"SELECT ROUND({oi}IFNULL((SELECT SUM({dep}) FROM SaleOrderBills WHERE {dep} <> 0" + before +
                    u" + IFNULL((SELECT SUM({owe}) FROM {own} WHERE {owe} <> 0" + before +
                    u" - IFNULL((SELECT SUM({owe}) FROM {other} WHERE {owe} <> 0 AND CompanyCode IN (SELECT "
                    u"CompanyCode FROM Companies WHERE CompanyType = {type})" +
                    before + u" - IFNULL((SELECT SUM({amt})" + kMoney + u" AND " + kExact +
                    u" AND AccountDate < ?1), 0), 8) AS InitAmount",
                side);
}

CString LargestStatement(const Side& side)
{
    const CString within = u" AND BillDate BETWEEN ?1 AND ?2";
    const CString parts =
        Part(u"{owe}", u"0.0", u"0.0", u" FROM {own} WHERE {owe} <> 0 AND BillDate < ?1") + u" UNION ALL " +
        Part(u"-{amt}", u"0.0", u"0.0", kMoney + CString(u" AND AccountDate < ?1")) + u" UNION ALL " +
        Part(u"0.0", u"{owe}", u"0.0", u" FROM {own} WHERE {owe} <> 0" + within + u" AND " + kIsPartner) +
        u" UNION ALL " +
        Part(u"0.0", u"-{owe}", u"0.0",
             u" FROM {other} WHERE {owe} <> 0" + within + u" AND " + kIsPartner +
                 u" AND CompanyName IN (SELECT CompanyName FROM {own})") +
        u" UNION ALL " + Part(u"0.0", u"0.0", u"{amt}", kMoney + CString(u" AND AccountDate BETWEEN ?1 AND ?2"));
    // The outer SELECT lets WHERE and ORDER BY use the summed columns by name. Rounding the
    // balance keeps a residue just above 0 from passing as an open one, and code and name settle
    // the order of equal balances.
    return Fill(u"SELECT * FROM (" + Sums(parts) + u" WHERE " + kContains +
                    u" OR CompanyName IN (SELECT CompanyName FROM Companies WHERE IFNULL(SearchCode, '') LIKE ?4 "
                    u"ESCAPE '\\')) GROUP BY " +
                    kPartner +
                    u") WHERE ROUND(InitAmount + AddAmount - GetAmount, 8) > 0 "
                    u"ORDER BY InitAmount + AddAmount - GetAmount DESC, CompanyCode, CompanyName",
                side);
}

CppSQLite3Query CountedRows(Statements& st, const CString& sql, long& count, const CString& start, const CString& end,
                            const CString& code, const CString& name)
{
    // The statement is wrapped whole as a subquery, so it must not end in a semicolon, and both
    // runs bind the same four values.
    count = static_cast<long>(st.Scalar(0, u"SELECT COUNT(*) FROM (" + sql + u")", start, end, code, name));
    return st.Query(sql, start, end, code, name);
}

CString ChartLabel(const CString& name)
{
    // A name of exactly 6 stays whole: "ABCDEF" gives "[ABCDEF]", "ABCDEFG" gives "[ABCDEF...]",
    // and an empty name gives "[]".
    return u"[" + (name.GetLength() > 6 ? name.Left(6) + u"..." : name) + u"]";
}

} // namespace mvbll::recpay
