// The library import picker: its layout in client pixels, "全选" over the filled
// rows, the category choice, the highlight, and 确定(&O) with and without ticked
// rows. The program never fills the picker: the rows come from the rig.
#include "LibraryDialogsRig.h"
#include "ModalScript.h"
#include "WindowShots.h"

#include <gtest/gtest.h>

#include <functional>

namespace oxa::test {
namespace {

using namespace library;
using Z = CZgProdInportDlg;

// The 13 empty cells under three filled rows of a column.
const std::string kUnfilled = "|||||||||||||";
// Three cells and thirteen make the grid's 16 rows, each cell followed by a bar. This string must
// stay below kUnfilled, since strings at this scope are built in the order they are written.
const std::string kEmptyColumn = "|||" + kUnfilled;

// The fields follow grid columns 1 to 6: code, name, unit, category, ticked, ID. The third row's
// tick is empty rather than 0, so both forms of "not ticked" are covered.
const std::vector<Row> kThreeRows = {
    {u"P01", u"矿泉水 550ml", u"瓶", u"饮料", u"0", u"11"},
    {u"P02", u"苏打饼干", u"袋", u"零食", u"0", u"12"},
    {u"P03", u"绿茶", u"瓶", u"饮料", u"", u"13"},
};

// As text, all four edges are compared at once and a failure prints both rectangles.
std::string Rect(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Each box becomes caption/text/icon/buttons and a semicolon, so one comparison also proves how
// many boxes came up. No box gives an empty string.
std::string Boxes()
{
    std::string shown;
    for (const ShownBox& box : ClientHarness::TakeBoxes())
        shown += Utf8(box.caption) + "/" + Utf8(box.text) + "/" + std::to_string(box.iconKind) + "/" +
                 std::to_string(box.buttonMode) + ";";
    return shown;
}

class ZgProdImport : public DialogSuite<ImportRig> {};
TEST_F(ZgProdImport, TheControlsStandWhereTheLayoutPutsThemAndTheGridIsSetUp)
{
    Open();
    CRect client;
    dlg.GetClientRect(&client);
    // Positions are worked out from the client's right and bottom edges, so the table holds for
    // whatever size the dialog opens with. Only the grid has a fixed bottom: 60 + 16 rows of 23 +
    // a heading of 26 = 454.
    const int R = client.right;
    const int B = client.bottom;
    struct Place {
        int id;
        RECT at;
    } const places[] = {
        {Z::IDC_CLOSE_BOX, {R - 39, 0, R, 24}},
        {Z::IDC_TREE, {10, 59, 135, B - 63}},
        {Z::IDC_SELECT_ALL, {R - 58, 40, R - 3, 62}},
        {Z::IDC_GRID, {140, 60, R - 10, 60 + 16 * 23 + 26}},
        {IDCANCEL, {R - 87, B - 35, R - 10, B - 10}},
        {IDOK, {R - 174, B - 35, R - 97, B - 10}},
    };
    for (const Place& place : places)
        EXPECT_EQ(Rect(RectInParent(GetDlgItem(dlg.m_hWnd, place.id))), Rect(place.at)) << "control " << place.id;

    const HWND grid = dlg.Grid();
    EXPECT_EQ(SSGetMaxRows(grid), 16);
    EXPECT_EQ(SSGetMaxCols(grid), 6);
    // Cell takes the column first and then the row; row 0 is the heading row and column 0 holds
    // the row numbers.
    EXPECT_EQ(dlg.Cell(0, 0) + dlg.Cell(1, 0) + dlg.Cell(2, 0) + dlg.Cell(3, 0) + dlg.Cell(4, 0) + dlg.Cell(5, 0) +
                  dlg.Cell(6, 0),
              "行号货品代码品名规格计量单位货品类别选中ID");
    EXPECT_EQ(SSGetRowHeightInPixels(grid, 0), 26);
    for (long row : {1L, 16L})
        EXPECT_EQ(SSGetRowHeightInPixels(grid, row), 23) << "row " << row;
    // Shares of the grid's width less 16; the name takes what the others leave.
    const int usable = (R - 10 - 140) - 16;
    // The -1 marks the name column, which is skipped in the loop and checked after it. The 0 gives
    // the ID column no width, so it is in the grid but not seen.
    const double shares[] = {0.1, 0.15, -1, 0.1, 0.15, 0.08, 0};
    int rest = usable;
    for (long col = 0; col < 7; ++col)
        if (shares[col] >= 0) {
            EXPECT_EQ(SSGetColWidthInPixels(grid, col), static_cast<int>(shares[col] * usable)) << "column " << col;
            // The truncated width is subtracted, so the lost fractions go to the name. With 615
            // usable pixels the others get 61, 92, 61, 92, 49 and 0, which leaves 260.
            rest -= static_cast<int>(shares[col] * usable);
        }
    EXPECT_EQ(SSGetColWidthInPixels(grid, Z::COL_NAME), rest);

    EXPECT_EQ(dlg.Tree().GetCount(), 0u) << "the library gives no categories";
    EXPECT_EQ(dlg.RowCount(), 0);
    EXPECT_EQ(WindowText(dlg.m_hWnd), "行业产品库导入");
    CRgn region;
    // GetWindowRgn copies into a region that must already exist, so an empty one is made first. It
    // answers ERROR for a window that has no region set.
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(dlg.m_hWnd, region), ERROR) << "the frame's corners shape the window";
    // The very corner is cut away while the centre belongs to the window, which tells a shaped
    // frame from a plain rectangle.
    EXPECT_FALSE(region.PtInRegion(0, 0));
    EXPECT_TRUE(region.PtInRegion(client.CenterPoint()));
    EXPECT_TRUE(SaveShot(dlg.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("legacy-products-import")));
}

TEST_F(ZgProdImport, SelectAllWritesOneThenZeroIntoEveryFilledRowOnly)
{
    Open();
    dlg.Fill(kThreeRows);
    // FromHandlePermanent finds only an object already attached to the window and makes no
    // temporary one, so the cast is to the dialog's own button. Null would mean no such object is
    // attached.
    CSkinBtn* box = static_cast<CSkinBtn*>(CWnd::FromHandlePermanent(GetDlgItem(dlg.m_hWnd, Z::IDC_SELECT_ALL)));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetBtnCheck(), 0) << "clear at first";
    Click(dlg.m_hWnd, Z::IDC_SELECT_ALL);
    EXPECT_EQ(box->GetBtnCheck(), 1);
    // The third row started with an empty tick and gets its 1 like the others, while the 13 rows
    // below stay empty.
    EXPECT_EQ(dlg.Column(Z::COL_SELECTED), "1|1|1|" + kUnfilled);
    Click(dlg.m_hWnd, Z::IDC_SELECT_ALL);
    EXPECT_EQ(box->GetBtnCheck(), 0);
    // Clearing writes 0 everywhere, so the third row does not get its empty tick back.
    EXPECT_EQ(dlg.Column(Z::COL_SELECTED), "0|0|0|" + kUnfilled);
    EXPECT_EQ(dlg.Column(Z::COL_CODE), "P01|P02|P03|" + kUnfilled) << "nothing else is written";
}

TEST_F(ZgProdImport, AnotherCategoryClearsSelectAllAndEmptiesTheGridOnRowOne)
{
    Open();
    CTreeCtrl& tree = dlg.Tree();
    // The test adds the categories itself, because the tree is empty after opening.
    const HTREEITEM drinks = tree.InsertItem(u"饮料");
    const HTREEITEM snacks = tree.InsertItem(u"零食");
    tree.SelectItem(drinks);
    EXPECT_EQ(Utf8(dlg.Category()), "饮料");
    dlg.Fill(kThreeRows);
    // The active cell is moved to column 2, row 3, so that finding it on row 1 later proves the
    // category change put it there.
    SSSetActiveCell(dlg.Grid(), 2, 3);
    Click(dlg.m_hWnd, Z::IDC_SELECT_ALL);
    CSkinBtn* box = static_cast<CSkinBtn*>(CWnd::FromHandlePermanent(GetDlgItem(dlg.m_hWnd, Z::IDC_SELECT_ALL)));
    ASSERT_EQ(box->GetBtnCheck(), 1);

    tree.SelectItem(snacks);
    EXPECT_EQ(Utf8(dlg.Category()), "零食");
    EXPECT_EQ(box->GetBtnCheck(), 0);
    // Every column from code to ID is checked, so a refill that left the ticks or the IDs behind
    // would show.
    for (long col = Z::COL_CODE; col <= Z::COL_ID; ++col)
        EXPECT_EQ(dlg.Column(col), kEmptyColumn) << "column " << col;
    long col = 0;
    long row = 0;
    SSGetActiveCell(dlg.Grid(), &col, &row);
    EXPECT_EQ(col, Z::COL_CODE);
    EXPECT_EQ(row, 1);
    COLORREF back = 0;
    COLORREF text = 0;
    // Row 1 is highlighted even though the grid is now empty.
    SSGetColor(dlg.Grid(), Z::COL_CATEGORY, 1, &back, &text);
    EXPECT_EQ(back, Z::kSelectBack);
}

TEST_F(ZgProdImport, TheHighlightFollowsTheActiveRowAndGivesEachRowItsOwnColoursBack)
{
    Open();
    dlg.Fill(kThreeRows);
    const HWND grid = dlg.Grid();
    const COLORREF red = RGB(255, 200, 200);
    // Columns 1 to 6 of row 2 get their own background and text colour, which the highlight has to
    // cover and later restore.
    SSSetColorRange(grid, 1, 2, 6, 2, red, RGB(0, 0, 160));
    // The order matters. Row 2 is highlighted first, hiding its red; moving to row 3 must bring
    // the red back, and moving on to row 1 must leave it alone.
    struct Step {
        long row;
        COLORREF back1, back2, back3;
    } const steps[] = {
        {2, RGB(255, 255, 255), Z::kSelectBack, RGB(255, 255, 255)},
        {3, RGB(255, 255, 255), red, Z::kSelectBack},
        {1, Z::kSelectBack, red, RGB(255, 255, 255)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.row);
        SSSetActiveCell(grid, 1, step.row);
        // The message is sent by hand with the grid's id as its first parameter; the dialog moves
        // the highlight when it handles it.
        dlg.SendMessage(Z::WM_GRID_ACTIVE_CELL, Z::IDC_GRID, 0);
        const COLORREF expected[] = {step.back1, step.back2, step.back3};
        for (long row = 1; row <= 3; ++row) {
            COLORREF back = 0;
            COLORREF text = 0;
            SSGetColor(grid, Z::COL_SELECTED, row, &back, &text);
            EXPECT_EQ(back, expected[row - 1]) << "row " << row;
            // The text colour is compared only while row 2 shows its own red, not while the
            // highlight covers it.
            if (row == 2 && back == red) {
                EXPECT_EQ(text, RGB(0, 0, 160)) << "the row's own text colour too";
            }
        }
    }
}

TEST_F(ZgProdImport, ImportRowAnswersMinusTwoUnlessTheRowIsTicked)
{
    Open();
    dlg.Fill({{u"P01", u"矿泉水", u"瓶", u"饮料", u"1", u"11"},
              {u"P02", u"饼干", u"袋", u"零食", u"0", u"12"},
              {u"P03", u"绿茶", u"瓶", u"饮料", u"", u"13"},
              {u"P04", u"红茶", u"瓶", u"饮料", u"11", u"14"}});
    // Only the exact text 1 counts as ticked. So 0, an empty cell and 11 all give -2, and so does
    // row 5, which was never filled.
    const int expected[] = {0, -2, -2, -2, -2};
    for (long row = 1; row <= 5; ++row)
        EXPECT_EQ(dlg.ImportRow(row), expected[row - 1]) << "row " << row;
    EXPECT_EQ(dlg.Cell(Z::COL_CODE, 1), "P01") << "an import writes nothing";
}

// ---- 确定(&O) inside the modal loop ----

struct Outcome {
    INT_PTR result = 0;
    std::string failure;
    std::string boxes;
    bool openAfterOk = false;
    std::string codes; // the code column after 确定(&O)
};

// Fills the rows, presses 确定(&O), and then 取消(&C): IDCANCEL proves OK kept it open.
Outcome PressOk(const std::vector<Row>& rows, const std::function<void(ImportRig&)>& before = {})
{
    Outcome out;
    // A dialog of its own for each call, not the fixture's, so several cases in one test do not
    // see each other's rows or ticks.
    ImportRig dlg;
    ModalScript script([&dlg] { dlg.EndDialog(IDABORT); });
    script.WaitFor("the picker is up", [&dlg] { return dlg.m_hWnd != nullptr && IsWindowVisible(dlg.m_hWnd); })
        .Do([&] {
            // Filling has to wait until the dialog is up, because DoModal creates the grid.
            dlg.Fill(rows);
            if (before)
                before(dlg);
            Click(dlg.m_hWnd, IDOK);
            // Boxes and codes are read before Cancel, while the grid still shows what OK left in
            // it.
            out.boxes = Boxes();
            out.codes = dlg.Column(Z::COL_CODE);
        })
        .Do([&] {
            out.openAfterOk = IsWindowVisible(dlg.m_hWnd) != FALSE;
            Click(dlg.m_hWnd, IDCANCEL);
        });
    script.Start();
    out.result = dlg.DoModal();
    out.failure = script.Failure();
    return out;
}

TEST_F(ZgProdImport, WithoutATickedRowOkAsksForOneAndKeepsTheRows)
{
    struct Case {
        const char* name;
        std::vector<Row> rows;
        std::string codes;
    } const cases[] = {
        {"no rows", {}, kEmptyColumn},
        {"rows none ticked", kThreeRows, "P01|P02|P03|" + kUnfilled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = PressOk(c.rows);
        EXPECT_EQ(out.failure, "");
        // An empty grid and a grid without ticks get the same message, and exactly one box.
        EXPECT_EQ(out.boxes, "行业产品库导入/请选择要导入的货品！/96/0;");
        EXPECT_TRUE(out.openAfterOk);
        EXPECT_EQ(out.result, IDCANCEL);
        EXPECT_EQ(out.codes, c.codes);
    }
}

TEST_F(ZgProdImport, ATickedRowIsImportedTheGridRefilledAndTheDialogStaysOpen)
{
    // Row 2 ticked by hand, then everything through "全选".
    const std::function<void(ImportRig&)> ticks[] = {
        [](ImportRig& dlg) { SSSetData(dlg.Grid(), Z::COL_SELECTED, 2, u"1"); },
        [](ImportRig& dlg) { Click(dlg.m_hWnd, Z::IDC_SELECT_ALL); },
    };
    for (const auto& tick : ticks) {
        // The tick is made after the rows are filled and before OK, the only point where it can
        // count.
        const Outcome out = PressOk(kThreeRows, tick);
        EXPECT_EQ(out.failure, "");
        // One ticked row or all three, the success box comes up once, not once for each row.
        EXPECT_EQ(out.boxes, "行业产品库导入/数据导入成功！/96/0;");
        // The rows are gone after an import, including those that were not ticked, because the
        // grid is filled anew.
        EXPECT_EQ(out.codes, kEmptyColumn) << "the refill finds no products";
        EXPECT_TRUE(out.openAfterOk);
        EXPECT_EQ(out.result, IDCANCEL);
    }
}

TEST_F(ZgProdImport, TheCloseBoxEndsTheDialogAsCancelDoes)
{
    // The fixture's dialog is run with DoModal here instead of Open, since the test is about the
    // result the loop returns.
    ModalScript script([this] { dlg.EndDialog(IDABORT); });
    script.WaitFor("the picker is up", [this] { return dlg.m_hWnd != nullptr && IsWindowVisible(dlg.m_hWnd); })
        .Do([this] { Click(dlg.m_hWnd, Z::IDC_CLOSE_BOX); });
    script.Start();
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(script.Failure(), "");
}

TEST_F(ZgProdImport, APressOnTheBodyDragsTheWindow)
{
    Open();
    const CRect before = WindowRectOf(dlg.m_hWnd);
    DragBody(dlg.m_hWnd, QPoint(60, 30), 25, 12);
    const CRect after = WindowRectOf(dlg.m_hWnd);
    // Only the shift is compared, so the place where the window first opened does not matter.
    EXPECT_EQ(after.left - before.left, 25);
    EXPECT_EQ(after.top - before.top, 12);
}

} // namespace
} // namespace oxa::test
