#include "FundReportStore.h"

#include "FixtureBooks.h"
#include "FixtureDays.h"
#include "FixtureWords.h"

#include "commands/IncomeExpenseBook.h"
#include "commands/Request.h"
#include "store/Database.h"
#include "store/SqlText.h"

#include <platform/CodePage.h>

#include <json/value.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {
namespace {

constexpr int kMonths = 3;
constexpr int kCashAccountId = 1;
constexpr int kProducts = 100;

struct ItemName {
    const char* name;
    const char* pinyin;
};
// The shop's own items: the first half income, the rest expense; 快递费 is the drilled one.
constexpr std::array<ItemName, kFundItems> kItemNames = {{
    {"废品回收", "fphs"},   {"其他收入", "qtsr"},   {"租金收入", "zjsr"},   {"利息收入", "lxsr"},
    {"返利收入", "flsr"},   {"押金收入", "yjsr"},   {"服务费收入", "fwfsr"}, {"代收款", "dsk"},
    {"赔偿收入", "pcsr"},   {"补贴收入", "btsr"},   {"培训收入", "pxsr"},   {"加工费收入", "jgfsr"},
    {"会员费收入", "hyfsr"}, {"咨询收入", "zxsr"},   {"安装费收入", "azfsr"}, {"维修收入", "wxsr"},
    {"运费收入", "yfsr"},   {"佣金收入", "yjsr2"},  {"奖励收入", "jlsr"},   {"杂项收入", "zxsr2"},
    {"快递费", "kdf"},      {"房租", "fz"},         {"水电费", "sdf"},      {"员工工资", "yggz"},
    {"电话费", "dhf"},      {"网费", "wf"},         {"办公用品", "bgyp"},   {"维修费", "wxf"},
    {"广告费", "ggf"},      {"招待费", "zdf"},      {"差旅费", "clf"},      {"保险费", "bxf"},
    {"税费", "sf"},         {"物业费", "wyf"},      {"装修费", "zxf"},      {"包装费", "bzf"},
    {"燃气费", "rqf"},      {"停车费", "tcf"},      {"清洁费", "qjf"},      {"杂项支出", "zxzc"},
}};
constexpr int kIncomeItems = kFundItems / 2;

bool FillShop(msbd::Database& db)
{
    bool ok = db.Run("INSERT INTO companies(id, tye, name, pinyin, linkman, mobile, addr, grp_id, init_amt, cur_amt)"
                     " VALUES(?, 1, ?, 'hzfspfb', '赵敏', '13700000001', '杭州市延安路12号', 1, ?, ?)",
                     kStatementCustomerId, platform::WideToUtf8(kStatementCustomer), kStatementOpening,
                     kStatementOpening);
    ok = ok && AddFixtureProducts(db, kProducts, [](int p) { return 10.0 + p % 40 * 1.5; });
    // Named and with an industry: the program does not start with its first-run wizard.
    return ok && db.Run("UPDATE sysinfo SET name = '青禾便利店', industry = '日用百货' WHERE id = 1");
}

// The items' ids, in kItemNames' order (empty when one could not be added).
std::vector<std::int64_t> AddItems(msbd::Database& db)
{
    std::vector<std::int64_t> ids;
    for (int i = 0; i < kFundItems; ++i) {
        Json::Value request(Json::objectValue);
        request["name"] = kItemNames[i].name;
        request["pinyin"] = kItemNames[i].pinyin;
        request["tye"] = i < kIncomeItems ? 1 : 2;
        request["is_profit"] = 1;
        std::int64_t id = 0;
        if (!msbd::InsertProject(db, msbd::Request(request), &id).ok() || id <= 0)
            return {};
        ids.push_back(id);
    }
    return ids;
}

// An entry on 现金 as "fund.szd.i" books it.
bool BookEntry(msbd::Database& db, std::int64_t item, int entry, const std::string& day)
{
    Json::Value request(Json::objectValue);
    request["project_id"] = Json::Int64(item);
    request["opt_on"] = day;
    request["company_id"] = 0;
    request["acct_id"] = kCashAccountId;
    request["amt"] = 8.0 + entry * 7 % 30 * 0.5;
    request["remark"] = entry % 4 == 0 ? "同城配送" : "";
    std::int64_t id = 0;
    std::string md, code;
    return msbd::InsertIncomeExpense(db, msbd::Request(request), &id, &md, &code).ok() && id > 0;
}

// A sales bill of ten lines on credit, as the bill screen saves it.
bool BookSale(msbd::Database& db, int bill, const std::string& day)
{
    std::vector<FixtureLine> lines;
    for (int l = 0; l < kStatementLinesPerBill; ++l) {
        const int product = 1 + (bill * 7 + l * 11) % kProducts;
        lines.push_back({product, 10.0 + product % 40 * 1.5, 1.0 + (bill + l) % 6});
    }
    return BookFixtureBill(db, msbd::SalesFamily(), kStatementCustomerId, day, lines, 0.0, 0,
                           bill % 5 == 0 ? "送货上门" : "");
}

// A receipt from the customer into 现金, as "fund.payment.w" books it.
bool BookReceipt(msbd::Database& db, int receipt, const std::string& day)
{
    return BookFixtureReceipt(db, kStatementCustomerId, kCashAccountId, 800.0 + receipt % 20 * 25.0,
                              receipt % 3 == 0 ? "月结" : "", day);
}

// Each day of the span its share of everything, so that the rows' ids run with their dates.
bool FillBooks(msbd::Database& db)
{
    const std::vector<std::int64_t> items = AddItems(db);
    bool ok = items.size() == kItemNames.size();
    const std::int64_t drill = ok ? items[kIncomeItems] : 0; // 快递费
    const int days = SpanDays(kMonths);
    const auto share = [days](int total, int day) {
        return static_cast<int>(static_cast<long long>(total) * day / days);
    };
    constexpr int kOtherEntries = (kFundItems - 1) * kOtherItemEntries;
    for (int d = 0; ok && d < days; ++d) {
        const std::string day = DayText(SpanDay(kMonths, d));
        for (int e = share(kDrillEntries, d); ok && e < share(kDrillEntries, d + 1); ++e)
            ok = BookEntry(db, drill, e, day);
        for (int e = share(kOtherEntries, d); ok && e < share(kOtherEntries, d + 1); ++e) {
            const int other = e % (kFundItems - 1); // every item but 快递费
            ok = BookEntry(db, items[other < kIncomeItems ? other : other + 1], e, day);
        }
        for (int b = share(kStatementBills, d); ok && b < share(kStatementBills, d + 1); ++b) {
            ok = BookSale(db, b, day);
            if (ok && b % 10 == 9)
                ok = BookReceipt(db, b / 10, day);
        }
    }
    return ok && !db.Failed();
}

bool FillStore(msbd::Database& db)
{
    return FillShop(db) && FillBooks(db);
}

} // namespace

std::string FundSpanFrom()
{
    return DayText(SpanStart(kMonths));
}

std::string FundSpanTo()
{
    return DayText(TodayNoon());
}

CachedStoreSpec FundReportStoreSpec()
{
    // The mark: the fill's version and the month its span ends in.
    return {FUND_REPORT_BENCH_CACHE, "fund-report-bench.db", "fund-report-bench 1 " + ThisMonthText(), FillStore};
}

} // namespace bench
