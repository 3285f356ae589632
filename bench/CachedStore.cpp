/*
 * Builds a benchmark's SQLite store once, keeps it as a marked file in a cache folder, and hands
 * out copies so that a run's writes do not reach the cached one. CachedStore returns a file that
 * carries the wanted mark, or has MakeStore fill a new one under a temporary name and renames it
 * into place. ServedStore copies that file into its own home and starts a service there, and
 * KeptStore holds on to a ServedStore between benchmark calls.
 */
#include "CachedStore.h"

#include "store/StorePool.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace bench {
namespace {

namespace fs = std::filesystem;

bool MakeStore(const CachedStoreSpec& spec, const std::string& file, std::string* error)
{
    {
        // Scoped so that the pool is gone before the filling connection opens.
        msbd::StorePool pool(file);
        if (!pool.Prepare(false, 1000, error))
            return false;
    }
    msbd::Database db;
    if (!db.Open(file, error))
        return false;
    // The mark is committed with the rows, so a half-filled store cannot carry it. The checkpoint
    // then moves the log into the main file, the only one that is kept.
    const bool ok = db.Exec("BEGIN IMMEDIATE") && spec.fill(db) &&
                    db.Run("INSERT OR REPLACE INTO kvs(k, v, remark) VALUES('bench.fixture', ?, '')", spec.mark) &&
                    !db.Failed() && db.Exec("COMMIT") && db.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    if (!ok)
        *error = db.Error();
    return ok;
}

bool IsCachedStore(const fs::path& file, const std::string& mark)
{
    std::error_code ec;
    // A remaining -wal may hold rows the main file lacks, so such a store is made again.
    if (!fs::is_regular_file(file, ec) || fs::exists(file.string() + "-wal", ec))
        return false;
    msbd::Database db;
    return db.Open(file.string()) && db.QueryText("SELECT v FROM kvs WHERE k = 'bench.fixture'").value_or("") == mark;
}

} // namespace

bool CachedStore(const CachedStoreSpec& spec, fs::path* out, std::string* error)
{
    const fs::path file = spec.dir / spec.file;
    *out = file;
    if (IsCachedStore(file, spec.mark))
        return true;
    std::error_code ec;
    fs::create_directories(spec.dir, ec);
    const fs::path making = spec.dir / (spec.file + ".making-" + std::to_string(::getpid()));
    for (const char* tail : {"", "-wal", "-shm"})
        fs::remove(making.string() + tail, ec);
    if (!MakeStore(spec, making.string(), error))
        return false;
    for (const char* tail : {"-wal", "-shm"})
        fs::remove(making.string() + tail, ec);
    fs::rename(making, file, ec);
    if (ec)
        *error = "cannot keep the store: " + ec.message();
    return !ec;
}

bool CopyCachedStore(const CachedStoreSpec& spec, const fs::path& store)
{
    fs::path cached;
    std::string error;
    if (!CachedStore(spec, &cached, &error))
        return false;
    std::error_code ec;
    // Logs of the replaced database must not be applied to the new file.
    for (const char* tail : {"-wal", "-shm"})
        fs::remove(store.string() + tail, ec);
    return fs::copy_file(cached, store, fs::copy_options::overwrite_existing, ec) && !ec;
}

ServedStore::ServedStore(const CachedStoreSpec& spec, const std::string& homeTag)
    : m_home(fs::temp_directory_path() / (homeTag + "-" + std::to_string(::getpid())))
{
    fs::path cached;
    std::string error;
    if (!CachedStore(spec, &cached, &error)) {
        m_error = "cannot make the store: " + error;
        return;
    }
    std::error_code ec;
    fs::remove_all(m_home, ec);
    fs::create_directories(m_home, ec);
    fs::copy_file(cached, m_home / "data.db", ec);
    if (ec) {
        m_error = "cannot copy the store: " + ec.message();
        return;
    }
    msbd::test::MsbdHarness::Options options;
    options.home = m_home.string();
    m_service = std::make_unique<msbd::test::MsbdHarness>(options);
    if (!m_service->Running() || m_service->Login().empty())
        m_error = "the service did not start";
}

ServedStore::~ServedStore()
{
    // The service goes first, since it works on files in this folder.
    m_service.reset();
    std::error_code ec;
    fs::remove_all(m_home, ec);
}

ServedStore* KeptStore(benchmark::State& state, std::unique_ptr<ServedStore>& kept, const CachedStoreSpec& spec,
                       const std::string& homeTag)
{
    if (!kept)
        kept = std::make_unique<ServedStore>(spec, homeTag);
    // A failed store stays in kept, so later benchmarks skip with the same reason without trying
    // again.
    if (!kept->Error().empty()) {
        state.SkipWithError(kept->Error().c_str());
        return nullptr;
    }
    return kept.get();
}

} // namespace bench
