// CProductTypeAdd: adding or changing one product category (dialog 166).
#include "products/ProductTypeAdd.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "products/CategoryRows.h"
#include "products/ProdTypeSelDlg.h"
#include "framework/PageSteps.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/SkinSubWindow.h>
#include <Widgetry/VantorWTS.h>

#include <set>

namespace {

// Runs the modal dialog that adds a product category or changes one; an empty m_strTypeName on
// entry means adding. The parent is handled as text: each change of its edit, by typing or by
// program, looks up the matching id into m_nParentId, which Save then uses. OK cleans the name,
// lets Save check and write it, and closes only when that succeeded. The picker for the parent is
// a separate heap object owned by the dialog, rebuilt at each opening and released when the dialog
// goes.
constexpr UINT kTipLinkMessage = 1005;
constexpr DWORD kTipMs = 3000;

// Gives the controls their first places only; OnSkinPaint moves the visible ones to pixel
// positions.
platform::DialogTemplate TypeAddTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_SETFONT;
    dialog.cx = 220; // 330 x 150 pixels
    dialog.cy = 100;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    using D = CProductTypeAdd;
    constexpr DWORD kShown = WS_VISIBLE;
    dialog.items = {
        {D::IDC_PARENT_LABEL, u"STATIC", u"上级类别：", SS_RIGHT | kShown, 0, 13, 30, 41, 16},
        {D::IDC_PARENT, u"EDIT", u"", ES_AUTOHSCROLL | WS_TABSTOP | kShown, WS_EX_CLIENTEDGE, 56, 30, 130, 16},
        {D::IDC_PARENT_DROP, u"BUTTON", u"", BS_OWNERDRAW | kShown, 0, 186, 30, 17, 16},
        {D::IDC_NAME_LABEL, u"STATIC", u"货品类别：", SS_RIGHT | kShown, 0, 13, 50, 41, 15},
        {D::IDC_NAME, u"EDIT", u"", ES_AUTOHSCROLL | WS_TABSTOP | kShown, WS_EX_CLIENTEDGE, 56, 50, 147, 15},
        {IDOK, u"BUTTON", u"确定(&O)", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 104, 77, 51, 17},
        {IDCANCEL, u"BUTTON", u"取  消(&C)", BS_PUSHBUTTON | WS_TABSTOP | kShown, 0, 162, 77, 51, 17},
        {D::IDC_UNUSED_COMBO, u"COMBOBOX", u"", CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS, 0, 56, 10,
         100, 60},
    };
    return dialog;
}

// Being a namespace-scope object, it registers the template during static initialisation, under
// the IDD the constructor hands to CDialog.
const platform::DialogTemplateRegistrar g_typeAddTemplate(CProductTypeAdd::IDD, TypeAddTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CProductTypeAdd, CDialog)
ON_WM_DESTROY()
ON_BN_CLICKED(CProductTypeAdd::IDC_PARENT_DROP, &CProductTypeAdd::OnParentPicker)
ON_EN_CHANGE(CProductTypeAdd::IDC_PARENT, &CProductTypeAdd::OnChangeParentName)
ON_EN_SETFOCUS(CProductTypeAdd::IDC_PARENT, &CProductTypeAdd::OnSetfocusParentName)
ON_MESSAGE(WM_SKINPAINT, &CProductTypeAdd::OnSkinPaint)
END_MESSAGE_MAP()

CProductTypeAdd::CProductTypeAdd(CWnd* pParent) : CDialog(IDD, pParent) {}

// OnDestroy has normally released the picker by now, and the second call then finds a null
// pointer.
CProductTypeAdd::~CProductTypeAdd()
{
    DestroyPicker();
}

void CProductTypeAdd::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PARENT_LABEL, m_lblParent);
    DDX_Control(pDX, IDC_PARENT, m_editParent);
    DDX_Control(pDX, IDC_PARENT_DROP, m_btnParentDrop);
    DDX_Control(pDX, IDC_NAME_LABEL, m_lblName);
    DDX_Control(pDX, IDC_NAME, m_editName);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_UNUSED_COMBO, m_comboUnused);
}

BOOL CProductTypeAdd::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the member controls; code that uses their
    // windows has to come after it.
    CDialog::OnInitDialog();
    ModifyStyle(WS_CAPTION | DS_MODALFRAME, WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    if (g_pMainDlg != nullptr)
        for (CWnd* pWnd : {static_cast<CWnd*>(&m_editName), static_cast<CWnd*>(&m_editParent),
                           static_cast<CWnd*>(&m_comboUnused)})
            pWnd->SetFont(&g_pMainDlg->m_font);

    CVantorWTS wts;
    const CString strSkin = wts.GetWorkPath(0) + u"\\Skin2\\";
    m_comboUnused.SetCombBoxSytle(strSkin + u"dropdown_on.bmp", strSkin + u"dropdown.bmp", RGB(178, 178, 178));
    m_comboUnused.ShowWindow(SW_HIDE);
    m_btnParentDrop.SetImage(strSkin + u"droparrow_normal.bmp", strSkin + u"droparrow_on.bmp",
                             strSkin + u"droparrow_press.bmp", strSkin + u"droparrow_disable.bmp", 0);
    // The limit holds for typed input; a longer name set by SetWindowTextW below is not cut.
    m_editName.SetLimitText(kMaxNameLength);

    if (m_strTypeName.IsEmpty()) {
        SetWindowText(u"货品类别 - 新增");
    } else {
        SetWindowText(u"货品类别 - 修改");
        m_editName.SetWindowTextW(m_strTypeName);
    }
    m_editName.SetFocus();
    // The change handler finds the parent's id.
    m_editParent.SetWindowTextW(m_strParentName);

    CSkinSubWindow::SubclassWindow(m_hWnd, 1, 0);
    m_tip.Create(this);
    // FALSE keeps the focus on the name edit. With TRUE Windows would give it to the first tab
    // stop, the parent edit, and OnSetfocusParentName would open the picker at once.
    return FALSE;
}

void CProductTypeAdd::OnDestroy()
{
    DestroyPicker();
    CDialog::OnDestroy();
}

// May be called at any time and repeatedly, as the pointer is cleared at the end. The object is
// deleted here, so the picker must not delete itself when its window goes.
void CProductTypeAdd::DestroyPicker()
{
    if (m_pPicker == nullptr)
        return;
    if (m_pPicker->m_hWnd)
        m_pPicker->DestroyWindow();
    delete m_pPicker;
    m_pPicker = nullptr;
}

// Replaces an earlier picker instead of showing it again. The new one is handed the parent edit,
// and text put there comes back through OnChangeParentName.
void CProductTypeAdd::OpenPicker()
{
    DestroyPicker();
    m_pPicker = new CProdTypeSelDlg();
    m_pPicker->Create(CProdTypeSelDlg::IDD, this);
    m_pPicker->LoadTypeTree(&m_editParent);
}

void CProductTypeAdd::OnParentPicker()
{
    OpenPicker();
}

void CProductTypeAdd::OnSetfocusParentName()
{
    // The focus coming back from the picker as it hides must not open it again.
    if (m_pPicker != nullptr && m_pPicker->m_hWnd && ::IsWindowVisible(m_pPicker->m_hWnd))
        return;
    OpenPicker();
}

// Runs at each change of the text, so typing two characters asks the store twice and the id ends
// as that of the last text.
void CProductTypeAdd::OnChangeParentName()
{
    m_editParent.GetWindowText(m_strParentText);
    CMVGetJsonData::CleanInputText(m_strParentText);
    m_strParentText.TrimLeft();
    Json::Value reply;
    if (!CMVGetJsonData().QueryProductTypes(categories::kFields, reply))
        return;
    // A name that no category bears gives no parent (OK refuses it).
    m_nParentId = categories::IdOfName(reply, m_strParentText, false);
}

// Climbs from the intended parent towards the root, one query a level, and answers TRUE when it
// meets nTypeId; a category counts as its own descendant. With 8 under 5 and 5 under 1, moving 5
// below 8 reads pid 5 at the first step and is refused. Moving 8 below 1 meets no 8 on the way up
// and is allowed.
BOOL CProductTypeAdd::IsDescendant(int nParentId, int nTypeId)
{
    if (nParentId == nTypeId)
        return TRUE;
    std::set<int> seen;
    CMVGetJsonData data;
    // The set ends the climb when stored parents form a ring: 7, 9, 7 stops at the second 7. A pid
    // of 0, also taken for a missing row, ends it too.
    for (int current = nParentId; current != 0 && seen.insert(current).second;) {
        Json::Value reply;
        if (!data.SelectProductType(current, u"pid", reply))
            return FALSE;
        const Json::Value& rows = ReplyRows(reply);
        const int pid = rows.empty() ? 0 : JsonInt(RowCell(rows[0u], 0));
        if (pid == nTypeId)
            return TRUE;
        current = pid;
    }
    return FALSE;
}

void CProductTypeAdd::OnOK()
{
    UpdateData(TRUE);
    CString strName;
    m_editName.GetWindowText(strName);
    CMVGetJsonData::CleanInputText(strName);
    // An empty parent field means the top level. This has to come before Save, which refuses an id
    // of 0 or less.
    if (m_editParent.GetWindowTextLength() == 0)
        m_nParentId = categories::kRootId;
    if (strName.IsEmpty()) {
        ShowHelpTip(u"请输入货品类别！");
        m_editName.SetFocus();
        return;
    }
    // A refusal leaves the dialog open with the input as typed, so the user can correct it.
    if (!Save(strName))
        return;
    m_strParentName = strName;
    m_strTypeName = strName;
    EndDialog(IDOK);
}

// Checks first and writes last, so a refused name or parent changes nothing in the store. Relies
// on OnOK for a name that is not empty.
BOOL CProductTypeAdd::Save(const CString& strName)
{
    CMVGetJsonData data;
    // A change that keeps the name skips this check, since the category would find itself; so
    // moving it to another parent stays possible.
    if (strName != m_strTypeName) {
        const int exists = data.ProductTypeExists(strName);
        // -1 ends the save without a tip, 1 means the name is taken, and other answers let it go
        // on.
        if (exists == -1)
            return FALSE;
        if (exists == 1) {
            ShowHelpTip(u"类别名已存在！" + strName);
            return FALSE;
        }
    }
    if (m_nParentId <= 0) {
        ShowHelpTip(u"上级类别不存在！");
        return FALSE;
    }
    CString strClean = strName;
    CMVGetJsonData::CleanInputText(strClean);
    CString strPinyin;
    CSysBLL().GetFirstPY(strClean, strPinyin);
    if (m_strTypeName.IsEmpty()) {
        Json::Value reply;
        return data.AddProductType(m_nParentId, strClean, strPinyin, reply);
    }
    Json::Value reply;
    if (!data.QueryProductTypes(categories::kFields, reply))
        return FALSE;
    // The dialog knows the category by name only, so its id is looked up by the old name; the new
    // one is not stored yet.
    const int nTypeId = categories::IdOfName(reply, m_strTypeName, false);
    // A category placed below itself or its own descendant would form a ring and cut its branch
    // off from the root.
    if (IsDescendant(m_nParentId, nTypeId)) {
        ShowHelpTip(u"上级类别不能设置为下级类别！");
        return FALSE;
    }
    return data.UpdateProductType(nTypeId, m_nParentId, strClean, strPinyin);
}

void CProductTypeAdd::OnCancel()
{
    // After a cancel this member is empty, while after OK it holds the saved name.
    m_strParentName.Empty();
    EndDialog(IDCANCEL);
}

BOOL CProductTypeAdd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && m_tip.m_hWnd)
        m_tip.HideTooltip();
    // Covers the dialog and its direct children. A control inside the picker has another parent,
    // so Enter there does not save.
    const bool bOurs = pMsg->hwnd == m_hWnd || ::GetParent(pMsg->hwnd) == m_hWnd;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && bOurs) {
        // Enter saves from wherever the focus is, except on the cancel button.
        if (::GetFocus() == m_btnCancel.m_hWnd)
            OnCancel();
        else
            OnOK();
        // The key is used up here; passed on, it could reach the dialog's own Enter handling and
        // run OK a second time.
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CProductTypeAdd::OnSkinPaint(WPARAM, LPARAM lParam)
{
    const auto* frame = reinterpret_cast<const RECT*>(lParam);
    if (frame == nullptr)
        return 1;
    const int R = frame->right;
    const int B = frame->bottom;
    // The fields have fixed places: the parent edit ends at 279 where its drop button starts, and
    // that button ends at 304, level with the name edit.
    pagesteps::PlaceIfMoved(m_lblParent, CRect(20, 45, 81, 69));
    pagesteps::PlaceIfMoved(m_editParent, CRect(84, 45, 279, 69));
    pagesteps::PlaceIfMoved(m_btnParentDrop, CRect(279, 45, 304, 69));
    pagesteps::PlaceIfMoved(m_lblName, CRect(20, 75, 81, 97));
    pagesteps::PlaceIfMoved(m_editName, CRect(84, 75, 304, 97));
    // The buttons hang on the lower right corner. In a frame of 330 x 150 cancel spans 243 to 320
    // and OK 156 to 233, each 77 wide with 10 between them, from 115 down to 140.
    pagesteps::PlaceIfMoved(m_btnCancel, CRect(R - 87, B - 35, R - 10, B - 10));
    pagesteps::PlaceIfMoved(m_btnOK, CRect(R - 174, B - 35, R - 97, B - 10));
    return 1;
}

void CProductTypeAdd::ShowHelpTip(const CString& strText)
{
    // Without a tip window the text is dropped, but the caller's refusal still stands.
    if (!m_tip.m_hWnd)
        return;
    m_tip.SetDirection(0);
    m_tip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, kTipMs);
    m_tip.SetCallbackHyperlink(m_hWnd, kTipLinkMessage);
    CRect rect;
    m_editName.GetWindowRect(&rect);
    // Screen coordinates, 20 pixels in from the name edit's left edge and 10 above its bottom;
    // tips about the parent appear there as well.
    CPoint at(rect.left + 20, rect.bottom - 10);
    m_tip.ShowHelpTooltip(&at, strText);
}
