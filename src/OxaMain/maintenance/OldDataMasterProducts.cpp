// The master-data step of the products.
#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/OldDataText.h"

namespace {

// An opening cost the cost run could not work out sensibly.
double SaneCost(double cost)
{
    // Both limits themselves pass: a cost of 99999999 is kept, while 100000000 becomes 0.000001.
    return (cost < -99999999.0 || cost > 99999999.0) ? 0.000001 : cost;
}

} // namespace

// Adapts one query to the old file's layout, then turns each product into one insert under its old
// id. Unlike the account and partner steps, it deletes nothing from the store.
BOOL COXAUpdateDlg::ImportProducts(CppSQLite3DB& db, CStringArray& arrSql)
{
    return olddata::Guarded(*this, u"导入货品资料", [&]() -> BOOL {
        // Looks for the column name in the stored CREATE text. Indexes on the table carry the same
        // tbl_name, so the count may exceed 1, and the test below asks for at least 1.
        CppSQLite3Query layout = db.execQuery(
            u"SELECT COUNT(1) as CNT from sqlite_master where tbl_name = 'Products' and sql like '%LowLimit%'");
        const bool hasLimits = !layout.eof() && layout.getIntField(u"CNT") >= 1;
        layout.finalize();
        // Earlier files know one unit only.
        const bool hasSecondUnit = olddata::HasColumn(db, u"Products", u"SecUnitName")
                                   && olddata::HasColumn(db, u"Products", u"Coefficient");
        // One row per product: the opening cost is the running cost after its
        // last opening row (a product may have several).
        const CString sql =
            CString(u"SELECT p.ProductID as pID,p.TypeID,p.ProductName,p.ProductCode,p.SearchCode,p.UnitName,"
                    u"p.TypeName,p.InPrice,p.Price,p.WholesalePrice,p.CurStock,p.Remark,p.InitStock,p.CreateDate,"
                    u"p.LastUpdateDate,p.IsDisable,")
            + (hasLimits ? u"p.LowLimit,p.HighLimit," : u"0.0 as LowLimit,0.0 as HighLimit,")
            + (hasSecondUnit ? u"p.SecUnitName,p.Coefficient," : u"'' as SecUnitName,0 as Coefficient,")
            + u"(SELECT s.LastPrice FROM stocks s WHERE p.ProductID=s.ProductID and s.BillType='期初'"
              u" and p.ProductName=s.ProductName ORDER BY s.SortID DESC, s.StockID DESC LIMIT 1) as LastPrice"
              u" FROM Products p";
        const CString today = olddata::TodayStamp();
        auto price = [&](double value) { return olddata::FormatWith(m_strPriceFormat, value); };
        auto count = [&](double value) { return olddata::FormatWith(m_strCountFormat, value); };
        // Columns the old file lacks are replaced by constants under the same names, so the loop
        // below reads every layout alike. Without a second unit the coefficient arrives as 0 and
        // the unit name empty.
        CppSQLite3Query q = db.execQuery(sql);
        for (; !q.eof(); q.nextRow()) {
            // The cleaned name, cut to 200 characters before stripping, is the one source for the
            // stored name, the pinyin code and the digest.
            const CString name = StripInvalidChars(CString(q.getStringField(u"ProductName")).Left(200));
            const CString unit2 = olddata::CleanField(q, u"SecUnitName");
            // No second unit, or a ratio that cannot be one, counts one main unit.
            double ratio = olddata::NumberField(q, u"Coefficient", 1.0);
            // Written as a negated comparison so that a value that is not a number also ends up as
            // 1, which a plain test for zero or less would let through.
            if (!(ratio > 0.0))
                ratio = 1.0;
            // The cost is limited before it is used twice, as init_prc and as a factor of
            // init_amt, so both columns rest on the same figure.
            const double cost = SaneCost(olddata::NumberField(q, u"LastPrice"));
            const double initStock = olddata::NumberField(q, u"InitStock");
            CString insert;
            // The opening amount is the unrounded cost times the opening stock, so it may differ
            // from the printed price times the stock: 3 at 1.006 makes 3.018 before the money
            // format. The ratio keeps up to 15 significant digits and does not follow the user's
            // formats.
            insert.Format(
                u"insert into products(id,name,code,pinyin,unit,unit2,ratio,remark,sync_g,ptype_id,pur_prc,sale_prc,"
                u"trade_prc,cur_stock,min_stock,max_stock,init_stock,init_prc,init_amt,has_pic,create_at,revise_at,"
                u"is_stop) values(%d,%s,%s,%s,%s,%s,%s,%s,%s,%d,%s,%s,%s,%s,%s,%s,%s,%s,%s,0,%s,%s,%d)",
                olddata::IntField(q, u"pID"), olddata::Literal(name),
                olddata::Literal(CString(q.getStringField(u"ProductCode"))),
                olddata::Literal(olddata::PinyinCode(name, 200)), olddata::Literal(olddata::CleanField(q, u"UnitName")),
                olddata::Literal(unit2), olddata::FormatWith(u"%.15g", ratio),
                olddata::Literal(olddata::CleanField(q, u"Remark")), olddata::Literal(olddata::Digest(name)),
                olddata::IntField(q, u"TypeID"), price(olddata::NumberField(q, u"InPrice")),
                price(olddata::NumberField(q, u"Price")), price(olddata::NumberField(q, u"WholesalePrice")),
                count(olddata::NumberField(q, u"CurStock")), count(olddata::NumberField(q, u"LowLimit")),
                count(olddata::NumberField(q, u"HighLimit")), count(initStock), price(cost),
                olddata::FormatWith(m_strMoneyFormat, initStock * cost), olddata::Literal(today),
                olddata::Literal(today), olddata::IntField(q, u"IsDisable"));
            arrSql.Add(insert);
        }
        return TRUE;
    });
}
