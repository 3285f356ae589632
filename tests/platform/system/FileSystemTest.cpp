/*
 * Runs the Windows file calls on real files and compares results, error codes and what is left on
 * disk. Three concerns recur: a path given in any letter case reaches the existing entry, the
 * read-only attribute is carried by the permission bits, and a refused call leaves its target as
 * it was. Each test builds its own folder, changes it through the Windows calls, then looks at it
 * through native paths, whose spelling is exact. Error codes are read straight after the failing
 * call, before another call can replace them.
 */
#include <platform/FileSystem.h>

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Takes a complete native path. A failed stat yields 0, which differs from every mode expected
// here as a literal.
mode_t ModeOf(const std::string& native)
{
    struct stat st {};
    return ::stat(native.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(Directories, CreateReportsWhatWindowsReports)
{
    TestFolder folder;
    EXPECT_TRUE(CreateDirectoryW(folder.Path("New"), nullptr));
    // "NEW" reaches the folder "New" made above, so this counts as already existing instead of
    // creating a second folder.
    EXPECT_FALSE(CreateDirectory(folder.Path("NEW"), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // Only the last level is ever created; a missing parent is a path error.
    EXPECT_FALSE(CreateDirectoryW(folder.Path("Missing\\Child"), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(Directories, CreateAllMakesEveryLevelAndReusesExistingSpelling)
{
    TestFolder folder;
    folder.MakeFolder("Data");
    // "data" resolves to the existing "Data", the two missing levels are made below it, and the
    // trailing backslash adds no further level.
    EXPECT_EQ(SHCreateDirectoryExW(nullptr, folder.Path() + u"\\data\\TlmsDataBackup\\2024\\", nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(folder.Exists("Data/TlmsDataBackup/2024"));
    // Shows that no second folder in the other spelling was made beside "Data".
    EXPECT_FALSE(folder.Exists("data"));
    // These functions hand back the error code as their result, so GetLastError is not consulted.
    EXPECT_EQ(SHCreateDirectoryEx(nullptr, folder.Path("Data\\TlmsDataBackup"), nullptr), ERROR_ALREADY_EXISTS);

    folder.Write("file", "x");
    // A file standing where the folder should go has its own code, different from the one for an
    // existing folder.
    EXPECT_EQ(SHCreateDirectory(nullptr, folder.Path("file")), ERROR_FILE_EXISTS);
    EXPECT_NE(SHCreateDirectory(nullptr, folder.Path("file\\below")), ERROR_SUCCESS);
}

TEST(Directories, RemoveOnlyAnEmptyFolder)
{
    TestFolder folder;
    folder.Write("Full/a.txt", "x");
    // The folder is named in another letter case, so the refusal must come from its content and
    // not from a failed lookup.
    EXPECT_FALSE(RemoveDirectoryW(folder.Path("full")));
    EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
    folder.MakeFolder("Empty");
    EXPECT_TRUE(RemoveDirectory(folder.Path("EMPTY")));
    EXPECT_FALSE(folder.Exists("Empty"));
}

TEST(DeleteFile, RefusesFoldersAndReadOnlyFiles)
{
    TestFolder folder;
    folder.Write("plain.txt", "x");
    folder.Write("locked.txt", "x");
    folder.MakeFolder("sub");
    ::chmod(folder.Native("locked.txt").c_str(), 0444);

    EXPECT_TRUE(DeleteFileW(folder.Path("PLAIN.txt")));
    EXPECT_FALSE(folder.Exists("plain.txt"));

    // On a POSIX system deleting depends on the permissions of the containing folder, not of the
    // file. A bare unlink would remove the 0444 file, so the read-only refusal has to come from a
    // check of the file's own mode.
    const struct {
        const char* name;
        const char* path;
        DWORD error;
    } refused[] = {
        {"missing file", "plain.txt", ERROR_FILE_NOT_FOUND},
        {"missing folder", "none\\x.txt", ERROR_PATH_NOT_FOUND},
        {"folder", "sub", ERROR_ACCESS_DENIED},
        {"read-only file", "locked.txt", ERROR_ACCESS_DENIED},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(DeleteFile(folder.Path(c.path))) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    // A refused delete must leave the file in place, and the steps below need it.
    EXPECT_TRUE(folder.Exists("locked.txt"));
    // The system's way: clear read-only, then delete.
    ASSERT_TRUE(SetFileAttributesW(folder.Path("locked.txt"), GetFileAttributesW(folder.Path("locked.txt")) & ~FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(DeleteFileW(folder.Path("locked.txt")));
}

TEST(Attributes, FollowTheFileSystem)
{
    TestFolder folder;
    folder.Write("plain.txt", "x");
    folder.Write("locked.txt", "x");
    folder.Write(".hidden", "x");
    folder.MakeFolder("sub");
    folder.MakeFolder(".cache");
    ::chmod(folder.Native("locked.txt").c_str(), 0444);

    // Values are compared whole, not bit by bit: NORMAL appears only when no other attribute
    // applies, and a leading dot is what makes a name hidden, for folders too.
    const struct {
        const char* name;
        DWORD expected;
    } cases[] = {
        {"plain.txt", FILE_ATTRIBUTE_NORMAL},
        {"PLAIN.TXT", FILE_ATTRIBUTE_NORMAL},
        {"locked.txt", FILE_ATTRIBUTE_READONLY},
        {".hidden", FILE_ATTRIBUTE_HIDDEN},
        {"sub", FILE_ATTRIBUTE_DIRECTORY},
        {".cache", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFileAttributesW(folder.Path(c.name)), c.expected) << c.name;

    EXPECT_EQ(GetFileAttributes(folder.Path("none")), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // Here the parent is missing as well, which turns the file error into a path error.
    EXPECT_EQ(GetFileAttributes(folder.Path("none\\none")), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(Attributes, ReadOnlyIsTheWriteBits)
{
    TestFolder folder;
    folder.Write("a.txt", "x");
    ::chmod(folder.Native("a.txt").c_str(), 0664);
    ASSERT_TRUE(SetFileAttributesW(folder.Path("A.TXT"), FILE_ATTRIBUTE_READONLY));
    // Read-only clears the write bits of owner, group and others: 0664 becomes 0444.
    EXPECT_EQ(ModeOf(folder.Native("a.txt")), 0444u);
    ASSERT_TRUE(SetFileAttributes(folder.Path("a.txt"), FILE_ATTRIBUTE_NORMAL));
    // Clearing read-only gives back the owner's write bit alone. The group bit is not remembered,
    // so 0664 ends as 0644 after the round trip.
    EXPECT_EQ(ModeOf(folder.Native("a.txt")), 0644u);

    folder.MakeFolder("sub");
    const mode_t before = ModeOf(folder.Native("sub"));
    // On a folder the call succeeds but leaves the mode alone; without its write bits a POSIX
    // folder would accept no new entries.
    EXPECT_TRUE(SetFileAttributesW(folder.Path("sub"), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(ModeOf(folder.Native("sub")), before);
    EXPECT_FALSE(SetFileAttributesW(folder.Path("none"), FILE_ATTRIBUTE_NORMAL));
}

TEST(CopyFile, CopiesBytesModeAndTime)
{
    TestFolder folder;
    // The explicit length keeps the bytes after the embedded zero. The "\r\n" shows that line ends
    // are copied untouched.
    folder.Write("src.bin", std::string("a\0b\r\n", 5));
    // The second element is the write time. A moment far in the past cannot be mistaken for the
    // time at which the copy is made.
    const struct timespec times[2] = {{1000000000, 0}, {1500000000, 0}};
    ::utimensat(AT_FDCWD, folder.Native("src.bin").c_str(), times, 0);

    // TRUE means fail if the target exists; there is none yet, so the copy goes ahead.
    ASSERT_TRUE(CopyFileW(folder.Path("SRC.bin"), folder.Path("copy.bin"), TRUE));
    EXPECT_EQ(folder.Read("copy.bin"), std::string("a\0b\r\n", 5));
    struct stat st {};
    ::stat(folder.Native("copy.bin").c_str(), &st);
    EXPECT_EQ(st.st_mtim.tv_sec, 1500000000);
    EXPECT_EQ(ModeOf(folder.Native("copy.bin")), ModeOf(folder.Native("src.bin")));
}

TEST(CopyFile, ExistingTargets)
{
    TestFolder folder;
    folder.Write("src.txt", "new");
    folder.Write("old.txt", "old");
    folder.Write("locked.txt", "locked");
    ::chmod(folder.Native("locked.txt").c_str(), 0444);

    // "OLD.txt" finds old.txt, so the fail-if-exists flag applies although the spelling differs.
    EXPECT_FALSE(CopyFile(folder.Path("src.txt"), folder.Path("OLD.txt"), TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(folder.Read("old.txt"), "old");

    EXPECT_TRUE(CopyFile(folder.Path("src.txt"), folder.Path("OLD.txt"), FALSE));
    EXPECT_EQ(folder.Read("old.txt"), "new");
    // The overwrite went into the existing file and created no sibling in the new spelling.
    EXPECT_FALSE(folder.Exists("OLD.txt"));

    // Permission to overwrite does not extend to a read-only target, whose content must survive
    // the attempt.
    EXPECT_FALSE(CopyFile(folder.Path("src.txt"), folder.Path("locked.txt"), FALSE));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(folder.Read("locked.txt"), "locked");

    // Copying a file onto itself must not empty it.
    EXPECT_FALSE(CopyFile(folder.Path("src.txt"), folder.Path("SRC.TXT"), FALSE));
    EXPECT_EQ(folder.Read("src.txt"), "new");

    EXPECT_FALSE(CopyFile(folder.Path("none.txt"), folder.Path("x.txt"), FALSE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // A missing source must not leave an empty target behind.
    EXPECT_FALSE(folder.Exists("x.txt"));
}

TEST(MoveFile, KeepsOrReplacesTargets)
{
    TestFolder folder;
    folder.Write("a.txt", "a");
    folder.Write("b.txt", "b");

    // POSIX rename replaces an existing file without asking, so this refusal needs a check of its
    // own, and one that ignores letter case.
    EXPECT_FALSE(MoveFileW(folder.Path("a.txt"), folder.Path("B.TXT")));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(folder.Read("b.txt"), "b");

    // With the flag the target is replaced but keeps its spelling on disk, b.txt.
    EXPECT_TRUE(MoveFileExW(folder.Path("a.txt"), folder.Path("B.TXT"), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(folder.Read("b.txt"), "a");
    EXPECT_FALSE(folder.Exists("a.txt"));

    // The source is gone because the move above succeeded.
    EXPECT_FALSE(MoveFile(folder.Path("a.txt"), folder.Path("c.txt")));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(MoveFile, RenamesFoldersAndChangesLetterCase)
{
    TestFolder folder;
    folder.Write("Old/inside.txt", "x");
    EXPECT_TRUE(MoveFile(folder.Path("old"), folder.Path("New")));
    EXPECT_EQ(folder.Read("New/inside.txt"), "x");

    // Ignoring case, the target name finds the source itself. That must not count as an existing
    // target, and the new spelling must be used instead of the one found on disk.
    EXPECT_TRUE(MoveFile(folder.Path("New\\inside.txt"), folder.Path("New\\INSIDE.TXT")));
    EXPECT_TRUE(folder.Exists("New/INSIDE.TXT"));
    EXPECT_FALSE(folder.Exists("New/inside.txt"));
}

TEST(PathFileExists, FilesAndFolders)
{
    TestFolder folder;
    folder.Write("UserCfg/UserInfo.ini", "x");
    EXPECT_TRUE(PathFileExistsW(folder.Path("usercfg")));
    EXPECT_TRUE(PathFileExists(folder.Path("USERCFG\\userinfo.INI")));
    EXPECT_FALSE(PathFileExists(folder.Path("UserCfg\\none.ini")));
    // An empty path names nothing and must not be taken for the current folder.
    EXPECT_FALSE(PathFileExists(u""));
}

} // namespace

namespace {

TEST(CRuntimeFiles, AccessAndOpenByWindowsPath)
{
    TestFolder folder;
    folder.Write("Conf/app.conf", "port=5168\n");
    folder.Write("locked.txt", "x");
    ::chmod(folder.Native("locked.txt").c_str(), 0444);

    // Mode 0 asks only whether the file exists, 2 asks for write access and 4 for read access.
    EXPECT_EQ(_waccess(folder.Path("conf\\APP.CONF"), 0), 0);
    EXPECT_EQ(_waccess(folder.Path("conf\\none"), 0), -1);
    EXPECT_EQ(_waccess(folder.Path("locked.txt"), 2), -1);
    EXPECT_EQ(_waccess(folder.Path("locked.txt"), 4), 0);

    std::FILE* in = _wfopen(folder.Path("CONF\\app.conf"), u"rt");
    ASSERT_NE(in, nullptr);
    char line[32] = {};
    EXPECT_NE(std::fgets(line, sizeof line, in), nullptr);
    EXPECT_STREQ(line, "port=5168\n");
    std::fclose(in);

    std::FILE* out = _wfopen(folder.Path("new.bin"), u"wb+");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::fwrite("abc", 1, 3, out), 3u);
    // Closing flushes the stream; until then the three bytes may still sit in its buffer and be
    // missing from the file.
    std::fclose(out);
    EXPECT_EQ(folder.Read("new.bin"), "abc");

    // Appending needs write access as well, so a read-only file gives null.
    EXPECT_EQ(_wfopen(folder.Path("locked.txt"), u"ab"), nullptr);
    EXPECT_EQ(_wfopen(folder.Path("none\\x"), u"r"), nullptr);
}

} // namespace
