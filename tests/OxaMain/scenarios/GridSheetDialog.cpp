// The grid scenario's product sheet: its template, the fill from the data
// service and the handlers it counts.
#include "GridSheetDialog.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"

#include <platform/kits/Grid.h>

#include <algorithm>
#include <map>

namespace oxa::scenario {
namespace {

// These sizes are pixels, and the rectangles run left, top, right, bottom: the grid is 552 - 12 =
// 540 wide and the panel 744 - 561 = 183. The gap between them, 552 to 561, takes the splitter
// bar, which OnInitDialog creates 5 wide at 554 to 559. Move one edge and the others have to
// follow.
constexpr int kWidth = 756;
constexpr int kHeight = 484;
constexpr RECT kGridRect{12, 76, 552, 440};
constexpr RECT kPanelRect{561, 76, 744, 440};
constexpr int kSplitterLeft = 554;
constexpr COLORREF kText = RGB(60, 60, 60);

// The shares of the columns; the name column takes the rest.
constexpr double kShares[CGridSheetDlg::kColCount] = {0.07, -1, 0.17, 0.09, 0.14, 0.10, 0.08};

// Template positions are dialog units; the sheet is laid out in pixels.
platform::DialogItem Item(int id, const char16_t* cls, const char16_t* text, DWORD style, int x, int y, int w, int h)
{
    // Four horizontal units span 6 pixels and eight vertical units span 13, and the added half
    // divisor rounds to the nearest unit. A width of 100 gives 403 / 6 = 67 units and a height of
    // 22 gives 182 / 13 = 14. The rounding holds for positions and sizes that are not negative.
    auto ux = [](int px) { return (px * 4 + 3) / 6; };
    auto uy = [](int px) { return (px * 8 + 6) / 13; };
    return {id, cls, text, style | WS_VISIBLE, 0, ux(x), uy(y), ux(w), uy(h)};
}

platform::DialogTemplate SheetTemplate()
{
    using D = CGridSheetDlg;
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP;
    // The same conversion as in Item, so 756 becomes 504 units and 484 becomes 298. The three
    // places must keep the same ratios or the controls drift away from the frame.
    dialog.cx = (kWidth * 4 + 3) / 6;
    dialog.cy = (kHeight * 8 + 6) / 13;
    dialog.caption = u"商品表格";
    const int y = 44;
    // The labels carry -1 because no code looks them up. The splitter has no item here; it is
    // created at run time with its own id.
    dialog.items = {
        Item(-1, u"Static", u"期间", SS_LEFT, 12, y + 4, 30, 16),
        Item(D::IDC_PERIOD, u"Edit", u"", ES_READONLY | WS_BORDER | WS_TABSTOP, 44, y, 72, 22),
        Item(D::IDC_PERIOD_BUTTON, u"Button", u"▼", BS_PUSHBUTTON | WS_TABSTOP, 118, y, 22, 22),
        Item(D::IDC_START, u"SysDateTimePick32", u"", WS_TABSTOP, 146, y, 100, 22),
        Item(-1, u"Static", u"至", SS_CENTER, 250, y + 4, 16, 16),
        Item(D::IDC_END, u"SysDateTimePick32", u"", WS_TABSTOP, 268, y, 100, 22),
        Item(-1, u"Static", u"单位", SS_LEFT, 380, y + 4, 30, 16),
        Item(D::IDC_UNIT, u"Edit", u"", WS_BORDER | WS_TABSTOP, 412, y, 96, 22),
        Item(D::IDC_UNIT_BUTTON, u"Button", u"▼", BS_PUSHBUTTON | WS_TABSTOP, 510, y, 22, 22),
        Item(-1, u"Static", u"标记", SS_LEFT, 544, y + 4, 30, 16),
        Item(D::IDC_COLOR, u"Button", u"", BS_OWNERDRAW | WS_TABSTOP, 576, y, 40, 22),
        Item(D::IDC_GRID, SS_CLASSNAME, u"", WS_BORDER | WS_TABSTOP, kGridRect.left, kGridRect.top,
             kGridRect.right - kGridRect.left, kGridRect.bottom - kGridRect.top),
        Item(D::IDC_PANEL, u"Edit", u"明细", ES_MULTILINE | ES_READONLY | WS_BORDER, kPanelRect.left, kPanelRect.top,
             kPanelRect.right - kPanelRect.left, kPanelRect.bottom - kPanelRect.top),
        Item(IDCANCEL, u"Button", u"关闭", BS_PUSHBUTTON | WS_TABSTOP, 664, 448, 80, 26),
    };
    return dialog;
}

// Built during static initialisation, under the same IDD that the constructor hands to CBaseDlg.
const platform::DialogTemplateRegistrar g_sheetTemplate(CGridSheetDlg::IDD, SheetTemplate());

// Holds one reply row between parsing and the grid. The id serves only to order the rows and is
// not written to a cell.
struct Product {
    int id = 0;
    CString name, code, unit;
    double price = 0;
};

// A reply's rows by its field names, so the order of the fields does not matter.
std::vector<std::map<std::string, const Json::Value*>> Rows(const Json::Value& reply)
{
    // Fields ["id","name"] with the row [7,"A"] give one map, id to 7 and name to "A". The maps
    // point at the JSON values instead of copying them, so the reply must outlive the result; both
    // callers keep it in a local for that long.
    std::vector<std::map<std::string, const Json::Value*>> rows;
    const Json::Value& fields = JsonMember(reply, "flds");
    const Json::Value& values = JsonMember(reply, "rows");
    if (!fields.isArray() || !values.isArray())
        return rows;
    for (const Json::Value& row : values) {
        std::map<std::string, const Json::Value*> named;
        // Stops at the shorter of the two lists, so a short row simply lacks its last names. A row
        // that is not an array still yields an empty map, which keeps one entry per reply row.
        for (Json::ArrayIndex i = 0; i < fields.size() && row.isArray() && i < row.size(); ++i)
            named[fields[i].asString()] = &row[i];
        rows.push_back(std::move(named));
    }
    return rows;
}

const Json::Value& Field(const std::map<std::string, const Json::Value*>& row, const char* name)
{
    // Static, so the reference handed back for a missing name stays valid after the return. A
    // missing field therefore reads just like a JSON null.
    static const Json::Value none;
    const auto it = row.find(name);
    return it == row.end() ? none : *it->second;
}

CRect RectInParent(CWnd& wnd)
{
    CRect rect;
    wnd.GetWindowRect(&rect);
    // GetWindowRect answers in screen coordinates while MoveWindow on a child expects the parent's
    // client coordinates, hence the conversion.
    wnd.GetParent()->ScreenToClient(&rect);
    return rect;
}

} // namespace

// The grid reports in two ways: edits, clicks and sorts come as messages of their own, which are
// not filtered by control id, while the button and check cells come as command notifications bound
// to IDC_GRID.
BEGIN_MESSAGE_MAP(CGridSheetDlg, CBaseDlg)
ON_MESSAGE(SSM_EDITCHANGE, &CGridSheetDlg::OnGridEditChange)
ON_MESSAGE(SSM_CLICK, &CGridSheetDlg::OnGridClick)
ON_MESSAGE(SSM_SORTED, &CGridSheetDlg::OnGridSorted)
ON_MESSAGE(1500, &CGridSheetDlg::OnChoiceWritten)
ON_CONTROL(SSN_BUTTONCLICKED, CGridSheetDlg::IDC_GRID, &CGridSheetDlg::OnDetailPressed)
ON_CONTROL(SSN_CHECKCHANGED, CGridSheetDlg::IDC_GRID, &CGridSheetDlg::OnPickChanged)
ON_BN_CLICKED(CGridSheetDlg::IDC_PERIOD_BUTTON, &CGridSheetDlg::OnPeriodButton)
ON_BN_CLICKED(CGridSheetDlg::IDC_UNIT_BUTTON, &CGridSheetDlg::OnUnitButton)
ON_BN_CLICKED(CGridSheetDlg::IDC_COLOR, &CGridSheetDlg::OnColorChosen)
ON_NOTIFY(kSplitterMoved, CGridSheetDlg::IDC_SPLITTER, &CGridSheetDlg::OnSplitterMoved)
END_MESSAGE_MAP()

CGridSheetDlg::CGridSheetDlg(CWnd* pParent) : CBaseDlg(IDD, pParent), m_periodPopup(this), m_unitPopup(this)
{
    m_colorPicker.SetColor(RGB(255, 255, 255)); // no window yet: nothing is posted
}

void CGridSheetDlg::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COLOR, m_colorPicker);
}

// The order matters: the grid handle is needed by each later grid call, and the columns are set up
// before the rows are typed and filled. The units are only stored here; the list shows them when
// its button is pressed.
BOOL CGridSheetDlg::OnInitDialog()
{
    CBaseDlg::OnInitDialog();
    m_hGrid = ::GetDlgItem(m_hWnd, IDC_GRID);
    m_periodPopup.Create(CDateListDlg::IDD, this);
    m_unitPopup.Create(CListBoxDlg::IDD, this);
    m_splitter.CreateBar(WS_CHILD | WS_VISIBLE,
                         CRect(kSplitterLeft, kGridRect.top, kSplitterLeft + 5, kGridRect.bottom), this, IDC_SPLITTER);
    // The limits come to 312 and 644, which leaves roughly 300 pixels for the grid at one end and
    // 100 for the panel at the other.
    m_splitter.SetDragRange(kGridRect.left + 300, kPanelRect.right - 100);
    SetUpGrid();
    FillGrid();
    LoadUnits();
    return TRUE;
}

void CGridSheetDlg::SetUpGrid()
{
    CUtils::SetGridStandardLook(m_hGrid, TRUE, FALSE);
    // Column 0 holds the row numbers and is not part of the maximum, so seven columns are set as
    // 6. The header loop below still runs from 0 to 6.
    SSSetMaxCols(m_hGrid, kColCount - 1);
    const char16_t* headers[kColCount] = {u"行号", u"商品名称", u"编码", u"单位", u"零售价", u"操作", u"选择"};
    for (long col = 0; col < kColCount; ++col)
        SSSetData(m_hGrid, col, 0, headers[col]);
    SSSetUserColAction(m_hGrid, 1);
    SSSetColUserSortIndicator(m_hGrid, kColName, 1);
    LayOutColumns();
}

void CGridSheetDlg::LayOutColumns()
{
    CRect grid;
    ::GetClientRect(m_hGrid, &grid);
    // The fixed shares add up to 0.65. With a client width of 500 they take 325 pixels and the
    // name column gets the remaining 175.
    CUtils::SetColumnWidthsByShare(m_hGrid, grid.Width(), kColCount, kShares);
}

// The products in the order they were entered, so that a sort by name has work to do.
void CGridSheetDlg::FillGrid()
{
    Json::Value reply;
    // On failure the grid keeps its headers, and neither the row count nor the spare rows are set.
    if (!CMVGetJsonData().QueryProducts(0, CString(), u"id,name,code,unit,sale_prc", reply))
        return;
    std::vector<Product> products;
    for (const auto& row : Rows(reply)) {
        Product p;
        p.id = JsonInt(Field(row, "id"));
        p.name = JsonText(Field(row, "name"));
        p.code = JsonText(Field(row, "code"));
        p.unit = JsonText(Field(row, "unit"));
        p.price = JsonReal(Field(row, "sale_prc"));
        products.push_back(p);
    }
    std::sort(products.begin(), products.end(), [](const Product& a, const Product& b) { return a.id < b.id; });

    const long count = static_cast<long>(products.size());
    // Text and price types cover all these rows, buttons and check boxes only the products. With 5
    // products, rows 1 to 8 can be typed in and rows 1 to 5 have a button; with none, three empty
    // rows remain.
    const long rows = count + kSpareRows;
    SSSetMaxRows(m_hGrid, rows);
    // One buffer serves every column: the inner call fills it before the outer call applies it to
    // the range, so each pair must stay together.
    SS_CELLTYPE type;
    SSSetCellTypeRange(m_hGrid, kColName, 1, kColName, rows, SSSetTypeEdit(m_hGrid, &type, 73, 40));
    SSSetCellTypeRange(m_hGrid, kColCode, 1, kColCode, rows, SSSetTypeStaticText(m_hGrid, &type, 73));
    SSSetCellTypeRange(m_hGrid, kColUnit, 1, kColUnit, rows, SSSetTypeStaticText(m_hGrid, &type, 76));
    SSSetCellTypeRange(m_hGrid, kColPrice, 1, kColPrice, rows,
                       SSSetTypeFloat(m_hGrid, &type, 0x10C20000, 2, 0, 99999.99, u'.', u',', TRUE));
    // Without products the range would run from row 1 to row 0.
    if (count > 0) {
        SSSetCellTypeRange(m_hGrid, kColDetail, 1, kColDetail, count,
                           SSSetTypeButton(m_hGrid, &type, SSB_PUSH, u"明细", RGB(245, 248, 255), RGB(150, 170, 200),
                                           RGB(150, 170, 200), RGB(255, 255, 255), RGB(0, 0, 165)));
        SSSetCellTypeRange(m_hGrid, kColPick, 1, kColPick, count, SSSetTypeCheckBox(m_hGrid, &type));
    }
    for (long row = 1; row <= rows; ++row) {
        CString number;
        number.Format(u"%ld", row);
        SSSetData(m_hGrid, kColNumber, row, number);
    }
    // Products count from 0 but row 0 is the header, so product i lands in row i + 1.
    for (long i = 0; i < count; ++i) {
        const Product& p = products[static_cast<std::size_t>(i)];
        SSSetData(m_hGrid, kColName, i + 1, p.name);
        SSSetData(m_hGrid, kColCode, i + 1, p.code);
        SSSetData(m_hGrid, kColUnit, i + 1, p.unit);
        SSSetFloat(m_hGrid, kColPrice, i + 1, p.price);
        SSSetData(m_hGrid, kColPick, i + 1, u"0");
    }
}

void CGridSheetDlg::LoadUnits()
{
    Json::Value reply;
    if (!CMVGetJsonData().QueryUnits(u"id,name", CString(), reply))
        return;
    // Appends in the reply's order, relying on the single call from OnInitDialog. If the query
    // fails the list stays empty.
    for (const auto& row : Rows(reply))
        m_units.push_back({JsonInt(Field(row, "id")), JsonText(Field(row, "name"))});
}

LRESULT CGridSheetDlg::OnGridEditChange(WPARAM, LPARAM)
{
    ++m_counts.editChanges;
    return 0;
}

LRESULT CGridSheetDlg::OnGridClick(WPARAM, LPARAM)
{
    ++m_counts.cellClicks;
    return 0;
}

LRESULT CGridSheetDlg::OnGridSorted(WPARAM, LPARAM)
{
    ++m_counts.sorts;
    return 0;
}

LRESULT CGridSheetDlg::OnChoiceWritten(WPARAM, LPARAM lParam)
{
    // The first message for an id creates its entry at zero, so two messages with lParam 1006
    // leave a count of 2 under IDC_UNIT.
    ++m_counts.choicesWritten[static_cast<int>(lParam)];
    return 0;
}

// The active cell is the pressed one: its row's product goes to the side panel.
void CGridSheetDlg::OnDetailPressed()
{
    // Counted before the name is checked, so a press on a row without a name still counts while
    // the panel keeps its earlier text.
    ++m_counts.detailPresses;
    long col = 0, row = 0;
    SSGetActiveCell(m_hGrid, &col, &row);
    const CString name = CUtils::GetCellText(m_hGrid, kColName, row);
    if (name.IsEmpty())
        return;
    SetDlgItemText(IDC_PANEL, u"商品：" + name + u"\r\n编码：" + CUtils::GetCellText(m_hGrid, kColCode, row) +
                                  u"\r\n零售价：" + CUtils::GetCellNumberText(m_hGrid, kColPrice, row));
}

void CGridSheetDlg::OnPickChanged()
{
    ++m_counts.pickChanges;
}

void CGridSheetDlg::OnPeriodButton()
{
    m_periodPopup.ShowDropDown(::GetDlgItem(m_hWnd, IDC_PERIOD), ::GetDlgItem(m_hWnd, IDC_START),
                               ::GetDlgItem(m_hWnd, IDC_END), this, 0);
}

void CGridSheetDlg::OnUnitButton()
{
    m_unitPopup.ShowListPopup(::GetDlgItem(m_hWnd, IDC_UNIT), m_units, 1, 1);
}

// The chosen colour marks the active row.
void CGridSheetDlg::OnColorChosen()
{
    ++m_counts.colours;
    long col = 0, row = 0;
    // Row 0 is the header and also the starting value, so without an active row nothing is
    // coloured, though the choice has been counted.
    if (SSGetActiveCell(m_hGrid, &col, &row) && row > 0)
        CUtils::SetGridRowColor(m_hGrid, row, m_colorPicker.GetColor(), kText);
    ::InvalidateRect(m_hGrid, nullptr, FALSE);
}

// The grid's right edge and the panel's left edge follow the bar; the name column takes the change.
void CGridSheetDlg::OnSplitterMoved(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The cast relies on the message map, which routes only the splitter's own notification here.
    // A positive delta widens the grid and narrows the panel.
    const int delta = reinterpret_cast<SplitterNotify*>(pNMHDR)->delta;
    ++m_counts.splitterMoves;
    m_counts.lastDelta = delta;
    CWnd* grid = GetDlgItem(IDC_GRID);
    CWnd* panel = GetDlgItem(IDC_PANEL);
    CRect gridRect = RectInParent(*grid);
    CRect panelRect = RectInParent(*panel);
    // Both edges shift by the same amount, so the gap for the bar keeps its width: a delta of 20
    // takes 552 to 572 and 561 to 581.
    gridRect.right += delta;
    panelRect.left += delta;
    grid->MoveWindow(&gridRect, TRUE);
    panel->MoveWindow(&panelRect, TRUE);
    // Must follow the moves, because the widths are worked out from the grid's current client
    // area.
    LayOutColumns();
    *pResult = 0;
}

} // namespace oxa::scenario
