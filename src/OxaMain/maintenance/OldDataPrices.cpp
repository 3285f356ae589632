// The customer prices of the old ledger: one price per customer, product and
// unit, the second unit's price kept as such (utye 2), as the price screens keep it.
#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/OldDataBillsRules.h"
#include "maintenance/OldDataText.h"

BOOL COXAUpdateDlg::ImportCustomerPrices(CppSQLite3DB& db, CStringArray& arrSql)
{
    return olddata::Guarded(*this, u"导入客户报价信息", [&]() -> BOOL {
        const CString today = olddata::Literal(olddata::TodayStamp());
        // A price per 箱 of a product sold by the 瓶 and the 箱 is no price per 瓶.
        CppSQLite3Query q = db.execQuery(
            u"SELECT c.ProductID,c.CompPriceID,c.CompanyID,c.CompanyName,c.UnitName,c.ProductName,c.Price,"
            u"c.LastUpdateDate,p.UnitName AS pUnit,p.SecUnitName AS pUnit2 FROM CompPrice c "
            u"LEFT JOIN Products p ON p.ProductID=c.ProductID order by c.CompPriceID");
        for (; !q.eof(); q.nextRow()) {
            const int utye = olddata::bills::UnitKind(CString(q.getStringField(u"UnitName")),
                                                      CString(q.getStringField(u"pUnit")),
                                                      CString(q.getStringField(u"pUnit2")));
            CString sql;
            sql.Format(u"insert into comprcs(id,company_id,product_id,utye,prc,create_at,revise_at,sync_g)"
                       u" values(%lld,%lld,%lld,%d,%s,%s,%s,%s)",
                       olddata::IntField(q, u"CompPriceID"), olddata::IntField(q, u"CompanyID"),
                       olddata::IntField(q, u"ProductID"), utye,
                       olddata::FormatWith(m_strPriceFormat, olddata::NumberField(q, u"Price")).GetString(),
                       today.GetString(), today.GetString(),
                       olddata::Literal(olddata::ReversedGuid(m_wts)).GetString());
            arrSql.Add(sql);
        }
        return TRUE;
    });
}
