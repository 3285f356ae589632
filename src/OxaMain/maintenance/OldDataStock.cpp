// The stock ledger (opening stock, purchases, sales) into `stocks`, costed as
// the cost run left the old rows; each row names its bill and bill line by
// their old ids.
#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/OldDataText.h"

namespace {

// The columns of the three parts of the ledger query, bill_id after them.
constexpr const char16_t* kStockColumns =
    u"SELECT st.StockID AS StockID,st.SortID AS SortID,st.BillDate AS stBillDate,st.BillType AS stBillType,"
    u"st.BillCode AS stBillCode,st.ProductID AS stProID,st.CompanyID AS stCompanyID,st.InCount AS stInCount,"
    u"st.InPrice AS stInPrice,st.InAmount AS stInAmount,st.OutCount AS stOutCount,st.SalePrice AS SalePrice,"
    u"st.SaleAmount AS SaleAmount,st.OutPrice AS stOutPrice,st.OutAmount AS stOutAmount,"
    u"st.LastCount AS stLastCount,st.LastPrice AS stLastPrice,st.LastAmount AS stLastAmount,st.IsCale AS IsCale,"
    u"st.BillItemID AS item_id,";

constexpr double kHuge = 99999999.0;
constexpr double kTiny = 0.000001;

bool Outside(double value, double low)
{
    return value < low || value > kHuge;
}

// The cost of the goods that went out: a price out of range or an amount out of
// range zeroes both.
void BoundCost(double& price, double& amount)
{
    if (Outside(price, kTiny) || Outside(amount, -kHuge))
        price = amount = 0.0;
}

// The closing values: a wild price first becomes the smallest price, which
// passes the next test; a price or amount still out of range zeroes both.
void BoundClosing(double& price, double& amount)
{
    if (Outside(price, -kHuge))
        price = kTiny;
    if (Outside(price, kTiny) || Outside(amount, -kHuge))
        price = amount = 0.0;
}

} // namespace

BOOL COXAUpdateDlg::ImportStockFlow(CppSQLite3DB& db, CStringArray& arrSql)
{
    return olddata::Guarded(*this, u"导入货品库存", [&]() -> BOOL {
        using namespace olddata;
        const CString columns = kStockColumns;
        const CString sql = columns + u"0 AS bill_id FROM Stocks st WHERE st.BillType='期初' UNION ALL " + columns
                            + u"p.PurID AS bill_id FROM (SELECT * FROM Stocks WHERE BillType='进货') st "
                              u"LEFT JOIN PurBillItems p ON st.BillItemID=p.PurItemID UNION ALL "
                            + columns
                            + u"s.SaleID AS bill_id FROM (SELECT * FROM Stocks WHERE BillType='出货') st "
                              u"LEFT JOIN SaleBillItems s ON st.BillItemID=s.SaleItemID";
        const CString today = TodayStamp();
        for (CppSQLite3Query q = db.execQuery(sql); !q.eof(); q.nextRow()) {
            const CString type = q.getStringField(u"stBillType");
            int tye = 3;
            CString date = q.getStringField(u"stBillDate");
            long long billId = IntField(q, u"bill_id");
            if (type == u"期初") {
                tye = 1;
                date = u"1970-01-01";
                billId = 0;
            } else if (type == u"进货") {
                tye = 2;
            }
            double costPrice = NumberField(q, u"stOutPrice");
            double costAmount = NumberField(q, u"stOutAmount");
            BoundCost(costPrice, costAmount);
            double lastPrice = NumberField(q, u"stLastPrice");
            double lastAmount = NumberField(q, u"stLastAmount");
            BoundClosing(lastPrice, lastAmount);
            const auto price = [&](double value) { return FormatWith(m_strPriceFormat, value); };
            const auto qty = [&](const char16_t* name) { return FormatWith(m_strCountFormat, NumberField(q, name)); };
            CString row;
            row.Format(u"insert into stocks(id,seq,opt_on,tye,code,product_id,company_id,sync_g,in_qty,in_prc,in_amt,"
                       u"out_qty,out_prc,out_amt,cost_prc,cost_amt,last_qty,last_prc,last_amt,is_calc,bill_id,item_id,"
                       u"create_at,revise_at) values(%lld,%lld,%s,%d,%s,%lld,%lld,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,"
                       u"1,%lld,%lld,%s,%s)",
                       IntField(q, u"StockID"), IntField(q, u"SortID"), Literal(date), tye,
                       Literal(CString(q.getStringField(u"stBillCode"))), IntField(q, u"stProID"),
                       IntField(q, u"stCompanyID"), Literal(ReversedGuid(m_wts)), qty(u"stInCount"),
                       price(NumberField(q, u"stInPrice")), price(NumberField(q, u"stInAmount")), qty(u"stOutCount"),
                       price(NumberField(q, u"SalePrice")), price(NumberField(q, u"SaleAmount")), price(costPrice),
                       price(costAmount), qty(u"stLastCount"), price(lastPrice), price(lastAmount), billId,
                       IntField(q, u"item_id"), Literal(today), Literal(today));
            arrSql.Add(row);
        }
        return TRUE;
    });
}
