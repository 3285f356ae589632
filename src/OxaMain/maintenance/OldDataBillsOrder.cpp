// The sale orders with their deposits and lines; what a line has delivered
// comes over in main units.
#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/OldDataBillsCommon.h"
#include "maintenance/OldDataBillsRules.h"
#include "maintenance/OldDataText.h"

namespace {

// The built-in item and the money-row kind of an order's deposit.
constexpr long long kProjectReceipts = 3;
constexpr int kFundOrderDeposit = 5;

// Each order adds its sorders row first and then, if its deposit moves money, a funds row, so the
// two stand next to each other in the list. Nothing is written to a database here; the statements
// are only collected in arrSql.
void AppendOrders(COXAUpdateDlg& dlg, CppSQLite3DB& db, CStringArray& arrSql)
{
    // The old settlement account goes through this lookup once per order, and the result is used
    // for both the order and its deposit, so the two rows name the same account.
    const olddata::KeptAccounts accounts(db);
    const long long lastJournalId = olddata::bills::LastJournalId(db);
    const CString& money = dlg.m_strMoneyFormat;
    // This text has already been through Literal, so it goes into the statements as it stands;
    // passing it through Literal again would quote it twice.
    const CString today = olddata::Literal(olddata::TodayStamp());
    CppSQLite3Query q = db.execQuery(
        u"SELECT SettleAcctID,SaleOrderID,BillCode,BillState,BillDate,BillAmount,GetAmount,Remark,CompanyName,"
        u"SettleAcctName,CompanyID,CreateDate,LastUpdateDate FROM SaleOrderBills");
    for (; !q.eof(); q.nextRow()) {
        const long long id = olddata::IntField(q, u"SaleOrderID");
        const CString code = q.getStringField(u"BillCode");
        const CString optOn = q.getStringField(u"BillDate");
        const CString remark = q.getStringField(u"Remark");
        const long long companyId = olddata::IntField(q, u"CompanyID");
        const long long acctId = accounts.For(olddata::IntField(q, u"SettleAcctID"));
        const double payAmt = olddata::NumberField(q, u"GetAmount");
        CString sql;
        // The digest is taken over the id in decimal followed directly by the bill code: id 12
        // with code A7 digests the text 12A7. The row's dates are the day of the conversion, while
        // opt_on keeps the old bill date.
        sql.Format(u"insert into sorders(id,opt_on,code,state,company_id,bill_amt,pay_amt,acct_id,remark,create_at,"
                   u"revise_at,sync_g) values(%lld,%s,%s,%lld,%lld,%s,%s,%lld,%s,%s,%s,%s)",
                   id, olddata::Literal(optOn), olddata::Literal(code), olddata::IntField(q, u"BillState"), companyId,
                   olddata::FormatWith(money, olddata::NumberField(q, u"BillAmount")),
                   olddata::FormatWith(money, payAmt), acctId, olddata::Literal(remark), today, today,
                   olddata::Literal(olddata::Digest(olddata::bills::IdText(id) + code)));
        arrSql.Add(sql);

        olddata::bills::MoneyRow deposit;
        deposit.md = u"sorder:" + olddata::bills::IdText(id);
        deposit.optOn = optOn;
        deposit.code = code;
        deposit.remark = remark;
        deposit.companyId = companyId;
        deposit.acctId = acctId;
        deposit.projectId = kProjectReceipts;
        deposit.tye = kFundOrderDeposit;
        // The deposit keeps the sign it was stored with, as the return and family signs of
        // BillMoney play no part here; a positive GetAmount is therefore booked as money in.
        deposit.amount = payAmt;
        olddata::bills::AppendMoneyRow(arrSql, deposit, lastJournalId, money);
    }
}

// Reads the lines with their products in one query, brings each line's figures into the service's
// terms through BillLine, and adds a placeholder product ahead of a line whose product is gone.
void AppendOrderLines(COXAUpdateDlg& dlg, CppSQLite3DB& db, CStringArray& arrSql)
{
    // The inner join leaves out lines whose order no longer exists; the left join keeps lines
    // whose product is gone, with pID null. The unit columns need their aliases because both
    // tables have columns of the same names.
    CppSQLite3Query q =
        db.execQuery(u"SELECT s.SaleOrderItemID,s.SaleOrderID,s.BillCode,s.ProductID,s.ProductName,s.ProductCode,"
                     u"s.UnitName AS LineUnit,s.SecUnitName AS LineUnit2,s.ShowUnitName,s.Coefficient,s.ShowPrice,"
                     u"s.ShowItemCount,s.Amount,s.Remark,s.FnshItemCount,"
                     u"p.ProductID AS pID,p.UnitName AS pUnit,p.SecUnitName AS pUnit2 "
                     u"FROM SaleOrderBillItems s JOIN SaleOrderBills b ON b.SaleOrderID=s.SaleOrderID "
                     u"LEFT JOIN Products p ON p.ProductID=s.ProductID");
    for (; !q.eof(); q.nextRow()) {
        const long long itemId = olddata::IntField(q, u"SaleOrderItemID");
        const long long orderId = olddata::IntField(q, u"SaleOrderID");
        const long long productId = olddata::IntField(q, u"ProductID");
        const CString code = q.getStringField(u"BillCode");
        const CString name = q.getStringField(u"ProductName");
        const CString shownUnit = q.getStringField(u"ShowUnitName");
        // The join matches on ProductID, so a matched product cannot have a null pID; null means
        // the product is missing, and the units then come from the line's own copies.
        const bool hasProduct = !q.fieldIsNull(u"pID");
        const CString unit = hasProduct ? CString(q.getStringField(u"pUnit")) : CString(q.getStringField(u"LineUnit"));
        const CString unit2 =
            hasProduct ? CString(q.getStringField(u"pUnit2")) : CString(q.getStringField(u"LineUnit2"));

        // An order line keeps only the entered unit's figures: main units through its coefficient.
        olddata::bills::OldLine old;
        old.utye = olddata::bills::UnitKind(shownUnit, unit, unit2);
        // The coefficient must pass through here before the division below: a stored 0 becomes 1,
        // so the main-unit price stays the entered price.
        old.coefficient = olddata::bills::LineCoefficient(olddata::NumberField(q, u"Coefficient", 1.0));
        old.shownQty = olddata::NumberField(q, u"ShowItemCount");
        old.shownPrice = olddata::NumberField(q, u"ShowPrice");
        old.originalPrice = old.shownPrice;
        // With 3 boxes at 24 and a coefficient of 12, this gives 36 main units at 2 each. BillLine
        // then returns 3 at 24 with ratio 12 if the box is the second unit, else 36 at 2 with
        // ratio 1.
        old.baseQty = old.shownQty * old.coefficient;
        old.basePrice = old.shownPrice / old.coefficient;
        const olddata::bills::LineFigures line = olddata::bills::BillLine(old);
        // The delivered count is in the entered unit like the ordered one, so it takes the same
        // coefficient: 2 boxes of 12 become 24, written to pay_mqty beside an mqty of 36.
        const double delivered = olddata::NumberField(q, u"FnshItemCount") * old.coefficient;

        if (!hasProduct) {
            olddata::bills::AppendPlaceholderProduct(arrSql, productId, name, q.getStringField(u"ProductCode"), unit,
                                                     unit2, line.utye == 2 ? line.ratio : 0.0);
        }
        const CString& count = dlg.m_strCountFormat;
        CString sql;
        // The amount is the stored one, not price times quantity, so rounding the price cannot
        // change it. The mqty column holds main units whichever unit the line is in, while qty
        // follows utye.
        sql.Format(u"insert into sorderitems(id,sorder_id,product_id,utye,ratio,prc,qty,amt,remark,mqty,pay_mqty,"
                   u"sync_g) values(%lld,%lld,%lld,%d,%s,%s,%s,%s,%s,%s,%s,%s)",
                   itemId, orderId, productId, line.utye, olddata::FormatWith(u"%0.4f", line.ratio),
                   olddata::FormatWith(dlg.m_strPriceFormat, line.prc), olddata::FormatWith(count, line.qty),
                   olddata::FormatWith(dlg.m_strMoneyFormat, olddata::NumberField(q, u"Amount")),
                   olddata::Literal(q.getStringField(u"Remark")), olddata::FormatWith(count, old.baseQty),
                   olddata::FormatWith(count, delivered),
                   olddata::Literal(olddata::Digest(olddata::bills::IdText(itemId) + olddata::bills::IdText(orderId) +
                                                    olddata::bills::IdText(productId) + code + name + shownUnit)));
        arrSql.Add(sql);
    }
}

} // namespace

// Orders go into the list before their lines, so a line's sorder_id names a row inserted earlier
// in the same list.
BOOL COXAUpdateDlg::ImportSaleOrders(CppSQLite3DB& db, CStringArray& arrSql)
{
    return olddata::Guarded(*this, u"导入销售订单信息", [&]() -> BOOL {
        AppendOrders(*this, db, arrSql);
        AppendOrderLines(*this, db, arrSql);
        return TRUE;
    });
}
