#pragma once
// The store layout: every table the program's commands and SQL name, created by
// numbered migrations; the table vers holds the version reached.
#include "store/Database.h"

namespace msbd {

int CurrentSchemaVersion();
// Whether the store holds a table of that name.
bool HasTable(Database& db, const char* name);
// Brings the store to the current version (in one transaction per step); a fresh
// store is created and seeded. False with the reason when a step fails.
bool MigrateStore(Database& db, std::string* error);
// The rows a fresh store starts with: operator 1, account 1 "现金", the fixed items,
// the default member level, the built-in partners and groups, categories 1 and 2,
// the shop record and the option keys.
bool SeedStore(Database& db);
// The built-in rows and the marks only a store made new carries.
bool SeedFreshStore(Database& db);
// A few products, customers, suppliers and a second operator for the demo store.
bool SeedDemoData(Database& db);

}  // namespace msbd
