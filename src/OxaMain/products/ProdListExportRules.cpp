/*
 * Turns product list settings and rows into plain data for an exporter and a printer, without
 * opening a window or writing a file. The functions share no state and call no one another, so
 * they can run in any order. Column descriptions and titles are returned as strings, while print
 * values go into the caller's map, keyed by a row number written as text.
 */
#include "products/ProdListExportRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/ShopPrintHeader.h"

namespace prodexport {

bool IsNoSearch(const CString& strText, const CString& strHint)
{
    // An empty hint is left out of the comparison, so an empty search text does not match it and
    // the answer is false.
    return (!strHint.IsEmpty() && strText == strHint) || strText == u"全部货品";
}

ExportColumns Columns(int nCountDecimals, int nPriceDecimals)
{
    ExportColumns c;
    // The four strings run in parallel: the entry at one position describes the same column in all
    // of them, 14 entries each. Adding or moving a column means changing all four alike.
    c.strHeaders =
        u"货品代码,品名规格(必填),货品类别,主计量单位,辅助单位,换算率(辅/主),库存数量,期初成本,进货价,零售价,"
        u"批发价,最高库存,最低库存,备注";
    c.strFields = u"code,name,ptype_id,unit,unit2,ratio,cur_stock,init_prc,pur_prc,sale_prc,trade_prc,max_stock,"
                  u"min_stock,remark";
    c.strKinds = u"S,S,I,S,S,D,D,D,D,D,D,D,D,S";
    // Text and id columns carry -1. With 2 count and 4 price decimals, the eight numeric columns
    // from ratio to min_stock get 2,2,4,4,4,4,2,2.
    c.strDecimals.Format(u"-1,-1,-1,-1,-1,%d,%d,%d,%d,%d,%d,%d,%d,-1", nCountDecimals, nCountDecimals, nPriceDecimals,
                         nPriceDecimals, nPriceDecimals, nPriceDecimals, nCountDecimals, nCountDecimals);
    return c;
}

CString ExportTitle(const CString& strCategory)
{
    CString title;
    title.Format(u"货品资料_%s", strCategory.GetString());
    return title;
}

int FillPrintVariables(const PrintContext& ctx, const std::vector<PrintRow>& rows, PrintVariableMap& vars)
{
    auto put = [&vars](const CString& row, const char16_t* name, const CString& value, const char16_t* type) {
        CMVGetJsonData::SetPrintVariable(row, name, value, type, vars);
    };
    if (ctx.pShop != nullptr && !ctx.pShop->empty())
        PutShopPrintHeader(*ctx.pShop, vars);
    const char16_t* const priceType = ctx.bUseSymbol ? u"varPricefloat" : u"varchar";
    int n = 0;
    for (const PrintRow& r : rows) {
        // Stops rather than skips: names A, empty, C put in row 1 and return 1.
        if (r.strName.IsEmpty())
            break;
        ++n;
        CString row;
        row.Format(u"%d", n);
        put(row, u"RowNo", row, u"varchar");
        put(row, u"ProdName", r.strName, u"varchar");
        put(row, u"ProdCode", r.strCode, u"varchar");
        put(row, u"ProdUnit", r.strUnit, u"varchar");
        put(row, u"ProdTypeName", r.strCategory, u"varchar");
        put(row, u"ProdStock", r.strStock, u"varCountfloat");
        // The mask is text, so its type changes to varchar along with the value; the sale and
        // wholesale prices are not masked.
        if (ctx.bMayShowCosts)
            put(row, u"ProdInprice", r.strPurPrice, priceType);
        else
            put(row, u"ProdInprice", u"***", u"varchar");
        put(row, u"ProdOutPrice", r.strSalePrice, priceType);
        put(row, u"ProdWholePrice", r.strTradePrice, priceType);
    }
    return n;
}

} // namespace prodexport
