// The order list's plain rules: states, quantities, refusals and the shipment's items.
#include "orders/OrderListRules.h"

#include "billentry/BillLines.h"
#include "client/MVGetJsonData.h"

#include <cmath>
#include <cstdlib>

namespace orderlist {

CString StateText(int nState)
{
    switch (nState) {
    case kFinished:
        return u"已完成";
    case kClosed:
        return u"已关闭";
    default:
        return u"执行中";
    }
}

// The match is exact against the captions StateText returns, so a caption changed there has to
// change here too. Otherwise that choice falls through to kAnyState and the list shows orders of
// every state.
int StateFilterOf(const CString& strText)
{
    if (strText == u"执行中")
        return kExecuting;
    if (strText == u"已完成")
        return kFinished;
    if (strText == u"已关闭")
        return kClosed;
    return kAnyState;
}

RowButtons ButtonsOf(int nState)
{
    // Closing is the one state that changes the buttons: a finished order and an unknown state get
    // the same row as one in execution.
    RowButtons buttons;
    buttons.bGrey = nState == kClosed;
    buttons.strClose = nState == kClosed ? u"启用" : u"关闭";
    return buttons;
}

double ShippedQty(double dPayMainQty, double dRatio, int nUnitType)
{
    // Unit type 2 converts from the base unit: 24 shipped at a ratio of 12 gives 2. A ratio of 0
    // would divide by zero, so such a line keeps the base count.
    if (nUnitType == 2 && dRatio != 0)
        return dPayMainQty / dRatio;
    return dPayMainQty;
}

double UnshippedQty(double dQty, double dShipped)
{
    // An order of 10 with 12 shipped leaves -2, which is returned as 0.
    const double dLeft = dQty - dShipped;
    return dLeft > 0 ? dLeft : 0;
}

bool KeepsTypedShipping(int nKeep, int nShownOrderId, int nActiveOrderId, bool bShippedUnchanged)
{
    // The test for an id above 0 matters because two ids of 0 would compare equal and keep typed
    // cells that belong to no order.
    return nKeep == 1 && nShownOrderId > 0 && nShownOrderId == nActiveOrderId && bShippedUnchanged;
}

bool DeleteRefused(bool bHasSales, const std::vector<double>& shipped)
{
    if (bHasSales)
        return true;
    for (double dShipped : shipped) {
        // Compares with 0 instead of testing for more than 0, so a negative shipped quantity
        // refuses the delete as well.
        if (dShipped != 0)
            return true;
    }
    return false;
}

double CleanPrice(const CString& strCell, const CString& strSystemSymbol)
{
    CString strText = strCell;
    // The comma has to go before the parse, which would stop at it: "￥1,234.50" becomes "1234.50",
    // while "1,234.50" left as it is would read as 1.
    for (const char16_t* sign : {u"￥", u"¥", u"$", u"€", u","})
        strText.Replace(sign, u"");
    if (!strSystemSymbol.IsEmpty())
        strText.Replace(strSystemSymbol, u"");
    strText.Trim();
    if (strText.IsEmpty())
        return 0;
    const std::string text = CMVGetJsonData::ToJsonString(strText);
    char* pEnd = nullptr;
    // strtod reads the leading number and ignores what follows, so "12.5x" gives 12.5 and a text
    // that starts with no number gives 0. An overflow or a typed "inf" or "nan" is not finite and
    // is turned into 0 as well.
    const double dValue = std::strtod(text.c_str(), &pEnd);
    return std::isfinite(dValue) ? dValue : 0;
}

namespace {

double CellNumber(const CString& strCell)
{
    return CleanPrice(strCell, CString());
}

} // namespace

Json::Value PushItem(const PushLine& line, int nOrderId, int nCountDecimals, int nPriceDecimals,
                     const CString& strSystemSymbol)
{
    Json::Value item(Json::objectValue);
    // Rounding comes before the test for 0, so 0.004 at 2 decimals counts as shipping nothing and
    // the item ends after its two keys.
    const double dSend = billlines::Round(CellNumber(line.strShipNow), nCountDecimals);
    item["sendcount"] = dSend;
    item["order_id"] = nOrderId;
    if (dSend == 0)
        return item;
    item["product_id"] = CMVGetJsonData::ToJsonString(line.strProductId);
    item["product_code"] = CMVGetJsonData::ToJsonString(line.strProductCode);
    item["product_name"] = CMVGetJsonData::ToJsonString(line.strProductName);
    item["unit"] = CMVGetJsonData::ToJsonString(line.strUnit);
    item["price"] = billlines::Round(CleanPrice(line.strPrice, strSystemSymbol), nPriceDecimals);
    return item;
}

bool AnyShipping(const std::vector<CString>& shipNow)
{
    for (const CString& strCell : shipNow) {
        if (CellNumber(strCell) != 0)
            return true;
    }
    return false;
}

int FirstNegativeShipping(const std::vector<CString>& shipNow)
{
    for (size_t i = 0; i < shipNow.size(); ++i) {
        if (CellNumber(shipNow[i]) < 0)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace orderlist

// ---- export cells and the file name ----

#include "client/JsonAccess.h"
#include "framework/ExcelFiles.h"
#include "framework/Utils.h"

namespace orderlist {

int ExportLayout(bool bProdCode)
{
    return bProdCode ? 1 : 2;
}

CString ExportHeader(int nLayout)
{
    // The titles pair with the cells of ExportCells by position alone. A column added, moved or
    // dropped here needs the same change there, in both layouts.
    if (nLayout == 1)
        return u"单据日期,单据编号,客户名称,货品代码,品名规格,单位,数量,单价,金额,备注,说明,发货数量";
    if (nLayout == 2)
        return u"单据日期,单据编号,客户名称,品名规格,单位,数量,单价,金额,备注,说明,发货数量";
    return CString();
}

std::vector<CString> ExportCells(int nLayout, const Json::Value& bill, const Json::Value& item, int nPriceDecimals)
{
    if (nLayout != 1 && nLayout != 2)
        return {};
    const auto text = [](const Json::Value& from, const char* key) {
        return u"'" + JsonText(JsonMember(from, key));
    };
    const auto number = [&](const char* key) {
        return CUtils::FormatNumber(JsonReal(JsonMember(item, key)), nPriceDecimals);
    };
    const char* const unitKey = JsonInt(JsonMember(item, "utye")) == 1 ? "unit" : "unit2";
    // The bill's three cells come first and the line's cells follow, in the order of the
    // ExportHeader titles. Near the end the line's own remark stands before the bill's.
    std::vector<CString> cells{text(bill, "opt_on"), JsonText(JsonMember(bill, "code")), text(bill, "company_name")};
    if (nLayout == 1)
        cells.push_back(text(item, "product_code"));
    cells.push_back(text(item, "product_name"));
    cells.push_back(text(item, unitKey));
    cells.push_back(number("qty"));
    cells.push_back(number("prc"));
    cells.push_back(number("amt"));
    cells.push_back(text(item, "remark"));
    cells.push_back(text(bill, "remark"));
    cells.push_back(number("pay_mqty"));
    return cells;
}

CString ExportBaseName(const CString& strBillType, const CString& strSearch, const CString& strFrom,
                       const CString& strTo)
{
    CString strName;
    strName.Format(u"%s订单明细_%s_从%s至%s", strBillType.GetString(), strSearch.GetString(), strFrom.GetString(),
                   strTo.GetString());
    // The whole name is cleaned after it is put together, because the search text is free input
    // and may hold characters such as "/" or "*".
    return excelfiles::SafeFileTitle(strName);
}

} // namespace orderlist
