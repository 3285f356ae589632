/*
 * Finds and reserves bill numbers from two sources: the counter in billcodes, which says where to
 * start, and the bill tables, which say whether a number is in use. Proposing and assigning share
 * the same search, but only assigning writes the counter. Assigning first tries the number it was
 * given and searches for a fresh one when that is blank or taken. Failures are recorded in the
 * Database, and an empty string tells the caller that there is no number.
 */
#include "books/BillNumbers.h"

#include "store/SqlText.h"

#include <cstdio>
#include <cstdlib>

namespace msbd {

namespace {

// Numbers tried before giving up; a month has far fewer bills of one kind.
constexpr int kMaxTries = 100000;

// Taken passes code, id and md for every kind; each statement names the own-bill key its table
// goes by, id for bills and orders, md for money rows.
struct KindTable {
    std::string_view bt;
    const char* takenSql;  // ?1 code, ?2 own id, ?3 own md
};

// Only rows with is_del=0 count, so a deleted bill's number can be given again by hand, though the
// counter doesn't go back to it. The four money kinds look through the same table and are kept
// apart by their prefix.
constexpr KindTable kKinds[] = {
    {"XSD", "SELECT 1 FROM sales WHERE code=?1 AND is_del=0 AND id<>?2 LIMIT 1"},
    {"JHD", "SELECT 1 FROM purs WHERE code=?1 AND is_del=0 AND id<>?2 LIMIT 1"},
    {"XSDD", "SELECT 1 FROM sorders WHERE code=?1 AND is_del=0 AND id<>?2 LIMIT 1"},
    {"SKD", "SELECT 1 FROM funds WHERE code=?1 AND is_del=0 AND md<>?3 LIMIT 1"},
    {"FKD", "SELECT 1 FROM funds WHERE code=?1 AND is_del=0 AND md<>?3 LIMIT 1"},
    {"SZD", "SELECT 1 FROM funds WHERE code=?1 AND is_del=0 AND md<>?3 LIMIT 1"},
    {"ZKD", "SELECT 1 FROM funds WHERE code=?1 AND is_del=0 AND md<>?3 LIMIT 1"},
};

const KindTable* FindKind(std::string_view bt)
{
    for (const auto& k : kKinds)
        if (k.bt == bt)
            return &k;
    return nullptr;
}

// "2026-12-05" → "202612": the date's digits, cut to year and month.
std::string YearMonth(std::string_view optOn)
{
    std::string digits;
    for (char c : optOn.empty() ? std::string_view(Today()) : optOn)
        if (c >= '0' && c <= '9')
            digits += c;
    // A date with too few digits for year and month falls back to the current month.
    if (digits.size() < 6)
        digits = Today().substr(0, 4) + Today().substr(5, 2);
    return digits.substr(0, 6);
}

std::string Format(std::string_view bt, const std::string& ym, std::int64_t seq)
{
    char number[24];
    // Four digits is a minimum, not a limit: 42 gives "0042", 12345 gives "12345". The buffer
    // holds any 64-bit value.
    std::snprintf(number, sizeof number, "%04lld", static_cast<long long>(seq));
    return std::string(bt) + ym + number;
}

bool Taken(Database& db, const KindTable& kind, const std::string& code, const BillRef& self)
{
    return db.QueryInt(kind.takenSql, code, self.id, self.md).has_value();
}

std::int64_t Counter(Database& db, std::string_view bt, const std::string& ym)
{
    // A month without a counter starts from 0, so its first number is 0001.
    return db.QueryInt("SELECT max(seq) FROM billcodes WHERE bt=? AND yyyymm=?", bt, ym).value_or(0);
}

void AdvanceCounter(Database& db, std::string_view bt, const std::string& ym, std::int64_t seq)
{
    // The update's seq<? keeps the counter from moving back: with the counter at 42, a bill saved
    // as number 17 leaves it at 42.
    if (db.QueryInt("SELECT 1 FROM billcodes WHERE bt=? AND yyyymm=?", bt, ym))
        db.Run("UPDATE billcodes SET seq=? WHERE bt=? AND yyyymm=? AND seq<?", seq, bt, ym, seq);
    else
        db.Run("INSERT INTO billcodes(bt, pre, yyyymm, seq) VALUES(?, ?, ?, ?)", bt, bt, ym, seq);
}

// The sequence number of a code of this kind and month ("XSD2026120042" → 42), 0 otherwise.
std::int64_t SequenceOf(std::string_view code, std::string_view bt, const std::string& ym)
{
    // The head holds the bill's own month, so a code carrying another month yields 0 and leaves
    // this month's counter alone.
    const std::string head = std::string(bt) + ym;
    if (code.size() <= head.size() || code.substr(0, head.size()) != head)
        return 0;
    std::string_view tail = code.substr(head.size());
    // Longer tails are not taken as counter numbers, which also keeps the conversion below well
    // within range.
    if (tail.size() > 9)
        return 0;
    for (char c : tail)
        if (c < '0' || c > '9')
            return 0;
    return std::strtoll(std::string(tail).c_str(), nullptr, 10);
}

// The first free number from the counter on: (code, seq), or empty on failure.
std::pair<std::string, std::int64_t> FirstFree(Database& db, const KindTable& kind, const std::string& ym,
                                               const BillRef& self)
{
    // Numbers typed by hand may lie ahead of the counter, so each candidate is checked: with the
    // counter at 41 and 0042 on a live bill, the result is 0043.
    std::int64_t seq = Counter(db, kind.bt, ym);
    for (int i = 0; i < kMaxTries && !db.Failed(); ++i) {
        ++seq;
        std::string code = Format(kind.bt, ym, seq);
        if (!Taken(db, kind, code, self))
            return {code, seq};
    }
    db.Fail("生成单据编号错误：可用编号已用完");
    return {};
}

}  // namespace

bool IsBillKind(std::string_view bt)
{
    return FindKind(bt) != nullptr;
}

// Two calls in a row can return the same number, since the counter stays put. An unknown kind
// gives an empty string without recording an error, unlike AssignBillCode.
std::string ProposeBillCode(Database& db, std::string_view bt, std::string_view optOn)
{
    const KindTable* kind = FindKind(bt);
    if (!kind)
        return {};
    return FirstFree(db, *kind, YearMonth(optOn), {}).first;
}

std::string AssignBillCode(Database& db, std::string_view bt, std::string_view optOn, std::string_view given,
                           const BillRef& self)
{
    const KindTable* kind = FindKind(bt);
    if (!kind) {
        db.Fail("未知的单据类型");
        return {};
    }
    const std::string ym = YearMonth(optOn);
    std::string code = Trim(given);
    // Because self is left out of the check, a bill saved again keeps its own number. A number
    // held by another live bill is silently replaced by a fresh one.
    if (!code.empty() && !Taken(db, *kind, code, self)) {
        // A number of the counter's own form moves the counter past it.
        if (std::int64_t seq = SequenceOf(code, bt, ym))
            AdvanceCounter(db, bt, ym, seq);
        // Returning empty on any database failure so far keeps the caller from using a number
        // whose counter update did not go through.
        return db.Failed() ? std::string() : code;
    }
    auto [fresh, seq] = FirstFree(db, *kind, ym, self);
    if (fresh.empty())
        return {};
    AdvanceCounter(db, bt, ym, seq);
    return db.Failed() ? std::string() : fresh;
}

}  // namespace msbd
