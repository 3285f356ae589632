// The journal tests' store: a fresh older-layout file with its built-in rows,
// on both declarations of the number columns, with the change journal on.
#pragma once

#include <MVBLL/AccountBLL.h>

#include <BothNumberColumns.h>
#include <Golden.h>
#include <LogCapture.h>
#include <OlderLayoutRows.h>
#include <OlderLayoutStore.h>
#include <OlderLayoutSuite.h>
#include <PrintText.h>

#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <string>

// The private steps of the journal, reached by the tests only.
class CAccountBLLTestAccess {
public:
    static int GetAccoutIDByRecPay(CAccountBLL& journal, CppSQLite3DB& db, const CString& code)
    {
        return journal.GetAccoutIDByRecPay(db, CString(), code);
    }
    static int DeleteZoreAccount(CAccountBLL& journal, CppSQLite3DB& db, const CString& date)
    {
        CString unused;
        return journal.DeleteZoreAccount(db, date, unused);
    }
    static int UpdateAccountByRecPay(CAccountBLL& journal, CppSQLite3DB& db, int accountId, const CString& partner,
                                     const CString& date, const CString& code, const CString& description,
                                     const CString& item, const CString& kind, int projectType, double amount,
                                     CString& err)
    {
        return journal.UpdateAccountByRecPay(db, accountId, partner, date, code, description, item, kind,
                                             projectType, amount, err, CString(), 0);
    }
};

namespace oxa::test {

class JournalStore : public OlderLayoutSuite {
protected:
    JournalStore() { SetSysSetting(db(), u"IsUseDataSync", u"1"); }

    // Rows of a query as "a:b:c" joined with " ", for short checks.
    CString Rows(const CString& select) { return store.ScalarText(u"SELECT group_concat(r, ' ') FROM (" + select + u")"); }

    // A settlement account with the balance given.
    long long Account(const CString& name, double balance)
    {
        return AddSettleAcct(db(), {.name = name, .initAmount = balance});
    }

    CAccountBLL journal;
    CString err;
    LogCapture log;
};

class LegacyJournal : public JournalStore {};
class LegacyDayEntries : public JournalStore {};

} // namespace oxa::test
