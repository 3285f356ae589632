// The rights check that tells the operator, and the function-use counts kept
// per month in x_OperateInfo of the local data service.
#include "shell/MVMainDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"
#include "host/TextRequests.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>
#include <platform/SuperLog.h>

namespace {

// The columns of x_OperateInfo as "SELECT *" answers them.
constexpr const char16_t* kOperateInfoColumns = u"usedate,funno,usetimes";

// This month as the table keys it: YYYY/MM.
CString ThisMonthKey()
{
    // A date such as 2024-03-15 becomes 2024/03/15, and its first seven characters give 2024/03.
    CString strDate = CSysBLL().GetTimeNowShort();
    strDate.Replace(u"-", u"/");
    return strDate.Left(7);
}

} // namespace

// An empty code means that no right is needed. A refusal shows its message here, so callers such
// as OpenSalesBillQuery simply return on FALSE.
BOOL CMVMainDlg::CheckRight(CString strResCode)
{
    if (strResCode.IsEmpty())
        return TRUE;
    if (HasRight(strResCode))
        return TRUE;
    ShowMessageBox(u"提示信息", u"您没有相应的权限！", 48, 0, nullptr);
    return FALSE;
}

// Reads this month's count for the function, then writes it back one higher in a second request.
// The answer is 0 once written and -1 otherwise; a failed request or an unreadable reply gives -1
// without a message, and only an exception is logged and shown.
int CMVMainDlg::AddOperateInfo(CString strFunNo)
{
    try {
        const CString strUseDate = ThisMonthKey();
        // The same condition serves the SELECT and the UPDATE, so both address the same month and
        // function.
        const CString strWhere = u"UseDate=" + SqlQuoted(strUseDate) + u" AND FunNo=" + SqlQuoted(strFunNo);
        CString strReply;
        CString strError;
        if (!ExecJsonText(host::SqlRequestText("sele_sql", GetSid(),
                                                u" SELECT * FROM x_OperateInfo WHERE " + strWhere + u" ", "UseTimes"),
                          strReply, strError))
            return -1;
        const Json::Value reply = CUtils::ParseJsonData(strReply);
        // Stopping here matters: an unreadable reply taken as no rows would leave the count at 0
        // and insert a new row.
        if (reply.isNull())
            return -1;

        // The cell is found by its position in kOperateInfoColumns, so that list must keep the
        // table's column order.
        const int nColumn = CMVGetJsonData::GetFieldIndex(kOperateInfoColumns, u"usetimes");
        int nCount = 0;
        // No rows leave the count at 0; with several the last one counts.
        for (const Json::Value& row : ReplyRows(reply))
            nCount = JsonInt(RowCell(row, nColumn));

        CString strSql;
        // A count of 4 is updated to 5, while 0 inserts the month's row with a count of 1.
        if (nCount != 0)
            strSql.Format(u" UPDATE x_OperateInfo SET UseTimes=%d WHERE %s ;", nCount + 1, strWhere);
        else
            strSql.Format(u" INSERT INTO x_OperateInfo(UseDate,FunNo,UseTimes) VALUES(%s,%s,1)", SqlQuoted(strUseDate),
                          SqlQuoted(strFunNo));
        return ExecJsonText(host::SqlRequestText("exec_sql", GetSid(), strSql), strReply, strError) ? 0 : -1;
    } catch (...) {
    }
    // Reached only after an exception, since each path through the try block returns.
    CSuperLog::WriteLog(u"CSysBLL::AddOperateInfo() 异常.", enLogError);
    ShowMessageBox(u"提示信息", u"AddOperateInfo出现故障!", 64, 0, nullptr);
    // Nothing was counted: the answer says so.
    return -1;
}

void CMVMainDlg::RecordFunctionUse(CString strFunNo)
{
    AddOperateInfo(strFunNo);
}

// The list is emptied first, so a failed request leaves it empty rather than holding old months.
void CMVMainDlg::LoadOperateLogDates(CStringArray& arrDates)
{
    arrDates.RemoveAll();
    CString strReply;
    CString strError;
    if (!ExecJsonText(
            host::SqlRequestText("sele_sql", GetSid(), u" SELECT DISTINCT UseDate FROM x_OperateInfo  ", "UseDate"),
            strReply, strError))
        return;
    const Json::Value reply = CUtils::ParseJsonData(strReply);
    if (reply.isNull())
        return;
    for (const Json::Value& row : ReplyRows(reply)) {
        CString strDate = JsonText(RowCell(row, 0));
        // Months stored without a slash are brought to the common form: 202403 becomes 2024/03.
        if (strDate.Find(u'/') < 0)
            strDate.Insert(4, u'/');
        arrDates.Add(strDate);
    }
}

// Hands back the service's reply text unparsed, for one month or, with an empty strUseDate, for
// the whole table. A failed request gives an empty string.
CString CMVMainDlg::LoadOperateLogRows(CString strUseDate)
{
    CString strSql = u" SELECT * FROM x_OperateInfo ";
    if (!strUseDate.IsEmpty())
        strSql = u" SELECT * FROM x_OperateInfo WHERE UseDate=" + SqlQuoted(strUseDate) + u" ";
    CString strReply;
    CString strError;
    if (!ExecJsonText(host::SqlRequestText("sele_sql", GetSid(), strSql, "UseDate"), strReply, strError))
        return CString();
    return strReply;
}

// An empty strUseDate deletes the counts of every month, so a caller that means one month must
// pass its key.
BOOL CMVMainDlg::DeleteOperateLog(CString strUseDate)
{
    CString strSql = u" DELETE FROM x_OperateInfo  ";
    if (!strUseDate.IsEmpty())
        strSql = u" DELETE FROM x_OperateInfo  WHERE UseDate=" + SqlQuoted(strUseDate) + u" ";
    CString strReply;
    CString strError;
    return ExecJsonText(host::SqlRequestText("exec_sql", GetSid(), strSql), strReply, strError);
}
