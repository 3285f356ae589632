// The salesperson report's rules over plain values, without a window: which
// operator a typed or picked name stands for, the report's lines and their
// texts, the totals, the print variables, the export's title and workbook.
#pragma once

#include "client/PrintVariableMap.h"

#include <platform/CString.h>
#include <platform/kits/SheetWriter.h>

#include <json/value.h>

#include <functional>
#include <vector>

namespace sellerlist {

// ---- which salesperson ----

enum class Found {
    Operator, // userId holds the id; 0 stands for all salespeople
    Unknown,  // no operator has exactly that user name
    Failed    // the operator list could not be read
};

struct Salesperson {
    Found found = Found::Operator;
    int userId = 0;
};

// The operator list as sys.user.q answers it ("usr", "id"); false when the request failed.
using OperatorQuery = std::function<bool(Json::Value& reply)>;

// An empty name is all salespeople, a picked id wins, otherwise the first
// operator whose user name equals the name exactly (case and whole text).
// The printing variant asks for the list whenever nothing is picked, the
// empty name included, so that a failed request stops printing too.
Salesperson ResolveSalesperson(const CString& strName, const CString& strPickedId, bool bPrinting,
                               const OperatorQuery& queryOperators);

// The id of the first row whose "usr" is strName; -1 when none, 0 for a null reply.
int FindOperatorId(const Json::Value& operators, const CString& strName);

// ---- the report's lines ----

struct SellerLine {
    CString strName;
    double dBillAmount = 0; // before discount
    double dSoldAmount = 0; // after discount, the amount actually sold
    double Discount() const { return dBillAmount - dSoldAmount; }
};

// The lines of a rpt.salesman.stat reply in its order, columns found by name; none for a null reply.
std::vector<SellerLine> ReadLines(const Json::Value& reply);

// What the grid shows of a line: amount, discount, amount sold (the discount taken before rounding).
struct LineTexts {
    CString strBill;
    CString strDiscount;
    CString strSold;
};
LineTexts FormatLine(const SellerLine& line, int nDecimals);

// The totals row: sums of the values as displayed (rounded), in grid column order.
struct Totals {
    double dBill = 0;
    double dDiscount = 0;
    double dSold = 0;
};
Totals SumDisplayed(const std::vector<SellerLine>& lines, int nDecimals);

// ---- printing ----

struct PrintContext {
    const Json::Value* pShop = nullptr; // the shop record; null leaves the store variables out
    CString strName;                    // the salesperson edit's text
    CString strFrom, strTo;             // "%d-%02d-%02d"
    bool bUseSymbol = false;            // option cfg.IsUseSymbol
    CString strMoneyFormat = u"%.02f";
};

// Every variable of the printed report: the store, the salesperson and period,
// one set per line (numbered from 1) and the sums of the unrounded values.
// Answers the number of lines put in.
int FillPrintVariables(const PrintContext& ctx, const std::vector<SellerLine>& lines, PrintVariableMap& vars);

// ---- the export ----

// "营业员销售统计_%s_从%s至%s" with every character a file name cannot hold made "_".
CString ExportTitle(const CString& strName, const CString& strFrom, const CString& strTo);

// Titles (comma-separated) in the first row, then one row per line: the name as
// text, the three amounts as texts of nDecimals. A null reply writes no row at all.
void WriteWorkbook(platform::kits::SheetWriter& sheet, const Json::Value& reply, const CString& strTitles,
                   int nDecimals);

} // namespace sellerlist
