#pragma once
// Receivables and payables: per partner the balance at the start of the period, what
// the period's bills added, what was settled, and the statement of one partner.
#include "commands/Command.h"

namespace msbd {

Outcome ReceivableStat(CommandContext& ctx);        // rpt.rece.stat
Outcome PayableStat(CommandContext& ctx);           // rpt.paya.stat
Outcome ReceivableStatDetail(CommandContext& ctx);  // rpt.rece.stat.detail
Outcome PayableStatDetail(CommandContext& ctx);     // rpt.paya.stat.detail

}  // namespace msbd
