#pragma once
// One command's transaction on a leased connection: writes under the writer lock inside
// BEGIN IMMEDIATE, reads beside other reads; committed only when the body succeeded and
// no statement failed, else rolled back whole.
#include "commands/Command.h"

#include <functional>

namespace msbd {

class StorePool;

inline constexpr char kDamagedStoreMessage[] = "数据文件已损坏，请从备份恢复数据";

// A damaged store takes no write transaction (kDamagedStoreMessage).
Outcome RunInTransaction(StorePool& store, bool write, const std::function<Outcome(Database&)>& body);

}  // namespace msbd
