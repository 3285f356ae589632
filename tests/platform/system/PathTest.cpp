/*
 * Checks how Windows-form paths and native paths are turned into each other, and what the calls
 * for the program's name, current folder, temporary folder, private runtime folder and backup root
 * report. Tests of name matching build a real tree with TestFolder, because a lookup that ignores
 * case can only be judged against names on disk. Several tests change state of the whole process,
 * such as the current folder, environment variables and overrides. Guards, TearDown or a closing
 * reset put that state back, so the tests don't depend on their order.
 */
#include <platform/CodePage.h>
#include <platform/LastError.h>
#include <platform/Paths.h>
#include <platform/FileSystem.h>

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

namespace {

class NativePathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.Write("UserCfg/SysSetting.ini", "x");
        folder.Write("中文目录/文件.txt", "x");
        // These two names differ only in case, so the test needs a file system that tells them
        // apart. One case below asks for an exact spelling, another for a spelling that matches
        // neither.
        folder.MakeFolder("DUP");
        folder.MakeFolder("dup");
    }
    TestFolder folder;
};

struct PathCase {
    const char* name;
    // Joined straight onto folder.Path(), so each input brings its own leading separator.
    const char16_t* input;  // below the test folder
    const char* expected;   // below the test folder
};

TEST_F(NativePathTest, MapsWindowsFormToTheFileSystem)
{
    // Each name is looked up in turn: an exact match first, then one that differs in case, else
    // the text as written. So "\dup" gives "dup" although "DUP" sorts first, while "\Dup" matches
    // neither exactly and gives "DUP", because 'D' (0x44) comes before 'd' (0x64).
    const PathCase cases[] = {
        {"backslashes", u"\\UserCfg\\SysSetting.ini", "/UserCfg/SysSetting.ini"},
        {"forward slashes", u"/UserCfg/SysSetting.ini", "/UserCfg/SysSetting.ini"},
        {"doubled separators", u"\\\\UserCfg\\\\//SysSetting.ini", "/UserCfg/SysSetting.ini"},
        {"other case finds folder and file", u"\\usercfg\\SYSSETTING.INI", "/UserCfg/SysSetting.ini"},
        {"new file keeps its spelling, folder keeps the disk's", u"\\USERCFG\\New.ini", "/UserCfg/New.ini"},
        {"after a missing folder the rest stays as written", u"\\NoSuch\\UserCfg\\A.txt", "/NoSuch/UserCfg/A.txt"},
        {"trailing separator stays", u"\\userCFG\\", "/UserCfg/"},
        {"chinese names", u"\\中文目录\\文件.txt", "/中文目录/文件.txt"},
        {"exact spelling wins", u"\\dup", "/dup"},
        {"case variants: first in byte order", u"\\Dup", "/DUP"},
        {"dot components are kept", u"\\.\\usercfg\\..\\UserCfg", "/./UserCfg/../UserCfg"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(platform::NativePath(folder.Path() + c.input), folder.Native() + c.expected) << c.name;
}

TEST_F(NativePathTest, RelativePathsStartAtTheCurrentFolder)
{
    // Must be made before chdir, since it remembers the folder that is current now. As a local it
    // also ends before the fixture's folder member, so the process has left the scratch folder
    // when that is deleted.
    CurrentFolderGuard guard;
    ASSERT_EQ(::chdir(folder.Native().c_str()), 0);
    EXPECT_EQ(platform::NativePath(u".\\usercfg\\syssetting.ini"), "./UserCfg/SysSetting.ini");
    EXPECT_EQ(platform::NativePath(u"usercfg\\syssetting.ini"), "UserCfg/SysSetting.ini");
    // No BugReport folder exists here, so the name stays as typed, and the trailing separator
    // survives as "/".
    EXPECT_EQ(platform::NativePath(u".\\BugReport\\"), "./BugReport/");
    // An empty path stays empty and doesn't turn into "." or the current folder.
    EXPECT_EQ(platform::NativePath(u""), "");
}

TEST(FromNativePath, UsesBackslashesAndRoundTrips)
{
    EXPECT_EQ(platform::FromNativePath("/opt/oxa/bin/OxaMain"), CString(u"\\opt\\oxa\\bin\\OxaMain"));
    EXPECT_EQ(platform::FromNativePath("/tmp/中文"), CString(u"\\tmp\\中文"));
    // /proc/self is a symbolic link, so this also shows that the translation works on the text and
    // doesn't resolve links.
    EXPECT_EQ(platform::NativePath(platform::FromNativePath("/proc/self")), "/proc/self");
}

// What a person reads is this system's own form; what a person types comes back
// in the layer's form, whichever separator was typed.
TEST(PathForPeople, ShowsTheSystemsOwnFormAndTakesEitherBack)
{
    const struct {
        const char16_t* layer;
        const char16_t* shown;
    } cases[] = {
        {u"\\tmp\\x\\TlmsDataBackup\\data_20261228.bak", u"/tmp/x/TlmsDataBackup/data_20261228.bak"},
        {u"\\root\\TlmsDataBackup\\", u"/root/TlmsDataBackup/"},
        {u"\\home\\店主\\\\备份\\a.bak", u"/home/店主/备份/a.bak"}, // a doubled separator shows once
        {u"data.bak", u"data.bak"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::PathForPeople(c.layer), CString(c.shown)) << platform::WideToUtf8(c.layer);
        // The two are compared as native paths because the shown form has lost any doubled
        // separator, so the layer's exact text can't be expected back.
        EXPECT_EQ(platform::NativePath(platform::PathFromPeople(c.shown)), platform::NativePath(c.layer))
            << platform::WideToUtf8(c.shown);
    }
    // A backslash is legal inside a Linux file name, but in typed text it counts as a separator
    // just like "/".
    EXPECT_EQ(platform::PathFromPeople(u"/tmp/a\\b.bak"), CString(u"\\tmp\\a\\b.bak"));
    EXPECT_EQ(platform::PathForPeople(platform::FromNativePath("/opt/oxa/bin")), CString(u"/opt/oxa/bin"));
}

TEST(GetModuleFileName, NamesTheProgramInWindowsForm)
{
    char native[PATH_MAX] = {};
    // readlink writes no terminating zero. The zeroed array and the size less one guarantee that
    // one follows the text.
    ASSERT_GT(::readlink("/proc/self/exe", native, sizeof native - 1), 0);
    const CString expected = platform::FromNativePath(native);

    char16_t buffer[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 4);
    // On success the returned length leaves out the terminating zero.
    EXPECT_EQ(length, static_cast<DWORD>(expected.GetLength()));
    EXPECT_EQ(CString(buffer), expected);
    // The system cuts at the last backslash to get its work path.
    const CString path(buffer);
    EXPECT_EQ(path.Mid(path.ReverseFind(u'\\') + 1), CString(u"platform_system_tests"));
}

TEST(GetModuleFileName, ShortBufferIsCutAndTerminated)
{
    // Filled with 'x' so that a zero in buffer[4] can only come from the call. With room for 5 it
    // writes 4 characters and the zero, yet returns 5, the buffer size, which marks the cut.
    char16_t buffer[5] = {u'x', u'x', u'x', u'x', u'x'};
    // Cleared first, so the error checked below can't be left over from an earlier call.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetModuleFileName(nullptr, buffer, 5), 5u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(buffer[4], 0);
    EXPECT_EQ(buffer[0], u'\\');

    EXPECT_EQ(GetModuleFileName(nullptr, buffer, 0), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(GetModuleFileName, AnAddressInsideALibraryNamesThatLibrary)
{
    char16_t buffer[MAX_PATH * 4];
    // The module argument may be an address inside a loaded library, here that of a C library
    // function.
    ASSERT_GT(GetModuleFileNameW(reinterpret_cast<const void*>(&::readlink), buffer, MAX_PATH * 4), 0u);
    EXPECT_GE(CString(buffer).Find(u"libc"), 0);

    // A stack address lies in no loaded module, so the call returns 0 with an invalid handle
    // error.
    int onTheStack = 0;
    EXPECT_EQ(GetModuleFileNameW(&onTheStack, buffer, MAX_PATH * 4), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(GetModuleFileName, AHarnessMayNameAProgramFolderOfItsOwn)
{
    TestFolder folder;
    folder.MakeFolder("Bin");
    // Taken before any override is set, to compare with after the override is lifted again.
    char16_t real[MAX_PATH * 4];
    ASSERT_GT(GetModuleFileNameW(nullptr, real, MAX_PATH * 4), 0u);

    struct Case {
        const char* name;
        CString given;
    } cases[] = {
        {"native form", CString(platform::Utf8ToWide(folder.Native("Bin/OxaMain")))},
        {"windows form, other case", folder.Path() + u"\\bin\\OxaMain"},
    };
    // Both inputs must end as "\Bin\OxaMain" below the folder: the native one gets backslashes,
    // the other gets "bin" corrected to the disk's "Bin". OxaMain itself doesn't exist, so its
    // spelling is taken as given.
    for (const Case& c : cases) {
        platform::SetModuleFileNameOverride(c.given);
        char16_t buffer[MAX_PATH * 4];
        const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 4);
        EXPECT_EQ(CString(buffer), folder.Path() + u"\\Bin\\OxaMain") << c.name;
        EXPECT_EQ(length, static_cast<DWORD>(CString(buffer).GetLength())) << c.name;
        // Other modules keep their own names.
        ASSERT_GT(GetModuleFileNameW(reinterpret_cast<const void*>(&::readlink), buffer, MAX_PATH * 4), 0u);
        EXPECT_GE(CString(buffer).Find(u"libc"), 0) << c.name;
    }
    // Null and an empty string both lift the override, which is set anew in each round. The cast
    // gives both list elements one type, without which the loop wouldn't compile. The last round
    // also leaves later tests with the real name.
    for (const char16_t* restore : {static_cast<const char16_t*>(nullptr), u""}) {
        platform::SetModuleFileNameOverride(folder.Path() + u"\\Bin\\OxaMain");
        platform::SetModuleFileNameOverride(restore);
        char16_t buffer[MAX_PATH * 4];
        GetModuleFileNameW(nullptr, buffer, MAX_PATH * 4);
        EXPECT_EQ(CString(buffer), CString(real));
    }
}

// The meeting folder of the user's processes is used only while nobody else can write into it.
class PrivateRuntimeFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An unset variable and an empty one are different states, so a flag is kept beside the
        // text. The text is copied because setenv may invalidate the pointer from getenv.
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        m_hadOld = old != nullptr;
        m_old = old ? old : "";
    }
    void TearDown() override
    {
        if (m_hadOld)
            ::setenv("XDG_RUNTIME_DIR", m_old.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    // The expected place under /tmp ends in the user id, so user 1000 asking for "oxa-test" gets
    // "/tmp/oxa-test-1000".
    static std::string Fallback(const char* name) { return std::string("/tmp/") + name + "-" + std::to_string(::getuid()); }

    TestFolder runtime;

private:
    bool m_hadOld = false;
    std::string m_old;
};

TEST_F(PrivateRuntimeFolderTest, IsMadeInThePrivateRuntimeFolder)
{
    ::chmod(runtime.Native().c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.Native().c_str(), 1);
    // The test doesn't make "oxa-test" itself, so the stat below succeeds only if this call
    // created it.
    EXPECT_EQ(platform::PrivateRuntimeFolder("oxa-test"), runtime.Native() + "/oxa-test");
    struct stat st {};
    ASSERT_EQ(::stat(runtime.Native("oxa-test").c_str(), &st), 0);
    // The mask drops the file type bits, leaving the permissions: full rights for the owner and
    // none for others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(PrivateRuntimeFolderTest, AnOpenOrRelativeRuntimeFolderIsPassedOver)
{
    // The fallback lies in the shared /tmp, so the process id keeps this run apart from others
    // running at the same time.
    const std::string name = "oxa-test-" + std::to_string(::getpid());
    ::chmod(runtime.Native().c_str(), 0777);
    ::setenv("XDG_RUNTIME_DIR", runtime.Native().c_str(), 1);
    // Mode 0777 lets other users write into the runtime folder, so it is skipped although it
    // exists.
    EXPECT_EQ(platform::PrivateRuntimeFolder(name), Fallback(name.c_str()));
    ::setenv("XDG_RUNTIME_DIR", "relative/folder", 1);
    EXPECT_EQ(platform::PrivateRuntimeFolder(name), Fallback(name.c_str()));
    ::rmdir(Fallback(name.c_str()).c_str());
}

TEST_F(PrivateRuntimeFolderTest, AFolderOthersCanWriteIntoOrALinkIsNotUsed)
{
    ::chmod(runtime.Native().c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.Native().c_str(), 1);
    runtime.MakeFolder("open");
    ::chmod(runtime.Native("open").c_str(), 0777);
    // Here the runtime folder itself is private and only the entry inside it is unsuitable. The
    // answer is then an empty string, not the fallback under /tmp.
    EXPECT_EQ(platform::PrivateRuntimeFolder("open"), "");
    runtime.MakeFolder("elsewhere");
    // The link leads to a real folder in the same private place, and is still refused for being a
    // link.
    ASSERT_EQ(::symlink(runtime.Native("elsewhere").c_str(), runtime.Native("linked").c_str()), 0);
    EXPECT_EQ(platform::PrivateRuntimeFolder("linked"), "");
}

TEST(CurrentFolder, ShortBufferLearnsTheSizeAndSetFindsOtherCase)
{
    TestFolder folder;
    folder.MakeFolder("Work");
    CurrentFolderGuard guard;
    // "WORK" finds the folder "Work", and the current folder is afterwards reported with the
    // disk's spelling.
    ASSERT_TRUE(SetCurrentDirectoryW(folder.Path() + u"\\WORK"));

    const CString expected = folder.Path("Work");
    char16_t tiny[2] = {u'q', u'q'};
    // A buffer that is too short is left untouched and the call returns the size needed, including
    // the zero. A call that succeeds returns the length without it, so the two results differ by
    // one.
    EXPECT_EQ(GetCurrentDirectoryW(2, tiny), static_cast<DWORD>(expected.GetLength() + 1));
    EXPECT_EQ(tiny[0], u'q');

    char16_t buffer[PATH_MAX];
    EXPECT_EQ(GetCurrentDirectory(PATH_MAX, buffer), static_cast<DWORD>(expected.GetLength()));
    EXPECT_EQ(CString(buffer), expected);

    EXPECT_FALSE(SetCurrentDirectoryW(folder.Path() + u"\\Missing"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(GetTempPath, EndsInABackslash)
{
    EnvironmentGuard tmp("TMPDIR", "/var/tmp");
    char16_t buffer[MAX_PATH];
    // TMPDIR has no separator at its end, so the call adds one: "\var\tmp\" is 1 + 3 + 1 + 3 + 1 =
    // 9 characters.
    EXPECT_EQ(GetTempPathW(MAX_PATH, buffer), 9u);
    EXPECT_EQ(CString(buffer), CString(u"\\var\\tmp\\"));
}

} // namespace

namespace {

TEST(BackupRootFolder, IsTheHomeFolderWithASeparatorUnlessAHarnessNamesItsOwn)
{
    TestFolder home;
    {
        EnvironmentGuard guard("HOME", home.Native());
        EXPECT_EQ(platform::BackupRootFolder(), home.Path() + u"\\");
        // This guard saves the value set by the guard above. They end in reverse order, so HOME
        // goes back step by step to what it was before the block.
        EnvironmentGuard slashed("HOME", home.Native() + "/");
        EXPECT_EQ(platform::BackupRootFolder(), home.Path() + u"\\") << "one separator, not two";

        // The override is given without a trailing separator, and the answer still ends in one.
        // Passing null brings HOME back into use.
        platform::SetBackupRootOverride(home.Path("own").GetString());
        EXPECT_EQ(platform::BackupRootFolder(), home.Path("own") + u"\\");
        platform::SetBackupRootOverride(nullptr);
        EXPECT_EQ(platform::BackupRootFolder(), home.Path() + u"\\");
    }
    // The exit backup's folder name joined as the system joins it lands in the home folder.
    EnvironmentGuard guard("HOME", home.Native());
    // The root already ends in a backslash, so this join doubles it. The folder must still appear
    // directly below home, because doubled separators count as one.
    const CString folder = platform::BackupRootFolder() + u"\\TlmsDataBackup\\";
    ASSERT_TRUE(::CreateDirectoryW(folder, nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(home.Native("TlmsDataBackup")));
}

} // namespace
