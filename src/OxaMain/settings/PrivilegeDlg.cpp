// CPrivilegeDlg: the window — template, set-up, layout, the header and the
// operator list. The tree's rules and the save are in PrivilegeTree.cpp.
#include "settings/PrivilegeDlg.h"
#include "framework/DecorativeBar.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "settings/OperatorDialogSupport.h"
#include "host/MainHost.h"

#include <Widgetry/SkinImage.h>
#include <Widgetry/SkinSubWindow.h>
#include <Widgetry/VantorWTS.h>

#include <platform/kits/Grid.h>

#include <algorithm>

namespace {

using D = CPrivilegeDlg;

constexpr int kListWidth = 168;
constexpr int kRowHeight = 23;
// Serves twice: as the least number of grid rows, and in LayoutBar as the limit up to which the
// bar pictures are shown.
constexpr int kMinRows = 15;
constexpr int kTop = 40;        // below the caption
constexpr int kTreeTop = 100;   // below the header and the two buttons
constexpr int kBottom = 46;     // the save and cancel row
constexpr int kBarWidth = 15;
constexpr int kBarEnd = 18;
constexpr COLORREF kFrameGrey = RGB(178, 178, 178);
constexpr COLORREF kAdminText = RGB(0, 0, 255);
constexpr COLORREF kHighlight = RGB(146, 186, 48);

// Column 0 holds the row headers, so the data columns run from 1 to COL_COUNT - 1. COL_ADMIN and
// COL_ID carry values that OnOperatorSelected reads back.
enum Column { COL_NUMBER, COL_NAME, COL_TYPE, COL_STOP, COL_ADMIN, COL_ID, COL_COUNT };

// The places given here last until OnInitDialog calls Layout, which sets them again in pixels.
platform::DialogTemplate PrivilegeTemplate()
{
    platform::DialogTemplate dialog;
    // WS_CLIPCHILDREN keeps the painting of the window off the grid, the tree and the buttons.
    dialog.style = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 400; // 600 x 460 pixels
    dialog.cy = 307;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kButton = kShown | BS_PUSHBUTTON | WS_TABSTOP;
    constexpr DWORD kBar = kShown | BS_OWNERDRAW;
    dialog.items = {
        {D::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP, 0, 7, 27, 112, 250},
        {D::IDC_BAR_UP, u"BUTTON", u"", kBar, 0, 109, 27, 10, 12},
        {D::IDC_BAR, u"BUTTON", u"", kBar, 0, 109, 39, 10, 226},
        {D::IDC_BAR_DOWN, u"BUTTON", u"", kBar, 0, 109, 265, 10, 12},
        {D::IDC_SELECT_ALL, u"BUTTON", u"全选", kButton, 0, 127, 46, 40, 14},
        {D::IDC_EXPAND_ALL, u"BUTTON", u"展开", kButton, 0, 173, 46, 40, 14},
        {D::IDC_TREE, WC_TREEVIEWW, u"",
         kShown | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_CHECKBOXES |
             TVS_SHOWSELALWAYS,
         0, 127, 66, 266, 206},
        {D::IDC_SAVE, u"BUTTON", u"保  存", kButton, 0, 280, 283, 53, 16},
        {D::IDC_CANCEL, u"BUTTON", u"取  消", kButton, 0, 340, 283, 53, 16},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_privilegeTemplate(CPrivilegeDlg::IDD, PrivilegeTemplate());

// The column comes before the row, as in the grid's own calls.
CString Cell(HWND hGrid, long col, long row)
{
    return CUtils::GetCellText(hGrid, col, row);
}

} // namespace

BEGIN_MESSAGE_MAP(CPrivilegeDlg, CDialog)
ON_MESSAGE(WM_SKINPAINT, &CPrivilegeDlg::OnSkinPaint)
ON_WM_CLOSE()
ON_BN_CLICKED(CPrivilegeDlg::IDC_SELECT_ALL, &CPrivilegeDlg::OnSelectAll)
ON_BN_CLICKED(CPrivilegeDlg::IDC_EXPAND_ALL, &CPrivilegeDlg::OnExpandAll)
ON_BN_CLICKED(CPrivilegeDlg::IDC_SAVE, &CPrivilegeDlg::SavePrivileges)
ON_BN_CLICKED(CPrivilegeDlg::IDC_CANCEL, &CPrivilegeDlg::OnCancelButton)
ON_NOTIFY(NM_CLICK, CPrivilegeDlg::IDC_TREE, &CPrivilegeDlg::OnTreeClick)
ON_MESSAGE(CPrivilegeDlg::WM_GRID_CLICK, &CPrivilegeDlg::OnGridClick)
END_MESSAGE_MAP()

CPrivilegeDlg::CPrivilegeDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CPrivilegeDlg::~CPrivilegeDlg() = default;

// The grid is a plain window without a member here; Grid() finds it by its id.
void CPrivilegeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TREE, m_tree);
    DDX_Control(pDX, IDC_SELECT_ALL, m_btnSelectAll);
    DDX_Control(pDX, IDC_EXPAND_ALL, m_btnExpandAll);
    DDX_Control(pDX, IDC_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_CANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_BAR_UP, m_btnBarUp);
    DDX_Control(pDX, IDC_BAR, m_btnBar);
    DDX_Control(pDX, IDC_BAR_DOWN, m_btnBarDown);
}

HWND CPrivilegeDlg::Grid() const
{
    return ::GetDlgItem(m_hWnd, IDC_GRID);
}

// The order matters: the grid gets its columns before Layout sizes them, and the tree gets its
// state pictures before LoadOperators fills it. LoadOperators comes last because it selects an
// operator and so loads that operator's tree.
BOOL CPrivilegeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(u"权限设置");
    SetupGrid();
    if (CFont* font = operators::ScreenFont())
        m_tree.SetFont(font);
    LoadStatePictures();
    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 0);
    SkinDecorativeBar(m_btnBarUp, m_btnBar, m_btnBarDown);
    Layout();
    LoadOperators();
    // FALSE keeps the focus that LoadOperators gave to the grid.
    return FALSE;
}

void CPrivilegeDlg::SetupGrid()
{
    const HWND hGrid = Grid();
    CUtils::SetGridStandardLook(hGrid, FALSE, FALSE);
    SSSetSelColor(hGrid, kHighlight, RGB(0, 0, 0)); // the selected operator's row
    // The header column is not counted: six columns in the enum make a maximum of 5.
    SSSetMaxCols(hGrid, COL_COUNT - 1);
    SSSetMaxRows(hGrid, kMinRows);
    const char16_t* const headers[COL_COUNT] = {u"行号", u"用户", u"操作员类型", u"停用", u"IsAdmin", u"ID"};
    // Row 0 is the header row, and the loop includes column 0.
    for (long col = 0; col < COL_COUNT; ++col)
        SSSetData(hGrid, col, 0, headers[col]);
    SSSetUserResizeCols(hGrid, SS_RESIZE_OFF);
    SSSetUserResizeRows(hGrid, SS_RESIZE_OFF);
}

// The list on the left, 168 wide, with as many 23-pixel rows as fit; the tree fills the rest.
void CPrivilegeDlg::Layout()
{
    CRect client;
    GetClientRect(&client);
    const int listBottom = client.bottom - kBottom;
    // One row height is taken off for the header. A client height of 460 gives a list bottom of
    // 414 and (414 - 40 - 23) / 23 = 15 rows; a very low window still counts as 1.
    m_nVisibleRows = std::max((listBottom - kTop - kRowHeight) / kRowHeight, 1);
    const HWND hGrid = Grid();
    // Never fewer rows than there are operators, so a new layout cuts none of them off.
    const long nRows = std::max<long>({m_nVisibleRows, kMinRows, m_nOperatorRows});
    SSSetMaxRows(hGrid, nRows);
    // Starts at 0 so that the header row gets the same height.
    for (long row = 0; row <= nRows; ++row)
        SSSetRowHeightInPixels(hGrid, row, kRowHeight);
    ::MoveWindow(hGrid, 10, kTop, kListWidth, listBottom - kTop, TRUE);
    // The name column alone has a share other than 0; the other columns still hold their data.
    const double shares[COL_COUNT] = {0, -1, 0, 0, 0, 0};
    CUtils::SetColumnWidthsByShare(hGrid, kListWidth, COL_COUNT, shares);
    // 10 + 168 + 12 puts the tree at 190. In a client area 600 wide it is then 600 - 10 - 190 =
    // 400 wide.
    const int left = 10 + kListWidth + 12;
    m_btnSelectAll.MoveWindow(left, kTreeTop - 30, 60, 24);
    m_btnExpandAll.MoveWindow(left + 70, kTreeTop - 30, 60, 24);
    m_tree.MoveWindow(left, kTreeTop, client.right - 10 - left, listBottom - kTreeTop);
    m_btnSave.MoveWindow(client.right - 180, client.bottom - 36, 80, 26);
    m_btnCancel.MoveWindow(client.right - 90, client.bottom - 36, 80, 26);
    // Last, because the bar is placed by the grid's new rectangle.
    LayoutBar();
}

// While every operator fits, three pictures stand in for the grid's scroll bar.
void CPrivilegeDlg::LayoutBar()
{
    CRect grid;
    ::GetWindowRect(Grid(), &grid);
    // GetWindowRect gives screen coordinates, while MoveWindow on a child expects those of the
    // parent.
    ScreenToClient(&grid);
    // The three parts cover the grid's right edge from top to bottom. With the grid from 40 to 414
    // they take 40 to 58, 58 to 396 and 396 to 414.
    const int left = grid.right - kBarWidth;
    m_btnBarUp.MoveWindow(CRect(left, grid.top, grid.right, grid.top + kBarEnd), TRUE);
    m_btnBar.MoveWindow(CRect(left, grid.top + kBarEnd, grid.right, grid.bottom - kBarEnd), TRUE);
    m_btnBarDown.MoveWindow(CRect(left, grid.bottom - kBarEnd, grid.right, grid.bottom), TRUE);
    // 15 operators still show the pictures; from 16 on they are hidden and leave the edge to the
    // grid's own scroll bar.
    const int nShow = m_nOperatorRows <= kMinRows ? SW_SHOW : SW_HIDE;
    for (CSkinBtn* part : {&m_btnBarUp, &m_btnBar, &m_btnBarDown}) {
        part->ShowWindow(nShow);
        // The parts overlap the grid, which is their sibling, so they have to be raised above it
        // to be seen.
        if (nShow == SW_SHOW)
            part->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// Three 13-pixel pictures in one 39 x 13 strip (none, unchecked, checked), white transparent.
void CPrivilegeDlg::LoadStatePictures()
{
    // The strip is drawn in memory and then cut into the image list. A tree view uses no state
    // picture 0, which is why the first 13 pixels stay blank; 1 is unchecked and 2 is checked.
    CClientDC screen(this);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap strip;
    strip.CreateCompatibleBitmap(&screen, 39, 13);
    CBitmap* old = dc.SelectObject(&strip);
    dc.FillSolidRect(0, 0, 39, 13, RGB(255, 255, 255));
    // Draws a frame for both states, at x 13 and x 26.
    for (int picture = 1; picture <= 2; ++picture) {
        CBrush frame(RGB(28, 81, 128));
        CRect box(picture * 13, 0, picture * 13 + 13, 13);
        dc.FrameRect(&box, &frame);
    }
    // The check picture covers the second frame; if it cannot be loaded, the frame remains.
    if (CSkinImage* check = CSkinImageMgr::GetInstance()->GetImage(u"\\Skin2\\tree_check.bmp"))
        check->BitBlt(dc.GetSafeHdc(), 26, 0, 13, 13, 0, 0);
    // The bitmap has to leave the device context before the image list can take it.
    dc.SelectObject(old);
    m_stateImages.Create(13, 13, ILC_COLOR24 | ILC_MASK, 3, 1);
    m_stateImages.Add(&strip, RGB(255, 255, 255));
    // The tree refers to the list without owning it, so the list is a member and not a local.
    m_tree.SetImageList(&m_stateImages, TVSIL_STATE);
}

// ---- painting ----

// The skinned frame paints the background and the caption, then asks for the content.
LRESULT CPrivilegeDlg::OnSkinPaint(WPARAM wParam, LPARAM)
{
    CDC dc;
    // The device context belongs to the skinned frame and is only borrowed here.
    if (!dc.Attach(reinterpret_cast<HDC>(wParam)))
        return 0;
    PaintHeader(dc);
    CRect grid;
    ::GetWindowRect(Grid(), &grid);
    ScreenToClient(&grid);
    // One pixel larger on each side, so the grey line runs around the grid and not under it.
    grid.InflateRect(1, 1);
    CBrush grey(kFrameGrey);
    dc.FrameRect(&grid, &grey);
    // Without this the destructor of dc would delete the frame's device context.
    dc.Detach();
    return 0;
}

// "<name>的权限设置" with the name in bold and cut to fit, then the legend.
void CPrivilegeDlg::PaintHeader(CDC& dc)
{
    CRect tree;
    m_tree.GetWindowRect(&tree);
    ScreenToClient(&tree);
    const int left = tree.left;
    const int top = kTop;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    CFont* normal = operators::ScreenFont();
    // Falls back to the normal font when there is no bold one. Both can be null, and then the font
    // already in dc is used.
    CFont* bold = g_pMainDlg != nullptr && g_pMainDlg->m_fontBold.GetSafeHandle() ? &g_pMainDlg->m_fontBold : normal;
    CFont* old = bold ? dc.SelectObject(bold) : nullptr;
    const CString strSuffix = u"的权限设置";
    // Measured while the bold font is selected, to know how much room the name has to leave.
    const int suffixWidth = dc.GetTextExtent(strSuffix).cx;
    CRect name(left, top, std::max(left, static_cast<int>(tree.right) - suffixWidth - 4), top + 20);
    CString strName = m_strUserName;
    // DT_CALCRECT draws nothing; it shrinks the rectangle to the width of the name. DT_NOPREFIX
    // keeps an "&" in a name from becoming an underline.
    dc.DrawText(strName, &name, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_CALCRECT);
    // With the tree from 190 to 590 and a suffix 70 wide, the limit is 590 - 70 - 4 = 516. A name
    // 60 wide ends at 250 and the suffix follows there; a longer one is cut with an ellipsis at
    // 516.
    name.right = std::min(name.right, static_cast<LONG>(tree.right - suffixWidth - 4));
    // The measuring changed the height as well; DT_VCENTER needs the full 20 pixels so that name
    // and suffix line up.
    name.bottom = top + 20;
    dc.DrawText(strName, &name, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (normal)
        dc.SelectObject(normal);
    CRect suffix(name.right, top, tree.right, top + 20);
    dc.DrawText(strSuffix, &suffix, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

    // The legend: "打" [checked box] "表示获得权限", right of the two buttons.
    CRect expand;
    m_btnExpandAll.GetWindowRect(&expand);
    ScreenToClient(&expand);
    // x moves on after each piece of the legend, so the pieces follow one another whatever the
    // font.
    int x = expand.right + 20;
    const int y = expand.top;
    const CString strHit = u"打";
    dc.TextOut(x, y + 5, strHit);
    x += dc.GetTextExtent(strHit).cx + 2;
    if (CSkinImage* check = CSkinImageMgr::GetInstance()->GetImage(u"\\Skin2\\tree_check.bmp"))
        check->BitBlt(dc.GetSafeHdc(), x, y + 5);
    // The 13 pixels of the picture and a gap of 2, left free even when the picture is missing.
    x += 15;
    dc.TextOut(x, y + 5, CString(u"表示获得权限"));
    // The frame's device context goes back with the font it came with.
    if (old)
        dc.SelectObject(old);
}

// ---- keys and closing ----

BOOL CPrivilegeDlg::PreTranslateMessage(MSG* pMsg)
{
    // Escape does not close the window, and Enter saves only from the save button while it is
    // enabled. Both are swallowed otherwise, so the dialog manager never sees them.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        if (pMsg->wParam == VK_RETURN && ::GetFocus() == m_btnSave.m_hWnd && m_btnSave.IsWindowEnabled())
            SavePrivileges();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// Saves nothing: check marks changed since the last save are dropped.
void CPrivilegeDlg::OnCancelButton()
{
    EndDialog(IDCANCEL);
}

void CPrivilegeDlg::OnClose()
{
    EndDialog(IDCANCEL);
}

// ---- the operator list ----

void CPrivilegeDlg::LoadOperators()
{
    const HWND hGrid = Grid();
    // Clears texts and colours of all rows, so no row of a longer former list stays behind.
    SSClearDataRange(hGrid, 1, 1, COL_COUNT - 1, SSGetMaxRows(hGrid));
    SSSetColorRange(hGrid, 1, 1, COL_COUNT - 1, SSGetMaxRows(hGrid), RGB(255, 255, 255), RGB(0, 0, 0));
    // Both are reset before the request, so a failure leaves an empty list. m_strUserName is kept,
    // because it decides below which row is selected again.
    m_nOperatorRows = 0;
    m_nSelectedRow = 0;
    Json::Value reply;
    if (!CMVGetJsonData().QueryUserList(u"", reply)) {
        LayoutBar();
        return;
    }
    // The columns are looked up by field name and do not depend on the order of the reply.
    const CString fields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
    const int idAt = CMVGetJsonData::GetFieldIndex(fields, u"id");
    const int usrAt = CMVGetJsonData::GetFieldIndex(fields, u"usr");
    const int mgrAt = CMVGetJsonData::GetFieldIndex(fields, u"is_mgr");
    const int stopAt = CMVGetJsonData::GetFieldIndex(fields, u"is_stop");
    const Json::Value& rows = JsonMember(reply, "rows");
    // A missing cell becomes a null value, so an incomplete row is still listed.
    const auto cell = [](const Json::Value& row, int index) -> Json::Value {
        return row.isArray() && index >= 0 && index < static_cast<int>(row.size()) ? row[index] : Json::Value();
    };
    long selected = 0;
    if (rows.isArray()) {
        const long count = static_cast<long>(rows.size());
        // The grid grows when needed and is not shrunk here: 20 operators in a grid of 15 rows
        // make 20, and the row heights are set again to include the new ones.
        if (count > SSGetMaxRows(hGrid)) {
            SSSetMaxRows(hGrid, count);
            for (long row = 1; row <= count; ++row)
                SSSetRowHeightInPixels(hGrid, row, kRowHeight);
        }
        long at = 0;
        for (const Json::Value& row : rows) {
            ++at;
            const CString usr = JsonText(cell(row, usrAt));
            const int isMgr = JsonInt(cell(row, mgrAt));
            CString text;
            // The mark is part of the cell's text, so OnOperatorSelected has to take it off again
            // to get the name.
            SSSetData(hGrid, COL_NAME, at, isMgr == 1 ? usr + u"(管理员)" : usr);
            SSSetData(hGrid, COL_TYPE, at, isMgr == 1 ? u"管理员" : u"普通操作员");
            text.Format(u"%d", JsonInt(cell(row, stopAt)));
            SSSetData(hGrid, COL_STOP, at, text);
            // Kept as text; "1" is what OnOperatorSelected compares with to tell a manager.
            text.Format(u"%d", isMgr);
            SSSetData(hGrid, COL_ADMIN, at, text);
            text.Format(u"%d", JsonInt(cell(row, idAt)));
            SSSetData(hGrid, COL_ID, at, text);
            SSSetColorRange(hGrid, 1, at, COL_COUNT - 1, at, RGB(255, 255, 255),
                            isMgr == 1 ? kAdminText : RGB(0, 0, 0));
            // Compares the plain name without the mark, and the first match wins.
            if (selected == 0 && usr == m_strUserName)
                selected = at;
        }
        m_nOperatorRows = static_cast<int>(at);
    }
    // Needs the new m_nOperatorRows, which decides whether the bar pictures are shown.
    LayoutBar();
    if (m_nOperatorRows == 0)
        return;
    // When the former operator is not in the list, the first row is taken.
    SSSetActiveCell(hGrid, COL_NAME, selected > 0 ? selected : 1);
    ::SetFocus(hGrid);
    // Called directly so that the tree is filled without a click.
    OnOperatorSelected();
}

// The message carries the control's id. The clicked row is not taken from it: OnOperatorSelected
// asks the grid for its active cell.
LRESULT CPrivilegeDlg::OnGridClick(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) == IDC_GRID)
        OnOperatorSelected();
    return 0;
}

void CPrivilegeDlg::OnOperatorSelected()
{
    const HWND hGrid = Grid();
    long col = 0;
    long row = 0;
    SSGetActiveCell(hGrid, &col, &row);
    // The selection, the tree and the save button stay as they are.
    if (row > m_nOperatorRows)
        return; // an empty row below the last operator
    // No operator is active, so the tree and its codes are emptied and saving is disabled.
    if (col <= 0 || row <= 0) {
        m_btnSave.EnableWindow(FALSE);
        m_tree.DeleteAllItems();
        m_checkedCodes.clear();
        return;
    }
    CString strName = Cell(hGrid, COL_NAME, row);
    const BOOL bAdmin = Cell(hGrid, COL_ADMIN, row) == u"1";
    // The mark has 5 characters: "abc(管理员)" has 8, and Left(3) gives "abc". It is taken off for
    // managers only, so an ordinary operator whose own name ends like that keeps it.
    if (bAdmin && strName.Right(5) == u"(管理员)")
        strName = strName.Left(strName.GetLength() - 5);
    m_strUserName = strName;
    m_strUserId = Cell(hGrid, COL_ID, row);
    m_bIsAdmin = bAdmin;
    m_btnSave.EnableWindow(TRUE);
    // The tree is about to be filled anew, so the select-all button starts again from its first
    // state.
    m_bSelectAll = FALSE;
    m_btnSelectAll.SetWindowText(u"全选");
    if (!m_strUserId.IsEmpty())
        LoadPrivilegeTree(m_strUserId);

    // The previous row gets its own colours back; the new one is highlighted.
    if (m_nSelectedRow > 0 && m_nSelectedRow != row) {
        // The row's own text colour is worked out again from its COL_ADMIN cell.
        const bool wasAdmin = Cell(hGrid, COL_ADMIN, m_nSelectedRow) == u"1";
        SSSetColorRange(hGrid, 1, m_nSelectedRow, COL_COUNT - 1, m_nSelectedRow, RGB(255, 255, 255),
                        wasAdmin ? kAdminText : RGB(0, 0, 0));
    }
    SSSetColorRange(hGrid, 1, row, COL_COUNT - 1, row, kHighlight, RGB(0, 0, 0));
    m_nSelectedRow = row;
    // Makes the frame paint again, so that PaintHeader shows the new name; FALSE leaves out
    // erasing the background.
    Invalidate(FALSE);
}
