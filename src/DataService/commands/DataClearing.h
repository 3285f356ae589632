#pragma once
// Emptying the store for a new start and carrying it forward into a new ledger. Both
// run inside the command's one transaction.
#include "store/Database.h"

namespace msbd {

// The store as new, keeping the shop record, the operators with their passwords and
// the settings (kvs). Built-in rows stay (partners and accounts with a zero balance)
// and missing ones come back. With everything also the memos go: the old-data
// conversion brings its own under their old ids.
void ClearStore(Database& db, bool everything);

// A new ledger on the old master data: every bill, order, money row and ledger row
// goes; each product's current stock and cost become its opening stock (with one
// opening ledger row), each partner's and account's balance its opening balance.
void CarryForward(Database& db);

}  // namespace msbd
