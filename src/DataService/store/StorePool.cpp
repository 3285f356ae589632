/*
 * Lends out database connections and keeps the steps that need the whole store apart from them.
 * Each lease holds m_swap shared for its lifetime, and a writing lease also holds m_writerMutex;
 * preparing, replacing and closing the store take m_swap exclusively and so wait until the leases
 * are gone. Locks are taken in the order m_swap, m_writerMutex, m_idleMutex. A thread that holds a
 * lease must not start an exclusive step, as it would wait for itself.
 */
#include "store/StorePool.h"

#include "store/PasswordHash.h"
#include "store/Schema.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace msbd {

StorePool::~StorePool()
{
    std::unique_lock lock(m_swap);
    CloseIdle();
}

StorePool::Lease::Lease(StorePool& pool, std::unique_ptr<Database> db, bool write)
    : m_pool(pool), m_shared(pool.m_swap), m_db(std::move(db))
{
    // Waiting for the writer lock happens with the shared lock already held, so an exclusive step
    // also waits for the writers queued here. A second write lease on the same thread would block
    // on the first.
    if (write)
        m_writer = std::unique_lock(pool.m_writerMutex);
    if (!m_db)
        m_db = m_pool.Take();
}

StorePool::Lease::~Lease()
{
    if (m_db && m_db->IsOpen()) {
        // The body runs before the members are destroyed, so the connection is back in the idle
        // list while the shared lock is still held and CloseIdle cannot miss it. The error is
        // cleared so that the next borrower does not take it for its own.
        m_db->ClearError();
        m_pool.Give(std::move(m_db));
    }
}

std::unique_ptr<StorePool::Lease> StorePool::Acquire(bool write)
{
    // The lease takes the shared lock first, then a connection, so a restore never
    // sees a connection handed out behind its back.
    return std::make_unique<Lease>(*this, nullptr, write);
}

std::unique_ptr<Database> StorePool::Take()
{
    {
        std::lock_guard lock(m_idleMutex);
        if (!m_idle.empty()) {
            auto db = std::move(m_idle.back());
            m_idle.pop_back();
            return db;
        }
    }
    // Opening happens outside m_idleMutex, so a slow open does not hold up other threads. A failed
    // open is not reported here; the caller learns of it from Lease::Valid.
    auto db = std::make_unique<Database>();
    db->Open(m_path);
    db->ReportDamageTo(&m_damaged);
    return db;
}

void StorePool::Give(std::unique_ptr<Database> db)
{
    std::lock_guard lock(m_idleMutex);
    // Beyond 16 idle connections the returned one is destroyed instead of kept.
    if (m_idle.size() < 16)
        m_idle.push_back(std::move(db));
}

// Reaches idle connections only; its callers hold m_swap exclusively, so none is on lease.
void StorePool::CloseIdle()
{
    std::lock_guard lock(m_idleMutex);
    m_idle.clear();
}

// Takes no lock and uses a connection of its own, because Acquire would block inside Exclusively.
// True means the check ran, not that the store is whole: that also needs problems to be empty.
bool StorePool::QuickCheck(std::vector<std::string>* problems, std::string* error)
{
    problems->clear();
    Database db;
    if (!db.Open(m_path, error))
        return false;
    // The first lines are enough to tell what broke; a row may hold several lines.
    constexpr std::size_t kLines = 10;
    Statement st = db.Prepare("PRAGMA quick_check(10)");
    while (st.Step()) {
        const std::string row = st.Text(0);
        if (row == "ok")
            continue;
        // A row "a\nb" gives two entries. On the last line find returns npos, min turns it into
        // the row's size, and the loop ends.
        for (std::size_t at = 0; at < row.size() && problems->size() < kLines;) {
            const std::size_t end = std::min(row.find('\n', at), row.size());
            problems->push_back(row.substr(at, end - at));
            at = end + 1;
        }
    }
    // Damage can also stop the check itself (a broken schema page).
    if (db.Failed() && problems->size() < kLines)
        problems->push_back(db.Error());
    return true;
}

void StorePool::CheckAgain()
{
    std::vector<std::string> problems;
    std::string error;
    // Both tests are needed: a file that cannot be opened leaves problems empty as well. In every
    // other case the damage mark stays.
    if (QuickCheck(&problems, &error) && problems.empty()) {
        m_damaged.store(false);
        std::fprintf(stderr, "msbd: the store %s is whole again; writes are served\n", m_path.c_str());
    }
}

bool StorePool::CloseCleanly(std::string* error)
{
    std::unique_lock lock(m_swap);
    CloseIdle();
    // Tested before Open, which also creates the file for a new store in Prepare and could put an
    // empty one in place of the lost one.
    if (::access(m_path.c_str(), F_OK) != 0) {
        *error = "the store file is gone";
        return false;
    }
    Database db;
    if (!db.Open(m_path, error))
        return false;
    // Columns: busy, log pages, pages written back; busy 0 when the log was emptied.
    Statement st = db.Prepare("PRAGMA wal_checkpoint(TRUNCATE)");
    // Step comes first, so the busy column is read only when there is a row.
    const bool done = st.Step() && st.Int(0) == 0;
    if (!done)
        *error = db.Failed() ? db.Error() : std::string("the log is still in use");
    return done;
}

bool StorePool::Prepare(bool demo, int pbkdf2Iterations, std::string* error,
                        const std::function<bool(Database&)>& bookDemoBills)
{
    std::unique_lock lock(m_swap);
    CloseIdle();
    Database db;
    if (!db.Open(m_path, error))
        return false;
    // Asked before MigrateStore changes the schema; a store without the table vers counts as new.
    // Demo data goes into such a store only, never into one already in use.
    bool fresh = !db.QueryInt("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='vers'").value_or(0);
    if (!MigrateStore(db, error))
        return false;
    if (fresh && demo) {
        db.Exec("BEGIN IMMEDIATE");
        // Seed and bills share one transaction, so a failure in either leaves no half-filled demo.
        // Failed() comes last to catch an error that neither call returned.
        if (!SeedDemoData(db) || (bookDemoBills && !bookDemoBills(db)) || db.Failed()) {
            if (error)
                *error = db.Error();
            db.Exec("ROLLBACK");
            return false;
        }
        db.Exec("COMMIT");
    }
    // Runs for old stores too, and after the seeding, so that clear passwords among the seeded
    // users are hashed as well.
    return HashClearPasswords(db, pbkdf2Iterations, error);
}

void StorePool::HashClearPasswordsIn(Database& db, int iterations)
{
    // The rows are collected first, so the SELECT is finished before the updates change the table
    // it reads. Empty passwords stay empty, and values already hashed are skipped, so a repeated
    // run does not hash a hash.
    std::vector<std::pair<std::int64_t, std::string>> clear;
    {
        Statement st = db.Prepare("SELECT id, pwd FROM users WHERE pwd <> ''");
        while (st.Step()) {
            std::string pwd = st.Text(1);
            if (!IsHashedPassword(pwd))
                clear.emplace_back(st.Int(0), pwd);
        }
    }
    // Failures are not returned; they stay in db, where HashClearPasswords looks for them with
    // Failed().
    for (const auto& [id, pwd] : clear)
        db.Run("UPDATE users SET pwd=? WHERE id=?", HashPassword(pwd, iterations), id);
}

bool StorePool::HashClearPasswords(Database& db, int iterations, std::string* error)
{
    // A restored or converted store may bring passwords in clear.
    db.Exec("BEGIN IMMEDIATE");
    HashClearPasswordsIn(db, iterations);
    // The message is copied before ClearError wipes it, and the rollback leaves all passwords as
    // they were.
    if (db.Failed()) {
        if (error)
            *error = db.Error();
        db.ClearError();
        db.Exec("ROLLBACK");
        return false;
    }
    return db.Exec("COMMIT");
}

}  // namespace msbd
