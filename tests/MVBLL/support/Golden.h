// Golden files of older-layout tables: "[Table]" sections, each with a header
// line of column names and tab-separated rows. Loaded as a test's input or
// compared with a file's rows as its expected output (numbers to 1e-6, texts
// exactly, rows matched by key, a readable diff).
#pragma once

#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace oxa::test {

// A path relative to the golden folder ("numbering/clear_data.golden") or absolute.
void LoadGolden(CppSQLite3DB& db, const std::filesystem::path& file);

// Success, or a failure whose message is the diff.
::testing::AssertionResult MatchesGolden(CppSQLite3DB& db, const std::filesystem::path& file);

} // namespace oxa::test
