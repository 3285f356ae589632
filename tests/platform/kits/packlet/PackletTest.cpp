// The zip kit: a file into an archive and back byte for byte, and archives that
// must extract nothing (entries with folders, ways up, links, damage).
#include <platform/kits/Packlet.h>

#include <platform/CodePage.h>
#include <platform/Paths.h>

#include <ByteFiles.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using oxa::test::PatternBytes;
// Packs files with PackletCompress, unpacks them with PackletExtract and compares bytes and folder
// contents, where a result of 0 means failure. Each test works in a temporary folder of its own.
// Archives that the kit is expected to refuse are built by MakeArchive with libzip directly, or
// made by changing the bytes of a good one. After a refusal the tests check the folder as well as
// the result, so a partly written or overwritten file is noticed.
const auto& ReadAll = oxa::test::ReadFileBytes;


// Replaces what the file held. The temporary stream is closed when the statement ends, so the
// bytes can be read back at once.
void WriteAll(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

CString Text(const fs::path& path)
{
    return platform::FromNativePath(path.string());
}

struct Entry {
    std::string name;
    std::string bytes;
    unsigned mode = 0; // a Unix mode for the external attributes, 0: none set
};

// Writes the entries in the order given, with their names unchanged, which allows names such as
// "../a.db". It returns void because the ASSERT macros need that; a failed one leaves this
// function but not the calling test.
void MakeArchive(const fs::path& path, const std::vector<Entry>& entries)
{
    int error = 0;
    zip_t* zip = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const Entry& entry : entries) {
        zip_int64_t index = -1;
        // A name ending in "/" becomes a folder entry, and its bytes are not used.
        if (!entry.name.empty() && entry.name.back() == '/') {
            index = zip_dir_add(zip, entry.name.c_str(), 0);
        } else {
            // The 0 at the end means libzip neither frees nor copies the buffer. It reads the
            // bytes in zip_close, so the entries must live until then.
            zip_source_t* source = zip_source_buffer(zip, entry.bytes.data(), entry.bytes.size(), 0);
            index = zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        }
        ASSERT_GE(index, 0) << entry.name;
        // System 3 is Unix, whose mode sits in the upper 16 bits of the attributes. For a link,
        // S_IFLNK | 0777 is 0xA1FF, stored as 0xA1FF0000.
        if (entry.mode != 0)
            zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, 3, entry.mode << 16);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

class PackletTest : public ::testing::Test {
  protected:
    fs::path Dir() const { return fs::path(m_dir.path().toStdString()); }
    // Lists subfolders as well as files. The names are sorted because a directory iterator
    // promises no order.
    std::vector<std::string> FilesIn(const fs::path& folder) const
    {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(folder))
            names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Deletes the folder and what is in it when the test ends.
    QTemporaryDir m_dir;
};

TEST_F(PackletTest, CompressedFileExtractsByteForByteUnderItsOwnName)
{
    const std::string bytes = PatternBytes(300000);
    WriteAll(Dir() / "backup.db", bytes);
    // A separate folder keeps the extracted file apart from its source, which has the same name.
    fs::create_directory(Dir() / "out");
    const fs::path zip = Dir() / "data_1.zip";
    ASSERT_NE(PackletCompress(Text(Dir() / "backup.db"), Text(zip)), 0);

    std::vector<PackletEntry> entries;
    ASSERT_TRUE(PackletListEntries(Text(zip), entries));
    ASSERT_EQ(entries.size(), 1u);
    // The entry carries the bare file name, without the folder it came from.
    EXPECT_EQ(entries[0].strName, CString(u"backup.db"));
    EXPECT_EQ(entries[0].nSize, bytes.size());
    EXPECT_TRUE(entries[0].bRegular);

    // The narrow forms take the paths in the ANSI code page, a trailing "\" allowed.
    const std::string folder = (Dir() / "out").string() + "\\";
    ASSERT_NE(PackletExtract(zip.string().c_str(), folder.c_str()), 0);
    EXPECT_EQ(ReadAll(Dir() / "out" / "backup.db"), bytes);
    // Nothing besides the file itself may be left, such as a temporary one.
    EXPECT_EQ(FilesIn(Dir() / "out"), std::vector<std::string>{"backup.db"});
}

TEST_F(PackletTest, NarrowPathsAreReadInTheAnsiCodePage)
{
    const fs::path folder = Dir() / platform::WideToUtf8(u"云盘备份");
    fs::create_directory(folder);
    std::ofstream(folder / platform::WideToUtf8(u"门店.db"), std::ios::binary) << "store";
    // The native path goes to UTF-16 through Text and then to code page 936, so the Chinese names
    // reach the narrow calls as bytes of that page.
    const std::string source = platform::ToBytes(Text(folder / platform::WideToUtf8(u"门店.db")).str(), 936);
    const std::string zip = platform::ToBytes(Text(folder / "a.zip").str(), 936);
    // The output is the folder above the source's, so finding the file there shows that its name
    // came through the archive.
    const std::string out = platform::ToBytes(Text(Dir()).str(), 936);
    ASSERT_NE(PackletCompress(source.c_str(), zip.c_str()), 0);
    ASSERT_NE(PackletExtract(zip.c_str(), out.c_str()), 0);
    EXPECT_EQ(ReadAll(Dir() / platform::WideToUtf8(u"门店.db")), "store");
}

TEST_F(PackletTest, FailedCompressionKeepsTheEarlierArchive)
{
    const fs::path zip = Dir() / "old.zip";
    // The old content needn't be a real archive; what counts is that its bytes are still there
    // afterwards.
    WriteAll(zip, "earlier");
    EXPECT_EQ(PackletCompress(Text(Dir() / "missing.db"), Text(zip)), 0);
    EXPECT_EQ(ReadAll(zip), "earlier");
    EXPECT_EQ(FilesIn(Dir()), std::vector<std::string>{"old.zip"});
}

TEST_F(PackletTest, UntrustedArchivesExtractNothing)
{
    const std::string good = PatternBytes(70000);
    struct Case {
        const char* what;
        std::vector<Entry> entries;
    };
    // The list mixes bad names, a folder entry and a link, whose bytes are its target. In the
    // folder case a.db alone would be fine, but one refused entry must stop the whole archive.
    const std::vector<Case> cases = {
        {"an entry in a folder", {{"sub/a.db", good}}},
        {"an entry that goes up", {{"../a.db", good}}},
        {"an entry from the root", {{"/tmp/a.db", good}}},
        {"a backslash path", {{"..\\a.db", good}}},
        {"a folder entry beside a file", {{"a.db", good}, {"dir/", ""}}},
        {"a link", {{"a.db", "/etc/passwd", S_IFLNK | 0777}}},
        {"no entry at all", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path zip = Dir() / "case.zip";
        MakeArchive(zip, c.entries);
        const fs::path out = Dir() / "out";
        // Starting with an empty folder keeps one case's files from being counted in the next.
        fs::remove_all(out);
        fs::create_directory(out);
        EXPECT_EQ(PackletExtract(Text(zip), Text(out)), 0);
        EXPECT_TRUE(FilesIn(out).empty());
        // From "out", the name "../a.db" would lead to this place.
        EXPECT_FALSE(fs::exists(Dir() / "a.db"));
    }
}

TEST_F(PackletTest, DamagedArchivesExtractNothingAndKeepTheExistingFile)
{
    const fs::path source = Dir() / "a.db";
    WriteAll(source, PatternBytes(200000));
    const fs::path zip = Dir() / "good.zip";
    ASSERT_NE(PackletCompress(Text(source), Text(zip)), 0);
    const std::string archive = ReadAll(zip);

    std::string flipped = archive;
    // XOR with a value other than zero is certain to change the byte, and the archive keeps its
    // length.
    flipped[archive.size() / 2] ^= 0x5A;
    // A zip without a comment ends in a 22-byte end record, so cutting 40 bytes removes that
    // record and some of what stands before it.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a flipped byte", flipped},
        {"a cut file", archive.substr(0, archive.size() - 40)},
        {"half the file", archive.substr(0, archive.size() / 2)},
        {"no zip", "plain text, no archive"},
        {"empty", ""},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        const fs::path bad = Dir() / "bad.zip";
        WriteAll(bad, bytes);
        const fs::path out = Dir() / "out";
        fs::remove_all(out);
        fs::create_directory(out);
        // The file has the same name as the entry, so extracting straight over it would destroy it
        // before the damage was noticed.
        WriteAll(out / "a.db", "existing");
        EXPECT_EQ(PackletExtract(Text(bad), Text(out)), 0);
        EXPECT_EQ(ReadAll(out / "a.db"), "existing");
        // No half-written file may remain beside the old one.
        EXPECT_EQ(FilesIn(out), std::vector<std::string>{"a.db"});
    }
}

TEST_F(PackletTest, ListingNamesEveryEntryAndRefusesANonArchive)
{
    const fs::path zip = Dir() / "two.zip";
    // Unlike extraction, listing accepts folders and entries inside them, and it keeps the
    // archive's order.
    MakeArchive(zip, {{"a.db", "12345"}, {"sub/", ""}, {"sub/b.txt", "x"}});
    std::vector<PackletEntry> entries;
    ASSERT_TRUE(PackletListEntries(Text(zip), entries));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].strName, CString(u"a.db"));
    EXPECT_EQ(entries[0].nSize, 5u);
    EXPECT_TRUE(entries[0].bRegular);
    EXPECT_FALSE(entries[1].bRegular);
    EXPECT_EQ(entries[2].strName, CString(u"sub/b.txt"));

    WriteAll(Dir() / "no.zip", "nothing");
    // The vector still holds three entries from the good archive, and the failed call has to empty
    // it.
    EXPECT_FALSE(PackletListEntries(Text(Dir() / "no.zip"), entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(PackletListEntries(Text(Dir() / "missing.zip"), entries));
}

} // namespace
