// The purchase writers' calls in the tests: a bill's arguments with defaults,
// its line rows, and a whole file's rows to compare before and after.
#pragma once

#include "WholeFile.h"

#include "BillGolden.h"

#include <MVBLL/BillLineRows.h>
#include <MVBLL/PurBLL.h>

#include <Golden.h>

#include <platform/CString.h>
#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test {

// A line row: code, name, unit, base price, base count, amount, remark, (unused),
// entered unit, coefficient, entered count, entered price, original price, rate.
inline std::vector<CString> PurLine(const CString& code, const CString& name, const CString& unit,
                                    const CString& price, const CString& count, const CString& amount,
                                    const CString& shownUnit, const CString& coefficient, const CString& shownCount,
                                    const CString& shownPrice)
{
    return {code,      name,        unit,       price,      count,      amount, u"", u"",
            shownUnit, coefficient, shownCount, shownPrice, shownPrice, u"1"};
}

struct PurCall {
    CString billCode{};
    CString billType = u"1";
    CString account{};
    CString date = u"2024-03-05";
    CString supplier{};
    CString billAmount = u"0";
    CString due = u"0";
    CString discount = u"100";
    CString paid = u"0";
    CString remark{};
    BillLineRows lines{};
    int count = -1; // below 0: every line
    CString user = u"admin";

    int Count() const { return count < 0 ? static_cast<int>(lines.size()) : count; }

    int Insert(CppSQLite3DB& db, CString& msg) const
    {
        return CPurBLL().InsertBill(db, billCode, billType, account, date, supplier, billAmount, due, discount, paid,
                                    remark, lines, Count(), u"", user, msg);
    }
    int Update(CppSQLite3DB& db, int purId, CString& msg) const
    {
        return CPurBLL().UpdateBillByID(db, purId, billCode, billType, account, date, supplier, billAmount, due,
                                        discount, paid, remark, lines, Count(), u"", user, msg);
    }

    // The call of a golden case: its [@call] names these fields, its [@lines] the rows.
    static PurCall Of(const BillCase& c)
    {
        PurCall call;
        call.billCode = c.Arg("billCode", u"");
        call.billType = c.Arg("billType", u"1");
        call.account = c.Arg("account", u"");
        call.date = c.Arg("date", u"2024-03-05");
        call.supplier = c.Arg("supplier", u"");
        call.billAmount = c.Arg("billAmount", u"0");
        call.due = c.Arg("due", u"0");
        call.discount = c.Arg("discount", u"100");
        call.paid = c.Arg("paid", u"0");
        call.remark = c.Arg("remark", u"");
        call.lines = c.lines;
        call.count = c.Arg("count", u"").IsEmpty() ? -1 : c.IntArg("count");
        return call;
    }
};

} // namespace oxa::test
