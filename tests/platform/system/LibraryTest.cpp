/*
 * Loads a small probe module through the Windows calls, looks up and runs its functions, and
 * releases it again. Loads of one module are counted, so its handle works until every load has
 * been matched by a free. The other tests cover how paths are mapped and which names and handles
 * are refused.
 */
#include <platform/LastError.h>
#include <platform/Library.h>
#include <platform/Paths.h>

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

// The probe module's path in the system's form, with backslashes.
CString ProbePath() { return platform::FromNativePath(PROBE_MODULE); }

TEST(LibraryTest, LoadsByPathFindsEntryPointsAndCountsItsLoads)
{
    const HMODULE module = LoadLibraryW(ProbePath());
    ASSERT_NE(module, nullptr);
    using Answer = int (*)();
    using Twice = int (*)(int);
    const auto answer = reinterpret_cast<Answer>(GetProcAddress(module, "ProbeAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    // The cast must match the function's real signature, since a looked-up address carries no
    // type. Twice 21 gives 42.
    EXPECT_EQ(reinterpret_cast<Twice>(GetProcAddress(module, "ProbeTwice"))(21), 42);

    EXPECT_EQ(GetProcAddress(module, "NoSuchEntry"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);

    // A second load is the same module, counted once more.
    const HMODULE again = LoadLibrary(ProbePath());
    EXPECT_EQ(again, module);
    EXPECT_TRUE(FreeLibrary(again));
    EXPECT_NE(GetProcAddress(module, "ProbeAnswer"), nullptr) << "one load is still held";
    EXPECT_TRUE(FreeLibrary(module));
    // Two loads have been matched by two frees, so the handle is no longer known to any of these
    // calls.
    EXPECT_FALSE(FreeLibrary(module));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GetProcAddress(module, "ProbeAnswer"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(LibraryTest, ThePathIsMappedAsEveryPathOfTheLayer)
{
    // Doubled backslashes and another letter case still name the file.
    CString doubled = ProbePath();
    doubled.Replace(u"\\", u"\\\\");
    // Raises the whole path, so each folder on the way has to be found without regard to case, not
    // just the file name.
    doubled.MakeUpper();
    const HMODULE module = LoadLibraryW(doubled);
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(LibraryTest, WhatIsNoModuleIsNotFound)
{
    TestFolder folder;
    folder.Write("NotAModule.dll", "just text");
    // The bare library name is one the system loader could find by its own search; here it must
    // fail like a text file, a missing file and an empty path.
    for (const CString& path : {folder.Path("NotAModule.dll"), folder.Path("Missing.dll"), CString(),
                                CString(u"libc.so.6")}) {
        // Reset on each pass so that an error left by the previous path cannot satisfy the check.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(LoadLibraryW(path), nullptr) << platform::WideToUtf8(path.str());
        EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    }
    EXPECT_FALSE(FreeLibrary(nullptr));
    // The address of an unrelated object serves as a handle: it must be recognised as unknown
    // without being used as a module.
    EXPECT_EQ(GetProcAddress(reinterpret_cast<HMODULE>(&folder), "ProbeAnswer"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

} // namespace
