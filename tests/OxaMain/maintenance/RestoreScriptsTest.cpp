// The backup page's update scripts ("scripts_msb") on its own connection:
// which scripts run and in what order, how a script's statements are split,
// and that a script is all or nothing while the next one still runs.
#include "ClientHarness.h"
#include "ScriptFiles.h"

#include "maintenance/BackupDlg.h"

#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>
#include <platform/Paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

namespace fs = std::filesystem;

// A page (no window) whose connection is open on a file of the harness's own
// folder with a table that the scripts write their steps into.
class ScriptPage {
public:
    ScriptPage() : m_harness(ClientHarness::Options{.start = false, .signIn = false})
    {
        fs::remove_all(fs::path(m_harness.NativeWorkPath()) / "scripts_msb");
        fs::remove_all(fs::path(m_harness.NativeWorkPath()) / "scripts_tlx");
        const CString file = m_harness.WorkPath() + u"\\older.db";
        m_page.m_db.open(file);
        m_page.m_db.execDML(u"CREATE TABLE Ran (Step TEXT)");
    }
    ~ScriptPage() { m_page.m_db.close(); }
    CBackupDlg& Page() { return m_page; }
    std::string Ran()
    {
        CppSQLite3Query q =
            m_page.m_db.execQuery(u"SELECT ifnull(group_concat(Step, ','), '') FROM (SELECT Step FROM Ran ORDER BY rowid)");
        return platform::WideToUtf8(CString(q.getStringField(0)).str());
    }

private:
    ClientHarness m_harness;
    CBackupDlg m_page;
};

CString Insert(const std::string& step)
{
    return CString(platform::Utf8ToWide("INSERT INTO Ran VALUES('" + step + "');").c_str());
}

TEST(RestoreScripts, NewerScriptsOfTheRestoreFolderRunInVersionOrder)
{
    struct Case {
        const char* what;
        const char16_t* version;
        std::vector<std::string> files;
        const char* ran;
    } cases[] = {
        {"by number, not by text", u"3.1.0.1", {"3.1.0.2.sql", "3.1.0.10.sql", "3.1.0.9.sql"}, "3.1.0.2,3.1.0.9,3.1.0.10"},
        {"the database's own version does not run", u"3.1.0.2", {"3.1.0.2.sql", "3.1.0.3.sql", "3.0.9.9.sql"}, "3.1.0.3"},
        {"an empty version runs nothing", u"", {"3.1.0.2.sql"}, ""},
        {"a version too short to compare runs nothing", u"3", {"3.1.0.2.sql"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptPage page;
        for (const std::string& file : c.files)
            WriteScript(u"scripts_msb", file, Insert(file.substr(0, file.size() - 4)));
        // The old-ledger folder is not the restore's.
        WriteScript(u"scripts_tlx", "9.9.9.9.sql", Insert("tlx"));
        page.Page().ExecScriptFolder(c.version);
        EXPECT_EQ(page.Ran(), c.ran);
    }
}

TEST(RestoreScripts, AScriptIsSplitAtSemicolonsAndIsAllOrNothing)
{
    struct Case {
        const char* what;
        const char16_t* sql;
        Mark mark;
        const char* ran;
    } cases[] = {
        {"a last ;, ;; and a blank line between statements",
         u"INSERT INTO Ran VALUES('a');;\r\n   \r\nINSERT INTO Ran VALUES('b');", Mark::LittleEndian, "a,b,next"},
        {"no mark is still UTF-16", u"INSERT INTO Ran VALUES('青禾');INSERT INTO Ran VALUES('b')", Mark::None,
         "青禾,b,next"},
        {"the third statement fails: the first two are undone",
         u"INSERT INTO Ran VALUES('1');INSERT INTO Ran VALUES('2');INSERT INTO Missing VALUES(3);"
         u"INSERT INTO Ran VALUES('4');",
         Mark::LittleEndian, "next"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptPage page;
        WriteScript(u"scripts_msb", "3.1.0.2.sql", c.sql, c.mark);
        WriteScript(u"scripts_msb", "3.1.0.3.sql", Insert("next"));
        page.Page().ExecScriptFolder(u"3.1.0.1");
        EXPECT_EQ(page.Ran(), c.ran);
    }
}

TEST(RestoreScripts, AFileThatCannotBeReadRunsNothingAndTheOthersStillRun)
{
    ScriptPage page;
    const fs::path folder = fs::path(platform::NativePath(g_strWorkPath + u"\\scripts_msb"));
    fs::create_directories(folder);
    // UTF-16 text that is no Base64, and a folder with a script's name.
    std::ofstream(folder / "3.1.0.2.sql", std::ios::binary) << std::string("\xFF\xFE\x41\x6D\x42\x6D", 6);
    fs::create_directories(folder / "3.1.0.3.sql");
    WriteScript(u"scripts_msb", "3.1.0.4.sql", Insert("last"));
    page.Page().ExecScriptFolder(u"3.1.0.1");
    EXPECT_EQ(page.Ran(), "last");
    page.Page().ExecSrciptFile(g_strWorkPath + u"\\scripts_msb\\none.sql");
    EXPECT_EQ(page.Ran(), "last");
}

} // namespace
} // namespace oxa::test
