// The spreadsheet grid in the running program: a product sheet over the main
// window, filled from the real data service, that a person edits, presses,
// ticks and sorts; then its period popup, unit pick list, colour button and
// splitter, each checked by what it changed.
#include "GridSheetDialog.h"
#include "ScenarioHarness.h"

#include "framework/ColorPalette.h"
#include "framework/Utils.h"

#include <platform/CodePage.h>
#include <platform/GuiThread.h>
#include <platform/kits/Grid.h>
#include <platform/ui/DateTimePicker.h>

#include <QDate>
#include <QRect>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace oxa::scenario {
namespace {

using Sheet = CGridSheetDlg;

const CString kSheetTitle = u"商品表格";
constexpr long kRows = 14 + Sheet::kSpareRows; // twelve demo products and the two added below
constexpr long kNewRow = 15;                   // the first spare row

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(std::u16string_view(text.GetString(), text.GetLength()));
}

// Two products beside the demo store's twelve; the second shows the separator.
void AddProducts(ScenarioHarness& harness)
{
    harness.PrepareStore([](const auto& request) {
        struct Added {
            const char* name;
            const char* code;
            const char* unit;
            double price;
        };
        for (const Added& p : {Added{"鸡蛋 30枚", "6904001", "盒", 1234.5}, Added{"爱心口罩", "6904002", "包", 15}}) {
            Json::Value add;
            add["cmd"] = "product.i";
            add["name"] = p.name;
            add["code"] = p.code;
            add["unit"] = p.unit;
            add["sale_prc"] = p.price;
            const Json::Value added = request(add);
            ASSERT_EQ(added["rst"].asInt(), 1) << added.toStyledString();
        }
    });
}

// The person signs in as 老板 (no password) and opens the sheet over the main
// window; its modal loop runs on the GUI thread, the script goes on.
struct OpenedSheet {
    HWND main = nullptr;
    HWND window = nullptr;
    HWND grid = nullptr;
};

OpenedSheet OpenSheet(Driver& person, std::unique_ptr<Sheet>& sheet)
{
    OpenedSheet opened;
    opened.main = person.SignIn();
    if (opened.main == nullptr)
        return opened;
    person.OnGui([&] { sheet = std::make_unique<Sheet>(CWnd::FromHandle(opened.main)); });
    platform::PostToGuiThread([dlg = sheet.get()] { dlg->DoModal(); });
    opened.window = person.WaitWindow(kSheetTitle);
    EXPECT_NE(opened.window, nullptr) << person.DescribeWindows();
    if (opened.window != nullptr)
        opened.grid = person.Item(opened.window, Sheet::IDC_GRID);
    return opened;
}

void CloseSheetAndProgram(Driver& person, const OpenedSheet& opened)
{
    person.Click(person.Item(opened.window, IDCANCEL));
    EXPECT_TRUE(person.WaitGone(opened.window));
    EXPECT_TRUE(person.ExitByCloseButton(opened.main)) << person.DescribeWindows();
}

Sheet::Counts Heard(Driver& person, const std::unique_ptr<Sheet>& sheet)
{
    Sheet::Counts counts;
    person.OnGui([&] { counts = sheet->Heard(); });
    return counts;
}

CString CellText(Driver& person, HWND grid, long col, long row)
{
    CString text;
    person.OnGui([&] { text = CUtils::GetCellText(grid, col, row); });
    return text;
}

std::vector<std::string> Column(Driver& person, HWND grid, long col)
{
    std::vector<std::string> texts;
    person.OnGui([&] {
        for (long row = 1; row <= SSGetMaxRows(grid); ++row)
            texts.push_back(Utf8(CUtils::GetCellText(grid, col, row)));
    });
    return texts;
}

// Every row as (name, code, unit, price, tick), to see that rows move whole.
using RowTexts = std::tuple<std::string, std::string, std::string, std::string, std::string>;
std::vector<RowTexts> RowsOf(Driver& person, HWND grid)
{
    std::vector<RowTexts> rows;
    person.OnGui([&] {
        auto text = [&](long col, long row) { return Utf8(CUtils::GetCellText(grid, col, row)); };
        for (long row = 1; row <= SSGetMaxRows(grid); ++row)
            rows.emplace_back(text(Sheet::kColName, row), text(Sheet::kColCode, row), text(Sheet::kColUnit, row),
                              text(Sheet::kColPrice, row), text(Sheet::kColPick, row));
    });
    return rows;
}

QPoint CellCentre(Driver& person, HWND grid, long col, long row)
{
    RECT rect{};
    BOOL shown = FALSE;
    person.OnGui([&] { shown = SSGetCellRect(grid, col, row, &rect); });
    EXPECT_TRUE(shown) << "cell " << col << ", " << row << " is not shown";
    return QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// The cell editor, once it is open on the cell and has the focus.
HWND WaitEditor(Driver& person, HWND grid, long col, long row)
{
    HWND editor = nullptr;
    person.WaitFor([&] {
        long activeCol = 0, activeRow = 0;
        SSGetActiveCell(grid, &activeCol, &activeRow);
        editor = ::GetDlgItem(grid, 1);
        return editor != nullptr && ::GetFocus() == editor && activeCol == col && activeRow == row;
    });
    return editor;
}

// A person types into a cell: a click on it, the text, Enter.
void TypeIntoCell(Driver& person, HWND grid, long col, long row, const QString& typed)
{
    person.Click(grid, CellCentre(person, grid, col, row));
    HWND editor = WaitEditor(person, grid, col, row);
    ASSERT_NE(editor, nullptr) << "no editor on cell " << col << ", " << row;
    person.TypeText(editor, typed);
    person.Key(editor, Qt::Key_Return);
}

QRect RectOf(Driver& person, HWND hwnd)
{
    const RECT r = person.Rect(hwnd);
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

const std::vector<std::string> kFilledNames = {
    "矿泉水 550ml",
    "绿茶 500ml",
    "苏打饼干 400g",
    "方便面 五连包",
    "抽纸 三层 130抽",
    "洗衣液 2kg",
    "牙刷 软毛",
    "中性笔 0.5mm 黑",
    "笔记本 A5",
    "订书钉 24/6",
    "可乐 330ml",
    "橙汁 1L",
    "鸡蛋 30枚",
    "爱心口罩",
    "",
    "",
    "",
};

TEST(GridScenario, ProductSheetIsFilledEditedPressedTickedAndSortedByName)
{
    ScenarioHarness harness;
    AddProducts(harness);
    std::unique_ptr<Sheet> sheet; // ends after the program, on this (the GUI) thread
    harness.Run([&](Driver& person) {
        const OpenedSheet opened = OpenSheet(person, sheet);
        ASSERT_NE(opened.grid, nullptr);
        HWND grid = opened.grid;

        // The products in the order they were entered, then the spare rows.
        ASSERT_TRUE(person.WaitFor([&] { return SSGetMaxRows(grid) == kRows; })) << "rows " << SSGetMaxRows(grid);
        EXPECT_EQ(Column(person, grid, Sheet::kColName), kFilledNames);
        // 牙刷 软毛 has no sale price yet in the demo store.
        EXPECT_EQ(Column(person, grid, Sheet::kColPrice),
                  (std::vector<std::string>{"2.00", "3.50", "9.90", "13.50", "4.50", "29.90", "0.00", "2.00", "5.00",
                                            "2.50", "3.00", "8.00", "1,234.50", "15.00", "", "", ""}));
        EXPECT_EQ(Utf8(CellText(person, grid, Sheet::kColCode, 13)), "6904001");
        EXPECT_EQ(Utf8(CellText(person, grid, Sheet::kColUnit, 13)), "盒");
        person.OnGui([&] {
            EXPECT_EQ(Utf8(CUtils::GetCellNumberText(grid, Sheet::kColPrice, 13)), "1234.50");
            EXPECT_EQ(Utf8(CUtils::GetCellText(grid, Sheet::kColNumber, 17)), "17");
            EXPECT_EQ(Utf8(CUtils::GetCellText(grid, Sheet::kColDetail, 0)), "操作");
            // The standard look: white cells with grey text.
            COLORREF back = 0, fore = 0;
            SSGetColor(grid, Sheet::kColName, 4, &back, &fore);
            EXPECT_EQ(back, RGB(255, 255, 255));
            EXPECT_EQ(fore, RGB(60, 60, 60));
            // The shares fill the client width less the scroll bar's room.
            RECT client{};
            ::GetClientRect(grid, &client);
            int widths = 0;
            for (long col = 0; col < Sheet::kColCount; ++col)
                widths += SSGetColWidthInPixels(grid, col);
            EXPECT_EQ(widths, client.right - 16);
        });
        person.Shot(opened.window, QStringLiteral("grid/01-fill"));

        // A new product in the first spare row: a Chinese name through the input
        // method, then a price with a stray letter the number cell refuses.
        TypeIntoCell(person, grid, Sheet::kColName, kNewRow, QStringLiteral("蜜桃 鲜果"));
        EXPECT_TRUE(person.WaitFor([&] { return CUtils::GetCellText(grid, Sheet::kColName, kNewRow) == u"蜜桃 鲜果"; }))
            << Utf8(CellText(person, grid, Sheet::kColName, kNewRow));
        TypeIntoCell(person, grid, Sheet::kColPrice, kNewRow, QStringLiteral("1a2.5"));
        EXPECT_TRUE(person.WaitFor([&] { return CUtils::GetCellText(grid, Sheet::kColPrice, kNewRow) == u"12.50"; }))
            << Utf8(CellText(person, grid, Sheet::kColPrice, kNewRow));
        // Enter moved down and left the empty cell below unchanged: two changes in all.
        EXPECT_EQ(Heard(person, sheet).editChanges, 2);
        person.Shot(opened.window, QStringLiteral("grid/02-edit"));

        // The 明细 button of 绿茶's row acts once and shows the row in the side panel.
        const int clicksBefore = Heard(person, sheet).cellClicks;
        person.Click(grid, CellCentre(person, grid, Sheet::kColDetail, 2));
        EXPECT_TRUE(person.WaitFor([&] { return sheet->Heard().cellClicks == clicksBefore + 1; }));
        EXPECT_EQ(Heard(person, sheet).detailPresses, 1);
        EXPECT_EQ(Utf8(person.Text(person.Item(opened.window, Sheet::IDC_PANEL))),
                  "商品：绿茶 500ml\r\n编码：6901002\r\n零售价：3.50");

        // Tick boxes: twice on 苏打饼干 (on, off again; the second press is on the
        // active cell), once on 矿泉水.
        const long tickRows[] = {3, 3, 1};
        const char* const expected[] = {"1", "0", "1"};
        for (int i = 0; i < 3; ++i) {
            person.Click(grid, CellCentre(person, grid, Sheet::kColPick, tickRows[i]));
            EXPECT_TRUE(person.WaitFor([&] { return sheet->Heard().pickChanges == i + 1; })) << "press " << i;
            EXPECT_EQ(Utf8(CellText(person, grid, Sheet::kColPick, tickRows[i])), expected[i]) << "press " << i;
        }
        EXPECT_EQ(Heard(person, sheet).detailPresses, 1) << "a tick is no button press";

        // A click on the name header sorts by Chinese collation; the row numbers
        // stay, the spare rows stay last and every row moves whole.
        const std::vector<RowTexts> before = RowsOf(person, grid);
        person.Click(grid, CellCentre(person, grid, Sheet::kColName, 0));
        ASSERT_TRUE(person.WaitFor([&] { return sheet->Heard().sorts == 1; }));
        const std::vector<std::string> names = {
            "爱心口罩",      "笔记本 A5",     "橙汁 1L",    "抽纸 三层 130抽", "订书钉 24/6",
            "方便面 五连包", "鸡蛋 30枚",     "可乐 330ml", "矿泉水 550ml",    "绿茶 500ml",
            "蜜桃 鲜果",     "苏打饼干 400g", "洗衣液 2kg", "牙刷 软毛",       "中性笔 0.5mm 黑",
        };
        const std::vector<std::string> spare(Sheet::kSpareRows - 1, "");
        std::vector<std::string> ascending = names;
        ascending.insert(ascending.end(), spare.begin(), spare.end());
        EXPECT_EQ(Column(person, grid, Sheet::kColName), ascending);
        std::vector<std::string> numbers;
        for (int row = 1; row <= kRows; ++row)
            numbers.push_back(std::to_string(row));
        EXPECT_EQ(Column(person, grid, Sheet::kColNumber), numbers);
        std::vector<RowTexts> after = RowsOf(person, grid);
        std::vector<RowTexts> sortedBefore = before;
        std::sort(sortedBefore.begin(), sortedBefore.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, sortedBefore) << "a row lost or mixed its cells";
        person.Shot(opened.window, QStringLiteral("grid/03-sort"));

        // A second click reverses; the spare rows are still last.
        person.Click(grid, CellCentre(person, grid, Sheet::kColName, 0));
        ASSERT_TRUE(person.WaitFor([&] { return sheet->Heard().sorts == 2; }));
        std::vector<std::string> descending(names.rbegin(), names.rend());
        descending.insert(descending.end(), spare.begin(), spare.end());
        EXPECT_EQ(Column(person, grid, Sheet::kColName), descending);

        CloseSheetAndProgram(person, opened);
    });
}

CTime PickerDay(HWND picker)
{
    SYSTEMTIME st{};
    ::SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    return CTime(st.wYear, st.wMonth, st.wDay, 0, 0, 0);
}

std::string Day(const CTime& time)
{
    return Utf8(time.Format(u"%Y-%m-%d"));
}

TEST(GridScenario, PeriodPopupListPopupColourButtonAndSplitterDoWhatThePersonChose)
{
    ScenarioHarness harness;
    std::unique_ptr<Sheet> sheet;
    harness.Run([&](Driver& person) {
        const OpenedSheet opened = OpenSheet(person, sheet);
        ASSERT_NE(opened.grid, nullptr);
        HWND window = opened.window;
        HWND grid = opened.grid;
        ASSERT_TRUE(person.WaitFor([&] { return SSGetMaxRows(grid) == 12 + Sheet::kSpareRows; }));

        // 本月 in the period popup: this month's first day to today in the date controls.
        HWND periodPopup = nullptr;
        HWND periodList = nullptr;
        person.OnGui([&] {
            periodPopup = sheet->m_periodPopup.m_hWnd;
            periodList = sheet->m_periodPopup.m_list.m_hWnd;
        });
        person.Click(person.Item(window, Sheet::IDC_PERIOD_BUTTON));
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(periodPopup) != FALSE; }))
            << person.DescribeWindows();
        person.Shot(window, QStringLiteral("grid/04-date-popup"), {periodPopup});
        QPoint monthRow;
        person.OnGui([&] {
            CRect row;
            sheet->m_periodPopup.m_list.GetItemRect(1, &row, LVIR_BOUNDS);
            monthRow = QPoint(row.left + 20, row.CenterPoint().y);
        });
        const QDate dayBefore = QDate::currentDate();
        person.Click(periodList, monthRow);
        EXPECT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(periodPopup) == FALSE; }));
        const QDate dayAfter = QDate::currentDate();
        EXPECT_EQ(Utf8(person.Text(person.Item(window, Sheet::IDC_PERIOD))), "本月");
        CTime start, end;
        person.OnGui([&] {
            start = PickerDay(::GetDlgItem(window, Sheet::IDC_START));
            end = PickerDay(::GetDlgItem(window, Sheet::IDC_END));
        });
        // Read around the click, so that a midnight between does not fail the test.
        const QDate today = QDate::fromString(QString::fromStdString(Day(end)), Qt::ISODate);
        EXPECT_TRUE(today == dayBefore || today == dayAfter) << Day(end);
        EXPECT_EQ(Day(start), today.toString(QStringLiteral("yyyy-MM-01")).toStdString());
        EXPECT_EQ(Heard(person, sheet).choicesWritten[Sheet::IDC_PERIOD], 1);

        // The unit list: the service's units by pinyin (包, 个, ...); Down and Enter pick the second.
        HWND unitPopup = nullptr;
        std::vector<CListBoxDlg::Record> units;
        person.OnGui([&] {
            unitPopup = sheet->m_unitPopup.m_hWnd;
            units = sheet->Units();
        });
        ASSERT_GE(units.size(), 2u);
        EXPECT_EQ(Utf8(units[0].name), "包");
        EXPECT_EQ(Utf8(units[1].name), "个");
        person.Click(person.Item(window, Sheet::IDC_UNIT_BUTTON));
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(unitPopup) != FALSE; })) << person.DescribeWindows();
        person.Shot(window, QStringLiteral("grid/05-list-popup"), {unitPopup});
        // The popup takes the keyboard: its list has the focus.
        HWND unitList = nullptr;
        person.OnGui([&] { unitList = sheet->m_unitPopup.m_list.m_hWnd; });
        ASSERT_TRUE(person.WaitFor([&] { return ::GetFocus() == unitList; }));
        person.Key(unitList, Qt::Key_Down);
        person.Key(unitList, Qt::Key_Return);
        EXPECT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(unitPopup) == FALSE; }));
        EXPECT_EQ(Utf8(person.Text(person.Item(window, Sheet::IDC_UNIT))), "个");
        EXPECT_EQ(Heard(person, sheet).choicesWritten[Sheet::IDC_UNIT], 1);

        // A colour from the palette marks the active row (绿茶's).
        person.Click(grid, CellCentre(person, grid, Sheet::kColCode, 2));
        ASSERT_TRUE(person.WaitFor([&] {
            long col = 0, row = 0;
            SSGetActiveCell(grid, &col, &row);
            return col == Sheet::kColCode && row == 2;
        }));
        HWND pickerButton = person.Item(window, Sheet::IDC_COLOR);
        person.Click(pickerButton);
        HWND palette = nullptr;
        ASSERT_TRUE(person.WaitFor([&] {
            palette = sheet->m_colorPicker.GetPaletteWindow();
            return sheet->m_colorPicker.IsPaletteOpen() && palette != nullptr && ::IsWindowVisible(palette);
        }));
        // A pale yellow, RGB(255, 255, 153), under which the row's grey text still reads.
        constexpr int kCell = 9 * ColorPaletteLayout::kColumns + 18;
        const QPoint cellPoint(10 * (kCell % ColorPaletteLayout::kColumns) + 5,
                               10 * (kCell / ColorPaletteLayout::kColumns) + 5);
        const COLORREF chosen = ColorPaletteLayout::CellColour(kCell);
        EXPECT_EQ(chosen, RGB(255, 255, 153));
        // The person moves once the palette shows its colours (it reads the pixel under
        // the pointer); the pointer comes in over the cell beside, as a real one would.
        ASSERT_TRUE(person.WaitFor([&] {
            HDC dc = ::GetWindowDC(palette);
            const COLORREF shown = ::GetPixel(dc, cellPoint.x(), cellPoint.y());
            ::ReleaseDC(palette, dc);
            return shown == chosen;
        }));
        person.MoveMouse(palette, cellPoint - QPoint(10, 0));
        person.MoveMouse(palette, cellPoint);
        EXPECT_TRUE(person.WaitFor([&] { return GetColorPaletteView().highlighted == kCell; }));
        person.Shot(window, QStringLiteral("grid/06-color-palette"), {palette});
        person.Click(palette, cellPoint);
        EXPECT_TRUE(person.WaitFor([&] {
            return sheet->Heard().colours == 1 && !sheet->m_colorPicker.IsPaletteOpen();
        })) << "colours "
            << Heard(person, sheet).colours;
        person.OnGui([&] {
            EXPECT_EQ(sheet->m_colorPicker.GetColor(), chosen);
            COLORREF back = 0, fore = 0;
            SSGetColor(grid, Sheet::kColName, 2, &back, &fore);
            EXPECT_EQ(back, chosen);
            SSGetColor(grid, Sheet::kColName, 3, &back, &fore);
            EXPECT_EQ(back, RGB(255, 255, 255)) << "only the active row is marked";
        });

        // The splitter dragged 80 pixels left: the grid narrows, the panel widens,
        // and the name column gives up the width.
        HWND splitter = nullptr;
        person.OnGui([&] { splitter = sheet->m_splitter.m_hWnd; });
        HWND panel = person.Item(window, Sheet::IDC_PANEL);
        const QRect gridBefore = RectOf(person, grid);
        const QRect panelBefore = RectOf(person, panel);
        const QRect barBefore = RectOf(person, splitter);
        const QPoint grip(2, barBefore.height() / 2);
        person.Drag(splitter, grip, grip - QPoint(80, 0));
        ASSERT_TRUE(person.WaitFor([&] { return sheet->Heard().splitterMoves == 1; }));
        EXPECT_EQ(Heard(person, sheet).lastDelta, -80);
        EXPECT_EQ(RectOf(person, splitter), barBefore.translated(-80, 0));
        EXPECT_EQ(RectOf(person, grid), gridBefore.adjusted(0, 0, -80, 0));
        EXPECT_EQ(RectOf(person, panel), panelBefore.adjusted(-80, 0, 0, 0));
        person.OnGui([&] {
            RECT client{};
            ::GetClientRect(grid, &client);
            int widths = 0;
            for (long col = 0; col < Sheet::kColCount; ++col)
                widths += SSGetColWidthInPixels(grid, col);
            EXPECT_EQ(widths, client.right - 16);
        });
        person.Shot(window, QStringLiteral("grid/07-splitter"));

        CloseSheetAndProgram(person, opened);
    });
}

} // namespace
} // namespace oxa::scenario
