/*
 * Checks the Windows-style mutex, critical section and scoped lock calls of the platform layer.
 * Ownership belongs to a thread, so the tests let a helper thread try the lock and join it before
 * the main thread goes on, which fixes the order of the steps. Named mutexes are also checked from
 * outside, by starting a probe program whose exit code tells whether the name existed. One test
 * covers how a mutex name is turned into the name of its lock file.
 */
#include <platform/LastError.h>
#include <platform/Process.h>
#include <platform/Sync.h>
#include <platform/Threads.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include <unistd.h>

#include "NameLockFile.h"
#include "TestSupport.h"

namespace {

// Appends the decimal process id, so two test runs at the same time don't share a name: in process
// 1234 the base "oxa-test-single-" gives "oxa-test-single-1234". The same base gives the same name
// again within one process, so each test passes a base of its own.
std::u16string UniqueName(const char16_t* base)
{
    std::u16string name = base;
    for (char c : std::to_string(::getpid()))
        name += static_cast<char16_t>(c);
    return name;
}

// Runs the probe program, which answers through its exit code.
DWORD RunProbe(const std::vector<CString>& args)
{
    HANDLE probe = platform::StartProcess(CString(platform::Utf8ToWide(OXA_MUTEX_PROBE)), args);
    // Failing to start gives 0xDEAD, and outlasting the wait leaves 0xBEEF. Neither is an answer
    // of the probe (0, 1 or 2), so a failed expectation shows which of the two happened. After a
    // timeout the probe is not ended, only its handle is closed.
    if (!probe)
        return 0xDEAD;
    DWORD code = 0xBEEF;
    if (WaitForSingleObject(probe, kHangMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(probe, &code);
    CloseHandle(probe);
    return code;
}

// Both of the probe's questions share these numbers: for "open", 0 means the name was not found
// and 1 that it was opened.
constexpr DWORD kProbeNew = 0;
constexpr DWORD kProbeExisted = 1;

} // namespace

TEST(Mutex, IsRecursiveAndReleasedOnlyByItsOwner)
{
    // Creating it as initial owner counts as the first hold and the wait below as the second, so
    // two releases are needed before another thread can get it.
    HANDLE m = CreateMutex(nullptr, TRUE, nullptr);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);  // the owner takes it again

    std::thread other([&] {
        EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_TIMEOUT);
        EXPECT_FALSE(ReleaseMutex(m));
        EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
    });
    other.join();

    EXPECT_TRUE(ReleaseMutex(m));
    // One of the two holds is left, so the mutex must still refuse other threads.
    std::thread stillHeld([&] { EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_TIMEOUT); });
    stillHeld.join();
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_FALSE(ReleaseMutex(m));  // nothing left to release

    std::thread nowFree([&] {
        EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
        // Without this release the thread would end as owner and abandon the mutex, which is the
        // case of the next test.
        ReleaseMutex(m);
    });
    nowFree.join();
    CloseHandle(m);
}

TEST(Mutex, OwnerThreadEndingAbandonsIt)
{
    HANDLE m = CreateMutex(nullptr, FALSE, nullptr);
    // The thread ends without a release on purpose. The join makes sure it has ended before the
    // main thread waits.
    std::thread owner([&] { EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0); });
    owner.join();
    EXPECT_EQ(WaitForSingleObject(m, kHangMs), WAIT_ABANDONED);
    // A wait answered with WAIT_ABANDONED still hands over ownership, so the release succeeds
    // here.
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);  // abandoned once, then ordinary
    ReleaseMutex(m);
    CloseHandle(m);
}

TEST(Mutex, OwnerClosingItsHandleStillAbandonsItForOthers)
{
    const std::u16string name = UniqueName(u"oxa-test-closed-owner-");
    // This handle keeps the mutex alive when the owner closes its own. Closing a handle is no
    // release: the mutex passes on only because the owning thread ends, and so it is reported as
    // abandoned.
    HANDLE named = CreateMutex(nullptr, FALSE, name.c_str());
    std::thread owner([&] {
        HANDLE mine = OpenMutex(MUTEX_ALL_ACCESS, FALSE, name.c_str());
        EXPECT_EQ(WaitForSingleObject(mine, 0), WAIT_OBJECT_0);
        CloseHandle(mine);
    });
    owner.join();
    EXPECT_EQ(WaitForSingleObject(named, kHangMs), WAIT_ABANDONED);
    ReleaseMutex(named);
    CloseHandle(named);
}

TEST(Mutex, NameInThisProcessReportsAlreadyExists)
{
    const std::u16string name = UniqueName(u"oxa-test-single-");
    HANDLE first = CreateMutex(nullptr, FALSE, name.c_str());
    ASSERT_NE(first, nullptr);
    // A successful create must also set the last error, as callers tell a new name from an
    // existing one by that value alone.
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);

    HANDLE second = CreateMutex(nullptr, TRUE, name.c_str());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // The initial ownership asked for an existing name is ignored, as on Windows.
    std::thread other([&] {
        // Had the second create taken ownership, the main thread would hold the mutex and this
        // zero wait would time out.
        EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_OBJECT_0);
        ReleaseMutex(first);
    });
    other.join();

    HANDLE opened = OpenMutex(MUTEX_ALL_ACCESS, FALSE, name.c_str());
    EXPECT_NE(opened, nullptr);
    // The name lasts as long as one handle to it is open, so all three must be closed before the
    // open below can fail.
    for (HANDLE h : {first, second, opened})
        CloseHandle(h);
    EXPECT_EQ(OpenMutex(MUTEX_ALL_ACCESS, FALSE, name.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(Mutex, NameIsSeenByAnotherProcess)
{
    const std::u16string name = UniqueName(u"oxa-test-cross-");
    // The probe creates the name itself here, but the name goes when the probe ends, so the create
    // below still finds it new.
    EXPECT_EQ(RunProbe({u"check", CString(name)}), kProbeNew);

    HANDLE mine = CreateMutex(nullptr, FALSE, name.c_str());
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_EQ(RunProbe({u"check", CString(name)}), kProbeExisted);
    EXPECT_EQ(RunProbe({u"open", CString(name)}), kProbeExisted);
    CloseHandle(mine);
    EXPECT_EQ(RunProbe({u"check", CString(name)}), kProbeNew);
    EXPECT_EQ(RunProbe({u"open", CString(name)}), kProbeNew);
}

TEST(Mutex, NameHeldByAnotherProcessIsFreedWhenItEnds)
{
    ScratchFolder folder;
    const std::u16string name = UniqueName(u"QOR_Test_Holder_");
    const std::string ready = folder.Path("ready");
    HANDLE holder = platform::StartProcess(CString(platform::Utf8ToWide(OXA_MUTEX_PROBE)),
                                           {u"hold", CString(name), CString(platform::Utf8ToWide(ready))});
    ASSERT_NE(holder, nullptr);
    // The holder writes this file after it has taken the name. Going on as soon as the process was
    // started would race with its CreateMutex.
    ASSERT_TRUE(EventuallyTrue([&] { return folder.Exists("ready"); }));

    HANDLE second = CreateMutex(nullptr, FALSE, name.c_str());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // Closed before the holder is killed, as this handle would otherwise keep the name alive and
    // the third create would find it existing.
    CloseHandle(second);

    // A killed holder leaves nothing behind: the kernel drops its lock.
    EXPECT_TRUE(TerminateProcess(holder, 9));
    EXPECT_EQ(WaitForSingleObject(holder, kHangMs), WAIT_OBJECT_0);  // gone, not only told to go
    CloseHandle(holder);
    HANDLE third = CreateMutex(nullptr, FALSE, name.c_str());
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    CloseHandle(third);
}

TEST(Mutex, LockFileNamesStayInsideTheirFolder)
{
    using platform::detail::NameLockFile;
    // In these rows ASCII letters and the underscore stay as they are, and other characters become
    // a percent sign with the four hex digits of their UTF-16 unit: a dot is 002E, a slash 002F.
    // So "../x" holds no separator and can't climb out of the folder.
    struct Row {
        const char* what;
        std::u16string name;
        std::string file;
    } rows[] = {
        {"plain", u"QOR_OXAMain", "QOR_OXAMain.lock"},
        {"dots and slashes", u"../x", "%002E%002E%002Fx.lock"},
        {"backslash prefix", u"Global\\Busy", "Global%005CBusy.lock"},
        {"Chinese", u"锁", "%9501.lock"},
        {"empty", u"", ".lock"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(NameLockFile::FileNameFor(row.name), row.file);
    }
    // Two names of 300 characters that differ only in the last one. A file name on Linux may have
    // at most 255 bytes, so they must be shortened, yet simply cutting them off would give both
    // the same file and make two mutexes one.
    const std::u16string longA(300, u'a');
    std::u16string longB = longA;
    longB.back() = u'b';
    const std::string fileA = NameLockFile::FileNameFor(longA);
    EXPECT_LE(fileA.size(), 255u);
    EXPECT_NE(fileA, NameLockFile::FileNameFor(longB));

    // A hostile name stays a file inside the folder.
    const std::u16string hostile = UniqueName(u"../evil");
    HANDLE m = CreateMutex(nullptr, FALSE, hostile.c_str());
    ASSERT_NE(m, nullptr);
    const std::string folder = NameLockFile::Folder();
    // This is where the file would land if the name were used unescaped, one level above the
    // folder. The escaped file must exist instead, and it is looked for while the mutex is still
    // open.
    EXPECT_NE(::access((folder + "/../evil" + std::to_string(::getpid()) + ".lock").c_str(), F_OK), 0);
    EXPECT_EQ(::access((folder + "/" + NameLockFile::FileNameFor(hostile)).c_str(), F_OK), 0);
    CloseHandle(m);
}

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads)
{
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    EnterCriticalSection(&cs);
    // The second entry by the same thread, so one leave is not enough and the section stays closed
    // to others until the second.
    EXPECT_TRUE(TryEnterCriticalSection(&cs));
    std::thread other([&] { EXPECT_FALSE(TryEnterCriticalSection(&cs)); });
    other.join();
    LeaveCriticalSection(&cs);
    std::thread stillHeld([&] { EXPECT_FALSE(TryEnterCriticalSection(&cs)); });
    stillHeld.join();
    LeaveCriticalSection(&cs);
    std::thread nowFree([&] {
        EXPECT_TRUE(TryEnterCriticalSection(&cs));
        LeaveCriticalSection(&cs);
    });
    nowFree.join();
    DeleteCriticalSection(&cs);
}

TEST(CriticalSection, GuardsACounterAcrossThreads)
{
    CCriticalSection cs;
    int counter = 0;  // plain int: only the lock keeps the increments whole
    std::thread workers[4];
    for (auto& w : workers)
        w = std::thread([&] {
            for (int i = 0; i < 2000; ++i) {
                // Built inside the loop, so the lock is given up after each increment and the four
                // threads can interleave: 4 times 2000 makes 8000, and a lost update would make it
                // less.
                CSingleLock lock(&cs, TRUE);
                ++counter;
            }
        });
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(counter, 8000);
}

TEST(CriticalSection, ZeroedStorageWorksWithoutInitialisation)
{
    // The braces zero the structure and no InitializeCriticalSection follows. The first entry must
    // work on that storage and really exclude the other thread.
    CRITICAL_SECTION cs{};
    EnterCriticalSection(&cs);
    std::thread held([&] { EXPECT_FALSE(TryEnterCriticalSection(&cs)); });
    held.join();
    LeaveCriticalSection(&cs);
    std::thread freed([&] {
        EXPECT_TRUE(TryEnterCriticalSection(&cs));
        LeaveCriticalSection(&cs);
    });
    freed.join();
    DeleteCriticalSection(&cs);
    EXPECT_NO_THROW(EnterCriticalSection(nullptr));  // ignored
    EXPECT_NO_THROW(LeaveCriticalSection(nullptr));
    EXPECT_FALSE(TryEnterCriticalSection(nullptr));
}

TEST(CSingleLock, LocksWithTimeoutAndUnlocksOnScopeEnd)
{
    CCriticalSection cs;
    CMutex mutex;
    {
        CSingleLock a(&cs, TRUE);
        CSingleLock b(&mutex, TRUE);
        EXPECT_TRUE(a.IsLocked());
        EXPECT_TRUE(b.IsLocked());
        std::thread other([&] {
            // Without the second argument the constructor takes nothing, so each Lock call here is
            // the first attempt. A bound of 10 waits that many milliseconds, a bound of 0 tries
            // once.
            CSingleLock c(&cs);
            EXPECT_FALSE(c.Lock(10));
            EXPECT_FALSE(c.IsLocked());
            CSingleLock d(&mutex);
            EXPECT_FALSE(d.Lock(0));
        });
        other.join();
    }
    // Both locks went out of scope in the main thread, so a new thread must get each of them at
    // the first try.
    std::thread after([&] {
        CSingleLock c(&cs);
        EXPECT_TRUE(c.Lock(0));
        CSingleLock d(&mutex);
        EXPECT_TRUE(d.Lock(0));
        EXPECT_TRUE(d.Unlock());
        EXPECT_FALSE(d.IsLocked());
    });
    after.join();
}
