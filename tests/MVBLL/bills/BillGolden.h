// One bill case in one golden file: the rows the file holds before the call,
// the call's arguments and line rows, and the tables expected after it.
//
//     # a sale of two lines to a new customer
//     [Products]
//     *ProductID	ProductName	...          <- loaded before the call (LoadGoldenText)
//     [@call]
//     name	value
//     billCode	XSD202401010001
//     customer	张三
//     [@lines]
//     code	name	unit	price	count	...    <- the header names the positions; one row a line
//     P01	可乐	瓶	2.5	4	...
//     [@expect]
//     [SaleBills]
//     ...                                    <- compared after the call (MatchesGoldenText)
//
// "[@call]", "[@lines]" and "[@expect]" may each be left out. Cells use the
// golden escapes (\N reads as the empty text here).
#pragma once

#include <MVBLL/BillLineRows.h>

#include <Golden.h>

#include <platform/CString.h>
#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace oxa::test {

struct BillCase {
    std::string name; // the file, for messages
    std::string before;
    std::vector<std::pair<std::string, CString>> args;
    BillLineRows lines;
    std::string expected;

    // The argument's value; a missing one throws GoldenFileError naming the file.
    CString Arg(std::string_view key) const;
    CString Arg(std::string_view key, const CString& ifNone) const;
    int IntArg(std::string_view key) const;
};

// Throws GoldenFileError for a file that cannot be read or parsed.
BillCase LoadBillCase(const std::filesystem::path& file);

// The rows before the call, into the file.
void LoadBefore(CppSQLite3DB& db, const BillCase& c);
// The tables after the call against the case's expectation.
::testing::AssertionResult MatchesExpected(CppSQLite3DB& db, const BillCase& c);

} // namespace oxa::test
