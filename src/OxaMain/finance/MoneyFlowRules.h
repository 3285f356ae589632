// The money-flow book's rules over plain values: the bill kind of a number, the
// actions of 修改 and 删除 by kind, the running balance and totals, the printed
// lines, amounts read from what the operator typed. No window here.
#pragma once

#include "client/PrintVariableMap.h"

#include <platform/CString.h>
#include <platform/Time.h>

#include <json/value.h>

#include <map>
#include <vector>

namespace moneyflow {

// ---- the book's lines: running balance and totals (the page) ----

// One movement of a "fund.q" reply as the book's grid shows it (columns 1 to 11).
struct BookLine {
    CString strDate, strCode, strRemark, strPartner, strItem;
    CString strIncome, strExpense; // empty when the amount is 0
    CString strBalance;            // the running balance after this movement
    CString strId;
    CString strItemKind; // the item's kind as decimal text ("1" income); empty for an unknown item
    CString strKindText; // "收入" for kind 1, else "支出"; empty for an unknown item
};

// The book of one reply: the opening line, the movements in the reply's order,
// the totals line.
struct Book {
    CString strOpening; // "init_amt", "0.00" for a null reply
    std::vector<BookLine> lines;
    CString strIncomeSum, strExpenseSum; // empty without movements
    CString strClosing;                  // the last running balance; the opening without movements
};

// The item kinds of a "project.q" reply asked for "id,tye": item id -> kind as decimal text.
std::map<int, CString> ItemKinds(const Json::Value& reply);

// The opening line's text: "init_amt" with the decimals, "0.00" for a null reply.
CString OpeningText(const Json::Value& reply, int nDecimals = 2);

// The book of a "fund.q" reply (its columns found by name in "flds"), amounts
// rounded to nDecimals as each line is added.
Book BuildBook(const Json::Value& reply, const std::map<int, CString>& kinds, int nDecimals = 2);

// ---- amounts typed in the entry panel (the entry) ----

// The typed amount without its thousands separators ("," and "，") and outer
// blanks: what is read and sent. The input cleaning would turn "," into "，",
// so this comes first ("1,200" is 1200, not 1).
CString EntryAmountText(const CString& strTyped);
// The amount as a number; 0 for an empty text or one that does not start with a
// number. A 0 is refused; any other value, negative ones included, is booked.
double ReadEntryAmount(const CString& strTyped);

// The item kind an entry books: 1 in income mode, 2 in expense mode, else 0.
int ItemKindOfMode(int nEntryMode);
// An existing item may be booked only by an entry of its own kind.
bool ItemKindFits(int nItemKind, int nEntryMode);

// The walk-in partners (零售客户, 零散供应商, 批发客户) take no income or expense.
bool IsRefusedPartnerName(const CString& strName);
// The company type of a partner made by an entry: 1 customer for "收入", 2 supplier for "支出", else 0.
int PartnerTypeOfKind(const CString& strKind);

// The business date brought into the picker's range: before 1970 it is now;
// then a year before 2000 gives 1999-12-31, a year after 2100 2099-12-31 (any
// day of 2100 stays), both at midnight.
CTime BoundedBusinessDate(const CTime& tmPicked, const CTime& tmNow);

// ---- the printed lines (the output) ----

// One movement row of the book as the grid holds it: the texts of 业务日期 to
// 收支项目, the numbers of 收入 and 支出 (0 for an empty cell).
struct PrintedMovement {
    CString strDate, strCode, strRemark, strPartner, strItem;
    double dIncome = 0, dExpense = 0;
};

// What the printed lines come to: the lines with the opening one, the sums and
// the last balance, in cents of the two-decimal texts printed.
struct PrintedSums {
    int nLines = 0;
    long long nIncome = 0, nExpense = 0, nBalance = 0;
};

// Line 1 the opening balance, lines 2… the movements in order. The balances are
// run on from the two-decimal texts printed, not taken from the grid's 结余; the
// amounts are typed as money only with the currency symbol on.
PrintedSums PutBookLines(PrintVariableMap& vars, double dOpening, const std::vector<PrintedMovement>& movements,
                         bool bUseSymbol, const CString& strMoneyFormat);

// The period and the sums of row -1; the sums are always money.
void PutBookTotals(PrintVariableMap& vars, const CString& strStart, const CString& strEnd, const PrintedSums& sums,
                   const CString& strMoneyFormat);

// ---- bill kinds and the row actions (the rows) ----

// The bill behind a book row.
enum class FlowBill { None, SaleOrder, Sale, Purchase, Receipt, Payment, Entry, Transfer };

// The bill of a number: the first prefix found anywhere in it, "XSDD" tested
// before "XSD" (which every order number contains), then "JHD", "SKD", "FKD",
// "SZD", "ZKD". An empty number names no bill.
FlowBill BillOfNumber(const CString& strNumber);

// The table whose "id" 修改 looks up by the number: "sales" for a number with
// "XSD" (an order's number included: it finds nothing there), "purs" for "JHD";
// empty when the row's own id is used.
CString OwnIdTable(const CString& strNumber);
// The look-up of that id, the number one SQL literal whatever it holds.
CString OwnIdSql(const CString& strTable, const CString& strNumber);

// What 修改 opens for a row.
enum class ModifyOpens { BillPage, MoneyPage, EntryPanel, TransferPanel };
struct ModifyAction {
    FlowBill bill;
    const char16_t* pszRights;  // every one of this "|" list is needed
    const char16_t* pszRefusal; // the balloon without them
    ModifyOpens opens;
    const char16_t* pszPage; // the page's title (a bill or money page)
    int nEntryMode;          // the panel's mode: 1 income, 2 expense, 3 transfer
    bool bMoneyIn;           // the amount is the row's 收入 (else its 支出)
};
// The action for a row's number and direction ("收入" / "支出"); nullptr when the
// row opens nothing (another number, or a receipt, payment or entry row of no
// direction).
const ModifyAction* ModifyActionFor(const CString& strNumber, const CString& strDirection);

// What 删除 sends for a row: the row id or the bill's key ("md" of its "funds" row).
enum class DeleteKey { RowId, BillKey };
struct DeleteAction {
    FlowBill bill;
    const char16_t* pszRights; // every one of this "|" list is needed
    const char16_t* pszRefusal;
    const char16_t* pszCaption; // the question's
    const char16_t* pszQuestion;
    const char16_t* pszCommand;
    DeleteKey key;
};
// nullptr for a number of none of the bills (the book is only reloaded).
const DeleteAction* DeleteActionFor(const CString& strNumber, const CString& strDirection);
// A sale order that sales bills were made from stays.
inline constexpr const char16_t* kOrderHasSales = u"该单据已经关联生成销售单，不能删除！";

// The cell made active after the row's delete and reload: the same column one
// row up for a movement below the first (0: the reload's own).
long ActiveRowAfterDelete(long nDeletedRow);

// A receipt's or payment's amount as the receipt screen takes it: the money
// format's decimals, no "," "$" or "￥".
CString FlowAmountText(double dAmount, const CString& strMoneyFormat);
// A row's entry amount for the panel: "￥", "$", "€" and the thousands
// separators dropped (the amount edit takes digits, a sign and a point only).
CString RowAmountText(CString strAmount);

} // namespace moneyflow
