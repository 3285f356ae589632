#pragma once
// The store file and its connections. Reads run side by side on pooled connections
// (WAL); writes take one writer lock so that BEGIN IMMEDIATE never waits on SQLite's
// own busy handler; a restore takes the store exclusively, closing every connection.
#include "store/Database.h"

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
        return fn(m_path);
    }

private:
    friend class Lease;
    std::unique_ptr<Database> Take();
    void Give(std::unique_ptr<Database> db);
    void CloseIdle();

    std::string m_path;
    std::shared_mutex m_swap;
    std::mutex m_writerMutex;
    std::mutex m_idleMutex;
    std::vector<std::unique_ptr<Database>> m_idle;
};

}  // namespace msbd
