// Golden files of older-layout tables: "[Table]" sections, each with a header
// line of column names and tab-separated rows. Loaded as a test's input or
// compared with a file's rows as its expected output (numbers to 1e-6, texts
// exactly, rows matched by key, a readable diff).
//
//     # a comment; blank lines are skipped too
//     [Companies]
//     *CompanyID	CompanyName	CurAmount	Remark
//     1	零售客户	0	\N
//
// The file is UTF-8. Key columns carry a '*' in the header; with none marked the
// first column is the key. Rows of equal key pair up in order, so marking every
// column compares the rows as a multiset. Cells: \N is NULL, an empty cell the
// empty text, \x0aff a blob; inside a text \\ \t \n \r, and \# or \[ where the
// first cell of a row starts with that character. A line that is only "[Name]"
// opens a section.
//
// Numbers: where both sides read as a number as a whole ("12.50000000", "12.5",
// an INTEGER or REAL value; not "0012", a code) they match within 1e-6, so the
// rows of a file with its number columns declared TEXT compare as well.
#pragma once

#include "GoldenFormat.h"

#include <platform/CString.h>
#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace oxa::test {

using golden::GoldenFileError;

// A path relative to the golden folder ("numbering/clear_data.golden") or absolute.
std::filesystem::path GoldenPath(const std::filesystem::path& file);
// The file's text; throws GoldenFileError when it cannot be read.
std::string ReadGoldenFile(const std::filesystem::path& file);

// Inserts each section's rows into its table by the header's columns, bound, all
// or nothing. A malformed file, or a row the table refuses, throws
// GoldenFileError ("<file>:<line>: <what>"), which fails the test that loads it.
void LoadGolden(CppSQLite3DB& db, const std::filesystem::path& file);

// Success, or a failure whose message is the diff: per table the cells that
// differ (key, column, expected, actual), the missing and the extra rows, at
// most a screenful. A malformed file is a failure naming its line.
::testing::AssertionResult MatchesGolden(CppSQLite3DB& db, const std::filesystem::path& file);

// The same over a golden text held by the test; name stands for the file in messages.
void LoadGoldenText(CppSQLite3DB& db, std::string_view utf8, const std::string& name = "golden text");
::testing::AssertionResult MatchesGoldenText(CppSQLite3DB& db, std::string_view utf8,
                                             const std::string& name = "golden text");

// The tables' rows in the golden format (every column, rowid order, the first
// column the key): a start for a new golden file, to be cut down by hand.
std::string DumpGolden(CppSQLite3DB& db, const std::vector<CString>& tables);
void WriteGolden(CppSQLite3DB& db, const std::filesystem::path& file, const std::vector<CString>& tables);

} // namespace oxa::test
