// CSelectDlg: the window, the owners' calls and the catalogue.
#include "framework/SelectDlg.h"

#include "client/MVGetJsonData.h"
#include "framework/ShowPicture.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>
#include <platform/ui/IconResources.h>

#include <algorithm>

namespace {

// Pixels, and for an edit box only the least width: PlacePopup widens the popup under a wider box.
constexpr int kPopupWidth = 450;
constexpr int kPopupHeight = 200;
constexpr int kIconRight = 211;
constexpr int kIconLeft = 210;
constexpr int kSettleMs = 10;

platform::DialogTemplate SelectTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 140;
    dialog.cy = 132;
    dialog.fontName = u"System";
    dialog.fontSize = 9;
    // LVS_OWNERDATA means the list stores no texts: FilterList gives it a row count and
    // OnGetDispInfo supplies each cell on request. LVS_SINGLESEL is absent, so several rows can be
    // selected for a grid.
    dialog.items = {
        {CSelectDlg::IDC_PRODUCT_LIST, WC_LISTVIEWW, u"",
         LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 0, 1, 1, 138, 110},
        {CSelectDlg::IDC_PICK_OK, u"Button", u"确定", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 100, 114, 36, 14},
        {CSelectDlg::IDC_PICK_CANCEL, u"Button", u"取消", BS_PUSHBUTTON | WS_TABSTOP, 0, 60, 114, 36, 14},
        {CSelectDlg::IDC_INDUSTRY_LIBRARY, u"Button", u"包含行业产品库", BS_AUTOCHECKBOX | WS_TABSTOP, 0, 4, 100, 80,
         10},
        {CSelectDlg::IDC_MULTI_HINT, u"Static", u"按Ctrl或Shift键可多选货品", SS_LEFT | WS_VISIBLE, 0, 4, 116, 90, 10},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_selectTemplate(CSelectDlg::IDD, SelectTemplate());

struct Column {
    const char16_t* header;
    int width;
};
// The zero-width columns are not shown but still have to exist: ShowRowPicture reads a row's id
// back from column 4.
const Column kColumns[] = {
    {u"类别", 100}, {u"品名规格", 330}, {u"代码", 0}, {u"单位", 0}, {u"价格", 0}, {u"PID", 0},
};

// Stands in for the one list entry that has no catalogue row behind it. It is static because
// ShownRow hands it out by reference.
const ProductPickRow& AllProductsRow()
{
    static const ProductPickRow row{kAllProductsRow, u"", u"", u"", u"", u""};
    return row;
}

// The text of a list column: category, name, code, unit, id; column 5 stays empty.
const CString* ColumnText(const ProductPickRow& row, int column)
{
    switch (column) {
    case 0:
        return &row.strCategory;
    case 1:
        return &row.strName;
    case 2:
        return &row.strCode;
    case 3:
        return &row.strUnit;
    case 4:
        return &row.strId;
    default:
        return nullptr;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CSelectDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_BN_CLICKED(CSelectDlg::IDC_PICK_OK, &CSelectDlg::OnClickOk)
    ON_NOTIFY(LVN_GETDISPINFOW, CSelectDlg::IDC_PRODUCT_LIST, &CSelectDlg::OnGetDispInfo)
    ON_NOTIFY(NM_CLICK, CSelectDlg::IDC_PRODUCT_LIST, &CSelectDlg::OnClickList)
    ON_NOTIFY(NM_DBLCLK, CSelectDlg::IDC_PRODUCT_LIST, &CSelectDlg::OnDblclkList)
    ON_NOTIFY(NM_KILLFOCUS, CSelectDlg::IDC_PRODUCT_LIST, &CSelectDlg::OnKillFocusList)
END_MESSAGE_MAP()

CSelectDlg::CSelectDlg(CWnd* pParent, int /*nUnused*/) : CDialog(IDD, pParent)
{
    // The main window's list holds a bare pointer to this picker, which the destructor has to take
    // out again.
    if (g_pMainDlg)
        g_pMainDlg->m_arrPopups.Add(this);
}

// Only this picker's own entry leaves the main window's list.
bool CSelectDlg::MakeOnce(CSelectDlg*& pPicker, CWnd* pOwner)
{
    if (pPicker != nullptr)
        return true;
    // pPicker is set only after Create has succeeded, so a failure leaves it null and a later call
    // can try again. Deleting the failed picker also removes the entry its constructor added.
    auto* pMade = new CSelectDlg(pOwner);
    if (!pMade->Create(IDD, pOwner)) {
        delete pMade;
        return false;
    }
    pPicker = pMade;
    return true;
}

CSelectDlg::~CSelectDlg()
{
    if (m_pShowPicture != nullptr) {
        // The picture's window has to be closed while its object still exists, hence before the
        // delete.
        if (m_pShowPicture->m_hWnd)
            m_pShowPicture->DestroyWindow();
        delete m_pShowPicture;
        m_pShowPicture = nullptr;
    }
    if (!g_pMainDlg)
        return;
    CPtrArray& popups = g_pMainDlg->m_arrPopups;
    // Runs from the end because RemoveAt moves later entries down. Going forward would skip the
    // one after a removed entry.
    for (int i = static_cast<int>(popups.GetSize()) - 1; i >= 0; --i)
        if (popups.GetAt(i) == this)
            popups.RemoveAt(i);
}

void CSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MULTI_HINT, m_hint);
    DDX_Control(pDX, IDC_PRODUCT_LIST, m_list);
    DDX_Control(pDX, IDC_PICK_OK, m_btnOk);
    DDX_Control(pDX, IDC_PICK_CANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_INDUSTRY_LIBRARY, m_chkIndustry);
}

BOOL CSelectDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_list and the other members to their
    // controls. Nothing below may use them before it.
    CDialog::OnInitDialog();
    m_frame.Load();
    m_nCurRow = -1;
    m_nCacheCount = 0;
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    // The two icons set the rows' height; the rows draw no picture of their own.
    if (m_rowImages.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 1)) {
        for (int icon : {kIconRight, kIconLeft})
            if (HICON handle = ::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCE(icon)))
                m_rowImages.Add(handle);
        m_list.SetImageList(&m_rowImages, LVSIL_SMALL);
    }
    for (int c = 0; c < static_cast<int>(std::size(kColumns)); ++c)
        m_list.InsertColumn(c, kColumns[c].header, LVCFMT_LEFT, kColumns[c].width);
    LoadProducts();
    return TRUE;
}

// The mode, owner and main window are stored first because Search lays out by the mode and checks
// the main window for changed products. PlacePopup comes last since it needs the filtered rows to
// decide whether to show at all. The result is always 0.
int CSelectDlg::Show(int nMode, CString strKeyword, HWND hOwner, CMainHost* pMainDlg, CString strCategory)
{
    m_nMode = nMode;
    m_hOwner = hOwner;
    m_pMainDlg = pMainDlg;
    Search(strKeyword, strCategory);
    PlacePopup();
    return 0;
}

int CSelectDlg::ShowForEdit(CString strKeyword, HWND hEdit, CMainHost* pMainDlg, CString strCategory,
                            bool bAllProducts)
{
    if (!hEdit || !pMainDlg)
        return 0;
    // Set before Show, because FilterList reads it during the search.
    m_bAllProducts = bAllProducts;
    return Show(MODE_EDIT, strKeyword, hEdit, pMainDlg, strCategory);
}

int CSelectDlg::ReshowForEdit(CString strKeyword, HWND hEdit, CMainHost* pMainDlg, CString strCategory,
                              bool bAllProducts)
{
    if (m_hWnd)
        ShowWindow(SW_HIDE);
    return ShowForEdit(strKeyword, hEdit, pMainDlg, strCategory, bAllProducts);
}

int CSelectDlg::ShowForGridCell(CString strKeyword, HWND hGrid, int nColumn, CMainHost* pMainDlg, int /*nUnused*/)
{
    if (!hGrid || !pMainDlg)
        return 0;
    // PlacePopup uses this column to find the cell the popup hangs under.
    m_nGridColumn = nColumn;
    m_bAllProducts = false;
    return Show(MODE_GRID, strKeyword, hGrid, pMainDlg, u"");
}

void CSelectDlg::Search(CString strKeyword, CString strCategory)
{
    // The picker is shared between edit boxes and grids, so the mode can change without a size
    // message. The controls are therefore laid out anew for each search.
    LayOutControls();
    if (m_pMainDlg && m_pMainDlg->m_bProductsChanged) {
        // A reload replaces m_catalogue while m_shown still holds indexes into the old one.
        // FilterList below must follow before any row is read.
        LoadProducts();
        m_pMainDlg->m_bProductsChanged = 0;
    }
    m_strKeyword = strKeyword;
    m_strCategory = strCategory;
    FilterList();
}

// The whole active catalogue; the operator's text never enters the statement.
BOOL CSelectDlg::LoadProducts()
{
    m_nCacheCount = 0;
    ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    // Cleared before the query, so a failed load leaves an empty catalogue and a count of 0, not
    // the old rows.
    m_catalogue.clear();
    Json::Value reply;
    const BOOL ok = CMVGetJsonData().SelectSql(ProductCatalogueSql(), reply);
    if (ok) {
        m_catalogue = ReadProductCatalogue(reply);
        m_nCacheCount = static_cast<int>(m_catalogue.size());
    }
    ::SetCursor(nullptr);
    return ok;
}

// nRow is a place in the list, and m_shown maps it to an index in m_catalogue. With m_shown = {4,
// 9}, row 1 is catalogue entry 9. at() throws for a row out of range, so callers compare with
// ShownCount first.
const ProductPickRow& CSelectDlg::ShownRow(int nRow) const
{
    const int index = m_shown.at(static_cast<std::size_t>(nRow));
    return index == kAllProductsIndex ? AllProductsRow() : m_catalogue[static_cast<std::size_t>(index)];
}

void CSelectDlg::ClearRowStates()
{
    // Item -1 addresses all rows at once, which clears a multiple selection in one call.
    if (m_list.m_hWnd)
        m_list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
}

void CSelectDlg::FilterList()
{
    m_shown = FilterProductRows(m_catalogue, m_strKeyword, m_strCategory, m_bAllProducts);
    // With the all-products choice the highlight starts one row lower. If only one row is shown
    // then, 1 < 1 fails below and nothing is highlighted.
    m_nCurRow = m_bAllProducts ? 1 : 0;
    if (!m_list.m_hWnd)
        return;
    ClearRowStates();
    CFont* font = (m_pMainDlg && m_pMainDlg->m_font.GetSafeHandle()) ? &m_pMainDlg->m_font : popups::ListFont();
    m_list.SetFont(font);
    // This flag keeps the list from repainting on a new count. The Invalidate after it is needed
    // because the texts can differ even when the count stays the same.
    m_list.SetItemCountEx(ShownCount(), LVSICF_NOINVALIDATEALL);
    m_list.Invalidate();
    if (m_nCurRow < ShownCount())
        popups::HighlightRow(m_list, m_nCurRow);
    if (m_shown.empty())
        ShowWindow(SW_HIDE);
}

void CSelectDlg::PlacePopup()
{
    // With no rows the popup stays as FilterList left it, hidden. IsWindow also catches an owner
    // that was destroyed or was cleared after a hand-over.
    if (!m_hWnd || !::IsWindow(m_hOwner) || m_shown.empty())
        return;
    // An owner on a page behind another gets no drop-down and gives no focus.
    if (!::IsWindowVisible(m_hOwner)) {
        ShowWindow(SW_HIDE);
        return;
    }
    CRect owner;
    ::GetWindowRect(m_hOwner, &owner);
    CRect popup;
    if (m_nMode == MODE_GRID) {
        // Only the active row is taken from this call. The column in the cell lookup is the one
        // given to ShowForGridCell, whatever column is active.
        long col = m_nGridColumn;
        long row = 0;
        ::SSGetActiveCell(m_hOwner, &col, &row);
        RECT cell{};
        ::SSGetCellRect(m_hOwner, m_nGridColumn, row, &cell);
        // The cell's rectangle is relative to the grid, so the grid's screen position is added.
        // The popup's top edge then touches the cell's bottom edge.
        popup = CRect(CPoint(owner.left + cell.left, owner.top + cell.bottom), CSize(kPopupWidth, kPopupHeight));
    } else {
        // A box 300 wide gets a popup of 450, and one 500 wide gets 518.
        const int width = owner.Width() < kPopupWidth ? kPopupWidth : owner.Width() + 18;
        popup = CRect(CPoint(owner.left, owner.bottom), CSize(width, kPopupHeight));
    }
    // A place that would leave the screen is pulled back onto it (kept where it was, a box at the
    // screen's right edge got its list wherever the popup last stood, far from the box).
    const CRect screen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    // On a screen 1920 wide, a popup from 1700 to 2150 moves by -230 and then spans 1470 to 1920.
    if (popup.right > screen.right)
        popup.OffsetRect(screen.right - popup.right, 0);
    if (popup.bottom > screen.bottom)
        popup.OffsetRect(0, screen.bottom - popup.bottom);
    // Left and top are corrected after right and bottom, so a popup larger than the screen keeps
    // its upper left corner in view.
    if (popup.left < screen.left)
        popup.OffsetRect(screen.left - popup.left, 0);
    if (popup.top < screen.top)
        popup.OffsetRect(0, screen.top - popup.top);
    // Without SWP_NOACTIVATE this call can activate the popup, so the focus has to be given back
    // after it.
    SetWindowPos(nullptr, popup.left, popup.top, popup.Width(), popup.Height(), SWP_NOZORDER | SWP_SHOWWINDOW);
    ::SetFocus(m_hOwner); // typing goes on in the owner
}

void CSelectDlg::LayOutControls()
{
    if (!m_hWnd || !m_list.m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    const bool grid = m_nMode == MODE_GRID;
    m_btnOk.MoveWindow(w - 60, h - 33, 50, 25);
    m_hint.MoveWindow(5, h - 28, 200, 25);
    // A grid leaves 42 pixels for the button and hint below the list. At a client height of 200
    // the list ends at 160 and the button starts at 167. Under an edit box both are hidden and the
    // list takes 196 pixels.
    m_list.MoveWindow(2, 2, w - 4, grid ? h - 42 : h - 4);
    m_btnOk.ShowWindow(grid ? SW_SHOW : SW_HIDE);
    m_hint.ShowWindow(grid ? SW_SHOW : SW_HIDE);
    // Hidden in both modes.
    m_chkIndustry.ShowWindow(SW_HIDE);
}

void CSelectDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        LayOutControls();
}

int CSelectDlg::MoveSelection(int nDown)
{
    // The list allows several selected rows, so the old ones are cleared first. Otherwise each
    // step could add to the selection that ReturnSelection sends.
    ClearRowStates();
    if (popups::StepRow(m_nCurRow, ShownCount(), nDown != 0)) {
        ::Sleep(kSettleMs);
        popups::HighlightRow(m_list, m_nCurRow);
        ShowRowPicture(m_nCurRow);
    }
    return 1;
}

// Joins the records of all selected rows from top to bottom. The text is empty when nothing is
// selected.
CString CSelectDlg::SelectedRecords() const
{
    CString records;
    POSITION pos = m_list.GetFirstSelectedItemPosition();
    while (pos) {
        const int row = m_list.GetNextSelectedItem(pos);
        if (row >= 0 && row < ShownCount())
            records += ProductPickRecordOf(ShownRow(row));
    }
    return records;
}

void CSelectDlg::ReturnSelection()
{
    const CString records = SelectedRecords();
    // With nothing selected no message goes out and the popup stays open.
    if (!records.IsEmpty())
        SendResult(records);
}

void CSelectDlg::HandOverRow(int nRow)
{
    // A click beside the rows reports row -1, which ends here.
    if (nRow < 0 || nRow >= ShownCount())
        return;
    SendResult(ProductPickRecordOf(ShownRow(nRow)));
}

// The result goes to the owner's parent, not to the owner itself. SendMessageW returns only after
// the handler has run, so the pointer to strRecords is good just that long, and a receiver that
// needs the text later must copy it.
void CSelectDlg::SendResult(CString strRecords)
{
    // The owner is cleared after each hand-over, so a second one does nothing until the popup is
    // shown again.
    if (!m_hOwner)
        return;
    if (m_nMode == MODE_EDIT) {
        CStringArray records;
        CUtils::SplitString(strRecords, u'~', records);
        CStringArray fields;
        if (records.GetSize() > 0)
            CUtils::SplitString(records.GetAt(0), u',', fields);
        // Only the first record fills the edit box, with its second field: "a,b,c" gives "b". A
        // record without a second field empties the box. The message still carries all records.
        popups::SetAnchorText(m_hOwner, fields.GetSize() > 1 ? fields.GetAt(1) : CString());
        ::SetFocus(m_hOwner);
        ::SendMessageW(m_hOwner, EM_SETSEL, 0, -1);
    }
    ::SendMessageW(::GetParent(m_hOwner), WM_PRODUCTS_PICKED, 0, reinterpret_cast<LPARAM>(&strRecords));
    ShowWindow(SW_HIDE);
    m_hOwner = nullptr;
}

void CSelectDlg::ShowRowPicture(int nRow)
{
    if (nRow < 0 || nRow >= ShownCount() || !m_list.m_hWnd)
        return;
    // The list keeps no texts, so this request is answered through OnGetDispInfo.
    const CString id = m_list.GetItemText(nRow, 4);
    // Made when a picture is first wanted, then reused until the picker's destructor frees it.
    if (m_pShowPicture == nullptr) {
        m_pShowPicture = new CShowPicture();
        m_pShowPicture->Create(CShowPicture::IDD, this);
    }
    CRect icon;
    m_list.GetItemRect(nRow, &icon, LVIR_ICON);
    CPoint origin(0, 0);
    ClientToScreen(&origin);
    // With the popup's client area starting at 100,200 on the screen and the icon at 2,40, the
    // picture is placed at 372,260.
    m_pShowPicture->ShowProductPicture(CPoint(origin.x + icon.left + 270, origin.y + icon.top + 20), id);
    ::Sleep(kSettleMs);
}

BOOL CSelectDlg::PreTranslateMessage(MSG* pMsg)
{
    // Messages for windows outside this popup pass through untouched, so typing in the owner is
    // not caught here.
    if (pMsg->message == WM_KEYDOWN && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        switch (pMsg->wParam) {
        case VK_RETURN:
            // Enter returns the rows only when the list has the focus. It is consumed in any case,
            // so the dialog's default Enter handling cannot end the picker.
            if (pMsg->hwnd == m_list.m_hWnd)
                ReturnSelection();
            return TRUE;
        case VK_UP:
        case VK_DOWN:
            // Consuming the arrow keys keeps the list from moving its own selection as well.
            MoveSelection(pMsg->wParam == VK_DOWN);
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// Escape ends the dialog; the layer's EndDialog leaves a modeless window shown,
// so the popup hides itself here.
void CSelectDlg::OnCancel()
{
    CDialog::OnCancel();
    ShowWindow(SW_HIDE);
}

void CSelectDlg::OnPaint()
{
    m_frame.Paint(*this);
}

void CSelectDlg::OnClickOk()
{
    ReturnSelection();
}

void CSelectDlg::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(pNMHDR)->item;
    // The list owns the text buffer, so its presence and size are checked before the row is looked
    // up.
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0 || item.iItem < 0 ||
        item.iItem >= ShownCount())
        return;
    const CString* text = ColumnText(ShownRow(item.iItem), item.iSubItem);
    if (!text)
        return;
    // cchTextMax counts the closing zero, so a buffer of 260 takes at most 259 characters and a
    // longer text is cut.
    const int n = std::min(text->GetLength(), item.cchTextMax - 1);
    std::copy_n(text->GetString(), n, item.pszText);
    item.pszText[n] = u'\0';
}

// In the grid a click only moves the highlight (Ctrl and Shift add rows); under
// an edit box it hands the row over at once.
void CSelectDlg::OnClickList(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // The row is -1 for a click on empty space. Both branches accept that: no picture is shown and
    // nothing is handed over.
    const int row = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem;
    if (m_nMode == MODE_GRID) {
        m_nCurRow = row;
        ShowRowPicture(row);
    } else if (m_nMode == MODE_EDIT) {
        HandOverRow(row);
    }
}

void CSelectDlg::OnDblclkList(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // Sends just the row under the mouse, even when more rows are selected. The OK button sends
    // the whole selection.
    HandOverRow(reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem);
}

void CSelectDlg::OnKillFocusList(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // m_nCurRow is -1 until the first search, and after a grid click beside the rows.
    if (m_nCurRow > -1)
        m_list.SetTextBkColor(RGB(255, 255, 255));
}
