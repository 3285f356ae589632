#pragma once
// A bench store made once through msbd's store code and cached in the build
// folder (bench/cache/), made again when its kvs mark "bench.fixture" is of
// another make; each run serves a copy of it in a home of its own.
#include "MsbdHarness.h"
#include "store/Database.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace benchmark {
class State;
}

namespace bench {

struct CachedStoreSpec {
    std::filesystem::path dir; // the cache folder
    std::string file;          // the store's file name in it
    std::string mark;          // changed whenever the fill changes
    // Fills a freshly prepared store, inside one transaction.
    std::function<bool(msbd::Database&)> fill;
};

// The cached store's path in *out, made when missing or of another make.
bool CachedStore(const CachedStoreSpec& spec, std::filesystem::path* out, std::string* error);

// A copy of the cached store at store (a program folder's data.db), in place of what was there.
bool CopyCachedStore(const CachedStoreSpec& spec, const std::filesystem::path& store);

// A copy of the cached store and msbd on it, signed in as the owner.
class ServedStore {
  public:
    ServedStore(const CachedStoreSpec& spec, const std::string& homeTag);
    ~ServedStore();
    ServedStore(const ServedStore&) = delete;
    ServedStore& operator=(const ServedStore&) = delete;

    const std::string& Error() const { return m_error; }
    msbd::test::MsbdHarness& Service() { return *m_service; }

  private:
    std::filesystem::path m_home;
    std::unique_ptr<msbd::test::MsbdHarness> m_service;
    std::string m_error;
};

// A benchmark's store in kept, made on first use and kept for the run (main frees it);
// null, the benchmark skipped with the reason, when it could not be made.
ServedStore* KeptStore(benchmark::State& state, std::unique_ptr<ServedStore>& kept, const CachedStoreSpec& spec,
                       const std::string& homeTag);

} // namespace bench
