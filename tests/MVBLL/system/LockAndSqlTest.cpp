/*
 * Exercises the lock that CSysBLL shares through its static m_lock, and the ways of running SQL
 * around it. GuardedCall takes the lock, turns the wrapper's exceptions into a fallback value, an
 * error text and a log line, and may nest on one thread. ExecSQL and ExecSQLForQuery let the
 * exception through with the lock free again, and ExecDML reports by return value without locking.
 * LockHolder supplies a second thread where a test has to see whether the lock is really free or
 * really held.
 */
#include <MVBLL/Guarded.h>
#include <MVBLL/LockMgr.h>
#include <MVBLL/SysBLL.h>

#include <LogCapture.h>

#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A thread that takes a lock and holds it until released. Every wait has a
// generous limit, so a lock that is wrongly held fails the test instead of hanging it.
class LockHolder {
public:
    // The thread is detached and keeps its own reference to the shared state, so that state
    // outlives this object if the thread is still blocked. The lock is captured by reference and
    // must outlive the thread.
    explicit LockHolder(CCSWrapper& lock)
    {
        auto shared = m_shared;
        std::thread([shared, &lock] {
            {
                // This block ends before done is set. Its locals go in reverse order, first the
                // mutex and then the guard, so once done is seen the lock has already been left.
                CLockMgr<CCSWrapper> guard(&lock, TRUE);
                std::unique_lock<std::mutex> hold(shared->mutex);
                shared->entered = true;
                shared->changed.notify_all();
                // Waiting gives up the mutex, which lets entered() and release() proceed. If 30
                // seconds pass without a release, the lock is dropped anyway and timedOut records
                // it.
                shared->timedOut = !shared->changed.wait_for(hold, 30s, [&] { return shared->released; });
            }
            std::lock_guard<std::mutex> hold(shared->mutex);
            shared->done = true;
            shared->changed.notify_all();
        }).detach();
    }
    ~LockHolder() { release(); }

    // False means the thread did not get the lock within 30 seconds, so somebody else still holds
    // it.
    bool entered()
    {
        std::unique_lock<std::mutex> hold(m_shared->mutex);
        return m_shared->changed.wait_for(hold, 30s, [&] { return m_shared->entered; });
    }
    // Whether the thread was still holding the lock when told to let go.
    bool release()
    {
        // May be called twice, as the destructor calls it again after an explicit release. If the
        // thread has not entered yet, there is nothing to wait for; since released is already set,
        // it will leave at once when it does get in.
        std::unique_lock<std::mutex> hold(m_shared->mutex);
        m_shared->released = true;
        m_shared->changed.notify_all();
        m_shared->changed.wait_for(hold, 30s, [&] { return m_shared->done || !m_shared->entered; });
        return !m_shared->timedOut;
    }

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        bool entered = false, released = false, timedOut = false, done = false;
    };
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
};

// Gives a test its own database file with two memos, and its own log folder. The folder name joins
// the test's name and the process id, so parallel test processes do not share a file.
class LockAndSql : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() / (std::string("oxa-lock-") + info->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_db.open(CString(platform::Utf8ToWide((m_dir / "store.db").string())));
        m_db.execDML(u"create table Memo (ID integer primary key, Body text);"
                     u"insert into Memo (Body) values ('一'), ('二');");
    }
    void TearDown() override
    {
        // The connection is closed first so that the file is no longer in use when its folder is
        // removed.
        m_db.close();
        fs::remove_all(m_dir);
    }
    std::vector<std::string> logLines() const { return m_log.Lines(); }

    oxa::test::LogCapture m_log;
    fs::path m_dir;
    CppSQLite3DB m_db;
    CSysBLL m_bll;
};

// The total of 4 is two memos counted twice, once directly in the outer call and once through the
// inner one. The -1 fallbacks would change that sum if a nested call failed.
TEST_F(LockAndSql, NestedOperationsReenterWhileAnotherThreadWaitsForTheOutermost)
{
    std::mutex eventsMutex;
    std::vector<std::string> events;
    auto record = [&](const char* what) {
        std::lock_guard<std::mutex> hold(eventsMutex);
        events.push_back(what);
    };
    auto count = [&] { return GuardedCall(u"Count", -1, [&] { return m_db.execScalar(u"select count(*) from Memo"); }); };

    std::thread other;
    std::promise<void> calling;
    const int total = GuardedCall(u"Outer", -1, [&] {
        EXPECT_EQ(CSysBLL::m_lock.LockCount(), 1);
        // Started while this thread holds the lock, so its GuardedCall has to wait until the
        // outermost call returns, not just until an inner one does.
        other = std::thread([&] {
            record("other calls");
            calling.set_value();
            GuardedCall(u"Other", 0, [&] {
                record("other runs");
                return 0;
            });
        });
        const int inner = count() + GuardedCall(u"Inner", -1, [&] {
            EXPECT_EQ(CSysBLL::m_lock.LockCount(), 2);
            return count();
        });
        // Makes sure "other calls" is recorded before "outer returns"; without it the expected
        // order would depend on scheduling.
        calling.get_future().wait();
        // Give the other thread every chance to get in wrongly.
        std::this_thread::sleep_for(50ms);
        record("outer returns");
        return inner;
    });
    // Joined after the outer call has returned. Joining inside it would deadlock, as the other
    // thread needs the lock held there.
    other.join();

    EXPECT_EQ(total, 4);
    EXPECT_EQ(CSysBLL::m_lock.LockCount(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"other calls", "outer returns", "other runs"}));
}

TEST(LockGuard, WithFalseNeitherEntersNorLeaves)
{
    CCSWrapper lock;
    { CLockMgr<CCSWrapper> guard(&lock, FALSE); }
    EXPECT_EQ(lock.LockCount(), 0);
    // The count alone is this thread's view; a second thread getting in proves the lock is free.
    LockHolder free(lock);
    EXPECT_TRUE(free.entered()) << "a guard with FALSE took the lock";
    EXPECT_TRUE(free.release());

    // The opposite direction: the lock is entered by hand, and the guard's destructor must leave
    // the count at 1.
    lock.Enter();
    { CLockMgr<CCSWrapper> guard(&lock, FALSE); }
    EXPECT_EQ(lock.LockCount(), 1) << "a guard with FALSE left a lock it never entered";
    lock.Leave();
    EXPECT_EQ(lock.LockCount(), 0);
}

// The result is 1 for success however many rows change, zero and two alike, unlike ExecSQL, which
// returns the number of rows.
TEST_F(LockAndSql, ExecDmlReportsSuccessAsOneAndRejectionAsText)
{
    struct Case {
        const char* name;
        const char16_t* sql;
        int result;
    };
    const Case cases[] = {
        {"changes no rows", u"update Memo set Body = 'x' where ID = 99", 1},
        {"changes two rows", u"update Memo set Body = Body || '!'", 1},
        {"creates a table", u"create table Extra (A)", 1},
        {"rejected", u"insert into Nowhere values (1)", 0},
    };
    for (const Case& c : cases) {
        // Starts with old text to show that a successful call empties it.
        CString error(u"left over");
        EXPECT_EQ(m_bll.ExecDML(m_db, c.sql, error), c.result) << c.name;
        if (c.result == 1) {
            EXPECT_EQ(error, u"") << c.name;
            continue;
        }
        CString message;
        // Runs the rejected statement directly to learn the wrapper's own message, from which the
        // full expected text is then built.
        try {
            m_db.execDML(c.sql);
        } catch (const CppSQLite3Exception& e) {
            message = e.errorMessage();
        }
        ASSERT_FALSE(message.IsEmpty());
        EXPECT_EQ(error, CString(u"执行SQL时出错,sql:\r\n") + c.sql + u"\r\nerr:\r\n" + message) << c.name;
    }
    EXPECT_TRUE(logLines().empty()) << "ExecDML writes no log";
}

// If ExecDML wanted the lock, it would block until the holder's 30 seconds ran out, and release()
// would then answer false.
TEST_F(LockAndSql, ExecDmlTakesNoLock)
{
    LockHolder holder(CSysBLL::m_lock);
    ASSERT_TRUE(holder.entered());
    CString error;
    EXPECT_EQ(m_bll.ExecDML(m_db, u"delete from Memo where ID = 1", error), 1);
    EXPECT_TRUE(holder.release()) << "ExecDML waited for the lock";
}

TEST_F(LockAndSql, ExecSqlPassesTheWrappersExceptionAndFreesTheLock)
{
    EXPECT_EQ(m_bll.ExecSQL(m_db, u"update Memo set Body = 'x'"), 2);
    EXPECT_THROW(m_bll.ExecSQL(m_db, u"update Nowhere set A = 1"), CppSQLite3Exception);
    EXPECT_EQ(CSysBLL::m_lock.LockCount(), 0);
    // Tried from another thread because the lock is reentrant: this thread could enter again even
    // if it were still held.
    LockHolder other(CSysBLL::m_lock);
    EXPECT_TRUE(other.entered()) << "the lock stayed held after the exception";
}

TEST_F(LockAndSql, ExecSqlForQueryHandsRowsToTheCallerOutsideTheLock)
{
    // The rows are stepped and read after the call has returned, when the lock count is back at 0.
    CppSQLite3Query q = m_bll.ExecSQLForQuery(m_db, u"select Body from Memo order by ID");
    EXPECT_EQ(CSysBLL::m_lock.LockCount(), 0);
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(CString(q.fieldValue(u"Body")), u"一");
    EXPECT_THROW(m_bll.ExecSQLForQuery(m_db, u"select * from Nowhere"), CppSQLite3Exception);
    LockHolder other(CSysBLL::m_lock);
    EXPECT_TRUE(other.entered());
}

TEST_F(LockAndSql, FailedGuardedQueryGivesAnEmptyQueryAndOneLogLine)
{
    CString error;
    CppSQLite3Query q = GuardedCall(
        u"GetMemos", CppSQLite3Query(), [&] { return m_db.execQuery(u"select * from Nowhere"); }, &error);
    EXPECT_TRUE(q.eof());
    // Position 0 means the error text starts with the name passed to GuardedCall.
    EXPECT_EQ(error.Find(u"GetMemos Err:"), 0);
    EXPECT_NE(error.Find(u"Nowhere"), -1);
    EXPECT_EQ(CSysBLL::m_lock.LockCount(), 0);

    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(platform::WideToUtf8(error.str())), std::string::npos);
    // The connection stays usable.
    EXPECT_EQ(m_db.execScalar(u"select count(*) from Memo"), 2);
}

TEST_F(LockAndSql, GuardedCallTextsAndOtherExceptions)
{
    CString error;
    // The first argument may also be a function that builds the error text from the exception. The
    // insert fails because SetUp already created a memo with ID 1.
    const int status = GuardedCall(
        [](const CppSQLite3Exception& e) { return CString(u"保存失败:") + e.errorMessage(); }, -1,
        [&] { return m_db.execDML(u"insert into Memo (ID) values (1)"); }, &error);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(error.Find(u"保存失败:"), 0);

    auto failsOddly = []() -> bool { throw std::runtime_error("not the wrapper's"); };
    // With Absorb a foreign exception gives the fallback value; without that argument it reaches
    // the caller. Either way the lock is left, and the one log line comes from the failed insert
    // above.
    EXPECT_FALSE(GuardedCall(u"Absorbs", false, failsOddly, nullptr, GuardOthers::Absorb));
    EXPECT_THROW(GuardedCall(u"PassesOn", false, failsOddly), std::runtime_error);
    EXPECT_EQ(CSysBLL::m_lock.LockCount(), 0);
    EXPECT_EQ(logLines().size(), 1u) << "only the wrapper's error is logged";
}

} // namespace
