// The partner tests' store: a fresh older-layout file with its built-in rows
// (customer 1, supplier 2), on both declarations of the number columns.
#pragma once

#include <MVBLL/Bound.h>
#include <MVBLL/CustomerBLL.h>

#include <BothNumberColumns.h>
#include <LogCapture.h>
#include <OlderLayoutRows.h>
#include <OlderLayoutStore.h>
#include <OlderLayoutSuite.h>
#include <PrintText.h>

#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <string>

namespace oxa::test {

class LegacyPartners : public OlderLayoutSuite {
protected:
    // A partner with the id given, written straight into the file.
    void AddPartnerWithId(long long id, const CString& name, int type, const CString& code = u"")
    {
        mvbll::BoundDML(db(),
                        u"INSERT INTO Companies(CompanyID, CompanyName, CompanyCode, CompanyType, InitAmount, "
                        u"CurAmount) VALUES (?, ?, ?, ?, 0, 0)",
                        id, name, code, type);
    }

    // One text of a partner's row, from a SELECT list over Companies.
    std::string PartnerText(long long id, const CString& columns)
    {
        return Utf8(mvbll::BoundScalarText(db(), (u"SELECT " + columns + u" FROM Companies WHERE CompanyID = ?").GetString(),
                                           id));
    }


    static CString Text(long long id)
    {
        CString text;
        text.Format(u"%lld", id);
        return text;
    }

    int Count(const CString& sql) { return store.Scalar(sql); }

    LogCapture log;
    CCustomerBLL partners;
    CString msg;
};

} // namespace oxa::test
