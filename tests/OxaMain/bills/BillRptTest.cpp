// The statistics report's summary page against a real data service: the page
// at start, every figure against the service's own reply, the columns by the
// product-code option with their spans, the partner filter, a reload, the
// row highlight, the requests for the detail page, printing, the export read
// back, the shipped templates and the pictures of both modes.
#include "../client/TradeFixture.h"
#include "ExportRun.h"
#include "GuiWait.h"
#include "ReportPageRig.h"
#include "WindowShots.h"

#include "billlists/BillRptDetail.h"
#include "billlists/BillRptDlg.h"
#include "billlists/BillRptMain.h"
#include "framework/CompSelectDlg.h"
#include "framework/Utils.h"
#include "print/PrintFieldFeed.h"

#include "TemplateCitations.h"

#include <MVBLL/SysBLL.h>

#include <platform/Process.h>
#include <platform/kits/Grid.h>
#include <platform/kits/WorkbookReader.h>
#include <platform/mfc/FileDialog.h>

#include "HostAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <set>
#include <string>

namespace oxa::test {
namespace {

using reportrig::Today;
using reportrig::Utf8;

// Runs the report page inside its container against the data service. Tests enter bills with Sale
// and Purchase, open a page, run it, and let ExpectGridEqualsReply compare the grid with the
// answer ServiceReport gets for the same query. Bills have to be entered before the run that is to
// show them, and options in the main window are set before Open. Requests for the detail page are
// followed through the container, which holds both pages.
CString Money(double value)
{
    return CUtils::FormatNumber(value, 2);
}

// Holds one container at a time. Open closes the one before, so a page reference from an earlier
// Open must not be used after the next.
class BillRptFixture : public TradeTest {
  protected:
    void SetUp() override
    {
        h.Main().m_bIsAdmin = 1;
        g_pMainDlg = &h.Main();
        m_host = reportrig::NewPageHost(1100, 620);
        ASSERT_NE(m_host, nullptr);
        water = NewProduct("矿泉水 550ml");
        bread = NewProduct("全麦面包");
        customer = NewPartner(1, "张记便利店");
        supplier = NewPartner(2, "华联食品批发部");
        // The result is dropped on purpose: boxes gathered while the products and partners were
        // entered must not count in a test that expects none.
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        Close();
        DestroyWindow(m_host);
        // Tests switch both options through the global, so they are put back to 0 and no later
        // test inherits them.
        g_pMainDlg->m_nIsProdCode = 0;
        g_pMainDlg->m_nIsUseSymbol = 0;
    }
    void Close()
    {
        // Open calls this before there is any page, hence the null check. The window is destroyed
        // while its C++ object still exists.
        if (m_page && m_page->GetSafeHwnd() != nullptr)
            m_page->DestroyWindow();
        m_page.reset();
    }

    // The container as the dispatcher makes it; its summary page.
    CBillRptDlg& Open(const char16_t* mode = u"销售")
    {
        Close();
        m_page = std::make_unique<CBillRptMain>(mode);
        EXPECT_TRUE(m_page->Create(CBillRptMain::IDD, CWnd::FromHandle(m_host)));
        m_page->MoveWindow(0, 0, 1100, 620);
        m_page->ShowWindow(SW_SHOW);
        Settle();
        return *m_page->SummaryPage();
    }

    // A sales bill of one line each (price 10 a piece) and a bill discount rate.
    void Sale(int partner, std::initializer_list<std::pair<int, double>> lines, double disc = 1)
    {
        TextRowTable rows;
        double amount = 0;
        for (const auto& [product, qty] : lines) {
            rows.AddRow(Line(product, 1, 1, 10, 1, qty));
            // The bill is sent with its amount before and after the rate: 3 and 2 pieces at 10
            // make 50, and a rate of 0.9 leaves 45.
            amount += 10 * qty;
        }
        CString newId;
        Json::Value reply;
        EXPECT_TRUE(client.AddSaleBill(Today(), u"", 1, amount, amount * disc, disc, 0, u"", partner, kCashAccount, 1,
                                       0, rows, rows.GetRowCount(), newId, reply));
    }

    void Purchase(int partner, int product, double qty, double disc = 1)
    {
        // One line at a price of 5 a piece, so 4 pieces make a bill of 20.
        const TextRowTable rows{Line(product, 1, 1, 5, 1, qty)};
        CString newId;
        Json::Value reply;
        const double amount = 5 * qty;
        EXPECT_TRUE(client.AddPurchaseBill(Today(), 1, amount, amount * disc, disc, 0, u"", partner, kCashAccount, u"",
                                           rows, 1, newId, reply));
    }

    // Repeats the query from the values the page holds after a run, not from its controls, so the
    // reply belongs to the grid on show. The sale flag has to match the mode the page was opened
    // in.
    Json::Value ServiceReport(CBillRptDlg& page, bool sale = true)
    {
        Json::Value reply;
        CMVGetJsonData data;
        const BOOL ok = sale ? data.ReportSaleStat(page.m_strReportFrom, page.m_strReportTo, page.m_strPartnerId,
                                                   page.m_strReportPartner, reply)
                             : data.ReportPurchaseStat(page.m_strReportFrom, page.m_strReportTo, page.m_strPartnerId,
                                                       page.m_strReportPartner, reply);
        EXPECT_TRUE(ok);
        return reply;
    }

    static CString Cell(CBillRptDlg& page, long col, long row) { return CUtils::GetCellText(page.Grid(), col, row); }
    // A row's request is kept as the tag of column 1, whether that column shows the product code
    // or the name.
    static CString Tag(CBillRptDlg& page, long row) { return CUtils::GetCellTag(page.Grid(), 1, row); }

    // The rectangle of a merged cell covers its whole span, so this width shows how far column 1
    // reaches in the row.
    static int SpanWidth(CBillRptDlg& page, long row)
    {
        RECT rc{};
        EXPECT_TRUE(SSGetCellRect(page.Grid(), 1, row, &rc));
        return rc.right - rc.left;
    }
    // Both end columns are included, which lets a span's last column be passed as it is.
    static int ColumnsWidth(CBillRptDlg& page, long from, long to)
    {
        int width = 0;
        for (long col = from; col <= to; ++col)
            width += SSGetColWidthInPixels(page.Grid(), col);
        return width;
    }

    // Every product row, the discount line and the total line as the service answered.
    void ExpectGridEqualsReply(CBillRptDlg& page, const Json::Value& reply)
    {
        // The expected figures come out of ReadReport, so this checks how a report reaches the
        // grid; the reading itself is tested with the rules.
        const billrpt::StatReport report = billrpt::ReadReport(reply);
        const billrpt::Columns& c = page.Cols();
        // A failure here leaves this helper only; the calling test goes on.
        ASSERT_FALSE(report.rows.empty());
        // Row 0 holds the headers and row 1 the total, so products start at row 2 and the number
        // shown is one less than the grid row.
        long row = 2;
        for (const billrpt::StatRow& r : report.rows) {
            SCOPED_TRACE(Utf8(r.name));
            EXPECT_EQ(Utf8(Cell(page, 0, row)), std::to_string(row - 1));
            // The index is -1 while the product-code option is off, and then there is no such cell
            // to compare.
            if (c.code > 0) {
                EXPECT_EQ(Cell(page, c.code, row), r.code);
            }
            EXPECT_EQ(Cell(page, c.name, row), r.name);
            EXPECT_EQ(Cell(page, c.unit, row), r.unit);
            EXPECT_EQ(Cell(page, c.qty, row), CUtils::FormatNumber(r.qty, 2));
            EXPECT_EQ(Cell(page, c.amount, row), Money(r.amount));
            EXPECT_EQ(Tag(page, row),
                      billrpt::ProductRequest(
                          {page.m_strReportPartner, page.m_strReportFrom, page.m_strReportTo, page.m_strPartnerId}, r));
            SS_CELLTYPE type;
            EXPECT_TRUE(SSGetCellType(page.Grid(), c.action, row, &type));
            EXPECT_EQ(type.kind, SSCellKind::Button);
            ++row;
        }
        // The loop leaves row just below the last product, where the discount line belongs: two
        // products put it on row 4.
        EXPECT_EQ(page.m_nDiscountRow, row);
        EXPECT_EQ(Utf8(Cell(page, 1, row)), "折扣");
        // Subtracting from 0.0 keeps a zero discount at plain zero, where a unary minus would give
        // a negative zero and could print a sign.
        EXPECT_EQ(Cell(page, c.amount, row), Money(0.0 - report.discount));
        COLORREF back = 0, fore = 0;
        SSGetColor(page.Grid(), c.qty, row, &back, &fore);
        // A COLORREF keeps blue in its high byte, so the text colour 0xA50000 is a dark blue on
        // light grey.
        EXPECT_EQ(back, 0xF0F0F0u);
        EXPECT_EQ(fore, 0xA50000u);
        EXPECT_EQ(SpanWidth(page, row), ColumnsWidth(page, 1, c.discountSpan));

        EXPECT_EQ(Utf8(Cell(page, 0, 1)), "合计");
        EXPECT_EQ(Cell(page, c.qty, 1), CUtils::FormatNumber(report.totalQty, 2));
        // The total line shows the amount after the discount. The discount is taken from the raw
        // reply here, not from the StatReport, as a second way to the same figure.
        EXPECT_EQ(Cell(page, c.amount, 1), Money(report.totalAmount - JsonReal(JsonMember(reply, "sum_disc_amt"))));
        EXPECT_EQ(SpanWidth(page, 1), ColumnsWidth(page, 1, c.totalSpan));
        CStringArray pieces;
        // The total line's tag has five pieces, as it carries no ids; a product row's has seven.
        EXPECT_EQ(CUtils::SplitString(Tag(page, 1), u'|', pieces), 5);
        for (CWnd* b : {static_cast<CWnd*>(&page.m_btnPrint), static_cast<CWnd*>(&page.m_btnPreview),
                        static_cast<CWnd*>(&page.m_btnExport), static_cast<CWnd*>(&page.m_btnExpand)})
            EXPECT_TRUE(b->IsWindowEnabled());
    }

    void SetPartner(CBillRptDlg& page, const CString& text, const CString& pickedId = CString())
    {
        // The text is set first, as typing would do it. With an id the picker's message follows,
        // carrying bare pointers to both strings; SendMessage returns after the handler has
        // finished, so they stay valid for it.
        page.m_editPartner.SetWindowText(text);
        if (!pickedId.IsEmpty())
            page.SendMessage(CCompSelectDlg::WM_PARTNER_PICKED, reinterpret_cast<WPARAM>(text.GetString()),
                             reinterpret_cast<LPARAM>(pickedId.GetString()));
    }

    static void DoubleClick(CBillRptDlg& page, long col, long row)
    {
        // The message carries neither column nor row, so the cell has to be made active before it
        // is sent.
        SSSetActiveCell(page.Grid(), col, row);
        page.SendMessage(CBillRptDlg::WM_GRID_ACTIVATE, CBillRptDlg::IDC_GRID, 0);
    }

    HWND m_host = nullptr;
    std::unique_ptr<CBillRptMain> m_page;
    int water = 0, bread = 0, customer = 0, supplier = 0;
};

using BillRpt = BillRptFixture;

TEST_F(BillRpt, OpeningShowsThisMonthTheCueAndNoOutput)
{
    CBillRptDlg& page = Open();
    CString text;
    page.m_editPeriod.GetWindowText(text);
    EXPECT_EQ(Utf8(text), "本月");
    page.m_btnTitle.GetWindowText(text);
    EXPECT_EQ(Utf8(text), "销售统计报告");
    page.m_editPartner.GetWindowText(text);
    EXPECT_EQ(Utf8(text), "全部客户");
    // Copies the date controls into m_tmFrom and m_tmTo, so the members checked next hold what the
    // page shows.
    page.UpdateData(TRUE);
    EXPECT_EQ(page.m_tmTo.Format(u"%Y-%m-%d"), Today());
    // The first eight characters keep the year and month with both dashes: 2024-03-15 gives
    // 2024-03-01.
    EXPECT_EQ(page.m_tmFrom.Format(u"%Y-%m-%d"), Today().Left(8) + u"01");
    for (CWnd* b : {static_cast<CWnd*>(&page.m_btnPrint), static_cast<CWnd*>(&page.m_btnPreview),
                    static_cast<CWnd*>(&page.m_btnExport), static_cast<CWnd*>(&page.m_btnExpand)})
        EXPECT_FALSE(b->IsWindowEnabled());
    // The tip shows the line break of "请点击统计报表！\r\n" as one.
    EXPECT_EQ(Utf8(page.m_hintTip.GetShownText()), "请点击统计报表！\n");
    EXPECT_EQ(Utf8(Cell(page, 0, 1)), "合计");
    // The count leaves out column 0 with the row numbers, so the columns run from 0 to 5.
    EXPECT_EQ(SSGetMaxCols(page.Grid()), 5);

    // This closes the sales container, so the reference named page is dead from here on.
    CBillRptDlg& purchases = Open(u"进货");
    purchases.m_btnTitle.GetWindowText(text);
    EXPECT_EQ(Utf8(text), "进货统计报告");
    purchases.m_editPartner.GetWindowText(text);
    EXPECT_EQ(Utf8(text), "全部供应商");
}

// The hint lies over 统计: a click on it, as the desktop delivers one to the
// hint's window, hides the hint and runs the report.
TEST_F(BillRpt, AClickOnTheStartHintHidesItAndPressesTheRunButtonBelow)
{
    Sale(customer, {{water, 3}});
    CBillRptDlg& page = Open();
    // Within the offscreen screen's 800 pixels, where the hint is not pushed back from the edge.
    m_page->MoveWindow(0, 0, 760, 560);
    Settle();
    ASSERT_TRUE(page.m_hintTip.IsWindowVisible());
    CRect run;
    page.m_btnRun.GetWindowRect(&run);
    CRect hint;
    page.m_hintTip.GetWindowRect(&hint);
    // A point just inside the hint's corner. The assertion below makes sure that 统计 lies under it,
    // as otherwise the click would prove nothing about the button.
    const CPoint at(hint.left + 3, hint.top + 3);
    ASSERT_TRUE(run.PtInRect(at)) << "the hint's corner lies over 统计: hint " << hint.left << "," << hint.top << "-" << hint.right << "," << hint.bottom << " run " << run.left << "," << run.top << "-" << run.right << "," << run.bottom;
    QWidget* widget = platform::ui::WidgetOfWindow(page.m_hintTip.m_hWnd);
    ASSERT_NE(widget, nullptr);
    // The same point twice: relative to the hint's widget and on the screen.
    const QPointF local(3, 3);
    const QPointF global(at.x, at.y);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    // Once the button is up none is held, so the held state is NoButton here, while the press has
    // LeftButton.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
    Settle();
    EXPECT_FALSE(page.m_hintTip.IsWindowVisible());
    ASSERT_TRUE(page.m_bHasRows) << "统计 did not run";
    ExpectGridEqualsReply(page, ServiceReport(page));
}

// Bills with and without a bill discount: every figure is the service's.
TEST_F(BillRpt, EveryFigureEqualsTheServicesReply)
{
    const struct {
        const char* name;
        double disc;
    } cases[] = {{"bill_disc 1", 1}, {"bill_disc 0.9", 0.9}};
    // The bills of the first pass stay in the store, so the second pass reports on four bills.
    // They still hold two products, which keeps the discount line on row 4 in both passes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sale(customer, {{water, 3}, {bread, 2}}, c.disc);
        Sale(customer, {{water, 1}}, 1);
        CBillRptDlg& page = Open();
        page.OnRun();
        const Json::Value reply = ServiceReport(page);
        ExpectGridEqualsReply(page, reply);
        EXPECT_EQ(page.m_nDiscountRow, 4);
        EXPECT_TRUE(page.m_bHasRows);
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    }
    // The second pass holds a discount of 10% of 50.
    CBillRptDlg& page = Open();
    page.OnRun();
    // Column 4 is the amount because the product-code option is off. The bill of 3 and 2 pieces at
    // 10 comes to 50, and its rate of 0.9 takes off 5.
    EXPECT_EQ(Utf8(Cell(page, 4, page.m_nDiscountRow)), "-5.00");
}

TEST_F(BillRpt, ProductCodeColumnsAndSpans)
{
    Sale(customer, {{water, 2}}, 0.9);
    // The option is set before the page is opened, so each pass meets it from creation on. Going
    // from 1 to 0 also shows that the code column goes away again.
    for (int prodCode : {1, 0}) {
        SCOPED_TRACE(prodCode);
        g_pMainDlg->m_nIsProdCode = prodCode;
        CBillRptDlg& page = Open();
        page.OnRun();
        EXPECT_EQ(SSGetMaxCols(page.Grid()), prodCode ? 6 : 5);
        EXPECT_EQ(Utf8(Cell(page, 1, 0)), prodCode ? "货品代码" : "品名规格");
        EXPECT_EQ(Utf8(Cell(page, page.Cols().action, 0)), "操作");
        ExpectGridEqualsReply(page, ServiceReport(page));
    }
}

TEST_F(BillRpt, PartnerTextsAndThePickedId)
{
    const int other = NewPartner(1, "阳光小学小卖部");
    Sale(customer, {{water, 2}});
    Sale(other, {{bread, 5}});

    // "All" texts query every partner.
    for (const char16_t* all : {u"全部", u"全部客户", u"全部供应商", u"全部往来单位"}) {
        CBillRptDlg& page = Open();
        SetPartner(page, all);
        page.OnRun();
        EXPECT_TRUE(page.m_strReportPartner.IsEmpty()) << Utf8(all);
        // Each partner bought a different product, so a discount line on row 4 means two product
        // rows and no partner filtered out. This holds for 全部供应商 on a sales page too.
        EXPECT_EQ(page.m_nDiscountRow, 4) << Utf8(all);
    }

    // A typed name filters by its text; a pick also carries the id into the tags.
    CBillRptDlg& page = Open();
    SetPartner(page, u"张记便利店");
    EXPECT_TRUE(page.m_strPartnerId.IsEmpty());
    page.OnRun();
    EXPECT_EQ(Utf8(page.m_strReportPartner), "张记便利店");
    // Only this partner's water is left on row 2, so the discount line moves up to row 3.
    EXPECT_EQ(page.m_nDiscountRow, 3);
    // The partner id is the last piece of a tag, so an empty id leaves the separator as the last
    // character.
    EXPECT_EQ(Utf8(Tag(page, 2)).substr(Utf8(Tag(page, 2)).size() - 1), "|");

    CString id;
    id.Format(u"%d", customer);
    // The same name again, now with an id as the picker sends it; the filter result stays the same
    // and the tags gain the id.
    SetPartner(page, u"张记便利店", id);
    EXPECT_EQ(page.m_strPartnerId, id);
    page.OnRun();
    EXPECT_EQ(page.m_nDiscountRow, 3);
    ExpectGridEqualsReply(page, ServiceReport(page));
    EXPECT_EQ(Utf8(billrpt::ExportTitle(page.m_strMode, {page.m_strReportPartner, u"a", u"b", u""})),
              "销售统计报告-张记便利店-a至b");

    // Typing a name of nobody empties the grid, its row buttons and tags included.
    page.m_editPartner.SetWindowText(u"无此单位");
    // No run lies in between: the changed text alone clears the rows, so old figures do not stand
    // beside a new name.
    EXPECT_TRUE(Cell(page, page.Cols().name, 2).IsEmpty());
    EXPECT_TRUE(Tag(page, 2).IsEmpty());
    SS_CELLTYPE type;
    SSGetCellType(page.Grid(), page.Cols().action, 2, &type);
    EXPECT_NE(type.kind, SSCellKind::Button);
    // Row 2 held a product a moment ago; with its tag gone the double click has no request to
    // send.
    DoubleClick(page, 2, 2);
    EXPECT_FALSE(m_page->DetailPage()->IsWindowVisible());

    // A name of nobody empties the grid and forgets the id; output stays as it was.
    SetPartner(page, u"不存在的单位", id);
    page.OnRun();
    EXPECT_TRUE(page.m_strPartnerId.IsEmpty());
    EXPECT_FALSE(page.m_bHasRows);
    EXPECT_TRUE(Cell(page, 1, 2).IsEmpty());
    EXPECT_TRUE(page.m_btnPrint.IsWindowEnabled());
}

// The fixed rows of the picker carry the store's ids (零售客户 is 1 in this store).
TEST_F(BillRpt, PickingTheRetailCustomerCarriesTheStoresId)
{
    Sale(kWalkInCustomer, {{water, 2}});
    Sale(customer, {{bread, 1}});
    CBillRptDlg& page = Open();
    // The command has the form the button itself sends: id and BN_CLICKED in wParam, the button's
    // handle in lParam. The picker is looked at only after this click.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CBillRptDlg::IDC_PARTNER_PICK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(page.m_btnPartnerPick.GetSafeHwnd()));
    ASSERT_NE(page.m_pCompSelect, nullptr);
    EXPECT_TRUE(page.m_pCompSelect->IsWindowVisible());
    EXPECT_EQ(page.m_pCompSelect->m_nCurRow, 0) << "全部客户 first";
    // One step down from 全部客户 on row 0 reaches 零售客户 on row 1, and returning the selection hands
    // its name and id to the page.
    page.m_pCompSelect->MoveSelection(1);
    page.m_pCompSelect->ReturnSelection(1);
    CString text;
    page.m_editPartner.GetWindowText(text);
    EXPECT_EQ(Utf8(text), "零售客户");
    EXPECT_EQ(Utf8(page.m_strPartnerId), "1");
    page.OnRun();
    EXPECT_EQ(page.m_nDiscountRow, 3);
    EXPECT_EQ(Cell(page, page.Cols().name, 2), CString(u"矿泉水 550ml"));
    // Cutting at the last separator compares the whole partner id; an id of 11 would give "|11"
    // and fail.
    EXPECT_EQ(Utf8(Tag(page, 2)).substr(Utf8(Tag(page, 2)).rfind('|')), "|1");
}

TEST_F(BillRpt, KeysOfThePage)
{
    Sale(customer, {{water, 2}});
    CBillRptDlg& page = Open();
    // The focus is set first because Enter depends on it: it is swallowed on 统计, opens the picker
    // on its button and takes the highlighted partner in the edit box.
    auto key = [&](HWND focus, UINT vk) {
        ::SetFocus(focus);
        MSG msg{};
        msg.hwnd = focus;
        msg.message = WM_KEYDOWN;
        msg.wParam = vk;
        return page.PreTranslateMessage(&msg);
    };
    // Enter on 统计 or 展开明细 does nothing, and is consumed like Escape.
    EXPECT_TRUE(key(page.m_btnRun.GetSafeHwnd(), VK_RETURN));
    // There is a sale to report, so a run started by Enter would have set this flag.
    EXPECT_FALSE(page.m_bHasRows);
    EXPECT_TRUE(key(page.m_btnRun.GetSafeHwnd(), VK_ESCAPE));
    EXPECT_TRUE(page.IsWindowVisible());

    // Up and Down move the popup's highlight while it shows; Enter takes it.
    EXPECT_TRUE(key(page.m_btnPartnerPick.GetSafeHwnd(), VK_RETURN));
    ASSERT_NE(page.m_pCompSelect, nullptr);
    ASSERT_TRUE(page.m_pCompSelect->IsWindowVisible());
    // The highlight starts on row 0, so two steps down reach row 2 and one up returns to row 1,
    // which is 零售客户.
    EXPECT_TRUE(key(page.m_editPartner.GetSafeHwnd(), VK_DOWN));
    EXPECT_TRUE(key(page.m_editPartner.GetSafeHwnd(), VK_DOWN));
    EXPECT_EQ(page.m_pCompSelect->m_nCurRow, 2);
    EXPECT_TRUE(key(page.m_editPartner.GetSafeHwnd(), VK_UP));
    EXPECT_EQ(page.m_pCompSelect->m_nCurRow, 1);
    EXPECT_TRUE(key(page.m_editPartner.GetSafeHwnd(), VK_RETURN));
    CString text;
    page.m_editPartner.GetWindowText(text);
    EXPECT_EQ(Utf8(text), "零售客户");
    EXPECT_FALSE(page.m_strPartnerId.IsEmpty());
}

TEST_F(BillRpt, ADateChangedByHandMovesTheOtherAndNamesThePeriod)
{
    CBillRptDlg& page = Open();
    // Starts at 1 so that the check for 0 proves the handler wrote to it.
    LRESULT result = 1;
    page.m_dtTo.SetTime(CTime(2024, 3, 15, 0, 0, 0));
    // The new start 2024-04-02 lies after the end 2024-03-15, so the end follows; the date changed
    // by hand is the one that stays.
    page.m_dtFrom.SetTime(CTime(2024, 4, 2, 0, 0, 0));
    page.OnFromDateChange(nullptr, &result);
    EXPECT_EQ(result, 0);
    CTime to;
    page.m_dtTo.GetTime(to);
    EXPECT_EQ(Utf8(to.Format(u"%Y-%m-%d")), "2024-04-02");
    CString period;
    page.m_editPeriod.GetWindowText(period);
    EXPECT_EQ(Utf8(period), "自定义");

    // The start is still 2024-04-02, so the end is only cut back to the upper limit and the start
    // need not move.
    page.m_dtTo.SetTime(CTime(2101, 1, 1, 0, 0, 0));
    page.OnToDateChange(nullptr, &result);
    page.m_dtTo.GetTime(to);
    EXPECT_EQ(Utf8(to.Format(u"%Y-%m-%d")), "2038-12-31");
    page.m_dtFrom.SetTime(CTime(1999, 1, 1, 0, 0, 0));
    page.OnFromDateChange(nullptr, &result);
    CTime from;
    page.m_dtFrom.GetTime(from);
    EXPECT_EQ(Utf8(from.Format(u"%Y-%m-%d")), "2000-01-01");
}

// A report with fewer rows leaves nothing of the one before.
TEST_F(BillRpt, AReloadLeavesNoSpanColourButtonOrTagBehind)
{
    Sale(customer, {{water, 2}, {bread, 1}}, 0.9);
    CBillRptDlg& page = Open();
    page.OnRun();
    ASSERT_EQ(page.m_nDiscountRow, 4);
    // Measured while row 4 is still the merged discount line, to be compared once the reload has
    // split it again.
    const int wideDiscount = SpanWidth(page, 4);

    // The sale is dated with Today(), so a range in January 2020 finds nothing.
    page.m_dtFrom.SetTime(CTime(2020, 1, 1, 0, 0, 0));
    page.m_dtTo.SetTime(CTime(2020, 1, 31, 0, 0, 0));
    page.OnRun();
    EXPECT_FALSE(page.m_bHasRows);
    // With no report there is no discount line; 0 can mark that because row 0 is the header.
    EXPECT_EQ(page.m_nDiscountRow, 0);
    // These rows held the two products and the discount line of the first run.
    for (long row = 2; row <= 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(Cell(page, 1, row).IsEmpty());
        EXPECT_TRUE(Tag(page, row).IsEmpty());
        COLORREF back = 0, fore = 0;
        SSGetColor(page.Grid(), 2, row, &back, &fore);
        EXPECT_EQ(back, 0xFFFFFFu);
        SS_CELLTYPE type;
        SSGetCellType(page.Grid(), page.Cols().action, row, &type);
        EXPECT_NE(type.kind, SSCellKind::Button);
    }
    EXPECT_LT(SpanWidth(page, 4), wideDiscount);
    EXPECT_EQ(Utf8(Cell(page, 0, 1)), "合计");
    // An empty period turns the output buttons off, unlike a run for a partner name that nobody
    // has, which leaves them as they were.
    for (CWnd* b : {static_cast<CWnd*>(&page.m_btnPrint), static_cast<CWnd*>(&page.m_btnPreview),
                    static_cast<CWnd*>(&page.m_btnExport), static_cast<CWnd*>(&page.m_btnExpand)})
        EXPECT_FALSE(b->IsWindowEnabled());
}

TEST_F(BillRpt, TheRowLeftGetsBackItsOwnColours)
{
    Sale(customer, {{water, 2}, {bread, 1}}, 0.9);
    CBillRptDlg& page = Open();
    page.OnRun();
    auto backOf = [&](long row) {
        COLORREF back = 0, fore = 0;
        SSGetColor(page.Grid(), 2, row, &back, &fore);
        return back;
    };
    // Makes a cell in column 3 active and then sends the selection message, which itself names no
    // row.
    auto click = [&](long row) {
        SSSetActiveCell(page.Grid(), 3, row);
        page.SendMessage(CBillRptDlg::WM_GRID_SELECT, CBillRptDlg::IDC_GRID, 0);
    };
    click(4);
    EXPECT_EQ(backOf(4), 0xFFEBE1u);
    long col = -1, row = -1;
    SSGetActiveCell(page.Grid(), &col, &row);
    // Column 3 was clicked, so a 0 here shows that the handler moved the active cell to the
    // row-number column.
    EXPECT_EQ(col, 0);
    // Leaving row 4 has to bring back grey and leaving row 2 white, so painting every row white on
    // leaving would spoil the discount line.
    click(2);
    EXPECT_EQ(backOf(4), 0xF0F0F0u) << "the discount line keeps its grey";
    EXPECT_EQ(backOf(2), 0xFFEBE1u);
    click(3);
    EXPECT_EQ(backOf(2), 0xFFFFFFu);
    EXPECT_EQ(backOf(3), 0xFFEBE1u);
}

TEST_F(BillRpt, DoubleClicksTheRowButtonAndExpandAskForTheDetail)
{
    Sale(customer, {{water, 2}, {bread, 1}});
    CBillRptDlg& page = Open();
    CString id;
    id.Format(u"%d", customer);
    // Picked with an id, so that the requests below have a last piece to check.
    SetPartner(page, u"张记便利店", id);
    page.OnRun();
    CBillRptDetail& detail = *m_page->DetailPage();

    // The discount line and an empty row only tip; the header row does nothing.
    DoubleClick(page, 2, page.m_nDiscountRow);
    EXPECT_EQ(Utf8(page.m_cellTip.GetShownText()), "请选择一个货品！");
    EXPECT_FALSE(detail.IsWindowVisible());
    // Two products and the discount line end at row 4, so row 10 is empty and has no tag.
    DoubleClick(page, 2, 10);
    EXPECT_FALSE(detail.IsWindowVisible());
    DoubleClick(page, 2, 0);
    EXPECT_FALSE(detail.IsWindowVisible());
    EXPECT_TRUE(detail.m_strRequest.IsEmpty());

    DoubleClick(page, 2, 3);
    EXPECT_TRUE(detail.IsWindowVisible());
    EXPECT_FALSE(page.IsWindowVisible());
    EXPECT_EQ(detail.m_strRequest, Tag(page, 3));
    CStringArray pieces;
    // The pieces are partner, name, unit, start, end, product id and partner id, so index 6 is the
    // partner's.
    ASSERT_EQ(CUtils::SplitString(detail.m_strRequest, u'|', pieces), 7);
    EXPECT_EQ(pieces[6], id);

    // The request hid the summary, so the container is sent back before the next way of asking is
    // tried.
    m_page->SendMessage(CBillRptMain::WM_PAGE_SWITCH, 2, 0);
    ASSERT_TRUE(page.IsWindowVisible());
    // The button's notification carries no row, so the action cell of row 2 is made active first.
    SSSetActiveCell(page.Grid(), page.Cols().action, 2);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CBillRptDlg::IDC_GRID, SSN_BUTTONCLICKED),
                     reinterpret_cast<LPARAM>(page.Grid()));
    EXPECT_TRUE(detail.IsWindowVisible());
    EXPECT_EQ(detail.m_strRequest, Tag(page, 2) + u"|" + id);

    m_page->SendMessage(CBillRptMain::WM_PAGE_SWITCH, 2, 0);
    DoubleClick(page, 2, 1);
    EXPECT_EQ(detail.m_strRequest, Tag(page, 1)) << "the total line asks for the whole report by partner text";

    m_page->SendMessage(CBillRptMain::WM_PAGE_SWITCH, 2, 0);
    page.OnExpandDetail();
    // Name, unit and product id are empty, which asks for every product of this partner in the
    // period of the last run.
    EXPECT_EQ(detail.m_strRequest, u"张记便利店|||" + page.m_strReportFrom + u"|" + page.m_strReportTo + u"||" + id);
}

TEST_F(BillRpt, PrintVariablesEqualTheReplyAndFollowTheSymbolOption)
{
    Sale(customer, {{water, 2}, {bread, 1}}, 0.9);
    CBillRptDlg& page = Open();
    page.OnRun();
    const Json::Value reply = ServiceReport(page);
    const billrpt::StatReport report = billrpt::ReadReport(reply);
    for (int symbol : {0, 1}) {
        SCOPED_TRACE(symbol);
        g_pMainDlg->m_nIsUseSymbol = symbol;
        PrintVariableMap vars;
        // Starts at a value no report can have, so an untouched counter does not pass for a
        // result.
        int rows = -1;
        // The first argument chooses the report: 2 for sales, 1 for purchases.
        ASSERT_TRUE(
            page.FillPrintVariables(2, page.m_strReportPartner, page.m_strReportFrom, page.m_strReportTo, vars, rows));
        EXPECT_EQ(rows, 2);
        const CString type = symbol ? u"varMoneyfloat" : u"varchar";
        // Reading through operator[] gives an empty text for a missing variable, so the comparison
        // fails instead of ending the test.
        EXPECT_EQ(vars[u"1|ItemAmount"], Money(report.rows[0].amount) + u"|" + type);
        EXPECT_EQ(vars[u"-1|TotalAmount"], Money(report.totalAmount) + u"|varMoneyfloat");
        EXPECT_EQ(vars[u"-1|TotalRalAmount"], Money(report.Net()) + u"|varMoneyfloat");
        EXPECT_EQ(vars[u"-1|TotalDisAmount"], Money(0.0 - report.discount) + u"|varMoneyfloat");
        EXPECT_EQ(vars[u"-1|CompanyName"], CString(u"全部|varchar"));
        EXPECT_EQ(vars[u"-1|BeginDate"], page.m_strReportFrom + u"|varchar");
    }
    // Purchases print their own report.
    Purchase(supplier, water, 4);
    // A new map, so that no value left from the sales report can stand in for a missing one.
    PrintVariableMap vars;
    int rows = 0;
    // The page is open for sales, yet the purchases are returned: the argument decides, not the
    // page's mode. 4 pieces at 5 make the 20.00 below.
    ASSERT_TRUE(page.FillPrintVariables(1, u"", page.m_strReportFrom, page.m_strReportTo, vars, rows));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(vars[u"-1|TotalAmount"], CString(u"20.00|varMoneyfloat"));
}

TEST_F(BillRpt, TheExportWritesTheGridUnderTheReportsTitle)
{
    Sale(customer, {{water, 2}, {bread, 1}}, 0.9);
    CBillRptDlg& page = Open();
    page.OnRun();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The pointer from utf16() belongs to a temporary QString that ends with this statement;
    // CString takes its copy before that.
    const CString path = CString(reinterpret_cast<const char16_t*>(QDir(dir.path()).filePath("report.xlsx").utf16()));
    const auto [asked, opened] = RunExport(path, [&] { page.OnExport(); });

    ASSERT_EQ(asked.size(), 1u);
    const std::string proposed = Utf8(asked[0].fileName);
    const std::string title = Utf8(page.ExportTitle());
    EXPECT_EQ(title, "销售统计报告-" + Utf8(page.m_strReportFrom) + "至" + Utf8(page.m_strReportTo));
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the proposed name and leaves its ending open.
    EXPECT_EQ(proposed.rfind("销售统计报告", 0), 0u) << proposed;
    ASSERT_EQ(opened.size(), 1u);

    platform::kits::WorkbookSheet sheet;
    CString reason;
    ASSERT_TRUE(platform::kits::ReadWorkbook(path, sheet, reason)) << Utf8(reason);
    const billrpt::StatReport report = billrpt::ReadReport(ServiceReport(page));
    // Returns the row and column of the first cell with exactly this text, going row by row, or
    // 0,0 when there is none. The callers test the row against 0.
    auto findText = [&](const CString& text) {
        for (int r = sheet.FirstRow(); r <= sheet.LastRow(); ++r)
            for (int c = sheet.FirstColumn(); c <= sheet.LastColumn(); ++c)
                if (CString(sheet.Text(r, c).c_str()) == text)
                    return std::make_pair(r, c);
        return std::make_pair(0, 0);
    };
    EXPECT_NE(findText(u"品名规格").first, 0);
    EXPECT_NE(findText(u"折扣").first, 0);
    for (const billrpt::StatRow& row : report.rows) {
        const auto [r, c] = findText(row.name);
        ASSERT_NE(r, 0) << Utf8(row.name);
        double amount = 0;
        bool found = false;
        // Looks only to the right of the name. The amount is compared without a tolerance, so the
        // cell has to hold it as a number of the same value and not as formatted text.
        for (int col = c + 1; col <= sheet.LastColumn(); ++col)
            if (sheet.Number(r, col, amount) && amount == row.amount)
                found = true;
        EXPECT_TRUE(found) << Utf8(row.name);
    }
}

TEST_F(BillRpt, ShippedReportTemplatesPrintEveryVariable)
{
    const struct {
        const char16_t* mode;
        int kind;
        const char* file;
        const char16_t* noteType;
    } kinds[] = {{u"销售", 2, "SaleBillRpt.ndf", u"销售统计报告"}, {u"进货", 1, "PurBillRpt.ndf", u"进货统计报告"}};
    // One sale and one purchase, so that each mode has exactly one product row to print.
    Sale(customer, {{water, 2}});
    Purchase(supplier, bread, 3);
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.file);
        CBillRptDlg& page = Open(kind.mode);
        page.OnRun();
        PrintVariableMap vars;
        int rows = 0;
        ASSERT_TRUE(page.FillPrintVariables(kind.kind, u"", page.m_strReportFrom, page.m_strReportTo, vars, rows));
        ASSERT_EQ(rows, 1);
        const CString settings = print::PrintSettingsPath(platform::Utf8ToWide(OXA_BIN_DIR), kind.noteType);
        const CString codes = print::ReadCitationList(settings, u"FCode");
        const CString names = print::ReadCitationList(settings, u"FCitationName");
        const std::set<std::string> cited = CitedVariables(
            QStringLiteral(OXA_BIN_DIR "/NoteFiles/") + QString::fromUtf8(kind.file), vars, codes, names);
        // Goes from the variables to the template: a variable that is filled but not cited fails,
        // while a citation without a variable is not looked at.
        for (const auto& [key, value] : vars) {
            // Drops the row in front of the separator, since a template cites the name alone:
            // 1|ItemAmount is looked up as ItemAmount.
            const std::string name = Utf8(key).substr(Utf8(key).find('|') + 1);
            EXPECT_TRUE(cited.count(name) == 1) << name << " is not printed";
        }
    }
}

TEST_F(BillRpt, PicturesOfBothModes)
{
    const int school = NewPartner(1, "阳光小学小卖部");
    const int juice = NewProduct("橙汁 1L");
    // Both modes get a discount to show: 16 pieces at 10 make 160, less 5% is 8 off, and the
    // purchase of 12 at 5 makes 60, less 10% is 6 off.
    Sale(customer, {{water, 12}, {bread, 4}}, 0.95);
    Sale(school, {{juice, 6}, {water, 24}});
    Purchase(supplier, water, 48);
    Purchase(supplier, juice, 12, 0.9);
    const struct {
        const char16_t* mode;
        const char* shot;
    } modes[] = {{u"销售", "pages/sales-report-summary"}, {u"进货", "pages/purchase-report-summary"}};
    for (const auto& m : modes) {
        CBillRptDlg& page = Open(m.mode);
        page.OnRun();
        SSSetActiveCell(page.Grid(), 0, 2);
        // Called directly, without the grid's selection message, so the picture shows the first
        // product row marked.
        page.HighlightActiveRow();
        Settle();
        // The shot is taken of the container with the page in it. The test checks that it could be
        // saved, not how it looks.
        EXPECT_TRUE(SaveShot(m_page->m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QString::fromUtf8(m.shot)));
    }
}

} // namespace
} // namespace oxa::test
