// The receipt and payment lists' rules over plain values: the texts of each
// list, the search text, the start date's bounds, which rows the grid shows,
// the POS link, the hand-over to the entry page, the rows that fit, and the
// printed lines. No window here.
#pragma once

#include "client/PrintVariableMap.h"

#include <platform/CString.h>
#include <platform/Time.h>

#include <json/value.h>

namespace billquery {

// Everything that differs between the receipt list (mode nonzero) and the payment list (mode 0).
struct ListKind {
    int nKind;                  // "project_id": 3 receipts, 4 payments
    const char16_t* pszCaption; // the title caption
    const char16_t* pszCue;     // the search edit's cue
    const char16_t* pszPartner; // header of column 3
    const char16_t* pszAmount;  // header of column 6
    const char16_t* pszDeleteRight;
    const char16_t* pszNoRightTip;
    const char16_t* pszConfirm;
    const char16_t* pszEntryTitle; // the entry page, opened by title
    const char16_t* pszTemplate;
    const char16_t* pszNoteType;
    const char16_t* pszDesignerTitle;
    const char16_t* pszExportTitle;
    const char16_t* pszExportHeaders;
};

const ListKind& KindOf(int nMode);

// The search text as every road of the list sends it (the grid, the print and
// the export alike): cleaned, and empty while the edit shows its cue.
CString SearchText(CString strTyped, const CString& strCue);

// The start picker's bounds: a zero date or a year before 2000 gives the text
// "2000-01-01 00:00:00", a year after 2100 "2099-12-31 0:00:00" (the date reader
// caps that at 2038); empty when the date stands.
CString StartDateCorrection(const CTime& start);

// A bill number the grid leaves out (the income and expense entries' "SZD").
bool IsHiddenBillCode(const CString& strCode);

// The bill was collected at the POS: both marks set.
bool IsPosLinked(int nTradeType, int nTradeSrc);

// The text the entry page takes over: "number|partner|md".
CString BillReference(const CString& strNumber, const CString& strPartner, const CString& strMd);

// Rows that fit the client height under the grid's top, at least nMinimum; one
// more when the grid holds more rows than fit (and more than the minimum).
int VisibleRows(int nClientBottom, int nGridTop, int nHeaderHeight, int nRowHeight, int nMinimum, long nGridRows);

// The export's texts: field names, format letters, decimals.
extern const char16_t* const kExportFields;
extern const char16_t* const kExportKinds;
CString ExportDecimals(int nPriceDecimals);

// One printed line per element of the reply's "rows", numbered from 1, and
// TotalAmount over them all; answers the number of lines. Amounts of the lines
// take strMoneyFormat and strLineType, the total strTotalFormat and "varMoneyfloat".
int PutPrintLines(const Json::Value& reply, const CString& strLineType, const CString& strMoneyFormat,
                  const CString& strTotalFormat, PrintVariableMap& vars);

} // namespace billquery
