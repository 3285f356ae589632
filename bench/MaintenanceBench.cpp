// The backup and restore page over a store of 100,000 sales lines (the profit
// benches' store, cached in bench/cache/), on the real program signed in:
//   build/release/bench/maintenance_bench [--benchmark_filter=...]
// BM_PageBackup100kLines: 开始备份 (the page's DoLocalBackup) until the file is
// renamed into place; its floor BM_BareBackupCopy100kLines: "data.backup" and a
// plain copy of the service's file. BM_PageRestore100kLines: a current-layout
// file from 开始恢复 (the page's restore worker, its checks and closing steps,
// without the restart) to the service's swap; its floor
// BM_BareRestoreCopy100kLines: "data.restore.copy" of the same file alone.
// Aims: the backup within 1.5 times its floor, the restore within 1.3 times.
#include "CachedStore.h"
#include "ReceivablesStore.h"
#include "GuiBenchRun.h"
#include "StoreScreenRun.h"

#include "client/LocalService.h"
#include "maintenance/BackupDlg.h"

#include <Widgetry/MessageBox.h>
#include <platform/CodePage.h>
#include <platform/Paths.h>

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// The profit benches' store: the 100,000 sales lines with their stock ledger and a named shop.
bench::CachedStoreSpec StoreSpec()
{
    return bench::ProfitStoreSpec();
}

bool PutStore(oxa::scenario::ScenarioHarness& harness)
{
    return bench::CopyCachedStore(StoreSpec(), fs::path(harness.Folder()) / "tlxd" / "data.db");
}

// The page's boxes are answered at once; the last text is kept to tell success.
CString g_lastBox;
int AnswerBox(const char16_t*, const char16_t* text, int, int)
{
    g_lastBox = text;
    return 1;
}

fs::path Work()
{
    return fs::path(platform::NativePath(g_strWorkPath));
}

CString InWork(const char* name)
{
    return platform::FromNativePath((Work() / name).string());
}

// The page as the settings centre makes it, a child of the main window.
std::unique_ptr<CBackupDlg> g_page;
bool MakePage()
{
    g_page = std::make_unique<CBackupDlg>();
    if (!g_page->Create(CBackupDlg::IDD, CWnd::FromHandle(MainWindow()->GetSafeHwnd())))
        return false;
    SetMessageBoxHook(&AnswerBox);
    return true;
}
void DropPage()
{
    SetMessageBoxHook(nullptr);
    if (g_page && g_page->GetSafeHwnd() != nullptr)
        g_page->DestroyWindow();
    g_page.reset();
}

// One request through the main window's gateway; false unless "rst" is 1.
bool Exchange(const CString& cmd, const CString& extra = CString())
{
    CString request;
    request.Format(u"{\"cmd\":\"%s\",\"sid\":\"%s\",\"ver\":1%s}", cmd.GetString(),
                   MainWindow()->GetSid().GetString(), extra.GetString());
    CString reply, error;
    return MainWindow()->ExecJsonText(request, reply, error) != FALSE;
}

// A current-layout file of the store to restore from, made outside the time.
bool MakeRestoreFile()
{
    if (!Exchange(u"data.backup"))
        return false;
    std::error_code ec;
    fs::copy_file(Work() / "tlxd" / "baks" / "backup_tmp.bak", Work() / "restore-source.bak",
                  fs::copy_options::overwrite_existing, ec);
    return !ec;
}

qint64 Failed()
{
    return -1;
}

void BM_PageBackup100kLines(benchmark::State& state)
{
    bench::Measurement m;
    m.prepare = [] { return MakePage(); };
    m.measure = [] {
        const CString target = InWork("page-backup.bak");
        std::error_code ec;
        fs::remove(fs::path(platform::NativePath(target)), ec);
        g_page->m_editBackupPath.SetWindowText(target);
        g_lastBox.Empty();
        QElapsedTimer timer;
        timer.start();
        g_page->DoLocalBackup();
        const qint64 ns = timer.nsecsElapsed();
        return g_lastBox.Find(u"数据已备份至") == 0 ? ns : Failed();
    };
    bench::TimeOnStore(state, PutStore, m, "the page's backup failed");
    DropPage();
}
BENCHMARK(BM_PageBackup100kLines)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_BareBackupCopy100kLines(benchmark::State& state)
{
    bench::Measurement m;
    m.measure = [] {
        const fs::path target = Work() / "bare-backup.bak";
        std::error_code ec;
        fs::remove(target, ec);
        QElapsedTimer timer;
        timer.start();
        if (!Exchange(u"data.backup"))
            return Failed();
        fs::copy_file(Work() / "tlxd" / "baks" / "backup_tmp.bak", target, ec);
        const qint64 ns = timer.nsecsElapsed();
        return ec ? Failed() : ns;
    };
    bench::TimeOnStore(state, PutStore, m, "data.backup or the copy failed");
}
BENCHMARK(BM_BareBackupCopy100kLines)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_PageRestore100kLines(benchmark::State& state)
{
    bench::Measurement m;
    m.prepare = [] { return MakeRestoreFile() && MakePage(); };
    m.measure = [] {
        g_page->m_editRestorePath.SetWindowText(InWork("restore-source.bak"));
        // Without the main window the page does not ask for the restart.
        CMainHost* main = g_pMainDlg;
        g_pMainDlg = nullptr;
        QElapsedTimer timer;
        timer.start();
        const UINT restored = CBackupDlg::RestoreThread(g_page.get());
        const qint64 ns = timer.nsecsElapsed();
        g_pMainDlg = main;
        return restored == 1 ? ns : Failed();
    };
    bench::TimeOnStore(state, PutStore, m, "the page's restore failed");
    DropPage();
}
BENCHMARK(BM_PageRestore100kLines)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_BareRestoreCopy100kLines(benchmark::State& state)
{
    bench::Measurement m;
    m.prepare = [] { return MakeRestoreFile(); };
    m.measure = [] {
        CString path = CString(platform::Utf8ToWide((Work() / "restore-source.bak").string()).c_str());
        QElapsedTimer timer;
        timer.start();
        const bool ok = Exchange(u"data.restore.copy", u",\"strbak\":\"" + path + u"\"");
        const qint64 ns = timer.nsecsElapsed();
        return ok ? ns : Failed();
    };
    bench::TimeOnStore(state, PutStore, m, "data.restore.copy failed");
}
BENCHMARK(BM_BareRestoreCopy100kLines)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunGuiBenchmarks(argc, argv, [] { DropPage(); });
}
