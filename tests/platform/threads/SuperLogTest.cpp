/*
 * Checks the log writer through the file it leaves behind: line format, file name, folder choice,
 * writing from several threads, and behaviour when the folder cannot be made. The fixture points
 * the process-wide log folder into a scratch folder, and Lines reads the current file back so that
 * each line can be matched against kLine. The folder setting is static, so it is reset after each
 * test.
 */
#include <platform/SuperLog.h>

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "TestSupport.h"

namespace {

class SuperLogTest : public ::testing::Test {
protected:
    // Only the path is set here; the "Log" folder does not exist yet, so the log has to create it.
    void SetUp() override { CSuperLog::SetLogFolder(CString(platform::Utf8ToWide(m_folder.Path("Log")))); }
    // An empty folder selects the default again, so nothing logged later aims at the scratch
    // folder, which is removed after this.
    void TearDown() override { CSuperLog::SetLogFolder(CString()); }

    std::vector<std::string> Lines() const
    {
        std::istringstream in(m_folder.Read("Log/" + FileName()));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    static std::string FileName()
    {
        // The name is taken from the log itself, so no test has to work out the date. Without a
        // slash, rfind gives npos, and adding 1 wraps to 0, which keeps the whole string.
        const std::string path = platform::WideToUtf8(CSuperLog::GetLogFilePath().str());
        return path.substr(path.rfind('/') + 1);
    }

    ScratchFolder m_folder;
};

// Group 1 is the level and group 2 the message. The dot does not match a carriage return, so one
// left at the end of a line would make the match fail.
const std::regex kLine(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} \[(\d+)\] (.*))");

} // namespace

TEST_F(SuperLogTest, WritesOneStampedLinePerCallIntoTheDaysFile)
{
    EXPECT_TRUE(std::regex_match(FileName(), std::regex(R"(\d{4}-\d{2}-\d{2}\.log)")));
    // Line breaks inside a message must not start a new log line. The trailing \r here is dropped;
    // in the next call \r\n becomes two spaces and \n one, giving "first  second third".
    CSuperLog::WriteLog(u"启动tlxd进程： /opt/x\r", enLogError, true);
    CSuperLog::WriteLog(u"first\r\nsecond\nthird", 3, false);
    // An empty message still produces a stamped line, whose second group is empty.
    CSuperLog::WriteLog(u"", enLogDebug);

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    const char* expected[][2] = {{"1", "启动tlxd进程： /opt/x"}, {"3", "first  second third"}, {"4", ""}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, kLine));
        EXPECT_EQ(m[1], expected[i][0]);
        EXPECT_EQ(m[2], expected[i][1]);
    }
}

TEST_F(SuperLogTest, LinesFromManyThreadsStayWhole)
{
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    std::thread writers[kThreads];
    for (int t = 0; t < kThreads; ++t)
        writers[t] = std::thread([t] {
            // Every text is unique and long, so a torn line either breaks the pattern or adds a
            // wrong text, and a lost line lowers the count below 8 * 200 = 1600.
            for (int i = 0; i < kLines; ++i)
                CSuperLog::WriteLog(CString(platform::Utf8ToWide("thread " + std::to_string(t) + " line " +
                                                                 std::to_string(i) + " " + std::string(100, 'x'))));
        });
    // All writers must have finished before the file is read, or lines would be missing.
    for (auto& w : writers)
        w.join();

    std::set<std::string> seen;
    for (const std::string& line : Lines()) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, kLine)) << line;
        seen.insert(m[2]);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kLines));
    EXPECT_EQ(seen.count("thread 7 line 199 " + std::string(100, 'x')), 1u);
}

TEST_F(SuperLogTest, DefaultFolderIsLogBesideTheProgram)
{
    CSuperLog::SetLogFolder(CString());
    // readlink adds no terminator, so the buffer is zeroed and its last byte is held back.
    char exe[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    std::string folder = exe;
    folder = folder.substr(0, folder.rfind('/')) + "/Log/";
    const std::string path = platform::WideToUtf8(CSuperLog::GetLogFilePath().str());
    // Only the folder part is compared, since the file name changes with the day.
    EXPECT_EQ(path.substr(0, folder.size()), folder);
}

TEST_F(SuperLogTest, UnwritableFolderIsSilentlySkipped)
{
    // The folder cannot be made: a file stands where its parent would be.
    m_folder.Write("blocker", "kept");
    // A folder cannot be created below a regular file whatever the user's rights are, so this
    // fails even for root.
    CSuperLog::SetLogFolder(CString(platform::Utf8ToWide(m_folder.Path("blocker/Log"))));
    EXPECT_NO_THROW(CSuperLog::WriteLog(u"goes nowhere"));
    EXPECT_EQ(m_folder.Read("blocker"), "kept");
    EXPECT_FALSE(m_folder.Exists("blocker/Log"));

    // Nothing was held back: the next line in a usable folder is the only one there.
    CSuperLog::SetLogFolder(CString(platform::Utf8ToWide(m_folder.Path("Log"))));
    CSuperLog::WriteLog(u"arrives");
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[0], m, kLine));
    EXPECT_EQ(m[2], "arrives");
}
