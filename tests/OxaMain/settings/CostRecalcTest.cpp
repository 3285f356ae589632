// The cost recalculation of the options page: the worker's progress from
// scripted replies, a run on a real service, and the page destroyed mid-run.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "WindowShots.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "settings/SystemInfoDlg.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

// Creates a visible popup of the system dialog class for the page to sit in as a child. It returns
// null on failure, which SetUp checks, and TearDown destroys it.
HWND MakeHost()
{
    return CreateWindowExW(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, 0, 0, 680, 460, nullptr, nullptr, nullptr,
                           nullptr);
}

// Replies given in order; the last one repeats. Each poll records the bar as it stood.
struct Script {
    Json::Value start;
    std::vector<Json::Value> progress;
    std::mutex lock;
    std::vector<std::string> asked;
    std::atomic<int> polls{0};

    // Both callbacks keep a plain pointer to this Script, so it must outlive the run. The tests
    // wait for idle or destroy the page before their local Script goes out of scope.
    CSystemInfoDlg::RecalcSource Source()
    {
        CSystemInfoDlg::RecalcSource source;
        source.start = [this](Json::Value& reply) {
            reply = start;
            return TRUE;
        };
        source.progress = [this](const CString& id, Json::Value& reply) {
            // The vector needs the lock; the counter is atomic because a test also reads it while
            // the run is going.
            std::lock_guard<std::mutex> hold(lock);
            asked.push_back(platform::WideToUtf8(id.str()));
            const std::size_t n = static_cast<std::size_t>(polls.fetch_add(1));
            // The index stops at the last entry: with three replies, polls 0, 1 and 2 get entries
            // 0, 1 and 2, and poll 3 gets entry 2 again. An empty list gives a null reply.
            reply = progress.empty() ? Json::Value() : progress[std::min(n, progress.size() - 1)];
            return TRUE;
        };
        return source;
    }
};

Json::Value Remark(const char* text)
{
    Json::Value reply;
    reply["remark"] = text;
    return reply;
}

Json::Value Started(const char* id, int qty)
{
    Json::Value reply;
    reply["task_id"] = id;
    reply["qty"] = qty;
    return reply;
}

class CostRecalc : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClientHarness::AnswerBoxesWith(1);
        // Takes off boxes recorded earlier, so that the counts in the tests start from none.
        ClientHarness::TakeBoxes();
        m_host = MakeHost();
        ASSERT_NE(m_host, nullptr);
        ASSERT_TRUE(m_page.Create(CSystemInfoDlg::IDD, CWnd::FromHandle(m_host)));
        m_page.SetMode(1);
        m_page.ShowWindow(SW_SHOW);
        Settle();
    }
    void TearDown() override
    {
        // Two tests destroy the page themselves, hence the check. The page goes before the host,
        // its parent.
        if (m_page.m_hWnd)
            m_page.DestroyWindow();
        DestroyWindow(m_host);
    }
    HWND Item(int id) const { return GetDlgItem(m_page.m_hWnd, id); }
    // The position can be read while the bar is hidden, which the tests do after a run.
    int BarPos() const { return static_cast<int>(SendMessageW(Item(CSystemInfoDlg::IDC_RECALC_PROGRESS), PBM_GETPOS, 0, 0)); }
    // Sends the button's command straight to the page; the handler has run when SendMessageW
    // returns.
    void Start() { SendMessageW(m_page.m_hWnd, WM_COMMAND, MAKEWPARAM(CSystemInfoDlg::IDC_RECALC, BN_CLICKED), 0); }
    // Some tests call this right after Start, so the page must already count as running when the
    // click handler returns, or the wait would end at once.
    bool WaitIdle() { return WaitFor([this] { return !m_page.IsRecalcRunning(); }, 60000); }

    // Members are destroyed in reverse order, so the page object goes before the harness.
    ClientHarness m_harness;
    HWND m_host = nullptr;
    CSystemInfoDlg m_page;
};

// A plain number counts as itself. With a colon the result is 1, so "2:5" gives neither 2 nor 5.
// Other text and an empty remark give 0.
TEST(CostRecalcRemark, CountsTheRemarkStandsFor)
{
    struct Case {
        const char16_t* remark;
        int done;
    };
    for (const Case& c : {Case{u"3", 3}, Case{u"12", 12}, Case{u"2:5", 1}, Case{u"货品:1", 1}, Case{u"abc", 0},
                          Case{u"", 0}})
        EXPECT_EQ(CSystemInfoDlg::RecalcDoneCount(c.remark), c.done) << platform::WideToUtf8(c.remark);
}

// The quantity is 3, so the run ends at the poll that counts 3. Exactly three polls show that it
// neither stops early nor asks once more.
TEST_F(CostRecalc, ProgressRemarksOneTwoThreeEndWithTheSuccessBox)
{
    Script script;
    script.start = Started("t1", 3);
    script.progress = {Remark("1"), Remark("2"), Remark("3")};
    m_page.SetRecalcSource(script.Source(), 20);
    Start();
    ASSERT_TRUE(WaitFor([this] { return IsWindowVisible(Item(CSystemInfoDlg::IDC_RECALC_PROGRESS)) != FALSE; }))
        << "the bar shows while it runs";
    EXPECT_FALSE(IsWindowEnabled(Item(CSystemInfoDlg::IDC_RECALC)));
    ASSERT_TRUE(WaitIdle());
    Settle();
    EXPECT_EQ(script.polls.load(), 3);
    EXPECT_EQ(script.asked, (std::vector<std::string>{"t1", "t1", "t1"}));
    EXPECT_EQ(BarPos(), 3);
    EXPECT_FALSE(IsWindowVisible(Item(CSystemInfoDlg::IDC_RECALC_PROGRESS)));
    EXPECT_TRUE(IsWindowEnabled(Item(CSystemInfoDlg::IDC_RECALC)));
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(platform::WideToUtf8(boxes[0].text.str()), "利润成本全部重新核算成功!");
    EXPECT_EQ(boxes[0].iconKind, 16);
}

// With a quantity of 2 the counts go 1, 0, 2; falling back to 0 neither ends the run nor fails it.
TEST_F(CostRecalc, ColonAndNonNumericRemarksKeepAsking)
{
    Script script;
    script.start = Started("t2", 2);
    script.progress = {Remark("1:2"), Remark("busy"), Remark("2")};
    m_page.SetRecalcSource(script.Source(), 20);
    Start();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(script.polls.load(), 3) << "the colon counts 1, a word 0, and the worker goes on";
    EXPECT_EQ(BarPos(), 2);
}

// The start call itself returns TRUE, but with an empty task id and a quantity of 0, so there is
// nothing to poll.
TEST_F(CostRecalc, AStartWithoutATaskEndsAtOnce)
{
    Script script;
    script.start = Started("", 0);
    m_page.SetRecalcSource(script.Source(), 20);
    Start();
    ASSERT_TRUE(WaitIdle());
    Settle();
    EXPECT_EQ(script.polls.load(), 0);
    EXPECT_EQ(ClientHarness::TakeBoxes().size(), 1u) << "the success box all the same";
}

// The count stays at 1 of 100, so the run cannot finish by itself. The worker must have stopped
// when DestroyWindow returns, because the callbacks point at the local script.
TEST_F(CostRecalc, DestroyingThePageStopsTheWorker)
{
    Script script;
    script.start = Started("t3", 100);
    script.progress = {Remark("1")};  // never done
    m_page.SetRecalcSource(script.Source(), 1500);
    Start();
    ASSERT_TRUE(WaitFor([&script] { return script.polls.load() >= 1; }));
    EXPECT_TRUE(SaveShot(m_host, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("pages/system-info-recalc-running")));
    m_page.DestroyWindow();
    EXPECT_FALSE(m_page.IsRecalcRunning()) << "the worker is gone with the window";
    // Gives a late message the chance to show its box before the boxes are checked.
    Settle();
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "no success box for a stopped run";
}

// Reads the first column of the first row. It uses EXPECT because gtest's ASSERT does not compile
// in a function that returns a value.
double StockOf(int id)
{
    Json::Value rows;
    CString sql;
    sql.Format(u"select cur_stock from products where id = %d", id);
    EXPECT_TRUE(CMVGetJsonData().SelectSql(sql, rows));
    return JsonReal(rows["rows"][0][0]);
}

// Adds products 1001 to 1000 + count, each with one stock entry of 5. The update to 99 comes last,
// so a run that changes nothing cannot pass for a correct 5. A failed ASSERT leaves this function
// but not the calling test.
void AddProducts(int count)
{
    Json::Value reply;
    for (int i = 1; i <= count; ++i) {
        CString sql;
        sql.Format(u"insert into products(id, name) values(%d, 'p%d')", 1000 + i, i);
        ASSERT_TRUE(CMVGetJsonData().ExecSql(sql, reply));
        sql.Format(u"insert into stocks(opt_on, tye, product_id, in_qty, in_prc, in_amt, is_calc)"
                   u" values('2026-03-01', 2, %d, 5, 2, 10, 0)",
                   1000 + i);
        ASSERT_TRUE(CMVGetJsonData().ExecSql(sql, reply));
    }
    ASSERT_TRUE(CMVGetJsonData().ExecSql(u"update products set cur_stock = 99", reply));
}

TEST_F(CostRecalc, ARunOnTheServiceRepairsTheStore)
{
    AddProducts(3);
    ASSERT_DOUBLE_EQ(StockOf(1001), 99);
    // An empty source carries no scripted callbacks, so this run goes to the real service.
    m_page.SetRecalcSource({}, 50);
    Start();
    ASSERT_TRUE(WaitIdle());
    for (int id : {1001, 1002, 1003})
        EXPECT_DOUBLE_EQ(StockOf(id), 5) << id;
}

// Sixty products have the ids 1001 to 1060. The last one turning from 99 to 5 is taken as the end
// of the task; then the first, a middle and the last one are compared.
TEST_F(CostRecalc, ClosingMidRunLeavesTheServiceTaskToFinish)
{
    AddProducts(60);
    m_page.SetRecalcSource({}, 1500);
    Start();
    ASSERT_TRUE(WaitFor([this] { return IsWindowVisible(Item(CSystemInfoDlg::IDC_RECALC_PROGRESS)) != FALSE; }));
    m_page.DestroyWindow();
    EXPECT_FALSE(m_page.IsRecalcRunning());
    // The task runs on in the service, one product at a time, to the last one.
    EXPECT_TRUE(WaitFor([] { return StockOf(1060) == 5; }, 60000));
    for (int id : {1001, 1030, 1060})
        EXPECT_DOUBLE_EQ(StockOf(id), 5) << id;
}

} // namespace
} // namespace oxa::test
