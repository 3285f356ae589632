#include "MoneyStore.h"

#include "FixtureDays.h"
#include "FixtureWords.h"

#include "books/BillNumbers.h"
#include "books/Books.h"
#include "books/MoneyBook.h"
#include "commands/PaymentBook.h"
#include "commands/Request.h"
#include "store/Database.h"
#include "store/SqlText.h"

#include <json/value.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {
namespace {

constexpr int kFirstCustomer = 4; // after the built-in 零售客户, 批发客户 and 零散供应商
constexpr int kBankAccountId = 2;

constexpr std::array<const char*, 4> kRemarks = {"", "", "上月货款", "月结"};

// The shop's own items, counting for profit (kind 1 income, 2 expense).
struct Item {
    const char* name;
    const char* pinyin;
    int kind;
};
constexpr std::array<Item, 6> kItems = {{{"废品回收", "fphs", 1},
                                         {"其他收入", "qtsr", 1},
                                         {"房租", "fz", 2},
                                         {"水电费", "sdf", 2},
                                         {"员工工资", "yggz", 2},
                                         {"运费", "yf", 2}}};

bool FillPartners(msbd::Database& db)
{
    msbd::Statement company = db.Prepare("INSERT INTO companies(id, tye, name, pinyin, linkman, mobile, addr, grp_id)"
                                         " VALUES(?, 1, ?, ?, ?, ?, ?, 1)");
    bool ok = company.Valid();
    for (int c = 0; ok && c < kMoneyCustomers; ++c) {
        const Word& city = kCities[c % kCities.size()];
        const Word& trade = kShopTrades[c / kCities.size() % kShopTrades.size()];
        company.Reset();
        ok = company
                 .BindAll(kFirstCustomer + c, Numbered(std::string(city.text) + trade.text, c + 1, 3),
                          Numbered(std::string(city.initials) + trade.initials, c + 1, 3), "王强",
                          Numbered("137", c, 8), std::string(city.text) + "市人民路" + std::to_string(c + 1) + "号")
                 .Run();
    }
    const std::string now = msbd::NowStamp();
    // Named and with an industry: the program does not start with its first-run wizard.
    return ok &&
           db.Run("INSERT INTO accts(id, name, pinyin, bank_name, bank_code, create_at, revise_at, sync_g)"
                  " VALUES(?, '银行存款', 'yhck', '工商银行', '6222000000000000001', ?, ?, ?)",
                  kBankAccountId, now, now, msbd::NewGuid()) &&
           db.Run("UPDATE sysinfo SET name = '青禾便利店', industry = '日用百货' WHERE id = 1");
}

// The items' ids, in kItems' order (empty when one could not be added).
std::vector<std::int64_t> AddItems(msbd::Database& db)
{
    std::vector<std::int64_t> ids;
    const std::string now = msbd::NowStamp();
    for (const Item& item : kItems) {
        if (!db.Run("INSERT INTO projects(name, pinyin, tye, subtye, is_profit, is_stop, is_del, is_sys, create_at,"
                    " revise_at, sync_g) VALUES(?, ?, ?, 3, 1, 0, 0, 0, ?, ?, ?)",
                    item.name, item.pinyin, item.kind, now, now, msbd::NewGuid()))
            return {};
        ids.push_back(db.QueryInt("SELECT id FROM projects WHERE name = ?", item.name).value_or(0));
    }
    return ids;
}

// A receipt as the receipt screen sends "fund.payment.w": one line into 现金.
bool BookReceipt(msbd::Database& db, int bill, const std::string& day)
{
    Json::Value request(Json::objectValue);
    Json::Value& head = request["bill"];
    head["opt_on"] = day;
    head["project_id"] = Json::Int64(msbd::kProjectReceipts);
    head["code"] = "";
    head["remark"] = kRemarks[bill % kRemarks.size()];
    head["company_id"] = kFirstCustomer + static_cast<int>(static_cast<long long>(bill) * 37 % kMoneyCustomers);
    Json::Value item(Json::objectValue);
    item["acct_id"] = kMoneyCashAccountId;
    item["amt"] = 20.0 + bill * 7 % 400 * 2.5;
    request["items"].append(item);
    std::string md, code;
    return msbd::InsertPayment(db, msbd::Request(request), &md, &code).ok() && !md.empty();
}

// An income or expense entry on 现金, as "fund.szd.i" books it.
bool BookEntry(msbd::Database& db, int entry, const std::string& day, const std::vector<std::int64_t>& items)
{
    const std::size_t which = static_cast<std::size_t>(entry) % kItems.size();
    msbd::Movement m;
    m.md = msbd::NewGuid();
    m.optOn = day;
    m.code = msbd::AssignBillCode(db, "SZD", day, "", msbd::BillRef{0, m.md});
    m.remark = entry % 3 == 0 ? "月度" : "";
    m.acctId = kMoneyCashAccountId;
    m.projectId = items[which];
    m.tye = msbd::kFundIncomeExpense;
    const double amt = 50.0 + entry * 13 % 60 * 10.0;
    m.amount = kItems[which].kind == 1 ? amt : -amt;
    return !m.code.empty() && msbd::AddMovement(db, m) > 0;
}

// A transfer, as "fund.zkd.i" books it: the out-row, then the in-row; every other one back to 现金.
bool BookTransfer(msbd::Database& db, int transfer, const std::string& day)
{
    const bool toBank = transfer % 2 == 0;
    msbd::Movement m;
    m.md = msbd::NewGuid();
    m.optOn = day;
    m.code = msbd::AssignBillCode(db, "ZKD", day, "", msbd::BillRef{0, m.md});
    m.remark = toBank ? "存入银行" : "取现";
    m.tye = msbd::kFundTransfer;
    const double amt = 1000.0 + transfer * 7 % 20 * 100.0;
    m.acctId = toBank ? kMoneyCashAccountId : kBankAccountId;
    m.projectId = msbd::kProjectTransferOut;
    m.amount = -amt;
    if (m.code.empty() || msbd::AddMovement(db, m) <= 0)
        return false;
    m.acctId = toBank ? kBankAccountId : kMoneyCashAccountId;
    m.projectId = msbd::kProjectTransferIn;
    m.amount = amt;
    return msbd::AddMovement(db, m) > 0;
}

// Each day of the span its share of the receipts, then of the entries and transfers, so
// that the rows' ids run with their dates.
bool FillMoney(msbd::Database& db)
{
    const std::vector<std::int64_t> items = AddItems(db);
    bool ok = items.size() == kItems.size();
    const int days = SpanDays(kMoneyMonths);
    const auto share = [days](int total, int day) {
        return static_cast<int>(static_cast<long long>(total) * day / days);
    };
    for (int d = 0; ok && d < days; ++d) {
        const std::string day = DayText(SpanDay(kMoneyMonths, d));
        for (int b = share(kReceiptBills, d); ok && b < share(kReceiptBills, d + 1); ++b)
            ok = BookReceipt(db, b, day);
        for (int e = share(kMoneyEntries, d); ok && e < share(kMoneyEntries, d + 1); ++e)
            ok = BookEntry(db, e, day, items);
        for (int t = share(kMoneyTransfers, d); ok && t < share(kMoneyTransfers, d + 1); ++t)
            ok = BookTransfer(db, t, day);
    }
    return ok && !db.Failed();
}

bool FillStore(msbd::Database& db)
{
    return FillPartners(db) && FillMoney(db);
}

} // namespace

std::string MoneySpanFrom()
{
    return DayText(SpanStart(kMoneyMonths));
}

std::string MoneySpanTo()
{
    return DayText(TodayNoon());
}

CachedStoreSpec MoneyStoreSpec()
{
    // The mark: the fill's version and the month its span ends in.
    return {MONEY_BENCH_CACHE, "money-bench.db", "money-bench 1 " + ThisMonthText(), FillStore};
}

} // namespace bench
