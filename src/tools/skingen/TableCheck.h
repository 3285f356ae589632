// Faults a table of skin entries can have before anything is drawn: names that clash on a file system that
// ignores case, unknown formats, sizes a strip cannot be cut from, key corners a recipe cannot deliver.
#pragma once

#include "SkinTable.h"

#include <span>
#include <string>
#include <vector>

namespace skingen {

// One line per fault, naming the entry; empty when the table is sound.
std::vector<std::string> findTableFaults(std::span<const SkinEntry> table);

} // namespace skingen
