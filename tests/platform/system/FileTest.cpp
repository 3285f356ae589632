/*
 * Exercises CFile on raw bytes and CStdioFile on lines of text, checking both what the calls
 * return and what ends up on disk. The open flags decide the line ends and the encoding: code page
 * 936 unless the UTF-8 flag is set. Line reading, raw reads and writes share a single file
 * position, so they can be mixed. A file is closed or destroyed before its written content is
 * compared.
 */
#include <platform/File.h>

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const std::string gbkChinese = "\xD6\xD0\xCE\xC4";  // 中文 in code page 936

TEST(CFile, RoundTripWithSeeks)
{
    TestFolder folder;
    CFile file;
    ASSERT_TRUE(file.Open(folder.Path("data.bin"), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary));
    // Five letters, a zero byte and five letters make 11, so "world" starts at offset 6.
    EXPECT_TRUE(file.Write("hello\0world", 11));
    EXPECT_EQ(file.GetLength(), 11u);
    EXPECT_EQ(file.GetPosition(), 11u);

    file.SeekToBegin();
    char buffer[32] = {};
    EXPECT_EQ(file.Read(buffer, 5), 5u);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    // Five back from the end: 11 - 5 = 6.
    EXPECT_EQ(file.Seek(-5, CFile::end), 6u);
    // Asking for more than is left is no error; the count returned is what was really read.
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 5u);
    EXPECT_EQ(std::string(buffer, 5), "world");
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);  // at the end

    // A seek to before the start returns the all-ones value and leaves the position where it was.
    EXPECT_EQ(file.Seek(-1, CFile::begin), static_cast<ULONGLONG>(-1));
    EXPECT_EQ(file.GetPosition(), 11u);
    // Shortens the file while the position, 11, lies beyond the new end.
    EXPECT_TRUE(file.SetLength(5));
    EXPECT_EQ(file.SeekToEnd(), 5u);
    EXPECT_EQ(file.GetFileName(), CString(u"data.bin"));
    file.Close();
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    EXPECT_EQ(folder.Read("data.bin"), "hello");
    // After Close, reads and writes report failure through their results.
    EXPECT_EQ(file.Read(buffer, 1), 0u);
    EXPECT_FALSE(file.Write("x", 1));
}

TEST(CFile, OpenModes)
{
    TestFolder folder;
    folder.Write("keep.txt", "keep");
    folder.Write("locked.txt", "locked");
    folder.MakeFolder("sub");
    ::chmod(folder.Native("locked.txt").c_str(), 0444);

    // The rows run in order on the same files: the no-truncate row must see "keep" before the last
    // row empties that file.
    const struct {
        const char* name;
        const char* file;
        UINT flags;
        DWORD error;  // ERROR_SUCCESS: opens
        // Compared only when the open fails, so the 0 in the succeeding rows is never checked.
        int cause;
        const char* onDisk;  // the file whose content is checked afterwards, if any
        const char* content;
    } cases[] = {
        {"missing without create", "none.txt", CFile::modeRead, ERROR_FILE_NOT_FOUND, CFileException::fileNotFound, nullptr, nullptr},
        {"missing folder", "none\\x.txt", CFile::modeCreate | CFile::modeWrite, ERROR_PATH_NOT_FOUND, CFileException::badPath, nullptr, nullptr},
        {"folder", "sub", CFile::modeRead, ERROR_ACCESS_DENIED, CFileException::accessDenied, nullptr, nullptr},
        {"read-only for writing", "locked.txt", CFile::modeWrite, ERROR_ACCESS_DENIED, CFileException::accessDenied, "locked.txt", "locked"},
        {"read-only for reading", "LOCKED.TXT", CFile::modeRead | CFile::shareDenyWrite, ERROR_SUCCESS, 0, "locked.txt", "locked"},
        {"create keeps with no-truncate", "KEEP.txt", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, ERROR_SUCCESS, 0, "keep.txt", "keep"},
        {"create empties", "keep.txt", CFile::modeCreate | CFile::modeWrite, ERROR_SUCCESS, 0, "keep.txt", ""},
    };
    for (const auto& c : cases) {
        CFile file;
        CFileException error;
        const BOOL opened = file.Open(folder.Path(c.file), c.flags, &error);
        EXPECT_EQ(opened != FALSE, c.error == ERROR_SUCCESS) << c.name;
        if (!opened) {
            EXPECT_EQ(static_cast<DWORD>(error.m_lOsError), c.error) << c.name;
            EXPECT_EQ(error.m_cause, c.cause) << c.name;
        }
        // Also runs for files that did not open, and comes before the content on disk is read.
        file.Close();
        if (c.onDisk) {
            EXPECT_EQ(folder.Read(c.onDisk), c.content) << c.name;
        }
    }

    CFile reader(folder.Path("locked.txt"), CFile::modeRead);
    EXPECT_TRUE(reader.IsOpen());
    EXPECT_FALSE(reader.Write("x", 1));
}

TEST(CStdioFile, ReadsLinesInCodePage936)
{
    TestFolder folder;
    // Four lines result: the blank one counts as a successful read of an empty string, and the
    // last one is delivered though no line end follows it.
    folder.Write("list.txt", "port=5168\r\n" + gbkChinese + "\r\n\r\nlast line without end");
    CStdioFile file;
    ASSERT_TRUE(file.Open(folder.Path("LIST.TXT"), CFile::modeRead | CFile::typeText));
    std::vector<CString> lines;
    CString line;
    while (file.ReadString(line))
        lines.push_back(line);
    const std::vector<CString> expected = {u"port=5168", u"中文", u"", u"last line without end"};
    EXPECT_EQ(lines, expected);
    EXPECT_FALSE(file.ReadString(line));
    // A failed read clears the string, so the previous line cannot be taken for a new one.
    EXPECT_TRUE(line.IsEmpty());
}

TEST(CStdioFile, Utf8FlagDecodesUtf8AndSkipsTheBom)
{
    TestFolder folder;
    folder.Write("utf8.txt", "\xEF\xBB\xBF" "中文\nsecond\n");
    CStdioFile file(folder.Path("utf8.txt"), CFile::modeRead | CFile::typeUtf8);
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    // A byte order mark left in the text would be an extra character here and break the
    // comparison.
    EXPECT_EQ(line, CString(u"中文"));
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, CString(u"second"));
    EXPECT_FALSE(file.ReadString(line));
}

TEST(CStdioFile, WritesTextModeLineEnds)
{
    TestFolder folder;
    {
        // The braces end the file's life before its content is read. In text mode "\n" is written
        // as "\r\n", while an existing "\r\n" stays as it is and does not become "\r\r\n".
        CStdioFile file(folder.Path("text.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        EXPECT_TRUE(file.WriteString(u"中文\n"));
        EXPECT_TRUE(file.WriteString(u"already\r\n"));
    }
    EXPECT_EQ(folder.Read("text.txt"), gbkChinese + "\r\nalready\r\n");
    {
        // Binary mode leaves "\n" alone, and the UTF-8 flag writes the characters without a byte
        // order mark in front.
        CStdioFile file(folder.Path("binary.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary | CFile::typeUtf8);
        EXPECT_TRUE(file.WriteString(u"中文\n"));
    }
    EXPECT_EQ(folder.Read("binary.txt"), "中文\n");
}

TEST(CStdioFile, ReadAheadDoesNotMoveTheCallersPosition)
{
    TestFolder folder;
    folder.Write("mix.txt", "one\ntwo\nthree\n");
    CStdioFile file;
    ASSERT_TRUE(file.Open(folder.Path("mix.txt"), CFile::modeReadWrite | CFile::typeBinary));
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    // "one\n" is 4 bytes. However much was fetched from disk to find the line end, the position
    // reported is just behind that line.
    EXPECT_EQ(file.GetPosition(), 4u);
    char bytes[3];
    EXPECT_EQ(file.Read(bytes, 3), 3u);
    EXPECT_EQ(std::string(bytes, 3), "two");
    // The raw read moved the position from 4 to 7, so "!" replaces the line end at 7 and the next
    // line starts at 8. Text fetched before the write must not supply that line from a wrong
    // place.
    EXPECT_TRUE(file.Write("!", 1));  // lands right after "two"
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, CString(u"three"));
    file.Close();
    EXPECT_EQ(folder.Read("mix.txt"), "one\ntwo!three\n");
}

} // namespace
