/*
 * Checks CMD5Checksum against known digests of byte buffers, then uses the buffer form as the
 * measure for the file form.
 */
#include "FrameworkTestSupport.h"

#include <platform/kits/MD5Checksum.h>

#include <gtest/gtest.h>

namespace {

CString Md5(const std::string& bytes)
{
    return CMD5Checksum::GetMD5(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
}

TEST(MD5ChecksumTest, KnownDigestsOfBytes)
{
    struct Row {
        const char* name;
        std::string bytes;
        CString digest;
    } const rows[] = {
        {"nothing", "", u"d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "abc", u"900150983cd24fb0d6963f7d28e17f72"},
        {"ABC", "ABC", u"902fbdd2b1df0c4f70b4a5d23525e932"},
        {"two blocks", "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         u"57edf4a22be3c955ac49da2e2107b67a"},
        {"zero byte inside", std::string("a\0b", 3), u"70350f6027bce3713f6b76473084309b"},
    };
    // The 80-byte row does not fit in one 64-byte MD5 block, and the row with a zero byte shows
    // that the length counts, not a terminator.
    for (const Row& row : rows)
        EXPECT_EQ(Md5(row.bytes), row.digest) << row.name;
    // Null with length 0 is the empty message and has a digest; null with a length gives an empty
    // string.
    EXPECT_EQ(CMD5Checksum::GetMD5(nullptr, 0), CString(u"d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(CMD5Checksum::GetMD5(nullptr, 5), CString());
}

TEST(MD5ChecksumTest, FileDigestIsThatOfItsContent)
{
    oxa::test::ScratchFolder folder;
    std::string content;
    for (int i = 0; i < 200000; ++i)
        content += static_cast<char>(i * 7);  // more than one read
    folder.Write("big.bin", content);
    folder.Write("empty.bin", "");
    EXPECT_EQ(CMD5Checksum::GetMD5(folder.Path("big.bin")), Md5(content));
    EXPECT_EQ(CMD5Checksum::GetMD5(folder.Path("empty.bin")), Md5(""));
    // A file that cannot be read gives an empty string, which tells it apart from an empty file
    // and its d41d8cd9... digest.
    EXPECT_EQ(CMD5Checksum::GetMD5(folder.Path("missing.bin")), CString());
    EXPECT_EQ(CMD5Checksum::GetMD5(folder.Path()), CString()) << "a folder";
}

} // namespace
