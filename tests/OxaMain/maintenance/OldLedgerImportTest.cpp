// The old-ledger import page's worker on a real service: the file checks and
// their refusals, a run that fails halfway and one whose process dies at a
// step; each leaves the store, the chosen file and no "datatemp.db" behind.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "OlderLayoutStore.h"

#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/OldLedgerImportRules.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace oxa::test {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

CString Native(const fs::path& file)
{
    return CString(platform::Utf8ToWide(file.string()).c_str());
}

// The import page on a host window, the owner signed in, and ledgers written
// as files of the test's own folder.
class OldLedgerImport : public ::testing::Test {
  protected:
    void SetUp() override
    {
        g_pMainDlg = &h.Main();
        h.Main().m_bIsAdmin = 1;
        m_host = CreateWindowExW(0, u"#32770", u"", WS_POPUP, 0, 0, 800, 500, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_host, nullptr);
        m_page = std::make_unique<COXAUpdateDlg>();
        ASSERT_TRUE(m_page->Create(COXAUpdateDlg::IDD, CWnd::FromHandle(m_host)));
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        if (m_page && m_page->GetSafeHwnd() != nullptr)
            m_page->DestroyWindow();
        m_page.reset();
        DestroyWindow(m_host);
    }

    fs::path Folder() const { return fs::path(h.NativeWorkPath()); }
    fs::path TempCopy() const { return Folder() / "datatemp.db"; }

    // A 青禾簿 ledger (the older layout without Warehouse) copied to name.
    fs::path Ledger(const std::string& name, const std::function<void(OlderLayoutStore&)>& rows = {},
                    bool keepWarehouse = false)
    {
        OlderLayoutStore ledger;
        if (!keepWarehouse)
            ledger.Exec(u"DROP TABLE Warehouse");
        if (rows)
            rows(ledger);
        ledger.db().close();
        const fs::path file = Folder() / name;
        fs::copy_file(ledger.path(), file, fs::copy_options::overwrite_existing);
        return file;
    }

    // What the checks compare: the store's products and accounts.
    std::string Store()
    {
        std::string out;
        for (const char* sql : {"SELECT id, code, name FROM products ORDER BY id", "SELECT id, name, cur_amt FROM accts ORDER BY id",
                                "SELECT count(*) FROM funds"}) {
            Json::Value request;
            request["cmd"] = "sele_sql";
            request["sql"] = sql;
            out += h.Raw(request).toStyledString();
        }
        return out;
    }

    UINT Import(const CString& path)
    {
        m_page->m_editPath.SetWindowText(path);
        return COXAUpdateDlg::ImportThread(m_page.get());
    }

    // The page is idle again: the start button on, the animation and the bar hidden.
    void ExpectIdle()
    {
        EXPECT_TRUE(m_page->m_btnImport.IsWindowEnabled());
        EXPECT_FALSE(m_page->m_picLoading.IsWindowVisible());
        EXPECT_FALSE(m_page->m_progress.IsWindowVisible());
        EXPECT_FALSE(m_page->IsImporting());
    }

    ClientHarness h;
    HWND m_host = nullptr;
    std::unique_ptr<COXAUpdateDlg> m_page;
};

TEST(OldLedgerImportRules, TheNameCheckTakesTheLastThreeCharactersLowerCased)
{
    struct Case {
        const char16_t* path;
        bool ok;
    };
    const Case cases[] = {
        {u"/a/old.db", true},   {u"/a/OLD.BAK", true},  {u"/a/oldbak", true}, {u"/a/x.qor", true},
        {u"/a/x.Qor", true},    {u"/a/x.txt", false},   {u"/a/x.db3", false}, {u"db", false},
        {u"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(oldledger::HasLedgerEnding(c.path), c.ok) << platform::WideToUtf8(std::u16string(c.path));
}

TEST_F(OldLedgerImport, RefusalsNameTheirCauseAndLeaveTheStoreAndTheFile)
{
    const fs::path older = Ledger("older.db", {}, true);
    const fs::path industry = Ledger("industry.qor", [](OlderLayoutStore& l) {
        l.Exec(u"CREATE TABLE BatchProdStock (ID INTEGER, ProdID INTEGER)");
        l.Exec(u"INSERT INTO BatchProdStock VALUES (1, 1)");
    });
    const fs::path clothing = Ledger("clothing.bak", [](OlderLayoutStore& l) {
        l.Exec(u"CREATE TABLE BatchProdStock (ID INTEGER)"); // empty: no industry mark
        l.Exec(u"CREATE TABLE ClthSKUBillItems (ID INTEGER)");
        l.Exec(u"INSERT INTO ClthSKUBillItems VALUES (7)");
    });
    const fs::path text = Folder() / "notes.db";
    std::ofstream(text) << "这不是账套\n";
    const fs::path missing = Folder() / "gone.qor";

    struct Case {
        CString path;
        CString text;
    };
    const Case cases[] = {
        {CString(), oldledger::kNoPath},
        {Native(Folder() / "ledger.txt"), oldledger::kWrongEnding},
        {Native(older), oldledger::kOlderEdition},
        {Native(industry), oldledger::kIndustry},
        {Native(clothing), oldledger::kIndustry},
    };
    const std::string before = Store();
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.path.str()));
        const std::string file = c.path.IsEmpty() ? std::string() : Bytes(platform::WideToUtf8(c.path.str()));
        EXPECT_EQ(Import(c.path), 0u);
        const auto boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].caption, CString(oldledger::kCaption));
        EXPECT_EQ(boxes[0].iconKind, 96);
        ExpectIdle();
        if (!c.path.IsEmpty()) {
            EXPECT_EQ(Bytes(platform::WideToUtf8(c.path.str())), file);
        }
    }
    // A file that is no database, and one that is not there: the box names the file.
    for (const fs::path& bad : {text, missing}) {
        SCOPED_TRACE(bad.string());
        EXPECT_EQ(Import(Native(bad)), 0u);
        const auto boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_GE(boxes[0].text.Find(Native(bad)), 0) << platform::WideToUtf8(boxes[0].text.str());
        ExpectIdle();
    }
    EXPECT_EQ(Bytes(text), "这不是账套\n");
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(Store(), before);
    EXPECT_FALSE(fs::exists(TempCopy()));
}

// A ledger without its purchases table: the purchase step fails after the
// earlier steps changed the copy at once (operators, units, partners).
void NoPurchases(OlderLayoutStore& ledger)
{
    ledger.Exec(u"INSERT INTO Products (ProductID, ProductCode, ProductName, UnitName) VALUES (7, 'A1', '半途货品', '个')");
    ledger.Exec(u"DROP TABLE PurBillItems");
    ledger.Exec(u"DROP TABLE PurBills");
}

TEST_F(OldLedgerImport, AStepFailingHalfwayLeavesTheStoreTheFileAndNoCopy)
{
    const fs::path ledger = Ledger("half.qor", NoPurchases);
    const std::string file = Bytes(ledger);
    const std::string before = Store();
    EXPECT_EQ(Import(Native(ledger)), 0u);
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_FALSE(boxes.empty());
    // The run's reason names the file and says nothing changed.
    const CString reason = boxes.back().text;
    EXPECT_GE(reason.Find(Native(ledger.filename())), 0) << platform::WideToUtf8(reason.str());
    EXPECT_GE(reason.Find(u"没有改变"), 0) << platform::WideToUtf8(reason.str());
    ExpectIdle();
    EXPECT_EQ(Store(), before);
    EXPECT_EQ(Store().find("\"A1\""), std::string::npos);
    EXPECT_EQ(Bytes(ledger), file);
    EXPECT_FALSE(fs::exists(TempCopy()));
}

TEST_F(OldLedgerImport, ARunWhoseProcessDiesAtAStepLeavesTheStoreAndTheNextRunWorks)
{
    const fs::path ledger = Ledger("killed.qor", [](OlderLayoutStore& l) {
        l.Exec(u"INSERT INTO Products (ProductID, ProductCode, ProductName, UnitName) VALUES (101, 'K1', '旧货品', '个')");
    });
    const std::string file = Bytes(ledger);
    const std::string before = Store();

    // A child of this process runs the conversion and ends itself, as a kill
    // would, once the progress passed 30: between steps, with the copy half made.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        COXAUpdateDlg conversion;
        CString reason;
        conversion.RunConversion(Native(ledger), COXAUpdateDlg::Caller::ImportWorker,
                                 [](int nPos) {
                                     if (nPos > 30)
                                         ::_exit(9);
                                     return true;
                                 },
                                 reason);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 9) << "the run never got past 30";
    EXPECT_EQ(Store(), before);
    EXPECT_EQ(Bytes(ledger), file);

    // The next run, here, takes the ledger over.
    EXPECT_EQ(Import(Native(ledger)), 1u);
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, CString(oldledger::kDone));
    EXPECT_EQ(boxes.back().iconKind, 16);
    EXPECT_NE(Store(), before);
    EXPECT_NE(Store().find("\"K1\""), std::string::npos); // names come back in code page 936
    EXPECT_EQ(Bytes(ledger), file);
    EXPECT_FALSE(fs::exists(TempCopy()));
}

TEST_F(OldLedgerImport, ClosingThePageMidRunStopsAtTheNextStepAndWaitsForTheWorker)
{
    const fs::path ledger = Ledger("closed.qor", [](OlderLayoutStore& l) {
        l.Exec(u"INSERT INTO Products (ProductID, ProductCode, ProductName, UnitName) VALUES (5, 'C1', '关闭货品', '个')");
    });
    const std::string before = Store();
    m_page->m_editPath.SetWindowText(Native(ledger));
    m_page->SendMessage(WM_COMMAND, MAKEWPARAM(COXAUpdateDlg::IDC_IMPORT, BN_CLICKED),
                        reinterpret_cast<LPARAM>(m_page->m_btnImport.m_hWnd));
    ASSERT_TRUE(WaitFor([&] { return m_page->IsImporting() || !m_page->m_btnImport.IsWindowEnabled(); }, 10000));
    m_page->DestroyWindow();
    EXPECT_FALSE(m_page->IsImporting());
    // Stopped before the takeover, or ended just before the stop: never half.
    const std::string after = Store();
    EXPECT_TRUE(after == before || after.find("\"C1\"") != std::string::npos);
    EXPECT_FALSE(fs::exists(TempCopy()));
    ClientHarness::TakeBoxes();
}

} // namespace
} // namespace oxa::test
