// The old-data conversion over a 青禾簿 ledger of 10,000 bills of 10 lines and
// 2,000 products with their stock and money rows (OldLedgerBenchFile.h): every
// step in the import worker's order, from the cost run on the ledger to the list
// committed on a cleared copy of the store, as RunConversion does between
// taking the copy and handing it over.
//   build/release/bench/conversion_bench [--benchmark_filter=...]
// The floor: the same current-layout rows (every row the conversion leaves in the
// copy that its cleared form lacks) inserted through prepared statements in one
// transaction into the cleared copy. Each iteration works on fresh copies of the
// ledger and of the cleared store, made and opened outside the time. The
// conversion, measured after the floor, reports its time against the floor's of
// the same run (convert_ms, floor_ms, x_floor).
#include "MsbdHarness.h"
#include "OldLedgerBenchFile.h"

#include "maintenance/ConversionStore.h"
#include "maintenance/OXAUpdateDlg.h"

#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

double g_floorMs = 0;

fs::path WorkFolder()
{
    return fs::path(CONVERSION_BENCH_CACHE) / ("conversion-bench-run-" + std::to_string(::getpid()));
}

// The run's own files go with the process.
struct WorkFolderRemoval {
    ~WorkFolderRemoval()
    {
        std::error_code ec;
        fs::remove_all(WorkFolder(), ec);
    }
} g_workFolderRemoval;

CString Native(const fs::path& path)
{
    return CString(path.u16string().c_str());
}

// The store as msbd's full clear leaves it, asked once of a real msbd ("data.backup" with clear_all 1).
bool ClearedStore(fs::path* out, std::string* error)
{
    static fs::path kept;
    if (!kept.empty()) {
        *out = kept;
        return true;
    }
    msbd::test::MsbdHarness service;
    if (!service.Running() || service.Login().empty()) {
        *error = "msbd did not start";
        return false;
    }
    const Json::Value reply = service.Call("data.backup", msbd::test::Obj({{"clear_all", 1}}));
    if (reply["rst"].asInt() != 1) {
        *error = "data.backup with clear_all: " + reply["msg"].asString();
        return false;
    }
    std::error_code ec;
    fs::create_directories(WorkFolder(), ec);
    const fs::path target = WorkFolder() / "cleared.db";
    fs::copy_file(reply["bakf"].asString(), target, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        *error = "cannot keep the cleared copy: " + ec.message();
        return false;
    }
    *out = kept = target;
    return true;
}

// The step order of the import worker (RunConversion's for Caller::ImportWorker).
using Step = BOOL (*)(COXAUpdateDlg&, CppSQLite3DB&, CStringArray&);
const Step kImportSteps[] = {
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray&) { return d.RecalcOldStockCost(db); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray&) { return d.ImportStoreInfo(db); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportUnits(db, l); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportSettings(db, l); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportCategories(db, l); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportBillCodes(db, l); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportUsers(db, l); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportOnlineAccount(db, l); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportProjects(db, l); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportProducts(db, l); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportPictures(db, l); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportContactGroups(db, l); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportCompanies(db, l); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportAccounts(db, l); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportCustomerPrices(db, l); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportVipLevels(db, l); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportVipMembers(db, l); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportSaleOrders(db, l); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportSaleBills(db, l); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportPurBills(db, l); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportStockFlow(db, l); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportReceiptsPayments(db, 1, l); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportReceiptsPayments(db, 2, l); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportIncomeExpense(db, l); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportFundTransfers(db, l); },
    [](COXAUpdateDlg& d, CppSQLite3DB& db, CStringArray& l) { return d.ImportNotes(db, l); },
};

// One conversion's files: a fresh ledger copy and a fresh cleared store, with the
// conversion object on them as the run sets it up.
class ConversionFiles {
  public:
    explicit ConversionFiles(benchmark::State& state)
        : m_state(state), m_ledger(WorkFolder() / "ledger.db"), m_copy(WorkFolder() / "datatemp.db")
    {
    }
    ~ConversionFiles()
    {
        Release();
        std::error_code ec;
        fs::remove(m_ledger, ec);
        fs::remove(m_copy, ec);
    }
    ConversionFiles(const ConversionFiles&) = delete;
    ConversionFiles& operator=(const ConversionFiles&) = delete;

    // False, the benchmark skipped with the reason, when a copy could not be made or opened.
    bool Fresh(bool withLedger)
    {
        Release();
        std::string error;
        fs::path cleared;
        if (!ClearedStore(&cleared, &error))
            return Fail(error);
        std::error_code ec;
        fs::copy_file(cleared, m_copy, fs::copy_options::overwrite_existing, ec);
        if (ec)
            return Fail("cannot copy the cleared store: " + ec.message());
        if (!m_store.Open(Native(m_copy)))
            return Fail(platform::WideToUtf8(m_store.LastError().str()));
        if (!withLedger)
            return true;
        if (!bench::CopyOldLedger(CONVERSION_BENCH_CACHE, m_ledger, &error))
            return Fail(error);
        m_dlg = std::make_unique<COXAUpdateDlg>(nullptr);
        try {
            m_dlg->m_dbOld.open(Native(m_ledger));
        } catch (const CppSQLite3Exception& e) {
            return Fail("cannot open the ledger: " + platform::WideToUtf8(e.errorMessage()));
        }
        m_dlg->m_pStore = &m_store;
        return true;
    }

    // Every step, then the list in one transaction on the copy, as the run does; false (skipped) on a failure.
    bool Convert()
    {
        CStringArray list;
        int at = 0;
        for (Step step : kImportSteps) {
            ++at;
            if (!step(*m_dlg, m_dlg->m_dbOld, list))
                return Fail("step " + std::to_string(at) + " failed");
        }
        bool ran = m_store.Exec(u"begin transaction;");
        for (INT_PTR i = 0; ran && i < list.GetSize(); ++i)
            ran = list[i].IsEmpty() || m_store.Exec(list[i]);
        if (!ran || !m_store.Exec(u"commit transaction;")) {
            const std::string why = platform::WideToUtf8(m_store.LastError().str());
            m_store.Exec(u"rollback transaction;");
            return Fail("the list failed: " + why);
        }
        return true;
    }

    // After a conversion or the floor: every bill, line, stock row and money row in the copy.
    bool AllThere()
    {
        try {
            CppSQLite3DB& db = m_store.Db();
            const int bills = db.execScalar(u"SELECT (SELECT COUNT(*) FROM sales) + (SELECT COUNT(*) FROM purs)");
            const int lines =
                db.execScalar(u"SELECT (SELECT COUNT(*) FROM saleitems) + (SELECT COUNT(*) FROM puritems)");
            const int stocks = db.execScalar(u"SELECT COUNT(*) FROM stocks");
            const int funds = db.execScalar(u"SELECT COUNT(*) FROM funds");
            const int products = db.execScalar(u"SELECT COUNT(*) FROM products");
            if (bills == bench::kOldBills && lines == bench::kOldLines &&
                stocks == bench::kOldLines + bench::kOldProducts && funds >= bench::kOldBills + bench::kOldReceipts &&
                products >= bench::kOldProducts)
                return true;
            return Fail(std::to_string(bills) + " bills, " + std::to_string(lines) + " lines, " +
                        std::to_string(stocks) + " stock rows, " + std::to_string(funds) + " money rows, " +
                        std::to_string(products) + " products");
        } catch (const CppSQLite3Exception& e) {
            return Fail("cannot check the copy: " + platform::WideToUtf8(e.errorMessage()));
        }
    }

    CConversionStore& Store() { return m_store; }
    const fs::path& CopyPath() const { return m_copy; }

    bool Fail(const std::string& reason)
    {
        m_state.SkipWithError(reason.c_str());
        return false;
    }

    void Release()
    {
        if (m_dlg) {
            m_dlg->m_pStore = nullptr;
            m_dlg->m_dbOld.close();
            m_dlg.reset();
        }
        m_store.Close();
    }

  private:
    benchmark::State& m_state;
    fs::path m_ledger, m_copy;
    CConversionStore m_store;
    std::unique_ptr<COXAUpdateDlg> m_dlg;
};

// A cell of a converted row, as the copy holds it.
using Cell = std::variant<std::monostate, long long, double, CString, std::vector<unsigned char>>;

struct TableRows {
    CString insert; // the prepared INSERT of every column
    int columns = 0;
    std::vector<Cell> cells; // row after row
};

// The rows a conversion leaves in the copy that the cleared store lacks, table by table.
const std::vector<TableRows>* ConvertedRows(benchmark::State& state)
{
    static std::vector<TableRows> kept;
    if (!kept.empty())
        return &kept;
    ConversionFiles files(state);
    fs::path cleared;
    std::string error;
    if (!files.Fresh(true) || !files.Convert() || !files.AllThere() || !ClearedStore(&cleared, &error)) {
        if (!error.empty())
            files.Fail(error);
        return nullptr;
    }
    try {
        CppSQLite3DB& db = files.Store().Db();
        db.execDML(CString(u"ATTACH DATABASE '") + Native(cleared) + u"' AS cleared");
        std::vector<CString> tables;
        for (CppSQLite3Query q = db.execQuery(u"SELECT name FROM main.sqlite_master WHERE type = 'table' AND "
                                              u"name NOT LIKE 'sqlite%' ORDER BY name");
             !q.eof(); q.nextRow())
            tables.emplace_back(q.getStringField(0));
        for (const CString& table : tables) {
            CppSQLite3Query q = db.execQuery(CString(u"SELECT * FROM main.\"") + table +
                                             u"\" EXCEPT SELECT * FROM cleared.\"" + table + u"\"");
            TableRows rows;
            rows.columns = q.numFields();
            CString names, marks;
            for (int c = 0; c < rows.columns; ++c) {
                names += CString(c ? u"," : u"") + u"\"" + q.fieldName(c) + u"\"";
                marks += c ? u",?" : u"?";
            }
            rows.insert = CString(u"INSERT OR REPLACE INTO \"") + table + u"\"(" + names + u") VALUES(" + marks + u")";
            for (; !q.eof(); q.nextRow()) {
                for (int c = 0; c < rows.columns; ++c) {
                    const int type = q.fieldDataType(c);
                    if (type == SQLITE_INTEGER) {
                        rows.cells.emplace_back(q.getInt64Field(c));
                    } else if (type == SQLITE_FLOAT) {
                        rows.cells.emplace_back(q.getFloatField(c));
                    } else if (type == SQLITE_TEXT) {
                        rows.cells.emplace_back(CString(q.getStringField(c)));
                    } else if (type == SQLITE_BLOB) {
                        int length = 0;
                        const unsigned char* bytes = q.getBlobField(c, length);
                        rows.cells.emplace_back(std::vector<unsigned char>(bytes, bytes + length));
                    } else {
                        rows.cells.emplace_back();
                    }
                }
            }
            if (!rows.cells.empty())
                kept.push_back(std::move(rows));
        }
    } catch (const CppSQLite3Exception& e) {
        files.Fail("cannot read the converted rows: " + platform::WideToUtf8(e.errorMessage()));
        kept.clear();
        return nullptr;
    }
    return &kept;
}

// The floor's pass: every row through its table's prepared statement, in one transaction. Answers the rows.
long long BareInserts(CppSQLite3DB& db, const std::vector<TableRows>& tables)
{
    long long written = 0;
    db.execDML(u"begin transaction;");
    for (const TableRows& table : tables) {
        CppSQLite3Statement insert = db.compileStatement(table.insert);
        for (std::size_t at = 0; at < table.cells.size(); at += static_cast<std::size_t>(table.columns)) {
            for (int c = 0; c < table.columns; ++c) {
                const Cell& cell = table.cells[at + static_cast<std::size_t>(c)];
                if (const auto* integer = std::get_if<long long>(&cell))
                    insert.bind(c + 1, *integer);
                else if (const auto* real = std::get_if<double>(&cell))
                    insert.bind(c + 1, *real);
                else if (const auto* text = std::get_if<CString>(&cell))
                    insert.bind(c + 1, *text);
                else if (const auto* blob = std::get_if<std::vector<unsigned char>>(&cell))
                    insert.bind(c + 1, blob->data(), static_cast<int>(blob->size()));
                else
                    insert.bindNull(c + 1);
            }
            written += insert.execDML();
        }
        insert.finalize();
    }
    db.execDML(u"commit transaction;");
    return written;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Floor: the converted rows through prepared statements into a fresh cleared store.
void BM_OldLedgerBareInserts100kLines(benchmark::State& state)
{
    const std::vector<TableRows>* converted = ConvertedRows(state);
    if (!converted)
        return;
    const std::vector<TableRows>& tables = *converted;
    long long rows = 0;
    for (const TableRows& table : tables)
        rows += static_cast<long long>(table.cells.size()) / table.columns;
    ConversionFiles files(state);
    double seconds = 0;
    for (auto _ : state) {
        if (!files.Fresh(false))
            break;
        long long written = 0;
        const auto start = std::chrono::steady_clock::now();
        try {
            written = BareInserts(files.Store().Db(), tables);
        } catch (const CppSQLite3Exception& e) {
            files.Fail("the bare inserts failed: " + platform::WideToUtf8(e.errorMessage()));
            break;
        }
        const double took = Seconds(start);
        state.SetIterationTime(took);
        if (written != rows) {
            files.Fail("the bare inserts wrote " + std::to_string(written) + " of " + std::to_string(rows) + " rows");
            break;
        }
        if (!files.AllThere())
            break;
        seconds += took;
    }
    state.counters["rows"] = static_cast<double>(rows);
    if (!state.error_occurred() && state.iterations() > 0)
        g_floorMs = seconds * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OldLedgerBareInserts100kLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The conversion: every step and the list's transaction on fresh copies.
void BM_OldLedgerConvert100kLines(benchmark::State& state)
{
    ConversionFiles files(state);
    double seconds = 0;
    int runs = 0;
    for (auto _ : state) {
        if (!files.Fresh(true))
            break;
        const auto start = std::chrono::steady_clock::now();
        const bool converted = files.Convert();
        const double took = Seconds(start);
        state.SetIterationTime(took);
        if (!converted || !files.AllThere())
            break;
        seconds += took;
        ++runs;
    }
    state.counters["lines"] = bench::kOldLines;
    if (runs == 0)
        return;
    const double ms = seconds * 1e3 / runs;
    state.counters["convert_ms"] = ms;
    if (g_floorMs <= 0)
        return;
    state.counters["floor_ms"] = g_floorMs;
    state.counters["x_floor"] = ms / g_floorMs;
}
BENCHMARK(BM_OldLedgerConvert100kLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
