#include "framework/SaveNames.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/CompSelectDlg.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>

namespace {

CString IdText(int nId)
{
    CString text;
    text.Format(u"%d", nId);
    return text;
}

} // namespace

bool ResolveAccountByName(const CString& strName, int nPickedId, CWnd* pOwner, CString& strAccountId)
{
    CMVGetJsonData client;
    const int nFound = client.FindAccountByName(strName);
    // A failed lookup has shown its error; offering to create an account that may
    // well exist would only make a second one.
    if (nFound < 0)
        return false;
    if (nFound == 0) {
        CString strQuestion;
        strQuestion.Format(u"%s 账户不存在，请问是否新建此账户?", strName.GetString());
        if (ShowMessageBox(u"账户异常", strQuestion, 32, 1, pOwner) != 1)
            return false;
        if (CCompSelectDlg::IsTerminalAccount(strName)) {
            ShowMessageBox(u"", u"与系统默认结算账户冲突，请重新输入！", 64, 0, pOwner);
            return false;
        }
        CString strText = strName;
        CString strPinyin;
        CSysBLL().GetFirstPY(strText, strPinyin);
        Json::Value reply;
        if (!client.AddAccount(strName, strPinyin, u"", u"", 0, reply))
            return false;
        strAccountId = IdText(JsonInt(JsonMember(reply, "id")));
        return true;
    }
    // The store reads by id first, so a stale id would take the money elsewhere.
    Json::Value record;
    if (!client.ReadRecord(u"accts", nPickedId, strName, u"id,name", record))
        return false;
    if (nPickedId > 0 && JsonText(JsonMember(record, "name")) != strName) {
        record = Json::Value();
        if (!client.ReadRecord(u"accts", 0, strName, u"id", record))
            return false;
    }
    strAccountId = IdText(JsonInt(JsonMember(record, "id")));
    return true;
}

void EnsureUnitByName(const CString& strName)
{
    if (strName.IsEmpty())
        return;
    CMVGetJsonData client;
    // A failed check has shown its error; adding then could only double the unit.
    if (client.UnitExists(strName) == 0)
        client.AddUnit(strName);
}
