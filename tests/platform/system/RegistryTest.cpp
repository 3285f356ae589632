/*
 * Checks the registry calls, whose data is kept in a file registry.ini below the folder named by
 * OXA_CONFIG_DIR. The fixture points that variable at a scratch folder. The tests then go through
 * open or create, set, query and close, and compare error codes as well as data. SetText and
 * QueryText hide the casts and byte counts for text values.
 */
#include <platform/Registry.h>

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class RegistryTest : public ::testing::Test {
protected:
    // The order of these two members matters: the guard's initial value uses the folder, so the
    // folder must come first. At the end the variable is restored before the folder is deleted.
    TestFolder folder;
    EnvironmentGuard config{"OXA_CONFIG_DIR", folder.Native("config")};
};

// The size is in bytes and includes the terminating zero, so "abc" is passed as 8.
LONG SetText(HKEY key, LPCWSTR name, const CString& text)
{
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                          static_cast<DWORD>((text.GetLength() + 1) * sizeof(char16_t)));
}

CString QueryText(HKEY key, LPCWSTR name)
{
    char16_t buffer[MAX_PATH] = {};
    DWORD size = sizeof buffer;
    DWORD type = REG_NONE;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS || type != REG_SZ)
        return u"<none>";
    return CString(buffer);
}

TEST_F(RegistryTest, BackupPathRoundTrip)
{
    // The system's way: open, create when the open reports no such key, set, close.
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\OxaMainData", 0, KEY_ALL_ACCESS, &key), ERROR_FILE_NOT_FOUND);
    // A failed open leaves no handle behind.
    EXPECT_EQ(key, nullptr);
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\OxaMainData", 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    // The doubled backslash is part of the value and must come back unchanged: the registry treats
    // it as text, not as a path to tidy.
    const CString path = u"D:\\\\TlmsDataBackup\\data_20240516.bak";
    EXPECT_EQ(SetText(key, u"path", path), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"software\\OXAMAINDATA", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(QueryText(key, u"PATH"), path);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // The number of a closed handle isn't accepted again, so a second close reports an error.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

    EXPECT_TRUE(folder.Exists("config/registry.ini"));
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, u"Software\\OxaMainData", &key), ERROR_SUCCESS);
    EXPECT_EQ(QueryText(key, u"path"), path);
    RegCloseKey(key);
    // The keys above a created key exist too.
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, u"Software", &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(RegistryTest, TextsKeepBlanksQuotesAndChinese)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, u"Software\\Test", &key), ERROR_SUCCESS);
    // These texts hold characters with a meaning in an INI file, such as outer blanks, quotes, a
    // semicolon and brackets. Each replaces the one before under the same name.
    const CString texts[] = {u"", u"  blanks  ", u"\"quoted\"", u"中文 ; [x] = y", u"sz:\"tricky\""};
    for (const CString& text : texts) {
        ASSERT_EQ(SetText(key, u"v", text), ERROR_SUCCESS) << text.GetLength();
        EXPECT_EQ(QueryText(key, u"v"), text);
    }
    // A null name and an empty name both mean the key's default value.
    EXPECT_EQ(SetText(key, nullptr, u"default"), ERROR_SUCCESS);
    EXPECT_EQ(QueryText(key, u""), CString(u"default"));
    // A line break in a text or an equals sign in a value name is refused, since neither fits into
    // one "name=value" line.
    EXPECT_EQ(SetText(key, u"v", u"two\r\nlines"), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(SetText(key, u"a=b", u"x"), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

TEST_F(RegistryTest, SizesAndDwords)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, u"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings", &key), ERROR_SUCCESS);
    const DWORD one = 1;
    ASSERT_EQ(RegSetValueExW(key, u"GlobalUserOffline", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_SUCCESS);
    DWORD value = 0, type = 0, size = sizeof value;
    ASSERT_EQ(RegQueryValueExW(key, u"GlobalUserOffline", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(size, 4u);
    // A REG_DWORD must be exactly 4 bytes, so a size of 2 is refused.
    EXPECT_EQ(RegSetValueExW(key, u"Short", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 2), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExW(key, u"Binary", 0, 3, reinterpret_cast<const BYTE*>(&one), 4), ERROR_INVALID_PARAMETER);

    ASSERT_EQ(SetText(key, u"Text", u"abc"), ERROR_SUCCESS);
    size = 0;
    // With a null buffer the call only reports the size: three characters and a zero at 2 bytes
    // each make 8.
    EXPECT_EQ(RegQueryValueExW(key, u"Text", nullptr, &type, nullptr, &size), ERROR_SUCCESS) << "size asked";
    EXPECT_EQ(size, 8u);
    char16_t small[2];
    size = sizeof small;
    // The buffer holds 4 bytes of the 8 needed. The size is set to 8 even on this failure, so a
    // caller can retry with enough room.
    EXPECT_EQ(RegQueryValueExW(key, u"Text", nullptr, &type, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);

    EXPECT_EQ(RegDeleteValueW(key, u"text"), ERROR_SUCCESS);
    // The line above deleted the value under another case, so the second delete finds nothing.
    EXPECT_EQ(RegDeleteValue(key, u"Text"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueExW(key, u"Text", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);

    // An address that was never handed out as a key must be reported as invalid.
    int notAKey = 0;
    EXPECT_EQ(RegQueryValueExW(reinterpret_cast<HKEY>(&notAKey), u"x", nullptr, &type, nullptr, &size), ERROR_INVALID_HANDLE);
}

} // namespace
