/*
 * Tests file searches with Windows patterns over a real folder, first through the handle functions
 * and then through CFileFind. The fixture fills a folder with a known set of names, and FindAll
 * runs a complete search so that a table of patterns can be compared with exact lists. The two
 * interfaces step differently: the handle functions deliver the first entry when the search opens,
 * while CFileFind has no current entry until its first FindNextFile.
 */
#include <platform/FileFind.h>

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace {

// Top level holds five files of 5 bytes each and the folder sub, so a full listing has eight
// entries once "." and ".." are counted.
class FindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"a.txt", "B.TXT", "c.dat", "readme", ".hidden"})
            folder.Write(name, "12345");
        folder.Write("sub/inner.txt", "x");
    }

    // Returns names in the order found, or an empty list if the search cannot start. The loop
    // tests at its end because FindFirstFileW has already filled data with the first entry. The
    // last error is read before FindClose, which could otherwise change it.
    std::vector<CString> FindAll(const CString& pattern)
    {
        std::vector<CString> names;
        WIN32_FIND_DATAW data;
        const HANDLE find = FindFirstFileW(pattern, &data);
        if (find == INVALID_HANDLE_VALUE)
            return names;
        do
            names.emplace_back(data.cFileName);
        while (FindNextFileW(find, &data));
        EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
        EXPECT_TRUE(FindClose(find));
        return names;
    }

    TestFolder folder;
};

std::vector<CString> Names(std::initializer_list<const char16_t*> names) { return {names.begin(), names.end()}; }

TEST_F(FindTest, WildcardsInTheLastComponent)
{
    const struct {
        const char* name;
        const char16_t* pattern;
        // Order counts in this comparison: the dot entries come first, then names sorted without
        // regard to case. By plain byte values B.TXT would come before a.txt.
        std::vector<CString> expected;
    } cases[] = {
        {"star dot star is every name", u"*.*", Names({u".", u"..", u".hidden", u"a.txt", u"B.TXT", u"c.dat", u"readme", u"sub"})},
        {"star alone", u"*", Names({u".", u"..", u".hidden", u"a.txt", u"B.TXT", u"c.dat", u"readme", u"sub"})},
        {"extension ignores case", u"*.txt", Names({u"a.txt", u"B.TXT"})},
        {"question mark is one character", u"?.TXT", Names({u"a.txt", u"B.TXT"})},
        {"question mark inside", u"c.d?t", Names({u"c.dat"})},
        {"dot star also matches no extension", u"readme.*", Names({u"readme"})},
        {"plain name finds the disk's spelling", u"A.TXT", Names({u"a.txt"})},
        {"a folder by name", u"SUB", Names({u"sub"})},
        {"folder part in other case", u"Sub\\*.TXT", Names({u"inner.txt"})},
        {"no match", u"*.none", Names({})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindAll(folder.Path() + u"\\" + c.pattern), c.expected) << c.name;
}

TEST_F(FindTest, FailuresSayWhy)
{
    WIN32_FIND_DATAW data;
    const struct {
        const char* name;
        CString pattern;
        // The error tells an existing folder without a match from a folder that is itself missing.
        DWORD error;
    } cases[] = {
        {"nothing matches", folder.Path("*.none"), ERROR_FILE_NOT_FOUND},
        {"missing file", folder.Path("none.txt"), ERROR_FILE_NOT_FOUND},
        {"missing folder", folder.Path("none\\*.*"), ERROR_PATH_NOT_FOUND},
        {"trailing separator", folder.Path("sub\\"), ERROR_FILE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindFirstFileW(c.pattern, &data), INVALID_HANDLE_VALUE) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    // A non-null pointer that no search returned must be refused, not followed as if it were
    // search state.
    int notAHandle = 0;
    EXPECT_FALSE(FindNextFileW(&notAHandle, &data));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
}

TEST_F(FindTest, DataDescribesTheEntry)
{
    // The first element is the access time, the second the write time. Its 500 ns are the 5 steps
    // of 100 ns added in the expected value below.
    const struct timespec times[2] = {{0, 0}, {1700000000, 500}};
    ::utimensat(AT_FDCWD, folder.Native("c.dat").c_str(), times, 0);
    WIN32_FIND_DATA data;
    const HANDLE find = FindFirstFile(folder.Path("C.DAT"), &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    // 100 ns steps since 1601: the seconds since 1970 plus 11644473600 s.
    EXPECT_EQ(data.ftLastWriteTime.Ticks(), (1700000000ULL + 11644473600ULL) * 10000000ULL + 5);
    EXPECT_FALSE(FindNextFile(find, &data));
    EXPECT_TRUE(FindClose(find));
    // The handle stops being valid at the first close, so a second close has to report failure.
    EXPECT_FALSE(FindClose(find));
}

TEST_F(FindTest, CFileFindNextAnswersFalseOnTheLastEntry)
{
    CFileFind finder;
    std::vector<CString> names;
    BOOL more = finder.FindFile(folder.Path("*.txt"));
    ASSERT_TRUE(more);
    EXPECT_EQ(finder.GetFileName(), CString());  // nothing is current before the first step
    while (more) {
        // The call makes an entry current and answers whether another one follows. FALSE therefore
        // still leaves a valid last entry, and the name must be taken before the loop condition is
        // tested.
        more = finder.FindNextFile();
        names.push_back(finder.GetFileName());
    }
    EXPECT_EQ(names, Names({u"a.txt", u"B.TXT"}));
    EXPECT_EQ(finder.GetFilePath(), folder.Path() + u"\\B.TXT");

    // The same finder starts a new search without an explicit close in between.
    ASSERT_TRUE(finder.FindFile(folder.Path("readme")));
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_EQ(finder.GetFileName(), CString(u"readme"));
    EXPECT_EQ(finder.GetLength(), 5u);
    EXPECT_FALSE(finder.IsDirectory());

    EXPECT_FALSE(finder.FindFile(folder.Path("*.none")));
    EXPECT_FALSE(finder.FindNextFile());
}

TEST_F(FindTest, CFileFindNamesAndKinds)
{
    // Created before the chdir because the working directory belongs to the whole process, not
    // just to this test.
    CurrentFolderGuard guard;
    ASSERT_EQ(::chdir(folder.Native().c_str()), 0);
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile());  // "*.*" in the current folder
    int dots = 0, folders = 0;
    for (BOOL more = TRUE; more;) {
        more = finder.FindNextFile();
        dots += finder.IsDots() ? 1 : 0;
        // The dot entries are folders as well, so they are left out here and only sub is counted.
        folders += finder.IsDirectory() && !finder.IsDots() ? 1 : 0;
        if (finder.GetFileName() == u"a.txt") {
            EXPECT_EQ(finder.GetFileTitle(), CString(u"a"));
            EXPECT_EQ(finder.GetFilePath(), folder.Path("a.txt"));
        }
        if (finder.GetFileName() == u".hidden") {
            EXPECT_TRUE(finder.IsHidden());
        }
    }
    EXPECT_EQ(dots, 2);
    EXPECT_EQ(folders, 1);

    ASSERT_TRUE(finder.FindFile(u".\\sub\\..\\sub\\*.*"));
    // Already known before the first step, and given as an absolute path with the "." and ".."
    // parts resolved.
    EXPECT_EQ(finder.GetRoot(), folder.Path("sub"));

    // Searching directly in the root checks that joining folder and name gives "\tmp" with one
    // separator, not two. It relies on tmp being the first match there.
    ASSERT_TRUE(finder.FindFile(u"\\tm?"));
    finder.FindNextFile();
    EXPECT_EQ(finder.GetRoot(), CString(u"\\"));
    EXPECT_EQ(finder.GetFilePath(), CString(u"\\tmp"));
}

} // namespace
