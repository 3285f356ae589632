// The payment-flow report: its rules without a window (paging, the trade date,
// key wrapping, the request), then the screen against a loopback engine
// stand-in and a real data service: pages, a refund, a quoted search text,
// the print variables, the workbook read back, no engine, and its picture.
#include "../client/TradeFixture.h"
#include "../shell/EngineStandIn.h"
#include "GuiWait.h"
#include "WindowShots.h"

#include "billlists/DialogPosflowReport.h"
#include "billlists/PosflowRules.h"
#include "client/Marlow.h"
#include "framework/Utils.h"
#include "print/PrintFieldFeed.h"

#include "TemplateCitations.h"

#include <MVBLL/SysBLL.h>

#include <platform/Process.h>
#include <platform/kits/Grid.h>
#include <platform/kits/WorkbookReader.h>
#include <platform/mfc/FileDialog.h>

#include <json/reader.h>
#include <json/writer.h>

#include <unistd.h>

#include <QString>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

// Gives UTF-8, so that results compare directly with this source's Chinese literals and print
// readably when an expectation fails.
std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// A parse error is a non-fatal failure that prints the text; the caller then goes on with whatever
// value holds.
Json::Value Parsed(const std::string& text)
{
    Json::Value value;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << text;
    return value;
}

// ---- the rules ----

TEST(PosflowRules, PagingByRowCount)
{
    // last is the page that the Last action must give for this row count.
    struct Case {
        int rowCount;
        int pages;
        const char* info;
        int last;
    };
    // Pages hold 50 rows: 50 rows fill one exactly, 51 start a second and 120 make 50 + 50 + 20.
    // With no rows there are 0 pages, yet Last still gives page 1, so a request never asks for
    // page 0.
    const Case cases[] = {{0, 0, "总0条，共0页", 1},
                          {50, 1, "总50条，共1页", 1},
                          {51, 2, "总51条，共2页", 2},
                          {120, 3, "总120条，共3页", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rowCount);
        EXPECT_EQ(posflow::PageCount(c.rowCount), c.pages);
        EXPECT_EQ(Utf8(posflow::PageInfo(c.rowCount)), c.info);
        EXPECT_EQ(posflow::PageFor(posflow::PageAction::Last, 1, c.rowCount), c.last);
    }
    using posflow::PageAction;
    // The box's number, or 1 for none; previous never below 1; next has no bound.
    EXPECT_EQ(posflow::PageFor(PageAction::Query, 0, 0), 1);
    // 120 rows make only 3 pages, but a typed 7 is kept: the box's number is not cut to the page
    // count.
    EXPECT_EQ(posflow::PageFor(PageAction::Query, 7, 120), 7);
    EXPECT_EQ(posflow::PageFor(PageAction::First, 3, 120), 1);
    EXPECT_EQ(posflow::PageFor(PageAction::Previous, 1, 120), 1);
    EXPECT_EQ(posflow::PageFor(PageAction::Previous, 3, 120), 2);
    EXPECT_EQ(posflow::PageFor(PageAction::Next, 3, 120), 4);
}

TEST(PosflowRules, TradeDateOfFourteenDigitsOnly)
{
    // Only the 14 digits gain separators. A date that already has them, one of 13 digits and an
    // empty text come back unchanged.
    const struct {
        const char16_t* in;
        const char* out;
    } cases[] = {{u"20150301134502", "2015/03/01 13:45:02"},
                 {u"2015-03-01 13:45:02", "2015-03-01 13:45:02"},
                 {u"2015030113450", "2015030113450"},
                 {u"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(posflow::TradeDate(c.in)), c.out) << c.out;
}

TEST(PosflowRules, KeysWrapBetweenTheTotalsRowAndTheLast)
{
    // The arguments are the current row, the last row and the step. Row 51 + 1 would leave the
    // grid and wraps to the totals row 1; 1 - 1 wraps to 51. Inside the range the step is simply
    // added.
    EXPECT_EQ(posflow::WrapRow(51, 51, 1), 1);
    EXPECT_EQ(posflow::WrapRow(1, 51, -1), 51);
    EXPECT_EQ(posflow::WrapRow(5, 51, 1), 6);
    EXPECT_EQ(posflow::WrapRow(5, 51, -1), 4);
}

TEST(PosflowRules, DatesCorrectedByHand)
{
    // now stands in for a day that is no valid time, here the negative CTime(-5); last is the
    // other end of the period, which the first day may not pass.
    const CTime now(2015, 3, 20, 10, 0, 0);
    const CTime last(2015, 3, 31, 0, 0, 0);
    // A first day in 1998 is raised to the lower bound, 1999-12-31; the next line cuts one after
    // the last day back to that day.
    EXPECT_EQ(posflow::CorrectFirstDay(CTime(1998, 5, 1, 0, 0, 0), last, now), CTime(1999, 12, 31, 0, 0, 0));
    EXPECT_EQ(posflow::CorrectFirstDay(CTime(2015, 4, 2, 0, 0, 0), last, now), last);
    EXPECT_EQ(posflow::CorrectFirstDay(CTime(-5), last, now), now);
    const CTime first(2015, 3, 1, 0, 0, 0);
    // The mirrored rule: a last day before the first becomes the first day, so a corrected period
    // is never reversed.
    EXPECT_EQ(posflow::CorrectLastDay(CTime(2015, 2, 1, 0, 0, 0), first, now), first);
    EXPECT_EQ(posflow::CorrectLastDay(CTime(-5), first, now), now);
    EXPECT_EQ(Utf8(posflow::DayText(first)), "20150301");
}

TEST(PosflowRules, RequestKeepsItsValuesAndHidesTheTokenFromTheLog)
{
    posflow::PageQuery query;
    query.account = u"青禾";
    query.token = u"tk-secret";
    query.shopGuid = u"G-1";
    // A quote and a backslash would each break a JSON string if put in unescaped.
    query.search = u"a\"b\\c";
    query.firstDay = u"20150301";
    query.lastDay = u"20150331";
    query.page = 2;
    const std::string text = Utf8(posflow::PageRequest(query));
    // The whole text is compared, so key order and spacing count too: the head has a space after
    // its colons, the body has none.
    EXPECT_EQ(text, R"({"head": {"cmd": 101,"sub": 73,"ver": 1},"body": {"mvusr":"青禾","mvtoken":"tk-secret",)"
                    R"("guid":"G-1","search_item":"a\"b\\c","from_on":"20150301","to_on":"20150331","flag":1,)"
                    R"("page_num":2,"page_size":50}})");
    // Parsing undoes the escapes and must give back exactly the text that was typed.
    EXPECT_EQ(Parsed(text)["body"]["search_item"].asString(), "a\"b\\c");
    const std::string masked = Utf8(CMarlow::MaskSecrets(posflow::PageRequest(query)));
    EXPECT_EQ(masked.find("tk-secret"), std::string::npos);
}

// ---- the screen ----

// One payment of the stand-in's period; refunds are negative.
Json::Value Payment(int n, double amount)
{
    // n alone fixes the date, the numbers and the device, so a test can work out any row's texts
    // from its index.
    Json::Value p;
    char stamp[32];
    // Days run from 1 to 28 and seconds from 0 to 59, so each n gives a valid 14-digit stamp: n =
    // 0 is 20150301134500, n = 3 is 20150304134503.
    std::snprintf(stamp, sizeof stamp, "201503%02d1345%02d", 1 + n % 28, n % 60);
    p["time_end"] = stamp;
    // Digits only, such as 420001000 for n = 0: a value an export could mistake for a number.
    // WorkbookReadBack checks that it stays text.
    p["transaction_id"] = "42000" + std::to_string(1000 + n);
    p["mch_id"] = "POS-01";
    p["sale_code"] = "XS" + std::to_string(20150301000 + n);
    // The sign alone decides the type's name, so a refund is made by passing a negative amount.
    p["pay_type_name"] = amount < 0 ? "退款" : "微信支付";
    p["trade_src"] = "收银机";
    p["pay_amt"] = amount;
    p["charge_amt"] = amount * 0.006;
    p["account_amt"] = amount - amount * 0.006;
    return p;
}

std::string Written(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["emitUTF8"] = true;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

class PosflowReport : public TradeTest {
  protected:
    void SetUp() override
    {
        h.Main().m_bIsAdmin = 1;
        h.Main().m_strCloudAccount = u"shop01";
        h.Main().m_strCloudToken = u"tk-secret";
        h.Main().m_strShopGuid = u"GUID-1";
        // Short limits keep the tests of a missing or silent engine to a few seconds.
        h.Main().m_dwEngineConnectLimitMs = 1000;
        h.Main().m_dwEngineExchangeLimitMs = 2000;
        g_pMainDlg = &h.Main();
        m_host = CreateWindowExW(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, 0, 0, 1100, 620, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(m_host, nullptr);
        // The process id keeps test processes running side by side out of each other's directory.
        m_dir = std::filesystem::temp_directory_path() / ("posflow-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir);
        // Takes the place of the file dialog: it records the proposed name and returns m_answer,
        // where an empty optional means cancel.
        platform::SetFileDialogHook([this](const platform::FileDialogRequest& request, int*) {
            m_proposed.push_back(Utf8(request.fileName));
            return m_answer;
        });
        // Records the path and reports success, so an export opens no program on the test machine.
        platform::SetShellOpenHook([this](const CString& path) {
            m_opened.push_back(Utf8(path));
            return true;
        });
        // Payment 3 is the only refund; any other i has the amount 1000 + i. Numbered from 1 on
        // the page, the refund is row number 4.
        for (int i = 0; i < 120; ++i)
            m_payments.push_back(Payment(i, i == 3 ? -12.5 : 1000.0 + i));
        ConfigureEngine(m_engine.Base());
        AnswerPage(1);
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        // The page goes before its host window. The handle is checked because a test may have
        // destroyed the window already, or never opened a page.
        if (m_page && m_page->GetSafeHwnd() != nullptr)
            m_page->DestroyWindow();
        m_page.reset();
        DestroyWindow(m_host);
        // Both hooks hold this fixture's this pointer, so they must be cleared before the fixture
        // is gone.
        platform::SetFileDialogHook({});
        platform::SetShellOpenHook({});
        // With an error code remove_all reports a failure instead of throwing, so leftover files
        // do not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // Replaces the whole settings file. The stream is a temporary, closed at the end of the
    // statement, so the text is on disk before the next query reads it. An open page follows the
    // new address with its next query; an empty address stands for an engine that is not
    // configured.
    void ConfigureEngine(const std::string& address)
    {
        std::ofstream(std::filesystem::path(h.NativeWorkPath()) / "SysCfg" / "SysSetting.ini")
            << "[OnlineServices]\nCloudEngineAddress=" << address << "\n";
    }

    // The stand-in's answer for one page of the 120 payments.
    void AnswerPage(int page, int perPage = posflow::kPageSize)
    {
        // row_count is the size of the whole list, while data holds one page of it, as the pager's
        // texts need.
        Json::Value reply;
        reply["rst"] = 1;
        reply["errcode"] = 0;
        reply["msg"] = "ok";
        reply["row_count"] = static_cast<int>(m_payments.size());
        // These sums are fixed and do not match the payments. A test that expects the sum of the
        // loaded rows therefore fails if the page shows the engine's figures instead.
        reply["pay_amt_sum"] = 123456.5;
        reply["charge_amt_sum"] = 740.74;
        reply["account_amt_sum"] = 122715.76;
        reply["data"] = Json::Value(Json::arrayValue);
        // Page 2 takes payments 50 to 99 and page 3 the last 20, 100 to 119. Page 4 would start at
        // 150, so its data stays an empty array.
        for (int i = (page - 1) * perPage; i < page * perPage && i < static_cast<int>(m_payments.size()); ++i)
            reply["data"].append(m_payments[static_cast<std::size_t>(i)]);
        m_engine.Answer(Written(reply));
    }

    // The returned reference lives only as long as m_page. The first query has been sent by the
    // time this returns, so tests can look at the request at once.
    CDialogPosflowReport& Open()
    {
        m_page = std::make_unique<CDialogPosflowReport>();
        EXPECT_TRUE(m_page->Create(CDialogPosflowReport::IDD, CWnd::FromHandle(m_host)));
        m_page->MoveWindow(0, 0, 1100, 620);
        m_page->ShowWindow(SW_SHOW);
        Settle();
        return *m_page;
    }

    // Without a request this fails and returns a null value, whose members read as 0 or empty
    // text, so the test goes on without a crash.
    Json::Value LastBody() const
    {
        const auto requests = m_engine.Requests();
        EXPECT_FALSE(requests.empty());
        return requests.empty() ? Json::Value() : Parsed(requests.back().body)["body"];
    }

    // Column first, then row. Row 1 is the totals row, so payment i of a page stands in row i + 2;
    // column 0 holds the row number.
    static CString Cell(CDialogPosflowReport& page, long col, long row)
    {
        return CUtils::GetCellText(page.Grid(), col, row);
    }
    static CString Text(CWnd& wnd)
    {
        CString text;
        wnd.GetWindowText(text);
        return text;
    }
    // The command is sent, not posted: the handler has finished when Click returns, and its
    // request and texts can be checked right away.
    static void Click(CDialogPosflowReport& page, int id)
    {
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(page.GetDlgItem(id)->m_hWnd));
    }

    HWND m_host = nullptr;
    std::unique_ptr<CDialogPosflowReport> m_page;
    EngineStandIn m_engine;
    std::vector<Json::Value> m_payments;
    std::filesystem::path m_dir;
    // The file dialog's next answer; empty, as it starts, means the user cancelled.
    std::optional<CString> m_answer;
    std::vector<std::string> m_proposed;
    std::vector<std::string> m_opened;
};

TEST_F(PosflowReport, OpensOnThisMonthsFirstPage)
{
    CDialogPosflowReport& page = Open();
    ASSERT_EQ(m_engine.Requests().size(), 1u);
    const auto request = m_engine.Requests()[0];
    EXPECT_EQ(request.path, "/engine");
    const Json::Value head = Parsed(request.body)["head"];
    EXPECT_EQ(head["sub"].asInt(), 73);
    const Json::Value body = LastBody();
    // The first 8 characters keep year, month and both dashes: 2015-03-20 gives 2015-03-, then
    // 2015-03-01, and without dashes 20150301.
    CString first = CSysBLL().GetTimeNowShort().Left(8) + u"01";
    first.Remove(u'-');
    EXPECT_EQ(body["from_on"].asString(), Utf8(first));
    EXPECT_EQ(body["search_item"].asString(), "");
    EXPECT_EQ(body["page_num"].asInt(), 1);
    EXPECT_EQ(body["page_size"].asInt(), 50);
    EXPECT_EQ(body["flag"].asInt(), 1);
    EXPECT_EQ(body["mvtoken"].asString(), "tk-secret");
    EXPECT_EQ(body["guid"].asString(), "GUID-1");
    EXPECT_EQ(Utf8(Text(page.m_editPeriod)), "本月");
    EXPECT_EQ(Utf8(Text(page.m_btnPageInfo)), "总120条，共3页");
    EXPECT_EQ(Utf8(Text(page.m_editPage)), "1");
    EXPECT_EQ(Utf8(Cell(page, 0, 1)), "合计");
    EXPECT_EQ(Utf8(Cell(page, CDialogPosflowReport::COL_DATE, 2)), "2015/03/01 13:45:00");
    EXPECT_EQ(Utf8(Cell(page, 0, 2)), "1");
    // Counts payments only; the totals row is not among the 50.
    EXPECT_EQ(page.m_loadedRows, 50);
    EXPECT_TRUE(page.m_btnPrint.IsWindowEnabled());
    EXPECT_TRUE(page.m_btnExport.IsWindowEnabled());
}

TEST_F(PosflowReport, ThreePagesAndBeyond)
{
    CDialogPosflowReport& page = Open();
    // The answer must be in place before the click, since the click itself fetches the page.
    AnswerPage(2);
    Click(page, CDialogPosflowReport::IDC_NEXT_PAGE);
    EXPECT_EQ(LastBody()["page_num"].asInt(), 2);
    EXPECT_EQ(Utf8(Text(page.m_editPage)), "2");
    AnswerPage(3);
    Click(page, CDialogPosflowReport::IDC_LAST_PAGE);
    EXPECT_EQ(LastBody()["page_num"].asInt(), 3);
    EXPECT_EQ(page.m_loadedRows, 20);
    // The 20 payments end in row 21. Row 22 keeps its number, 21, but the payments of the page
    // before must be gone from it.
    EXPECT_TRUE(Cell(page, CDialogPosflowReport::COL_DATE, 22).IsEmpty());
    EXPECT_EQ(Utf8(Cell(page, 0, 22)), "21");
    // Next asks past the last page; previous never goes below 1.
    AnswerPage(4);
    Click(page, CDialogPosflowReport::IDC_NEXT_PAGE);
    EXPECT_EQ(LastBody()["page_num"].asInt(), 4);
    EXPECT_EQ(Utf8(Text(page.m_editPage)), "4");
    AnswerPage(1);
    Click(page, CDialogPosflowReport::IDC_FIRST_PAGE);
    // The box already shows 1 after the first page, so previous asks for page 1 again and not for
    // 0.
    Click(page, CDialogPosflowReport::IDC_PREV_PAGE);
    EXPECT_EQ(LastBody()["page_num"].asInt(), 1);
    // A typed page and a search text with a quote, sent whole.
    page.m_editPage.SetWindowText(u"7");
    page.m_editSearch.SetWindowText(u"XS\"01");
    Click(page, CDialogPosflowReport::IDC_QUERY);
    EXPECT_EQ(LastBody()["page_num"].asInt(), 7);
    EXPECT_EQ(LastBody()["search_item"].asString(), "XS\"01");
}

TEST_F(PosflowReport, NoPaymentsLeaveThePagerIdle)
{
    m_payments.clear();
    AnswerPage(1);
    CDialogPosflowReport& page = Open();
    EXPECT_EQ(Utf8(Text(page.m_btnPageInfo)), "总0条，共0页");
    // The box shows 0 here; the query at the end must still ask for page 1.
    EXPECT_EQ(Utf8(Text(page.m_editPage)), "0");
    const std::size_t before = m_engine.Requests().size();
    // With no rows these buttons send nothing, so the request count must stand still.
    Click(page, CDialogPosflowReport::IDC_NEXT_PAGE);
    Click(page, CDialogPosflowReport::IDC_LAST_PAGE);
    EXPECT_EQ(m_engine.Requests().size(), before);
    Click(page, CDialogPosflowReport::IDC_QUERY);
    EXPECT_EQ(LastBody()["page_num"].asInt(), 1);
}

TEST_F(PosflowReport, AReplyOfMoreThanAPageGrowsTheGrid)
{
    AnswerPage(1, 60);
    CDialogPosflowReport& page = Open();
    EXPECT_EQ(page.m_loadedRows, 60);
    // 60 payments and the totals row need at least 61 rows, and row 61 must hold the last payment.
    // The print variables must cover all 60 as well, not just the usual 50.
    EXPECT_GE(SSGetMaxRows(page.Grid()), 61);
    EXPECT_FALSE(Cell(page, CDialogPosflowReport::COL_DATE, 61).IsEmpty());
    PrintVariableMap vars;
    int rows = 0;
    ASSERT_TRUE(page.BuildPrintVariables(u"a", u"b", vars, rows));
    EXPECT_EQ(rows, 60);
}

TEST_F(PosflowReport, PrintVariablesKeepARefundNegative)
{
    CDialogPosflowReport& page = Open();
    page.m_dateFrom = CTime(2015, 3, 1, 0, 0, 0);
    page.m_dateTo = CTime(2015, 3, 31, 0, 0, 0);
    PrintVariableMap vars;
    int rows = 0;
    ASSERT_TRUE(page.BuildPrintVariables(CSysBLL().CTime2CString(page.m_dateFrom),
                                         CSysBLL().CTime2CString(page.m_dateTo), vars, rows));
    EXPECT_EQ(rows, 50);
    // Keys are a row number and a name, with -1 for values of the whole report; values carry their
    // type after a bar. operator[] adds an empty entry for a missing key, so checks for presence
    // use count instead.
    auto at = [&](const char* key) { return Utf8(vars[CString(platform::Utf8ToWide(key))]); };
    EXPECT_EQ(at("-1|AccountSdt"), "2015-03-01|varchar");
    EXPECT_EQ(at("-1|AccountEdt"), "2015-03-31|varchar");
    EXPECT_EQ(at("1|RowNo"), "1|varchar");
    EXPECT_EQ(at("1|TradeDate"), "2015/03/01 13:45:00|varchar");
    // Row 4 is payment 3, the refund: its minus sign must survive the formatting.
    EXPECT_EQ(at("4|TradeAmt"), "-12.50|varMoneyfloat");
    EXPECT_EQ(at("4|TradeType"), "退款|varchar");
    EXPECT_EQ(at("2|TradeAmt"), "1001.00|varMoneyfloat");
    EXPECT_NE(vars.count(CString(u"-1|StoreName")), 0u);
    // 49 trades of 1000 + i (i 0..49 without 3) and the refund.
    double sum = -12.5;
    // 50 x 1000 + 1225 is 51225; without payment 3's 1003 and with the refund of -12.5 it is
    // 50209.5. The printed total is thus that of the loaded page.
    for (int i = 0; i < 50; ++i)
        sum += i == 3 ? 0 : 1000.0 + i;
    CString expected;
    expected.Format(u"%.02f|varMoneyfloat", sum);
    EXPECT_EQ(at("-1|SumTradeAmt"), Utf8(expected));
    EXPECT_EQ(vars.count(CString(u"51|RowNo")), 0u);

    // Price decimals 3 show in the sums.
    h.Main().m_strPriceFormat = u"%.03f";
    // Emptied first, so that the sum checked below can only come from the second build.
    vars.clear();
    ASSERT_TRUE(page.BuildPrintVariables(u"a", u"b", vars, rows));
    expected.Format(u"%.03f|varMoneyfloat", sum);
    EXPECT_EQ(at("-1|SumTradeAmt"), Utf8(expected));
}

TEST_F(PosflowReport, WorkbookReadBack)
{
    CDialogPosflowReport& page = Open();
    m_answer = platform::Utf8ToWide((m_dir / "收银统计报表.xlsx").string());
    // 1 means the workbook was written, 0 that the dialog was cancelled. The comma-separated names
    // become the heading row.
    ASSERT_EQ(page.ExportGridToExcel(u"收银统计报表", u"行号,交易日期,流水号,设备号,单据编号,交易类型,来源,"
                                                      u"交易金额,手续费,到账金额"),
              1);
    ASSERT_EQ(m_proposed.size(), 1u);
    EXPECT_EQ(m_proposed[0], "收银统计报表.xlsx");
    ASSERT_EQ(m_opened.size(), 1u);
    platform::kits::WorkbookSheet sheet;
    CString reason;
    ASSERT_TRUE(platform::kits::ReadWorkbook(*m_answer, sheet, reason)) << Utf8(reason);
    auto text = [&](int row, int col) { return platform::WideToUtf8(sheet.Text(row, col)); };
    EXPECT_EQ(text(1, 1), "行号");
    EXPECT_EQ(text(1, 10), "到账金额");
    EXPECT_EQ(text(2, 1), "合计");
    EXPECT_EQ(text(3, 1), "1");
    EXPECT_EQ(text(3, 2), "2015/03/01 13:45:00");
    // The payment number is all digits but must be a text cell: a spreadsheet would round or
    // reformat a long one kept as a number.
    EXPECT_EQ(sheet.Cell(3, 3).kind, platform::kits::WorkbookValueKind::Text);
    EXPECT_EQ(text(3, 3), "420001000");
    double value = 0;
    // Headings and totals take rows 1 and 2, so payment i is in row i + 3: the refund is in row 6,
    // and column 8 is the trade amount. Amounts must be real numbers, not texts.
    ASSERT_TRUE(sheet.Number(6, 8, value));
    EXPECT_DOUBLE_EQ(value, -12.5);
    // One heading row, one totals row and 50 payments: only the loaded page is exported, not all
    // 120.
    EXPECT_EQ(sheet.LastRow(), 52);
    double sum = -12.5;
    for (int i = 0; i < 50; ++i)
        sum += i == 3 ? 0 : 1000.0 + i;
    ASSERT_TRUE(sheet.Number(2, 8, value));
    EXPECT_NEAR(value, sum, 0.001);

    // Cancel touches nothing.
    m_answer.reset();
    EXPECT_EQ(page.ExportGridToExcel(u"收银统计报表", u"行号"), 0);
}

TEST_F(PosflowReport, NoEngineShowsItsNoteAndStaysUsable)
{
    struct Case {
        const char* what;
        std::string address;
    };
    // A closed loopback port: the connection is refused at once.
    const Case cases[] = {{"not configured", ""}, {"unreachable", "http://127.0.0.1:1"}};
    // Each round opens a new page under a bad address, then repairs the address while that page is
    // open. The answer set in SetUp serves both rounds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigureEngine(c.address);
        CDialogPosflowReport& page = Open();
        EXPECT_EQ(Utf8(Text(page.m_btnPageInfo)), "无法连接云端");
        EXPECT_FALSE(page.m_btnPrint.IsWindowEnabled());
        EXPECT_FALSE(page.m_btnExport.IsWindowEnabled());
        // The rows keep their numbers while their other cells are empty.
        EXPECT_EQ(Utf8(Cell(page, 0, 2)), "1");
        EXPECT_TRUE(Cell(page, CDialogPosflowReport::COL_DATE, 2).IsEmpty());
        // Still usable: the engine comes back and the next query fills the page.
        ConfigureEngine(m_engine.Base());
        Click(page, CDialogPosflowReport::IDC_QUERY);
        EXPECT_EQ(Utf8(Text(page.m_btnPageInfo)), "总120条，共3页");
        page.DestroyWindow();
        m_page.reset();
    }
    // Neither failure may raise a message box; the note in the page is all the user gets.
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// The page information's label is 123 pixels wide: the note without an engine is
// drawn whole in it.
TEST_F(PosflowReport, TheNoteWithoutAnEngineFitsItsLabel)
{
    ConfigureEngine("");
    CDialogPosflowReport& page = Open();
    const CString text = Text(page.m_btnPageInfo);
    EXPECT_EQ(Utf8(text), Utf8(CString(posflow::kUnavailable)));
    CRect label;
    page.m_btnPageInfo.GetClientRect(&label);
    EXPECT_EQ(label.Width(), 123);
    // The label draws its text in the skinned button's font: 宋体, 12 pixels.
    CFont font;
    // The text must be measured in the font it is drawn with, since the device context's own font
    // would give another width.
    font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, FF_SWISS, u"宋体");
    CClientDC dc(&page.m_btnPageInfo);
    CFont* old = dc.SelectObject(&font);
    const int width = dc.GetTextExtent(text).cx;
    // The old font goes back in because GDI does not delete a font that is still selected.
    dc.SelectObject(old);
    EXPECT_LE(width, label.Width()) << Utf8(text);
}

// An engine that never answers ends at the exchange's limit with the note.
TEST_F(PosflowReport, AnEngineThatNeverAnswersEndsWithTheNote)
{
    // Held before the page opens, since opening already sends the first query; the 2000 ms
    // exchange limit from SetUp ends the wait.
    m_engine.Hold();
    CDialogPosflowReport& page = Open();
    EXPECT_EQ(Utf8(Text(page.m_btnPageInfo)), "无法连接云端");
    EXPECT_FALSE(page.m_btnExport.IsWindowEnabled());
    m_engine.Release();
}

TEST_F(PosflowReport, AFailedAnswerEmptiesThePage)
{
    CDialogPosflowReport& page = Open();
    // The engine did answer here, so the page shows zero counts and not the note for an
    // unreachable engine. Even the totals row is emptied, and printing is switched off.
    m_engine.Answer(R"({"rst":0,"errcode":5,"msg":"token expired","row_count":0})");
    Click(page, CDialogPosflowReport::IDC_QUERY);
    EXPECT_EQ(Utf8(Text(page.m_btnPageInfo)), "总0条，共0页");
    EXPECT_TRUE(Cell(page, CDialogPosflowReport::COL_PAY_AMT, 1).IsEmpty());
    EXPECT_EQ(page.m_loadedRows, 0);
    EXPECT_FALSE(page.m_btnPrint.IsWindowEnabled());
}

TEST_F(PosflowReport, KeysOnTheGrid)
{
    CDialogPosflowReport& page = Open();
    const HWND grid = page.Grid();
    const long last = SSGetMaxRows(grid);
    // Hands the key straight to PreTranslateMessage, without the message queue. TRUE means the
    // page used the key itself and it goes no further.
    auto key = [&](WPARAM vk) {
        MSG msg{};
        msg.hwnd = grid;
        msg.message = WM_KEYDOWN;
        msg.wParam = vk;
        return page.PreTranslateMessage(&msg);
    };
    // From the last row, down must land on row 1, the totals row, and up must lead back to the
    // last.
    SSSetActiveCell(grid, 1, last);
    EXPECT_TRUE(key(VK_DOWN));
    long col = 0, row = 0;
    SSGetActiveCell(grid, &col, &row);
    EXPECT_EQ(row, 1);
    COLORREF back = 0, fore = 0;
    SSGetColor(grid, 2, 1, &back, &fore);
    // A COLORREF holds blue, green, red from the high byte down, so this is a light blue. Row 1
    // has it while active and must be white again once the active cell has left.
    EXPECT_EQ(back, 0xFFEBE1u);
    EXPECT_TRUE(key(VK_UP));
    SSGetActiveCell(grid, &col, &row);
    EXPECT_EQ(row, last);
    SSGetColor(grid, 2, 1, &back, &fore);
    EXPECT_EQ(back, 0xFFFFFFu);
    // Escape must be swallowed: a dialog's default handling would take it as cancel and close the
    // page.
    EXPECT_TRUE(key(VK_ESCAPE));
    EXPECT_TRUE(page.IsWindow());
}

// The shipped template cites every variable of the report where the feed finds it.
TEST_F(PosflowReport, ShippedTemplatePrintsEveryVariable)
{
    CDialogPosflowReport& page = Open();
    PrintVariableMap vars;
    int rows = 0;
    ASSERT_TRUE(page.BuildPrintVariables(u"2015-03-01", u"2015-03-31", vars, rows));
    const CString settings = print::PrintSettingsPath(platform::Utf8ToWide(OXA_BIN_DIR), u"收银统计报告");
    const CString codes = print::ReadCitationList(settings, u"FCode");
    const CString names = print::ReadCitationList(settings, u"FCitationName");
    const std::set<std::string> cited =
        CitedVariables(QStringLiteral(OXA_BIN_DIR "/NoteFiles/PosBillRpt.ndf"), vars, codes, names);
    for (const auto& [key, value] : vars) {
        // Drops the row part, so 4|TradeAmt and 5|TradeAmt both ask for TradeAmt: the template has
        // to cite a name once, not once for each row.
        const std::string name = Utf8(key).substr(Utf8(key).find('|') + 1);
        EXPECT_TRUE(cited.count(name) == 1) << name << " is not printed";
    }
}

TEST_F(PosflowReport, PictureOfTheReport)
{
    CDialogPosflowReport& page = Open();
    // Row 3 is the second payment; the highlight is applied by a direct call, as no key is pressed
    // here.
    SSSetActiveCell(page.Grid(), 1, 3);
    page.HighlightActiveRow();
    EXPECT_TRUE(SaveShot(page.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("pages/posflow-report")));
}

} // namespace
} // namespace oxa::test
