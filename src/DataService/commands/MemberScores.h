#pragma once
// Members' points: the shop-wide rule (N yuan of purchases earn one point) and the
// movements of one member's points (scores rows; members.cur_score is the balance).
#include "commands/Command.h"

#include <cstdint>

namespace msbd {

// The shop-wide rule; 1 when the store holds none.
std::int64_t PointsRule(Database& db);

Outcome PointsRuleRead(CommandContext& ctx);      // level.yuan.r
Outcome PointsRuleWrite(CommandContext& ctx);     // level.yuan
Outcome MemberScoreQuery(CommandContext& ctx);    // member.score.q
Outcome MemberScoreExchange(CommandContext& ctx); // member.score.exchange
Outcome MemberScoreAdjust(CommandContext& ctx);   // member.score.adjust
Outcome MemberScoreImport(CommandContext& ctx);   // member.score.import
Outcome MemberScoreRefresh(CommandContext& ctx);  // member.score.refresh

} // namespace msbd
