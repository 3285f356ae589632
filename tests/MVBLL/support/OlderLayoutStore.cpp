/*
 * Builds a temporary SQLite file from the schema script and, on request, the presets script, lends
 * a test its connection, and deletes the file at the end. Planted failures are temp triggers
 * calling the SQL function oxa_planted_hit with an index into PlantedCounts::plans. The
 * constructor registers that function on the store's own connection, so writes through another
 * connection are neither counted nor failed.
 */
#include "OlderLayoutStore.h"

#include <platform/CodePage.h>
#include <platform/Collections.h>

#include <sqlite3.h>

#include <atomic>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <unistd.h>

namespace oxa::test {
namespace {

std::string ReadWhole(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path FreshPath()
{
    static std::atomic<int> counter{0};
    // The process id keeps test processes running side by side apart, the counter the stores
    // within one process.
    const auto name = "oxa-older-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".db";
    auto file = std::filesystem::temp_directory_path() / name;
    // Process ids are reused, so a file of that name may be left from an earlier run; a missing
    // one is no error.
    std::filesystem::remove(file);
    return file;
}

const char16_t* KindName(WriteKind kind)
{
    switch (kind) {
    case WriteKind::Insert:
        return u"INSERT";
    case WriteKind::Update:
        return u"UPDATE";
    case WriteKind::Delete:
        return u"DELETE";
    case WriteKind::Any:
        break;
    }
    return u"";
}

} // namespace

struct OlderLayoutStore::PlantedCounts {
    struct Plan {
        int seen = 0;
        int failAt = 0;
    };
    std::vector<Plan> plans;

    // oxa_planted_hit(plan): counts the row and answers 1 for the one that fails.
    static void Hit(sqlite3_context* context, int, sqlite3_value** args)
    {
        auto* self = static_cast<PlantedCounts*>(sqlite3_user_data(context));
        const int id = sqlite3_value_int(args[0]);
        int fail = 0;
        if (id >= 0 && id < static_cast<int>(self->plans.size())) {
            Plan& plan = self->plans[id];
            // The count runs on past failAt, so the row after the failed one passes: with failAt
            // 2, three rows answer 0, 1, 0.
            fail = ++plan.seen == plan.failAt ? 1 : 0;
        }
        sqlite3_result_int(context, fail);
    }
};

std::string OlderLayoutSchemaScript(NumberColumns numbers)
{
    std::string script = ReadWhole(std::filesystem::path(OXA_OLDER_LAYOUT_DIR) / "older_layout.sql");
    if (numbers == NumberColumns::Text)
        script = std::regex_replace(script, std::regex("\\bNUMERIC\\b"), "TEXT");
    return script;
}

std::string OlderLayoutPresetsScript()
{
    return ReadWhole(std::filesystem::path(OXA_OLDER_LAYOUT_DIR) / "older_layout_presets.sql");
}

std::filesystem::path GoldenFolder()
{
    return std::filesystem::path(OXA_MVBLL_GOLDEN_DIR);
}

OlderLayoutStore::OlderLayoutStore(Presets presets, NumberColumns numbers)
    : m_path(FreshPath()), m_planted(std::make_unique<PlantedCounts>())
{
    m_db.open(CString(m_path.u16string().c_str()));
    // SQLite keeps the bare pointer to the counts, so they must outlive the connection; m_planted
    // is declared before m_db and is therefore destroyed after it.
    if (sqlite3_create_function(m_db.handle(), "oxa_planted_hit", 1, SQLITE_UTF8, m_planted.get(), &PlantedCounts::Hit,
                                nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot register the planted failures' counter");
    // One transaction: a statement each would wait for the disk once per table.
    Exec(u"BEGIN");
    Exec(CString(platform::Utf8ToWide(OlderLayoutSchemaScript(numbers)).c_str()));
    if (presets == Presets::Built)
        Exec(CString(platform::Utf8ToWide(OlderLayoutPresetsScript()).c_str()));
    Exec(u"COMMIT");
}

OlderLayoutStore::~OlderLayoutStore()
{
    m_db.close();
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
}

void OlderLayoutStore::Exec(const CString& sql)
{
    m_db.execDML(sql);
}

int OlderLayoutStore::Scalar(const CString& sql)
{
    return m_db.execScalar(sql);
}

CString OlderLayoutStore::ScalarText(const CString& sql)
{
    return m_db.execScalarStr(sql);
}

void OlderLayoutStore::FailNthWrite(const CString& table, int n, WriteKind kind)
{
    // Taken before push_back, this is the new plan's index, which the triggers carry in their
    // names and calls.
    const int id = static_cast<int>(m_planted->plans.size());
    m_planted->plans.push_back({0, n});
    CString quotedTable = table;
    // Inside a quoted SQL name a double quote is written twice.
    quotedTable.Replace(u"\"", u"\"\"");
    // With Any, three triggers share one plan and one count: for n = 2, an insert followed by an
    // update fails the update.
    for (const WriteKind event : {WriteKind::Insert, WriteKind::Update, WriteKind::Delete}) {
        if (kind != WriteKind::Any && kind != event)
            continue;
        CString trigger;
        // The function runs for each row tried, and RAISE only where it answers 1. Being TEMP, the
        // trigger stays out of the store file.
        trigger.Format(u"CREATE TEMP TRIGGER oxa_planted_%d_%s BEFORE %s ON main.\"%s\" BEGIN "
                       u"SELECT RAISE(ABORT, 'planted failure') WHERE oxa_planted_hit(%d); "
                       u"END",
                       id, KindName(event), KindName(event), quotedTable.GetString(), id);
        m_db.execDML(trigger);
    }
}

void OlderLayoutStore::ClearPlantedFailures()
{
    CppSQLite3Query q =
        m_db.execQuery(u"SELECT name FROM sqlite_temp_master WHERE type = 'trigger' AND name LIKE 'oxa_planted_%'");
    // Names are gathered first, so the query is closed before the triggers it lists are dropped.
    CStringArray names;
    for (; !q.eof(); q.nextRow())
        names.Add(q.getStringField(0));
    q.finalize();
    for (int i = 0; i < names.GetSize(); ++i)
        m_db.execDML(CString(u"DROP TRIGGER temp.\"") + names[i] + u"\"");
    // Cleared last: indexes start at 0 again, and a surviving trigger would count towards a new
    // plan.
    m_planted->plans.clear();
}

} // namespace oxa::test
