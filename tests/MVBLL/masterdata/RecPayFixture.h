// The receivable and payable suites: a small ledger around February 2024 loaded
// from its golden file, and query results copied into tables for the golden files
// of the expected rows.
#pragma once

#include <Golden.h>
#include <OlderLayoutRows.h>
#include <OlderLayoutSuite.h>

#include <MVBLL/Bound.h>
#include <MVBLL/RecPayBLL.h>

#include <platform/CppSQLite3.h>

namespace oxa::test {

class RecPayLedgerSuite : public OlderLayoutSuite {
  protected:
    void SetUp() override { LoadGolden(db(), "reports/recpay/ledger.golden"); }

    // Every row of the cursor into a new table of its columns, the values as read.
    void RecPayRowsInto(CppSQLite3Query rows, const CString& table)
    {
        ASSERT_FALSE(rows.isNull());
        CString columns, marks;
        for (int i = 0; i < rows.numFields(); ++i) {
            columns += CString(i ? u", " : u"") + u"\"" + rows.fieldName(i) + u"\"";
            marks += i ? u", ?" : u"?";
        }
        store.Exec(u"CREATE TEMP TABLE " + table + u" (" + columns + u")");
        for (; !rows.eof(); rows.nextRow()) {
            CppSQLite3Statement insert = db().compileStatement(u"INSERT INTO " + table + u" VALUES (" + marks + u")");
            for (int i = 0; i < rows.numFields(); ++i) {
                if (rows.fieldIsNull(i))
                    insert.bindNull(i + 1);
                else
                    insert.bind(i + 1, CString(rows.getStringField(i)));
            }
            insert.execDML();
        }
    }

    CRecPayBLL recPay;
    long count = -7;
    CString err;
};

} // namespace oxa::test
