#include "RecPayStore.h"

#include "FixtureDays.h"
#include "FixtureWords.h"

#include "store/Database.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <string>

namespace bench {
namespace {

constexpr int kFirstPartner = 4; // after the built-in 零售客户, 批发客户 and 零散供应商
constexpr int kCustomers = 7000; // the rest of kPartners are suppliers
constexpr int kMonths = 24;

constexpr std::array<const char*, 4> kRemarks = {"", "", "上月货款", "月结"};

struct Account {
    const char* name;
    const char* pinyin;
    const char* bankName;
    const char* bankCode;
};
// 现金 is the store's own account 1.
constexpr std::array<Account, 3> kAccounts = {{{"银行存款", "yhck", "工商银行", "6222000000000000001"},
                                               {"微信", "wx", "", ""},
                                               {"支付宝", "zfb", "", ""}}};

bool IsCustomer(int partner)
{
    return partner < kFirstPartner + kCustomers;
}

bool FillPartners(msbd::Database& db)
{
    msbd::Statement company = db.Prepare("INSERT INTO companies(id, tye, name, pinyin, linkman, mobile, addr, grp_id)"
                                         " VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
    bool ok = company.Valid();
    for (int c = 0; ok && c < kPartners; ++c) {
        const Word& city = kCities[c % kCities.size()];
        const Word& trade = kShopTrades[c / kCities.size() % kShopTrades.size()];
        const int tye = IsCustomer(kFirstPartner + c) ? 1 : 2;
        company.Reset();
        ok = company
                 .BindAll(kFirstPartner + c, tye, Numbered(std::string(city.text) + trade.text, c + 1, 5),
                          Numbered(std::string(city.initials) + trade.initials, c + 1, 5), "李明",
                          Numbered("139", c, 8), std::string(city.text) + "市解放路" + std::to_string(c % 200 + 1) + "号",
                          tye)
                 .Run();
    }
    msbd::Statement account = db.Prepare("INSERT INTO accts(id, name, pinyin, bank_name, bank_code, create_at,"
                                         " revise_at, sync_g) VALUES(?, ?, ?, ?, ?, '', '', ?)");
    ok = ok && account.Valid();
    for (std::size_t a = 0; ok && a < kAccounts.size(); ++a) {
        account.Reset();
        ok = account
                 .BindAll(static_cast<int>(a) + 2, kAccounts[a].name, kAccounts[a].pinyin, kAccounts[a].bankName,
                          kAccounts[a].bankCode, Numbered("bench-acct-", static_cast<int>(a), 2))
                 .Run();
    }
    // Named and with an industry: the program does not start with its first-run wizard.
    return ok && db.Run("UPDATE sysinfo SET name = '青禾便利店', industry = '日用百货' WHERE id = 1");
}

// Bills spread evenly over the span's days, a third of them over two accounts; seven in
// ten receipts from customers, the rest payments to suppliers, each month numbered
// from 1 by kind.
bool FillMoney(msbd::Database& db)
{
    msbd::Statement row = db.Prepare(
        "INSERT INTO funds(md, opt_on, code, company_id, acct_id, project_id, tye, in_amt, out_amt, remark, is_del,"
        " create_at, revise_at, sync_g) VALUES(?, ?, ?, ?, ?, ?, 2, ?, ?, ?, 0, ?, ?, ?)");
    msbd::Statement code = db.Prepare("INSERT INTO billcodes(bt, pre, yyyymm, seq) VALUES(?, ?, ?, ?)");
    bool ok = row.Valid() && code.Valid();
    const int days = SpanDays(kMonths);
    const int bills = kMoneyRows * 3 / 4; // a third of them hold two rows
    const std::tm start = SpanStart(kMonths);
    std::string month;
    int seq[2] = {0, 0}; // SKD, FKD
    const char* kinds[2] = {"SKD", "FKD"};
    const auto closeMonth = [&] {
        for (int k = 0; ok && k < 2; ++k) {
            if (seq[k] == 0)
                continue;
            code.Reset();
            ok = code.BindAll(kinds[k], kinds[k], month, seq[k]).Run();
        }
        seq[0] = seq[1] = 0;
    };
    int rows = 0;
    for (int b = 0; ok && rows < kMoneyRows; ++b) {
        const int offset = static_cast<int>(static_cast<long long>(b) * days / bills);
        const std::tm tm = Noon(start.tm_year + 1900, start.tm_mon + 1, start.tm_mday + std::min(offset, days - 1));
        const std::string day = DayText(tm);
        const std::string ym = day.substr(0, 4) + day.substr(5, 2);
        if (ym != month) {
            if (!month.empty())
                closeMonth();
            month = ym;
        }
        const bool receipt = b % 10 < 7;
        const int partner = receipt ? kFirstPartner + static_cast<int>(static_cast<long long>(b) * 37 % kCustomers)
                                    : kFirstPartner + kCustomers +
                                          static_cast<int>(static_cast<long long>(b) * 13 % (kPartners - kCustomers));
        const int kind = receipt ? 0 : 1;
        const std::string number = Numbered(std::string(kinds[kind]) + ym, ++seq[kind], 4);
        const std::string md = Numbered("bench-pay-", b, 7);
        const int lines = b % 3 == 0 && rows + 1 < kMoneyRows ? 2 : 1;
        for (int l = 0; ok && l < lines; ++l) {
            const int acct = 1 + (b + l) % 4;
            const double amt = 20.0 + (b * 7 + l * 3) % 400 * 2.5;
            row.Reset();
            ok = row.BindAll(md, day, number, partner, acct, receipt ? 3 : 4, receipt ? amt : 0.0,
                             receipt ? 0.0 : amt, kRemarks[b % kRemarks.size()], day + " 10:00:00",
                             day + " 10:00:00", Numbered("bench-fund-", rows, 7))
                     .Run();
            ++rows;
        }
    }
    closeMonth();
    // Each account holds its rows' sum; each partner owes what it was opened with less what
    // its bills moved, so that no balance is left at zero.
    return ok &&
           db.Run("UPDATE accts SET cur_amt = init_amt + ifnull((SELECT sum(f.in_amt - f.out_amt) FROM funds AS f"
                  " WHERE f.acct_id = accts.id AND f.is_del = 0), 0)") &&
           db.Run("UPDATE companies SET init_amt = 100 + id % 50 * 10 + ifnull((SELECT sum(f.in_amt + f.out_amt) FROM"
                  " funds AS f WHERE f.company_id = companies.id AND f.is_del = 0), 0),"
                  " cur_amt = 100 + id % 50 * 10 WHERE id >= ?",
                  kFirstPartner);
}

bool FillStore(msbd::Database& db)
{
    return FillPartners(db) && FillMoney(db);
}

// The store's make: the fill's version and the month its span ends in.
std::string FixtureMark()
{
    return "recpay-bench 1 " + ThisMonthText();
}

} // namespace

CachedStoreSpec RecPayStoreSpec()
{
    return {RECPAY_BENCH_CACHE, "recpay-bench.db", FixtureMark(), FillStore};
}

} // namespace bench
