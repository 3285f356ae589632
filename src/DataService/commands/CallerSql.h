#pragma once
// The program's own SQL, run under the pass-through guard in the command's transaction.
#include "commands/Command.h"
#include "commands/RightsMap.h"

#include <json/value.h>

namespace msbd {

// Runs a statement list as "exec_sqls" does (null: nothing to do), each write held to
// the rights of its table for that source.
Outcome RunCallerStatementList(CommandContext& ctx, const Json::Value& sqls, SqlSource source);

} // namespace msbd
