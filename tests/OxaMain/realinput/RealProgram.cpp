/*
 * Lays out a throwaway program folder, runs the program from it as a child process and reads the
 * store its service keeps there. The constructor fills the folder, writes the port and the
 * settings, then has the service create the store; Start launches the program and keeps its
 * process id, which Running polls and the destructor ends. What the methods share is m_root: the
 * log, the store and the service's executable are found by their paths below it. Ready belongs
 * before Start, since a store that could not be made shows only in that flag.
 */
#include "RealProgram.h"

#include "ClientHarness.h"
#include "RealDesk.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace oxa::realinput {
namespace {

// The processes running the executable at path (the service the program started
// from this folder; no other folder's).
std::vector<int> ProcessesOf(const fs::path& path)
{
    std::vector<int> pids;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // A process may end between the listing and this read, or belong to someone else. The link
        // then reads as an empty path, which equals no executable, and the entry is passed over.
        std::error_code gone;
        if (fs::read_symlink(entry.path() / "exe", gone) == path)
            pids.push_back(std::atoi(name.c_str()));
    }
    return pids;
}

void Write(const fs::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary);
    out << text;
}

} // namespace

RealProgram::RealProgram()
{
    std::random_device random;
    // The process id keeps test programs running side by side apart; the random number does so for
    // several folders of one process and for leftovers under a reused id.
    m_root = std::string(TEST_WORK_ROOT) + "/realinput-" + std::to_string(::getpid()) + "-" + std::to_string(random());
    const fs::path root(m_root);
    for (const char* folder : {"tlxd/conf", "UserCfg", "SysCfg", "home/config", "home/run"})
        fs::create_directories(root / folder);
    fs::permissions(root / "home/config", fs::perms::owner_all);
    // The XDG rules want a runtime folder open to its owner alone; Start hands this one over as
    // XDG_RUNTIME_DIR.
    fs::permissions(root / "home/run", fs::perms::owner_all);
    const fs::path bin(OXA_BIN_DIR);
    // Hard links: a process started from here has this folder as its program folder.
    std::error_code error;
    // Hard links fail across file systems. The error is not looked at here: a missing OxaMain or
    // msbd leaves m_ready false below.
    fs::create_hard_link(MSBD_EXE, root / "tlxd" / "msbd", error);
    for (const char* file : {"OxaMain", "libplatform.so", "libWidgetry.so", "libMVBLL.so"})
        fs::create_hard_link(bin / file, root / file, error);
    fs::create_directory_symlink(bin / "Skin2", root / "Skin2", error);
    // SysCfg was already made above, hence skip_existing. A copy, unlike the linked Skin2, keeps
    // changes made here out of the built tree.
    fs::copy(bin / "SysCfg", root / "SysCfg", fs::copy_options::recursive | fs::copy_options::skip_existing, error);
    for (const char* folder : {"NoteFiles", "BackupNoteFiles", "ProdcodeNoteFiles", "SamllNoteFiles", "PrintSetFiles"})
        fs::copy(bin / folder, root / folder, fs::copy_options::recursive, error);
    Write(root / "tlxd" / "conf" / "app.conf", "port=" + std::to_string(oxa::test::FreeServicePort()) + "\n");
    // Closing exits without the exit question; no backup window at the end.
    Write(root / "UserCfg" / "SysSetting.ini", "[SYSCONFIG]\nExitMode=1\nExitValue=1\nIsBackupDB=0\n");
    // The quotes keep a path with spaces one word for the shell; a single quote in the path would
    // end it early.
    const std::string init = "'" + m_root + "/tlxd/msbd' --demo --init >/dev/null 2>&1";
    m_ready = fs::exists(root / "OxaMain") && std::system(init.c_str()) == 0;
}

RealProgram::~RealProgram()
{
    // The program goes first. The service is a process of its own whose id was never kept, so it
    // is looked up by its executable.
    StopProcess(m_pid, 5000);
    for (int pid : ProcessesOf(fs::path(m_root) / "tlxd" / "msbd"))
        ::kill(pid, SIGKILL);
    std::error_code error;
    // After a failure the folder stays, with its log and store to look into.
    if (!::testing::Test::HasFailure())
        fs::remove_all(m_root, error);
}

bool RealProgram::Start(const std::string& display)
{
    const std::string home = m_root + "/home";
    m_pid =
        StartProcess({m_root + "/OxaMain"},
                     {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "HOME=" + home, "OXA_CONFIG_DIR=" + home + "/config",
                      "XDG_RUNTIME_DIR=" + home + "/run", "XDG_CONFIG_HOME=" + home + "/config"},
                     m_root + "/program.log");
    return m_pid != 0;
}

bool RealProgram::Running() const
{
    // With WNOHANG, 0 means the child still runs. The first call after its end reaps it and gets
    // its id, later ones get -1; both read as not running.
    return m_pid != 0 && ::waitpid(m_pid, nullptr, WNOHANG) == 0;
}

std::string RealProgram::Log() const
{
    std::ifstream in(m_root + "/program.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> RealProgram::Rows(const std::string& sql) const
{
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    const std::string file = m_root + "/tlxd/data.db";
    // A read-only open does not create a missing file, so without a store the query gives no rows.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                std::string row;
                for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                    row += c > 0 ? "|" : "";
                    // The stream keeps six significant digits: 120.5 reads "120.5", but 1234567.5
                    // reads "1.23457e+06". A NULL adds nothing while its separator stays, so 'a',
                    // NULL, 3.0 gives "a||3".
                    if (sqlite3_column_type(statement, c) == SQLITE_FLOAT) {
                        std::ostringstream number;
                        number << sqlite3_column_double(statement, c); // 3.0 reads "3"
                        row += number.str();
                    } else if (const auto* text = sqlite3_column_text(statement, c)) {
                        row += reinterpret_cast<const char*>(text);
                    }
                }
                rows.push_back(row);
            }
        }
        // The statement has to go before the connection, which otherwise refuses to close. Both
        // calls accept null, so a failed open or prepare passes through here too.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

std::string RealProgram::Value(const std::string& sql) const
{
    const auto rows = Rows(sql);
    return rows.empty() ? std::string() : rows.front();
}

double RealProgram::Number(const std::string& sql) const
{
    // No row and text that is no number both give 0, the same as a stored zero.
    return std::atof(Value(sql).c_str());
}

} // namespace oxa::realinput
