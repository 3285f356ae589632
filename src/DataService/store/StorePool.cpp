#include "store/StorePool.h"

#include "store/PasswordHash.h"
#include "store/Schema.h"

namespace msbd {

StorePool::~StorePool()
{
    std::unique_lock lock(m_swap);
    CloseIdle();
}

StorePool::Lease::Lease(StorePool& pool, std::unique_ptr<Database> db, bool write)
    : m_pool(pool), m_shared(pool.m_swap), m_db(std::move(db))
{
    if (write)
        m_writer = std::unique_lock(pool.m_writerMutex);
    if (!m_db)
        m_db = m_pool.Take();
}

StorePool::Lease::~Lease()
{
    if (m_db && m_db->IsOpen()) {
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
    auto db = std::make_unique<Database>();
    db->Open(m_path);
    return db;
}

void StorePool::Give(std::unique_ptr<Database> db)
{
    std::lock_guard lock(m_idleMutex);
    if (m_idle.size() < 16)
        m_idle.push_back(std::move(db));
}

void StorePool::CloseIdle()
{
    std::lock_guard lock(m_idleMutex);
    m_idle.clear();
}

bool StorePool::Prepare(bool demo, int pbkdf2Iterations, std::string* error,
                        const std::function<bool(Database&)>& bookDemoBills)
{
    std::unique_lock lock(m_swap);
    CloseIdle();
    Database db;
    if (!db.Open(m_path, error))
        return false;
    bool fresh = !db.QueryInt("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='vers'").value_or(0);
    if (!MigrateStore(db, error))
        return false;
    if (fresh && demo) {
        db.Exec("BEGIN IMMEDIATE");
        if (!SeedDemoData(db) || (bookDemoBills && !bookDemoBills(db)) || db.Failed()) {
            if (error)
                *error = db.Error();
            db.Exec("ROLLBACK");
            return false;
        }
        db.Exec("COMMIT");
    }
    return HashClearPasswords(db, pbkdf2Iterations, error);
}

void StorePool::HashClearPasswordsIn(Database& db, int iterations)
{
    std::vector<std::pair<std::int64_t, std::string>> clear;
    {
        Statement st = db.Prepare("SELECT id, pwd FROM users WHERE pwd <> ''");
        while (st.Step()) {
            std::string pwd = st.Text(1);
            if (!IsHashedPassword(pwd))
                clear.emplace_back(st.Int(0), pwd);
        }
    }
    for (const auto& [id, pwd] : clear)
        db.Run("UPDATE users SET pwd=? WHERE id=?", HashPassword(pwd, iterations), id);
}

bool StorePool::HashClearPasswords(Database& db, int iterations, std::string* error)
{
    // A restored or converted store may bring passwords in clear.
    db.Exec("BEGIN IMMEDIATE");
    HashClearPasswordsIn(db, iterations);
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
