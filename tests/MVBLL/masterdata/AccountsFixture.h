// The settlement-account tests' store: a fresh older-layout file with its built-in
// rows, on both declarations of the number columns, with the library's boxes
// answered and its log lines kept.
#pragma once

#include <MVBLL/AccInfoBLL.h>

#include <BothNumberColumns.h>
#include <LogCapture.h>
#include <MessageAnswerer.h>
#include <OlderLayoutRows.h>
#include <OlderLayoutStore.h>
#include <OlderLayoutSuite.h>
#include <PrintText.h>

#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <string>

namespace oxa::test {

class LegacyAccounts : public OlderLayoutSuite {
protected:

    // Name, type, opening and current balance of each account, by id.
    std::string Accounts()
    {
        return Text(u"SELECT group_concat(SettleAcctID || ':' || SettleAcctName || ':' || SettleAcctType || ':' || "
                    u"printf('%.2f', InitAmount) || '/' || printf('%.2f', CurAmount), ' ') FROM (SELECT * FROM "
                    u"SettleAcct ORDER BY SettleAcctID)");
    }

    // The opening entries (ProjectType 4): account, date, item, kind, amount, description.
    std::string OpeningEntries()
    {
        return Text(u"SELECT group_concat(SettleAcctID || ':' || SettleAcctName || ':' || AccountDate || ':' || "
                    u"ProjectName || ':' || AccountType || ':' || printf('%.2f', InAmount) || '/' || "
                    u"printf('%.2f', OutAmount) || ':' || AccountDesp, ' ') FROM (SELECT * FROM Account WHERE "
                    u"ProjectType = 4 ORDER BY FID)");
    }

    std::string Queued()
    {
        return Text(u"SELECT group_concat(TableID || ':' || RecID || ':' || TableName, ' ') FROM (SELECT * FROM "
                    u"UpLoadList ORDER BY ID)");
    }

    std::string Journaled()
    {
        return Text(u"SELECT group_concat(TName || ':' || CName || ':' || CValue || ':' || OType, ' ') FROM (SELECT * "
                    u"FROM OperateData ORDER BY ID)");
    }

    CAccInfoBLL acc;
    CString msg;
    MessageAnswerer boxes;
    LogCapture log;
};

} // namespace oxa::test
