// The partner ledger's rules without a window: the grid's columns and rows, the
// lines of a detail reply with the balance run on exactly, the totals, the
// partner buttons and the steps through the report's partners, the places of the
// controls, the texts of the title and the export, and the print variables of
// the rows the grid shows.
#pragma once

#include "client/PrintVariableMap.h"

#include <platform/CString.h>
#include <platform/Geometry.h>
#include <platform/Time.h>

#include <json/value.h>

#include <functional>
#include <vector>

namespace partnerledger {

// The grid's columns (0 holds the row headers).
enum Column : long {
    kColRow = 0,
    kColDate,
    kColCode,
    kColRemark,
    kColIncrease,
    kColDecrease,
    kColBalance,
    kColId,
    kColProjectType,
    kColumnCount = kColProjectType
};
inline constexpr long kTotalsRow = 1;
inline constexpr long kOpeningRow = 2;
inline constexpr long kFirstBillRow = 3;
inline constexpr const char16_t* kOpeningRemark = u"期初结存";

// A reply "holds a value" when it names anything beyond the exchange's own members ("rst", "msg",
// "errmsg", "$flag"): the service answers a record it has not found, or nothing to list, without.
bool HoldsValue(const Json::Value& reply);

// The texts of one bill's grid row; the amounts empty when they show as 0.00.
struct LedgerLine {
    CString date, code, remark, increase, decrease, balance, id;
};

// What the totals row and the opening row show after a load.
struct LedgerTotals {
    long bills = 0;   // the reply's rows
    CString opening;  // "init_amt" in the money format (the opening row's balance)
    CString increase; // the sums of the unrounded amounts
    CString decrease;
    CString closing; // opening + the increases - the decreases, rounded only here
};

// Walks the detail reply's rows in order and hands each bill's line to put (its index from 0).
// Every balance is the opening plus the increases less the decreases so far, summed unrounded and
// rounded only into its text, so amounts too small to show still count. strDecreaseField is
// "rece_amt" or "paya_amt"; a field the reply lacks reads as 0 or as an empty text.
LedgerTotals WalkLedger(const Json::Value& reply, const CString& strDecreaseField, const CString& strMoneyFormat,
                        const std::function<void(long, const LedgerLine&)>& put);
// A load whose reply holds no value: sums 0.00 and the balance text it was given as the closing.
LedgerTotals TotalsWithoutValue(const CString& strBalance, const CString& strMoneyFormat);

// ---- the partner buttons and the steps ----

struct PartnerButtons {
    bool previous = false;
    bool next = false;
    bool operator==(const PartnerButtons&) const = default;
};
// Both partner buttons enabled when the list holds more than one partner, else both disabled.
PartnerButtons ButtonsForList(int nCount);
// A load only disables: the previous one at position 0, the next one at the last position.
PartnerButtons ButtonsAtLoad(const PartnerButtons& current, int nPosition, int nCount);
// Where 上一 (nStep -1) or 下一 (nStep 1) goes: the neighbour's position, clamped to the list, and the
// buttons it leaves (the one toward an end it reached disabled). valid is false for an empty list.
struct PartnerStep {
    bool valid = false;
    int position = 0;
    PartnerButtons buttons;
};
PartnerStep StepThrough(int nPosition, int nCount, int nStep);

// A load's date: the text's day, time zero for one before it.
CTime LoadDate(const CString& strDate);

// ---- the layout ----

// The places of the controls on a page nWidth wide: the title on the left; 统计, the end date, 至, the
// start date, the period's drop button and edit and the two partner buttons (nPartnerWidth wide each)
// from the right; 返回, 导出, 打印 and 预览 in the action row; the grid under them.
struct LedgerPlaces {
    CRect title, query, endDate, toLabel, startDate, periodDrop, period, next, previous;
    CRect back, exportButton, print, preview;
    CRect grid;
};
LedgerPlaces PlaceLedger(int nWidth, int nPartnerWidth, int nVisibleRows);
// The grid's column shares, column 0 first.
const std::vector<double>& ColumnShares();

// The title after a load and the export's title: the page's format filled with the partner's name.
CString NamedText(const CString& strFormat, const CString& strName);

// ---- printing ----

// One bill row of the grid as it shows it: texts and two-decimal amounts ("" reads as 0).
struct SheetEntry {
    CString date, code, note, increase, decrease, balance;
};
// The rows the last load wrote: the opening balance, the bills, and the totals row.
struct LedgerSheet {
    CString opening;
    std::vector<SheetEntry> entries;
    CString increase, decrease, closing;
};
struct PrintMoney {
    const char16_t* rowType = u"varchar"; // "varMoneyfloat" with cfg.IsUseSymbol
    CString format = u"%.02f";
};
// The ledger's print variables (the shop's header is put before): the period, the partner, line 1
// the opening balance, lines 2, 3, ... the bills, and the totals row's sums and closing balance, as
// the grid shows them. Answers the number of lines (1 and one per bill).
int PutLedgerPrint(const CString& strFrom, const CString& strTo, const CString& strPartner, const LedgerSheet& sheet,
                   const PrintMoney& money, PrintVariableMap& vars);

} // namespace partnerledger
