// The address-book tests' store: a fresh older-layout file with its built-in
// rows, on both declarations of the number columns.
#pragma once

#include <MVBLL/Bound.h>
#include <MVBLL/CustomerBLL.h>

#include <BothNumberColumns.h>
#include <LogCapture.h>
#include <OlderLayoutRows.h>
#include <OlderLayoutStore.h>
#include <OlderLayoutSuite.h>

#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <string>

namespace oxa::test {

class LegacyContacts : public OlderLayoutSuite {
protected:
    // A group record written straight into the file.
    long long AddGroupRecord(const CString& name, int type, const CString& accountType = u"")
    {
        mvbll::BoundDML(db(), u"INSERT INTO Project(ProjectName, ProjectType, AccountType) VALUES (?, ?, ?)", name,
                        type, accountType);
        return db().lastRowId();
    }

    // An entry of the book written straight into the file.
    long long AddEntry(const CString& name, const CString& group, int type = 3)
    {
        mvbll::BoundDML(db(),
                        u"INSERT INTO Companies(CompanyName, CompanyCode, SearchCode, CompanyType, ContactGroup) "
                        u"VALUES (?, ?, ?, ?, ?)",
                        name, name, name, type, group);
        return db().lastRowId();
    }

    // Columns of one Companies row (a SELECT list).
    std::string Entry(long long id, const CString& columns)
    {
        return Utf8(mvbll::BoundScalarText(
            db(), (u"SELECT " + columns + u" FROM Companies WHERE CompanyID = ?").GetString(), id));
    }

    int Count(const CString& sql) { return store.Scalar(sql); }

    // Everything the address book writes, to show that a refused or failed call changed nothing.
    std::string Everything()
    {
        return Text(u"SELECT ifnull((SELECT group_concat(CompanyID || ':' || ifnull(CompanyName, '') || ':' || "
                    u"ifnull(CompanyCode, '') || ':' || ifnull(SearchCode, '') || ':' || ifnull(CompanyType, '') "
                    u"|| ':' || ifnull(ContactGroup, '') || ':' || ifnull(Mobile, '') || ':' || IsSend, '|') "
                    u"FROM Companies), '') || '#' || "
                    u"ifnull((SELECT group_concat(ProjectID || ':' || ProjectName || ':' || ProjectType || ':' || "
                    u"IsSend, '|') FROM Project), '') || '#' || "
                    u"ifnull((SELECT group_concat(CompanyID || ':' || CompanyName || ':' || CompanyCode, '|') FROM "
                    u"CompPrice), '') || '#' || (SELECT COUNT(*) FROM UpLoadList) || '#' || "
                    u"(SELECT COUNT(*) FROM OperateData)");
    }

    LogCapture log;
    CCustomerBLL book;
};

} // namespace oxa::test
