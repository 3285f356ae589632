#pragma once
// Which operators may send each write of the service: one row per write command, and
// for the SQL pass-through one row per table its statements write. The codes are those
// the program's screens check before they send; administrators hold every code. Reads
// have no row and stay open to every session.
#include "commands/Command.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace msbd {

// What a write needs of the operator.
struct Need {
    enum class Who { Anyone, Holder, Administrator };
    Who who = Who::Anyone;
    // Holder: codes joined by ",", each of which suffices; a refusal names the first.
    std::string_view codes = {};
    // Administrator: the words of the refusal.
    std::string_view refusal = {};
};

inline constexpr char kAdministratorsOnly[] = "只有管理员可以进行此操作";

constexpr Need AnyOperator()
{
    return {};
}
constexpr Need AnyOf(std::string_view codes)
{
    return {Need::Who::Holder, codes};
}
constexpr Need Administrator(std::string_view refusal = kAdministratorsOnly)
{
    return {Need::Who::Administrator, {}, refusal};
}

// What a decision may look at: the request and the store as the command will find it.
struct RightsQuery {
    const Request& req;
    Database& db;
    const Session& session;
};

struct CommandRights {
    std::string_view cmd;
    Need need; // unless decide is set
    // For commands whose need depends on the request or the store (the kind of a
    // partner, an item or a bill; the shop's state).
    Need (*decide)(const RightsQuery&) = nullptr;
};

std::span<const CommandRights> CommandRightsTable();
const CommandRights* FindCommandRights(std::string_view cmd);

// The refusal of the command for this operator, or nothing when it may run (also for
// commands without a row).
std::optional<Outcome> CheckCommandRights(std::string_view cmd, const RightsQuery& query);

// The refusal of a need for this operator; nothing when the operator meets it.
std::optional<std::string> RefusalOf(const Need& need, const Session& session);

// Whose SQL a pass-through runs: the screens' own statements, or the statement list
// of a restore of older data (data.restore0).
enum class SqlSource { Screens, RestoreList };

struct TableRights {
    std::string_view table; // a name, or a prefix ending in "*"
    Need need;
};

std::span<const TableRights> TableRightsTable();
// What writing the table through caller SQL needs.
Need TableNeed(std::string_view table, SqlSource source);

} // namespace msbd
