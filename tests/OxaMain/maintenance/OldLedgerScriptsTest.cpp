// The update scripts of old ledgers: which files run and in what order, how a
// file is read (marks, UTF-16, Base64, code page 936) and that each file is
// all or nothing on the ledger.
#include "ConversionRig.h"
#include "ScriptFiles.h"

#include "client/LocalService.h"

#include <Widgetry/Base64.h>
#include <platform/CodePage.h>
#include <platform/Paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace oxa::test {
namespace {

namespace fs = std::filesystem;

// Gives each script a place to leave a trace: the scripts insert into the ledger's Ran table, and
// Ran() reads the rows back in the order they were written. The conversion gets its own
// connection, m_dbOld, on the same ledger file, so a script run through Dlg() shows up in what the
// ledger's connection reads. The rig opens and closes m_dbOld itself, as the tests call the script
// methods directly.
class ScriptRig {
public:
    ScriptRig()
    {
        m_rig.Ledger().Exec(u"CREATE TABLE Ran (Step TEXT)");
        m_rig.Conversion().m_dbOld.open(CString(platform::Utf8ToWide(m_rig.Ledger().path().string()).c_str()));
    }
    // The destructor body runs before m_rig is destroyed, so m_dbOld is closed while the dialog
    // and the ledger still exist.
    ~ScriptRig() { m_rig.Conversion().m_dbOld.close(); }
    COXAUpdateDlg& Dlg() { return m_rig.Conversion(); }
    // The steps that ran, in order, joined with ",".
    std::string Ran()
    {
        // The inner ORDER BY rowid hands group_concat the rows in insertion order. Over an empty
        // table group_concat gives NULL, which ifnull turns into "", the value expected when no
        // script ran.
        return platform::WideToUtf8(
            m_rig.Ledger().ScalarText(u"SELECT ifnull(group_concat(Step, ','), '') FROM (SELECT Step FROM Ran ORDER BY rowid)").str());
    }

private:
    ConversionRig m_rig{Presets::None};
};

TEST(OldLedgerScripts, OnlyNewerScriptsRunInVersionOrder)
{
    struct Case {
        const char* what;
        const char16_t* version;
        std::vector<std::string> files;
        const char* ran;
    } cases[] = {
        {"newer than 2.0.0.1", u"2.0.0.1", {"2.0.0.1.sql", "2.0.0.2.sql", "1.9.9.9.sql"}, "2.0.0.2"},
        {"by number, not by text", u"3.1.0.1", {"3.1.0.10.sql", "3.1.0.2.sql", "3.1.0.9.sql"}, "3.1.0.2,3.1.0.9,3.1.0.10"},
        {"an empty version runs nothing", u"", {"2.0.0.2.sql"}, ""},
        {"a name too short to compare", u"2.0.0.1", {"9.sql", "2.0.0.3.sql"}, "2.0.0.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig per case creates its own Ran table, so rows of an earlier case cannot count.
        ScriptRig rig;
        for (const std::string& file : c.files) {
            const std::string version = file.substr(0, file.size() - 4);
            WriteScript(u"scripts_tlx", file, CString(platform::Utf8ToWide("INSERT INTO Ran VALUES('" + version + "');").c_str()));
        }
        rig.Dlg().ExecScriptFolder(c.version);
        EXPECT_EQ(rig.Ran(), c.ran);
    }
}

TEST(OldLedgerScripts, TheFolderIsTheCallersAndOtherFilesAreLeftAlone)
{
    ScriptRig rig;
    // Both folders hold the same version number, so only the folder passed in decides which row
    // appears.
    WriteScript(u"scripts_msb", "2.0.0.5.sql", u"INSERT INTO Ran VALUES('msb');");
    WriteScript(u"scripts_tlx", "2.0.0.5.sql", u"INSERT INTO Ran VALUES('tlx');");
    WriteScript(u"scripts_tlx", "2.0.0.6.txt", u"INSERT INTO Ran VALUES('txt');");
    rig.Dlg().ExecScriptFolder(u"2.0.0.1", u"scripts_msb");
    EXPECT_EQ(rig.Ran(), "msb");
    // Ran still holds "msb" from the first call, so the expected text grows to "msb,tlx"; the .txt
    // file has the higher version and still adds nothing.
    rig.Dlg().ExecScriptFolder(u"2.0.0.1");
    EXPECT_EQ(rig.Ran(), "msb,tlx");
}

TEST(OldLedgerScripts, AFileIsReadWithOrWithoutItsMarkAndItsChineseTextSurvives)
{
    const struct {
        const char* what;
        Mark mark;
    } cases[] = {{"FF FE", Mark::LittleEndian}, {"FE FF", Mark::BigEndianBytes}, {"no mark", Mark::None}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptRig rig;
        WriteScript(u"scripts_tlx", "2.0.0.2.sql", u"INSERT INTO Ran VALUES('青禾簿');\r\n INSERT INTO Ran VALUES('二');\r\n",
                    c.mark);
        // Runs the one file directly, without the version selection. The line break and space
        // between the two statements must not disturb the second.
        rig.Dlg().ExecSrciptFile(g_strWorkPath + u"\\scripts_tlx\\2.0.0.2.sql");
        EXPECT_EQ(rig.Ran(), "青禾簿,二");
    }
}

TEST(OldLedgerScripts, EachFileIsAllOrNothingAndTheNextFileStillRuns)
{
    struct Case {
        const char* what;
        const char16_t* sql;
        const char* ran;
    } cases[] = {
        {"two statements each with its ;", u"INSERT INTO Ran VALUES('a');INSERT INTO Ran VALUES('b');", "a,b,next"},
        {"only empty segments", u" ; ;\r\n;", "next"},
        {"the third of five fails",
         u"INSERT INTO Ran VALUES('1');INSERT INTO Ran VALUES('2');INSERT INTO NoSuchTable VALUES('3');"
         u"INSERT INTO Ran VALUES('4');INSERT INTO Ran VALUES('5');",
         "next"},
        {"a last statement without ;", u"INSERT INTO Ran VALUES('x');INSERT INTO Ran VALUES('y')", "x,y,next"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptRig rig;
        WriteScript(u"scripts_tlx", "2.0.0.2.sql", c.sql);
        WriteScript(u"scripts_tlx", "2.0.0.3.sql", u"INSERT INTO Ran VALUES('next');");
        // In the failing case statements 1 and 2 succeed before the missing table stops the third,
        // so "next" alone proves that their rows were undone and that 4 and 5 left none.
        rig.Dlg().ExecScriptFolder(u"2.0.0.1");
        EXPECT_EQ(rig.Ran(), c.ran);
    }
}

TEST(OldLedgerScripts, AFileThatCannotBeReadOrDecodedChangesNothing)
{
    ScriptRig rig;
    rig.Dlg().ExecSrciptFile(g_strWorkPath + u"\\scripts_tlx\\missing.sql");
    // UTF-16 text that is no Base64 of a script.
    const fs::path dir = fs::path(platform::NativePath(g_strWorkPath + u"\\scripts_tlx"));
    // This file is written without WriteScript, so its folder must exist first; an ofstream on a
    // missing folder would fail without a sound.
    fs::create_directories(dir);
    {
        // The inner block closes the stream, so the bytes are on disk before the folder is run.
        std::ofstream out(dir / "2.0.0.2.sql", std::ios::binary);
        out << '\xFF' << '\xFE' << '\x52' << '\x4E' << '\x31' << '\x00';
    }
    WriteScript(u"scripts_tlx", "2.0.0.3.sql", u"INSERT INTO Ran VALUES('next');");
    rig.Dlg().ExecScriptFolder(u"2.0.0.1");
    EXPECT_EQ(rig.Ran(), "next");
}

} // namespace
} // namespace oxa::test
