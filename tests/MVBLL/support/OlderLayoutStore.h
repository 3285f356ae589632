// Store files of the older layout for tests and benchmarks: a fresh file built
// from the schema script (with or without the built-in rows), rows added
// directly (bypassing the library), planted write failures and golden files.
#pragma once

#include <platform/CString.h>
#include <platform/CppSQLite3.h>

#include <filesystem>
#include <memory>
#include <string>

namespace oxa::test {

enum class Presets { None, Built };
// Text: every NUMERIC column declared TEXT, as some earlier files have them.
enum class NumberColumns { Numeric, Text };
enum class WriteKind { Any, Insert, Update, Delete };

class OlderLayoutStore {
  public:
    explicit OlderLayoutStore(Presets presets = Presets::Built, NumberColumns numbers = NumberColumns::Numeric);
    // Closes the connection and removes the file.
    ~OlderLayoutStore();
    OlderLayoutStore(const OlderLayoutStore&) = delete;
    OlderLayoutStore& operator=(const OlderLayoutStore&) = delete;

    CppSQLite3DB& db() { return m_db; }
    const std::filesystem::path& path() const { return m_path; }

    // Set-up statements of a test; the wrapper's exception reaches the test.
    void Exec(const CString& sql);
    // A count or value for a check: the first column of the first row.
    int Scalar(const CString& sql);
    CString ScalarText(const CString& sql);

    // The n-th row written to the table from now on (1: the next one) fails
    // once with "planted failure" and aborts its statement; the rows after it
    // are written. Rows count when they are tried, also where a rollback later
    // undoes them, so a retried unit gets past the failure. Plans add up: two
    // plans on one table each fail their own row.
    void FailNthWrite(const CString& table, int n, WriteKind kind = WriteKind::Any);
    void ClearPlantedFailures();

  private:
    struct PlantedCounts;

    std::filesystem::path m_path;
    // The counts live outside the file: a statement's rollback must not undo them.
    std::unique_ptr<PlantedCounts> m_planted;
    CppSQLite3DB m_db;
};

// The scripts' text, as the build found them.
std::string OlderLayoutSchemaScript(NumberColumns numbers = NumberColumns::Numeric);
std::string OlderLayoutPresetsScript();
// Where the golden files live (tests/MVBLL/golden).
std::filesystem::path GoldenFolder();

} // namespace oxa::test
