// CProdTypeSelDlg: the category tree under an edit box or a grid cell.
#include "products/ProdTypeSelDlg.h"

#include "products/CategoryRows.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"

#include <platform/kits/Grid.h>

namespace {

const CString kRootName = categories::kRootName;

platform::DialogTemplate TypeSelTemplate()
{
    platform::DialogTemplate dialog;
    // Without WS_VISIBLE the popup starts hidden. The template sizes are dialog units; both show
    // methods replace them with pixel sizes.
    dialog.style = WS_POPUP;
    dialog.cx = 187;
    dialog.cy = 100;
    dialog.items = {
        {CProdTypeSelDlg::IDC_TREE, WC_TREEVIEWW, u"Tree1", WS_BORDER | WS_TABSTOP | WS_VISIBLE, 1, 1, 185, 98},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_typeSelTemplate(CProdTypeSelDlg::IDD, TypeSelTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CProdTypeSelDlg, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_NOTIFY(NM_DBLCLK, CProdTypeSelDlg::IDC_TREE, &CProdTypeSelDlg::OnDblclkTree)
ON_NOTIFY(NM_KILLFOCUS, CProdTypeSelDlg::IDC_TREE, &CProdTypeSelDlg::OnKillfocusTree)
END_MESSAGE_MAP()

CProdTypeSelDlg::CProdTypeSelDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CProdTypeSelDlg::~CProdTypeSelDlg() = default;

void CProdTypeSelDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TREE, m_tree);
}

BOOL CProdTypeSelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_frame.Load();
    m_tree.ModifyStyle(0, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
    m_tree.SetFont(popups::ListFont());
    // In MFC this result tells whether the default focus is to be set, so a failed request does
    // not stop the dialog from being created.
    return LoadTree();
}

BOOL CProdTypeSelDlg::LoadTree()
{
    // Runs at creation and again on each LoadTypeTree, so item handles from an earlier load,
    // m_hRoot among them, are replaced here.
    m_tree.DeleteAllItems();
    m_hRoot = m_tree.InsertItem(kRootName, TVI_ROOT, TVI_LAST);
    Json::Value reply;
    CMVGetJsonData data;
    if (!data.QueryProductTypes(u"id,pid,name", reply))
        return FALSE;
    // The root's id is the first row named as the root (the last row's without one).
    int nRootId = categories::kRootId;
    // Cells follow the order of the requested fields: 0 is id, 2 is name. Without any rows, the id
    // stays at kRootId.
    for (const Json::Value& row : ReplyRows(reply)) {
        nRootId = JsonInt(RowCell(row, 0));
        if (JsonText(RowCell(row, 2)) == kRootName)
            break;
    }
    // The root's id goes in first because the path has to contain the parent whose children are
    // being inserted.
    std::set<int> path{nRootId};
    FillProductType(nRootId, m_hRoot, reply, path);
    m_tree.Expand(m_hRoot, TVE_EXPAND);
    return TRUE;
}

void CProdTypeSelDlg::FillProductType(int nParentId, HTREEITEM hParent, const Json::Value& reply, std::set<int>& path)
{
    categories::FillTree(m_tree, hParent, nParentId, reply, path, u"货品类型");
}

void CProdTypeSelDlg::LoadTypeTree(CWnd* pTarget)
{
    // The categories are read afresh before the popup appears; if that fails, neither the target
    // nor the window changes.
    if (!LoadTree())
        return;
    // The pointer is kept, not owned. ReturnToEdit calls through it later, so the CWnd object must
    // live as long as the popup can hand back a choice.
    m_pTarget = pTarget;
    CRect target;
    if (!pTarget || !::GetWindowRect(pTarget->GetSafeHwnd(), &target))
        return; // nothing to drop under
    MoveWindow(target.left, target.bottom, 190, 165);
    ShowWindow(SW_SHOW);
    m_tree.SetFocus();
}

// Opens the tree at column nColumn of the grid's active row. The tree is shown as last loaded,
// without a new request. The result is 0 whether or not the popup was shown, so callers learn
// nothing from it.
int CProdTypeSelDlg::ShowAtGridCell(CString /*strText*/, HWND hGrid, int nColumn, int nMode)
{
    if (hGrid == nullptr)
        return 0;
    m_hGrid = hGrid;
    m_nMode = nMode;
    long col = 0;
    long row = 0;
    SSGetActiveCell(hGrid, &col, &row);
    CRect grid;
    ::GetWindowRect(hGrid, &grid);
    RECT cell{};
    SSGetCellRect(hGrid, nColumn, row, &cell);
    // The cell is made active before the popup shows: starting the cell editor
    // takes the focus, which would close the popup at once.
    SSSetActiveCell(hGrid, nColumn, row);
    SSSetEditSel(hGrid, -1, 0);
    // The cell rectangle is relative to the grid and a popup is placed in screen coordinates,
    // hence the sum: a grid at left 100 and a cell at 40 give 140.
    MoveWindow(grid.left + cell.left, grid.top + cell.bottom, 250, 200);
    ShowWindow(SW_SHOW);
    // The tree needs the focus, because losing it is what closes the popup when the user goes
    // elsewhere.
    m_tree.SetFocus();
    return 0;
}

CString CProdTypeSelDlg::ChosenName() const
{
    // No selection and the root both give empty text, so the receiver cannot tell them apart.
    HTREEITEM hItem = m_tree.GetSelectedItem();
    CString name = hItem ? m_tree.GetItemText(hItem) : CString();
    if (name == kRootName)
        name.Empty();
    return name;
}

void CProdTypeSelDlg::Choose()
{
    if (m_nMode)
        ReturnToGrid();
    else
        ReturnToEdit();
}

// Only with the pointer on a node: Enter elsewhere hands nothing back.
void CProdTypeSelDlg::ReturnToEdit()
{
    CPoint pt;
    ::GetCursorPos(&pt);
    m_tree.ScreenToClient(&pt);
    UINT flags = 0;
    m_tree.HitTest(pt, &flags);
    // TVHT_ONITEM combines the bits for icon, label and state image, so any one of them counts as
    // a hit. On a miss the method leaves before hiding the popup.
    if (!(flags & TVHT_ONITEM))
        return;
    const CString name = ChosenName();
    if (m_pTarget && ::IsWindow(m_pTarget->GetSafeHwnd())) {
        popups::SetAnchorText(m_pTarget->GetSafeHwnd(), name);
        m_pTarget->UpdateData(FALSE);
    }
    ShowWindow(SW_HIDE);
}

void CProdTypeSelDlg::ReturnToGrid()
{
    const CString name = ChosenName();
    // The message carries a pointer into the local string. SendMessageW returns after the handler
    // has run, so the pointer holds during the call, and the receiver must copy the text to keep
    // it.
    if (::IsWindow(m_hGrid))
        ::SendMessageW(::GetParent(m_hGrid), WM_CATEGORY_PICKED, reinterpret_cast<WPARAM>(name.GetString()), 0);
    ShowWindow(SW_HIDE);
}

BOOL CProdTypeSelDlg::PreTranslateMessage(MSG* pMsg)
{
    // The choice has to be handed over before the base class sees Enter, since OnOK merely hides
    // the popup.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
        Choose(); // the key goes on to the dialog's own handling
    return CDialog::PreTranslateMessage(pMsg);
}

// The modeless popup hides; its owner destroys it.
void CProdTypeSelDlg::OnOK()
{
    ShowWindow(SW_HIDE);
}

void CProdTypeSelDlg::OnCancel()
{
    // Escape closes the popup without handing a name back.
    ShowWindow(SW_HIDE);
}

void CProdTypeSelDlg::OnDblclkTree(NMHDR*, LRESULT* pResult)
{
    Choose();
    *pResult = 0;
}

void CProdTypeSelDlg::OnKillfocusTree(NMHDR*, LRESULT* pResult)
{
    ShowWindow(SW_HIDE);
    *pResult = 0;
}

void CProdTypeSelDlg::OnPaint()
{
    m_frame.Paint(*this);
    CRect client;
    GetClientRect(&client);
    // The tree fills the client area less a 2 pixel edge for the frame: 190 by 165 gives (2, 2,
    // 188, 163). It is moved only when its present place differs, so an ordinary repaint causes no
    // new layout.
    const CRect inner(2, 2, client.Width() - 2, client.Height() - 2);
    CRect now;
    m_tree.GetWindowRect(&now);
    ScreenToClient(&now);
    if (m_tree.m_hWnd && now != inner)
        m_tree.MoveWindow(&inner);
}

BOOL CProdTypeSelDlg::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows that the background is dealt with, which avoids a flash before OnPaint
    // draws.
    return TRUE;
}
