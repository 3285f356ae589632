// The members' arithmetic and dates, apart from the class so they can be
// checked for any day and any money.
#pragma once

#include <platform/CString.h>
#include <platform/Time.h>

class CppSQLite3DB;
class CppSQLite3Query;

namespace mvbll {

// Points a money text earns at a rate of yuan per point: the integer part of
// the money divided by the rate, the remainder dropped (towards zero, so
// -55.00 at 10 gives -5). A rate of 0 counts as 1.
int PointsForMoney(const CString& money, int rate);

// The price factor a level's discount text gives; a text without a value
// (an empty discount) gives 1, no discount, never a factor of 0.
double DiscountFactor(const CString& discount);

// The week whose birthdays are due: dates from `from` up to `until`, which is
// not included, both "%Y-%m-%d". It may reach into the next year.
struct BirthdayWeek {
    CString from;
    CString until;
};
// The week starting on the day of `now` and ending seven days later.
BirthdayWeek BirthdayWeekFrom(const CTime& now);

// The member list's columns plus tDayBirthday, the birthday in the year it
// falls in the week, of the members (not those born "1900-01-01" or earlier)
// whose birthday falls in the week, by Birthday. The wrapper's exception
// reaches the caller.
CppSQLite3Query QueryBirthdaysIn(CppSQLite3DB& db, const BirthdayWeek& week);

} // namespace mvbll
