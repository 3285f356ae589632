/*
 * Checks that sealed bytes open again unchanged, and that altered blobs, keys readable by others
 * and foreign keys are refused. Every test owns a folder, and an environment variable sends the
 * key folder there, so a test starts with no key and its first sealing call creates one. That is
 * why the tests seal before they look at the key file or damage a blob. The last test goes through
 * the Windows-shaped calls, where the caller also passes entropy and frees the results.
 */
#include <platform/DataProtection.h>

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class DataProtectionTest : public ::testing::Test {
protected:
    // A failed stat gives 0, so a missing file cannot pass a comparison with 0600 or 0700.
    mode_t ModeOf(const std::string& name) const
    {
        struct stat st {};
        return ::stat(folder.Native(name).c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
    }
    TestFolder folder;
    // Must stay below folder: members are initialised in declaration order, and this initialiser
    // calls folder.Native.
    EnvironmentGuard config{"OXA_CONFIG_DIR", folder.Native("config")};
};

TEST_F(DataProtectionTest, RoundTripsAnyBytes)
{
    // The length 3 is needed because the literal starts with a zero byte and would otherwise
    // become an empty string.
    const std::string plains[] = {"", "secret", std::string("\0\x01\xFF", 3), "店主的密码", std::string(100000, 'x')};
    for (const std::string& plain : plains) {
        std::string blob, back;
        ASSERT_TRUE(platform::ProtectUserData(plain, blob)) << plain.size();
        // A blob is 29 bytes longer than its text, so "secret" gives 35 bytes and the empty string
        // 29.
        EXPECT_EQ(blob.size(), plain.size() + 1 + 12 + 16);
        EXPECT_EQ(blob.find("secret"), std::string::npos);
        ASSERT_TRUE(platform::UnprotectUserData(blob, back)) << plain.size();
        EXPECT_EQ(back, plain);
    }
    std::string first, second;
    ASSERT_TRUE(platform::ProtectUserData("same", first));
    ASSERT_TRUE(platform::ProtectUserData("same", second));
    EXPECT_NE(first, second) << "each blob has its own nonce";
}

TEST_F(DataProtectionTest, KeyFileIsTheUsersAlone)
{
    std::string blob;
    ASSERT_TRUE(platform::ProtectUserData("x", blob));
    EXPECT_EQ(ModeOf("config"), 0700u);
    EXPECT_EQ(ModeOf("config/userdata.key"), 0600u);
    EXPECT_EQ(folder.Read("config/userdata.key").size(), 32u);

    // A key others could read is not used.
    ::chmod(folder.Native("config/userdata.key").c_str(), 0644);
    std::string plain;
    EXPECT_FALSE(platform::UnprotectUserData(blob, plain));
    // Sealing is refused too; it does not quietly replace the key.
    EXPECT_FALSE(platform::ProtectUserData("x", blob));
}

TEST_F(DataProtectionTest, ChangedBlobsFail)
{
    std::string blob, plain;
    ASSERT_TRUE(platform::ProtectUserData("password", blob));
    const struct {
        const char* name;
        // For the 8 bytes of "password" the blob has 37: version at 0, nonce 1 to 12, cipher text
        // 13 to 20, tag 21 to 36.
        std::size_t at;
    } flips[] = {{"version", 0}, {"nonce", 5}, {"cipher text", 14}, {"tag", blob.size() - 1}};
    for (const auto& flip : flips) {
        std::string changed = blob;
        changed[flip.at] = static_cast<char>(changed[flip.at] ^ 0x01);
        EXPECT_FALSE(platform::UnprotectUserData(changed, plain)) << flip.name;
    }
    EXPECT_FALSE(platform::UnprotectUserData(blob.substr(0, blob.size() - 1), plain)) << "cut";
    EXPECT_FALSE(platform::UnprotectUserData(blob.substr(0, 20), plain)) << "too short";
    EXPECT_FALSE(platform::UnprotectUserData("", plain)) << "empty";
}

TEST_F(DataProtectionTest, AnotherUsersKeyFails)
{
    std::string blob, plain;
    ASSERT_TRUE(platform::ProtectUserData("password", blob));
    EnvironmentGuard other("OXA_CONFIG_DIR", folder.Native("other"));
    EXPECT_FALSE(platform::UnprotectUserData(blob, plain)) << "no key there";
    std::string otherBlob;
    // Sealing here creates a key in the other folder, so the next failure comes from a wrong key
    // and no longer from a missing one.
    ASSERT_TRUE(platform::ProtectUserData("y", otherBlob));
    EXPECT_FALSE(platform::UnprotectUserData(blob, plain)) << "a different key";
}

TEST_F(DataProtectionTest, WindowsShapesWithEntropy)
{
    std::string secret = "sms account";
    std::string salt = "salt";
    DATA_BLOB in{static_cast<DWORD>(secret.size()), reinterpret_cast<BYTE*>(secret.data())};
    DATA_BLOB entropy{static_cast<DWORD>(salt.size()), reinterpret_cast<BYTE*>(salt.data())};
    DATA_BLOB sealed;
    ASSERT_TRUE(CryptProtectData(&in, u"description", &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &sealed));

    DATA_BLOB out;
    // Starts as a non-null pointer so that the null check below proves the call wrote to it.
    LPWSTR description = reinterpret_cast<LPWSTR>(&out);
    EXPECT_FALSE(CryptUnprotectData(&sealed, nullptr, nullptr, nullptr, nullptr, 0, &out)) << "entropy missing";
    ASSERT_TRUE(CryptUnprotectData(&sealed, &description, &entropy, nullptr, nullptr, 0, &out));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.pbData), out.cbData), secret);
    EXPECT_EQ(description, nullptr);
    // LocalFree returns null on success; the caller owns both output buffers.
    EXPECT_EQ(LocalFree(out.pbData), nullptr);
    EXPECT_EQ(LocalFree(sealed.pbData), nullptr);
}

} // namespace
