#include "commands/DemoBills.h"

#include "books/Books.h"
#include "commands/BillWriter.h"
#include "commands/IncomeExpenseBook.h"
#include "commands/MemberScores.h"
#include "commands/OrderBook.h"
#include "commands/PaymentBook.h"

#include <json/value.h>

#include <cmath>
#include <ctime>
#include <iterator>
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
    int order = -1; // the demo order (kDemoOrders) the sale delivers, -1 none
};

// Sale orders of 张记便利店, each with the demo sale that delivers it: booked before the
// bills, in date order, through the service's own order code.
enum OrderIndex { kClosedOrder, kFinishedOrder, kOpenOrder }; // kDemoOrders' rows

struct DemoOrder {
    int lastMonthDay;
    int daysAgo;
    double deposit; // taken into 现金
    bool closed;
    DemoLine lines[3];
};

const DemoOrder kDemoOrders[] = {
    // Closed before anything went out; a line in the second unit.
    {12, 0, 0.0, true, {{"6901002", 2, 50.0, true}, {"6901004", 5, 13.5}, {nullptr, 0, 0}}},
    // Finished: last month's sale of two cases of 可乐 delivered all of it.
    {20, 0, 0.0, false, {{"6901005", 2, 60.0, true}, {nullptr, 0, 0}, {nullptr, 0, 0}}},
    // In execution, with a deposit: this month's sale of 矿泉水 and 苏打饼干 delivered half of each line.
    {0, 5, 50.0, false, {{"6901001", 48, 2.0}, {"6901003", 10, 9.9}, {nullptr, 0, 0}}},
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
    {Kind::Sale,
     25,
     0,
     "张记便利店",
     "老板",
     1.0,
     1.0,
     {{"6901005", 2, 60.0, true}, {nullptr, 0, 0}, {nullptr, 0, 0}},
     kFinishedOrder},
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
    {Kind::Sale,
     0,
     3,
     "张记便利店",
     "老板",
     1.0,
     1.0,
     {{"6901001", 24, 2.0}, {"6901003", 5, 9.9}, {nullptr, 0, 0}},
     kOpenOrder},
    {Kind::Sale,
     0,
     2,
     "阳光小学小卖部",
     "老板",
     0.0,
     1.0,
     {{"6903001", 60, 2.0}, {"6903002", 10, 5.0}, {"6903003", 5, 2.5}}},
    {Kind::Sale, 0, 2, "张记便利店", "店员", 1.0, 0.95, {{"6901002", 8, 3.5}, {"6903001", 6, 2.0}, {nullptr, 0, 0}}},
    // 佳美超市 buys on account (it came with a balance owed) and pays part of it today.
    {Kind::Sale, 0, 2, "佳美超市", "老板", 0.0, 1.0, {{"6901004", 6, 13.5}, {"6902001", 10, 4.5}, {nullptr, 0, 0}}},
    {Kind::Sale, 0, 1, "王芳", "老板", 1.0, 1.0, {{"6902002", 2, 29.9}, {"6902001", 6, 4.5}, {nullptr, 0, 0}}},
    {Kind::Sale, 0, 1, "佳美超市", "店员", 0.0, 1.0, {{"6903002", 10, 5.0}, {"6903003", 4, 2.5}, {nullptr, 0, 0}}},
    {Kind::Sale, 0, 0, "张记便利店", "老板", 1.0, 1.0, {{"6901002", 12, 3.5}, {"6901004", 2, 13.5}, {nullptr, 0, 0}}},
    {Kind::SaleReturn, 0, 0, "王芳", "店员", 1.0, 1.0, {{"6902001", 2, 4.5}, {nullptr, 0, 0}, {nullptr, 0, 0}}},
};

// A receipt or payment over up to two accounts, this month, booked after the bills.
struct DemoPaymentLine {
    const char* account;
    double amt;
};

struct DemoPayment {
    bool receipt;
    int daysAgo;
    const char* partner;
    DemoPaymentLine lines[2];
};

const DemoPayment kDemoPayments[] = {
    // 张记便利店 pays ahead for its next deliveries, part in cash and part to the bank.
    {true, 1, "张记便利店", {{"现金", 20.0}, {"银行存款", 30.0}}},
    // The shop pays 华联食品批发部 ahead of its next delivery, in cash.
    {false, 3, "华联食品批发部", {{"现金", 100.0}, {nullptr, 0.0}}},
    // 阳光小学小卖部 pays part of what it owes for the sale two days back, in cash.
    {true, 0, "阳光小学小卖部", {{"现金", 100.0}, {nullptr, 0.0}}},
    // 佳美超市 pays part of its balance through the payment service.
    {true, 0, "佳美超市", {{"微信收款", 200.0}, {nullptr, 0.0}}},
};

// The shop's own income and expense items, both kinds counting for profit.
struct DemoItem {
    const char* name;
    const char* pinyin;
    int tye; // 1 income, 2 expense
};

const DemoItem kDemoItems[] = {
    {"其他收入", "qtsr", 1}, {"废品回收", "fphs", 1}, {"房租", "fz", 2}, {"水电费", "sdf", 2}, {"员工工资", "yggz", 2},
};

// This month's money besides the bills, in date order: old cartons sold for cash, and today,
// after the day's takings, cash taken to the bank and the rent paid from there (so the
// bank's balance stays the receipt's 30.00).
struct DemoMoney {
    int daysAgo;
    const char* item;    // an entry's item; nullptr: a transfer from 现金 to 银行存款
    const char* account; // an entry's account
    double amt;
};

const DemoMoney kDemoMoney[] = {
    {2, "废品回收", "现金", 15.0},
    {0, nullptr, nullptr, 200.0},
    {0, "房租", "银行存款", 200.0},
};

// A bill's or order's day, counted from the day the store is seeded (noon, clear of a clock change).
std::string DayOf(int lastMonthDay, int daysAgo)
{
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    std::tm day = today;
    day.tm_hour = 12;
    if (lastMonthDay > 0) {
        day.tm_mon -= 1;
        day.tm_mday = lastMonthDay; // at most 28: every month has it
    } else {
        day.tm_mday -= daysAgo;
    }
    day.tm_isdst = -1;
    std::mktime(&day);
    if (lastMonthDay == 0 && (day.tm_year != today.tm_year || day.tm_mon != today.tm_mon)) {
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
    input.optOn = DayOf(bill.lastMonthDay, bill.daysAgo);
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

// An order as the order screen sends "sorder.i".
Json::Value OrderRequest(Database& db, const DemoOrder& order, std::int64_t companyId, std::int64_t cashId)
{
    Json::Value request(Json::objectValue);
    Json::Value& head = request["bill"];
    head["opt_on"] = DayOf(order.lastMonthDay, order.daysAgo);
    head["company_id"] = Json::Int64(companyId);
    head["acct_id"] = Json::Int64(cashId);
    head["pay_amt"] = order.deposit;
    head["remark"] = "示例订单";
    double total = 0.0;
    Json::Value& items = request["items"] = Json::Value(Json::arrayValue);
    for (const DemoLine& line : order.lines) {
        if (line.productCode == nullptr)
            continue;
        const std::int64_t productId =
            db.QueryInt("SELECT id FROM products WHERE code = ?", line.productCode).value_or(0);
        Json::Value item(Json::objectValue);
        item["product_id"] = Json::Int64(productId);
        item["utye"] = line.secondUnit ? 2 : 1;
        item["ratio"] =
            line.secondUnit ? db.QueryReal("SELECT ratio FROM products WHERE id = ?", productId).value_or(0.0) : 1.0;
        item["prc"] = line.prc;
        item["qty"] = line.qty;
        item["amt"] = Fen(line.qty * line.prc);
        item["remark"] = "";
        total += item["amt"].asDouble();
        items.append(item);
    }
    head["bill_amt"] = Fen(total);
    return request;
}

// The demo orders' ids by OrderIndex; false when one could not be booked.
bool BookDemoOrders(Database& db, std::int64_t (&ids)[std::size(kDemoOrders)])
{
    const std::int64_t companyId = db.QueryInt("SELECT id FROM companies WHERE name = '张记便利店'").value_or(0);
    const std::int64_t cashId = db.QueryInt("SELECT id FROM accts WHERE name = '现金' AND is_del = 0").value_or(0);
    if (companyId == 0 || cashId == 0)
        return false;
    for (std::size_t i = 0; i < std::size(kDemoOrders); ++i) {
        const Json::Value request = OrderRequest(db, kDemoOrders[i], companyId, cashId);
        std::string code;
        if (!InsertOrder(db, Request(request), &ids[i], &code).ok() || ids[i] <= 0)
            return false;
        if (kDemoOrders[i].closed && !SetOrderState(db, ids[i], kOrderClosed).ok())
            return false;
    }
    return true;
}

// A receipt or payment as the receipt screen sends "fund.payment.w"; null when a name is missing.
Json::Value PaymentRequest(Database& db, const DemoPayment& payment)
{
    Json::Value request(Json::objectValue);
    Json::Value& head = request["bill"];
    head["opt_on"] = DayOf(0, payment.daysAgo);
    head["project_id"] = Json::Int64(payment.receipt ? kProjectReceipts : kProjectPayments);
    head["code"] = "";
    head["remark"] = "示例单据";
    const std::int64_t companyId =
        db.QueryInt("SELECT id FROM companies WHERE name = ?", payment.partner).value_or(0);
    if (companyId == 0)
        return Json::Value();
    head["company_id"] = Json::Int64(companyId);
    Json::Value& items = request["items"] = Json::Value(Json::arrayValue);
    for (const DemoPaymentLine& line : payment.lines) {
        if (line.account == nullptr)
            continue;
        const std::int64_t acctId =
            db.QueryInt("SELECT id FROM accts WHERE name = ? AND is_del = 0", line.account).value_or(0);
        if (acctId == 0)
            return Json::Value();
        Json::Value item(Json::objectValue);
        item["acct_id"] = Json::Int64(acctId);
        item["amt"] = line.amt;
        items.append(item);
    }
    return request;
}

bool BookDemoPayments(Database& db)
{
    for (const DemoPayment& payment : kDemoPayments) {
        const Json::Value request = PaymentRequest(db, payment);
        if (request.isNull())
            return false;
        std::string md, code;
        if (!InsertPayment(db, Request(request), &md, &code).ok() || md.empty())
            return false;
    }
    return true;
}

std::int64_t AccountId(Database& db, const char* name)
{
    return db.QueryInt("SELECT id FROM accts WHERE name = ? AND is_del = 0", name).value_or(0);
}

// The items through the code of "project.i", the entries and the transfer through that of
// "fund.szd.i" and "fund.zkd.i", as the money-flow book sends them.
bool BookDemoMoney(Database& db)
{
    for (const DemoItem& item : kDemoItems) {
        Json::Value request(Json::objectValue);
        request["name"] = item.name;
        request["pinyin"] = item.pinyin;
        request["tye"] = item.tye;
        request["is_profit"] = 1;
        std::int64_t id = 0;
        if (!InsertProject(db, Request(request), &id).ok() || id <= 0)
            return false;
    }
    const std::int64_t cashId = AccountId(db, "现金");
    const std::int64_t bankId = AccountId(db, "银行存款");
    if (cashId == 0 || bankId == 0)
        return false;
    for (const DemoMoney& money : kDemoMoney) {
        Json::Value request(Json::objectValue);
        request["opt_on"] = DayOf(0, money.daysAgo);
        request["amt"] = money.amt;
        request["remark"] = "示例单据";
        std::string md, code;
        if (money.item == nullptr) {
            request["acct_id_from"] = Json::Int64(cashId);
            request["acct_id_to"] = Json::Int64(bankId);
            if (!InsertTransfer(db, Request(request), &md, &code).ok() || md.empty())
                return false;
            continue;
        }
        const std::int64_t itemId =
            db.QueryInt("SELECT id FROM projects WHERE name = ? AND is_del = 0", money.item).value_or(0);
        const std::int64_t acctId = AccountId(db, money.account);
        if (itemId == 0 || acctId == 0)
            return false;
        request["project_id"] = Json::Int64(itemId);
        request["acct_id"] = Json::Int64(acctId);
        request["company_id"] = 0;
        std::int64_t id = 0;
        if (!InsertIncomeExpense(db, Request(request), &id, &md, &code).ok() || id <= 0)
            return false;
    }
    return true;
}

// After the bills have earned their points, 张记便利店 exchanges ten of them at the counter.
bool BookDemoExchange(Database& db)
{
    const std::int64_t member =
        db.QueryInt("SELECT m.id FROM members m JOIN companies c ON c.id = m.company_id"
                    " WHERE c.name = '张记便利店' AND m.is_del = 0")
            .value_or(0);
    return member > 0 && ExchangeMemberPoints(db, member, 10, "兑换 抽纸一包").ok();
}

} // namespace

bool BookDemoBills(Database& db)
{
    std::int64_t orderIds[std::size(kDemoOrders)] = {};
    if (!BookDemoOrders(db, orderIds))
        return false;
    const std::int64_t acctId = db.QueryInt("SELECT min(id) FROM accts").value_or(0);
    for (const DemoBill& bill : kDemoBills) {
        BillInput input = InputOf(db, bill, acctId);
        if (bill.order >= 0)
            input.sorderId = orderIds[bill.order];
        if (bill.kind != Kind::Purchase && input.userId == 0)
            return false;
        std::int64_t saved = 0;
        const BillFamily& family = bill.kind == Kind::Purchase ? PurchaseFamily() : SalesFamily();
        if (!SaveBill(db, family, 0, input, &saved).ok() || saved <= 0)
            return false;
    }
    return BookDemoPayments(db) && BookDemoMoney(db) && BookDemoExchange(db);
}

} // namespace msbd
