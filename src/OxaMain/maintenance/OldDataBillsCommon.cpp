/*
 * Turns the sales and purchase bills of an old ledger into insert statements for the current
 * tables. AppendBills makes two passes over one family: the first yields a header and, where money
 * moved, a funds row per bill, the second the bill lines. A BillFamily supplies the table names,
 * column names and money sign, so both kinds share the same code. Statements are only appended to
 * the caller's array, and their order matters when they are run, because some look at rows
 * inserted by earlier ones. Query errors are not caught here and reach the caller.
 */
#include "maintenance/OldDataBillsCommon.h"

#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/OldDataBillsRules.h"
#include "maintenance/OldDataText.h"

#include <platform/CodePage.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace olddata::bills {

namespace {

// The built-in items and the money-row kind the service books bills with.
constexpr long long kProjectSales = 1;
constexpr long long kProjectPurchases = 2;
constexpr int kFundBill = 1;

// Filled by position, so the order must match the fields of BillFamily. The sign is +1 for sales
// and -1 for purchases, and the last value switches on the columns that only sales have.
const BillFamily kSales{u"SaleBills", u"SaleBillItems", u"SaleID", u"SaleItemID", u"sales", u"saleitems", u"sale_id",
                        u"sale:",     kProjectSales,    +1,        true};
const BillFamily kPurchases{u"PurBills", u"PurBillItems", u"PurID",          u"PurItemID", u"purs", u"puritems",
                            u"pur_id",   u"pur:",         kProjectPurchases, -1,           false};

// The value a formatted text stands for, so that a row agrees with its text.
double ValueOf(const CString& strText)
{
    // strtod reads narrow characters, hence the conversion. Text that does not begin with a number
    // gives 0.
    const std::string bytes = platform::WideToUtf8(strText.str());
    return std::strtod(bytes.c_str(), nullptr);
}

// Converts the row the query stands on and leaves advancing to the caller. The header and its
// funds row share date, code, remark, company and account, so a change to one of these values
// reaches both.
void AppendHeader(COXAUpdateDlg& dlg, CppSQLite3Query& q, CStringArray& arrSql, const BillFamily& f,
                  const KeptAccounts& accounts, long long nAdminId, long long lastJournalId)
{
    const CString& price = dlg.m_strPriceFormat;
    const long long id = IntField(q, f.oldId);
    const CString code = q.getStringField(u"BillCode");
    const CString optOn = q.getStringField(u"BillDate");
    const CString remark = q.getStringField(u"Remark");
    const int tye = BillKind(IntField(q, u"BillType"));
    const long long companyId = IntField(q, u"CompanyID");
    const long long acctId = accounts.For(IntField(q, u"SettleAcctID"));
    const double payAmt = NumberField(q, u"GetAmount");

    // The names here and the values formatted below must stay in the same order and number; the
    // sales branch extends both together.
    CString columns = u"id,opt_on,code,tye,bill_amt,disc_amt,disc,pay_amt,owe_amt,remark,company_id,acct_id";
    CString values;
    values.Format(u"%lld,%s,%s,%d,%s,%s,%s,%s,%s,%s,%lld,%lld", id, Literal(optOn), Literal(code), tye,
                  FormatWith(price, NumberField(q, u"BillAmount")),
                  FormatWith(price, NumberField(q, u"DiscountAmount")),
                  FormatWith(u"%0.4f", NumberField(q, u"DiscountRate")), FormatWith(price, payAmt),
                  FormatWith(price, NumberField(q, u"OweAmount")), Literal(remark), companyId, acctId);
    // A sales bill without an operator is booked to the administrator passed in. The sorder_id of
    // 0 means no order is linked; purchases get neither column.
    if (f.isSales) {
        long long userId = IntField(q, u"UserID");
        if (userId == 0)
            userId = nAdminId;
        columns += u",user_id,sorder_id";
        values.AppendFormat(u",%lld,0", userId);
    }
    // Both stamps carry the time of the conversion; the bill's own date is kept in opt_on. The
    // sync_g digest uses only id and code, so converting the same bill again gives the same value.
    const CString today = Literal(TodayStamp());
    CString sql;
    sql.Format(u"insert into %s(%s,create_at,revise_at,sync_g,is_calc) values(%s,%s,%s,%s,1)", f.table, columns, values,
               today, today, Literal(Digest(IdText(id) + code)));
    arrSql.Add(sql);

    MoneyRow money;
    // The key leads from the funds row back to its bill: sales bill 12 gives "sale:12", purchase
    // bill 12 gives "pur:12", so equal ids in the two families do not clash.
    money.md = CString(f.moneyKey) + IdText(id);
    money.optOn = optOn;
    money.code = code;
    money.remark = remark;
    money.companyId = companyId;
    money.acctId = acctId;
    money.projectId = f.projectId;
    money.tye = kFundBill;
    // Uses the amount paid, not the bill's total. The family's sign and the bill's kind together
    // settle the direction, which AppendMoneyRow reads from the sign of the result.
    money.amount = BillMoney(tye, payAmt, f.moneySign);
    AppendMoneyRow(arrSql, money, lastJournalId, price);
}

// Converts one joined row of bill line and product. The product columns come from a left join, so
// they are NULL when the ledger no longer has the product.
void AppendLine(COXAUpdateDlg& dlg, CppSQLite3Query& q, CStringArray& arrSql, const BillFamily& f)
{
    const long long itemId = IntField(q, u"ItemID");
    const long long billId = IntField(q, u"BillID");
    const long long productId = IntField(q, u"ProductID");
    const CString code = q.getStringField(u"BillCode");
    const CString name = q.getStringField(u"ProductName");
    const CString lineUnit = q.getStringField(u"LineUnit");
    const bool hasProduct = !q.fieldIsNull(u"pID");
    // The product's own units decide the line's unit; a lost product's, the line's copies.
    const CString unit = hasProduct ? CString(q.getStringField(u"pUnit")) : lineUnit;
    const CString unit2 = hasProduct ? CString(q.getStringField(u"pUnit2")) : CString(q.getStringField(u"LineUnit2"));

    OldLine old;
    old.utye = UnitKind(q.getStringField(u"ShowUnitName"), unit, unit2);
    // Settled before the fallbacks below, which divide and multiply by it. With a coefficient of
    // 12, a count of 24 and a price of 2, a line that falls back gets a shown quantity of 24 / 12
    // = 2 and a shown price of 2 * 12 = 24, and the original price falls back to that 24.
    old.coefficient = LineCoefficient(NumberField(q, u"Coefficient", 1.0));
    old.baseQty = NumberField(q, u"ItemCount");
    old.basePrice = NumberField(q, u"Price");
    old.shownQty = NumberField(q, u"ShowItemCount", old.baseQty / old.coefficient);
    old.shownPrice = NumberField(q, u"ShowPrice", old.basePrice * old.coefficient);
    old.originalPrice = NumberField(q, u"OriginalPrice", old.shownPrice);
    const LineFigures line = BillLine(old);

    // Appended before the line so that the product exists when the line is inserted. A ratio is
    // passed only for a line in the second unit (utye 2); otherwise it is 0.
    if (!hasProduct) {
        AppendPlaceholderProduct(arrSql, productId, name, q.getStringField(u"ProductCode"), lineUnit, unit2,
                                 line.utye == 2 ? line.ratio : 0.0);
    }
    const CString& price = dlg.m_strPriceFormat;
    const CString& count = dlg.m_strCountFormat;
    CString sql;
    // The figures in prc and qty come from BillLine, while mprc and mqty keep the ledger's own
    // Price and ItemCount. The table and bill column come from the family, so the same text serves
    // saleitems and puritems.
    sql.Format(u"insert into %s(id,%s,product_id,utye,ratio,oprc,disc,prc,qty,amt,mprc,mqty,remark,sync_g) "
               u"values(%lld,%lld,%lld,%d,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s)",
               f.itemTable, f.billColumn, itemId, billId, productId, line.utye, FormatWith(u"%0.4f", line.ratio),
               FormatWith(price, line.oprc), FormatWith(u"%0.4f", NumberField(q, u"DisRate", 1.0)),
               FormatWith(price, line.prc), FormatWith(count, line.qty), FormatWith(price, NumberField(q, u"Amount")),
               FormatWith(price, old.basePrice), FormatWith(count, old.baseQty), Literal(q.getStringField(u"Remark")),
               Literal(Digest(IdText(itemId) + IdText(billId) + IdText(productId) + code + name + lineUnit)));
    arrSql.Add(sql);
}

} // namespace

CString IdText(long long value)
{
    CString text;
    text.Format(u"%lld", value);
    return text;
}

// The highest id of the old journal, used as a floor for new funds ids; 0 when the ledger has no
// Account table. On an empty table max() still returns one row, holding NULL, so that case goes
// through IntField and not through the eof test.
long long LastJournalId(CppSQLite3DB& db)
{
    if (!HasTable(db, u"Account"))
        return 0;
    CppSQLite3Query q = db.execQuery(u"SELECT max(FID) AS LastID FROM Account");
    return q.eof() ? 0 : IntField(q, u"LastID");
}

// Books one movement of money as a funds row. The amount's sign picks the column and its absolute
// value is written: -30 with "%.02f" gives in_amt 0.00 and out_amt 30.00.
void AppendMoneyRow(CStringArray& arrSql, const MoneyRow& row, long long lastJournalId, const CString& strFormat)
{
    const CString amount = FormatWith(strFormat, std::fabs(row.amount));
    // Tests the rounded figure, not the raw one: 0.004 under "%.02f" becomes "0.00" and is judged
    // as 0, so the decision agrees with what would be written.
    if (!MovesMoney(ValueOf(amount)))
        return;
    const CString zero = FormatWith(strFormat, 0.0);
    const CString today = Literal(TodayStamp());
    CString sql;
    // The id is worked out when the statement runs, not now. With a last journal id of 500 and an
    // empty funds table the first row gets 501 and the next 502; if funds already reaches 800, the
    // next is 801. New ids thus stay above both the old journal and the rows already there.
    sql.Format(u"insert into funds(id,md,opt_on,code,company_id,acct_id,project_id,tye,in_amt,out_amt,remark,"
               u"trade_type,trade_src,is_del,create_at,revise_at,sync_g) "
               u"values((select max(ifnull(max(id),0),%lld)+1 from funds),%s,%s,%s,%lld,%lld,%lld,%d,%s,%s,%s,"
               u"0,0,0,%s,%s,%s)",
               lastJournalId, Literal(row.md), Literal(row.optOn), Literal(row.code), row.companyId, row.acctId,
               row.projectId, row.tye, row.amount > 0 ? amount : zero, row.amount > 0 ? zero : amount,
               Literal(row.remark), today, today, Literal(Digest(row.md + row.code)));
    arrSql.Add(sql);
}

// Keeps lines of a lost product pointing at a row, entered with is_del 1. The existence test runs
// with the statement, so several lines of the same product may each append one and only the first
// inserts; a product already there is left unchanged.
void AppendPlaceholderProduct(CStringArray& arrSql, long long productId, const CString& strName, const CString& strCode,
                              const CString& strUnit, const CString& strUnit2, double ratio)
{
    // Cut to 200 characters and cleaned first, so the stored name, its pinyin code and the digest
    // derive from the same text.
    const CString name = COXAUpdateDlg::StripInvalidChars(strName.Left(200));
    const CString today = Literal(TodayStamp());
    CString sql;
    sql.Format(u"insert into products(id,name,code,pinyin,unit,unit2,ratio,is_del,create_at,revise_at,sync_g) "
               u"select %lld,%s,%s,%s,%s,%s,%s,1,%s,%s,%s where not exists(select 1 from products where id=%lld)",
               productId, Literal(name), Literal(strCode), Literal(PinyinCode(name, 200)),
               Literal(COXAUpdateDlg::StripInvalidChars(strUnit)), Literal(COXAUpdateDlg::StripInvalidChars(strUnit2)),
               FormatWith(u"%0.4f", ratio), today, today, Literal(Digest(name)), productId);
    arrSql.Add(sql);
}

const BillFamily& SalesFamily()
{
    return kSales;
}

const BillFamily& PurchaseFamily()
{
    return kPurchases;
}

// Appends one family's bills to arrSql, behind what is already there. nAdminId has an effect for
// sales only.
void AppendBills(COXAUpdateDlg& dlg, CppSQLite3DB& db, CStringArray& arrSql, const BillFamily& f, long long nAdminId)
{
    // The accounts and the last journal id are read once from the old ledger and shared by all its
    // bills.
    const KeptAccounts accounts(db);
    const long long lastJournalId = LastJournalId(db);
    // Older files may lack the bill's account: those bills are booked to account 1.
    const CString acct = HasColumn(db, f.oldBills, u"SettleAcctID") ? u"SettleAcctID" : u"1 AS SettleAcctID";
    // The ifnull matters: NULL <> 1 is not true in SQL, so without it bills with an empty IsSystem
    // would be dropped. The line query repeats the condition and must change along with this one.
    CString sql;
    sql.Format(
        u"SELECT %s,BillType,BillCode,BillDate,BillAmount,GetAmount,Remark,DiscountAmount,DiscountRate AS DiscountRate,"
        u"CompanyName,OweAmount,CreateDate,LastUpdateDate,CompanyID,%s%s FROM %s "
        u"where ifnull(IsSystem,0) <> 1",
        f.oldId, acct, f.isSales ? u",UserID" : u"", f.oldBills);
    for (CppSQLite3Query q = db.execQuery(sql); !q.eof(); q.nextRow())
        AppendHeader(dlg, q, arrSql, f, accounts, nAdminId, lastJournalId);

    // Only lines of the bills converted above; a line whose product the ledger lost keeps it as a placeholder.
    sql.Format(u"SELECT s.%s AS ItemID,s.%s AS BillID,s.BillCode,s.ProductID,s.ProductName,s.ProductCode,"
               u"s.UnitName AS LineUnit,s.SecUnitName AS LineUnit2,s.ShowUnitName,s.Coefficient,s.ItemCount,s.Price,"
               u"s.ShowItemCount,s.ShowPrice,s.OriginalPrice,s.DisRate,s.Amount,s.Remark,"
               u"p.ProductID AS pID,p.UnitName AS pUnit,p.SecUnitName AS pUnit2 "
               u"FROM %s s JOIN %s b ON b.%s=s.%s LEFT JOIN Products p ON p.ProductID=s.ProductID "
               u"where ifnull(b.IsSystem,0) <> 1",
               f.oldItemId, f.oldId, f.oldItems, f.oldBills, f.oldId, f.oldId);
    // Starts after the header loop has ended, so when the list runs in order the bills are
    // inserted before their lines.
    for (CppSQLite3Query q = db.execQuery(sql); !q.eof(); q.nextRow())
        AppendLine(dlg, q, arrSql, f);
}

} // namespace olddata::bills
