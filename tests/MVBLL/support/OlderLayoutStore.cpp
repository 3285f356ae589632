#include "OlderLayoutStore.h"

#include <platform/CodePage.h>
#include <platform/Collections.h>

#include <atomic>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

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
    const auto name = "oxa-older-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".db";
    auto file = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove(file);
    return file;
}

const char16_t* KindName(WriteKind kind)
{
    switch (kind) {
    case WriteKind::Insert: return u"INSERT";
    case WriteKind::Update: return u"UPDATE";
    case WriteKind::Delete: return u"DELETE";
    case WriteKind::Any: break;
    }
    return u"";
}

} // namespace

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

std::filesystem::path GoldenFolder() { return std::filesystem::path(OXA_MVBLL_GOLDEN_DIR); }

OlderLayoutStore::OlderLayoutStore(Presets presets, NumberColumns numbers) : m_path(FreshPath())
{
    m_db.open(CString(m_path.u16string().c_str()));
    Exec(CString(platform::Utf8ToWide(OlderLayoutSchemaScript(numbers)).c_str()));
    if (presets == Presets::Built)
        Exec(CString(platform::Utf8ToWide(OlderLayoutPresetsScript()).c_str()));
    m_db.execDML(u"CREATE TEMP TABLE oxa_planted(tbl TEXT, kind TEXT, seen INTEGER, fail_at INTEGER)");
}

OlderLayoutStore::~OlderLayoutStore()
{
    m_db.close();
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
}

void OlderLayoutStore::Exec(const CString& sql) { m_db.execDML(sql); }

int OlderLayoutStore::Scalar(const CString& sql) { return m_db.execScalar(sql); }

CString OlderLayoutStore::ScalarText(const CString& sql) { return m_db.execScalarStr(sql); }

void OlderLayoutStore::FailNthWrite(const CString& table, int n, WriteKind kind)
{
    const CString kindText = KindName(kind);
    auto plan = m_db.compileStatement(u"INSERT INTO oxa_planted(tbl, kind, seen, fail_at) VALUES (?, ?, 0, ?)");
    plan.bind(1, table);
    plan.bind(2, kindText);
    plan.bind(3, n);
    plan.execDML();
    plan.finalize();
    const int id = static_cast<int>(m_db.lastRowId());
    for (const char16_t* event : {u"INSERT", u"UPDATE", u"DELETE"}) {
        if (kind != WriteKind::Any && kindText != event)
            continue;
        CString trigger;
        trigger.Format(u"CREATE TEMP TRIGGER oxa_planted_%d_%s BEFORE %s ON main.\"%s\" BEGIN "
                       u"UPDATE oxa_planted SET seen = seen + 1 WHERE rowid = %d; "
                       u"SELECT RAISE(ABORT, 'planted failure') FROM oxa_planted WHERE rowid = %d AND seen = fail_at; "
                       u"END",
                       id, event, event, table, id, id);
        m_db.execDML(trigger);
    }
}

void OlderLayoutStore::ClearPlantedFailures()
{
    CppSQLite3Query q = m_db.execQuery(u"SELECT name FROM sqlite_temp_master WHERE type = 'trigger' AND name LIKE 'oxa_planted_%'");
    CStringArray names;
    for (; !q.eof(); q.nextRow())
        names.Add(q.getStringField(0));
    q.finalize();
    for (int i = 0; i < names.GetSize(); ++i)
        m_db.execDML(CString(u"DROP TRIGGER temp.\"") + names[i] + u"\"");
    m_db.execDML(u"DELETE FROM oxa_planted");
}

} // namespace oxa::test
