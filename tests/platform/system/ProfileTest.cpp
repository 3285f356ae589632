/*
 * Checks the calls that read and write INI files: the Windows lookup rules, lists of sections and
 * keys, cut buffers, exact rewriting, encodings and parallel writers. The fixture writes the same
 * sample into a new folder for each of its tests, while Read and Items turn raw buffers into
 * values that can be compared. Many write tests compare the whole file with an edited copy of the
 * sample, so a change to an unrelated line shows up as well.
 */
#include <platform/LastError.h>
#include <platform/Profile.h>

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// The result is built from the returned count and not up to the first zero, so a wrong count fails
// the comparison too. Values must stay below 256 characters or they are cut.
CString Read(LPCWSTR app, LPCWSTR key, LPCWSTR def, const CString& file)
{
    char16_t buffer[256];
    const DWORD n = GetPrivateProfileStringW(app, key, def, buffer, 256, file);
    return CString(buffer, static_cast<int>(n));
}

// A zero-separated list as its items.
std::vector<CString> Items(const char16_t* list, DWORD length)
{
    // The length counts the zero after each item but not the one that closes the list. For
    // "SYSCONFIG" and "UserInfo" it is 19: start goes from 0 to 10, then to 19, and the loop ends.
    std::vector<CString> items;
    for (DWORD start = 0; start < length;) {
        items.emplace_back(list + start);
        start += static_cast<DWORD>(items.back().GetLength()) + 1;
    }
    return items;
}

// Tests depend on the exact bytes here, including the CRLF line ends, the blank line between the
// sections and the nine SYSCONFIG lines that count as entries. Changing a line means checking the
// counts and edits below.
const char sample[] =
    "; settings of the counter PC\r\n"
    "[SYSCONFIG]\r\n"
    "RESTART=1\r\n"
    "  Spaced Key  =  spaced value  \r\n"
    "Quoted=\"  inside  \"\r\n"
    "Single='x'\r\n"
    "Unmatched=\"open\r\n"
    "Equals=a=b\r\n"
    "Empty=\r\n"
    "no equals sign here\r\n"
    ";Commented=1\r\n"
    "Twice=first\r\n"
    "Twice=second\r\n"
    "\r\n"
    "[ UserInfo ]\r\n"
    "LASTUSER=admin\r\n";

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override { folder.Write("UserCfg/SysSetting.ini", sample); }
    CString File() const { return folder.Path("UserCfg\\SysSetting.ini"); }
    TestFolder folder;
};

TEST_F(ProfileTest, ReadsWithWindowsRules)
{
    // Where it matters, the default differs from the stored value. "Empty" with default "def" must
    // give "", which tells a key that is present but empty from one that is missing.
    const struct {
        const char* name;
        const char16_t* app;
        const char16_t* key;
        const char16_t* def;
        const char16_t* expected;
    } cases[] = {
        {"plain", u"SYSCONFIG", u"RESTART", u"0", u"1"},
        {"section and key ignore case", u"sysconfig", u"restart", u"0", u"1"},
        {"key and value trimmed", u"SYSCONFIG", u"Spaced Key", u"", u"spaced value"},
        {"double quotes dropped, blanks inside kept", u"SYSCONFIG", u"Quoted", u"", u"  inside  "},
        {"single quotes dropped", u"SYSCONFIG", u"Single", u"", u"x"},
        {"unmatched quote kept", u"SYSCONFIG", u"Unmatched", u"", u"\"open"},
        {"value after the first equals sign", u"SYSCONFIG", u"Equals", u"", u"a=b"},
        {"empty value is not the default", u"SYSCONFIG", u"Empty", u"def", u""},
        {"line without equals sign is no key", u"SYSCONFIG", u"no equals sign here", u"def", u"def"},
        {"comment line is no key", u"SYSCONFIG", u";Commented", u"def", u"def"},
        {"first of two", u"SYSCONFIG", u"Twice", u"", u"first"},
        {"section name trimmed", u"UserInfo", u"LASTUSER", u"", u"admin"},
        {"missing key gives default", u"SYSCONFIG", u"None", u"5168", u"5168"},
        {"missing section gives default", u"None", u"RESTART", u"x", u"x"},
        {"default loses trailing blanks", u"None", u"None", u" a b  ", u" a b"},
        {"null default is empty", u"None", u"None", nullptr, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.app, c.key, c.def, File()), CString(c.expected)) << c.name;
    // The file on disk is UserCfg/SysSetting.ini, so both the folder and the file name are matched
    // here without regard to case.
    EXPECT_EQ(Read(u"SYSCONFIG", u"RESTART", u"0", folder.Path("usercfg\\SYSSETTING.INI")), CString(u"1")) << "file name ignores case";
    EXPECT_EQ(Read(u"SYSCONFIG", u"RESTART", u"0", folder.Path("missing.ini")), CString(u"0")) << "missing file";
}

TEST_F(ProfileTest, ListsSectionsAndKeys)
{
    char16_t buffer[512];
    // A null section asks for the names of the sections, and a null key further down for the keys
    // of one section.
    DWORD n = GetPrivateProfileStringW(nullptr, nullptr, u"", buffer, 512, File());
    EXPECT_EQ(Items(buffer, n), (std::vector<CString>{u"SYSCONFIG", u"UserInfo"}));
    // The count leaves out the closing zero, so buffer[n] is that second zero.
    EXPECT_EQ(buffer[n], 0);
    EXPECT_EQ(GetPrivateProfileSectionNamesW(buffer, 512, File()), n);

    n = GetPrivateProfileStringW(u"userinfo", nullptr, u"", buffer, 512, File());
    EXPECT_EQ(Items(buffer, n), (std::vector<CString>{u"LASTUSER"}));
    // A section comes back as "key=value" lines. Blanks around the equals sign are gone, but
    // quotes stay, whereas reading the single value drops them.
    n = GetPrivateProfileSectionW(u"SysConfig", buffer, 512, File());
    const std::vector<CString> lines = Items(buffer, n);
    // Nine lines hold a key: both "Twice" lines count, while the comment and the line without an
    // equals sign are left out.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[1], CString(u"Spaced Key=spaced value"));
    EXPECT_EQ(lines[2], CString(u"Quoted=\"  inside  \""));

    // A missing section gives an empty list: count 0 and a zero at the start of the buffer, so old
    // contents aren't mistaken for keys.
    EXPECT_EQ(GetPrivateProfileStringW(u"None", nullptr, u"", buffer, 512, File()), 0u);
    EXPECT_EQ(buffer[0], 0);
}

TEST_F(ProfileTest, BufferLimits)
{
    // The filler '#' shows how far a call writes, since the buffer is larger than the sizes passed
    // below.
    char16_t buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // "spaced value" cut to 4 characters and a zero: size - 1.
    EXPECT_EQ(GetPrivateProfileStringW(u"SYSCONFIG", u"Spaced Key", u"", buffer, 5, File()), 4u);
    EXPECT_EQ(CString(buffer), CString(u"spac"));
    // Size 5 covers indexes 0 to 4, so index 5 must still hold the filler.
    EXPECT_EQ(buffer[5], u'#');
    // "1" and its zero fill both places, so nothing is cut.
    EXPECT_EQ(GetPrivateProfileStringW(u"SYSCONFIG", u"RESTART", u"", buffer, 2, File()), 1u) << "exact fit";
    EXPECT_EQ(GetPrivateProfileStringW(u"SYSCONFIG", u"RESTART", u"", buffer, 0, File()), 0u);

    // "SYSCONFIG\0UserInfo\0\0" cut: size - 2, still two zeros at the end.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(GetPrivateProfileStringW(nullptr, nullptr, u"", buffer, 6, File()), 4u);
    // The length 6 is given on purpose: without it the expected string would end at its first
    // zero.
    EXPECT_EQ(std::u16string(buffer, 6), std::u16string(u"SYSC\0\0", 6));
    EXPECT_EQ(buffer[6], u'#');
    // A size of 1 has no room for a list with its two zeros, so only a zero is written and the
    // count is 0.
    EXPECT_EQ(GetPrivateProfileSectionNamesW(buffer, 1, File()), 0u);
    EXPECT_EQ(buffer[0], 0);
}

TEST_F(ProfileTest, IntegerValues)
{
    // A key without a value and a missing key both give the default 99, but text without leading
    // digits gives 0. "12abc" is read up to the first character that is no digit, giving 12.
    folder.Write("n.ini", "[n]\nplain=42\nneg=-7\nplus=+5\nlead=12abc\nword=abc\nempty=\nquoted=\"8\"\n");
    const CString file = folder.Path("n.ini");
    const struct {
        // The call returns an unsigned number, so -7 comes back wrapped and has to be cast to
        // compare.
        const char16_t* key;
        UINT expected;
    } cases[] = {
        {u"plain", 42}, {u"neg", static_cast<UINT>(-7)}, {u"plus", 5}, {u"lead", 12}, {u"word", 0},
        {u"empty", 99}, {u"quoted", 8}, {u"missing", 99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPrivateProfileIntW(u"N", c.key, 99, file), c.expected) << platform::WideToUtf8(c.key);
}

TEST_F(ProfileTest, WritesKeepTheRestOfTheFile)
{
    // The key is asked for as "restart", but its line keeps the file's spelling "RESTART" and only
    // the value changes.
    ASSERT_TRUE(WritePrivateProfileStringW(u"sysconfig", u"restart", u"0", File()));
    ASSERT_TRUE(WritePrivateProfileStringW(u"SYSCONFIG", u"NewKey", u"中文", File()));
    ASSERT_TRUE(WritePrivateProfileStringW(u"DataBackup", u"Path", u"D:\\Backup", File()));
    std::string expected = sample;
    expected.replace(expected.find("RESTART=1"), 9, "RESTART=0");
    // "Twice=second" and its line end are 14 bytes, so the expected new entry comes right after
    // the section's last one and before the blank line, not after it.
    expected.replace(expected.find("Twice=second\r\n") + 14, 0, "NewKey=中文\r\n");
    // A section that doesn't exist yet goes to the end of the file, with no blank line before it.
    expected += "[DataBackup]\r\nPath=D:\\Backup\r\n";
    EXPECT_EQ(folder.Read("UserCfg/SysSetting.ini"), expected);

    // A null value deletes the key, and a null key deletes the whole section. With both additions
    // gone, only RESTART still differs from the sample.
    ASSERT_TRUE(WritePrivateProfileStringW(u"SYSCONFIG", u"newkey", nullptr, File()));
    ASSERT_TRUE(WritePrivateProfileStringW(u"databackup", nullptr, nullptr, File()));
    ASSERT_TRUE(WritePrivateProfileStringW(u"None", u"None", nullptr, File())) << "deleting what is not there";
    expected = sample;
    expected.replace(expected.find("RESTART=1"), 9, "RESTART=0");
    EXPECT_EQ(folder.Read("UserCfg/SysSetting.ini"), expected);
}

TEST_F(ProfileTest, SeveralWritesGoInOneReplacementOrNotAtAll)
{
    // The writes are applied in order: "Path" is first added and then overwritten by the later
    // value, and the null value deletes "Empty".
    ASSERT_TRUE(WritePrivateProfileStrings({{u"sysconfig", u"restart", u"0"},
                                            {u"DataBackup", u"Path", u"D:\\Backup"},
                                            {u"SYSCONFIG", u"Empty", nullptr},
                                            {u"DataBackup", u"Path", u"E:\\Later"}},
                                           File()));
    std::string expected = sample;
    expected.replace(expected.find("RESTART=1"), 9, "RESTART=0");
    expected.erase(expected.find("Empty=\r\n"), 8);
    expected += "[DataBackup]\r\nPath=E:\\Later\r\n";
    EXPECT_EQ(folder.Read("UserCfg/SysSetting.ini"), expected) << "in their order";

    // One refused write (a line break would add an entry) refuses them all.
    EXPECT_FALSE(WritePrivateProfileStrings({{u"SYSCONFIG", u"RESTART", u"1"}, {u"SYSCONFIG", u"Bad", u"a\nX=1"}},
                                            File()));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(WritePrivateProfileStrings({{nullptr, u"RESTART", u"1"}}, File()));
    // The first write of the refused group was valid on its own and would have set RESTART to 1.
    // The file still holds 0, so nothing of the group was applied.
    EXPECT_EQ(folder.Read("UserCfg/SysSetting.ini"), expected);
}

TEST_F(ProfileTest, WriteCreatesTheFileButNotItsFolder)
{
    // "usercfg" finds the existing "UserCfg", so the new file lands there and no second folder
    // appears.
    const CString file = folder.Path("usercfg\\UserInfo.ini");
    ASSERT_TRUE(WritePrivateProfileString(u"UserInfo", u"LASTUSER", u"admin", file));
    EXPECT_EQ(folder.Read("UserCfg/UserInfo.ini"), "[UserInfo]\r\nLASTUSER=admin\r\n");

    // A missing file is created but a missing folder is not: the write fails and leaves no folder
    // behind.
    EXPECT_FALSE(WritePrivateProfileString(u"A", u"B", u"C", folder.Path("NoFolder\\x.ini")));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(folder.Exists("NoFolder"));
}

TEST_F(ProfileTest, RefusesWritesThatWouldChangeOtherEntries)
{
    // Each text would be read back as something else. Key "RESTART=2" with value "x" would become
    // the line "RESTART=2=x", which is the key RESTART with the value "2=x".
    const struct {
        const char* name;
        const char16_t* app;
        const char16_t* key;
        const char16_t* value;
    } cases[] = {
        {"line break in value", u"SYSCONFIG", u"A", u"x\r\n[SYSCONFIG]\r\nRESTART=5"},
        {"line break in key", u"SYSCONFIG", u"A\nB", u"x"},
        {"equals sign in key", u"SYSCONFIG", u"RESTART=2", u"x"},
        {"bracket in section", u"A]B", u"A", u"x"},
        {"no section", nullptr, u"A", u"x"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(WritePrivateProfileStringW(c.app, c.key, c.value, File())) << c.name;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << c.name;
    }
    EXPECT_EQ(folder.Read("UserCfg/SysSetting.ini"), sample);
}

TEST_F(ProfileTest, ReadOnlyFileIsNotWritten)
{
    ::chmod(folder.Native("UserCfg/SysSetting.ini").c_str(), 0444);
    // The folder stays writable, so replacing the file by a rename would still be possible. The
    // read-only mode of the file itself has to stop the write.
    EXPECT_FALSE(WritePrivateProfileStringW(u"SYSCONFIG", u"RESTART", u"0", File()));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(folder.Read("UserCfg/SysSetting.ini"), sample);
}

TEST_F(ProfileTest, SectionWriteReplacesTheWholeSection)
{
    // The entries are separated by zeros, and the literal's own final zero supplies the second one
    // that ends the list. Old entries not in the list, such as LASTUSER, are gone afterwards.
    ASSERT_TRUE(WritePrivateProfileSectionW(u"userinfo", u"UserName=店主\0IsRemberPsw=1\0", File()));
    EXPECT_EQ(Read(u"UserInfo", u"LASTUSER", u"gone", File()), CString(u"gone"));
    EXPECT_EQ(Read(u"UserInfo", u"UserName", u"", File()), CString(u"店主"));
    EXPECT_EQ(GetPrivateProfileIntW(u"UserInfo", u"IsRemberPsw", 0, File()), 1u);
    EXPECT_EQ(Read(u"SYSCONFIG", u"RESTART", u"", File()), CString(u"1"));

    ASSERT_TRUE(WritePrivateProfileSectionW(u"AutoSync", u"On=1\0", File()));
    EXPECT_EQ(Read(u"AutoSync", u"On", u"", File()), CString(u"1"));
    // Null data removes the section, header included, as the list of names below shows.
    ASSERT_TRUE(WritePrivateProfileSectionW(u"AutoSync", nullptr, File()));
    char16_t names[256];
    // The inner call fills names before Items runs, because arguments are evaluated before the
    // function is entered.
    EXPECT_EQ(Items(names, GetPrivateProfileSectionNamesW(names, 256, File())), (std::vector<CString>{u"SYSCONFIG", u"UserInfo"}));
}

// Puts the low byte first, so U+4E2D becomes 2D 4E after the byte order mark FF FE.
std::string Utf16LeWithBom(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

TEST(ProfileEncoding, ReadsTheUsualEncodingsAndWritesUtf8)
{
    TestFolder folder;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"UTF-8", "[中文]\n键=值\n"},
        {"UTF-8 with BOM", "\xEF\xBB\xBF[中文]\n键=值\n"},
        {"code page 936", "[\xD6\xD0\xCE\xC4]\n\xBC\xFC=\xD6\xB5\n"},
        {"UTF-16LE with BOM", Utf16LeWithBom(u"[中文]\n键=值\n")},
    };
    // Each round overwrites the same file with another encoding of the same text.
    for (const auto& c : cases) {
        folder.Write("enc.ini", c.bytes);
        const CString file = folder.Path("enc.ini");
        EXPECT_EQ(Read(u"中文", u"键", u"", file), CString(u"值")) << c.name;
        ASSERT_TRUE(WritePrivateProfileStringW(u"中文", u"新", u"1", file)) << c.name;
        // The write converts the whole file, not just the new line, and drops any byte order mark.
        // The new entry ends in a bare "\n" like the lines already there.
        EXPECT_EQ(folder.Read("enc.ini"), "[中文]\n键=值\n新=1\n") << c.name;
    }
}

TEST(ProfileConcurrency, WritersInOneProcessLoseNothing)
{
    TestFolder folder;
    const CString file = folder.Path("busy.ini");
    std::vector<std::thread> writers;
    // Eight threads write ten keys each, from "kaa" to "khj", and no two keys are equal. A writer
    // that worked from an outdated copy of the file would drop another's key, leaving fewer than
    // 80.
    for (int t = 0; t < 8; ++t) {
        // The thread number is captured by value because the loop goes on changing it. The file
        // name may be a reference, as all threads are joined before it goes out of scope.
        writers.emplace_back([t, &file] {
            for (int i = 0; i < 10; ++i) {
                const CString key(std::u16string(u"k") + static_cast<char16_t>(u'a' + t) + static_cast<char16_t>(u'a' + i));
                WritePrivateProfileStringW(u"S", key, u"v", file);
            }
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    // 80 keys of 3 characters with their zeros and the closing one need 321 places, so the list
    // isn't cut.
    char16_t keys[4096];
    EXPECT_EQ(Items(keys, GetPrivateProfileStringW(u"S", nullptr, u"", keys, 4096, file)).size(), 80u);
}

} // namespace
