// The income and expense items page's rules (AccTypeListRules.h).
#include "finance/AccTypeListRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"

#include <platform/CRuntime.h>

#include <algorithm>

namespace acctypelist {

// The match is exact, so 收入 with a blank after it gives 0, just as 全部 does.
int FilterKind(const CString& strFilter)
{
    if (strFilter == kIncomeText)
        return kIncome;
    if (strFilter == kExpenseText)
        return kExpense;
    return 0;
}

CString KindText(int nKind)
{
    return nKind == kIncome ? kIncomeText : kExpenseText;
}

// There is no 0 here as in FilterKind: an empty text becomes 2, so an empty kind has to be stopped
// by CheckSaveInput beforehand.
int KindOfText(const CString& strKind)
{
    return strKind == kIncomeText ? kIncome : kExpense;
}

CString NewItemKind(const CString& strFilter, const CString& strLastKind)
{
    if (!strLastKind.IsEmpty())
        return strLastKind;
    // A filter text other than 全部 is passed on as it stands, without a check that it is one of the
    // two kinds.
    return strFilter == kAllText ? CString(kIncomeText) : strFilter;
}

SaveInput CleanSaveInput(const CString& strTypedName, const CString& strTypedKind)
{
    SaveInput input{strTypedName, strTypedKind};
    // Cleaning comes before the cut, so kNameLimit counts the characters that are left: 60 typed
    // and 55 after cleaning are cut to 50.
    CMVGetJsonData::CleanInputText(input.strName);
    CMVGetJsonData::CleanInputText(input.strKind);
    // A pasted or written name may be longer than the edit lets one type.
    if (input.strName.GetLength() > kNameLimit)
        input.strName = input.strName.Left(kNameLimit);
    return input;
}

// With both fields empty the name is reported first; the kind is looked at once there is a name.
SaveRefusal CheckSaveInput(const SaveInput& input)
{
    if (input.strName.IsEmpty())
        return SaveRefusal::EmptyName;
    if (input.strKind.IsEmpty())
        return SaveRefusal::EmptyKind;
    return SaveRefusal::None;
}

const char16_t* SaveRefusalText(SaveRefusal refusal)
{
    switch (refusal) {
    case SaveRefusal::EmptyName:
        return u"请输入项目名称！";
    case SaveRefusal::EmptyKind:
        return u"请选择收支类型！";
    case SaveRefusal::None:
        break;
    }
    return u"";
}

// The first reason met is the one shown: the right, then the selection, then the built-in flag. An
// id of 0 counts as an item here.
CString ChangeRefusal(bool bMayChange, int nItemId, bool bBuiltIn)
{
    if (!bMayChange)
        return u"您没有收支项目的修改权限！\r\n";
    if (nItemId < 0)
        return u"请选择一项收支项目！\r\n";
    if (bBuiltIn)
        return u"该项目为系统固有数据，不允许修改！\r\n";
    return CString();
}

CString DeleteRefusal(int nItemId, bool bBuiltIn)
{
    if (nItemId < 0)
        return u"请选择需要删除的收支项目！\r\n";
    if (bBuiltIn)
        return u"该项目为系统固有数据，不允许被删除！\r\n";
    return CString();
}

AllowedChange AllowedChangeOf(bool bBuiltIn, bool bInUse)
{
    // Built-in wins over in use. The braces fill bName, bProfit and bKind by position, so the
    // struct's field order matters.
    if (bBuiltIn)
        return {false, false, false};
    return {true, true, !bInUse};
}

CString InUseSql(int nItemId)
{
    // The caller has to take the empty text as "nothing to ask" and not send it.
    if (nItemId < 1)
        return CString();
    CString strSql;
    // Deleted entries are no business: the store lets such an item change its kind.
    strSql.Format(u"select id from funds where project_id = %d and is_del = 0 limit 1", nItemId);
    return strSql;
}

bool InUseAnswer(const Json::Value& reply)
{
    // One row is enough, hence the query's limit 1. No rows reads as not in use, so a failed query
    // must be told apart before this.
    return !ReplyRows(reply).empty();
}

CString ProfitText(int nIsProfit)
{
    return nIsProfit == 1 ? u"是" : u"否";
}

std::vector<ItemRow> ItemRows(const Json::Value& reply)
{
    // The column positions are looked up once, ahead of the loop, and serve all rows.
    const ReplyColumns at(reply);
    const int nId = at(u"id"), nName = at(u"name"), nKind = at(u"tye"), nProfit = at(u"is_profit"),
              nSys = at(u"is_sys");
    std::vector<ItemRow> rows;
    for (const Json::Value& row : ReplyRows(reply)) {
        ItemRow item;
        item.nId = JsonInt(RowCell(row, nId));
        item.strName = JsonText(RowCell(row, nName));
        item.strKind = KindText(JsonInt(RowCell(row, nKind)));
        item.strProfit = ProfitText(JsonInt(RowCell(row, nProfit)));
        item.bBuiltIn = JsonInt(RowCell(row, nSys)) == 1;
        rows.push_back(item);
    }
    return rows;
}

int SelectedIdOfCell(const CString& strIdCell)
{
    CString strId = strIdCell;
    strId.Trim();
    // Text that does not start with a number gives 0 from _wtoi, not -1.
    return strId.IsEmpty() ? -1 : _wtoi(strId.GetString());
}

DoubleClick DoubleClickAction(const CString& strIdCell)
{
    // _wtoi would read "ID" as 0, and the double-click would then start a new item.
    if (strIdCell == u"ID")
        return DoubleClick::Nothing;
    CString strId = strIdCell;
    strId.Trim();
    // An empty row reads as id 0.
    const int nId = strId.IsEmpty() ? 0 : _wtoi(strId.GetString());
    if (nId >= 1)
        return DoubleClick::Change;
    return nId == 0 ? DoubleClick::NewItem : DoubleClick::Nothing;
}

int RowsPerPage(int nPageHeight, int nGridTop, long nGridRows)
{
    // Height 600 and grid top 100 leave 469 px, so 20 rows; a grid of 30 rows makes it 21, a grid
    // of 20 rows leaves it at 20.
    int nRows = (nPageHeight - 5 - nGridTop - kHeaderHeight) / kRowHeight;
    if (nRows > kInitialRowsPerPage && nRows < nGridRows)
        ++nRows;
    return std::max(nRows, 1);
}

long GridRowCount(int nRowsPerPage, long nItems)
{
    // With 20 rows per page, 3 items give 20 rows, 17 of them blank; 30 items give 30.
    return std::max(static_cast<long>(nRowsPerPage), nItems);
}

long RowAfterDelete(long nRow)
{
    return nRow >= 2 ? nRow - 1 : nRow;
}

// With 10 rows, Down on row 10 gives 11 and wraps to 1; Up on row 1 gives 0 and wraps to 10.
// Without rows the row stays as it is.
long StepRow(long nRow, long nLastRow, bool bDown)
{
    if (nLastRow < 1)
        return nRow;
    const long nNext = bDown ? nRow + 1 : nRow - 1;
    if (nNext > nLastRow)
        return 1;
    if (nNext < 1)
        return nLastRow;
    return nNext;
}

} // namespace acctypelist
