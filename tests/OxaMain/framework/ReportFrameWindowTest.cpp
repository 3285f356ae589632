// The report frame on a page of the test's own, as a report page holds it: the
// opening, the grid's rows on low and tall pages, the arrow keys' wrap with the
// highlight, a period choice without a query and the date corrections, the
// rights, Enter and Escape, top N and the chart switches, a load's return to
// its row, the hint balloon, and the print's header and copies.
#include "../client/TradeFixture.h"
#include "GuiWait.h"
#include "ReportFrameRig.h"
#include "ReportPageRig.h"

#include "framework/DateListDlg.h"
#include "framework/PageSteps.h"
#include "framework/PageTemplate.h"
#include "framework/ReportFrame.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>

#include <platform/kits/Grid.h>
#include <platform/mfc/DialogTemplate.h>

#include <memory>

namespace oxa::test {

// A report page with every role of the frame and nothing of its own; the requeries are counted.
class CFramePage : public CDialog {
  public:
    enum { IDD = 64900 };
    // The same numbers serve the template's items and the roles in Ids(), so a control added to
    // one needs its partner in the other. IDC_OTHER is left without a role on purpose of the Enter
    // test.
    enum : int {
        IDC_TITLE = 100, IDC_PERIOD, IDC_PERIOD_DROP, IDC_START, IDC_TO, IDC_END, IDC_QUERY, IDC_BACK, IDC_EXPORT,
        IDC_PRINT, IDC_PREVIEW, IDC_CHART_MODE, IDC_LIST_MODE, IDC_BAR, IDC_PIE, IDC_TOP_LABEL, IDC_TOP, IDC_TOP_DROP,
        IDC_TOP_UNIT, IDC_GRID, IDC_CHART, IDC_BAR_UP, IDC_BAR_MID, IDC_BAR_DOWN, IDC_OTHER
    };

    // The callback stands in for a real page's query: the frame calls it when it wants the data
    // again, and the tests read the count.
    explicit CFramePage(ReportFrameVariation variation)
        : CDialog(IDD, nullptr), m_frame(*this, Ids(), std::move(variation), [this] { ++m_nQueries; })
    {
    }

    // Ties each role of the frame to a control of this page. IDC_OTHER is missing here, which
    // makes it a button the frame does not know.
    static ReportFrameIds Ids()
    {
        ReportFrameIds ids;
        ids.title = IDC_TITLE;
        ids.periodEdit = IDC_PERIOD;
        ids.periodDrop = IDC_PERIOD_DROP;
        ids.startDate = IDC_START;
        ids.toLabel = IDC_TO;
        ids.endDate = IDC_END;
        ids.query = IDC_QUERY;
        ids.back = IDC_BACK;
        ids.exportButton = IDC_EXPORT;
        ids.print = IDC_PRINT;
        ids.preview = IDC_PREVIEW;
        ids.chartMode = IDC_CHART_MODE;
        ids.listMode = IDC_LIST_MODE;
        ids.barRadio = IDC_BAR;
        ids.pieRadio = IDC_PIE;
        ids.topLabel = IDC_TOP_LABEL;
        ids.topEdit = IDC_TOP;
        ids.topDrop = IDC_TOP_DROP;
        ids.topUnit = IDC_TOP_UNIT;
        ids.grid = IDC_GRID;
        ids.chart = IDC_CHART;
        ids.barUp = IDC_BAR_UP;
        ids.barMid = IDC_BAR_MID;
        ids.barDown = IDC_BAR_DOWN;
        return ids;
    }

    CReportFrame m_frame;
    // Requeries the frame asked for through its callback. Clicks on the query button arrive as a
    // command and are counted apart in m_nQueryClicks, so a test can tell the two ways from each
    // other, or add them up to prove that nothing queried.
    int m_nQueries = 0;
    int m_nQueryClicks = 0;

    // The frame sees the key first. Passed straight to CDialog, Enter and Escape would become IDOK
    // and IDCANCEL, whose default handlers end the dialog.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        return m_frame.HandleKey(pMsg) ? TRUE : CDialog::PreTranslateMessage(pMsg);
    }

  protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Reached through CDialog::OnInitDialog, which runs the data exchange, so the frame's
        // controls are exchanged before OnInitDialog below goes on to Open().
        CDialog::DoDataExchange(pDX);
        m_frame.Exchange(pDX);
    }
    BOOL OnInitDialog() override
    {
        // The base class comes first because it runs the exchange that the frame's members depend
        // on. Then the frame opens, the grid gets its columns, and the layout comes last, when
        // there is a grid to size.
        CDialog::OnInitDialog();
        m_frame.Open();
        m_frame.SetUpGrid({{u"行号", 0.1}, {u"名称", -1}, {u"金额", 0.2}});
        m_frame.LayOut();
        return TRUE;
    }
    // The way a MoveWindow of the page reaches the frame, which then works out its visible rows
    // and places anew.
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        CDialog::OnSize(nType, cx, cy);
        m_frame.OnSize(nType);
    }
    afx_msg void OnDestroy()
    {
        // WM_DESTROY reaches the page while its child windows still exist, so the frame can let go
        // of them here, before the base class finishes.
        m_frame.Destroy();
        CDialog::OnDestroy();
    }
    // Counts the click and does not load anything, so the Enter test can see that the key arrived
    // as a click on this button.
    afx_msg void OnQuery() { ++m_nQueryClicks; }
    afx_msg void OnPeriodDrop() { m_frame.OnPeriodDrop(); }
    afx_msg void OnTopDrop() { m_frame.OnTopDrop(); }
    // Message 1500 brings the number of the choice in lParam, and the frame does the rest.
    afx_msg LRESULT OnListChoice(WPARAM, LPARAM lParam)
    {
        m_frame.OnListChoice(static_cast<int>(lParam));
        return 1;
    }
    afx_msg void OnStartChange(NMHDR*, LRESULT* pResult)
    {
        m_frame.OnStartChange();
        *pResult = 0;
    }
    afx_msg void OnEndChange(NMHDR*, LRESULT* pResult)
    {
        m_frame.OnEndChange();
        *pResult = 0;
    }
    afx_msg void OnChartMode() { m_frame.OnChartModeButton(); }
    afx_msg void OnListMode() { m_frame.OnListModeButton(); }
    afx_msg void OnPie() { m_frame.OnPieRadio(); }
    DECLARE_MESSAGE_MAP()
};

// The drop buttons, both pickers and the mode switches lead straight into the frame, so a test can
// send the page a command or a notification and go the way of a real click.
BEGIN_MESSAGE_MAP(CFramePage, CDialog)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_BN_CLICKED(CFramePage::IDC_QUERY, &CFramePage::OnQuery)
ON_BN_CLICKED(CFramePage::IDC_PERIOD_DROP, &CFramePage::OnPeriodDrop)
ON_BN_CLICKED(CFramePage::IDC_TOP_DROP, &CFramePage::OnTopDrop)
ON_MESSAGE(1500, &CFramePage::OnListChoice)
ON_NOTIFY(DTN_DATETIMECHANGE, CFramePage::IDC_START, &CFramePage::OnStartChange)
ON_NOTIFY(DTN_DATETIMECHANGE, CFramePage::IDC_END, &CFramePage::OnEndChange)
ON_BN_CLICKED(CFramePage::IDC_CHART_MODE, &CFramePage::OnChartMode)
ON_BN_CLICKED(CFramePage::IDC_LIST_MODE, &CFramePage::OnListMode)
ON_BN_CLICKED(CFramePage::IDC_PIE, &CFramePage::OnPie)
END_MESSAGE_MAP()

namespace {

using reportrig::Utf8;
using P = CFramePage;

platform::DialogTemplate FramePageTemplate()
{
    using pagetemplate::Item;
    using pagetemplate::kButton;
    using pagetemplate::kShown;
    // Read-only edits: the period and the top N are filled from their lists and are not typed in.
    constexpr DWORD kEdit = pagetemplate::kEdit | ES_READONLY;
    platform::DialogTemplate dialog = pagetemplate::Page();
    // The page starts as a list: the two radios, the top-N controls and the chart lack WS_VISIBLE,
    // while the grid and the three parts of the drawn bar have it. The frame shows and hides them
    // from there when the mode changes.
    dialog.items = {
        Item(P::IDC_TITLE, u"Button", u"", kButton),
        Item(P::IDC_PERIOD, u"Edit", u"", kEdit),
        Item(P::IDC_PERIOD_DROP, u"Button", u"", kButton),
        Item(P::IDC_START, u"SysDateTimePick32", u"", kShown | WS_TABSTOP),
        Item(P::IDC_TO, u"Static", u"至", kShown),
        Item(P::IDC_END, u"SysDateTimePick32", u"", kShown | WS_TABSTOP),
        Item(P::IDC_QUERY, u"Button", u"统计(&S)", kButton),
        Item(P::IDC_BACK, u"Button", u"", kButton),
        Item(P::IDC_EXPORT, u"Button", u"导出(&E)", kButton),
        Item(P::IDC_PRINT, u"Button", u"打印(&P)", kButton),
        Item(P::IDC_PREVIEW, u"Button", u"", kButton),
        Item(P::IDC_CHART_MODE, u"Button", u"", kButton),
        Item(P::IDC_LIST_MODE, u"Button", u"", kButton),
        Item(P::IDC_BAR, u"Button", u"柱状图", WS_CHILD | BS_OWNERDRAW),
        Item(P::IDC_PIE, u"Button", u"饼图", WS_CHILD | BS_OWNERDRAW),
        Item(P::IDC_TOP_LABEL, u"Static", u"金额前", WS_CHILD),
        Item(P::IDC_TOP, u"Edit", u"", kEdit & ~WS_VISIBLE),
        Item(P::IDC_TOP_DROP, u"Button", u"", kButton & ~WS_VISIBLE),
        Item(P::IDC_TOP_UNIT, u"Static", u"名项目", WS_CHILD),
        Item(P::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP),
        Item(P::IDC_CHART, CHART_CLASSNAME, u"", WS_CHILD),
        Item(P::IDC_BAR_UP, u"Button", u"", kShown | BS_OWNERDRAW),
        Item(P::IDC_BAR_MID, u"Button", u"", kShown | BS_OWNERDRAW),
        Item(P::IDC_BAR_DOWN, u"Button", u"", kShown | BS_OWNERDRAW),
        Item(P::IDC_OTHER, u"Button", u"其他", kButton),
    };
    return dialog;
}

// An object at namespace scope, so the template is built and registered during static
// initialisation, before a test creates the page by its IDD.
const platform::DialogTemplateRegistrar g_framePageTemplate(CFramePage::IDD, FramePageTemplate());

// The default page has a chart and hands 1 copy to each print. The period names come back as the
// keys of the print's variables, and 1602 and 1601 are the rights that show export and print.
ReportFrameVariation Variation(bool bKeepCopies = false)
{
    ReportFrameVariation variation;
    variation.title = u"测试报告";
    variation.hasChart = true;
    variation.periodStartName = u"AccountSdt";
    variation.periodEndName = u"AccountEdt";
    variation.keepCopies = bKeepCopies;
    variation.exportRight = u"1602";
    variation.printRight = u"1601";
    return variation;
}

// Holds one page in one host window at a time. Tests work on it through Open(), send it keys,
// commands and notifications, and read back what the controls show, beside the frame's own
// members.
class ReportFrame : public TradeTest {
  protected:
    void SetUp() override
    {
        // The global main window must point at the harness's one before a page opens. The operator
        // starts as administrator, so the buttons are there unless a test narrows the rights with
        // OnlyRights().
        g_pMainDlg = &h.Main();
        h.Main().m_bIsAdmin = 1;
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        // Also runs after tests that have closed their last page themselves. The main window's
        // rights and symbol setting are put back afterwards, so that a test's changes do not stay
        // on it.
        reportrig::ClosePageAndHost(page, host);
        h.Main().m_bIsAdmin = 1;
        h.Main().m_arrRights.RemoveAll();
        h.Main().m_nIsUseSymbol = 0;
    }

    // Creates the host, then the page as its child, and gives the page its size only after Create,
    // which sends the first WM_SIZE that the tests' places rest on. Before a second Open in the
    // same test the first page and host must be closed, because both members are overwritten here.
    CFramePage& Open(int cx = 1000, int cy = 600, ReportFrameVariation variation = Variation())
    {
        host = reportrig::NewPageHost(cx, cy);
        page = std::make_unique<CFramePage>(std::move(variation));
        EXPECT_TRUE(page->Create(CFramePage::IDD, CWnd::FromHandle(host)));
        page->MoveWindow(0, 0, cx, cy);
        page->ShowWindow(SW_SHOW);
        Settle();
        // Taken after Create, as the grid has no window before that. The handle belongs to this
        // page and must be fetched anew for the next one, which Open() does.
        grid = page->m_frame.Grid();
        return *page;
    }
    void Resize(int cx, int cy)
    {
        ::MoveWindow(host, 0, 0, cx, cy, TRUE);
        // The page is a child and does not follow its host's size by itself, so it is moved too. A
        // size equal to the present one would send no WM_SIZE.
        page->MoveWindow(0, 0, cx, cy);
        Settle();
    }
    bool Key(UINT key) { return reportrig::PressKey(*page, key); }
    void ChangeDate(bool bStart, const CTime& day) { reportrig::ChangeFrameDate(*page, page->m_frame, bStart, day); }
    // Reads the picker itself and not m_tmStart or m_tmEnd, so a test sees the date the operator
    // sees.
    CTime Picker(bool bStart) const
    {
        CTime time;
        (bStart ? page->m_frame.m_dtStart : page->m_frame.m_dtEnd).GetTime(time);
        return time;
    }
    CString Text(int id) const
    {
        CString text;
        page->GetDlgItemText(id, text);
        return text;
    }
    bool Shown(int id) const { return reportrig::IsShown(*page, id); }
    bool Enabled(int id) const { return reportrig::IsEnabled(*page, id); }
    CRect Placed(int id) const { return reportrig::PlacedIn(*page, id); }
    std::pair<long, long> Active() const { return reportrig::ActiveCell(grid); }
    // The grid gives both colours in one call; the text colour is dropped.
    COLORREF Back(long col, long row) const
    {
        COLORREF back = 0, fore = 0;
        SSGetColor(grid, col, row, &back, &fore);
        return back;
    }
    void OnlyRights(std::initializer_list<const char16_t*> codes) { reportrig::GrantOnly(h.Main(), codes); }
    // Cuts the time of day, so that two moments of the same day compare equal.
    static CTime Day(const CTime& t) { return CTime(t.GetYear(), t.GetMonth(), t.GetDay(), 0, 0, 0); }

    // The two handles own nothing: the windows go with ClosePageAndHost, not with the fixture's
    // members.
    HWND host = nullptr;
    HWND grid = nullptr;
    std::unique_ptr<CFramePage> page;
};

TEST_F(ReportFrame, TheOpeningSetsThisMonthTopFiveAndNoOutput)
{
    CFramePage& p = Open();
    EXPECT_EQ(Utf8(Text(P::IDC_PERIOD)), "本月");
    // The first eight characters of today's date are the year and the month with their dashes, so
    // 2026-03-15 gives 2026-03- and, with 01 added, the first of the month.
    EXPECT_EQ(Picker(true).Format(u"%Y-%m-%d"), reportrig::Today().Left(8) + u"01");
    EXPECT_EQ(Day(Picker(false)), Day(CTime::GetCurrentTime()));
    EXPECT_EQ(p.m_frame.m_nTopCount, 5);
    EXPECT_EQ(Utf8(p.m_frame.m_strTopCount), "5");
    EXPECT_EQ(p.m_frame.m_rdBar.GetCheck(), 1);
    EXPECT_EQ(p.m_frame.m_rdPie.GetCheck(), 0);
    EXPECT_EQ(Utf8(Text(P::IDC_TITLE)), "测试报告");
    EXPECT_EQ(Utf8(Text(P::IDC_BACK)), "返回(&R)");
    EXPECT_EQ(Utf8(Text(P::IDC_PREVIEW)), "预览");
    EXPECT_FALSE(Shown(P::IDC_BACK));
    for (int id : {P::IDC_EXPORT, P::IDC_PRINT, P::IDC_PREVIEW})
        EXPECT_FALSE(Enabled(id)) << id;
    // The column comes before the row here: column 0 of row 1 heads the totals row, and row 0
    // below holds the column titles.
    EXPECT_EQ(Utf8(CUtils::GetCellText(grid, 0, 1)), "合计");
    EXPECT_EQ(Utf8(CUtils::GetCellText(grid, 1, 0)), "名称");
    EXPECT_EQ(SSGetRowHeightInPixels(grid, 1), 26);
    EXPECT_EQ(SSGetRowHeightInPixels(grid, 2), 23);
    EXPECT_EQ(p.m_nQueries, 0) << "the first query is the page's";
    EXPECT_EQ(Placed(P::IDC_QUERY), CRect(930, 3, 990, 27));
    EXPECT_EQ(Placed(P::IDC_TITLE), CRect(15, 3, 135, 27));
}

TEST_F(ReportFrame, TheGridSizesForSixteenRowsOnALowPageAndMoreOnATallOne)
{
    CFramePage& p = Open(1000, 300);
    EXPECT_EQ(p.m_frame.m_nVisibleRows, 16) << "a low page still sizes for 16 (the grid scrolls)";
    EXPECT_EQ(SSGetMaxRows(grid), 16);
    // The grid keeps its full height of 52 + 15 * 23 = 397 and ends at 477, beyond the 300 pixels
    // of the page.
    EXPECT_EQ(Placed(P::IDC_GRID), CRect(0, 80, 1000, 80 + 52 + 15 * 23));
    EXPECT_TRUE(Shown(P::IDC_BAR_MID)) << "every row fits: the drawn bar";
    EXPECT_EQ(Placed(P::IDC_BAR_UP), CRect(985, 80, 1000, 98));

    const int tall = 142 + 19 * 23; // 20 rows fit
    Resize(1000, tall);
    EXPECT_EQ(p.m_frame.m_nVisibleRows, 20);
    EXPECT_EQ(SSGetMaxRows(grid), 20);
    // Row 1 is the totals row, so numbering starts at row 2 and grid row 20 carries 19.
    EXPECT_EQ(Utf8(CUtils::GetCellText(grid, 0, 20)), "19") << "empty rows are numbered too";

    // The argument counts the totals row as well, hence 31 for 30 data rows.
    p.m_frame.PrepareRows(31); // 30 data rows
    EXPECT_EQ(SSGetMaxRows(grid), 31);
    EXPECT_FALSE(Shown(P::IDC_BAR_MID)) << "the grid's own bar then";
    // One pixel more makes the size a new one, so that WM_SIZE arrives and the rows are counted
    // again. The pixel itself adds no row: (580 - 142) / 23 + 1 is still 20, and the twenty-first
    // comes from the 31 rows that do not fit.
    Resize(1000, tall + 1);
    EXPECT_EQ(p.m_frame.m_nVisibleRows, 21) << "one more row when the data does not fit";
    EXPECT_EQ(SSGetMaxRows(grid), 31);

    // The page keeps its size, so the 21 visible rows of the last resize still hold. Four rows are
    // filled up to 21, which fits exactly, and the drawn bar returns.
    p.m_frame.SetUpGrid({{u"行号", 0.1}, {u"名称", -1}});
    p.m_frame.PrepareRows(4);
    EXPECT_EQ(SSGetMaxRows(grid), 21) << "few rows: the visible rows, empty ones below";
    EXPECT_TRUE(Shown(P::IDC_BAR_MID));
}

TEST_F(ReportFrame, ArrowsWrapAndTheRowLeftBehindGetsItsColoursBack)
{
    CFramePage& p = Open();
    const long last = SSGetMaxRows(grid);
    ::SetFocus(grid);
    // The arrows move rows only with the focus in the grid, so without this the key checks below
    // would fail for another reason.
    ASSERT_TRUE(pagesteps::FocusInGrid(grid));
    // HighlightRow() takes its row from the active cell, so the cell is set first. Afterwards the
    // cell stands in column 0 of the same row.
    SSSetActiveCell(grid, 1, last);
    p.m_frame.HighlightRow();
    EXPECT_EQ(Active(), std::make_pair(0L, last)) << "the highlight parks the active cell in the row headers";
    EXPECT_EQ(Back(1, last), RGB(225, 235, 255));

    EXPECT_TRUE(Key(VK_DOWN));
    EXPECT_EQ(Active().second, 1) << "from the last row to the totals row";
    EXPECT_EQ(Back(1, 1), RGB(225, 235, 255));
    EXPECT_EQ(Back(2, last), RGB(255, 255, 255)) << "the row left behind is white again";
    EXPECT_EQ(p.m_frame.m_nActiveRow, 1);

    EXPECT_TRUE(Key(VK_UP));
    EXPECT_EQ(Active().second, last) << "from row 1 to the last row";
    // Row 1 gets back its grey and not the white of a data row, so restoring a row's colours has
    // to tell the totals row from the others.
    EXPECT_EQ(Back(1, 1), RGB(240, 240, 240)) << "the totals row keeps its own look";
    EXPECT_TRUE(Key(VK_UP));
    EXPECT_EQ(Active().second, last - 1);
    EXPECT_EQ(Back(1, last - 1), RGB(225, 235, 255));
    EXPECT_EQ(Back(1, last), RGB(255, 255, 255));

    // The hint takes a column and a row and makes that cell the active one, which moves it out of
    // the row headers until the next highlight.
    p.m_frame.ShowCellHint(u"请选择一条有效数据！", 1, 3);
    EXPECT_EQ(Utf8(p.m_frame.m_hint.GetShownText()), "请选择一条有效数据！");
    EXPECT_EQ(Active(), std::make_pair(1L, 3L));
    EXPECT_TRUE(Key(VK_DOWN));
    EXPECT_TRUE(p.m_frame.m_hint.GetShownText().IsEmpty()) << "the arrows hide the hint";
}

TEST_F(ReportFrame, APeriodChoiceWritesThePickersWithoutAQueryAndHandEditsAreCorrected)
{
    CFramePage& p = Open();
    // Sent as a button's click arrives, so it passes through the page's message map into
    // OnPeriodDrop.
    page->SendMessage(WM_COMMAND, MAKEWPARAM(P::IDC_PERIOD_DROP, BN_CLICKED), 0);
    ASSERT_NE(p.m_frame.m_pList, nullptr);
    EXPECT_TRUE(p.m_frame.ListShown());
    // Kind 0 is the list of periods; the top-N list opens as kind 1.
    EXPECT_EQ(p.m_frame.m_pList->m_nKind, 0);
    CTime start, end;
    // Row 2 of the list is the current year. The dates are worked out here and handed to
    // ApplyChoice together with the text, as its caller must supply all three.
    CDateListDlg::PeriodOfRow(2, reportrig::Today(), start, end);
    p.m_frame.m_pList->ApplyChoice(u"本年", start, end);
    Settle();
    EXPECT_EQ(Utf8(Text(P::IDC_PERIOD)), "本年");
    EXPECT_EQ(Picker(true).Format(u"%Y-%m-%d"), reportrig::Today().Left(5) + u"01-01");
    EXPECT_FALSE(p.m_frame.ListShown()) << "the hand-back of the focus opens nothing again";
    EXPECT_EQ(p.m_nQueries + p.m_nQueryClicks, 0) << "a period choice alone never queries";

    const CTime y1999(1999, 12, 31, 0, 0, 0);
    // The year is raised to 1999-12-31 in both the picker and m_tmStart, and a date changed by
    // hand turns the period's text to the custom one.
    ChangeDate(true, CTime(1998, 5, 1, 0, 0, 0));
    EXPECT_EQ(Day(Picker(true)), y1999);
    EXPECT_EQ(p.m_frame.m_tmStart, y1999);
    EXPECT_EQ(Utf8(Text(P::IDC_PERIOD)), "自定义");

    // Read before the change, since the corrected start must equal it. The start then stands on
    // the end, so the end of 2001 set next falls before it and is drawn back to that same day.
    const CTime end0 = Picker(false);
    ChangeDate(true, end0 + CTimeSpan(3, 0, 0, 0));
    EXPECT_EQ(Picker(true), end0) << "a start after the end becomes the end";
    ChangeDate(false, CTime(2001, 1, 1, 0, 0, 0));
    EXPECT_EQ(Picker(false), Picker(true)) << "an end before the start becomes the start";
    EXPECT_EQ(p.m_nQueries + p.m_nQueryClicks, 0);
}

TEST_F(ReportFrame, RightsShowTheExportAndThePrintButtons)
{
    const struct {
        const char* what;
        std::initializer_list<const char16_t*> rights;
        bool exportShown, printShown;
        int printLeft;
    } cases[] = {
        {"both rights", {u"1601", u"1602"}, true, true, 80},
        {"no export right: print in its place", {u"1601"}, false, true, 10},
        {"no print right", {u"1602"}, true, false, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before Open(), so that each case builds its page under its own rights. The page is
        // closed at the end of the round because the next Open() replaces it.
        OnlyRights(c.rights);
        Open();
        EXPECT_EQ(Shown(P::IDC_EXPORT), c.exportShown);
        EXPECT_EQ(Shown(P::IDC_PRINT), c.printShown);
        EXPECT_EQ(Shown(P::IDC_PREVIEW), c.printShown);
        EXPECT_EQ(Placed(P::IDC_PRINT).left, c.printLeft);
        reportrig::ClosePageAndHost(page, host);
    }
}

TEST_F(ReportFrame, EnterClicksItsButtonsAndNeitherEnterNorEscapeClosesThePage)
{
    CFramePage& p = Open();
    p.m_frame.m_btnQuery.SetFocus();
    EXPECT_TRUE(Key(VK_RETURN));
    EXPECT_EQ(p.m_nQueryClicks, 1);
    p.m_frame.m_btnPeriodDrop.SetFocus();
    EXPECT_TRUE(Key(VK_RETURN));
    EXPECT_TRUE(p.m_frame.ListShown()) << "Enter on a drop button opens its list";
    p.m_frame.HideList();
    // This button has no role in Ids(), so the frame has no click to make for it. It must still
    // take the key, or the dialog's own handling of Enter would follow.
    page->GetDlgItem(P::IDC_OTHER)->SetFocus();
    EXPECT_TRUE(Key(VK_RETURN)) << "swallowed on a button the frame does not know";
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_EQ(p.m_nQueryClicks, 1);
    EXPECT_TRUE(::IsWindow(page->GetSafeHwnd()));
    // The focus is still on the other button, so the active cell must stay where it was. Whether
    // the page took the key does not matter here and is not checked.
    const auto before = Active();
    Key(VK_DOWN);
    EXPECT_EQ(Active(), before) << "outside the grid the arrows move no row";
}

TEST_F(ReportFrame, TopNAndTheChartSwitchesQueryAgain)
{
    CFramePage& p = Open();
    EXPECT_TRUE(Enabled(P::IDC_CHART_MODE));
    EXPECT_FALSE(Enabled(P::IDC_LIST_MODE));
    p.m_frame.OnChartModeButton();
    EXPECT_TRUE(p.m_frame.m_bChartMode);
    // The counter runs on through the test: 1 for the chart mode, 2 for the new top N, 3 for the
    // pie, and still 3 after the return to the list.
    EXPECT_EQ(p.m_nQueries, 1) << "the query draws the chart";
    EXPECT_FALSE(::IsWindowVisible(grid));
    EXPECT_FALSE(Shown(P::IDC_BAR_MID));
    EXPECT_FALSE(Enabled(P::IDC_CHART_MODE));
    EXPECT_TRUE(Enabled(P::IDC_LIST_MODE));
    for (int id : {P::IDC_BAR, P::IDC_PIE, P::IDC_TOP_LABEL, P::IDC_TOP, P::IDC_TOP_DROP, P::IDC_TOP_UNIT})
        EXPECT_TRUE(Shown(id)) << id;
    // The chart ends 40 above the bottom of the 600-pixel page, at 560, and 20 before its right
    // edge, at 980.
    EXPECT_EQ(Placed(P::IDC_CHART), CRect(5, 108, 980, 560));

    page->SendMessage(WM_COMMAND, MAKEWPARAM(P::IDC_TOP_DROP, BN_CLICKED), 0);
    ASSERT_TRUE(p.m_frame.ListShown());
    EXPECT_EQ(p.m_frame.m_pList->m_nKind, 1);
    // A top-N choice is its text alone, so the two dates are left empty.
    p.m_frame.m_pList->ApplyChoice(u"10", CTime(), CTime());
    Settle();
    EXPECT_EQ(p.m_frame.m_nTopCount, 10);
    EXPECT_EQ(p.m_nQueries, 2);

    p.m_frame.OnPieRadio();
    EXPECT_EQ(p.m_frame.ChartTypeCode(), CHART_TYPE_PIE_2D);
    EXPECT_EQ(p.m_frame.m_rdPie.GetCheck(), 1);
    EXPECT_EQ(p.m_frame.m_rdBar.GetCheck(), 0);
    EXPECT_EQ(p.m_nQueries, 3);

    // Drawn after the switch to the pie, whose type the drawing must carry. Entries bring the
    // chart window up, and the empty call further down hides it again.
    p.m_frame.DrawChart({{u"房租", 1200.5}, {u"利息", 80}}, u"收入项目统计图", u"项目");
    EXPECT_TRUE(Shown(P::IDC_CHART));
    const ChartDrawn drawn = p.m_frame.m_chart.GetDrawn();
    EXPECT_EQ(drawn.chartType, CHART_TYPE_PIE_2D);
    EXPECT_EQ(drawn.entries.size(), 2u);
    EXPECT_EQ(Utf8(drawn.title), "收入项目统计图");
    EXPECT_EQ(Utf8(drawn.axisTitle), "项目");
    EXPECT_TRUE(drawn.columnLabel.IsEmpty());
    EXPECT_EQ(Utf8(p.m_frame.m_chart.GetDataPointLabels(1).valueFormat), "0.00");
    p.m_frame.DrawChart({}, u"收入项目统计图", u"项目");
    EXPECT_FALSE(Shown(P::IDC_CHART)) << "nothing to draw hides the chart";

    // The grid still has its rows, so the list returns as it was and no requery is counted.
    p.m_frame.OnListModeButton();
    EXPECT_FALSE(p.m_frame.m_bChartMode);
    EXPECT_EQ(p.m_nQueries, 3) << "back to the list without a query";
    EXPECT_TRUE(::IsWindowVisible(grid));
    EXPECT_TRUE(Shown(P::IDC_BAR_MID));
    EXPECT_FALSE(Shown(P::IDC_TOP));
}

TEST_F(ReportFrame, ALoadComesBackToItsRowAndDecidesTheOutput)
{
    CFramePage& p = Open();
    // Makes room for the totals row and three data rows before FinishLoad picks a row among them.
    p.m_frame.PrepareRows(4);
    // The first argument is the number of data rows, the second the row to return to; 3 here is
    // the grid row of the second data row.
    p.m_frame.FinishLoad(3, 3);
    EXPECT_EQ(Active(), std::make_pair(0L, 3L));
    EXPECT_EQ(Back(1, 3), RGB(225, 235, 255));
    EXPECT_TRUE(pagesteps::FocusInGrid(grid));
    for (int id : {P::IDC_EXPORT, P::IDC_PRINT, P::IDC_PREVIEW})
        EXPECT_TRUE(Enabled(id)) << id;
    // One data row ends at grid row 2, so the remembered 9 is cut to 2. With no data the limit is
    // row 1, and export, print and preview go off again.
    p.m_frame.FinishLoad(1, 9);
    EXPECT_EQ(Active().second, 2) << "no further than the last data row";
    p.m_frame.FinishLoad(0, 3);
    EXPECT_EQ(Active().second, 1) << "without data: the totals row";
    for (int id : {P::IDC_EXPORT, P::IDC_PRINT, P::IDC_PREVIEW})
        EXPECT_FALSE(Enabled(id)) << id;

    // The place of the row is worked out in LayOut(), so it follows the change of the back button.
    // Back takes 10 to 70, and export and print each move 70 to the right, to 80 and 150.
    p.m_frame.ShowBack(true);
    p.m_frame.LayOut();
    EXPECT_TRUE(Shown(P::IDC_BACK));
    EXPECT_EQ(Placed(P::IDC_EXPORT).left, 80);
    EXPECT_EQ(Placed(P::IDC_PRINT).left, 150);
}

TEST_F(ReportFrame, ThePrintsHeaderMoneyTypeAndCopies)
{
    Json::Value shop;
    shop["cmd"] = "shop.u";
    shop["name"] = "张记便利店";
    shop["addr"] = "人民路 1 号";
    shop["contact"] = "13800000000";
    h.Raw(shop);
    // The shop is read back after it was written, and the expected header comes from that answer,
    // so the test compares with what is stored.
    Json::Value stored;
    ASSERT_TRUE(client.ReadShopInfo(stored));

    CFramePage& p = Open();
    PrintVariableMap vars;
    ASSERT_TRUE(p.m_frame.BeginPrint(vars));
    // A key is -1, a bar and the name; the value is the text, a bar and its type.
    EXPECT_EQ(Utf8(vars[u"-1|StoreName"]), Utf8(JsonText(JsonMember(stored, "name"))) + "|varchar");
    EXPECT_EQ(Utf8(vars[u"-1|StoreLink"]), Utf8(JsonText(JsonMember(stored, "contact"))) + "|varchar");
    EXPECT_EQ(vars[u"-1|AccountSdt"], CSysBLL().CTime2CString(p.m_frame.m_tmStart) + u"|varchar");
    EXPECT_EQ(vars[u"-1|AccountEdt"], CSysBLL().CTime2CString(p.m_frame.m_tmEnd) + u"|varchar");
    // Asked with count, because the map's index operator would insert the missing name.
    EXPECT_EQ(vars.count(u"-1|BillSdt"), 0u) << "the page's names only";

    EXPECT_EQ(Utf8(p.m_frame.RowMoneyType()), "varchar");
    // The symbol setting of the main window decides the type of the rows' money. It is read at
    // each call, so the open page answers differently at once.
    h.Main().m_nIsUseSymbol = 1;
    EXPECT_EQ(Utf8(p.m_frame.RowMoneyType()), "varMoneyfloat");
    EXPECT_EQ(Utf8(p.m_frame.Money(12.345)), "12.35");

    EXPECT_EQ(p.m_frame.CopiesForPrint(), 1);
    // Without keepCopies in the variation the number is not carried over, and the next print
    // starts from 1 again.
    p.m_frame.KeepCopies(3);
    EXPECT_EQ(p.m_frame.CopiesForPrint(), 1) << "this page hands 1 every time";
    reportrig::ClosePageAndHost(page, host);

    CFramePage& keeping = Open(1000, 600, Variation(true));
    keeping.m_frame.KeepCopies(3);
    EXPECT_EQ(keeping.m_frame.CopiesForPrint(), 3) << "the designer's number goes to the next print";
    // Zero is not taken as a number of copies, so the 3 kept before stays.
    keeping.m_frame.KeepCopies(0);
    EXPECT_EQ(keeping.m_frame.CopiesForPrint(), 3);
}

} // namespace
} // namespace oxa::test
