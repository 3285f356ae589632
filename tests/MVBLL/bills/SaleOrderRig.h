// The sale-order tests' rig: an order's arguments with defaults, its line rows,
// and the whole file as text for "nothing written" checks.
#pragma once

#include "WholeFile.h"

#include <MVBLL/BillLineRows.h>
#include <MVBLL/OrderSaleBLL.h>

#include <Golden.h>

#include <platform/CString.h>
#include <platform/CppSQLite3.h>

#include <string>
#include <vector>

namespace oxa::test {

// One line row of twelve texts, by position.
struct OrderLineRow {
    CString code{};
    CString name = u"可乐";
    CString unit = u"瓶";
    // The defaults agree with each other, 4 at 2.5 making 10. Nothing is worked out again, so a
    // test that changes the count sets the amount and the shown count itself if they matter.
    CString price = u"2.5";
    CString count = u"4";
    CString amount = u"10";
    CString remark{};
    CString showUnit = u"瓶";
    CString coefficient = u"1";
    CString showCount = u"4";
    CString showPrice = u"2.5";

    // The position is the meaning: InsertBill gets plain texts without names, so this order must
    // not change. The eighth text has no field and is always empty.
    std::vector<CString> Texts() const
    {
        return {code, name, unit, price, count, amount, remark, u"", showUnit, coefficient, showCount, showPrice};
    }
};

// The tests fill this with designated initializers, which C++ requires in declaration order, so
// moving a field breaks the calls that name it.
struct OrderArgs {
    CString billCode{};
    CString account{};
    CString date = u"2024-01-15";
    CString customer = u"张三";
    CString amount = u"100";
    CString due = u"100";
    CString deposit = u"30";
    CString remark{};
    std::vector<OrderLineRow> lines{};
    int count = -1; // below 0: every line
    CString user = u"admin";
    CString kind = u"1";

    BillLineRows Rows() const
    {
        BillLineRows rows;
        for (const OrderLineRow& line : lines)
            rows.push_back(line.Texts());
        return rows;
    }
    // A count given by the test is passed on even if it is above the number of rows, which is how
    // the refusal of such a call is tested.
    int Count() const { return count < 0 ? static_cast<int>(lines.size()) : count; }
};

inline int SaveOrder(CppSQLite3DB& db, const OrderArgs& a, CString& msg)
{
    return COrderSaleBLL().InsertBill(db, a.billCode, a.account, a.date, a.customer, a.amount, a.due, u"", a.deposit,
                                      a.remark, a.Rows(), a.Count(), a.user, msg, a.kind);
}

// The same arguments as SaveOrder, but the kind comes right after the number here and last there;
// all are texts, so the compiler would not notice a swap.
inline int ChangeOrder(CppSQLite3DB& db, int id, const OrderArgs& a, CString& msg)
{
    return COrderSaleBLL().UpdateBillByID(db, id, a.billCode, a.kind, a.account, a.date, a.customer, a.amount,
                                          a.due, u"", a.deposit, a.remark, a.Rows(), a.Count(), a.user, msg);
}

inline CString IdText(long long id)
{
    CString text;
    text.Format(u"%lld", id);
    return text;
}

} // namespace oxa::test
