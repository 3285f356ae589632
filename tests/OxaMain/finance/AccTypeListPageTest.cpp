// The income and expense items page on a real store: the rows of a load, the
// kind filter, the row highlight, the keys, the layout with and without the edit
// panel, the drawn bar, and the page's picture.
#include "AccTypeListRig.h"
#include "WindowShots.h"

#include "framework/PageSteps.h"

namespace oxa::test {
namespace {

constexpr COLORREF kGrey = RGB(240, 240, 240);
constexpr COLORREF kWhiteBack = RGB(255, 255, 255);
// The active row's colour goes over the grey or white of the row, so the page has to know which of
// the two to put back when the row is left.
constexpr COLORREF kHighlight = RGB(225, 235, 255);

class AccTypeListPage : public AccTypeListRig {};

TEST_F(AccTypeListPage, EveryItemIsListedWithItsTextsAndTheBuiltInsStandGrey)
{
    // The last argument is the profit flag, given here as 1 and 0 so that both texts, 是 and 否,
    // appear in the list.
    const int rent = NewItem(u"房租", 2, 1);
    const int interest = NewItem(u"利息收入", 1, 0);
    Open();

    const Json::Value stored = StoredItems();
    // The counts have to match before the rows are compared: grid row 1 is the reply's row 0, and
    // a longer grid would read past the reply's end.
    ASSERT_EQ(ItemRowCount(), RowCount(stored)) << "every live item, the built-in ones included";
    for (long row = 1; row <= ItemRowCount(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(_wtoi(CellText(D::COL_ID, row).GetString()),
                  JsonInt(Cell(stored, static_cast<Json::ArrayIndex>(row - 1), "id")))
            << "in the store's order";
        EXPECT_EQ(U8(CellText(D::COL_STOPPED, row)), "0");
        EXPECT_TRUE(IsButton(D::COL_DELETE, row)) << "built-in rows have their buttons too";
        EXPECT_TRUE(IsButton(D::COL_CHANGE, row));
    }
    // What the stored codes look like in the grid: kind 2 reads 支出 and 1 reads 收入, profit 1 reads
    // 是 and 0 reads 否.
    const struct {
        const char16_t* name;
        int id;
        const char *pinyin, *kind, *profit;
    } mine[] = {{u"房租", rent, "FZ", "支出", "是"}, {u"利息收入", interest, "LXSR", "收入", "否"}};
    for (const auto& item : mine) {
        SCOPED_TRACE(U8(item.name));
        const long row = RowOf(item.name);
        ASSERT_GT(row, 0);
        EXPECT_EQ(_wtoi(CellText(D::COL_ID, row).GetString()), item.id);
        EXPECT_EQ(U8(CellText(D::COL_PINYIN, row)), item.pinyin);
        EXPECT_EQ(U8(CellText(D::COL_KIND, row)), item.kind);
        EXPECT_EQ(U8(CellText(D::COL_PROFIT, row)), item.profit);
        EXPECT_EQ(U8(CellText(D::COL_SYSTEM, row)), "0");
        // White is expected because neither item is built in nor in row 1, which has the highlight
        // after a load.
        EXPECT_EQ(BackOf(D::COL_NAME, row), kWhiteBack);
    }

    // Row 1 is active and highlighted; the other built-in rows are grey across columns 1 to 9.
    EXPECT_EQ(Active(), std::make_pair(D::COL_NAME, 1L));
    EXPECT_EQ(BackOf(D::COL_NAME, 1), kHighlight);
    const long sale = RowOf(u"进货支出");
    // In row 1 the highlight would cover the grey this check looks for.
    ASSERT_GT(sale, 1);
    EXPECT_EQ(U8(CellText(D::COL_SYSTEM, sale)), "1");
    for (long col = D::COL_NAME; col <= D::COL_LAST; ++col)
        EXPECT_EQ(BackOf(col, sale), kGrey) << "column " << col;

    // Below the items: empty rows without buttons, up to the rows that fit.
    const long after = ItemRowCount() + 1;
    EXPECT_TRUE(CellText(D::COL_NAME, after).IsEmpty());
    EXPECT_FALSE(IsButton(D::COL_DELETE, after));
    // With few items the grid has as many rows as the page can show. With more items than that it
    // has one row for each, so its row count alone doesn't tell how many items there are.
    EXPECT_EQ(SSGetMaxRows(grid), dlg->m_nRowsPerPage);
    // After a load the counter stands on the first row below the items, not on the last item.
    EXPECT_EQ(dlg->m_nRowCounter, after);
}

TEST_F(AccTypeListPage, TheKindFilterAsksTheStoreForThatKindAlone)
{
    NewItem(u"房租", 2);
    NewItem(u"利息收入", 1);
    Open();
    const long allRows = ItemRowCount();

    // Each case names one item that must be listed and one that must be gone. 全部 comes last, to
    // show that the full list returns after the shorter ones.
    const struct {
        int index;
        const char* name;
        int tye; // 0: no "tye" sent
        const char* kind;
        const char16_t *listed, *left;
    } filters[] = {
        {1, "收入", 1, "收入", u"利息收入", u"房租"},
        {2, "支出", 2, "支出", u"房租", u"利息收入"},
        {0, "全部", 0, nullptr, u"房租", nullptr},
    };
    for (const auto& f : filters) {
        SCOPED_TRACE(f.name);
        recorder->Clear();
        Filter(f.index);
        // One query for each choice: the page asks the store again and does not merely hide rows
        // it already has.
        ASSERT_EQ(Sent(), std::vector<std::string>{"project.q"});
        const Json::Value request = recorder->Request("project.q");
        // The pinyin is not among the fields asked for, so the grid's pinyin column can't be
        // copied from this reply.
        EXPECT_EQ(request["flds"].asString(), "id,name,tye,is_profit,is_sys");
        if (f.tye == 0) {
            EXPECT_FALSE(request.isMember("tye")) << "全部 sends no kind";
        } else {
            EXPECT_EQ(request["tye"].asInt(), f.tye);
        }
        EXPECT_GT(RowOf(f.listed), 0);
        if (f.left != nullptr) {
            EXPECT_EQ(RowOf(f.left), 0);
        }
        if (f.kind != nullptr) {
            // The full list has eight rows: six built-in items, three of each kind, and the two
            // added here. A filter leaves 3 + 1 = 4, so rows 5 to 8 must lose their ids, buttons
            // and grey.
            EXPECT_EQ(ItemRowCount(), 4) << "three built-in items of the kind and the shop's own";
            for (long row = 1; row <= ItemRowCount(); ++row)
                EXPECT_EQ(U8(CellText(D::COL_KIND, row)), f.kind) << "row " << row;
            // The rows the longer list had hold nothing of it now.
            for (long row = ItemRowCount() + 1; row <= allRows; ++row) {
                EXPECT_TRUE(CellText(D::COL_ID, row).IsEmpty()) << "row " << row;
                EXPECT_FALSE(IsButton(D::COL_CHANGE, row)) << "row " << row;
                EXPECT_NE(BackOf(D::COL_NAME, row), kGrey) << "row " << row;
            }
        } else {
            EXPECT_EQ(ItemRowCount(), allRows);
        }
        // A new list drops the selection, since the selected item may no longer be in it.
        EXPECT_EQ(dlg->m_nSelectedId, -1);
    }
}

TEST_F(AccTypeListPage, TheHighlightFollowsTheActiveRowAndGivesEachRowItsColoursBack)
{
    NewItem(u"房租", 2);
    Open();
    const long rent = RowOf(u"房租");
    // Rows 1 and 2 must both be built-in ones, because the test expects each of them to turn grey
    // again when it is left.
    ASSERT_GT(rent, 2);

    Click(3, 2);
    EXPECT_EQ(BackOf(D::COL_NAME, 2), kHighlight);
    EXPECT_EQ(BackOf(D::COL_LAST, 2), kHighlight);
    EXPECT_EQ(BackOf(D::COL_NAME, 1), kGrey) << "the built-in row left is grey again";

    Click(D::COL_NAME, rent);
    EXPECT_EQ(BackOf(D::COL_NAME, rent), kHighlight);
    EXPECT_EQ(BackOf(D::COL_NAME, 2), kGrey);

    // A click on a button column without a press parks the active cell on the row header.
    Click(D::COL_CHANGE, 2);
    EXPECT_EQ(Active(), std::make_pair(0L, 2L));
    EXPECT_EQ(BackOf(D::COL_NAME, 2), kHighlight);
    // The row left is one of the shop's own, so it goes back to white. Putting grey back on every
    // row would pass the checks before this one but not here.
    EXPECT_EQ(BackOf(D::COL_NAME, rent), kWhiteBack);

    // A sort moves the rows with their colours: each takes its own look again.
    SSSortRows(grid, D::COL_NAME, TRUE);
    // The test sorts the grid by a direct call and then sends the page the grid's message itself;
    // the colours are checked only after both steps.
    dlg->SendMessage(SSM_SORTED, D::IDC_GRID, 0);
    // The active row is read after the sort, so the test makes no assumption about where the sort
    // leaves it.
    const long activeRow = Active().second;
    for (long row = 1; row <= ItemRowCount(); ++row) {
        // The order of the choice matters: an active built-in row is highlighted, not grey.
        const COLORREF want =
            row == activeRow ? kHighlight : (CellText(D::COL_SYSTEM, row) == u"1" ? kGrey : kWhiteBack);
        EXPECT_EQ(BackOf(D::COL_NAME, row), want) << "row " << row;
    }
}

TEST_F(AccTypeListPage, ArrowsWrapInTheGridAndOtherKeysAreEaten)
{
    Open();
    ::SetFocus(grid);
    // The arrows move rows only while the focus is in the grid, so the rest of the test depends on
    // this.
    ASSERT_TRUE(pagesteps::FocusInGrid(grid));
    const long last = SSGetMaxRows(grid);
    // The wrap goes to the grid's last row and not to the last item; with a full grid the two
    // would be the same row and the test could not tell them apart.
    ASSERT_GT(last, ItemRowCount()) << "the last row is an empty one below the items";

    SSSetActiveCell(grid, 3, 1);
    // The cell was set by code, so the highlight is brought to row 1 by hand. The checks after the
    // Up key need it there to see it leave.
    dlg->HighlightActiveRow();
    EXPECT_TRUE(KeyDown(VK_UP));
    EXPECT_EQ(Active(), std::make_pair(3L, last)) << "Up from row 1: the grid's last row";
    EXPECT_EQ(BackOf(D::COL_NAME, last), kHighlight);
    EXPECT_EQ(BackOf(D::COL_NAME, 1), kGrey);
    EXPECT_TRUE(KeyDown(VK_DOWN));
    EXPECT_EQ(Active(), std::make_pair(3L, 1L)) << "Down from the last row: row 1";
    // An empty row goes back to white when it is left, just as an item of the shop's own does.
    EXPECT_EQ(BackOf(D::COL_NAME, last), kWhiteBack);
    EXPECT_TRUE(KeyDown(VK_DOWN));
    EXPECT_EQ(Active(), std::make_pair(3L, 2L));

    // Any key hides the balloon; Escape and a stray Enter go nowhere.
    dlg->ShowRowBalloon(u"提示");
    ASSERT_FALSE(Balloon().IsEmpty());
    recorder->Clear();
    EXPECT_TRUE(KeyDown(VK_ESCAPE));
    EXPECT_TRUE(Balloon().IsEmpty());
    // True means the key was taken, and the checks after it show that it had no effect: no request
    // and no panel.
    EXPECT_TRUE(KeyDown(VK_RETURN));
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(dlg->m_bPanelOpen);

    // Enter on 新增项目 opens a new item; the arrows outside the grid move no row.
    dlg->m_btnAdd.SetFocus();
    EXPECT_TRUE(KeyDown(VK_RETURN));
    EXPECT_TRUE(dlg->m_bPanelOpen);
    EXPECT_EQ(::GetFocus(), dlg->m_edName.GetSafeHwnd());
    // The focus is in the name field now, so the same Down key that moved a row before must leave
    // the active cell alone.
    const auto before = Active();
    KeyDown(VK_DOWN);
    EXPECT_EQ(Active(), before);
}

TEST_F(AccTypeListPage, TheLayoutWithAndWithoutThePanel)
{
    Open(1000, 700);
    EXPECT_EQ(Placed(D::IDC_CAPTION), CRect(15, 5, 118, 30));
    EXPECT_EQ(U8(ItemText(D::IDC_CAPTION)), "收支项目");
    EXPECT_EQ(Placed(D::IDC_ADD), CRect(10, 45, 90, 70));
    EXPECT_TRUE(Visible(D::IDC_ADD));
    // Closed: the grid 10 below the toolbar, as many rows as fit, the kind list beside it.
    EXPECT_EQ(dlg->m_nRowsPerPage, 25);
    // The height is 25 rows of 23 pixels and 26 more, 601 in all, so the grid ends at 681. The
    // kind list has the same top and bottom and ends at 105, where the grid begins.
    EXPECT_EQ(Placed(D::IDC_GRID), CRect(105, 80, 1000, 80 + 25 * 23 + 26));
    EXPECT_EQ(Placed(D::IDC_KIND_FILTER), CRect(0, 80, 105, 80 + 25 * 23 + 26));
    for (int id : {D::IDC_NAME, D::IDC_KIND, D::IDC_KIND_DROP, D::IDC_PROFIT, D::IDC_SAVE, D::IDC_CLOSE_PANEL,
                   D::IDC_NAME_LABEL, D::IDC_KIND_LABEL})
        EXPECT_FALSE(Visible(id)) << id;
    // Shares of the width less 16: the name takes the rest, the hidden columns nothing.
    const int share = 1000 - 105 - 16;
    EXPECT_EQ(SSGetColWidthInPixels(grid, D::COL_KIND), static_cast<int>(share * 0.2));
    EXPECT_EQ(SSGetColWidthInPixels(grid, D::COL_PROFIT), static_cast<int>(share * 0.15));
    // These columns have no width but still hold values: the id and the built-in mark are read
    // from them by row.
    for (long col : {D::COL_PINYIN, D::COL_STOPPED, D::COL_ID, D::COL_SYSTEM})
        EXPECT_EQ(SSGetColWidthInPixels(grid, col), 0) << col;
    EXPECT_GT(SSGetColWidthInPixels(grid, D::COL_NAME), SSGetColWidthInPixels(grid, D::COL_KIND));

    Click(D::IDC_ADD);
    EXPECT_TRUE(dlg->m_bPanelShown);
    // The kind field and its drop button touch at 833 and look like one control. The drop button
    // and the close button both end at 858, so moving one edge means moving the other.
    const struct {
        int id;
        CRect at;
    } panel[] = {
        {D::IDC_NAME_LABEL, CRect(10, 90, 110, 114)}, {D::IDC_NAME, CRect(110, 90, 520, 114)},
        {D::IDC_PROFIT, CRect(530, 97, 700, 121)},    {D::IDC_KIND_LABEL, CRect(710, 90, 783, 114)},
        {D::IDC_KIND, CRect(783, 90, 833, 114)},      {D::IDC_KIND_DROP, CRect(833, 90, 858, 114)},
        {D::IDC_SAVE, CRect(728, 124, 788, 149)},     {D::IDC_CLOSE_PANEL, CRect(798, 124, 858, 149)},
    };
    for (const auto& control : panel) {
        SCOPED_TRACE(control.id);
        EXPECT_TRUE(Visible(control.id));
        EXPECT_EQ(Placed(control.id), control.at);
    }
    // 22 fit; one more, since that is above 17 and below the 25 rows the grid had.
    EXPECT_EQ(dlg->m_nRowsPerPage, 23);
    // The grid starts 10 below the panel's buttons, which end at 149. Its height is 23 * 23 + 26 =
    // 555, so it ends at 714.
    EXPECT_EQ(Placed(D::IDC_GRID), CRect(105, 159, 1000, 159 + 23 * 23 + 26));

    Click(D::IDC_CLOSE_PANEL);
    EXPECT_FALSE(dlg->m_bPanelOpen);
    EXPECT_FALSE(dlg->m_bPanelShown);
    EXPECT_FALSE(Visible(D::IDC_NAME));
    // Closing the panel gives its space back, and the grid's top returns from 159 to 80.
    EXPECT_EQ(Placed(D::IDC_GRID).top, 80);
}

TEST_F(AccTypeListPage, ManyItemsGrowTheGridAndHideTheDrawnBar)
{
    Open(1000, 700);
    // Only the six built-in items are listed, far fewer than the 25 rows that fit.
    EXPECT_TRUE(Visible(D::IDC_BAR)) << "every item fits: the drawn bar stands in for the scroll bar";
    EXPECT_EQ(Placed(D::IDC_BAR).right, Placed(D::IDC_GRID).right);
    EXPECT_EQ(Placed(D::IDC_BAR_DOWN).bottom, Placed(D::IDC_GRID).bottom);

    // The kinds alternate between 1 and 2, and the names run from 项目00 to 项目23, two digits each,
    // so the last one added is easy to find in the last row.
    for (int i = 0; i < 24; ++i) {
        CString name;
        name.Format(u"项目%02d", i);
        NewItem(name, 1 + i % 2);
    }
    // The items were added behind the page's back; choosing 全部 again loads them.
    Filter(0);
    const long items = ItemRowCount();
    // Six built-in items and the 24 new ones. That is more than the 25 rows that fit, so the grid
    // grows to 30 rows and has to scroll.
    ASSERT_EQ(items, 30);
    EXPECT_EQ(SSGetMaxRows(grid), 30);
    EXPECT_FALSE(Visible(D::IDC_BAR));
    EXPECT_EQ(U8(CellText(D::COL_NAME, 30)), "项目23");

    // A smaller page: fewer rows shown, every item kept.
    dlg->MoveWindow(0, 0, 1000, 400);
    Settle();
    EXPECT_LT(dlg->m_nRowsPerPage, 17);
    // A smaller page changes how many rows are in view, not how many the grid has. Cutting the
    // grid to the new count would lose the items at the end.
    EXPECT_EQ(SSGetMaxRows(grid), 30);
    EXPECT_EQ(U8(CellText(D::COL_NAME, 30)), "项目23");
}

TEST_F(AccTypeListPage, ThePageIsPictured)
{
    NewItem(u"房租", 2);
    NewItem(u"利息收入", 1, 0);
    Open(1000, 600);
    // The panel is opened and a name typed, so that one picture shows the list, the toolbar and
    // the edit fields together.
    Click(D::IDC_ADD);
    Type(D::IDC_NAME, u"办公用品");
    // The test passes when the picture can be saved; how it looks is not compared with anything
    // here.
    EXPECT_TRUE(SaveShot(dlg->m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("acc-type-list-page")));
}

} // namespace
} // namespace oxa::test
