#include "commands/DemoBills.h"

#include "commands/BillWriter.h"

#include <cmath>
#include <ctime>
#include <string>

namespace msbd {

namespace {

enum class Kind { Purchase, Sale, SaleReturn };

struct DemoLine {
    const char* productCode;
    double qty;
    double prc;
    bool secondUnit = false; // qty and prc in the product's second unit
};

struct DemoBill {
    Kind kind;
    int lastMonthDay; // a day of last month; 0: this month, daysAgo before today
    int daysAgo;      // never before the first of this month, so this month always has its sales
    const char* partner;
    const char* seller; // the operator on a sale; purchases carry none
    double paidShare;   // of the amount after discount; the rest stays owed
    double discRate;    // the whole-bill discount: amount after discount / bill amount
    DemoLine lines[3];
};

// Last month's sales first, then the purchases and this month's sales, each month's
// bills in date order, so that the bill numbers run with the dates.
const DemoBill kDemoBills[] = {
    {Kind::Sale,
     8,
     0,
     "阳光小学小卖部",
     "老板",
     1.0,
     1.0,
     {{"6903001", 40, 2.0}, {"6903002", 10, 5.0}, {nullptr, 0, 0}}},
    {Kind::Sale,
     18,
     0,
     "零售客户",
     "店员",
     1.0,
     1.0,
     {{"6901001", 12, 2.0}, {"6902001", 4, 4.5}, {"6901004", 2, 13.5}}},
    // Two cases of 可乐 (24 cans each): a line in the second unit.
    {Kind::Sale, 25, 0, "张记便利店", "老板", 1.0, 1.0, {{"6901005", 2, 60.0, true}, {nullptr, 0, 0}, {nullptr, 0, 0}}},
    {Kind::Purchase,
     0,
     6,
     "华联食品批发部",
     "",
     1.0,
     1.0,
     {{"6901001", 48, 0.8}, {"6901002", 24, 2.2}, {"6901004", 10, 9.0}}},
    {Kind::Purchase, 0, 5, "诚信日化商行", "", 0.5, 1.0, {{"6902001", 40, 2.5}, {"6902003", 30, 3.0}, {nullptr, 0, 0}}},
    {Kind::Purchase, 0, 4, "文海文具厂", "", 1.0, 1.0, {{"6903001", 100, 0.9}, {"6903002", 20, 2.8}, {nullptr, 0, 0}}},
    {Kind::Sale, 0, 3, "张记便利店", "老板", 1.0, 1.0, {{"6901001", 24, 2.0}, {"6901003", 5, 9.9}, {nullptr, 0, 0}}},
    {Kind::Sale,
     0,
     2,
     "阳光小学小卖部",
     "老板",
     0.0,
     1.0,
     {{"6903001", 60, 2.0}, {"6903002", 10, 5.0}, {"6903003", 5, 2.5}}},
    {Kind::Sale, 0, 2, "张记便利店", "店员", 1.0, 0.95, {{"6901002", 8, 3.5}, {"6903001", 6, 2.0}, {nullptr, 0, 0}}},
    {Kind::Sale, 0, 1, "王芳", "老板", 1.0, 1.0, {{"6902002", 2, 29.9}, {"6902001", 6, 4.5}, {nullptr, 0, 0}}},
    {Kind::Sale, 0, 0, "张记便利店", "老板", 1.0, 1.0, {{"6901002", 12, 3.5}, {"6901004", 2, 13.5}, {nullptr, 0, 0}}},
    {Kind::SaleReturn, 0, 0, "王芳", "店员", 1.0, 1.0, {{"6902001", 2, 4.5}, {nullptr, 0, 0}, {nullptr, 0, 0}}},
};

// The bill's day, counted from the day the store is seeded (noon, clear of a clock change).
std::string DayOf(const DemoBill& bill)
{
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    std::tm day = today;
    day.tm_hour = 12;
    if (bill.lastMonthDay > 0) {
        day.tm_mon -= 1;
        day.tm_mday = bill.lastMonthDay; // at most 28: every month has it
    } else {
        day.tm_mday -= bill.daysAgo;
    }
    day.tm_isdst = -1;
    std::mktime(&day);
    if (bill.lastMonthDay == 0 && (day.tm_year != today.tm_year || day.tm_mon != today.tm_mon)) {
        day = today;
        day.tm_mday = 1;
    }
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

double Fen(double amount)
{
    return std::round(amount * 100.0) / 100.0;
}

// A return as the bill screen sends it: quantities and amounts negative.
BillInput InputOf(Database& db, const DemoBill& bill, std::int64_t acctId)
{
    const double sign = bill.kind == Kind::SaleReturn ? -1.0 : 1.0;
    BillInput input;
    input.optOn = DayOf(bill);
    input.tye = bill.kind == Kind::SaleReturn ? 2 : 1;
    input.companyId = db.QueryInt("SELECT id FROM companies WHERE name = ?", bill.partner).value_or(0);
    input.acctId = acctId;
    if (bill.kind != Kind::Purchase)
        input.userId = db.QueryInt("SELECT id FROM users WHERE usr = ? AND is_del = 0", bill.seller).value_or(0);
    input.remark = "示例单据";
    for (const DemoLine& line : bill.lines) {
        if (line.productCode == nullptr)
            continue;
        BillLine l;
        l.productId = db.QueryInt("SELECT id FROM products WHERE code = ?", line.productCode).value_or(0);
        l.utye = line.secondUnit ? 2 : 1;
        l.ratio =
            line.secondUnit ? db.QueryReal("SELECT ratio FROM products WHERE id = ?", l.productId).value_or(0.0) : 1.0;
        l.oprc = l.prc = line.prc;
        l.disc = 1.0;
        l.qty = sign * line.qty;
        l.amt = sign * line.qty * line.prc;
        input.billAmt += l.amt;
        input.lines.push_back(l);
    }
    input.discAmt = Fen(input.billAmt * bill.discRate);
    input.disc = bill.discRate;
    input.payAmt = Fen(input.discAmt * bill.paidShare);
    return input;
}

} // namespace

bool BookDemoBills(Database& db)
{
    const std::int64_t acctId = db.QueryInt("SELECT min(id) FROM accts").value_or(0);
    for (const DemoBill& bill : kDemoBills) {
        const BillInput input = InputOf(db, bill, acctId);
        if (bill.kind != Kind::Purchase && input.userId == 0)
            return false;
        std::int64_t saved = 0;
        const BillFamily& family = bill.kind == Kind::Purchase ? PurchaseFamily() : SalesFamily();
        if (!SaveBill(db, family, 0, input, &saved).ok() || saved <= 0)
            return false;
    }
    return true;
}

} // namespace msbd
