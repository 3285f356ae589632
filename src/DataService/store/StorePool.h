#pragma once
// The store file and its connections. Reads run side by side on pooled connections
// (WAL); writes take one writer lock so that BEGIN IMMEDIATE never waits on SQLite's
// own busy handler; a restore takes the store exclusively, closing every connection.
#include "store/Database.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

namespace msbd {

class StorePool {
public:
    explicit StorePool(std::string path) : m_path(std::move(path)) {}
    ~StorePool();

    const std::string& Path() const { return m_path; }

    // Creates or upgrades the store (schema, seed, hashing of clear passwords).
    // bookDemoBills, when given, books the demo store's first bills inside the
    // seeding transaction (the bill writer lives above the store).
    bool Prepare(bool demo, int pbkdf2Iterations, std::string* error,
                 const std::function<bool(Database&)>& bookDemoBills = {});
    // Replaces clear passwords (from a restored or converted store) by their hashes.
    static bool HashClearPasswords(Database& db, int iterations, std::string* error);
    // The same inside the caller's transaction (caller SQL may write operators).
    static void HashClearPasswordsIn(Database& db, int iterations);

    class Lease {
    public:
        Lease(StorePool& pool, std::unique_ptr<Database> db, bool write);
        ~Lease();
        Lease(Lease&&) = delete;
        Database* operator->() { return m_db.get(); }
        Database& operator*() { return *m_db; }
        bool Valid() const { return m_db && m_db->IsOpen(); }

    private:
        StorePool& m_pool;
        std::shared_lock<std::shared_mutex> m_shared;
        std::unique_lock<std::mutex> m_writer;
        std::unique_ptr<Database> m_db;
    };

    std::unique_ptr<Lease> Acquire(bool write);

    // Runs fn with no other connection open; fn may replace the store file.
    template <class Fn>
    auto Exclusively(Fn&& fn)
    {
        std::unique_lock lock(m_swap);
        CloseIdle();
        auto result = fn(m_path);
        // The file that took the damaged store's place may be whole.
        if (result && m_damaged.load())
            CheckAgain();
        return result;
    }

    // Damage found by the check at start or met by SQLite while serving: the service
    // then refuses writes until a whole file takes the store's place.
    bool Damaged() const { return m_damaged.load(); }
    void MarkDamaged() { m_damaged.store(true); }
    // PRAGMA quick_check of the store file: its first lines when it finds damage, none
    // when the store is whole; false when the file cannot be opened at all. Only before
    // serving or inside Exclusively.
    bool QuickCheck(std::vector<std::string>* problems, std::string* error);
    // The final checkpoint (TRUNCATE) of a clean stop, every connection closed; false
    // when the log could not be emptied. Nothing may use the pool afterwards.
    bool CloseCleanly(std::string* error);

private:
    friend class Lease;
    std::unique_ptr<Database> Take();
    void Give(std::unique_ptr<Database> db);
    void CloseIdle();
    void CheckAgain();

    std::string m_path;
    std::atomic<bool> m_damaged{false};
    std::shared_mutex m_swap;
    std::mutex m_writerMutex;
    std::mutex m_idleMutex;
    std::vector<std::unique_ptr<Database>> m_idle;
};

}  // namespace msbd
