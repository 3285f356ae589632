// The order list's rules over plain values: the state texts and filters, the
// row buttons a state gets, the shipped and not yet shipped quantities of a
// line, when typed shipping survives a reload, when a delete is refused, and
// the items a shipment hands to the sales bill page.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

#include <vector>

namespace orderlist {

// An order's "state": 0 in execution, 1 finished, 2 closed.
constexpr int kExecuting = 0;
constexpr int kFinished = 1;
constexpr int kClosed = 2;
constexpr int kAnyState = 3; // the filter that asks for every state

// "执行中", "已完成", "已关闭"; an unknown state reads as in execution.
CString StateText(int nState);
// The state box's text as the query's filter: 0, 1, 2, or 3 for anything else ("全部").
int StateFilterOf(const CString& strText);

// The row buttons of an order: the third one's caption and whether 删除 and 修改 are greyed.
struct RowButtons {
    CString strClose; // "关闭" or "启用"
    bool bGrey = false;
};
RowButtons ButtonsOf(int nState);

// The shipped quantity in the line's unit: "pay_mqty" counts the base unit.
double ShippedQty(double dPayMainQty, double dRatio, int nUnitType);
// Ordered less shipped, never below 0.
double UnshippedQty(double dQty, double dShipped);

// Typed 本次发货 stay on a reload only when asked to, while the lines are still
// those of the order the highlighted row holds, and while no line's shipped
// quantity moved.
bool KeepsTypedShipping(int nKeep, int nShownOrderId, int nActiveOrderId, bool bShippedUnchanged);

// A delete is refused once a sales bill names the order or any line shipped anything.
bool DeleteRefused(bool bHasSales, const std::vector<double>& shipped);

// A price cell's text as a number: currency signs (￥, $, €, the system's own)
// and thousands separators dropped; 0 when nothing readable is left.
double CleanPrice(const CString& strCell, const CString& strSystemSymbol);

// One line of a shipment as the sales bill page reads it. A line shipping
// nothing carries only its count and the order id.
struct PushLine {
    CString strShipNow; // the 本次发货 cell
    CString strProductId;
    CString strProductCode;
    CString strProductName;
    CString strUnit;
    CString strPrice; // the price cell as shown
};
Json::Value PushItem(const PushLine& line, int nOrderId, int nCountDecimals, int nPriceDecimals,
                     const CString& strSystemSymbol);
// Any line with a 本次发货 that reads as a number other than 0.
bool AnyShipping(const std::vector<CString>& shipNow);
// The first line (from 0) whose 本次发货 reads below 0, -1 when none: a shipment never
// gives back, a return goes on a sales return bill.
int FirstNegativeShipping(const std::vector<CString>& shipNow);

// ---- export cells and the file name ----

// The export's two layouts: 1 with the product code column (twelve columns), 2 without (eleven).
int ExportLayout(bool bProdCode);
// The layout's column titles joined by ",".
CString ExportHeader(int nLayout);
// The cells of one order line: numbers as texts with the price decimals, the
// texts a sheet must keep as they stand behind a leading "'", the order number
// unchanged. The unit is "unit" for a line in the main unit, else "unit2";
// "pay_mqty" stays counted in the base unit. Empty for a layout but 1 and 2.
std::vector<CString> ExportCells(int nLayout, const Json::Value& bill, const Json::Value& item, int nPriceDecimals);
// "%s订单明细_%s_从%s至%s" of the bill type, the search text and the period, every
// character a file name cannot hold replaced by "_".
CString ExportBaseName(const CString& strBillType, const CString& strSearch, const CString& strFrom,
                       const CString& strTo);

} // namespace orderlist
