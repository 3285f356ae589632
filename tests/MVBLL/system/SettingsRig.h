// What the settings tests share: a settings file of their own for the online
// addresses, and a query's column as a list.
#pragma once

#include <MVBLL/OnlineServices.h>

#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace settingsrig {

namespace fs = std::filesystem;

inline fs::path TestFolder(const char* kind)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("oxa-") + kind + "-" + info->test_suite_name() + "-" + info->name() + "-"
                       + std::to_string(::getpid());
    for (char& c : name)
        if (c == '/')
            c = '_';
    return fs::temp_directory_path() / name;
}

inline CString Wide(const fs::path& path) { return CString(platform::Utf8ToWide(path.string()).c_str()); }

// A work path of the test's own whose "\SysCfg\SysSetting.ini" holds the text
// (none at all when the text is null).
class SettingsFile {
public:
    explicit SettingsFile(const char* ini) : m_dir(TestFolder("work"))
    {
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "SysCfg");
        if (ini)
            std::ofstream(m_dir / "SysCfg" / "SysSetting.ini") << ini;
        m_previous = mvbll::SetSettingsWorkPath(Wide(m_dir));
    }
    ~SettingsFile()
    {
        mvbll::SetSettingsWorkPath(m_previous);
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

private:
    fs::path m_dir;
    CString m_previous;
};

// One column of every row, read as text; the query is used up.
inline std::vector<std::string> Column(CppSQLite3Query query, const char16_t* column)
{
    std::vector<std::string> values;
    for (; !query.eof(); query.nextRow())
        values.push_back(platform::WideToUtf8(query.getStringField(column)));
    return values;
}

inline std::string Utf8(const CString& text) { return platform::WideToUtf8(text.str()); }

} // namespace settingsrig
