#pragma once
// The store check-up's judgements outside a request: each item of the catalogue
// judged on a store connection the caller holds (the benchmark's floor).
#include "server/ServiceConfig.h"
#include "store/Database.h"

#include <optional>
#include <vector>

namespace msbd {

// The ids of the items that have a judgement (headings have none), in catalogue order.
std::vector<int> CheckupJudgedIds();
// True when the item passed; nullopt for an id without a judgement.
std::optional<bool> JudgeCheckupItem(Database& db, const ServiceConfig& config, int id);

}  // namespace msbd
