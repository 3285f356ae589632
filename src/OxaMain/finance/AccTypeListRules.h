// The income and expense items page's rules over plain values: the kind texts
// and codes, the preset of a new item, the name as it is sent, which refusal a
// change or a delete meets, what an item in use may still change, the in-use
// question, the rows of a load and the grid's row arithmetic. No window here.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

#include <vector>

namespace acctypelist {

inline constexpr int kIncome = 1;  // "tye" of an income item
inline constexpr int kExpense = 2; // "tye" of an expense item
inline constexpr int kNameLimit = 50;
inline constexpr const char16_t* kIncomeText = u"收入";
inline constexpr const char16_t* kExpenseText = u"支出";
inline constexpr const char16_t* kAllText = u"全部";
inline constexpr const char16_t* kFields = u"id,name,tye,is_profit,is_sys";

// The filter's "tye": 1 for 收入, 2 for 支出, 0 (no "tye" sent) for 全部 or any other text.
int FilterKind(const CString& strFilter);
// The kind shown for a stored "tye": 收入 for 1, 支出 for anything else.
CString KindText(int nKind);
// The "tye" a kind text is saved as: 1 for 收入, 2 for anything else.
int KindOfText(const CString& strKind);

// The kind a new item starts with: the last kind saved when there is one, else
// the filter's kind (收入 while the filter shows 全部).
CString NewItemKind(const CString& strFilter, const CString& strLastKind);

// What a save reads from the panel, cleaned as it is sent: the name at most
// kNameLimit characters (what the edit takes as typed).
struct SaveInput {
    CString strName;
    CString strKind;
};
enum class SaveRefusal { None, EmptyName, EmptyKind };
SaveInput CleanSaveInput(const CString& strTypedName, const CString& strTypedKind);
SaveRefusal CheckSaveInput(const SaveInput& input);
const char16_t* SaveRefusalText(SaveRefusal refusal); // empty for None

// The refusal a change or a delete meets, as its balloon text; empty when the
// step may go on. nItemId is the id of the row acted on (below 0: no item).
CString ChangeRefusal(bool bMayChange, int nItemId, bool bBuiltIn);
CString DeleteRefusal(int nItemId, bool bBuiltIn);

// What an item may still change: a built-in item nothing; an item with money
// entries its name and its profit flag, never its kind (the entries took their
// direction from it).
struct AllowedChange {
    bool bName = true;
    bool bProfit = true;
    bool bKind = true;
};
AllowedChange AllowedChangeOf(bool bBuiltIn, bool bInUse);

// The in-use question for an item: whether any live money entry is booked under
// it. Built from the integer alone, so nothing typed ever reaches the text;
// empty for an id below 1 (a new item has no entries and needs no question).
CString InUseSql(int nItemId);
// The answer read from the question's reply: any row means in use.
bool InUseAnswer(const Json::Value& reply);

// One item of a load, in the grid's texts.
struct ItemRow {
    int nId = 0;
    CString strName;
    CString strKind;   // 收入 / 支出
    CString strProfit; // 是 / 否
    bool bBuiltIn = false;
};
// The items of a "project.q" reply in the order received; the columns found by name.
std::vector<ItemRow> ItemRows(const Json::Value& reply);
CString ProfitText(int nIsProfit);

// The selected item id an id cell stands for: -1 for an empty cell.
int SelectedIdOfCell(const CString& strIdCell);
// What a double-click on a row does, by the text of its id cell.
enum class DoubleClick { Nothing, Change, NewItem };
DoubleClick DoubleClickAction(const CString& strIdCell);

// Rows of the grid: data rows from row 1, header 26 px, rows 23 px.
inline constexpr int kHeaderHeight = 26;
inline constexpr int kRowHeight = 23;
inline constexpr int kInitialRowsPerPage = 17;
// Visible data rows for a page height and a grid top: what fits, one more when
// that is above 17 and below the grid's current row count; at least 1.
int RowsPerPage(int nPageHeight, int nGridTop, long nGridRows);
// The grid's row count: never fewer than the rows per page.
long GridRowCount(int nRowsPerPage, long nItems);
// The row the active cell takes after a delete on nRow: one up from row 2 on.
long RowAfterDelete(long nRow);
// Up and Down in the grid, wrapping between row 1 and the last row.
long StepRow(long nRow, long nLastRow, bool bDown);

} // namespace acctypelist
