/*
 * Finds built-in partners, the cash account and money items that a store holds more than once, and
 * folds each set into one row. MergeBuiltInDuplicates builds a list of kinds from the constant
 * tables, LiveRowsOf returns the matching ids with the one to keep in front, and MergeInto moves
 * references and amounts from one spare row at a time. Nothing here opens or ends a transaction: a
 * false result can leave some updates done, so the caller has to roll back.
 */
#include "store/BuiltInMerge.h"

#include "store/BuiltInRows.h"
#include "store/SqlText.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace msbd {
namespace {

struct Reference {
    const char* table;
    const char* column;
};

constexpr Reference kPartnerRefs[] = {{"sales", "company_id"}, {"purs", "company_id"},    {"sorders", "company_id"},
                                      {"funds", "company_id"}, {"stocks", "company_id"},  {"comprcs", "company_id"},
                                      {"members", "company_id"}};
constexpr Reference kAccountRefs[] = {
    {"sales", "acct_id"}, {"purs", "acct_id"}, {"sorders", "acct_id"}, {"funds", "acct_id"}};
constexpr Reference kProjectRefs[] = {{"funds", "project_id"}};

// One built-in kind: the rows of a table that match it, and what names them.
struct Kind {
    const char* table;
    std::string name;
    int tye;  // 0: rows of any type (accounts have none)
    const Reference* refs;
    std::size_t refCount;
    // True where the table has init_amt and cur_amt to be added together; MergeInto leaves amounts
    // alone for the others.
    bool balances;
};

// The live rows of the kind, the built-in one of lowest id first; none unless a built-in
// row is among them (rows a user named so are left alone).
std::vector<std::int64_t> LiveRowsOf(Database& db, const Kind& kind)
{
    std::vector<std::int64_t> ids;
    const std::string table = kind.table;
    // Both forms of the type condition use ?2, so the same two values bind either way; for a kind
    // without a type the bound 0 makes "?2 = 0" true. Plain row 3 and built-in rows 7 and 9 come
    // back as 7, 9, 3.
    Statement st = db.Prepare("SELECT id, ifnull(is_sys, 0) FROM " + table + " WHERE name = ?1" +
                              (kind.tye != 0 ? " AND tye = ?2" : " AND ?2 = 0") +
                              " AND ifnull(is_del, 0) = 0 ORDER BY ifnull(is_sys, 0) DESC, id");
    st.BindAll(kind.name, kind.tye);
    bool builtIn = false;
    while (st.Step()) {
        // The sort puts flagged rows first, so the first row settles the question. It must be
        // tested before push_back, while ids is still empty.
        builtIn = builtIn || (ids.empty() && st.Int(1) == 1);
        ids.push_back(st.Int(0));
    }
    if (!builtIn)
        ids.clear();
    return ids;
}

bool MergeInto(Database& db, const Kind& kind, std::int64_t keep, std::int64_t other, const std::string& now)
{
    const std::string table = kind.table;
    for (std::size_t i = 0; i < kind.refCount; ++i) {
        const Reference& ref = kind.refs[i];
        // Table and column names cannot be bound, so they are joined in from the constant arrays;
        // the ids and the stamp are bound.
        if (!db.Run(std::string("UPDATE ") + ref.table + " SET " + ref.column + " = ?, revise_at = ? WHERE " +
                        ref.column + " = ?",
                    keep, now, other))
            return false;
    }
    // The subqueries read the other row's amounts, so this must run before the update below sets
    // them to 0. NULL counts as 0: 100.10 kept and 20.25 moved give 120.35.
    if (kind.balances &&
        !db.Run("UPDATE " + table +
                    " SET init_amt = round(ifnull(init_amt, 0) + (SELECT ifnull(init_amt, 0) FROM " + table +
                    " WHERE id = ?2), 2), cur_amt = round(ifnull(cur_amt, 0) + (SELECT ifnull(cur_amt, 0) FROM " +
                    table + " WHERE id = ?2), 2), revise_at = ?3 WHERE id = ?1",
                keep, other, now))
        return false;
    const std::string zero = kind.balances ? ", init_amt = 0, cur_amt = 0" : "";
    // Clearing the amounts keeps them from counting twice. With is_del set the row no longer
    // matches LiveRowsOf, so a second run finds nothing left to merge.
    if (!db.Run("UPDATE " + table + " SET is_del = 1, is_sys = 0" + zero + ", revise_at = ? WHERE id = ?", now, other))
        return false;
    std::fprintf(stderr, "msbd: %s: built-in row %s (id %lld) merged into id %lld\n", kind.table, kind.name.c_str(),
                 static_cast<long long>(other), static_cast<long long>(keep));
    return true;
}

}  // namespace

bool MergeBuiltInDuplicates(Database& db, std::string* error)
{
    std::vector<Kind> kinds;
    for (const builtin::Partner& p : builtin::kPartners)
        kinds.push_back({"companies", p.name, p.tye, kPartnerRefs, std::size(kPartnerRefs), true});
    kinds.push_back({"accts", builtin::kCashAccount, 0, kAccountRefs, std::size(kAccountRefs), true});
    for (const builtin::Project& p : builtin::kProjects)
        kinds.push_back({"projects", p.name, p.tye, kProjectRefs, std::size(kProjectRefs), false});
    const std::string now = NowStamp();
    for (const Kind& kind : kinds) {
        const std::vector<std::int64_t> ids = LiveRowsOf(db, kind);
        // Starts at 1 because ids[0] is the row kept; an empty or single-row list does nothing.
        // With 7, 9, 3, row 9 goes into 7, then 3 into 7.
        for (std::size_t i = 1; i < ids.size(); ++i) {
            if (!MergeInto(db, kind, ids[0], ids[i], now)) {
                if (error)
                    *error = db.Error();
                return false;
            }
        }
    }
    // LiveRowsOf has no error result: a failed query just looks like a short or empty list. The
    // connection's kept error is what reveals it, including one recorded before this call.
    if (db.Failed()) {
        if (error)
            *error = db.Error();
        return false;
    }
    return true;
}

}  // namespace msbd
