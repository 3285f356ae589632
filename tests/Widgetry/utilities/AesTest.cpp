/*
 * Checks AES-128 in CBC mode at two levels: the text functions of CVantorWTS and the byte
 * functions of CVantorAES. On the text side a string becomes GBK bytes, is padded and encrypted,
 * and leaves as Base64, percent-encoded on request; decryption goes the other way. On the byte
 * side init has to supply a 16-byte key and a vector before encrypt or decrypt does any work.
 * Refused input shows as an empty text or a length of 0.
 */
#include <Widgetry/VantorAES.h>
#include <Widgetry/VantorWTS.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Sixteen ASCII characters are sixteen GBK bytes, so key and vector fill one AES block exactly and
// need no zero filling.
const CString kKey(u"1234567890abcdef");
const CString kIv(u"fedcba0987654321");

} // namespace

// Expected texts computed independently with
//   openssl enc -aes-128-cbc -K <hex of key> -iv <hex of iv> -base64 -A
// on the GBK bytes of the plain text (openssl pads with PKCS#7 as well).
TEST(AesText, MatchesAnIndependentImplementation)
{
    struct Row { const char* name; CString plain; CString key; const char16_t* cipher; };
    const Row rows[] = {
        {"short text", u"Hello, AES!", kKey, u"nmZnI7wC+ZuCs8cuoW3ruw=="},
        {"empty text is one padding block", u"", kKey, u"5rwfzz3rZLRvhV3MSviqXQ=="},
        {"whole block gains a padding block", u"0123456789ABCDEF", kKey,
         u"KqBWsq7l6Nuaki5FKNCDR+dSghs5d09SYIPXjhg4X90="},
        {"10-character key is filled with zero bytes", u"Hello, AES!", u"shortkey10", u"IiUtU7nDW+exLMlQDggFQw=="},
        {"Chinese text as GBK bytes", u"中文abc", kKey, u"RTff47LnLCd4AGI0LUIRhg=="},
    };
    // One object serves all rows, so a key or chain state left over from an earlier row would
    // spoil a later one.
    CVantorWTS wts;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(wts.AESEncryption(row.plain, row.key, kIv, 0), row.cipher);
        EXPECT_EQ(wts.AESDecryption(row.cipher, row.key, kIv), row.plain);
    }
}

TEST(AesText, LengthsAndDeterminism)
{
    CVantorWTS wts;
    const CString block = wts.AESEncryption(u"0123456789abcdef", kKey, kIv, 0);
    // 16 bytes gain a full padding block and become 32. Base64 turns these into 11 groups of 4
    // characters, 44 in all, the last group holding 2 bytes and one "=".
    EXPECT_EQ(block.GetLength(), 44);
    EXPECT_EQ(block.Right(1), u"=");
    // Empty text still gives one block of 16 bytes: 6 groups, 24 characters.
    EXPECT_EQ(wts.AESEncryption(u"", kKey, kIv, 0).GetLength(), 24);
    EXPECT_EQ(wts.AESEncryption(u"0123456789abcdef", kKey, kIv, 0), block) << "the chain restarts at the vector";
    EXPECT_EQ(wts.AESDecryption(wts.AESEncryption(u"密码：abc123", kKey, kIv, 0), kKey, kIv), u"密码：abc123");
}

TEST(AesText, KeyAndVectorOfAtMostSixteenCharacters)
{
    CVantorWTS wts;
    const CString seventeen(u"1234567890abcdefg");
    const CString cipher = wts.AESEncryption(u"text", kKey, kIv, 0);
    EXPECT_EQ(wts.AESEncryption(u"text", seventeen, kIv, 0), u"");
    EXPECT_EQ(wts.AESEncryption(u"text", kKey, seventeen, 0), u"");
    EXPECT_EQ(wts.AESDecryption(cipher, seventeen, kIv), u"");
    EXPECT_EQ(wts.AESDecryption(cipher, kKey, seventeen), u"");
    // Sixteen Chinese characters are accepted; only their first 16 bytes key the cipher.
    const CString chineseKey(u"一二三四五六七八九十一二三四五六");
    // Each of these characters takes two bytes in GBK, so these eight make the same 16 bytes as
    // the first half of the sixteen-character key.
    const CString sameBytes(u"一二三四五六七八");
    const CString viaChinese = wts.AESEncryption(u"text", chineseKey, kIv, 0);
    EXPECT_FALSE(viaChinese.IsEmpty());
    EXPECT_EQ(viaChinese, wts.AESEncryption(u"text", sameBytes, kIv, 0));
}

TEST(AesText, UrlFlagPercentEncodesTheBase64)
{
    CVantorWTS wts;
    const CString plain = wts.AESEncryption(u"0123456789ABCDEF", kKey, kIv, 0);
    const CString url = wts.AESEncryption(u"0123456789ABCDEF", kKey, kIv, 1);
    EXPECT_EQ(url, u"KqBWsq7l6Nuaki5FKNCDR%2BdSghs5d09SYIPXjhg4X90%3D");
    EXPECT_EQ(url.FindOneOf(u"+/="), -1);
    // The percent groups must be undone before decryption, which expects plain Base64.
    EXPECT_EQ(wts.AESDecryption(wts.UrlDecode(CStringA(url)), kKey, kIv), u"0123456789ABCDEF");
    EXPECT_EQ(wts.AESDecryption(plain, kKey, kIv), u"0123456789ABCDEF");
}

TEST(AesText, ShortOrBrokenCipherGivesEmptyText)
{
    CVantorWTS wts;
    EXPECT_EQ(wts.AESDecryption(u"", kKey, kIv), u"");
    // "QUJD" is valid Base64 but decodes to just the 3 bytes "ABC".
    EXPECT_EQ(wts.AESDecryption(u"QUJD", kKey, kIv), u"") << "fewer than 16 bytes";
}

TEST(VantorAES, CipherLengths)
{
    CVantorAES aes;
    struct Row { int plain; int cipher; };
    // The length is (plain / 16 + 1) * 16 with whole-number division: 15 gives 16, while 16 gives
    // 32 because a full block gains a whole padding block.
    const Row rows[] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.plain);
        EXPECT_EQ(aes.getCipherLen(row.plain), row.cipher);
    }
}

// A CBC prefix is the cipher of the plain prefix, so cutting the padding block
// off leaves a cipher whose last block ends in a byte of our choice.
TEST(VantorAES, PaddingCountReadFromTheLastBlock)
{
    // Fifteen characters and the closing zero fill the array exactly.
    const BYTE key[16] = "key of 16 bytes";
    const BYTE iv[16] = {1, 2, 3};
    struct Row { const char* name; BYTE lastByte; int length; };
    // The result is 32 less the count, with the count capped at 16: 3 leaves 29, and 0xFF leaves
    // 16.
    const Row rows[] = {
        {"count 0 keeps the whole block", 0x00, 32},
        {"count 3", 0x03, 29},
        {"count 16 drops the block", 0x10, 16},
        {"count above 16 drops the block, never more", 0xFF, 16},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CVantorAES aes;
        aes.init(key, 16, iv);
        BYTE plain[32];
        for (int i = 0; i < 32; ++i)
            plain[i] = static_cast<BYTE>('a' + i % 26);
        plain[31] = row.lastByte;
        std::vector<BYTE> cipher(static_cast<std::size_t>(aes.getCipherLen(32)));
        // The 32 plain bytes become 48 with padding. Passing only 32 of them to decrypt drops the
        // real padding block, so plain[31] is read as the count.
        ASSERT_EQ(aes.encrypt(plain, 32, cipher.data()), 48);

        // The 0xEE filling shows whether decrypt writes beyond the length it returns.
        std::vector<BYTE> out(32, 0xEE);
        const int length = aes.decrypt(cipher.data(), 32, out.data());
        EXPECT_EQ(length, row.length);
        EXPECT_EQ(std::memcmp(out.data(), plain, static_cast<std::size_t>(length)), 0);
        for (int i = length; i < 32; ++i)
            EXPECT_EQ(out[static_cast<std::size_t>(i)], 0xEE) << "byte " << i << " written past the result";
    }
}

TEST(VantorAES, UnkeyedOrShortInputDoesNothing)
{
    const BYTE key[16] = {};
    const BYTE iv[16] = {};
    BYTE out[32] = {};
    CVantorAES unkeyed;
    EXPECT_EQ(unkeyed.encrypt(key, 16, out), 0);
    CVantorAES badLength;
    // A 10-byte key is refused at this level, so the object stays unkeyed and encrypt returns 0.
    badLength.init(key, 10, iv);
    EXPECT_EQ(badLength.encrypt(key, 16, out), 0);
    CVantorAES aes;
    aes.init(key, 16, iv);
    EXPECT_EQ(aes.decrypt(key, 15, out), 0);
    EXPECT_EQ(aes.decrypt(key, -5, out), 0);
}
