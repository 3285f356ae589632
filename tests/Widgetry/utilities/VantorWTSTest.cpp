#include <Widgetry/VantorWTS.h>

#include <platform/Files.h>
#include <platform/Process.h>
#include <platform/SuperLog.h>
#include <platform/Sync.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

CString Wide(const std::string& utf8) { return CString(platform::Utf8ToWide(utf8)); }
std::string Utf8(const CString& text) { return platform::WideToUtf8(text.str()); }

class Scratch {
public:
    Scratch()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "oxa-wts-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~Scratch()
    {
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string Path(const std::string& name = {}) const { return name.empty() ? m_path : m_path + "/" + name; }
    void Write(const std::string& name, const std::string& bytes, bool executable = false) const
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        if (executable)
            ::chmod(Path(name).c_str(), 0755);
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

private:
    std::string m_path;
};

std::string ProgramFolder()
{
    char exe[4096] = {};
    if (::readlink("/proc/self/exe", exe, sizeof exe - 1) <= 0)
        return {};
    const std::string path = exe;
    return path.substr(0, path.rfind('/'));
}

} // namespace

TEST(VantorWTS, OwnsAManualResetEventForItsLifetime)
{
    HANDLE event = nullptr;
    {
        CVantorWTS wts;
        event = wts.m_hEvent;
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(wts.m_hRequest, nullptr);
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
        SetEvent(event);
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);  // manual reset: stays set
    }
    EXPECT_FALSE(CloseHandle(event));  // the destructor closed it
}

TEST(VantorWTS, WorkPathIsTheProgramFolderAndTheFirstFormIsKept)
{
    // The program's own form of a path: "\" between folders.
    std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    std::replace(folder.begin(), folder.end(), '/', '\\');
    std::string doubledFolder;
    for (char c : folder)
        doubledFolder += c == '\\' ? std::string("\\\\") : std::string(1, c);
    {
        CVantorWTS wts;
        EXPECT_EQ(Utf8(wts.GetWorkPath(0)), folder);
        EXPECT_EQ(Utf8(wts.GetWorkPath(1)), folder);  // cached: the flag no longer matters
    }
    {
        CVantorWTS wts;
        const CString doubled = wts.GetWorkPath(1);
        EXPECT_EQ(Utf8(doubled), doubledFolder);
        EXPECT_NE(doubled.Right(1), u"\\");
        EXPECT_EQ(wts.GetWorkPath(0), doubled);
    }
    // Names joined in the system's form ("\\name") find their files.
    char exe[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    CVantorWTS wts;
    EXPECT_TRUE(wts.FileIsExist(wts.GetWorkPath() + u"\\" + Wide(std::filesystem::path(exe).filename().string())));
}

TEST(VantorWTS, FileIsExistAcceptsFilesFoldersAndMatchingPatterns)
{
    Scratch dir;
    dir.Write("a.txt", "x");
    std::filesystem::create_directory(dir.Path("sub"));
    struct Row {
        const char* what;
        std::string path;
        bool exists;
    } rows[] = {
        {"file", dir.Path("a.txt"), true},
        {"folder", dir.Path("sub"), true},
        {"matching pattern", dir.Path("*.txt"), true},
        {"pattern matching nothing", dir.Path("*.none"), false},
        {"missing file", dir.Path("b.txt"), false},
        {"file in a missing folder", dir.Path("none/a.txt"), false},
        {"empty", "", false},
    };
    CVantorWTS wts;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(wts.FileIsExist(Wide(row.path)), row.exists);
    }
    std::string windowsForm = dir.Path("sub/../a.txt");
    std::replace(windowsForm.begin(), windowsForm.end(), '/', '\\');
    EXPECT_TRUE(wts.FileIsExist(Wide(windowsForm)));
}

TEST(VantorWTS, ReadDataFromFileHonoursOffsetAndLength)
{
    Scratch dir;
    dir.Write("data", "0123456789");
    const CString path = Wide(dir.Path("data"));
    struct Row {
        const char* what;
        long length;
        int offset;
        int result;
        std::string bytes;
    } rows[] = {
        {"negative offset reads from the start", 4, -1, 4, "0123"},
        {"offset", 3, 7, 3, "789"},
        {"length beyond the end", 100, 5, 5, "56789"},
        {"offset at the end", 4, 10, 0, ""},
        {"offset beyond the end", 4, 50, 0, ""},
        {"nothing asked", 0, 0, 0, ""},
    };
    CVantorWTS wts;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        char buffer[128] = {};
        EXPECT_EQ(wts.ReadDataFromFile(path, buffer, row.length, row.offset), row.result);
        EXPECT_EQ(std::string(buffer), row.bytes);
    }
    char buffer[8] = {};
    EXPECT_EQ(wts.ReadDataFromFile(Wide(dir.Path("missing")), buffer, 4, 0), -1);
    EXPECT_EQ(wts.ReadDataFromFile(path, buffer, -1, 0), -1);
    EXPECT_EQ(wts.ReadDataFromFile(path, nullptr, 4, 0), -1);
    EXPECT_EQ(wts.ReadDataFromFile(nullptr, buffer, 4, 0), -1);
}

TEST(VantorWTS, WriteDataToFileReportsShortWritesAndBadTargets)
{
    Scratch dir;
    CVantorWTS wts;
    const std::string file = dir.Path("out");
    char data[] = "abcdef";
    EXPECT_EQ(wts.WriteDataToFile(file.c_str(), data, 6, "wb+", 0), 6);
    EXPECT_EQ(dir.Read("out"), "abcdef");
    EXPECT_EQ(wts.WriteDataToFile(file.c_str(), data, 2, "rb+", 4), 2);
    EXPECT_EQ(dir.Read("out"), "abcdab");
    EXPECT_EQ(wts.WriteDataToFile(file.c_str(), data, 0, "wb", 0), 0);
    EXPECT_EQ(dir.Read("out"), "");

    // A full disk takes nothing; the buffered bytes fail at close.
    EXPECT_EQ(wts.WriteDataToFile("/dev/full", data, 6, "wb", 0), -1);
    EXPECT_EQ(wts.WriteDataToFile(dir.Path("none/out").c_str(), data, 6, "wb", 0), -1);
    EXPECT_EQ(wts.WriteDataToFile(file.c_str(), data, -1, "wb", 0), -1);
    EXPECT_EQ(wts.WriteDataToFile(file.c_str(), nullptr, 6, "wb", 0), -1);
    EXPECT_EQ(wts.WriteDataToFile(nullptr, data, 6, "wb", 0), -1);
    EXPECT_EQ(wts.WriteDataToFile(file.c_str(), data, 6, nullptr, 0), -1);
}

TEST(VantorWTS, WriteU8DataToFileWritesExactlyTheUtf8Text)
{
    Scratch dir;
    CVantorWTS wts;
    const CString path = Wide(dir.Path("u8.txt"));
    dir.Write("u8.txt", "old content");
    EXPECT_EQ(wts.WriteU8DataToFile(path, u""), 0);
    EXPECT_EQ(dir.Read("u8.txt"), "old content");  // untouched

    EXPECT_EQ(wts.WriteU8DataToFile(path, u"abc"), 1);
    EXPECT_EQ(dir.Read("u8.txt"), "\x61\x62\x63");
    EXPECT_EQ(wts.WriteU8DataToFile(path, u"中文"), 1);
    EXPECT_EQ(dir.Read("u8.txt"), "\xE4\xB8\xAD\xE6\x96\x87");  // no byte order mark

    EXPECT_EQ(wts.WriteU8DataToFile(Wide(dir.Path("文件.txt")), u"x"), 1);
    EXPECT_EQ(dir.Read("文件.txt"), "x");

    // A path longer than the 260-byte buffer is refused, not cut to another name.
    const std::string folder = std::string(200, 'f');
    std::filesystem::create_directory(dir.Path(folder));
    const std::string longName = folder + "/" + std::string(100, 'n');
    ASSERT_GE(dir.Path(longName).size(), 260u);
    EXPECT_EQ(wts.WriteU8DataToFile(Wide(dir.Path(longName)), u"x"), 0);
    EXPECT_FALSE(dir.Exists(longName));
    EXPECT_EQ(wts.WriteU8DataToFile(Wide(dir.Path("none/u8.txt")), u"x"), 0);
}

TEST(VantorWTS, DeleteFileReadOnlyOnlyClearsTheAttribute)
{
    Scratch dir;
    dir.Write("ro.txt", "keep");
    const CString path = Wide(dir.Path("ro.txt"));
    ASSERT_TRUE(SetFileAttributesW(path, FILE_ATTRIBUTE_READONLY));
    ASSERT_NE(GetFileAttributesW(path) & FILE_ATTRIBUTE_READONLY, 0u);
    CVantorWTS wts;
    wts.DeleteFileReadOnly(path);
    EXPECT_EQ(GetFileAttributesW(path) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(dir.Read("ro.txt"), "keep");
    wts.DeleteFileReadOnly(Wide(dir.Path("missing")));  // left alone
    EXPECT_FALSE(dir.Exists("missing"));
}

TEST(VantorWTS, VersionOfAFileWithoutAVersionBlockIsEmpty)
{
    Scratch dir;
    dir.Write("plain.txt", "no version here");
    CVantorWTS wts;
    EXPECT_EQ(wts.GetAppVersionInfo(Wide(dir.Path("plain.txt"))), u"");
    EXPECT_EQ(wts.GetAppVersionInfo(Wide(dir.Path("missing.exe"))), u"");
    // The program's own version is the build's, when it gives one.
    const std::string own = Utf8(wts.GetAppVersionInfo(nullptr));
    EXPECT_TRUE(own.empty() || std::regex_match(own, std::regex(R"(\d+\.\d+\.\d+\.\d+)"))) << own;
}

TEST(VantorWTS, UserGuidIsLowerCaseHexWithTheSuffixCutToTen)
{
    CVantorWTS wts;
    const std::regex guid("[0-9a-f]{1,8}-[0-9a-f]{1,4}-[0-9a-f]{1,4}-[0-9a-f]{4}-[0-9a-f]{12}");
    const std::string plain = Utf8(wts.CreateUserGUID(u""));
    EXPECT_TRUE(std::regex_match(plain, guid)) << plain;
    EXPECT_NE(plain, Utf8(wts.CreateUserGUID(u"")));

    struct Row {
        const char* what;
        const char16_t* suffix;
        const char* tail;
    } rows[] = {
        {"twelve characters", u"ABCDEFGHIJKL", "-ABCDEFGHIJ"},
        {"exactly ten", u"0123456789", "-0123456789"},
        {"short", u"pc", "-pc"},
        {"Chinese", u"门市版", "-门市版"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string text = Utf8(wts.CreateUserGUID(row.suffix));
        const std::string tail = row.tail;
        ASSERT_GT(text.size(), tail.size());
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
        EXPECT_TRUE(std::regex_match(text.substr(0, text.size() - tail.size()), guid)) << text;
    }
}

TEST(VantorWTS, OsInfoNamesTheSystemAndTheKernelBuild)
{
    CVantorWTS wts;
    CString name = u"unset";
    CString details = u"unset";
    EXPECT_EQ(wts.GetOSInfo(name, details), 1);
    EXPECT_FALSE(name.IsEmpty());
    EXPECT_NE(name, u"unset");
    EXPECT_TRUE(std::regex_match(Utf8(details), std::regex(R"(\S+ \(Build \d+\)\n)"))) << Utf8(details);
}

TEST(VantorWTS, ReleseEmptyTagRemovesSelfClosingElements)
{
    struct Row {
        const char* what;
        const char16_t* before;
        const char16_t* after;
    } rows[] = {
        {"one element", u"<a/>", u""},
        {"inside content", u"<r><a x=\"1\"/><b>t</b></r>", u"<r><b>t</b></r>"},
        {"every copy of the element", u"<r><e/>x<e/>y<f/></r>", u"<r>xy</r>"},
        {"no element", u"<r>text</r>", u"<r>text</r>"},
        {"first /> at index 0", u"/><a/>", u"/><a/>"},
        {"first /> at index 1", u"x/><a/>", u"x/><a/>"},
        {"stops when the next /> comes first", u"<a/>/><b/>", u"/><b/>"},
        {"no < before it", u"abc/>rest<b/>", u"rest"},
        {"empty", u"", u""},
    };
    CVantorWTS wts;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CString text = row.before;
        wts.ReleseEmptyTag(text);
        EXPECT_EQ(text, row.after);
    }
}

namespace {

// A stand-in browser first in PATH that records its arguments, a program in the
// current folder that marks when it runs, and the log in the scratch folder.
class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        m_oldFolder = std::filesystem::current_path();
        m_dir.Write("xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + m_dir.Path("opened") + "\"\n", true);
        m_dir.Write("tool", "#!/bin/sh\ntouch \"" + m_dir.Path("tool.ran") + "\"\n", true);
        ::setenv("PATH", (m_dir.Path() + ":" + m_oldPath).c_str(), 1);
        std::filesystem::current_path(m_dir.Path());
        CSuperLog::SetLogFolder(Wide(m_dir.Path("Log")));
    }
    void TearDown() override
    {
        CSuperLog::SetLogFolder(CString());
        std::filesystem::current_path(m_oldFolder);
        ::setenv("PATH", m_oldPath.c_str(), 1);
    }
    static void WaitForStarted()
    {
        for (DWORD pid : platform::StartedProcessIds())
            if (HANDLE p = OpenProcess(SYNCHRONIZE, FALSE, pid)) {
                WaitForSingleObject(p, 20000);
                CloseHandle(p);
            }
    }
    std::string Log() const
    {
        const std::string path = Utf8(CSuperLog::GetLogFilePath());
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    Scratch m_dir;
    std::string m_oldPath;
    std::filesystem::path m_oldFolder;
};

} // namespace

TEST_F(OpenUrlTest, WebAddressGoesToTheBrowser)
{
    CVantorWTS wts;
    EXPECT_NE(wts.OpenUrl(u"https://forum.example.com/forum.php?mod=viewthread&tid=416222&extra=&page=1"), 0);
    WaitForStarted();
    EXPECT_EQ(m_dir.Read("opened"), "1|https://forum.example.com/forum.php?mod=viewthread&tid=416222&extra=&page=1|");
}

TEST_F(OpenUrlTest, EverythingElseIsRefusedAndLoggedWithoutItsText)
{
    struct Row {
        const char* what;
        const char16_t* url;
    } rows[] = {
        {"file address", u"file:///etc/passwd"},
        {"script address", u"javascript:alert(1)"},
        {"address without scheme", u"www.example.com"},
        {"program in the current folder", u"tool"},
        {"relative path", u"./tool"},
        {"other scheme with an account", u"ftp://user:secret@example.com/"},
        {"scheme only", u"https://"},
        {"leading blank", u" https://example.com"},
        {"empty", u""},
    };
    CVantorWTS wts;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(wts.OpenUrl(row.url), 0);
    }
    WaitForStarted();
    EXPECT_FALSE(m_dir.Exists("opened"));
    EXPECT_FALSE(m_dir.Exists("tool.ran"));
    const std::string log = Log();
    EXPECT_NE(log.find("OpenUrl refused"), std::string::npos);
    EXPECT_NE(log.find("scheme: ftp"), std::string::npos);
    EXPECT_EQ(log.find("secret"), std::string::npos);
}

TEST_F(OpenUrlTest, MissingBrowserIsAFailure)
{
    ::setenv("PATH", m_dir.Path("empty").c_str(), 1);
    CVantorWTS wts;
    EXPECT_EQ(wts.OpenUrl(u"http://example.com/"), 0);
    EXPECT_NE(Log().find("could not start the browser"), std::string::npos);
}
