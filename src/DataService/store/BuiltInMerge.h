#pragma once
// Built-in rows once: a store that holds two live rows of one built-in kind (a
// converted supplier beside a seeded one) keeps one and moves the others' rows to it.
#include "store/Database.h"

#include <string>

namespace msbd {

// In the caller's transaction. The one kept is the built-in one of lowest id; the
// others' bills, money rows, prices and members name it from then on, their opening
// and current balances are added to it, and they are marked deleted as plain rows.
// One line on standard error per row merged. False with the reason on a failure.
bool MergeBuiltInDuplicates(Database& db, std::string* error);

}  // namespace msbd
