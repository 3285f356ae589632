// The base-data tests' store: a fresh older-layout file with its built-in rows, on
// both declarations of the number columns (NUMERIC and TEXT).
#pragma once

#include <MVBLL/BaseBLL.h>

#include <OlderLayoutStore.h>

#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace oxa::test {

class LegacyBaseData : public ::testing::TestWithParam<NumberColumns> {
protected:
    LegacyBaseData() : store(Presets::Built, GetParam()) {}

    // The library's log lines go to a folder of the test's own.
    void SetUp() override
    {
        m_logDir = std::filesystem::temp_directory_path() / ("oxa-basedata-log-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_logDir);
        std::filesystem::create_directories(m_logDir);
        CSuperLog::SetLogFolder(CString(platform::Utf8ToWide(m_logDir.string())));
    }
    void TearDown() override
    {
        CSuperLog::SetLogFolder(u"");
        std::error_code ignored;
        std::filesystem::remove_all(m_logDir, ignored);
    }
    std::vector<std::string> LogLines() const
    {
        std::vector<std::string> lines;
        std::ifstream in(std::filesystem::path(platform::WideToUtf8(CSuperLog::GetLogFilePath().str())));
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                lines.push_back(line);
        return lines;
    }

    static std::string Utf8(const CString& text) { return platform::WideToUtf8(text.str()); }

    CppSQLite3DB& db() { return store.db(); }

    // One column of every row of a query, joined with "|".
    static CString Joined(CppSQLite3Query rows, const char16_t* column)
    {
        CString text;
        for (; !rows.eof(); rows.nextRow()) {
            if (!text.IsEmpty())
                text += u"|";
            text += rows.getStringField(column);
        }
        return text;
    }

    // A category tree entry with the id, parent and level given.
    void AddEntry(int id, const CString& name, int parent, int level, int type = 1)
    {
        CString sql;
        sql.Format(u"INSERT INTO AdvancedBaseData(ID, BaseName, SearchCode, BaseType, ParentID, Level, UserID, "
                   u"UserName, Remark) VALUES (%d, '%s', '', %d, %d, %d, '0', '', '')",
                   id, name, type, parent, level);
        store.Exec(sql);
    }

    OlderLayoutStore store;
    CBaseBLL base;
    CString err;

private:
    std::filesystem::path m_logDir;
};

} // namespace oxa::test
