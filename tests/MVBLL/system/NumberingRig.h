// Shared by the numbering and clearing tests: the library's log lines of one test,
// and the two ways an older file declares its number columns.
#pragma once

#include <OlderLayoutStore.h>

#include <platform/CodePage.h>
#include <platform/SuperLog.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

// Readable texts in the tests' failure messages.
inline void PrintTo(const CString& text, std::ostream* out) { *out << '"' << platform::WideToUtf8(text.str()) << '"'; }

namespace oxa::test {

// Sends the log to a folder of the test's own while it lives.
class LogCapture {
public:
    LogCapture()
    {
        static int made = 0;
        m_dir = std::filesystem::temp_directory_path() /
                ("oxa-numbering-log-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        CSuperLog::SetLogFolder(CString(platform::Utf8ToWide(m_dir.string())));
    }
    ~LogCapture()
    {
        CSuperLog::SetLogFolder(u"");
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The texts of the lines, without their time and level.
    std::vector<std::string> Lines() const
    {
        CSuperLog::Flush();
        std::vector<std::string> lines;
        std::ifstream in(std::filesystem::path(platform::WideToUtf8(CSuperLog::GetLogFilePath().str())));
        for (std::string line; std::getline(in, line);) {
            const auto level = line.find("] ");
            if (level != std::string::npos)
                lines.push_back(line.substr(level + 2));
        }
        return lines;
    }

private:
    std::filesystem::path m_dir;
};

inline std::string NumberColumnsName(const ::testing::TestParamInfo<NumberColumns>& info)
{
    return info.param == NumberColumns::Numeric ? "Numeric" : "Text";
}

} // namespace oxa::test
