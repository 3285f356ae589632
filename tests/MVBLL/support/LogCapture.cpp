/*
 * Redirects the log to a temporary folder for the lifetime of a LogCapture and reads the written
 * lines back. Captures form a stack through g_current and m_outer, so they must be destroyed in
 * the reverse order of their creation. Reading and forgetting both flush the log before they touch
 * the folder.
 */
#include "LogCapture.h"

#include <platform/CodePage.h>
#include <platform/SuperLog.h>

#include <algorithm>
#include <atomic>
#include <fstream>

#include <unistd.h>

namespace oxa::test {

namespace fs = std::filesystem;

namespace {

// The capture whose folder the log writes to now; captures nest like scopes.
LogCapture* g_current = nullptr;

void SendLogTo(const fs::path& dir)
{
    CSuperLog::SetLogFolder(dir.empty() ? CString() : CString(platform::Utf8ToWide(dir.string())));
}

} // namespace

LogCapture::LogCapture() : m_outer(g_current)
{
    static std::atomic<int> made{0};
    // The process id keeps parallel test processes apart and the counter the captures within one;
    // remove_all clears what an earlier process with the same id left.
    m_dir = fs::temp_directory_path() / ("oxa-mvbll-log-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    SendLogTo(m_dir);
    g_current = this;
}

LogCapture::~LogCapture()
{
    // Flushed while the log still points at this folder, before the outer capture's folder takes
    // over.
    CSuperLog::Flush();
    g_current = m_outer;
    SendLogTo(m_outer ? m_outer->m_dir : fs::path());
    // The overload with an error code is used because an exception leaving a destructor would end
    // the program.
    std::error_code ignored;
    fs::remove_all(m_dir, ignored);
}

std::vector<std::string> LogCapture::Lines() const
{
    CSuperLog::Flush();
    // One file a day: a test running over midnight writes two.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(m_dir))
        if (entry.path().extension() == ".log")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    std::vector<std::string> lines;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            // "yyyy-mm-dd hh:mm:ss.mmm [level] text"
            const auto level = line.find("] ");
            // Cuts after the first "] ", so a later one in the message survives. Lines without it
            // are left out, such as the continuation of a message with line breaks.
            if (level != std::string::npos)
                lines.push_back(line.substr(level + 2));
        }
    }
    return lines;
}

std::string LogCapture::All() const
{
    std::string all;
    for (const std::string& line : Lines())
        all += line + "\n";
    return all;
}

void LogCapture::Forget()
{
    CSuperLog::Flush();
    for (const auto& entry : fs::directory_iterator(m_dir))
        fs::remove(entry.path());
}

} // namespace oxa::test
