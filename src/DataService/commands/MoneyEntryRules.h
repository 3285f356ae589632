#pragma once
// Checks shared by the money commands (receipts, payments, income and expense
// entries, transfers): dates, amounts, and the accounts, partners and items an entry
// names.
#include "books/Books.h"
#include "store/Database.h"
#include "store/SqlText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace msbd::money {

inline constexpr const char* kNoAccount = "该结算账户不存在或已被删除";
inline constexpr const char* kNoPartner = "该往来单位不存在或已被删除";
inline constexpr const char* kNoItem = "该收支项目不存在或已被删除";
inline constexpr const char* kZeroAmount = "金额不能为零";
inline constexpr const char* kBadDate = "日期格式不正确";

// A business date as the store keeps it (NormalizeDay); empty means today.
inline std::optional<std::string> BusinessDate(std::string_view text)
{
    if (Trim(text).empty())
        return Today();
    return NormalizeDay(text);
}

// A period bound of a list: empty stays empty (open end), otherwise the date alone.
inline std::optional<std::string> PeriodBound(std::string_view text)
{
    return NormalizeDay(text);
}

// Money is kept to the fen: what rounds to 0.00 is no amount.
inline bool IsZeroAmount(double amount)
{
    return !std::isfinite(amount) || std::fabs(amount) < kMoneyEpsilon;
}

inline bool LiveAccount(Database& db, std::int64_t id)
{
    return id > 0 && db.QueryInt("SELECT 1 FROM accts WHERE id = ? AND is_del = 0", id).has_value();
}

// The partner's type (companies.tye) when it is a live partner.
inline std::optional<std::int64_t> LivePartnerType(Database& db, std::int64_t id)
{
    if (id <= 0)
        return std::nullopt;
    return db.QueryInt("SELECT tye FROM companies WHERE id = ? AND is_del = 0", id);
}

// The item's kind (projects.tye: 1 income, 2 expense) when it is a live item.
inline std::optional<std::int64_t> LiveItemKind(Database& db, std::int64_t id)
{
    if (id <= 0)
        return std::nullopt;
    return db.QueryInt("SELECT tye FROM projects WHERE id = ? AND is_del = 0", id);
}

// A movement that the point-of-sale collected (both marks set) belongs to the till.
inline bool PosTied(Database& db, std::string_view md)
{
    return db.QueryInt("SELECT 1 FROM funds WHERE md = ? AND is_del = 0 AND trade_type <> 0 AND trade_src <> 0"
                       " LIMIT 1",
                       md)
        .has_value();
}

}  // namespace msbd::money
