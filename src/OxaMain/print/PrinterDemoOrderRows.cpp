// The order's row in x_PrintOrder of the local data service. The statements go
// through the main window's text road, which shows nothing itself: a failure is
// only the answer. Texts enter them as SQL literals (quotes doubled), numbers
// as decimals of ints, and the request is written by the JSON writer.
#include "print/PrinterDemoOrder.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "host/TextRequests.h"
#include "print/PrintOrderService.h"

using print_order::RunLocalStatement;

int CPrinterDemoOrder::InsertOrder()
{
    CString strSql;
    strSql.Format(u"INSERT INTO x_PrintOrder(OrderCode,OrderDate,UpFiles,UserRemark,UserID,Status,OrderType,IsUse) "
                  u"VALUES(%s,%s,%s,%s,%s,'%d','1',0)",
                  SqlQuoted(OrderCode), SqlQuoted(OrderDate), SqlQuoted(UpFiles), SqlQuoted(UserRemark),
                  SqlQuoted(UserID), Status);
    CString strReply;
    if (!RunLocalStatement("exec_sql", strSql, strReply))
        return 0;
    return GetLastOrderId();
}

int CPrinterDemoOrder::GetLastOrderId()
{
    try {
        CString strReply;
        if (!RunLocalStatement("sele_sql", u"SELECT  MAX(ID) as ID FROM  x_PrintOrder  ", strReply))
            return 0;
        const Json::Value reply = CUtils::ParseJsonData(strReply);
        const Json::Value& rows = ReplyRows(reply);
        if (rows.empty())
            return 0;
        const Json::Value& id = RowCell(rows[0], 0);
        // The column is a number or null; anything else is no answer.
        return id.isNull() || id.isInt() ? JsonInt(id) : 0;
    } catch (...) {
    }
    return 0;
}

int CPrinterDemoOrder::SaveStatus()
{
    CString strSql;
    strSql.Format(u"UPDATE x_PrintOrder SET Status=%d,AuditRemark=%s,AuditInfo=%s,ItemCount=%d,ItemPrice=%d,"
                  u"Amount=%d,IsUse=%d WHERE OrderCode=%s",
                  Status, SqlQuoted(AuditRemark), SqlQuoted(AuditInfo), ItemCount, ItemPrice, Amount, IsUse,
                  SqlQuoted(OrderCode));
    CString strReply;
    return RunLocalStatement("exec_sql", strSql, strReply);
}

int CPrinterDemoOrder::SaveStatusIfKnown()
{
    if (ID <= 0 || OrderCode.IsEmpty())
        return 0;
    return SaveStatus();
}

CString CPrinterDemoOrder::LoadLastOrder()
{
    CString strReply;
    if (!RunLocalStatement("sele_sql",
                      u"SELECT * FROM x_PrintOrder WHERE UserID=" + SqlQuoted(UserID) + u" ORDER BY ID DESC LIMIT 1",
                      strReply))
        return CString();
    return strReply;
}
