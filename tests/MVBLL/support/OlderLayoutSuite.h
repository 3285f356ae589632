// The base of the suites that run on both declarations of the number columns:
// each test gets a fresh store with its built-in rows.
#pragma once

#include <BothNumberColumns.h>
#include <OlderLayoutStore.h>

#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <string>

namespace oxa::test {

class OlderLayoutSuite : public ::testing::TestWithParam<NumberColumns> {
protected:
    OlderLayoutSuite() : store(Presets::Built, GetParam()) {}

    static std::string Utf8(const CString& text) { return platform::WideToUtf8(text.str()); }
    CppSQLite3DB& db() { return store.db(); }
    // The first column of the first row, as UTF-8.
    std::string Text(const CString& sql) { return Utf8(store.ScalarText(sql)); }
    // One column of every row of a query, joined with "|".
    static std::string Joined(CppSQLite3Query rows, const char16_t* column)
    {
        std::string text;
        for (; !rows.eof(); rows.nextRow()) {
            if (!text.empty())
                text += "|";
            text += Utf8(CString(rows.getStringField(column)));
        }
        return text;
    }

    OlderLayoutStore store;
};

} // namespace oxa::test
