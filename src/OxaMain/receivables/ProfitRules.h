// The profit report's rules without a window: the view and filter texts, the
// replies read into rows, profit and rate, the summary and the grouped detail as
// the grid shows them, the chart's largest profits, the print variables of the
// four jobs and where the page's controls go.
#pragma once

#include "client/PrintVariableMap.h"
#include "framework/ReportFrameRules.h"

#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/MSChart.h>

#include <json/value.h>

#include <array>
#include <vector>

namespace profit {

inline constexpr const char16_t* kByPartner = u"按往来单位";
inline constexpr const char16_t* kByProduct = u"按货品";
inline constexpr const char16_t* kAllPartners = u"全部往来单位";
inline constexpr const char16_t* kAllProducts = u"全部货品";
inline constexpr const char16_t* kAllCategories = u"全部类别";
inline constexpr const char16_t* kTotalsText = u"合计";
inline constexpr const char16_t* kSubtotalText = u"小计";
inline constexpr const char16_t* kHiddenText = u"***";

inline constexpr int kPartnerView = 1;
inline constexpr int kProductView = 2;
inline constexpr int kSummaryLevel = 1;
inline constexpr int kDetailLevel = 2;
inline constexpr long kColumnCount = 11;
inline constexpr long kTotalsRow = 1;
inline constexpr long kFirstDataRow = 2;

// ---- texts ----

// 1 for 按往来单位, 2 for 按货品, 0 for any other text.
int ViewOfText(const CString& strText);
// A name as a run takes it: the placeholders of both views stand for all.
CString NameFilter(const CString& strText);
// A category as a run takes it: 全部类别 stands for all.
CString CategoryFilter(const CString& strText);
// The placeholder of the name box in a view.
const char16_t* AllNamesText(int nView);
// The record id a key stands for: its leading number, 0 without one.
int KeyNumber(const CString& strKey);
// The record id a look-up sends for a name: the key's number while the key was
// kept with that very name (a pick, a summary row), else 0 (the name alone).
int KeyIdFor(const CString& strName, const CString& strKey, const CString& strKeyName);
// The product key of the product picker's answer: the fifth field of its first
// record (records split at "~", fields at ","); empty when there is none.
CString PickedProductKey(const CString& strRecords);
// The filters a print takes from the boxes: 全部类别 counts as none; without a
// category the name placeholders count as none, with one 全部货品 stands for the
// category. The partner view uses no category.
void PrintFilters(int nView, const CString& strNameBox, const CString& strCategoryBox, CString& strName,
                  CString& strCategory);

// ---- numbers ----

// A number with nDecimals decimals, as "%0.*f" writes it (exactly rounded), without the
// formatting machinery: the grid writes hundreds of thousands of them.
CString FixedText(double dValue, int nDecimals);
CString NumberText(long nValue);

// profit / sales × 100; 0 for sales strictly between -0.000001 and 0.000001.
double ProfitRate(double dSales, double dProfit);
// A rate's text that is shown red: it starts with "-" once trimmed (so does a
// small loss rounded to "-0.00").
bool IsNegativeText(const CString& strText);

// ---- the replies ----

// What a reply row holds of a partner's or product's sales: who, what, how many,
// for how much and at what cost; a field missing from "flds" reads as 0 or empty.
struct SaleFigures {
    CString company;
    int companyId = 0;
    CString code;
    CString product;
    CString unit;
    int productId = 0;
    double qty = 0;
    double sales = 0;
    double cost = 0;
};

// A row of "rpt.profit.company.stat" or "rpt.profit.product.stat".
using SummaryRow = SaleFigures;
std::vector<SummaryRow> ReadSummary(const Json::Value& reply);

// A sales line of the ".detail" replies.
struct DetailLine : SaleFigures {
    CString date;
    double price = 0;
};
std::vector<DetailLine> ReadDetail(const Json::Value& reply);

// ---- the grid ----

// Where a view and level keep their figures (0: the view has no such column).
struct ColumnPlan {
    long name = 0; // the partner's or product's name, read by a row change and the drill-down
    long key = 0;  // the partner or product id as text (summaries)
    long qty = 0;
    long price = 0;
    long sales = 0;
    long cost = 0;
    long profit = 0;
    long rate = 0;
};
ColumnPlan ColumnsOf(int nView, int nLevel);

// How the grid writes numbers: amounts, prices, quantities and rates with the
// price decimals, the quantities of subtotals and totals with the count decimals;
// cost, profit and rate only with the right "0100" (else "***").
struct GridFormats {
    int priceDecimals = 2;
    int countDecimals = 2;
    bool showCost = true;
    bool prodCode = false; // "cfg.IsProdCode": the product headers name the code
};

enum class RowKind { Line, Header, Subtotal };

// One grid row's texts by column (0 unused); a red rate where negativeRate.
struct SheetRow {
    RowKind kind = RowKind::Line;
    std::array<CString, kColumnCount + 1> cells;
    bool negativeRate = false;
};

struct Sheet {
    std::vector<SheetRow> rows; // grid rows 2, 3, ...
    SheetRow totals;            // grid row 1
    // Grid rows the fill needs, the totals row included: a summary's reply rows and
    // one; a detail's 3n + 1, or the next free row when that stays below 3n.
    long usedRows = 0;
    bool hasRows = false; // the reply held a row
};

// The summary of a view in reply order, with the sums of the unrounded values
// (no total rate). With strTypedName (a product named by hand, not picked) only
// the products of exactly that name take a row and count in the totals.
Sheet SummarySheet(const std::vector<SummaryRow>& rows, int nView, const GridFormats& formats,
                   const CString& strTypedName = CString());
// The detail of a view: each run of lines of one partner (or product) opens with
// a header row and closes with a 小计 row; the totals add all runs. A partner
// whose lines are not adjacent gets a group for each run.
Sheet DetailSheet(const std::vector<DetailLine>& lines, int nView, const GridFormats& formats);
// The text of a product group's header row.
CString ProductHeader(const CString& strCode, const CString& strName, bool bProdCode);

// ---- the chart ----

// The profits of the summary rows written with two decimals and read back,
// ordered by their whole part (truncated toward zero), highest first, equal
// whole parts in reply order; at most nCount. Labelled by partner or product.
ChartData ChartEntries(const std::vector<SummaryRow>& rows, int nView, int nCount);
const char16_t* ChartTitle(int nView);     // 客户利润统计图 / 货品利润统计图
const char16_t* ChartAxisTitle(int nView); // 客户 / 货品

// ---- printing ----

// The formats of a print: money ("%.02f"), counts (the count decimals), the
// rows' money type of the summaries ("cfg.IsUseSymbol"), and whether cost and
// profit show (the right "0100").
struct PrintFormats {
    CString moneyFormat = u"%.02f";
    int countDecimals = 2;
    CString rowMoneyType = u"varchar";
    bool showCost = true;
};
// The summary's row and total variables (the header is the frame's); the number of rows.
int PutSummaryPrint(const std::vector<SummaryRow>& rows, int nView, const PrintFormats& formats,
                    PrintVariableMap& vars);
// The detail's rows as one flat list with its four totals; the number of rows.
int PutDetailPrint(const std::vector<DetailLine>& lines, int nView, const PrintFormats& formats,
                   PrintVariableMap& vars);

struct PrintJobNames {
    const char16_t* file;
    const char16_t* noteType;
    const char16_t* title;
};
PrintJobNames JobNames(int nView, int nLevel);

// ---- places ----

// The query bar, left to right: the view box and its button, the category box
// and its button, the name box and its button, the period box and its button,
// the two dates with 至 between, 统计; y 3 to 27, from the page's right - 690.
std::vector<CRect> PlaceQueryBar(int nWidth);

// The action row (y 38 to 63): the level button (and 返回 in its place), 导出,
// 打印 and 预览, and from the right the list-mode and chart-mode buttons and the
// mode label. Without the level right its place has no width; without 导出 the
// print buttons take its place.
struct ActionRow {
    CRect level;
    CRect exportButton;
    CRect print;
    CRect preview;
    CRect listMode;
    CRect chartMode;
    CRect modeLabel;
};
ActionRow PlaceActionRow(int nWidth, bool bLevelRight, bool bExportRight);

// The top-N row of the chart mode at the grid's top edge, right-aligned (the
// radios 6 pixels lower), and the chart under it to the page's bottom - 40.
reportframe::ChartPlaces PlaceTopRow(int nWidth, int nHeight, int nGridTop);

} // namespace profit
