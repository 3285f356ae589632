// The member tests' store: a fresh older-layout file with its built-in rows, on
// both declarations of the number columns, with adders for levels and members.
#pragma once

#include <MVBLL/MemberBLL.h>

#include <BothNumberColumns.h>
#include <LogCapture.h>
#include <OlderLayoutStore.h>
#include <OlderLayoutSuite.h>

#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace oxa::test {

class MembersStore : public OlderLayoutSuite {
  protected:
    // A level row; answers its ID.
    int AddLevel(const CString& name, int level, const CString& discount, const CString& conversion)
    {
        CString sql;
        sql.Format(u"INSERT INTO VipLevelSet(Level, LevelName, discount, Conversion, TotalScores, CreateDate, Remark) "
                   u"VALUES (%d, '%s', '%s', '%s', '1', '2024-01-01 08:00:00', '')",
                   level, name, discount, conversion);
        store.Exec(sql);
        return store.Scalar(u"SELECT MAX(ID) FROM VipLevelSet");
    }

    // A member row as the card writers leave it; answers its ID.
    int AddMember(const CString& name, const CString& card, const CString& level = {}, int companyId = 0,
                  const CString& birthday = u"1980-05-05", const CString& lastUpdate = u"2024-01-01 08:00:00")
    {
        CString sql;
        sql.Format(u"INSERT INTO VipMember(CompanyID, MemberName, MemberCode, SearchCode, Contact, Tel, Mobile, Fax, "
                   u"QQ, Email, Address, Birthday, Sex, LevelName, VipCore, VipBitmap, CreateDate, ActiveDate, "
                   u"LastUpdateDate, Remark) VALUES (%d, '%s', '%s', '', '', '', '', '', '', '', '', '%s', 0, '%s', "
                   u"'0', '', '2024-01-01 08:00:00', '2024-01-01 08:00:00', '%s', '')",
                   companyId, name, card, birthday, level, lastUpdate);
        store.Exec(sql);
        return store.Scalar(u"SELECT MAX(ID) FROM VipMember");
    }

    // A member record: the fields joined with "~".
    static CString Record(std::initializer_list<const char16_t*> fields)
    {
        CString text;
        bool first = true;
        for (const char16_t* field : fields) {
            if (!first)
                text += u"~";
            text += field;
            first = false;
        }
        return text;
    }


    // A temporary view that takes the place of the table for unqualified
    // names and fails every read: the checks' counts then fail.
    void FailReadsOf(const CString& table)
    {
        store.Exec(u"CREATE TEMP VIEW " + table + u" AS SELECT * FROM main." + table +
                   u" WHERE abs(-9223372036854775807 - 1) > 0");
    }
    void RestoreReadsOf(const CString& table) { store.Exec(u"DROP VIEW temp." + table); }

    CMemberBLL members;
    LogCapture log;
};

} // namespace oxa::test
