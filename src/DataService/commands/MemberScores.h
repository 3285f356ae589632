#pragma once
// Members' points: the shop-wide rule (N yuan of purchases earn one point) and the
// movements of one member's points (scores rows; members.cur_score is the balance).
#include "commands/Command.h"

#include <cstdint>
#include <string>

namespace msbd {

// The shop-wide rule; 1 when the store holds none.
std::int64_t PointsRule(Database& db);
// Records the points row of a sales bill for a live member by the member's rule (a return
// takes points off) without moving the balance; the points, 0 without a live member.
std::int64_t RecordSalePoints(Database& db, std::int64_t memberId, std::int64_t saleId, const std::string& code,
                              bool isReturn, double amount);

// Spends a live member's points (an exchange: a scores row of kind 1); refused above the balance.
Outcome ExchangeMemberPoints(Database& db, std::int64_t memberId, std::int64_t score, const std::string& remark);

Outcome PointsRuleRead(CommandContext& ctx);      // level.yuan.r
Outcome PointsRuleWrite(CommandContext& ctx);     // level.yuan
Outcome MemberScoreQuery(CommandContext& ctx);    // member.score.q
Outcome MemberScoreExchange(CommandContext& ctx); // member.score.exchange
Outcome MemberScoreAdjust(CommandContext& ctx);   // member.score.adjust
Outcome MemberScoreImport(CommandContext& ctx);   // member.score.import
Outcome MemberScoreRefresh(CommandContext& ctx);  // member.score.refresh

} // namespace msbd
