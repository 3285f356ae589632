// The salesperson report: its rules as tables (which operator a name stands for,
// the lines and totals, the print variables, the export's name and workbook),
// then the page against a real data service with the bills of two operators,
// "明细" into the sales bill query, and the picture of the page.
#include "../client/TradeFixture.h"
#include "ExportRun.h"
#include "GuiWait.h"
#include "MainWithTabs.h"
#include "ReportPageRig.h"
#include "WindowShots.h"

#include "billlists/BillListDlg.h"
#include "billlists/BillMainDlg.h"
#include "billlists/SellerList.h"
#include "billlists/SellerListRules.h"
#include "framework/Utils.h"

#include <MVBLL/SysBLL.h>

#include <platform/Process.h>
#include <platform/kits/Grid.h>
#include <platform/kits/WorkbookReader.h>
#include <platform/mfc/FileDialog.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace oxa::test {
namespace {

using reportrig::Today;
using reportrig::Utf8;

CString Wide(const std::string& text)
{
    return platform::Utf8ToWide(text);
}

// Texts of a parsed reply are bytes of code page 936.
std::string Gbk(const char* utf8)
{
    // The bytes are stored as they are, so code under test must decode code page 936 itself before
    // a name such as 小王 can match a UTF-16 one.
    return platform::ToBytes(platform::Utf8ToWide(utf8), 936);
}

// A sys.user.q reply of the given operators, "id" after "usr".
Json::Value Operators(std::initializer_list<std::pair<const char*, int>> users)
{
    // The reply is a table: "flds" names the columns and each entry of "rows" is an array in that
    // same order. Whoever appends to a row must keep the order of "flds".
    Json::Value reply;
    reply["flds"].append("usr");
    reply["flds"].append("id");
    // An explicit empty array, so a reply without operators still has "rows" as an array and not
    // as null.
    reply["rows"] = Json::Value(Json::arrayValue);
    for (const auto& [name, id] : users) {
        Json::Value row;
        row.append(Gbk(name));
        row.append(id);
        reply["rows"].append(row);
    }
    return reply;
}

// A rpt.salesman.stat reply, its columns in another order than the page reads them.
Json::Value Report(std::initializer_list<std::tuple<const char*, double, double>> lines)
{
    // Callers pass name, amount, sold; the rows hold sold, name, amount. A reader that took
    // columns by position instead of looking them up in "flds" would swap the two amounts and fail
    // the tests.
    Json::Value reply;
    for (const char* name : {"sum_disc_amt", "user_name", "sum_bill_amt"})
        reply["flds"].append(name);
    reply["rows"] = Json::Value(Json::arrayValue);
    for (const auto& [name, bill, sold] : lines) {
        Json::Value row;
        row.append(sold);
        row.append(Gbk(name));
        row.append(bill);
        reply["rows"].append(row);
    }
    return reply;
}

// ---- the rules ----

TEST(SellerListRules, SalespersonByExactNameOrPick)
{
    using sellerlist::Found;
    // 小王 is in the list twice, with ids 7 and 8, so the test can tell the first match from the
    // last. Amy is there for the check on letter case.
    const Json::Value list = Operators({{"老板", 1}, {"小王", 7}, {"Amy", 9}, {"小王", 8}});
    struct Case {
        const char* what;
        const char16_t* name;
        const char16_t* picked;
        bool printing;
        bool listFails;
        Found found;
        int id;
        int asked; // requests of the operator list
    };
    // A pick, or an empty name outside printing, is settled without a request, hence asked = 0.
    // Printing with an empty name still asks once, so a failing list stops the printing although
    // id 0, all operators, needs no lookup.
    const Case cases[] = {
        {"empty: all", u"", u"", false, false, Found::Operator, 0, 0},
        {"picked wins over the text", u"随便", u"12", false, false, Found::Operator, 12, 0},
        {"exact name, first of two", u"小王", u"", false, false, Found::Operator, 7, 1},
        {"partial name", u"王", u"", false, false, Found::Unknown, 0, 1},
        {"longer name", u"小王王", u"", false, false, Found::Unknown, 0, 1},
        {"other case", u"amy", u"", false, false, Found::Unknown, 0, 1},
        {"list fails", u"小王", u"", false, true, Found::Failed, 0, 1},
        {"printing asks for an empty name too", u"", u"", true, false, Found::Operator, 0, 1},
        {"printing stops when the list fails", u"", u"", true, true, Found::Failed, 0, 1},
        {"printing with a pick", u"", u"7", true, false, Found::Operator, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int asked = 0;
        // The callback counts its calls and fills the reply even when it returns false.
        // Found::Failed therefore has to come from the return value; a resolver that looked only
        // at the reply would find 小王 and return 7.
        const sellerlist::Salesperson who =
            sellerlist::ResolveSalesperson(c.name, c.picked, c.printing, [&](Json::Value& reply) {
                ++asked;
                reply = list;
                return !c.listFails;
            });
        EXPECT_EQ(who.found, c.found);
        EXPECT_EQ(who.userId, c.id);
        EXPECT_EQ(asked, c.asked);
    }
    EXPECT_EQ(sellerlist::FindOperatorId(Json::Value(), u"小王"), 0) << "a null list leaves the id at 0";
}

// The discount is amount minus sold on the raw values, rounded last: 1.006 - 0.004 = 1.002 gives
// 1.00. The totals instead add what the lines show, so a reader who adds up the column gets the
// same figure.
TEST(SellerListRules, DiscountBeforeRoundingTotalsOfTheShownValues)
{
    // The second line works like the first: 2.006 shows as 2.01, and 2.006 - 0.004 = 2.002 shows
    // as 2.00.
    const auto lines = sellerlist::ReadLines(Report({{"甲", 1.006, 0.004}, {"乙", 2.006, 0.004}}));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Utf8(lines[0].strName), "甲");
    const sellerlist::LineTexts first = sellerlist::FormatLine(lines[0], 2);
    EXPECT_EQ(Utf8(first.strBill), "1.01");
    EXPECT_EQ(Utf8(first.strDiscount), "1.00") << "1.006 - 0.004, not 1.01 - 0.00";
    EXPECT_EQ(Utf8(first.strSold), "0.00");
    // 1.01 + 2.01 makes 3.02, while the raw amounts add up to 3.012 and would show 3.01. Both sold
    // amounts show as 0.00, so their total is 0 and not 0.008.
    const sellerlist::Totals totals = sellerlist::SumDisplayed(lines, 2);
    EXPECT_DOUBLE_EQ(totals.dBill, 1.01 + 2.01);
    EXPECT_DOUBLE_EQ(totals.dDiscount, 1.00 + 2.00);
    EXPECT_DOUBLE_EQ(totals.dSold, 0.0);
    EXPECT_TRUE(sellerlist::ReadLines(Json::Value()).empty());
}

// A key is a line number, a bar and a name, with -1 for values of the whole report; a value is the
// text, a bar and its type. The currency setting changes the type of the line amounts only, not
// their text and not the sums.
TEST(SellerListRules, PrintVariablesAndTheirTypes)
{
    const auto lines = sellerlist::ReadLines(Report({{"甲", 1.006, 0.004}, {"乙", 2.006, 0.004}}));
    Json::Value shop;
    shop["name"] = Gbk("一号店");
    shop["addr"] = Gbk("中山路1号");
    shop["contact"] = "5550101";
    for (const bool symbol : {false, true}) {
        SCOPED_TRACE(symbol);
        sellerlist::PrintContext ctx;
        ctx.pShop = &shop;
        ctx.strName = u"甲";
        ctx.strFrom = u"2024-05-01";
        ctx.strTo = u"2024-05-20";
        ctx.bUseSymbol = symbol;
        PrintVariableMap vars;
        EXPECT_EQ(sellerlist::FillPrintVariables(ctx, lines, vars), 2);
        auto at = [&](const char* key) { return Utf8(vars[Wide(key)]); };
        // The expected type of the three amounts on a line; the sums below do not use it.
        const std::string money = symbol ? "|varMoneyfloat" : "|varchar";
        EXPECT_EQ(at("-1|StoreName"), "一号店|varchar");
        EXPECT_EQ(at("-1|StoreLink"), "5550101|varchar");
        EXPECT_EQ(at("-1|CompanyName"), "甲|varchar");
        EXPECT_EQ(at("-1|BillSdt"), "2024-05-01|varchar");
        EXPECT_EQ(at("-1|BillEdt"), "2024-05-20|varchar");
        EXPECT_EQ(at("2|RowNo"), "2|varchar");
        EXPECT_EQ(at("2|UserName"), "乙|varchar");
        EXPECT_EQ(at("1|BillAmount"), "1.01" + money);
        EXPECT_EQ(at("1|RelBillAmount"), "0.00" + money) << "the amount after discount";
        EXPECT_EQ(at("1|DiscountAmount"), "1.00" + money);
        // Sums of the unrounded values, always money.
        EXPECT_EQ(at("-1|SumBillAmount"), "3.01|varMoneyfloat");
        // 0.004 + 0.004 = 0.008 rounds to 0.01, although each line prints 0.00. The amounts give
        // 3.012, so 3.01, and the discounts 3.004, so 3.00. Printed sums can thus differ by a cent
        // from the totals of SumDisplayed.
        EXPECT_EQ(at("-1|SumRelBillAmount"), "0.01|varMoneyfloat");
        EXPECT_EQ(at("-1|SumDisAmount"), "3.00|varMoneyfloat");
    }
    // With no lines and a context left at its defaults the sums are still written, as 0.00, so a
    // form that refers to them has a value.
    PrintVariableMap vars;
    sellerlist::PrintContext ctx;
    EXPECT_EQ(sellerlist::FillPrintVariables(ctx, {}, vars), 0);
    EXPECT_EQ(vars.count(u"-1|StoreName"), 0u) << "no shop record, no store variables";
    EXPECT_EQ(Utf8(vars[u"-1|SumBillAmount"]), "0.00|varMoneyfloat");
}

// Each character that Windows forbids in a file name becomes one underscore, so the length stays
// the same. An empty name leaves its place empty, which gives two underscores in a row.
TEST(SellerListRules, ExportTitleKeepsFileNamesSound)
{
    EXPECT_EQ(Utf8(sellerlist::ExportTitle(u"张三", u"2024-05-01", u"2024-05-20")),
              "营业员销售统计_张三_从2024-05-01至2024-05-20");
    EXPECT_EQ(Utf8(sellerlist::ExportTitle(u"", u"2024-05-01", u"2024-05-20")),
              "营业员销售统计__从2024-05-01至2024-05-20");
    EXPECT_EQ(Utf8(sellerlist::ExportTitle(u"a/b\\c:d*e<f>g\"h|i?j", u"x", u"y")),
              "营业员销售统计_a_b_c_d_e_f_g_h_i_j_从x至y");
}

// ---- the workbook ----

class SellerListWorkbook : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's folder.
        // Tests in one process can share the name because TearDown removes the folder.
        m_dir = std::filesystem::temp_directory_path() / ("sellerlist-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir);
        // The hook gets the members before m_answer has its value, and tests change m_answer
        // later, so it must work on the members themselves. That is why TearDown unhooks before
        // the fixture is destroyed.
        HookExport(m_requests, m_answer, m_opened);
        m_answer = Path();
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        UnhookExport();
        // With an error code remove_all reports a failure instead of throwing, so a file that
        // cannot be deleted does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    CString Path() const { return Wide((m_dir / "out.xlsx").string()); }

    // Reads the saved file from disk, so the checks cover what was really written and not what the
    // export meant to write.
    platform::kits::WorkbookSheet ReadBack()
    {
        platform::kits::WorkbookSheet sheet;
        CString reason;
        EXPECT_TRUE(platform::kits::ReadWorkbook(Path(), sheet, reason)) << Utf8(reason);
        return sheet;
    }

    // The page object gets no window here; the export works from the reply and the comma-separated
    // titles alone. The tests pin its results: 1 for saved, 0 for cancelled and -1 for a failed
    // save.
    int Export(const Json::Value& reply)
    {
        CSellerList page;
        return page.ExportToExcel(sellerlist::ExportTitle(u"张三", u"2024-05-01", u"2024-05-20"), reply,
                                  u"营业员,销售金额,折扣金额,实际销售金额");
    }

    static ClientHarness::Options NoService()
    {
        ClientHarness::Options options;
        options.start = false;
        options.signIn = false;
        return options;
    }

    // Declared first among the members, so it is built before the others and destroyed after them.
    ClientHarness m_boxes{NoService()}; // records the message boxes
    std::filesystem::path m_dir;
    // The path the save dialog answers with; nullopt stands for a cancelled dialog.
    std::optional<CString> m_answer;
    std::vector<platform::FileDialogRequest> m_requests;
    // The files the export asked to open after saving. It must stay empty after a cancel or a
    // failed save.
    std::vector<std::string> m_opened;
};

TEST_F(SellerListWorkbook, OneRowPerSalespersonReadBack)
{
    EXPECT_EQ(Export(Report({{"0123", 1.006, 0.004}, {"小王", 1234.5, 1000}})), 1);
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(Utf8(m_requests[0].fileName), "营业员销售统计_张三_从2024-05-01至2024-05-20.xlsx");
    EXPECT_EQ(Utf8(m_requests[0].title), "请选择文件保存位置");
    EXPECT_EQ(m_opened, std::vector<std::string>{Utf8(Path())});

    const platform::kits::WorkbookSheet sheet = ReadBack();
    // One row of titles and two of salespeople; the workbook has no totals row.
    EXPECT_EQ(sheet.RowCount(), 3);
    EXPECT_EQ(sheet.ColumnCount(), 4);
    const char* const titles[] = {"营业员", "销售金额", "折扣金额", "实际销售金额"};
    for (int col = 1; col <= 4; ++col)
        EXPECT_EQ(platform::WideToUtf8(sheet.Text(1, col)), titles[col - 1]);
    // Stored as a number, 0123 would lose its leading zero.
    EXPECT_EQ(sheet.Cell(2, 1).kind, platform::kits::WorkbookValueKind::Text) << "a name of digits stays text";
    EXPECT_EQ(platform::WideToUtf8(sheet.Text(2, 1)), "0123");
    // The cells hold the rounded values as numbers: 1.006 is read back as 1.01, and the second
    // discount is 1234.5 - 1000 = 234.5. Lines start at row 2 and amounts at column 2, hence the +
    // 2 below.
    const double expected[2][3] = {{1.01, 1.00, 0.00}, {1234.5, 234.5, 1000}};
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Starts at -1, which no cell is expected to hold, so a read that leaves the variable
            // alone cannot pass for the expected 0.00.
            double value = -1;
            EXPECT_TRUE(sheet.Number(row + 2, col + 2, value));
            EXPECT_DOUBLE_EQ(value, expected[row][col]) << row << "," << col;
        }
    }
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// An empty report is still saved and counts as success, with the title row alone.
TEST_F(SellerListWorkbook, WithoutRowsOnlyTheTitlesAndCancelQuietly)
{
    EXPECT_EQ(Export(Report({})), 1);
    const platform::kits::WorkbookSheet sheet = ReadBack();
    EXPECT_EQ(sheet.RowCount(), 1);
    EXPECT_EQ(platform::WideToUtf8(sheet.Text(1, 4)), "实际销售金额");

    m_answer = std::nullopt;
    // Cleared so that a file opened by the first export is not taken for one opened after the
    // cancel.
    m_opened.clear();
    EXPECT_EQ(Export(Report({{"小王", 1, 1}})), 0);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "cancel ends quietly";
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(SellerListWorkbook, FailedSaveShowsTheMessageAndOpensNothing)
{
    // The parent folder was never created, so the file cannot be written. The result is -1, apart
    // from the 0 of a cancel, and exactly one message box appears.
    m_answer = Wide((m_dir / "missing-folder" / "out.xlsx").string());
    EXPECT_EQ(Export(Report({{"小王", 1, 1}})), -1);
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "用Excel保存错误，建议您关掉再试试！");
    EXPECT_TRUE(m_opened.empty());
}

// ---- the page on a real service ----

class SellerListPage : public TradeTest {
  protected:
    void SetUp() override
    {
        h.Main().m_bIsAdmin = 1;
        g_pMainDlg = &h.Main();
        // The host has the same size as the page that Open places in it.
        m_host = reportrig::NewPageHost(1100, 620);
        ASSERT_NE(m_host, nullptr);
        product = NewProduct("矿泉水 550ml");
        customer = NewPartner(1, "张记便利店");
        Json::Value user;
        user["cmd"] = "user.i";
        user["usr"] = "小王";
        clerk = RawNewId(user);
        // Operator 1 is 老板 in the report: 20 + 30 = 50 with 18 + 30 = 48 sold, so a discount of 2.
        // 小王 has 10 with 8.5 sold, a discount of 1.5. The totals for this month are 60, 3.5 and
        // 56.5.
        Sale(1, 20, 18);
        Sale(1, 30, 30);
        Sale(clerk, 10, 8.5);
        Sale(clerk, 5, 5, u"2020-01-05"); // long before this month
        // Drops boxes recorded during set-up, so a test sees only those it causes itself.
        ClientHarness::TakeBoxes();
    }
    void TearDown() override { reportrig::ClosePageAndHost(m_page, m_host); }

    // Adds a bill with one line for the given operator and returns its id. The ratio of sold to
    // amount is passed too, 8.5 / 10 = 0.85 for example, so the amount must not be zero.
    int Sale(int user, double amount, double sold, const CString& date = Today())
    {
        const TextRowTable lines{Line(product, 1, 1, amount, 1, 1)};
        CString newId;
        Json::Value reply;
        EXPECT_TRUE(client.AddSaleBill(date, u"", 1, amount, sold, sold / amount, sold, u"", customer, kCashAccount,
                                       user, 0, lines, 1, newId, reply));
        return _wtoi(newId.GetString());
    }

    CSellerList& Open()
    {
        // m_page is set before the window is created, so TearDown can close the page even if a
        // later step fails. Cell, Total, Lines and Query use m_page without a check and need Open
        // first.
        m_page = std::make_unique<CSellerList>();
        EXPECT_TRUE(m_page->Create(CSellerList::IDD, CWnd::FromHandle(m_host)));
        m_page->MoveWindow(0, 0, 1100, 620);
        m_page->ShowWindow(SW_SHOW);
        // Lets the page finish its pending work, so the grids are filled before a test reads them.
        Settle();
        return *m_page;
    }

    // Column first, then row, the order of the grid calls.
    CString Cell(long col, long row) const { return CUtils::GetCellText(m_page->Grid(), col, row); }
    CString Total(long col) const { return CUtils::GetCellText(m_page->TotalGrid(), col, 1); }

    // Name, amount, discount, sold of every filled line, top down.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> out;
        for (long row = 1; row <= SSGetMaxRows(m_page->Grid()); ++row) {
            // Empty lines that pad the grid have no name and are skipped, so the result does not
            // depend on how many there are.
            if (Cell(CSellerList::COL_NAME, row).IsEmpty())
                continue;
            std::string line;
            // Relies on the columns from COL_NAME to COL_SOLD being neighbours in this order. A
            // line comes out as "小王 10.00 1.50 8.50".
            for (long col = CSellerList::COL_NAME; col <= CSellerList::COL_SOLD; ++col)
                line += (col > CSellerList::COL_NAME ? " " : "") + Utf8(Cell(col, row));
            out.push_back(line);
        }
        return out;
    }

    void Query(const CString& name, const CString& picked = CString())
    {
        // The text goes in before the pick. An edit control reports a changed text to its parent,
        // and a page that forgets the pick on that notice would lose one set earlier.
        m_page->m_editSalesman.SetWindowText(name);
        m_page->m_strPickedId = picked;
        // SendMessage returns only after the page has handled the click, so the caller can check
        // the result at once.
        m_page->SendMessage(WM_COMMAND, MAKEWPARAM(CSellerList::IDC_STATISTICS, BN_CLICKED),
                            reinterpret_cast<LPARAM>(m_page->m_btnStatistics.GetSafeHwnd()));
    }

    HWND m_host = nullptr;
    std::unique_ptr<CSellerList> m_page;
    int product = 0, customer = 0, clerk = 0;
};

TEST_F(SellerListPage, OpensOnThisMonthForAllWithTotalsPerOperator)
{
    CSellerList& page = Open();
    CString period;
    page.m_editPeriod.GetWindowText(period);
    EXPECT_EQ(Utf8(period), "本月");
    // Left(8) keeps the year and month with both dashes, so 2024-05-20 becomes 2024-05-01.
    EXPECT_EQ(Utf8(page.FromText()), Utf8(Today().Left(8) + u"01"));
    EXPECT_EQ(Utf8(page.ToText()), Utf8(Today()));

    // The clerk's bill from 2020 would raise the first line to 15.00 if the period were ignored.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"小王 10.00 1.50 8.50", "老板 50.00 2.00 48.00"}));
    EXPECT_EQ(Utf8(Total(CSellerList::COL_ROW)), "合计");
    EXPECT_EQ(Utf8(Total(CSellerList::COL_BILL)), "60.00");
    EXPECT_EQ(Utf8(Total(CSellerList::COL_DISCOUNT)), "3.50");
    EXPECT_EQ(Utf8(Total(CSellerList::COL_SOLD)), "56.50");
    // The cell itself has no text; the word on the button is the caption of the cell type, read
    // just below.
    EXPECT_EQ(Utf8(Cell(CSellerList::COL_DETAIL, 1)), "");
    SS_CELLTYPE type;
    ASSERT_TRUE(SSGetCellType(page.Grid(), CSellerList::COL_DETAIL, 1, &type));
    EXPECT_EQ(type.kind, SSCellKind::Button);
    EXPECT_EQ(std::u16string(type.caption != nullptr ? type.caption : u""), u"明细");
    EXPECT_GE(SSGetMaxRows(page.Grid()), 7) << "padded with empty lines";
    EXPECT_TRUE(page.m_btnExport.IsWindowEnabled());
    EXPECT_TRUE(page.m_btnPrint.IsWindowEnabled());
    EXPECT_TRUE(page.m_btnBar.IsWindowVisible()) << "every line fits";
}

TEST_F(SellerListPage, PickedExactAndUnknownSalespeople)
{
    CSellerList& page = Open();
    CString clerkId;
    clerkId.Format(u"%d", clerk);
    Query(u"随便什么", clerkId);
    EXPECT_EQ(Lines(), std::vector<std::string>{"小王 10.00 1.50 8.50"}) << "the pick wins";
    Query(u"老板");
    EXPECT_EQ(Lines(), std::vector<std::string>{"老板 50.00 2.00 48.00"});
    EXPECT_TRUE(page.m_strPickedId.IsEmpty()) << "typing forgets the pick";

    // A name that matches only partly leaves both grids empty, without a message.
    Query(u"小");
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Utf8(Total(CSellerList::COL_BILL)), "");
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    SS_CELLTYPE type;
    ASSERT_TRUE(SSGetCellType(page.Grid(), CSellerList::COL_DETAIL, 1, &type));
    EXPECT_NE(type.kind, SSCellKind::Button) << "no button left on an emptied line";

    // Printing with that name shows the notice at the edit and prints nothing.
    PrintVariableMap vars;
    int rows = -1;
    EXPECT_FALSE(page.FillPrintVariables(page.FromText(), page.ToText(), u"小", vars, rows));
    // Position 0 means the tooltip starts with the notice; text may follow it.
    EXPECT_EQ(Utf8(page.m_tooltip.GetShownText()).find("营业员不存在！请重新输入查询！"), 0u);

    // A period without sales disables the actions.
    page.m_dtFrom.SetTime(CTime(2019, 1, 1, 0, 0, 0));
    page.m_dtTo.SetTime(CTime(2019, 1, 31, 0, 0, 0));
    Query(u"");
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(page.m_btnExport.IsWindowEnabled());
    EXPECT_FALSE(page.m_btnPreview.IsWindowEnabled());
}

TEST_F(SellerListPage, PrintVariablesFromTheService)
{
    CSellerList& page = Open();
    PrintVariableMap vars;
    int rows = 0;
    // An empty name asks for all operators: two lines come back, and CompanyName keeps its type
    // with no text before the bar.
    ASSERT_TRUE(page.FillPrintVariables(page.FromText(), page.ToText(), u"", vars, rows));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(Utf8(vars[u"1|UserName"]), "小王|varchar");
    EXPECT_EQ(Utf8(vars[u"1|RelBillAmount"]), "8.50|varchar");
    EXPECT_EQ(Utf8(vars[u"-1|SumDisAmount"]), "3.50|varMoneyfloat");
    EXPECT_EQ(vars.count(u"-1|StoreName"), 1u);
    EXPECT_EQ(Utf8(vars[u"-1|CompanyName"]), "|varchar");
}

// A dialog normally turns Enter into OK and Escape into Cancel, which would end the page inside
// its host. Returning TRUE from PreTranslateMessage marks the key as handled, so it goes no
// further.
TEST_F(SellerListPage, EnterAndEscapeDoNothing)
{
    CSellerList& page = Open();
    for (WPARAM key : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) {
        MSG msg{};
        msg.hwnd = page.m_editSalesman.GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        EXPECT_TRUE(page.PreTranslateMessage(&msg));
    }
    EXPECT_TRUE(::IsWindow(page.m_hWnd));
}

TEST_F(SellerListPage, Picture)
{
    CSellerList& page = Open();
    // The active cell is set first because the highlight follows the active row of the grid.
    SSSetActiveCell(page.Grid(), 2, 2);
    page.HighlightActiveRow(page.Grid());
    EXPECT_TRUE(SaveShot(page.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("seller-report")));
}

// "明细" opens the sales bill query of the main window's tab strip.
class SellerListDetail : public SellerListPage {
  protected:
    void SetUp() override
    {
        SellerListPage::SetUp();
        ASSERT_TRUE(ShowMainWithTabs(h.Main()));
    }
    void TearDown() override
    {
        // The page goes first, then the main window, the reverse of the set-up.
        SellerListPage::TearDown();
        CloseMainWindow(h.Main());
    }
    // Plays the click on a button cell. The message names the control and the notification but no
    // row, so the active cell has to be set before it is sent.
    void PressDetail(long row)
    {
        SSSetActiveCell(m_page->Grid(), CSellerList::COL_DETAIL, row);
        m_page->SendMessage(WM_COMMAND, MAKEWPARAM(CSellerList::IDC_GRID, SSN_BUTTONCLICKED),
                            reinterpret_cast<LPARAM>(m_page->Grid()));
        Settle();
    }
};

TEST_F(SellerListDetail, OpensTheSalespersonsBillsForThePeriod)
{
    // A second bill of 小王 on the first of the month, the edge of the period. On the first day of a
    // month it simply has today's date, and the count below stays 2.
    const int older = Sale(clerk, 7, 7, Today().Left(8) + u"01");
    CSellerList& page = Open();
    // Only two lines are filled, so row 8 has no salesperson and the press must open no tab.
    PressDetail(8); // a filler line
    EXPECT_EQ(h.Main().m_tabCtrl.GetTabCount(), 0);

    PressDetail(1);
    // The cast gives null both when no tab has this title and when the tab holds another kind of
    // page, so one check covers both.
    auto* pQuery = dynamic_cast<CBillMainDlg*>(h.Main().m_tabCtrl.FindPage(u"销售单查询"));
    ASSERT_NE(pQuery, nullptr);
    CBillListDlg* pList = pQuery->ListPage();
    ASSERT_NE(pList, nullptr);
    CString text;
    pList->m_editPartner.GetWindowText(text);
    EXPECT_EQ(Utf8(text), "小王");
    pList->m_editPeriod.GetWindowText(text);
    EXPECT_EQ(Utf8(text), "本月");
    // The start date must arrive as the same text the report shows, not just as the same name of a
    // period.
    EXPECT_EQ(Utf8(pList->m_strFromText), Utf8(page.FromText()));
    long bills = 0;
    for (long row = 1; row <= SSGetMaxRows(pList->BillGrid()); ++row) {
        // Rows without an id are not bills and are left out of the count.
        if (CUtils::GetCellText(pList->BillGrid(), CBillListDlg::COL_ID, row).IsEmpty())
            continue;
        ++bills;
        EXPECT_EQ(Utf8(CUtils::GetCellText(pList->BillGrid(), CBillListDlg::COL_SALESMAN, row)), "小王");
    }
    // The bills of 10 and 7 count. The one from 2020 is outside the period, and those of 老板 belong
    // to another operator.
    EXPECT_EQ(bills, 2) << "this month's two bills of 小王, found by the operator";
    (void)older;
}

} // namespace
} // namespace oxa::test
