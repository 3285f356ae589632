// CAccTypeListDlg: the template and the message map, the page's set-up, the
// grid and its load, the row highlight, the grid's events and the balloons.
#include "finance/AccTypeListDlg.h"

#include "client/MVGetJsonData.h"
#include "finance/AccTypeListRules.h"
#include "framework/DateListDlg.h"
#include "framework/DecorativeBar.h"
#include "framework/PageTemplate.h"
#include "framework/PopupSupport.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/SkinImage.h>

#include <platform/kits/Grid.h>
#include <platform/mfc/DialogTemplate.h>

#include <algorithm>

using D = CAccTypeListDlg;
namespace rules = acctypelist;

// Turns window and grid messages into work on a list of income and expense items. OnInitDialog
// binds the controls, sets up the grid and then calls LoadItems, which fills one row per item and
// keeps the item's id and built-in mark in cells that later handlers read back. A double click or
// a button press sets m_nSelectedId from the active row before ChangeItem or DeleteItem runs,
// since both rely on that pair. LoadItems, HighlightActiveRow and OnGridSorted share
// m_nHighlightRow and the saved colours, so a step that repaints or moves rows must reset the
// highlight first.
BEGIN_MESSAGE_MAP(CAccTypeListDlg, CDialog)
// the page (this file)
ON_LBN_SELCHANGE(IDC_KIND_FILTER, &CAccTypeListDlg::OnFilterChange)
ON_MESSAGE(SSM_DBLCLK, &CAccTypeListDlg::OnGridDoubleClick)
ON_MESSAGE(SSM_CLICK, &CAccTypeListDlg::OnGridCellChange)
ON_MESSAGE(SSM_SORTED, &CAccTypeListDlg::OnGridSorted)
ON_CONTROL(SSN_BUTTONCLICKED, IDC_GRID, &CAccTypeListDlg::OnGridButton)
ON_CONTROL(SSN_KILLFOCUS, IDC_GRID, &CAccTypeListDlg::OnGridKillFocus)
ON_WM_LBUTTONUP()
ON_WM_DESTROY()
// the edit panel (AccTypeListDlgEdit.cpp)
ON_BN_CLICKED(IDC_ADD, &CAccTypeListDlg::OnAddItem)
ON_BN_CLICKED(IDC_SAVE, &CAccTypeListDlg::OnSave)
ON_BN_CLICKED(IDC_CLOSE_PANEL, &CAccTypeListDlg::OnClosePanel)
ON_BN_CLICKED(IDC_KIND_DROP, &CAccTypeListDlg::OnKindList)
ON_EN_SETFOCUS(IDC_KIND, &CAccTypeListDlg::OnKindSetFocus)
ON_MESSAGE(popups::kMsgChoiceWritten, &CAccTypeListDlg::OnChoiceWritten)
ON_BN_CLICKED(IDC_PROFIT, &CAccTypeListDlg::OnProfitClicked)
// layout and painting (AccTypeListDlgLayout.cpp)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// A COLORREF keeps red in the low byte and blue in the high one: 0xFFEBE1 is red 0xE1 = 225, green
// 0xEB = 235, blue 0xFF = 255.
constexpr COLORREF kCaptionText = 0x3C3C3C; // RGB(60,60,60)
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBuiltInBack = 0xF0F0F0;   // RGB(240,240,240)
constexpr COLORREF kHighlightBack = 0xFFEBE1; // RGB(225,235,255)
constexpr COLORREF kButtonText = 0x6F5033;    // RGB(51,80,111)

// The index is the grid column, 0 to COL_LAST, so a new column needs its text at the same place
// here. The last two texts are equal because InitItemGrid spans one header cell over both button
// columns.
const char16_t* const kHeaders[] = {u"行号", u"项目名称", u"助记码",   u"项目类别", u"参与利润统计",
                                    u"停用", u"ID",       u"IsSystem", u"操作",     u"操作"};

using pagetemplate::Hidden;
using pagetemplate::Item;
using pagetemplate::kButton;
using pagetemplate::kEdit;
using pagetemplate::kLabel;
using pagetemplate::kShown;

// Every control is placed by the layout; the template makes them. The edit
// panel starts hidden: the page opens without it.
platform::DialogTemplate AccTypeListTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Page();
    dialog.items = {
        Item(D::IDC_CAPTION, u"Button", u"收支项目", kButton),
        Item(D::IDC_ADD, u"Button", u"新增项目(&N)", kButton),
        Item(D::IDC_KIND_FILTER, u"ListBox", u"", kShown | WS_TABSTOP | WS_BORDER | LBS_NOTIFY),
        Item(D::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP),
        Item(D::IDC_BAR_UP, u"Button", u"", kShown | BS_OWNERDRAW),
        Item(D::IDC_BAR, u"Button", u"", kShown | BS_OWNERDRAW),
        Item(D::IDC_BAR_DOWN, u"Button", u"", kShown | BS_OWNERDRAW),
        Item(D::IDC_NAME_LABEL, u"Static", u"项目名称(必填)：", Hidden(kLabel)),
        Item(D::IDC_NAME, u"Edit", u"", Hidden(kEdit)),
        Item(D::IDC_PROFIT, u"Button", u"是否参与利润计算", Hidden(kButton)),
        Item(D::IDC_KIND_LABEL, u"Static", u"项目类别：", Hidden(kLabel)),
        Item(D::IDC_KIND, u"Edit", u"", Hidden(kEdit | ES_READONLY)),
        Item(D::IDC_KIND_DROP, u"Button", u"", Hidden(kButton)),
        Item(D::IDC_SAVE, u"Button", u"保存(&S)", Hidden(kButton)),
        Item(D::IDC_CLOSE_PANEL, u"Button", u"取消(&C)", Hidden(kButton)),
    };
    return dialog;
}

// The constructor runs during static initialisation, so the template function is handed over under
// IDD before the program opens the page.
const platform::DialogTemplateRegistrar g_accTypeListTemplate(CAccTypeListDlg::IDD, AccTypeListTemplate());

} // namespace

CAccTypeListDlg::CAccTypeListDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// The kind list goes with the window (OnDestroy); this only catches a page never shown.
CAccTypeListDlg::~CAccTypeListDlg()
{
    // Deleting a null pointer does nothing, so a page whose kind list was never made passes
    // through here unharmed.
    delete m_pKindList;
}

// The grid has no member bound in DoDataExchange; it is looked up by id on each call. The result
// is null while the page or the grid window does not exist, which is why callers test it.
HWND CAccTypeListDlg::ItemGrid() const
{
    return ::GetDlgItem(m_hWnd, IDC_GRID);
}

void CAccTypeListDlg::DoDataExchange(CDataExchange* pDX)
{
    // The members get their window handles here. Until this has run GetSafeHwnd returns null for
    // them, and OnSize uses that to skip a layout that comes too early.
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CAPTION, m_btnCaption);
    DDX_Control(pDX, IDC_ADD, m_btnAdd);
    DDX_Control(pDX, IDC_KIND_FILTER, m_lstKindFilter);
    DDX_Control(pDX, IDC_BAR_UP, m_btnBarUp);
    DDX_Control(pDX, IDC_BAR, m_btnBar);
    DDX_Control(pDX, IDC_BAR_DOWN, m_btnBarDown);
    DDX_Control(pDX, IDC_NAME_LABEL, m_lblName);
    DDX_Control(pDX, IDC_KIND_LABEL, m_lblKind);
    DDX_Control(pDX, IDC_NAME, m_edName);
    DDX_Control(pDX, IDC_KIND, m_edKind);
    DDX_Control(pDX, IDC_KIND_DROP, m_btnKindDrop);
    DDX_Control(pDX, IDC_PROFIT, m_chkProfit);
    DDX_Control(pDX, IDC_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_CLOSE_PANEL, m_btnClosePanel);
}

BOOL CAccTypeListDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, so it must come before the first use of a control member
    // below.
    CDialog::OnInitDialog();
    m_hTitleSkin = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\childtitle.bmp");
    m_hBandSkin = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\elseoprate.bmp");

    for (const char16_t* kind : {rules::kAllText, rules::kIncomeText, rules::kExpenseText})
        m_lstKindFilter.AddString(kind);
    // Selecting by code sends no LBN_SELCHANGE, so OnFilterChange does not run and the first load
    // is called explicitly at the end.
    m_lstKindFilter.SetCurSel(0);

    // Typing stops at the limit; a paste is cut there by the edit itself.
    m_edName.SetTextLengLimit(rules::kNameLimit);
    m_edName.LimitText(rules::kNameLimit);

    const CString strWork = m_wts.GetWorkPath(0);
    m_btnKindDrop.SetWindowText(u"");
    popups::SetDropArrow(m_btnKindDrop, strWork);
    m_chkProfit.SetCheckSkin(strWork + u"\\Skin2\\login\\ChexBox.bmp", 16, 17);
    SkinDecorativeBar(m_btnBarUp, m_btnBar, m_btnBarDown);

    m_btnCaption.SetFontType(800, 0);
    m_btnCaption.SetColor(kCaptionText, kCaptionText);
    m_btnCaption.SetAlignLeft(TRUE);
    m_btnCaption.SetHoverCursor(static_cast<HICON>(nullptr));

    if (g_pMainDlg != nullptr) {
        for (int id : {IDC_KIND_FILTER, IDC_NAME, IDC_KIND}) {
            if (CWnd* pWnd = GetDlgItem(id))
                pWnd->SetFont(&g_pMainDlg->m_font, TRUE);
        }
    }

    // The order matters: LoadItems needs the columns and cell types set here, and it reads the
    // filter selected above to choose the kind.
    InitItemGrid();
    m_balloon.Create(this, TRUE);
    LoadItems(FilterText());
    return TRUE;
}

// ---- the grid ----

void CAccTypeListDlg::InitItemGrid()
{
    const HWND hGrid = ItemGrid();
    if (hGrid == nullptr)
        return;
    CUtils::SetGridStandardLook(hGrid, TRUE, FALSE);
    SSSetUserResizeRows(hGrid, SS_RESIZE_OFF);
    // Row 0 and column 0 are the grid's headers and are not counted, so the loop below starts at
    // column 0 and runs to COL_LAST inclusive.
    SSSetMaxCols(hGrid, COL_LAST);
    SSSetMaxRows(hGrid, m_nRowsPerPage);
    for (long col = 0; col <= COL_LAST; ++col)
        SSSetData(hGrid, col, 0, kHeaders[col]);
    // Both button columns share one header cell: two columns wide and one row high, starting at
    // COL_DELETE.
    SSAddCellSpan(hGrid, COL_DELETE, 0, 2, 1);
    SSSetRowHeightInPixels(hGrid, SS_ALL, rules::kRowHeight);
    SSSetRowHeightInPixels(hGrid, 0, rules::kHeaderHeight);
    // Column-wide, so rows the grid gains later take it too; the buttons are set per item.
    SS_CELLTYPE type;
    SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER);
    SSSetCellTypeRange(hGrid, COL_NAME, SS_ALL, COL_LAST, SS_ALL, &type);
    SSSetUserColAction(hGrid, 1);
    SSSetColUserSortIndicator(hGrid, COL_NAME, 1);
    // The buttons are no column to sort by.
    SSSetColUserSortable(hGrid, COL_DELETE, FALSE);
    SSSetColUserSortable(hGrid, COL_CHANGE, FALSE);
}

CString CAccTypeListDlg::FilterText() const
{
    CString strText;
    // GetCurSel gives -1 when nothing is selected; the text then stays empty instead of being read
    // from a bad index.
    const int nSel = m_lstKindFilter.GetCurSel();
    if (nSel >= 0)
        m_lstKindFilter.GetText(nSel, strText);
    return strText;
}

void CAccTypeListDlg::LoadItems(const CString& strFilter)
{
    const HWND hGrid = ItemGrid();
    if (GetSafeHwnd() == nullptr || hGrid == nullptr)
        return;
    // The selected id belongs to the rows about to be cleared, so it is dropped before anything
    // can act on it.
    m_nSelectedId = -1;
    long nWasCol = 0;
    long nWasRow = 1;
    // Read before the rows are cleared and resized, so that the same row can be made active again
    // at the end.
    SSGetActiveCell(hGrid, &nWasCol, &nWasRow);
    // No row keeps a value, a button or the grey of an earlier answer.
    const long nOldRows = SSGetMaxRows(hGrid);
    SSClearDataRange(hGrid, COL_NAME, 1, COL_LAST, nOldRows);
    SS_CELLTYPE type;
    SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER);
    SSSetCellTypeRange(hGrid, COL_DELETE, 1, COL_CHANGE, nOldRows, &type);
    SSSetColorRange(hGrid, COL_NAME, 1, COL_LAST, nOldRows, kWhite, kCaptionText);
    // The colours were just reset. With the old row number left in place, HighlightActiveRow would
    // paint its saved colours over a row that now holds something else.
    m_nHighlightRow = 0;
    // The counter stays one ahead of the loaded items: after three items it is 4, and LayoutPage
    // and PlaceGridBar take 4 - 1 = 3 as the item count.
    m_nRowCounter = 1;

    Json::Value reply;
    // A failed request leaves the grid cleared and the counter at 1, so later layouts count no
    // items.
    if (!CMVGetJsonData().QueryProjects(rules::FilterKind(strFilter), rules::kFields, reply))
        return;
    const std::vector<rules::ItemRow> items = rules::ItemRows(reply);

    CSysBLL sys;
    for (const rules::ItemRow& item : items) {
        const long nRow = m_nRowCounter;
        // The grid may have fewer rows than the reply has items, so it grows before the row is
        // written.
        if (nRow > SSGetMaxRows(hGrid))
            SSSetMaxRows(hGrid, nRow);
        // GetFirstPY works on a copy, and the name cell below is filled from the item itself.
        CString strName = item.strName;
        CString strPinyin;
        sys.GetFirstPY(strName, strPinyin);
        CString strId;
        strId.Format(u"%d", item.nId);
        SSSetData(hGrid, COL_NAME, nRow, item.strName);
        SSSetData(hGrid, COL_PINYIN, nRow, strPinyin);
        SSSetData(hGrid, COL_KIND, nRow, item.strKind);
        SSSetData(hGrid, COL_PROFIT, nRow, item.strProfit);
        SSSetData(hGrid, COL_STOPPED, nRow, u"0");
        // The id is kept as text in the row, so it moves with the row in a sort; the button and
        // double click handlers read it from here.
        SSSetData(hGrid, COL_ID, nRow, strId);
        SSSetData(hGrid, COL_SYSTEM, nRow, item.bBuiltIn ? u"1" : u"0");
        // The grey is only a look. Built-in rows get the same two buttons, and ChangeItem and
        // DeleteItem pass the mark in COL_SYSTEM to their refusal rules when one is pressed.
        if (item.bBuiltIn)
            SSSetColorRange(hGrid, COL_NAME, nRow, COL_LAST, nRow, kBuiltInBack, kCaptionText);
        SSSetTypeButton(hGrid, &type, SSB_PUSH | SSB_FLAT, u"删除", kWhite, kWhite, kWhite, kWhite, kButtonText);
        SSSetCellType(hGrid, COL_DELETE, nRow, &type);
        SSSetTypeButton(hGrid, &type, SSB_PUSH | SSB_FLAT, u"修改", kWhite, kWhite, kWhite, kWhite, kButtonText);
        SSSetCellType(hGrid, COL_CHANGE, nRow, &type);
        ++m_nRowCounter;
    }

    const long nItems = static_cast<long>(items.size());
    // The row count is fitted to the page and the items, so rows left over from a longer earlier
    // list do not stay. This must come before the clamp below, which uses the new count.
    SSSetMaxRows(hGrid, rules::GridRowCount(m_nRowsPerPage, nItems));
    PlaceGridBar();

    // The old row is pulled into the new range: row 20 in a grid that now has 17 rows becomes 17.
    // The inner max keeps the upper bound at 1 or more, because std::clamp needs a lower bound
    // that is not above the upper one.
    SSSetActiveCell(hGrid, COL_NAME, std::clamp(nWasRow, 1L, std::max(SSGetMaxRows(hGrid), 1L)));
    ::SetFocus(hGrid);
    HighlightActiveRow();
}

// ---- the row highlight ----

bool CAccTypeListDlg::RowIsBuiltIn(long nRow) const
{
    // The mark is read from the row itself and not from the load order, so it still holds after a
    // sort. A row without an item has no 1 in this cell and counts as not built in.
    return CUtils::GetCellText(ItemGrid(), COL_SYSTEM, nRow) == u"1";
}

void CAccTypeListDlg::PaintRowLook(long nRow)
{
    const HWND hGrid = ItemGrid();
    // Row 0 is the header and keeps its own colours; rows past the end are ignored.
    if (nRow < 1 || nRow > SSGetMaxRows(hGrid))
        return;
    const COLORREF crBack = RowIsBuiltIn(nRow) ? kBuiltInBack : kWhite;
    SSSetColorRange(hGrid, COL_NAME, nRow, COL_LAST, nRow, crBack, kCaptionText);
}

// The row left gets its saved colours back, the active row the highlight.
void CAccTypeListDlg::HighlightActiveRow(bool bKeepBalloon)
{
    const HWND hGrid = ItemGrid();
    if (hGrid == nullptr)
        return;
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    if (!bKeepBalloon)
        HideBalloon();
    // The active cell is moved off a button column to column 0 of the same row, and m_nActiveCol
    // records that 0.
    if (nCol == COL_DELETE || nCol == COL_CHANGE) {
        nCol = 0;
        SSSetActiveCell(hGrid, 0, nRow);
    }
    // The row highlighted before may be gone if the grid has shrunk since, so its number is
    // checked before the colours go back.
    if (m_nHighlightRow >= 1 && m_nHighlightRow <= SSGetMaxRows(hGrid))
        SSSetColorRange(hGrid, COL_NAME, m_nHighlightRow, COL_LAST, m_nHighlightRow, m_crSavedBack, m_crSavedText);
    m_nActiveCol = nCol;
    m_nActiveRow = nRow;
    // With the header or no row active there is nothing to highlight, and 0 stops the next call
    // from restoring a row.
    if (nRow < 1) {
        m_nHighlightRow = 0;
        return;
    }
    // This must follow the restore above. When the same row is active again, it has its own
    // colours back by now; read earlier, the highlight would be saved as the row's colour and
    // never go away.
    SSGetColor(hGrid, COL_NAME, nRow, &m_crSavedBack, &m_crSavedText);
    SSSetColorRange(hGrid, COL_NAME, nRow, COL_LAST, nRow, kHighlightBack, kCaptionText);
    m_nHighlightRow = nRow;
}

// A sort moved the rows with their colours: each row takes its own look again.
LRESULT CAccTypeListDlg::OnGridSorted(WPARAM, LPARAM)
{
    const HWND hGrid = ItemGrid();
    const long nRows = SSGetMaxRows(hGrid);
    for (long row = 1; row <= nRows; ++row)
        PaintRowLook(row);
    // The saved colours belong to a row number from before the sort. Clearing it keeps
    // HighlightActiveRow from painting them on the item that now stands there.
    m_nHighlightRow = 0;
    HighlightActiveRow();
    return 0;
}

// ---- the grid's events ----

void CAccTypeListDlg::OnFilterChange()
{
    LoadItems(FilterText());
}

LRESULT CAccTypeListDlg::OnGridDoubleClick(WPARAM, LPARAM)
{
    const HWND hGrid = ItemGrid();
    if (hGrid == nullptr)
        return 0;
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    // The id cell of the active row decides the action: open the item for a change, start a new
    // one, or do nothing.
    const CString strId = CUtils::GetCellText(hGrid, COL_ID, nRow);
    const rules::DoubleClick action = rules::DoubleClickAction(strId);
    if (action == rules::DoubleClick::Nothing)
        return 0;
    if (action == rules::DoubleClick::Change) {
        // Set before ChangeItem, which checks this id and copies it into m_nPanelId.
        m_nSelectedId = rules::SelectedIdOfCell(strId);
        ChangeItem();
        return 0;
    }
    // An empty row: a new item, for an operator who may add one.
    m_nSelectedId = 0;
    if (g_pMainDlg != nullptr && g_pMainDlg->CheckRight(u"1401"))
        NewItem();
    return 0;
}

LRESULT CAccTypeListDlg::OnGridCellChange(WPARAM, LPARAM lParam)
{
    // The click that ends a button press: its step's balloon stays.
    const auto* pAt = reinterpret_cast<const SS_CELLCOORD*>(lParam);
    // OnGridButton recorded the pressed cell. After a press at column 8, row 3, a click reported
    // at 8, 3 ends that press, while one at 8, 4 is a new click and hides the balloon. A null
    // lParam counts as a new click.
    const bool bPressEnd = pAt != nullptr && pAt->col == m_nPressedCol && pAt->row == m_nPressedRow;
    // The record serves one click; a second click on the same cell hides the balloon.
    m_nPressedCol = 0;
    m_nPressedRow = 0;
    HighlightActiveRow(bPressEnd);
    return 0;
}

void CAccTypeListDlg::OnGridButton()
{
    const HWND hGrid = ItemGrid();
    if (hGrid == nullptr)
        return;
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    if (nRow < 1 || (nCol != COL_DELETE && nCol != COL_CHANGE))
        return;
    // Recorded before the step runs, because the step may raise a balloon that OnGridCellChange
    // has to recognise and keep.
    m_nPressedCol = nCol;
    m_nPressedRow = nRow;
    m_nActiveRow = nRow;
    m_nSelectedId = rules::SelectedIdOfCell(CUtils::GetCellText(hGrid, COL_ID, nRow));
    if (nCol == COL_DELETE)
        DeleteItem();
    else
        ChangeItem();
    // The step can show a message box, and messages handled meanwhile may destroy the page. The
    // local handle is tested before the grid is used again.
    if (!::IsWindow(hGrid))
        return;
    // The row the step left active (a delete moves it one up).
    SSGetActiveCell(hGrid, &nCol, &nRow);
    // Column 0 takes the active cell off the button while the row stays as the step left it.
    SSSetActiveCell(hGrid, 0, nRow);
}

void CAccTypeListDlg::OnGridKillFocus()
{
    HideBalloon();
}

// ---- the balloons ----

void CAccTypeListDlg::HideBalloon()
{
    // The balloon window exists only after Create in OnInitDialog, and the load and layout paths
    // can call this without knowing whether it does.
    if (m_balloon.GetSafeHwnd() != nullptr)
        m_balloon.HideTooltip();
}

// At column 1 of the active row: 20 px in from its left edge, 10 px above its bottom.
void CAccTypeListDlg::ShowRowBalloon(const CString& strText)
{
    const HWND hGrid = ItemGrid();
    if (hGrid == nullptr || m_balloon.GetSafeHwnd() == nullptr)
        return;
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    RECT cell{};
    // The rectangle is in the grid's client coordinates: a cell with left 40 and bottom 60 gives
    // the point 60, 50, which is then turned into screen coordinates.
    if (!SSGetCellRect(hGrid, COL_NAME, nRow, &cell)) {
        // A row scrolled out of view: under the header.
        ::GetClientRect(hGrid, &cell);
        cell.bottom = cell.top + rules::kHeaderHeight + rules::kRowHeight;
    }
    POINT pt{cell.left + 20, cell.bottom - 10};
    ::ClientToScreen(hGrid, &pt);
    m_balloon.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 3000);
    m_balloon.SetCallbackHyperlink(m_hWnd, 0);
    m_balloon.ShowHelpTooltip(&pt, strText);
}

// At a field: 10 px in from its left edge, 10 px above its bottom.
void CAccTypeListDlg::ShowFieldBalloon(const CString& strText, int nFieldId)
{
    CWnd* pField = GetDlgItem(nFieldId);
    if (pField == nullptr || m_balloon.GetSafeHwnd() == nullptr)
        return;
    // GetWindowRect already answers in screen coordinates, so no conversion follows: left 400 and
    // bottom 324 give 410, 314.
    CRect rc;
    pField->GetWindowRect(&rc);
    POINT pt{rc.left + 10, rc.bottom - 10};
    m_balloon.ShowHelpTooltip(&pt, strText);
}

// ---- the mouse, the end ----

void CAccTypeListDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    HideBalloon();
    CDialog::OnLButtonUp(nFlags, point);
}

void CAccTypeListDlg::OnDestroy()
{
    CDialog::OnDestroy();
    popups::FreeMade(m_pKindList);
}
