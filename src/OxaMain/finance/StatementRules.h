// The statement of account's rules over plain values: what differs between the
// receivable and the payable statement, the bill kind of a number, the bill ids
// whose lines are asked for, the grid rows built from the statement reply and
// the line replies with the running balance, and the print variables of the
// rows read back from the grid. No window here.
#pragma once

#include "client/PrintVariableMap.h"

#include <platform/CString.h>

#include <json/value.h>

#include <array>
#include <vector>

namespace statement {

// ---- the two statements ----

inline constexpr int kReceivable = 1;
inline constexpr int kPayable = 2;

// 2 for the text "应付", 1 for any other.
int ModeOfText(const CString& strMode);

struct ModeTexts {
    const char16_t* pszTitle;          // the page title, the export title, the print's note type
    const char16_t* pszPartnerLabel;   // beside the partner box
    const char16_t* pszHint;           // the grey hint of the empty partner box
    const char16_t* pszNoPartner;      // the balloon when no partner is given
    int nPickerKind;                   // the partner picker's list: 3 customers, 4 suppliers
    const char16_t* pszPaidField;      // the paid column of a statement row
    const char16_t* pszIncreaseHeader; // columns 9, 10, 11
    const char16_t* pszPaidHeader;
    const char16_t* pszEndHeader;
    const char16_t* pszPrintRight; // shows print and preview
    const char16_t* pszExportRight;
    const char16_t* pszPrintTitle; // the print window's title
    const char16_t* pszTemplate;
};
const ModeTexts& TextsOf(int nMode);

// The bill rows also fill the fields of the old templates: always on the payable
// statement, on the receivable one only while "UseNewTemplate" is "0".
bool WritesOldTemplateFields(int nMode, const CString& strUseNewTemplate);

// ---- bills ----

enum class BillKind { Other, Sale, Purchase, SaleOrder, Entry, Receipt, Payment, Transfer };

// The first match of: "XSD" but not "XSDD" a sale, "JHD" a purchase, "XSDD" a
// sale order, then "SZD", "SKD", "FKD", "ZKD"; any other number is Other.
BillKind KindOfCode(const CString& strCode);
// "销售单" … "转款单"; empty for Other.
const char16_t* KindText(BillKind kind);
// Sales and purchases show their discount and increase, and their lines.
bool HasLines(BillKind kind);

// The ids of the statement rows whose number holds "XSD" (sale orders too) and
// "JHD", in reply order, joined by ","; empty lists for a null reply.
struct BillIds {
    CString strSales;
    CString strPurchases;
};
BillIds CollectBillIds(const Json::Value& detail);

// ---- the grid rows ----

// Columns after the row-number column 0.
inline constexpr long kColCode = 1, kColName = 2, kColUnit = 3, kColQty = 4, kColPrice = 5, kColAmount = 6,
                      kColRemark = 7, kColDiscount = 8, kColIncrease = 9, kColPaid = 10, kColEnd = 11,
                      kColProductId = 12;
inline constexpr long kColumnCount = 12;

enum class RowKind { Opening, Bill, Line, Totals };

struct SheetRow {
    RowKind kind = RowKind::Line;
    std::array<CString, kColumnCount + 1> cells; // [0] unused
};

// The built statement: the opening row (when the reply is not null), each bill
// row with its lines under it, and the totals row last. The balance and the
// sums are carried unrounded and only written with two decimals, so the last
// balance is the partner's balance at the period's end to the fen.
struct Sheet {
    std::vector<SheetRow> rows;
    double dOpening = 0;
    double dIncrease = 0;
    double dPaid = 0;
    double dClosing = 0;
};

struct Decimals {
    int nCount = 2;
    int nPrice = 2;
};

// A money text with two decimals; never "-0.00".
CString MoneyText(double dValue);

// The opening row of a reply: column 1 the start date's text and " 期初", column
// 11 "init_amt" with two decimals.
SheetRow OpeningRow(const Json::Value& detail, const CString& strStart);

// The whole statement from the detail reply (null: the totals row alone) and
// the replies of the sales lines and the purchase lines.
Sheet BuildSheet(const Json::Value& detail, const Json::Value& saleLines, const Json::Value& purchaseLines, int nMode,
                 const CString& strStart, const Decimals& decimals);

// ---- the print ----

// One grid row as the print reads it back: the texts of columns 1 to 11.
struct PrintedRow {
    std::array<CString, kColEnd + 1> cells; // [0] unused
};

struct PrintOptions {
    bool bOldFields = true;  // WritesOldTemplateFields
    bool bUseSymbol = false; // "cfg.IsUseSymbol": row money typed "varMoneyfloat"
    Decimals decimals;
};

// The partner's name, the opening row (row 1, its balance from the opening
// text) and rows 2, 3 … for the rows given: a row with column 11 is a bill row,
// any other a product line. The sums add the printed figures; "SumEndAmount" is
// the last bill row's balance ("0.00" without one). Answers the number of
// printed rows, the opening row included. The shop's header and the period are the frame's.
int PutStatementPrint(PrintVariableMap& vars, const CString& strPartner, const CString& strOpeningEnd,
                      const std::vector<PrintedRow>& rows, const PrintOptions& options);

} // namespace statement
