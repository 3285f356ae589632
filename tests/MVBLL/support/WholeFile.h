// The whole file as text, table by table, for the "nothing written" checks of
// the library's tests: key sequences included, so a rolled-back insert shows too.
#pragma once

#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace oxa::test {

// Every table of the file with every row, in the golden format, by table.
using FileTables = std::map<std::string, std::string>;
FileTables WholeFile(CppSQLite3DB& db);
// Every table as it was; the failure names the tables that differ, with both texts.
::testing::AssertionResult SameFile(const FileTables& before, CppSQLite3DB& db);

} // namespace oxa::test
