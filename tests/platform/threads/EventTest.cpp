/*
 * Checks events, waits on one or several handles, the CEvent wrapper and the interlocked
 * operations against the Windows rules. The tests create handles, signal them from the same or
 * another thread, and read the state back through a wait, often with a timeout of 0 so that it
 * only polls. Such a poll is not neutral: on an auto-reset event a successful wait takes the
 * signal away, so the order of the waits is part of each test.
 */
#include <platform/LastError.h>
#include <platform/Sync.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include <unistd.h>

#include "TestSupport.h"

namespace {

// Appends the process id to base, so that test processes running at the same time do not use the
// same name. The digits are ASCII, so a plain cast widens them.
std::u16string UniqueName(const char16_t* base)
{
    std::u16string name = base;
    for (char c : std::to_string(::getpid()))
        name += static_cast<char16_t>(c);
    return name;
}

} // namespace

TEST(Event, ManualResetStaysSignalledUntilReset)
{
    HANDLE e = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(SetEvent(e));
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
    // A wait does not use up a manual-reset event, so the second one succeeds as well.
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ResetEvent(e));
    EXPECT_EQ(WaitForSingleObject(e, 10), WAIT_TIMEOUT);
    EXPECT_TRUE(CloseHandle(e));
}

TEST(Event, AutoResetReleasesOneWaitPerSignal)
{
    HANDLE e = CreateEvent(nullptr, FALSE, TRUE, nullptr);
    // The event was created signalled; this wait takes the signal and the next one finds none.
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);

    // Two waiting threads: the first signal lets one through, the second the other.
    std::atomic<int> passed{0};
    auto waitOnce = [&] {
        // The timeout is bounded, so a lost signal fails the test and does not hang it.
        if (WaitForSingleObject(e, kHangMs) == WAIT_OBJECT_0)
            ++passed;
    };
    std::thread a(waitOnce);
    std::thread b(waitOnce);
    SetEvent(e);
    // The first thread must be through before the second SetEvent. An auto-reset event holds at
    // most one signal, so two calls in quick succession could release just one thread.
    EXPECT_TRUE(EventuallyTrue([&] { return passed == 1; }));
    SetEvent(e);
    a.join();
    b.join();
    EXPECT_EQ(passed, 2);
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
    CloseHandle(e);
}

TEST(Event, SignalFromAnotherThreadEndsAnUnboundedWait)
{
    HANDLE e = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    // The delay lets the wait below begin first in the usual case. The result is the same if it
    // does not, because the manual-reset event stays signalled.
    std::thread setter([&] {
        Sleep(20);
        SetEvent(e);
    });
    EXPECT_EQ(WaitForSingleObject(e, INFINITE), WAIT_OBJECT_0);
    setter.join();
    CloseHandle(e);
}

TEST(Event, NamedEventsShareOneObjectInTheProcess)
{
    const std::u16string name = UniqueName(u"oxa-test-event-");
    HANDLE first = CreateEvent(nullptr, TRUE, FALSE, name.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    // The second call's mode and state are ignored: it gets the existing event.
    HANDLE second = CreateEvent(nullptr, FALSE, TRUE, name.c_str());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // Each call gives a handle of its own, but both lead to one event: it is set through second
    // and seen through first.
    EXPECT_NE(first, second);
    EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_TIMEOUT);
    SetEvent(second);
    EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_OBJECT_0);

    HANDLE opened = OpenEventW(EVENT_ALL_ACCESS, FALSE, name.c_str());
    EXPECT_NE(opened, nullptr);
    CloseHandle(opened);
    // The event and its name last until the final handle is closed, so all three have to go before
    // the name is tried again.
    CloseHandle(first);
    CloseHandle(second);
    // With every handle closed the name is free again.
    EXPECT_EQ(OpenEventW(EVENT_ALL_ACCESS, FALSE, name.c_str()), nullptr);
    HANDLE fresh = CreateEvent(nullptr, TRUE, FALSE, name.c_str());
    // ERROR_SUCCESS, not ERROR_ALREADY_EXISTS, shows that a new event was made under the old name.
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    CloseHandle(fresh);
}

TEST(Event, NameOfAnotherKindIsRefused)
{
    const std::u16string name = UniqueName(u"oxa-test-kind-");
    HANDLE mutex = CreateMutex(nullptr, FALSE, name.c_str());
    ASSERT_NE(mutex, nullptr);
    // Events and mutexes share one set of names, so a name held by a mutex gives a null handle
    // here.
    EXPECT_EQ(CreateEvent(nullptr, TRUE, FALSE, name.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    CloseHandle(mutex);
}

TEST(Wait, MultipleObjectsAnyGivesTheFirstSignalledIndex)
{
    HANDLE events[3] = {CreateEvent(nullptr, TRUE, FALSE, nullptr), CreateEvent(nullptr, TRUE, FALSE, nullptr),
                        CreateEvent(nullptr, TRUE, FALSE, nullptr)};
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_TIMEOUT);
    SetEvent(events[2]);
    SetEvent(events[1]);
    // Index 2 was signalled first, but the lowest signalled index wins, not the earliest signal.
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 1);
    for (HANDLE e : events)
        CloseHandle(e);
}

TEST(Wait, MultipleObjectsAllWaitsForEveryOneAndTakesThemTogether)
{
    HANDLE manual = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HANDLE automatic = CreateEvent(nullptr, FALSE, TRUE, nullptr);
    HANDLE both[2] = {manual, automatic};
    // Not all signalled: the auto-reset event must not be consumed.
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_TIMEOUT);
    // This wait proves that the signal was left in place, and it takes it, so the event is set
    // again for the next part.
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
    SetEvent(automatic);

    std::thread setter([&] {
        Sleep(20);
        SetEvent(manual);
    });
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, kHangMs), WAIT_OBJECT_0);
    setter.join();
    // The wait for both took the auto-reset signal along with the manual one.
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);
    CloseHandle(manual);
    CloseHandle(automatic);
}

TEST(Wait, BadArgumentsFailWithoutCrashing)
{
    // The address of a local variable stands for a handle that no create call returned.
    int notAHandle = 0;
    HANDLE e = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    HANDLE twice[2] = {e, e};
    struct Row {
        const char* what;
        DWORD result;
        DWORD error;
    } rows[] = {
        {"null handle", WaitForSingleObject(nullptr, 0), ERROR_INVALID_HANDLE},
        {"made-up handle", WaitForSingleObject(&notAHandle, 0), ERROR_INVALID_HANDLE},
        {"invalid handle value", WaitForSingleObject(INVALID_HANDLE_VALUE, 0), ERROR_INVALID_HANDLE},
        {"no handles", WaitForMultipleObjects(0, twice, FALSE, 0), ERROR_INVALID_PARAMETER},
        {"one object twice, wait all", WaitForMultipleObjects(2, twice, TRUE, 0), ERROR_INVALID_PARAMETER},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.result, WAIT_FAILED);
    }
    // The same object twice is fine when any one will do.
    EXPECT_EQ(WaitForMultipleObjects(2, twice, FALSE, 0), WAIT_OBJECT_0);
    EXPECT_FALSE(SetEvent(&notAHandle));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_TRUE(CloseHandle(e));
    // A closed handle is no longer known, so closing it again fails with ERROR_INVALID_HANDLE.
    EXPECT_FALSE(CloseHandle(e));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(CEvent, WrapsTheEventAndLocksThroughTheWait)
{
    // The first argument is the initial state and the second selects manual reset, the reverse of
    // their order in CreateEvent.
    CEvent manual(FALSE, TRUE);
    EXPECT_FALSE(manual.Lock(0));
    manual.SetEvent();
    EXPECT_TRUE(manual.Lock(0));
    EXPECT_TRUE(manual.Lock(0));
    manual.ResetEvent();
    // A CEvent can be passed where a HANDLE is expected, so the plain wait calls work on it.
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);

    CEvent automatic(TRUE);  // initially signalled, auto reset
    EXPECT_TRUE(automatic.Lock(0));
    EXPECT_FALSE(automatic.Lock(0));
}

TEST(Interlocked, OperationsGiveWindowsResults)
{
    LONG volatile value = 5;
    // Increment and decrement give the new value, while the exchange calls give the old one.
    EXPECT_EQ(InterlockedIncrement(&value), 6);
    EXPECT_EQ(InterlockedDecrement(&value), 5);
    EXPECT_EQ(InterlockedExchange(&value, 9), 5);
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 8), 9);  // no match: unchanged
    EXPECT_EQ(value, 9);
    // The returned 9 equals the value compared with, which tells the caller that the swap took
    // place.
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 9), 9);
    EXPECT_EQ(value, 1);

    // Four threads add 10000 each, so a single lost update would leave the sum below 40000.
    LONG volatile counter = 0;
    std::thread workers[4];
    for (auto& w : workers)
        w = std::thread([&] { for (int i = 0; i < 10000; ++i) InterlockedIncrement(&counter); });
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(counter, 40000);
}
