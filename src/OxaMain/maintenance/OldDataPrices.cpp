// The customer prices of the old ledger: one main-unit price per customer and product.
#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/OldDataText.h"

// Queues one insert per CompPrice row and carries the old price, customer and product ids over
// unchanged, so they must be the ids the converted companies and products have. An empty table
// adds nothing and still succeeds.
BOOL COXAUpdateDlg::ImportCustomerPrices(CppSQLite3DB& db, CStringArray& arrSql)
{
    return olddata::Guarded(*this, u"导入客户报价信息", [&]() -> BOOL {
        const CString today = olddata::Literal(olddata::TodayStamp());
        CppSQLite3Query q = db.execQuery(u"SELECT ProductID,CompPriceID,CompanyID,CompanyName,UnitName,ProductName,"
                                         u"Price,LastUpdateDate FROM CompPrice order by CompPriceID");
        for (; !q.eof(); q.nextRow()) {
            CString sql;
            // The unit type is fixed at 1 whatever UnitName holds. The template puts no quotes
            // around its %s places: the price goes in as a bare number, and Literal prepares the
            // texts.
            sql.Format(u"insert into comprcs(id,company_id,product_id,utye,prc,create_at,revise_at,sync_g)"
                       u" values(%lld,%lld,%lld,1,%s,%s,%s,%s)",
                       olddata::IntField(q, u"CompPriceID"), olddata::IntField(q, u"CompanyID"),
                       olddata::IntField(q, u"ProductID"),
                       olddata::FormatWith(m_strPriceFormat, olddata::NumberField(q, u"Price")).GetString(),
                       today.GetString(), today.GetString(),
                       olddata::Literal(olddata::ReversedGuid(m_wts)).GetString());
            arrSql.Add(sql);
        }
        return TRUE;
    });
}
