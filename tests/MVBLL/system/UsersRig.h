// The rig of the operator tests: an older-layout store of either number-column
// kind, the log lines written meanwhile, the library's message boxes answered
// and kept, and a program folder of the test's own (head pictures, settings).
#pragma once

#include <MVBLL/SysBLL.h>

#include <BothNumberColumns.h>
#include <LogCapture.h>
#include <MessageAnswerer.h>
#include <OlderLayoutStore.h>
#include <PrintText.h>

#include <platform/CodePage.h>
#include <platform/Paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace oxa::test {

class LegacyUsers : public ::testing::TestWithParam<NumberColumns> {
protected:
    LegacyUsers() : store(Presets::Built, GetParam()) {}

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->name());
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_dir = std::filesystem::temp_directory_path() / ("oxa-users-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "SysCfg");
        platform::SetModuleFileNameOverride(platform::FromNativePath((m_dir / "OxaMain").string()));
        bll.GetCurrentDirectoryW(programFolder);
    }
    void TearDown() override
    {
        platform::SetModuleFileNameOverride(nullptr);
        std::filesystem::remove_all(m_dir);
    }

    // The lines written to the log since the test began, without their time and level.
    std::vector<std::string> LogLines() const { return log.Lines(); }
    // "\SysCfg\SysSetting.ini" of the program folder, written whole.
    void WriteSettings(const std::string& text)
    {
        std::ofstream(m_dir / "SysCfg" / "SysSetting.ini") << text;
    }

    // An operator row; the other columns keep their defaults.
    void AddOperator(int id, const CString& name, const CString& password, int disabled = 0, int admin = 0)
    {
        CppSQLite3Statement st = store.db().compileStatement(
            u"INSERT INTO User(ID, UserName, Password, IsDisable, IsAdmin, IsRemPwd, IsSend, IsDelete) "
            u"VALUES (?, ?, ?, ?, ?, 0, 1, 0)");
        st.bind(1, id);
        st.bind(2, name);
        st.bind(3, password);
        st.bind(4, disabled);
        st.bind(5, admin);
        st.execDML();
    }

    OlderLayoutStore store;
    CSysBLL bll;
    CString programFolder;  // with its trailing backslash
    LogCapture log;
    MessageAnswerer boxes;

private:
    std::filesystem::path m_dir;
};

inline std::string Narrow(const CString& text) { return platform::WideToUtf8(text.str()); }

} // namespace oxa::test
