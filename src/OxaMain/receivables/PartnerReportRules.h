// The receivables and payables reports without a window: what the two pages
// differ in, the partner text as the query and the print send it, the reply
// read into rows, which rows the page keeps, the money texts of the rows and
// the totals, the grid's row count and the print's variables.
#pragma once

#include "client/PrintVariableMap.h"

#include <platform/CString.h>

#include <json/value.h>

#include <vector>

namespace partnerreport {

// The grid's columns after the row numbers.
inline constexpr long kColCode = 1; // the name's pinyin initials, hidden
inline constexpr long kColName = 2;
inline constexpr long kColOpening = 3;
inline constexpr long kColIncrease = 4;
inline constexpr long kColDecrease = 5;
inline constexpr long kColClosing = 6;
inline constexpr long kColId = 7; // hidden
inline constexpr long kColAction = 8;
inline constexpr long kColumnCount = 8;

inline constexpr int kTitleId = 1587;

// The controls of a page's dialog.
struct ControlIds {
    int partnerLabel, partnerEdit, partnerDrop;
    int periodEdit, periodDrop;
    int startDate, toLabel, endDate;
    int query, exportButton, print, preview;
    int grid;
    int barUp, barMid, barDown;
};

// Everything in which the receivables page and the payables page differ.
struct Kind {
    bool bPayable;
    unsigned nDialog;
    const char16_t* pszTitle;    // the title button and the note type of the print
    const char16_t* pszDecrease; // the reply's column of what was received or paid
    int nPickerKind;             // the partner drop-down: 3 customers, 4 suppliers
    const char16_t* pszHint;     // the partner box's grey hint; stands for every partner
    const char16_t* pszPartnerLabel;
    const char16_t* pszLedgerRight; // opens a partner's ledger
    const char16_t* pszOutputRight; // shows print, preview and export
    const char16_t* pszNoPartner;   // a ledger asked for on a row without a partner
    const char16_t* pszNoLedgerRight;
    const char16_t* pszExportTitle;
    const char16_t* pszTemplate;
    const char16_t* pszPrintTitle; // the print designer's window
    const char16_t* headers[kColumnCount + 1];
    bool bAnswersColHeaders; // the grid's 1295 is answered with 0
    bool bDropEnterTypes;    // Enter on the drop arrow runs the typed text; else it opens the full list
    bool bHostFocusesGrid;   // the host's opening gives the focus to the grid; else to the page
    bool bTabMoves;          // Tab moves to the next control
    ControlIds ids;
};

const Kind& Receivables();
const Kind& Payables();

// The grid's width shares, column 0 first: the name takes the rest, the code and the id are hidden.
inline constexpr double kShares[kColumnCount + 1] = {0.06, 0, -1, 0.15, 0.15, 0.15, 0.15, 0, 0.06};

// The partner text as the query sends it: trimmed, cleaned for the service (CleanInputText), and empty
// when it is the hint.
CString QueryText(const CString& strText, const CString& strHint);

// One row of "rpt.rece.stat" / "rpt.paya.stat"; a column the reply lacks reads as 0 or empty.
struct PartnerRow {
    int id = 0;
    CString name;
    double opening = 0;
    double increase = 0;
    double decrease = 0; // received (receivables) or paid (payables)
};
std::vector<PartnerRow> ReadRows(const Json::Value& reply, const char16_t* pszDecrease);

// Opening + increase - decrease.
double Closing(const PartnerRow& row);

// The rows the page shows: with a picked partner (nPickedId above 0) only that id, and with a text only
// names that hold it exactly (letter case counts), whatever the service matched.
bool Keeps(const PartnerRow& row, int nPickedId, const CString& strText);

// A money text as the grid and the print write it ("%.02f").
CString Money(double dValue, const CString& strMoneyFormat);
// The same, empty for an amount that reads as nothing ("0.00").
CString MoneyOrEmpty(double dValue, const CString& strMoneyFormat);

// The grid's texts: one line per kept row, in the reply's order, with their ids, and the totals over them.
struct Line {
    CString code; // pinyin initials of the name
    CString name;
    CString opening;
    CString increase; // empty for "0.00"
    CString decrease; // empty for "0.00"
    CString closing;
    CString id;
};
struct Sheet {
    std::vector<Line> lines;
    std::vector<int> ids;
    CString opening = u"0.00";
    CString increase = u"0.00";
    CString decrease = u"0.00";
    CString closing = u"0.00";
};
Sheet BuildSheet(const std::vector<PartnerRow>& rows, int nPickedId, const CString& strText,
                 const CString& strMoneyFormat);

// The grid's row count after a reply of nReplyRows (the rows the filter removes count too): those rows
// and the totals row, at least the visible rows.
long GridRows(long nReplyRows, int nVisibleRows);

// The index of nId in the partner list, 0 when it is not there.
int PositionOf(const std::vector<int>& ids, int nId);

// The print's rows and totals: the kept rows numbered from 1, their amounts typed rowType, the sums over
// the unrounded amounts always money. The number of rows.
struct PrintMoney {
    CString rowType = u"varchar";
    CString format = u"%.02f";
};
int PutPrint(const std::vector<PartnerRow>& rows, int nPickedId, const CString& strText, const PrintMoney& money,
             PrintVariableMap& vars);

} // namespace partnerreport
