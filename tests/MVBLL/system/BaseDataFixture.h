// The base-data tests' store: a fresh older-layout file with its built-in rows, on
// both declarations of the number columns (NUMERIC and TEXT).
#pragma once

#include <MVBLL/BaseBLL.h>

#include <LogCapture.h>
#include <OlderLayoutStore.h>
#include <OlderLayoutSuite.h>

#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test {

class LegacyBaseData : public OlderLayoutSuite {
protected:
    // The library's log lines of the test, without their time and level.
    std::vector<std::string> LogLines() const { return log.Lines(); }

    // One column of every row of a query, joined with "|".
    static CString Joined(CppSQLite3Query rows, const char16_t* column)
    {
        CString text;
        for (; !rows.eof(); rows.nextRow()) {
            if (!text.IsEmpty())
                text += u"|";
            text += rows.getStringField(column);
        }
        return text;
    }

    // A category tree entry with the id, parent and level given.
    void AddEntry(int id, const CString& name, int parent, int level, int type = 1)
    {
        CString sql;
        sql.Format(u"INSERT INTO AdvancedBaseData(ID, BaseName, SearchCode, BaseType, ParentID, Level, UserID, "
                   u"UserName, Remark) VALUES (%d, '%s', '', %d, %d, %d, '0', '', '')",
                   id, name, type, parent, level);
        store.Exec(sql);
    }

    CBaseBLL base;
    CString err;
    LogCapture log;
};

} // namespace oxa::test
