/*
 * Turns a statistics query into a reply, the reply into typed rows and totals, and these into
 * texts and print variables, without touching a window. QueryReport fills a JSON reply for a
 * StatQuery, ReadReport makes a StatReport of it, and FillReportVariables writes that report into
 * the print map. The same StatQuery also feeds the "|"-separated texts and the export title, so
 * filter and output stay in step. Nothing is kept between calls: the caller holds the query, the
 * reply and the report.
 */
#include "billlists/BillRptRules.h"

#include "billlists/BillListDlg.h"
#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"

namespace billrpt {

bool IsNoPartnerText(const CString& strText, const CString& strCue)
{
    // The cue is compared only when there is one. An empty partner text is not matched by any of
    // these tests, so the function answers false for it.
    return (!strCue.IsEmpty() && strText == strCue) || strText == u"全部供应商" || strText == u"全部客户" ||
           strText == u"全部往来单位" || strText == u"全部";
}

// The bill list corrects its dates by the same bounds.
void CorrectDates(CTime& changed, CTime& other, bool bChangedIsFrom)
{
    CBillListDlg::CorrectDates(changed, other, bChangedIsFrom);
}

// Without the code column the defaults of Columns hold; with it every later column moves up by
// one. The spans start at column 1 and end just before the first figure shown: a total span of 2
// covers columns 1 and 2 and leaves quantity at 3, a discount span of 3 also covers quantity and
// leaves amount at 4.
Columns ColumnsFor(bool bProdCode)
{
    Columns c;
    c.prodCode = bProdCode;
    if (bProdCode) {
        c.last = 6;
        c.code = 1;
        c.name = 2;
        c.unit = 3;
        c.qty = 4;
        c.amount = 5;
        c.action = 6;
        c.totalSpan = 3;
        c.discountSpan = 4;
        c.headers = {u"行号", u"货品代码", u"品名规格", u"单位", u"数量", u"金额", u"操作"};
        // One share per header, in the same order. The name column has -1 in place of a share; the
        // others add up to 0.5 here and to 0.4 without the code column.
        c.shares = {0.05, 0.1, -1, 0.1, 0.1, 0.1, 0.05};
    } else {
        c.headers = {u"行号", u"品名规格", u"单位", u"数量", u"金额", u"操作"};
        c.shares = {0.05, -1, 0.1, 0.1, 0.1, 0.05};
    }
    return c;
}

StatReport ReadReport(const Json::Value& reply)
{
    StatReport report;
    if (reply.isNull())
        return report;
    // The cells of a row are found through the reply's own field list, so the order in which the
    // service sends its columns doesn't matter.
    const CString fields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
    const int id = CMVGetJsonData::GetFieldIndex(fields, u"product_id");
    const int code = CMVGetJsonData::GetFieldIndex(fields, u"product_code");
    const int name = CMVGetJsonData::GetFieldIndex(fields, u"product_name");
    const int unit = CMVGetJsonData::GetFieldIndex(fields, u"unit");
    const int amount = CMVGetJsonData::GetFieldIndex(fields, u"sum_amt");
    const int qty = CMVGetJsonData::GetFieldIndex(fields, u"sum_mqty");
    for (const Json::Value& cells : ReplyRows(reply)) {
        StatRow row;
        row.productId = JsonInt(RowCell(cells, id));
        row.code = JsonText(RowCell(cells, code));
        row.name = JsonText(RowCell(cells, name));
        row.unit = JsonText(RowCell(cells, unit));
        row.qty = JsonReal(RowCell(cells, qty));
        row.amount = JsonReal(RowCell(cells, amount));
        // The totals are summed from the rows, while the discount is read from the reply as one
        // figure. Rows of 30 and 20 with a discount of 5 give a total of 50 and a Net() of 45.
        report.totalQty += row.qty;
        report.totalAmount += row.amount;
        report.rows.push_back(row);
    }
    report.discount = JsonReal(JsonMember(reply, "sum_disc_amt"));
    return report;
}

// A mode other than the two known ones sends no request and leaves the reply as it was.
bool QueryReport(const CString& strMode, const StatQuery& query, Json::Value& reply)
{
    CMVGetJsonData client;
    if (strMode == u"销售")
        return client.ReportSaleStat(query.from, query.to, query.partnerId, query.partner, reply) != FALSE;
    if (strMode == u"进货")
        return client.ReportPurchaseStat(query.from, query.to, query.partnerId, query.partner, reply) != FALSE;
    return false;
}

// Seven fields: partner, name, unit, from, to, product id, partner id. For all partners, product 茶
// in 盒 with id 12, the text is "|茶|盒|from|to|12|": empty fields keep their separators, so the
// positions stay fixed.
CString ProductRequest(const StatQuery& query, const StatRow& row)
{
    CString text;
    text.Format(u"%s|%s|%s|%s|%s|%d|%s", query.partner.GetString(), row.name.GetString(), row.unit.GetString(),
                query.from.GetString(), query.to.GetString(), row.productId, query.partnerId.GetString());
    return text;
}

// The five fields stand in the same places as the first five of ProductRequest. The name is empty,
// and the unit is the one the caller passes in.
CString TotalTag(const StatQuery& query, const CString& strLastUnit)
{
    CString text;
    text.Format(u"%s|%s|%s|%s|%s", query.partner.GetString(), u"", strLastUnit.GetString(), query.from.GetString(),
                query.to.GetString());
    return text;
}

// Keeps the seven places of ProductRequest, with name, unit and product id empty. The three bars
// in a row enclose the empty name and unit.
CString WholeReportRequest(const StatQuery& query)
{
    CString text;
    text.Format(u"%s|||%s|%s|%s|%s", query.partner.GetString(), query.from.GetString(), query.to.GetString(), u"",
                query.partnerId.GetString());
    return text;
}

CString ExportTitle(const CString& strMode, const StatQuery& query)
{
    // Any mode but 销售 gets the purchase title.
    const CString name = strMode == u"销售" ? u"销售统计报告" : u"进货统计报告";
    CString title;
    // Without a partner its part is left out together with its dash, so the title has no double
    // dash.
    if (query.partner.IsEmpty())
        title.Format(u"%s-%s至%s", name.GetString(), query.from.GetString(), query.to.GetString());
    else
        title.Format(u"%s-%s-%s至%s", name.GetString(), query.partner.GetString(), query.from.GetString(),
                     query.to.GetString());
    return title;
}

// Variables that hold for the whole report go in under row "-1", those of the items under "1", "2"
// and so on. The answer is the last item number, 0 for a report without rows.
int FillReportVariables(const Json::Value& shop, const StatQuery& query, const StatReport& report,
                        const PrintFormat& format, PrintVariableMap& vars)
{
    auto put = [&vars](const CString& row, const char16_t* name, const CString& value, const char16_t* type) {
        CMVGetJsonData::SetPrintVariable(row, name, value, type, vars);
    };
    // The format comes from the options at run time and must take exactly one double.
    auto number = [](const CString& fmt, double value) {
        CString text;
        text.Format(fmt, value);
        return text;
    };
    if (!shop.isNull()) {
        put(u"-1", u"StoreName", JsonText(JsonMember(shop, "name")), u"varchar");
        put(u"-1", u"StoreAddr", JsonText(JsonMember(shop, "addr")), u"varchar");
        put(u"-1", u"StoreLink", JsonText(JsonMember(shop, "contact")), u"varchar");
    }
    put(u"-1", u"BeginDate", query.from, u"varchar");
    put(u"-1", u"EndDate", query.to, u"varchar");
    put(u"-1", u"CompanyName", query.partner.IsEmpty() ? CString(u"全部") : query.partner, u"varchar");

    // The symbol option changes the type of the item amounts only; the totals below are put in as
    // varMoneyfloat either way.
    const char16_t* const moneyType = format.useSymbol ? u"varMoneyfloat" : u"varchar";
    int n = 0;
    for (const StatRow& row : report.rows) {
        CString rowText;
        // Counted up before use, so the first item is "1". The same text serves as the row's key
        // and as its printed number.
        rowText.Format(u"%d", ++n);
        put(rowText, u"RowNo", rowText, u"varchar");
        put(rowText, u"ProdName", row.name, u"varchar");
        put(rowText, u"ProdCode", row.code, u"varchar");
        put(rowText, u"UnitName", row.unit, u"varchar");
        put(rowText, u"ItemCount", number(format.countFormat, row.qty), u"varCountfloat");
        put(rowText, u"ItemAmount", number(format.moneyFormat, row.amount), moneyType);
    }
    put(u"-1", u"TotalRalAmount", number(format.moneyFormat, report.Net()), u"varMoneyfloat");
    put(u"-1", u"TotalAmount", number(format.moneyFormat, report.totalAmount), u"varMoneyfloat");
    put(u"-1", u"TotalCount", number(format.countFormat, report.totalQty), u"varCountfloat");
    // Printed as a deduction: a discount of 5 gives "-5.00" with the default format. Subtracting
    // from 0.0 keeps a zero discount at "0.00", where a plain minus sign would give "-0.00".
    put(u"-1", u"TotalDisAmount", number(format.moneyFormat, 0.0 - report.discount), u"varMoneyfloat");
    return n;
}

} // namespace billrpt
