// CZgProdInportDlg: the template, the set-up, the category choice, "全选" and the import.
#include "products/ZgProdInportDlg.h"

#include "framework/PageSteps.h"
#include "framework/Utils.h"

#include <MVBLL/ProductsBLL.h>
#include <Widgetry/MessageBox.h>
#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>

#include <platform/kits/Grid.h>
#include <platform/mfc/DialogTemplate.h>

namespace {

using Z = CZgProdInportDlg;

const char16_t* const kCaption = u"行业产品库导入";

// Placed by the paint's layout; the template only names the controls.
platform::DialogTemplate ImportTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 389; // 583 x 419 pixels
    dialog.cy = 258;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_VISIBLE;
    constexpr DWORD kButton = kShown | BS_OWNERDRAW | WS_TABSTOP;
    dialog.items = {
        {Z::IDC_TREE, u"SysTreeView32", u"", kShown | WS_BORDER | WS_TABSTOP, 0, 7, 36, 83, 143},
        {Z::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP, 0, 93, 37, 289, 180},
        // The buttons after the grid: the grid reaches down behind them.
        {Z::IDC_SELECT_ALL, u"BUTTON", u"全选", kButton, 0, 350, 25, 37, 13},
        {IDOK, u"BUTTON", u"确定(&O)", kButton, 0, 264, 236, 51, 15},
        {IDCANCEL, u"BUTTON", u"取消(&C)", kButton, 0, 331, 236, 51, 15},
        {Z::IDC_CLOSE_BOX, u"BUTTON", u"", kButton, 0, 363, 0, 26, 15},
    };
    return dialog;
}

// Built during static initialisation, so the template stands under IDD before the constructor
// hands that number to CDialog.
const platform::DialogTemplateRegistrar g_importTemplate(CZgProdInportDlg::IDD, ImportTemplate());

// Code, name and category sit left; the unit is centred.
void SetTextType(HWND hGrid, SS_CELLTYPE& type)
{
    // Only fills the type; it has no effect on the grid until a caller passes it to SSSetCellType.
    SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER | SSS_ELLIPSIS);
}

} // namespace

// 确定(&O) and 取消(&C) need no entry: CDialog routes IDOK and IDCANCEL to the virtual OnOK and
// OnCancel.
BEGIN_MESSAGE_MAP(CZgProdInportDlg, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_BN_CLICKED(CZgProdInportDlg::IDC_SELECT_ALL, &CZgProdInportDlg::OnSelectAll)
ON_BN_CLICKED(CZgProdInportDlg::IDC_CLOSE_BOX, &CZgProdInportDlg::OnCloseBox)
ON_NOTIFY(TVN_SELCHANGED, CZgProdInportDlg::IDC_TREE, &CZgProdInportDlg::OnSelchangedTree)
ON_MESSAGE(CZgProdInportDlg::WM_GRID_ACTIVE_CELL, &CZgProdInportDlg::OnGridActiveCell)
END_MESSAGE_MAP()

CZgProdInportDlg::CZgProdInportDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CZgProdInportDlg::DoDataExchange(CDataExchange* pDX)
{
    // Binds the tree and the buttons to their members. The grid has no member here; Grid() looks
    // its window up by control number on each use.
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TREE, m_tree);
    DDX_Control(pDX, IDC_SELECT_ALL, m_chkSelectAll);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_CLOSE_BOX, m_btnClose);
}

BOOL CZgProdInportDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, so it must come first: the SetImage, SetFont and
    // ModifyStyle calls below need members that already have their windows.
    CDialog::OnInitDialog();
    m_frame.Load();
    CSkinImageMgr* cache = CSkinImageMgr::GetInstance();
    // Both handles are kept for OnPaint, which leaves a picture out when its handle is null.
    m_hLine = cache->GetItemHandle(u"\\Skin2\\dialog\\bg-line.bmp");
    m_hLogo = cache->GetItemHandle(u"\\Skin2\\frame_logo.bmp");
    SetWindowText(kCaption);

    const CString strSkin = CVantorWTS().GetWorkPath(0) + u"\\Skin2\\";
    const CString strDialog = strSkin + u"dialog\\";
    m_btnOK.SetImage(strDialog + u"btn_h_normal.bmp", strDialog + u"btn_h_on.bmp", strDialog + u"btn_h_press.bmp",
                     strDialog + u"btn_l_normal.bmp", 0);
    m_btnCancel.SetImage(strDialog + u"btn_l_normal.bmp", strDialog + u"btn_l_on.bmp",
                         strDialog + u"btn_l_press.bmp", strDialog + u"btn_l_disable.bmp", 0);
    m_btnClose.SetImage(strDialog + u"btn_close_normal.bmp", strDialog + u"btn_close_on.bmp",
                        strDialog + u"btn_close_press.bmp", strDialog + u"btn_close_disable.bmp", 0);
    m_chkSelectAll.SetCheckBox(strSkin + u"checkbox1a.bmp", strSkin + u"checkbox1a.bmp", strSkin + u"checkbox2a.bmp",
                               strSkin + u"checkbox2a.bmp", 0);

    m_tree.SetFont(popups::ListFont());
    InitGrid();
    m_tree.ModifyStyle(0, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
    CRect client;
    GetClientRect(&client);
    // Comes after InitGrid because Layout also shares the width among the columns, whose number
    // InitGrid sets. OnPaint calls Layout again with the size it paints.
    Layout(client.right, client.bottom);
    return TRUE;
}

void CZgProdInportDlg::InitGrid()
{
    const HWND hGrid = Grid();
    CUtils::SetGridStandardLook(hGrid, TRUE, FALSE);
    SSSetMaxRows(hGrid, kGridRows);
    // COL_COUNT counts the row-number column 0 too, so the highest column is 7 - 1 = 6, which is
    // COL_ID.
    SSSetMaxCols(hGrid, COL_COUNT - 1);
    const char16_t* const headers[COL_COUNT] = {u"行号",     u"货品代码", u"品名规格", u"计量单位",
                                                u"货品类别", u"选中",     u"ID"};
    // Row 0 is the header row; column 0 gets its heading there like the others.
    for (long col = 0; col < COL_COUNT; ++col)
        SSSetData(hGrid, col, 0, headers[col]);
    SSSetRowHeightInPixels(hGrid, SS_ALL, kRowHeight);
    // Set after the height for all rows, so that the header ends with its own 26 pixels and not
    // 23.
    SSSetRowHeightInPixels(hGrid, 0, kHeaderHeight);
    SS_CELLTYPE type;
    SetTextType(hGrid, type);
    // The three left-aligned columns share one type, which is then refilled for the centred unit.
    // The type of COL_SELECTED is set in LoadCategoryProducts.
    for (long col : {static_cast<long>(COL_CODE), static_cast<long>(COL_NAME), static_cast<long>(COL_CATEGORY)})
        SSSetCellType(hGrid, col, SS_ALL, &type);
    SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_CENTER | SSS_ALIGN_VCENTER);
    SSSetCellType(hGrid, COL_UNIT, SS_ALL, &type);
}

// ---- the category and the grid ----

void CZgProdInportDlg::OnSelchangedTree(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // The notification carries the new item; without a header the tree's present selection stands
    // in for it.
    const auto* pTree = reinterpret_cast<const NMTREEVIEW*>(pNMHDR);
    const HTREEITEM hItem = pTree != nullptr ? pTree->itemNew.hItem : m_tree.GetSelectedItem();
    // With no item selected the stored category, the tick of "全选" and the grid stay as they are.
    if (hItem == nullptr)
        return;
    // Kept beyond this call because OnOK loads the same category again after an import.
    m_strCategory = m_tree.GetItemText(hItem);
    // The tick belonged to the rows of the category just left; the grid is emptied next, so it
    // must not stay on.
    m_chkSelectAll.SetBtnCheck(0);
    LoadCategoryProducts(m_strCategory);
}

void CZgProdInportDlg::LoadCategoryProducts(const CString&)
{
    const HWND hGrid = Grid();
    // The range starts at column 1, row 1, so the headings in row 0 and the row numbers in column
    // 0 survive the clearing.
    SSClearDataRange(hGrid, 1, 1, SSGetMaxCols(hGrid), SSGetMaxRows(hGrid));
    SS_CELLTYPE type;
    SetTextType(hGrid, type);
    // The selection column holds plain text, "1" or "0", which OnSelectAll writes and RowSelected
    // reads.
    SSSetCellType(hGrid, COL_SELECTED, SS_ALL, &type);
    const HCURSOR hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    {
        // Where the library's products come from is not defined: none are loaded.
        CProductsBLL products;
    }
    ::SetCursor(hOld);
    // m_nCurrentRow starts at 1, so the active cell goes to the code in the first product row.
    SSSetActiveCell(hGrid, COL_CODE, m_nCurrentRow);
    ::SetFocus(hGrid);
    // Called directly, so the highlight is right on return without waiting for the grid's
    // WM_GRID_ACTIVE_CELL message.
    HighlightActiveRow();
}

void CZgProdInportDlg::HighlightActiveRow()
{
    // The highlighted row and its two saved colours live in members between calls; that is how the
    // row left behind can get its own colours back.
    pagesteps::MoveSavedHighlight(Grid(), m_nHighlightRow, m_crSavedBack, m_crSavedText, kSelectBack, kSelectText);
}

LRESULT CZgProdInportDlg::OnGridActiveCell(WPARAM, LPARAM)
{
    HighlightActiveRow();
    return 0;
}

// ---- "全选" and the import ----

void CZgProdInportDlg::OnSelectAll()
{
    // Must precede GetBtnCheck: the mark for the rows is taken from the button's state after this
    // call.
    m_chkSelectAll.SkinDataUpDate();
    const char16_t* const mark = m_chkSelectAll.GetBtnCheck() == BST_CHECKED ? u"1" : u"0";
    const HWND hGrid = Grid();
    // Runs to m_nRowCount, not to the 16 rows of the grid, so blank rows below the products get no
    // mark. At 0 the loop does nothing.
    for (long row = 1; row <= m_nRowCount; ++row)
        SSSetData(hGrid, COL_SELECTED, row, mark);
}

bool CZgProdInportDlg::RowSelected(long nRow) const
{
    // Compares the exact text: an empty cell counts as not ticked, just as "0" does.
    return CUtils::GetCellText(Grid(), COL_SELECTED, nRow) == u"1";
}

int CZgProdInportDlg::ImportRow(long nRow)
{
    const HWND hGrid = Grid();
    const CString strId = CUtils::GetCellText(hGrid, COL_ID, nRow);
    // The row checks its own tick, so a caller may pass any product row without testing it first.
    if (!RowSelected(nRow))
        return -2;
    const CString strCode = CUtils::GetCellText(hGrid, COL_CODE, nRow);
    const CString strName = CUtils::GetCellText(hGrid, COL_NAME, nRow);
    const CString strUnit = CUtils::GetCellText(hGrid, COL_UNIT, nRow);
    const CString strType = CUtils::GetCellText(hGrid, COL_CATEGORY, nRow);
    // What an import writes is not defined: nothing is written.
    CProductsBLL products;
    return 0;
}

// The dialog stays open: the import can run again for other rows.
void CZgProdInportDlg::OnOK()
{
    const HCURSOR hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    int nSelected = 0;
    // Each product row goes to ImportRow, which turns unticked ones away with -2. nSelected counts
    // the ticks separately and alone decides which message follows.
    for (long row = 1; row <= m_nRowCount; ++row) {
        if (RowSelected(row))
            ++nSelected;
        ImportRow(row);
    }
    ::SetCursor(hOld);
    if (nSelected > 0) {
        ShowMessageBox(kCaption, u"数据导入成功！", 96, 0);
        // Loading the category again empties the cells, ticks included, so the next import starts
        // from a fresh choice.
        LoadCategoryProducts(m_strCategory);
    } else {
        ShowMessageBox(kCaption, u"请选择要导入的货品！", 96, 0);
    }
}

void CZgProdInportDlg::OnCloseBox()
{
    // Ends with the same result as 取消(&C), so the caller can't tell the two apart.
    EndDialog(IDCANCEL);
}
