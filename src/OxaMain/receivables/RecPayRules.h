// Rules of the receipt and payment screen over plain values: no window, no
// service. The screen files call them; the tests drive them by tables.
#pragma once

#include "client/TextRowTable.h"

#include <platform/CString.h>

#include <json/value.h>

#include <vector>

namespace recpay {

// ---- kinds and captions (the screen) ----

// The totals grid's column under the accounts grid's amount.
inline constexpr int kTotalAmountCol = 4;

// What tells a receipt screen from a payment screen.
struct BillKind {
    bool bReceipt = true;
    const char16_t* pszCode;         // the bill number's kind: "SKD" / "FKD"
    int nProjectId;                  // the money record's item: 3 / 4
    int nPartnerPickKind;            // the partner picker's kind: 3 customers / 4 suppliers
    int nPartnerType;                // the partner's "tye": 1 customer / 2 supplier
    const char16_t* pszOpenRight;    // "2200" / "2300"
    const char16_t* pszAddRight;     // a new bill: "2201" / "2301"
    const char16_t* pszChangeRight;  // a saved bill: "2204" / "2304"
    const char16_t* pszPrintRight;   // "2203" / "2303"
    const char16_t* pszTitle;        // "收款单" / "付款单"
    const char16_t* pszPartnerLabel; // "客户名称：" / "供应商名称："
    const char16_t* pszAmountLabel;  // "收款金额：" / "付款金额："
    const char16_t* pszPartnerCue;   // the partner edit's cue
    const char16_t* pszHistoryTitle; // the bill list: "收款单查询" / "付款单查询"
    const char16_t* pszStatement;    // the statement page: "应收对账单" / "应付对账单"
    const char16_t* pszTemplate;     // "RecAccountBill.ndf" / "PayAccountBill.ndf"
    const char16_t* pszPrintTitle;   // "收款单打印" / "付款单打印"
    const char16_t* pszAmountVar;    // the print variable of a row amount: "InAmount" / "OutAmount"
};

const BillKind& KindOf(bool bReceipt);

// The right a save asks for: the add right for a new bill (no mark), else the change right.
CString SaveRight(const BillKind& kind, const CString& strBillMark);

// The balance button's text: a payment screen always shows what is owed to the
// partner; a receipt screen does so only for a supplier (type 2) and shows what
// the partner owes otherwise.
CString BalanceCaption(bool bReceipt, int nPartnerType, double dBalance);

// Whether a partner text names a partner at all: empty and the cue do not.
bool NamesPartner(const CString& strText, const CString& strCue);

// The page link's bill reference "number|partner|md"; FALSE when it gives no field.
struct BillReference {
    CString strNumber;
    CString strPartner;
    CString strMark;
};
BOOL ParseBillReference(const CString& strText, BillReference& out);

// ---- account rows (the account rows' events and the row operations) ----

// The accounts grid's columns (column 0 is the row header).
inline constexpr int kColName = 1, kColHandle = 2, kColBankName = 3, kColBankCode = 4, kColAmount = 5, kColRemark = 6,
                     kColKnown = 7, kColId = 8, kAccountCols = 8;

// One row of the accounts grid as texts, cells[1] to cells[8] its columns; the
// amount is the cell's number as text, empty when the cell holds none.
struct AccountRow {
    CString cells[kAccountCols + 1];
    CString& operator[](int nCol) { return cells[nCol]; }
    const CString& operator[](int nCol) const { return cells[nCol]; }
    // Column 1 decides whether a row is in use.
    bool InUse() const { return !cells[kColName].IsEmpty(); }
    void Clear();
};
using AccountRows = std::vector<AccountRow>; // [0] is grid row 1; size() the grid's rows

// The row operations on row nRow (from 1): 1 insert an empty row, 2 copy the row
// below the last row in use, 3 delete, 4 clear. The grid grows before a row in
// use could be pushed out and never shrinks below nMinRows. True when the
// current-row marking is to be renewed.
bool EditRows(AccountRows& rows, int nRow, int nKind, int nMinRows);

// An amount rounded to the money decimals, as the save writes it ("%.02lf").
CString RoundedAmountText(double dAmount, int nDecimals);
// The sum of column 5 over rows 1 to nRows, each amount rounded first.
double TotalOfRows(const AccountRows& rows, int nRows, int nDecimals);

// A row the save books; texts cleaned, the amount rounded.
struct CollectedRow {
    int nRow = 0;
    CString strName;
    CString strBankCode;
    CString strId;
    CString strAmount;
    CString strRemark;
};
enum class RowRefusal { None, EmptyAccount, ZeroAmount, AmountTooLarge };
// The amount cells hold at most this much either way; the cell keeps a larger number
// at the bound, so an amount that reaches it is refused rather than saved as less.
inline constexpr double kAmountLimit = 10000000000.0;
struct RowCollection {
    std::vector<CollectedRow> rows;
    RowRefusal refusal = RowRefusal::None;
    int nRow = 0; // the refused cell
    int nCol = 0;
};
// The rows of a save, rows 1 to nRows. The first row without account name and
// bank account number ends them, unless it or a row below it still holds a
// value: then, as for a row with an amount but no name, the save is refused
// at that row ("结算账户不可为空"). A row in use with an amount of 0, or one that
// reaches kAmountLimit, is refused at its amount.
RowCollection CollectRows(const AccountRows& rows, int nRows, int nDecimals);

// One record of the account picker's answer: name, bank name, bank account.
struct ChosenAccount {
    CString strName;
    CString strBankName;
    CString strBankCode;
    bool bBank = false; // the record carried the bank fields
};
// The records of 2331's text ("~" between records, "," between fields); empty records are left out.
std::vector<ChosenAccount> SplitChosenAccounts(const CString& strRecords);
// Row (from 1) whose column 1 equals strName among the rows, or 0.
int ListedRow(const AccountRows& rows, const CString& strName);
// Puts the chosen accounts into rows nRow onwards: rows in use from nRow on
// move down so that none is overwritten, and the grid grows to hold them all.
// Column 8 gets strLastId on the last account's row only and is emptied on
// the others (their ids come from the lookup by name). False, nothing
// changed, when a chosen name already stands in another row of the grid than
// nRow, which the choice replaces (*pnListed: its row).
bool PlaceChosenAccounts(AccountRows& rows, int nRow, const std::vector<ChosenAccount>& chosen,
                         const CString& strLastId, int nMinRows, int* pnListed = nullptr);

// Column 4 keeps digits only ("6-2 2" becomes "622").
CString DigitsOnly(const CString& strText);

// ---- the change snapshot (saving) ----

// The header a save sends, repeated in every row of the snapshot.
struct BillHeader {
    CString strDate; // "%d-%02d-%02d"
    int nProjectId = 3;
    CString strCode;
    CString strRemark;
    int nCompanyId = 0;
};

// {"cmd": "fund.payment.u", "sid", "ver": 1, "rows": [...]}: one object per
// collected row (account id, amount text) with the header's values; built for
// comparison only. Texts are held as the requests hold them.
Json::Value ChangeSnapshot(const CString& strSid, const BillHeader& header, const TextRowTable& rows, int nRows);

// The snapshot against "fund.payment.r"'s result set, row by row in order, each
// key in the column "flds" names for it: 1 the same, 0 a difference (or a
// column missing), -1 either value is missing.
int CompareWithStored(const Json::Value& snapshot, const Json::Value& stored);

} // namespace recpay
