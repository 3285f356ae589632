#pragma once
// The data synchronisation with the cloud-sync service (docs/data-service.md, "Cloud
// synchronisation"): a task sends the synchronised tables' rows in batches, the changed
// ones or all of them, and task.prog follows it; the time of the last one and whether
// one runs are read here too.
#include "commands/Command.h"

namespace msbd {

Outcome SyncDataIncremental(CommandContext& ctx); // sync.data.incr
Outcome SyncDataDiff(CommandContext& ctx);        // sync.data.diff
Outcome ReadLastSyncTime(CommandContext& ctx);    // sync.lastime.r
Outcome ReadSyncState(CommandContext& ctx);       // sync.state

} // namespace msbd
