// The stock warning report's rules without a window.
#include "stock/PrewarinListRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/ShopPrintHeader.h"

namespace prewarn {

// Decides which products need a stock warning and prepares them for the grid and the print.
// ReadWarnings turns the reply into rows, has Classify judge each one and keeps only those with a
// warning. FillWarningVariables writes the rows it is given into the print map, and the two layout
// helpers give the grid's column shares and the print button's place.
Warning Classify(double dCurrent, double dHighest, double dLowest)
{
    if (dHighest == 0 && dLowest == 0 && dCurrent > 0)
        return {};
    // A highest stock of 0 counts as no limit. 120 in stock against a highest of 100 is an excess
    // of 20; this test comes before the shortage and wins if both would apply.
    if (dCurrent > dHighest && dHighest != 0)
        return {Kind::Excess, dCurrent - dHighest};
    // 4 in stock against a lowest of 10 is short by 6. Negative stock warns even without a lowest
    // stock: -3 against 0 is short by 3.
    if ((dCurrent < dLowest && dLowest != 0) || dCurrent < 0)
        return {Kind::Shortage, dLowest - dCurrent};
    return {};
}

CString StatusText(Kind kind)
{
    switch (kind) {
    case Kind::Excess:
        return u"超";
    case Kind::Shortage:
        return u"短";
    default:
        return CString();
    }
}

std::vector<Row> ReadWarnings(const Json::Value& reply, int* pReplyRows)
{
    std::vector<Row> rows;
    const Json::Value& replyRows = ReplyRows(reply);
    // Counts the reply's rows before the filter below, so it can exceed the size of the result.
    if (pReplyRows != nullptr)
        *pReplyRows = static_cast<int>(replyRows.size());
    // The reply names its own columns, so each position is looked up once by name and the field
    // order may vary.
    const CString fields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
    auto column = [&fields](const char16_t* name) { return CMVGetJsonData::GetFieldIndex(fields, name); };
    const int code = column(u"code"), name = column(u"name"), unit = column(u"unit");
    const int cur = column(u"cur_stock"), max = column(u"max_stock"), min = column(u"min_stock");
    for (const Json::Value& values : replyRows) {
        Row row;
        row.code = JsonText(RowCell(values, code));
        row.name = JsonText(RowCell(values, name));
        row.unit = JsonText(RowCell(values, unit));
        row.curStock = JsonReal(RowCell(values, cur));
        row.maxStock = JsonReal(RowCell(values, max));
        row.minStock = JsonReal(RowCell(values, min));
        row.warning = Classify(row.curStock, row.maxStock, row.minStock);
        if (row.warning.kind != Kind::None)
            rows.push_back(row);
    }
    return rows;
}

std::array<double, COL_COUNT> ColumnShares(bool bShowCode)
{
    // The -1 marks the name column. The other shares add up to 0.84 in both sets: without the code
    // column its 0.12 goes to the status, 0.08, and to the four number columns, 0.01 each.
    if (bShowCode)
        return {0.06, 0.12, -1, 0.08, 0.13, 0.13, 0.13, 0.06, 0.13};
    return {0.06, 0, -1, 0.08, 0.14, 0.14, 0.14, 0.14, 0.14};
}

int PrintButtonLeft(bool bExportShown)
{
    // 83 is the export button's right edge in LayoutControls and 10 the gap, so print starts at
    // 93.
    return bExportShown ? 83 + 10 : 15;
}

int FillWarningVariables(const Json::Value& shop, const std::vector<Row>& rows, const CString& strCountFormat,
                         PrintVariableMap& vars)
{
    auto put = [&vars](const CString& row, const char16_t* name, const CString& value, const char16_t* type) {
        CMVGetJsonData::SetPrintVariable(row, name, value, type, vars);
    };
    auto count = [&](const CString& row, const char16_t* name, double value) {
        CString text;
        text.Format(strCountFormat, value);
        put(row, name, text, u"varCountfloat");
    };
    PutShopPrintHeader(shop, vars);
    int n = 0;
    for (const Row& row : rows) {
        CString no;
        // Numbers start at 1, and the same text serves as the row's key and its printed number.
        no.Format(u"%d", ++n);
        put(no, u"RowNo", no, u"varchar");
        count(no, u"HighLimit", row.maxStock);
        count(no, u"LowLimit", row.minStock);
        put(no, u"ProductCode", row.code, u"varchar");
        put(no, u"ProductName", row.name, u"varchar");
        put(no, u"UnitName", row.unit, u"varchar");
        count(no, u"CurCount", row.curStock);
        put(no, u"Status", StatusText(row.warning.kind), u"varchar");
        count(no, u"WarningCount", row.warning.qty);
    }
    // The last number is also the row count; an empty list gives 0, and PreparePrint then opens
    // nothing.
    return n;
}

} // namespace prewarn
