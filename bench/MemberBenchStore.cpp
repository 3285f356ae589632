// The member benches' store (MemberBenchStore.h).
#include "MemberBenchStore.h"

#include "MsbdHarness.h"

#include <array>
#include <ctime>
#include <memory>
#include <string>

namespace bench {
namespace {

// The second of each pair is the pinyin initial that goes into the customer's pinyin code, so it
// has to match the character beside it.
constexpr std::array<std::pair<const char*, const char*>, 12> kSurnames = {{{"张", "z"}, {"王", "w"}, {"李", "l"},
                                                                            {"赵", "z"}, {"刘", "l"}, {"陈", "c"},
                                                                            {"杨", "y"}, {"黄", "h"}, {"周", "z"},
                                                                            {"吴", "w"}, {"徐", "x"}, {"孙", "s"}}};
constexpr std::array<std::pair<const char*, const char*>, 8> kGiven = {
    {{"伟", "w"}, {"芳", "f"}, {"娜", "n"}, {"敏", "m"}, {"静", "j"}, {"强", "q"}, {"磊", "l"}, {"洋", "y"}}};

// Pads with zeros on the left; a value already as wide as width comes back uncut. The size test
// also keeps the unsigned subtraction from wrapping round to a huge count.
std::string Padded(int value, int width)
{
    std::string text = std::to_string(value);
    return std::string(text.size() < static_cast<size_t>(width) ? width - text.size() : 0, '0') + text;
}

// Today moved by days, as "%Y-%m-%d" in the given year (0: its own); leap years for the birthdays.
std::string Day(int days, int year = 0)
{
    const std::time_t when = std::time(nullptr) + static_cast<std::time_t>(days) * 86400;
    std::tm tm{};
    localtime_r(&when, &tm);
    char text[64];
    // Only the year is replaced, so on 29 February a given year must be a leap year for the date
    // to exist.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year > 0 ? year : tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return text;
}

std::string FixtureMark()
{
    return "member-bench 2 " + Day(0);
}

bool FillMembers(msbd::Database& db)
{
    // Members below take levels 1 to 3, but only 2 and 3 are added here, so level 1 must already
    // be in the store. OR IGNORE leaves a level that already has one of these ids as it is.
    bool ok = db.Run("INSERT OR IGNORE INTO levels(id, name, disc, yuan) VALUES(2, '金卡会员', 0.9, 10),"
                     " (3, '银卡会员', 0.95, 10)");
    msbd::Statement customer =
        db.Prepare("INSERT INTO companies(id, tye, name, pinyin, linkman, grp_id, mobile, is_del) VALUES(?, 1, ?, ?, ?, 1,"
                   " ?, 0)");
    msbd::Statement member = db.Prepare(
        "INSERT INTO members(company_id, level_id, code, linkman, mobile, birthday, sex, cur_score, is_del, create_at,"
        " revise_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)");
    const std::string recent = Day(-3) + " 10:00:00";
    for (int i = 0; ok && i < kBenchMembers; ++i) {
        const auto& surname = kSurnames[i % kSurnames.size()];
        // The given name moves on once per round of the 12 surnames, so pairs repeat after 96
        // members and the padded number keeps names unique: member 13 is 王芳商店000013.
        const auto& given = kGiven[i / kSurnames.size() % kGiven.size()];
        const int company = 1000 + i;
        const std::string name = std::string(surname.first) + given.first + "商店" + Padded(i, 6);
        const std::string mobile = "139" + Padded(i, 8);
        customer.Reset();
        ok = customer
                 .BindAll(company, name, std::string(surname.second) + given.second + "sd" + Padded(i, 6),
                          std::string(surname.first) + given.first, mobile)
                 .Run();
        // A tenth born in the coming week, the others spread over the rest of the year.
        const int leapYear = 1960 + 4 * (i % 10);
        // Multiples of ten fall 0 to 6 days ahead. The others fall 11 to 349 days ahead, since 340
        // is itself a multiple of ten, so none strays into the coming week or wraps round to it.
        // Member 30 gets today plus 3, member 13 today plus 23.
        const std::string birthday = i % 10 == 0 ? Day(i / 10 % 7, leapYear) : Day(10 + i % 340, leapYear);
        // Every fifth member was last changed 31 to 726 days ago, still after the creation date
        // 800 days back.
        const std::string changed = i % 5 == 0 ? Day(-31 - i % 700) + " 09:00:00" : recent;
        member.Reset();
        ok = ok && member
                       .BindAll(company, 1 + i % 3, "VIP" + Padded(i, 6), std::string(surname.first) + given.first,
                                mobile, birthday, 1 + i % 2, i % 500, Day(-800) + " 09:00:00", changed)
                       .Run();
    }
    return ok;
}

// The first member's history: sales earning points, exchanges and adjustments, a day apart.
bool FillPointsRows(msbd::Database& db)
{
    // The member's id was left to the database, so it is looked up by card number; FillMembers
    // must have run first.
    const std::int64_t first = db.QueryInt("SELECT id FROM members WHERE code = 'VIP000000'").value_or(0);
    if (first == 0)
        return false;
    msbd::Statement row = db.Prepare("INSERT INTO scores(member_id, amt, score, tye, remark, sale_id, create_at,"
                                     " revise_at) VALUES(?, ?, ?, ?, ?, 0, ?, ?)");
    std::int64_t balance = 0;
    bool ok = true;
    for (int i = 0; ok && i < kBenchPointsRows; ++i) {
        // The test for 1 comes first and wins where both match: row 24 is kind 2, but row 49 is
        // kind 1.
        const int kind = i % 10 == 9 ? 1 : (i % 25 == 24 ? 2 : 0);
        const int score = kind == 1 ? -5 : (kind == 2 ? 3 : 10 + i % 7);
        // A sale's amount is ten times its points: row 8 earns 11 points on 110.
        const double amount = kind == 0 ? score * 10.0 : 0.0;
        balance += score;
        const std::string at = Day(-kBenchPointsRows + i) + " 12:00:00";
        row.Reset();
        ok = row.BindAll(first, amount, score, kind, kind == 0 ? "销售单 XS" + Padded(i, 6) : std::string("积分调整"),
                         at, at)
                 .Run();
    }
    // Replaces the score FillMembers gave, so the member's points equal the sum of the history
    // rows.
    return ok && db.Run("UPDATE members SET cur_score = ? WHERE id = ?", balance, first);
}

bool FillStore(msbd::Database& db)
{
    return FillMembers(db) && FillPointsRows(db);
}

std::unique_ptr<ServedStore> g_store;

} // namespace

// The benchmarks share the one store held in g_store, so the returned pointer is good only until
// ReleaseMemberStore.
ServedStore* MemberStore(benchmark::State& state)
{
    return KeptStore(state, g_store, CachedStoreSpec{MEMBER_BENCH_CACHE, "member-bench.db", FixtureMark(), FillStore},
                     "msbd-member-bench");
}

void ReleaseMemberStore()
{
    g_store.reset();
}

} // namespace bench
