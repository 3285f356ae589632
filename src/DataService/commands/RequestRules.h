#pragma once
// One check of a request's members before its command runs: quantities, prices and
// amounts that can be books, whole numbers for ids, kinds and flags, real calendar
// days, texts no longer than the screens' edits. Members the tables do not name (SQL
// texts, file payloads, lists with checks of their own) are left to their command.
#include <json/value.h>

#include <optional>
#include <string>
#include <string_view>

namespace msbd {

// The grid's currency range: no quantity, price, amount or id is larger.
inline constexpr double kMaxMagnitude = 999999999999.0;

// Nullopt when every member the tables name is sound; otherwise the message for the
// first one that is not ("第1行货品数量超出范围").
std::optional<std::string> CheckRequestMembers(std::string_view cmd, const Json::Value& request);

} // namespace msbd
