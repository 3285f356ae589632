// The bill list and its container against a real data service: the period,
// the partner filter, masked purchase amounts, deleting, date corrections,
// the printed rows, the container's page switch, and the picture of the list.
#include "../client/TradeFixture.h"
#include "GuiWait.h"
#include "HostAccess.h"
#include "MainWithTabs.h"
#include "ReportPageRig.h"
#include "WindowShots.h"

#include "billentry/BillEditDlg.h"
#include "billlists/BillListDlg.h"
#include "billlists/BillMainDlg.h"
#include "framework/CompSelectDlg.h"
#include "framework/Utils.h"
#include "print/PrintFieldFeed.h"

#include "TemplateCitations.h"

#include <MVBLL/SysBLL.h>

#include <platform/kits/Grid.h>
#include <platform/ui/DateTimePicker.h>

#include <QMouseEvent>
#include <QString>
#include <QWidget>

#include <memory>
#include <set>
#include <string>

namespace oxa::test {
namespace {

using reportrig::Today;
using reportrig::Utf8;

// Sets up a host window, one product and helpers that store bills through the service and read
// them back from the grid. A test normally stores its bills first and then calls OpenList, since
// opening runs the query.
class BillListFixture : public TradeTest {
  protected:
    void SetUp() override
    {
        // Starts with full rights; tests about missing rights take them away before they open the
        // list, so that the columns are laid out without them.
        h.Main().m_bIsAdmin = 1;
        g_pMainDlg = &h.Main();
        m_host = reportrig::NewPageHost(1100, 620);
        ASSERT_NE(m_host, nullptr);
        product = NewProduct("矿泉水 550ml");
        // Boxes from the setup are dropped, so later checks see what the test itself caused.
        ClientHarness::TakeBoxes();
    }
    void TearDown() override { reportrig::ClosePageAndHost(m_page, m_host); }

    // The container as the dispatcher makes it, asked for its list.
    CBillListDlg& OpenList(const char16_t* mode = u"销售")
    {
        // Takes the place of any page opened before. A test that opens a second list closes the
        // first one's window beforehand.
        m_page = std::make_unique<CBillMainDlg>(mode);
        EXPECT_TRUE(m_page->Create(CBillMainDlg::IDD, CWnd::FromHandle(m_host)));
        m_page->MoveWindow(0, 0, 1100, 620);
        m_page->ShowWindow(SW_SHOW);
        // The list page does not exist until the first such request, so the reference returned
        // below is valid only after it.
        m_page->SendMessage(CBillMainDlg::WM_PAGE_SWITCH, 1, -1);
        Settle();
        return *m_page->ListPage();
    }

    // One line with a quantity of 1, so the price is also the bill's amount, and half of it is
    // paid: 20 gives a payment of 10. The differing figures keep the amount and payment columns
    // apart.
    int Sale(int partner, double amount, const CString& date = Today(), const CString& remark = u"")
    {
        const TextRowTable lines{Line(product, 1, 1, amount, 1, 1)};
        CString newId;
        Json::Value reply;
        EXPECT_TRUE(client.AddSaleBill(date, u"", 1, amount, amount, 1, amount / 2, remark, partner, kCashAccount, 1, 0,
                                       lines, 1, newId, reply));
        return _wtoi(newId.GetString());
    }

    // Dated today, without discount and paid in full. Unlike a sale, the amounts of such a bill
    // are all equal.
    int Purchase(int partner, double amount)
    {
        const TextRowTable lines{Line(product, 1, 1, amount, 1, 1)};
        CString newId;
        Json::Value reply;
        EXPECT_TRUE(client.AddPurchaseBill(Today(), 1, amount, amount, 1, amount, u"", partner, kCashAccount, u"",
                                           lines, 1, newId, reply));
        return _wtoi(newId.GetString());
    }

    // The column comes before the row, as in the grid calls; rows of bills start at 1.
    static CString Cell(CBillListDlg& list, long col, long row)
    {
        return CUtils::GetCellText(list.BillGrid(), col, row);
    }

    // The bill ids the grid shows, top down.
    static std::vector<int> Ids(CBillListDlg& list)
    {
        // The grid is padded with empty rows up to a minimum, so its row count is not the number
        // of bills. A row without an id is padding and is skipped.
        std::vector<int> ids;
        for (long row = 1; row <= SSGetMaxRows(list.BillGrid()); ++row) {
            const CString id = Cell(list, CBillListDlg::COL_ID, row);
            if (!id.IsEmpty())
                ids.push_back(_wtoi(id.GetString()));
        }
        return ids;
    }

    static void SetPartnerText(CBillListDlg& list, const CString& text)
    {
        // The text is what the query reads, so it has to be in place before the list is loaded.
        list.m_editPartner.SetWindowText(text);
        list.LoadList();
    }

    static void PressRowButton(CBillListDlg& list, long col, long row)
    {
        // The notification names the control but not the row, so the list can learn which bill is
        // meant only from the active cell. Without this step the press would act on whatever cell
        // was active before.
        SSSetActiveCell(list.BillGrid(), col, row);
        list.SendMessage(WM_COMMAND, MAKEWPARAM(CBillListDlg::IDC_GRID, SSN_BUTTONCLICKED),
                         reinterpret_cast<LPARAM>(list.BillGrid()));
    }

    HWND m_host = nullptr;
    std::unique_ptr<CBillMainDlg> m_page;
    int product = 0;
};

using BillList = BillListFixture;

// The container pages live in a main window with its tab strip.
class BillMainScreen : public BillListFixture {
  protected:
    // The page and the host come from the base fixture; the main window with its tabs is added on
    // top and is taken down first.
    void SetUp() override
    {
        BillListFixture::SetUp();
        ASSERT_TRUE(ShowMainWithTabs(h.Main()));
    }
    void TearDown() override
    {
        CloseMainWindow(h.Main());
        BillListFixture::TearDown();
    }
    // Answers null both when no tab has the title and when the page behind it is of another kind,
    // so callers check it before use.
    CBillMainDlg* Page(const CString& title) { return dynamic_cast<CBillMainDlg*>(h.Main().m_tabCtrl.FindPage(title)); }
};

// ---- the list ----

TEST_F(BillList, NewListShowsThisMonthsBills)
{
    // The first argument tells customers, 1, from suppliers, 2.
    const int customer = NewPartner(1, "张记便利店");
    const int now = Sale(customer, 20);
    Sale(customer, 30, u"2020-01-05"); // long before this month

    CBillListDlg& list = OpenList();
    CString period;
    list.m_editPeriod.GetWindowText(period);
    EXPECT_EQ(Utf8(period), "本月");
    // The first eight characters of a date are the year and month with their dashes, so
    // "2024-03-15" becomes "2024-03-" and then "2024-03-01". The period runs to today and not to
    // the end of the month.
    EXPECT_EQ(Utf8(list.m_strFromText), Utf8(Today().Left(8) + u"01"));
    EXPECT_EQ(Utf8(list.m_strToText), Utf8(Today()));
    EXPECT_EQ(Ids(list), std::vector<int>{now});
    EXPECT_EQ(Utf8(Cell(list, CBillListDlg::COL_PARTNER, 1)), "张记便利店");
    EXPECT_EQ(Utf8(Cell(list, CBillListDlg::COL_DELETE, 1)), "");
    // The totals cover the one bill in the period: 20 and its half payment. Had the old bill
    // slipped in, they would be 50 and 25.
    EXPECT_EQ(Utf8(CUtils::GetCellText(list.TotalGrid(), CBillListDlg::COL_BILL_AMT, 1)), "20.00");
    EXPECT_EQ(Utf8(CUtils::GetCellText(list.TotalGrid(), CBillListDlg::COL_PAY_AMT, 1)), "10.00");
    EXPECT_GE(SSGetMaxRows(list.BillGrid()), 14) << "padded with empty rows";
    EXPECT_TRUE(list.m_btnPrint.IsWindowEnabled());
}

TEST_F(BillList, AllPartnersTextsQueryWithoutSearchText)
{
    const int a = NewPartner(1, "张记便利店");
    const int b = NewPartner(1, "阳光小学小卖部");
    const int first = Sale(a, 20);
    const int second = Sale(b, 30);
    CBillListDlg& list = OpenList();

    // The list of sales accepts the supplier wording as well, so these texts mean "no filter"
    // regardless of the kind of bill. Passed on as search text they would look for a partner of
    // that name and find none.
    for (const char16_t* text : {u"全部客户", u"全部", u"全部往来单位", u"全部供应商"}) {
        SCOPED_TRACE(Utf8(text));
        SetPartnerText(list, text);
        EXPECT_EQ(Utf8(list.m_strSearch), "");
        EXPECT_EQ(Ids(list).size(), 2u);
    }
    // Part of a name is enough to find the partner.
    SetPartnerText(list, u"阳光");
    EXPECT_EQ(Ids(list), std::vector<int>{second});
    (void)first;
}

TEST_F(BillList, PickedPartnerFiltersUntilTheTextChanges)
{
    const int a = NewPartner(1, "张记便利店");
    const int b = NewPartner(1, "阳光小学小卖部");
    const int nobody = NewPartner(1, "没有单据的客户");
    const int first = Sale(a, 20);
    Sale(b, 30);
    CBillListDlg& list = OpenList();

    // The picked id travels as a pointer to text. The string needs a name of its own so that it
    // outlives the call, and SendMessage returns after the message has been handled, so it need
    // not live longer.
    const CString id = Num(a);
    list.SendMessage(CCompSelectDlg::WM_PARTNER_PICKED, reinterpret_cast<WPARAM>(u""),
                     reinterpret_cast<LPARAM>(id.GetString()));
    list.LoadList();
    EXPECT_EQ(Ids(list), std::vector<int>{first});

    // Every row belongs to someone else: nothing shown, printing still offered.
    const CString other = Num(nobody);
    // A pick that matches no bill differs from a query without bills: rows did come back and were
    // filtered out afterwards, so the buttons stay enabled, whereas an empty query disables them.
    list.SendMessage(CCompSelectDlg::WM_PARTNER_PICKED, 0, reinterpret_cast<LPARAM>(other.GetString()));
    list.LoadList();
    EXPECT_TRUE(Ids(list).empty());
    EXPECT_TRUE(list.m_btnPrint.IsWindowEnabled());
    EXPECT_TRUE(list.m_btnExport.IsWindowEnabled());

    // One more character typed forgets the pick.
    list.m_editPartner.SetWindowText(u"全部客户x");
    EXPECT_EQ(Utf8(list.m_strPartnerId), "");
    SetPartnerText(list, u"全部客户");
    EXPECT_EQ(Ids(list).size(), 2u);
}

// Here the query itself brings nothing, so there is nothing to print, preview or export.
TEST_F(BillList, NoBillsDisablesPrinting)
{
    CBillListDlg& list = OpenList();
    EXPECT_TRUE(Ids(list).empty());
    EXPECT_FALSE(list.m_btnPrint.IsWindowEnabled());
    EXPECT_FALSE(list.m_btnPreview.IsWindowEnabled());
    EXPECT_FALSE(list.m_btnExport.IsWindowEnabled());
}

TEST_F(BillList, PurchaseAmountsMaskedWithoutRight0100)
{
    const int supplier = NewPartner(2, "华联食品批发部");
    Purchase(supplier, 40);
    h.Main().m_bIsAdmin = 0;
    h.Main().m_arrRights.RemoveAll();
    // Enough rights to open the purchase list and print it, but neither 0100 for the prices nor
    // one for the export.
    for (const char16_t* right : {u"0400", u"0402", u"0403", u"0406", u"0407"})
        h.Main().m_arrRights.Add(right);

    CBillListDlg& list = OpenList(u"进货");
    const HWND grid = list.BillGrid();
    // A hidden column keeps its place with a width of 0, so the column numbers stay the same for
    // code that reads the grid. The order code and the salesman are hidden here along with the
    // amounts.
    for (long col :
         {long(CBillListDlg::COL_BILL_AMT), long(CBillListDlg::COL_DISC_AMT), long(CBillListDlg::COL_PAY_AMT),
          long(CBillListDlg::COL_ORDER_CODE), long(CBillListDlg::COL_SALESMAN)})
        EXPECT_EQ(SSGetColWidthInPixels(grid, col), 0) << col;
    // The remark takes up room the hidden columns leave: its 0.09 share of the width is doubled
    // while the account keeps 0.08. With an account column of 80 pixels that makes 2 * 80 * 0.09 /
    // 0.08 = 180, and 2 pixels are allowed for rounding.
    EXPECT_NEAR(SSGetColWidthInPixels(grid, CBillListDlg::COL_REMARK),
                2 * SSGetColWidthInPixels(grid, CBillListDlg::COL_ACCOUNT) * 0.09 / 0.08, 2);
    EXPECT_FALSE(list.m_btnExport.IsWindowVisible()) << "no export right";
    EXPECT_TRUE(list.m_btnPrint.IsWindowVisible());

    PrintVariableMap vars;
    int rows = 0;
    // Takes the filter over from the controls before the variables are filled; the other tests of
    // the printed rows keep the same order.
    list.ReadFilter();
    ASSERT_TRUE(list.FillPrintVariables(u"a", u"b", vars, rows));
    EXPECT_EQ(rows, 1);
    // A key is the row and the variable's name, with -1 as the row for values that appear once; a
    // value is the text and its type. The mask has to cover the totals too, or with one bill the
    // sum would give the hidden amount away. A masked amount is typed as plain text since it is no
    // longer a number.
    for (const char* key : {"1|BillAmount", "1|DiscountAmount", "1|GetAmount", "-1|SumInAmount", "-1|SumDiscountAmount",
                            "-1|SumOutAmount"})
        EXPECT_EQ(Utf8(vars[platform::Utf8ToWide(key)]), "***|varchar") << key;
}

// The highlight is kept as a row number, so it has to follow when the row under it empties. With
// two bills and the second deleted, it moves from row 2 to row 1.
TEST_F(BillList, DeletingTheLastBillMovesTheHighlightUp)
{
    const int customer = NewPartner(1, "张记便利店");
    Sale(customer, 20);
    const int second = Sale(customer, 30);
    CBillListDlg& list = OpenList();
    ASSERT_EQ(Ids(list).size(), 2u);
    const long lastRow = Cell(list, CBillListDlg::COL_ID, 2) == Num(second) ? 2 : 1;

    // Cancelled: nothing goes.
    ClientHarness::AnswerBoxesWith(2);
    // The button asks before it deletes; an answer of 2 cancels and 1 confirms.
    PressRowButton(list, CBillListDlg::COL_DELETE, 2);
    EXPECT_EQ(Ids(list).size(), 2u);
    auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "您确认要删除该单据吗?");
    EXPECT_EQ(boxes[0].buttonMode, 1);

    ClientHarness::AnswerBoxesWith(1);
    PressRowButton(list, CBillListDlg::COL_DELETE, 2);
    EXPECT_EQ(Ids(list).size(), 1u);
    EXPECT_TRUE(Cell(list, CBillListDlg::COL_ID, 2).IsEmpty());
    EXPECT_EQ(list.m_nHighlightRow, 1);
    COLORREF back = 0, fore = 0;
    // Column 3 stands in for the row: the number alone could be right while the colours were never
    // redrawn.
    SSGetColor(list.BillGrid(), 3, 1, &back, &fore);
    EXPECT_EQ(back, list.m_crHighlightBack);
    (void)lastRow;
}

// Hiding the button columns is not the only barrier. The test sends the press itself, as if the
// button were there, and the handler must still turn it down.
TEST_F(BillList, RowButtonsWithoutRightsChangeNothing)
{
    const int customer = NewPartner(1, "张记便利店");
    Sale(customer, 20);
    h.Main().m_bIsAdmin = 0;
    h.Main().m_arrRights.RemoveAll();
    h.Main().m_arrRights.Add(u"0300");
    CBillListDlg& list = OpenList();
    EXPECT_EQ(SSGetColWidthInPixels(list.BillGrid(), CBillListDlg::COL_DELETE), 0);
    EXPECT_EQ(SSGetColWidthInPixels(list.BillGrid(), CBillListDlg::COL_CHANGE), 0);

    // Should a confirmation appear after all, it would be confirmed and the bill would be gone, so
    // the row count below would show the gap.
    ClientHarness::AnswerBoxesWith(1);
    PressRowButton(list, CBillListDlg::COL_DELETE, 1);
    PressRowButton(list, CBillListDlg::COL_CHANGE, 1);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    EXPECT_EQ(Ids(list).size(), 1u);
    EXPECT_TRUE(list.IsWindowVisible()) << "the list stays";
}

// The changed date is first brought into the range from 2000-01-01 to 2038-12-31, and then the
// other date is moved onto it if the two are out of order. The date the user has just set
// therefore wins. In the last case 2101 becomes 2038-12-31, which lies before 2040, so the start
// moves to 2038-12-31 as well.
TEST_F(BillList, DateCorrections)
{
    struct Case {
        const char* name;
        CTime changed, other;
        bool isFrom;
        const char* changedAfter;
        const char* otherAfter;
    };
    const Case cases[] = {
        {"from in 1999", CTime(1999, 6, 1, 0, 0, 0), CTime(2024, 3, 15, 0, 0, 0), true, "2000-01-01", "2024-03-15"},
        {"to in 2101", CTime(2101, 1, 1, 0, 0, 0), CTime(2024, 3, 1, 0, 0, 0), false, "2038-12-31", "2024-03-01"},
        {"to before from", CTime(2024, 2, 10, 0, 0, 0), CTime(2024, 3, 1, 0, 0, 0), false, "2024-02-10", "2024-02-10"},
        {"from after to", CTime(2024, 4, 2, 0, 0, 0), CTime(2024, 3, 15, 0, 0, 0), true, "2024-04-02", "2024-04-02"},
        {"in order", CTime(2024, 3, 2, 0, 0, 0), CTime(2024, 3, 15, 0, 0, 0), true, "2024-03-02", "2024-03-15"},
        {"to in 2101 before from", CTime(2101, 1, 1, 0, 0, 0), CTime(2040, 1, 1, 0, 0, 0), false, "2038-12-31",
         "2038-12-31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The function changes both dates through its arguments, and the table is constant, so it
        // works on copies.
        CTime changed = c.changed;
        CTime other = c.other;
        CBillListDlg::CorrectDates(changed, other, c.isFrom);
        EXPECT_EQ(Utf8(changed.Format(u"%Y-%m-%d")), c.changedAfter);
        EXPECT_EQ(Utf8(other.Format(u"%Y-%m-%d")), c.otherAfter);
    }
}

// The same correction, this time through the notification of the picker: the end is set to the
// 5th, before the start on the 10th, and the start has to follow it. A period chosen by hand is no
// longer "this month", so its name changes too.
TEST_F(BillList, ChangingADatePickerMovesTheOtherAndNamesThePeriod)
{
    CBillListDlg& list = OpenList();
    list.m_dtFrom.SetTime(CTime(2024, 3, 10, 0, 0, 0));
    list.m_dtTo.SetTime(CTime(2024, 3, 5, 0, 0, 0));
    // Put together by hand to look like the message of the end picker; the id in it tells the list
    // which of the two dates has changed.
    NMHDR hdr{};
    hdr.hwndFrom = list.m_dtTo.GetSafeHwnd();
    hdr.idFrom = CBillListDlg::IDC_TO;
    hdr.code = DTN_DATETIMECHANGE;
    list.SendMessage(WM_NOTIFY, CBillListDlg::IDC_TO, reinterpret_cast<LPARAM>(&hdr));
    CTime from;
    list.m_dtFrom.GetTime(from);
    EXPECT_EQ(Utf8(from.Format(u"%Y-%m-%d")), "2024-03-05");
    CString period;
    list.m_editPeriod.GetWindowText(period);
    EXPECT_EQ(Utf8(period), "自定义");
}

TEST_F(BillList, PrintedRowsHoldEveryBill)
{
    const int customer = NewPartner(1, "张记便利店");
    Sale(customer, 20, Today(), u"第一单");
    Sale(customer, 30);
    Sale(customer, 12.5);
    CBillListDlg& list = OpenList();
    ASSERT_EQ(Ids(list).size(), 3u);
    // A bill whose partner name is empty is still a bill of the list.
    SSSetData(list.BillGrid(), CBillListDlg::COL_PARTNER, 2, u"");

    PrintVariableMap vars;
    int rows = 0;
    list.ReadFilter();
    ASSERT_TRUE(list.FillPrintVariables(list.m_strFromText, list.m_strToText, vars, rows));
    EXPECT_EQ(rows, 3);
    // Looking up with [] adds an empty entry for a missing key, so a wrong name fails the
    // comparison. That is also why the absence of a fourth row is tested with find.
    auto at = [&](const char* key) { return Utf8(vars[platform::Utf8ToWide(key)]); };
    EXPECT_EQ(at("-1|StartDate"), Utf8(list.m_strFromText) + "|varchar");
    EXPECT_EQ(at("-1|EndDate"), Utf8(Today()) + "|varchar");
    // The shop's name depends on the service's data, so just the type at the end is compared;
    // "|varchar" is 8 characters long.
    EXPECT_EQ(at("-1|StoreName").substr(at("-1|StoreName").size() - 8), "|varchar");
    for (int row = 1; row <= 3; ++row) {
        const std::string n = std::to_string(row);
        EXPECT_EQ(at((n + "|RowNo").c_str()), n + "|varchar");
        EXPECT_EQ(at((n + "|BillCode").c_str()), Utf8(Cell(list, CBillListDlg::COL_CODE, row)) + "|varchar");
        EXPECT_EQ(at((n + "|CompanyName").c_str()), Utf8(Cell(list, CBillListDlg::COL_PARTNER, row)) + "|varchar");
        EXPECT_NE(at((n + "|BillAmount").c_str()).find("|varchar"), std::string::npos) << "the symbol option is off";
    }
    EXPECT_TRUE(vars.find(u"4|RowNo") == vars.end());
    // The sums are 20 + 30 + 12.5 = 62.50 and half of it, 31.25. They are typed as money even
    // while the symbol option is off, unlike the amounts in the rows.
    EXPECT_EQ(at("-1|SumInAmount"), "62.50|varMoneyfloat");
    EXPECT_EQ(at("-1|SumOutAmount"), "31.25|varMoneyfloat");

    h.Main().m_nIsUseSymbol = 1;
    // Emptied first, so that the check reads the row amount as filled under the new option and not
    // one left from the first call. The dates are just passed on for printing and may be empty.
    vars.clear();
    ASSERT_TRUE(list.FillPrintVariables(u"", u"", vars, rows));
    EXPECT_NE(at("1|GetAmount").find("|varMoneyfloat"), std::string::npos);
}

// The shipped templates cite every variable of the list, each where the feed
// finds its value: the bill lines in the detail rows, the rest once.
TEST_F(BillList, ShippedListTemplatesPrintEveryVariable)
{
    const struct {
        const char16_t* mode;
        const char* file;
        const char16_t* noteType;
    } kinds[] = {{u"销售", "SaleBillList.ndf", u"销售单列表"}, {u"进货", "PurBillList.ndf", u"进货单列表"}};
    const int customer = NewPartner(1, "张记便利店");
    const int supplier = NewPartner(2, "华联食品批发部");
    // A bill of each kind, so that either list has exactly one row and fills the variables of a
    // row as well as the ones that appear once.
    Sale(customer, 20);
    Purchase(supplier, 40);
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.file);
        CBillListDlg& list = OpenList(kind.mode);
        PrintVariableMap vars;
        int rows = 0;
        list.ReadFilter();
        ASSERT_TRUE(list.FillPrintVariables(list.m_strFromText, list.m_strToText, vars, rows));
        ASSERT_EQ(rows, 1);

        // The settings are looked up by the note's type, and the two lists read there tie the
        // codes used in a template to the names of the variables.
        const CString settings = print::PrintSettingsPath(platform::Utf8ToWide(OXA_BIN_DIR), kind.noteType);
        const CString codes = print::ReadCitationList(settings, u"FCode");
        const CString names = print::ReadCitationList(settings, u"FCitationName");
        // Gives the names that the template really cites, given the filled variables and both
        // lists.
        const std::set<std::string> cited = CitedVariables(
            QStringLiteral(OXA_BIN_DIR "/NoteFiles/") + QString::fromUtf8(kind.file), vars, codes, names);
        for (const auto& [key, value] : vars) {
            // The row in front of the bar is cut off, so "1|BillCode" and "-1|SumInAmount" are
            // looked up as "BillCode" and "SumInAmount". A variable added to the list but not to
            // the template fails here with its name.
            const std::string name = Utf8(key).substr(Utf8(key).find('|') + 1);
            EXPECT_TRUE(cited.count(name) == 1) << name << " is not printed";
        }
        // Closed before the next round, because the following list opens in the same host window.
        m_page->DestroyWindow();
        m_page.reset();
    }
}

TEST_F(BillList, PictureOfTheList)
{
    const int shop = NewPartner(1, "张记便利店");
    const int school = NewPartner(1, "阳光小学小卖部");
    const int person = NewPartner(1, "王芳");
    Sale(shop, 48, Today(), u"示例单据");
    Sale(school, 154.5, Today(), u"月结");
    Sale(person, 86.8);
    Sale(shop, 69);
    CBillListDlg& list = OpenList();
    // Makes the second row the current one, so that the picture shows a highlighted row between
    // plain ones. The test checks that the picture was saved; how it looks is for a person to
    // judge.
    SSSetActiveCell(list.BillGrid(), 0, 2);
    list.HighlightCurrentRow();
    EXPECT_TRUE(SaveShot(m_page->m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("bill-list")));
}

// ---- the container ----

TEST_F(BillMainScreen, PageSwitchRequests)
{
    // Created without OpenList, which would ask for the list straight away and hide what a new
    // container shows by itself.
    m_page = std::make_unique<CBillMainDlg>(u"销售");
    ASSERT_TRUE(m_page->Create(CBillMainDlg::IDD, CWnd::FromHandle(m_host)));
    m_page->MoveWindow(0, 0, 1100, 620);
    m_page->ShowWindow(SW_SHOW);
    ASSERT_NE(m_page->EntryPage(), nullptr);
    EXPECT_EQ(m_page->ListPage(), nullptr) << "a new container opens on the entry page";
    EXPECT_EQ(Utf8(m_page->EntryPage()->m_strMode), "销售");

    struct Step {
        WPARAM wParam;
        LPARAM lParam;
        bool listShown;
        const char* billId; // nullptr: not looked at
    };
    // The steps build on each other, so their order matters. The first finds a fresh entry page
    // and must leave it so, and the last must leave things as the sale order did. Request 1 brings
    // up the list with 0 or -1 but not with a bill's id.
    const Step steps[] = {
        {1, 5, false, ""},      // no branch: nothing changes
        {0, 5, false, "5"},     // opens bill 5
        {1, 0, true, nullptr},  // the list
        {2, 7, false, "7"},     // a bill from the list
        {1, -1, true, nullptr}, // the list again
        {2, -1, false, ""},     // a new bill
        {3, 12, false, ""},     // from a sale order: the filling starts a new bill
        {0, 0, false, ""},      // no branch
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.wParam) + "," + std::to_string(s.lParam));
        // The answer is 0 whether or not a branch was taken, so it says nothing about success; the
        // visible page has to be looked at.
        EXPECT_EQ(m_page->SendMessage(CBillMainDlg::WM_PAGE_SWITCH, s.wParam, s.lParam), 0);
        // Until the first request for the list there is no such page, which counts as not shown.
        const bool listShown = m_page->ListPage() != nullptr && m_page->ListPage()->IsWindowVisible();
        EXPECT_EQ(listShown, s.listShown);
        // Exactly one of the two pages may be visible after a step.
        EXPECT_EQ(m_page->EntryPage()->IsWindowVisible() != FALSE, !s.listShown);
        if (s.billId != nullptr) {
            EXPECT_EQ(Utf8(m_page->EntryPage()->m_strBillId), s.billId);
        }
    }

    // Both pages fill the container less 10 pixels at the bottom.
    CRect rect;
    m_page->ListPage()->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 1100);
    EXPECT_EQ(rect.Height(), 610);
}

TEST_F(BillMainScreen, ListQueriesAgainOnlyWhenComingFromTheEntryPage)
{
    const int customer = NewPartner(1, "张记便利店");
    Sale(customer, 20);
    CBillListDlg& list = OpenList();
    ASSERT_EQ(Ids(list).size(), 1u);

    Sale(customer, 30);
    // Asking for the list while it is on show changes nothing, so a bill stored in the meantime
    // stays out until the user has been to the entry page and back.
    m_page->SendMessage(CBillMainDlg::WM_PAGE_SWITCH, 1, 0);
    EXPECT_EQ(Ids(list).size(), 1u) << "the list was shown already";
    m_page->SendMessage(CBillMainDlg::WM_PAGE_SWITCH, 2, -1);
    m_page->SendMessage(CBillMainDlg::WM_PAGE_SWITCH, 1, 0);
    EXPECT_EQ(Ids(list).size(), 2u);
}

TEST_F(BillMainScreen, HandedOverFilterIsAppliedOnEveryListRequest)
{
    const int a = NewPartner(1, "张记便利店");
    const int b = NewPartner(1, "阳光小学小卖部");
    Sale(a, 20, u"2024-03-05");
    const int wanted = Sale(b, 30, u"2024-03-06");
    // The three bills differ from the filter one point at a time: the first has the wrong partner
    // and this one the wrong month, so just the middle one passes both conditions.
    Sale(b, 30, u"2024-04-06");
    CBillListDlg& list = OpenList();

    // The filter is put into the container and not into the list, which reads it from there. The
    // flag has to be set as well for the values to count.
    m_page->m_tmFrom = CTime(2024, 3, 1, 0, 0, 0);
    m_page->m_tmTo = CTime(2024, 3, 31, 0, 0, 0);
    m_page->m_strPartner = u"阳光小学小卖部";
    m_page->m_strPeriod = u"自定义";
    m_page->m_bFilterHandedOver = 1;
    // The list is already on show, when a plain request would not query again; with a filter
    // handed over it does.
    m_page->SendMessage(CBillMainDlg::WM_PAGE_SWITCH, 1, -1);
    EXPECT_EQ(Ids(list), std::vector<int>{wanted});

    // The entry page's list button brings the same filter back.
    m_page->SendMessage(CBillMainDlg::WM_PAGE_SWITCH, 2, -1);
    // The field is emptied to prove that the filter is set afresh from the container. It stays in
    // force for later requests and is not used up by the first.
    list.m_editPartner.SetWindowText(u"");
    m_page->SendMessage(CBillMainDlg::WM_PAGE_SWITCH, 1, 0);
    EXPECT_EQ(Ids(list), std::vector<int>{wanted});
    CString period;
    list.m_editPeriod.GetWindowText(period);
    EXPECT_EQ(Utf8(period), "自定义");
}

TEST_F(BillMainScreen, EscapeIsConsumed)
{
    CBillListDlg& list = OpenList();
    // A dialog closes on Escape by default, and here that would take the page out of its tab. A
    // true answer says that the key has been dealt with, and both the list and its container have
    // to give it.
    MSG msg{list.m_editPartner.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0};
    EXPECT_TRUE(m_page->PreTranslateMessage(&msg));
    EXPECT_TRUE(list.PreTranslateMessage(&msg));
    EXPECT_TRUE(::IsWindow(m_page->GetSafeHwnd()));
}

TEST_F(BillMainScreen, BackButtonAndOpeningARowShowTheEntryPage)
{
    const int customer = NewPartner(1, "张记便利店");
    const int id = Sale(customer, 20);
    CBillListDlg& list = OpenList();

    // The message carries the grid's id but no row, so the bill to open is taken from the active
    // cell.
    SSSetActiveCell(list.BillGrid(), CBillListDlg::COL_PARTNER, 1);
    list.SendMessage(CBillListDlg::WM_GRID_ACTIVATE, CBillListDlg::IDC_GRID, 0);
    EXPECT_TRUE(m_page->EntryPage()->IsWindowVisible());
    EXPECT_EQ(Utf8(m_page->EntryPage()->m_strBillId), std::to_string(id));

    m_page->SendMessage(CBillMainDlg::WM_PAGE_SWITCH, 1, 0);
    // The way back leads to a new bill: the id opened a moment ago is cleared instead of being
    // shown again.
    list.SendMessage(WM_COMMAND, MAKEWPARAM(CBillListDlg::IDC_BACK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(::GetDlgItem(list.m_hWnd, CBillListDlg::IDC_BACK)));
    EXPECT_TRUE(m_page->EntryPage()->IsWindowVisible());
    EXPECT_EQ(Utf8(m_page->EntryPage()->m_strBillId), "");
}

// ---- the dispatcher's rows and the main window ----

TEST_F(BillMainScreen, DispatcherOpensTheBillPages)
{
    // The title decides two things, the kind of bill and whether the page starts on the list; the
    // titles ending in 查询 start there.
    const struct {
        const char16_t* title;
        const char* mode;
        bool list;
    } rows[] = {{u"销售单", "销售", false},
                {u"销售单查询", "销售", true},
                {u"进货单", "进货", false},
                {u"进货单查询", "进货", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(Utf8(row.title));
        h.Main().OpenPageByTitle(row.title);
        CBillMainDlg* pPage = Page(row.title);
        ASSERT_NE(pPage, nullptr);
        EXPECT_EQ(Utf8(pPage->m_strMode), row.mode);
        EXPECT_EQ(pPage->ListPage() != nullptr && pPage->ListPage()->IsWindowVisible(), row.list);
        EXPECT_EQ(Utf8(h.Main().m_tabCtrl.GetActiveTitle()), Utf8(row.title));
    }
    // Four titles make four tabs, so the bill page and the query page of the same kind are
    // separate containers.
    EXPECT_EQ(h.Main().m_tabCtrl.GetTabCount(), 4);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(BillMainScreen, SalesBillQueryHandsItsFilterOver)
{
    const int a = NewPartner(1, "张记便利店");
    const int b = NewPartner(1, "阳光小学小卖部");
    Sale(a, 20, u"2024-03-05");
    const int wanted = Sale(b, 30, u"2024-03-06");

    CMVMainDlg::SalesBillFilter filter;
    // Part of a name, which the list matches like typed text.
    filter.strPartner = u"阳光";
    filter.tmFrom = CTime(2024, 3, 1, 0, 0, 0);
    filter.tmTo = CTime(2024, 3, 31, 0, 0, 0);
    filter.strPeriod = u"自定义";
    // The second round finds the page still open and must reuse it, hence the single tab, and the
    // filter has to be applied again all the same.
    for (int round = 0; round < 2; ++round) { // made, then found again
        SCOPED_TRACE(round);
        h.Main().OpenSalesBillQuery(filter);
        CBillMainDlg* pPage = Page(u"销售单查询");
        ASSERT_NE(pPage, nullptr);
        EXPECT_EQ(pPage->m_bFilterHandedOver, 1);
        ASSERT_NE(pPage->ListPage(), nullptr);
        EXPECT_EQ(Ids(*pPage->ListPage()), std::vector<int>{wanted});
        EXPECT_EQ(h.Main().m_tabCtrl.GetTabCount(), 1);
    }

    // Rights are checked on each call, so a page that is already open does not let the query
    // through.
    h.Main().m_bIsAdmin = 0;
    h.Main().m_arrRights.RemoveAll();
    ClientHarness::TakeBoxes();
    h.Main().OpenSalesBillQuery(filter);
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "您没有相应的权限！");
}

TEST_F(BillMainScreen, RedrawRequestsOfGoneWindowsAreIgnored)
{
    CBillListDlg& list = OpenList();
    Settle();
    // The handles are copied while the page lives, because the list object cannot be asked for
    // them after it is destroyed.
    const HWND hList = list.m_hWnd;
    const HWND hTitle = list.m_btnTitle.GetSafeHwnd();
    // The answer tells whether a redraw took place: 0 for missing windows and 1 for living ones.
    EXPECT_EQ(h.Main().SendMessage(CMVMainDlg::WM_REDRAW_CONTROL, 0, 0), 0);
    EXPECT_EQ(h.Main().SendMessage(CMVMainDlg::WM_REDRAW_CONTROL, reinterpret_cast<WPARAM>(hList),
                                   reinterpret_cast<LPARAM>(hTitle)),
              1);
    // Posted while the page lives, served after it is gone.
    h.Main().PostRedrawControl(&list, &list.m_btnTitle);
    m_page->DestroyWindow();
    m_page.reset();
    // Lets the waiting message be handled now that both windows are gone. Handling it must not
    // touch the destroyed list, and getting past this line is the real check.
    Settle();
    EXPECT_FALSE(::IsWindow(hList));
}

// ---- a person's double click on a row ----

// The press, release, double click and release a person's double click gives
// the grid, at the centre of a cell.
void DoubleClickCell(HWND grid, long col, long row)
{
    RECT rc{};
    // ASSERT ends just this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the
    // test too.
    ASSERT_TRUE(SSGetCellRect(grid, col, row, &rc)) << col << "," << row;
    // The centre keeps clear of the cell borders, where a click could count for a neighbour or for
    // resizing a column.
    const QPoint at((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    QWidget* widget = platform::ui::WidgetOfWindow(grid);
    ASSERT_NE(widget, nullptr);
    // The held buttons are the state after the event, so a press includes the left button and a
    // release does not.
    const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
        QMouseEvent e(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    // Qt sends the double click in place of the second press, so no separate press comes before
    // it.
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    Settle();
}

// The click's selection puts the active cell on column 0 of the row; the double
// click still opens the bill of the row it was on, whichever text column it hit.
TEST_F(BillMainScreen, ADoubleClickOnABillRowOpensThatBill)
{
    const int customer = NewPartner(1, "张记便利店");
    const int first = Sale(customer, 20);
    const int second = Sale(customer, 30);
    CBillListDlg& list = OpenList();
    const HWND grid = list.BillGrid();
    // Read from the grid, because the order of two bills of the same day is not taken for granted;
    // the comparison below just makes sure that both are there.
    const std::vector<int> ids = Ids(list);
    ASSERT_EQ(ids.size(), 2u);
    ASSERT_EQ(std::set<int>(ids.begin(), ids.end()), (std::set<int>{first, second}));

    // A text column near the front, the code and an amount, each tried on both rows, so neither
    // the column nor the row can be right by chance.
    for (long col : {long(CBillListDlg::COL_PARTNER), long(CBillListDlg::COL_CODE), long(CBillListDlg::COL_PAY_AMT)}) {
        for (long row : {1L, 2L}) {
            // The double click before has left the entry page on show, so each round has to bring
            // the list back first.
            m_page->SendMessage(CBillMainDlg::WM_PAGE_SWITCH, 1, 0);
            ASSERT_TRUE(list.IsWindowVisible());
            ASSERT_NO_FATAL_FAILURE(DoubleClickCell(grid, col, row));
            EXPECT_TRUE(m_page->EntryPage()->IsWindowVisible()) << "column " << col << ", row " << row;
            // Rows count from 1 and the vector from 0.
            EXPECT_EQ(Utf8(m_page->EntryPage()->m_strBillId), std::to_string(ids[static_cast<std::size_t>(row - 1)]))
                << "column " << col << ", row " << row;
        }
    }

    // An empty row opens nothing.
    m_page->SendMessage(CBillMainDlg::WM_PAGE_SWITCH, 1, 0);
    // With two bills, row 5 is padding: it has a cell to click on but no id to open.
    ASSERT_NO_FATAL_FAILURE(DoubleClickCell(grid, CBillListDlg::COL_PARTNER, 5));
    EXPECT_TRUE(list.IsWindowVisible());
    EXPECT_FALSE(m_page->EntryPage()->IsWindowVisible());
}

} // namespace
} // namespace oxa::test
