// CDlgSetCenterItemUserMgr: the row actions, adding an operator and hiding the
// stopped ones.
#include "settings/DlgSetCenterItemUserMgr.h"

#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "settings/ModifyPswDlg.h"
#include "settings/ModifyUserNameDlg.h"
#include "settings/OperatorDialogSupport.h"
#include "settings/OperatorNames.h"
#include "settings/PrivilegeDlg.h"
#include "settings/SetCenterMessages.h"
#include "settings/UserAddDlg.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>

#include <vector>

namespace {

// Carries out what the operator clicks on the page. OnGridButton turns the active cell into an
// operator name and id and hands them to the action of that column. The actions check rights and
// the stop flag first, then open a dialog or send a request, and read the list again where the
// grid would otherwise be out of date. Those that open an operator dialog finish by asking the
// centre to reload the page.
const char16_t* const kAdminSuffix = u"(管理员)";
const char16_t* const kStoppedMessage = u"该用户已被停用，请先启用该用户!";
const char16_t* const kNotAdminMessage = u"非管理员无法修改！";

void CountUse(const char16_t* funNo)
{
    // Does nothing when there is no main window.
    if (g_pMainDlg != nullptr)
        g_pMainDlg->AddOperateInfo(funNo);
}

} // namespace

void CDlgSetCenterItemUserMgr::OnGridButton()
{
    const HWND hGrid = Grid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    SS_CELLTYPE type;
    // Blank cells and the rows below the last operator show no action.
    if (nRow < 1 || !SSGetCellType(hGrid, nCol, nRow, &type) || type.kind != SSCellKind::Button)
        return;
    CString strName = CUtils::GetCellText(hGrid, COL_NAME, nRow);
    const CString strId = CUtils::GetCellText(hGrid, COL_ID, nRow);
    // A row without an id holds no operator.
    if (strId.IsEmpty())
        return;
    // FillRow appends this suffix to an administrator's name, and the requests need the bare name.
    // "abc" plus the suffix is 8 characters; taking off 5 leaves "abc". The text must stay the
    // same as the one FillRow uses.
    const CString suffix(kAdminSuffix);
    if (strName.GetLength() >= suffix.GetLength() && strName.Right(suffix.GetLength()) == suffix)
        strName = strName.Left(strName.GetLength() - suffix.GetLength());

    switch (nCol) {
    case COL_RENAME:
        RenameUser(strName);
        break;
    case COL_PASSWORD:
        ChangePassword(strName);
        break;
    case COL_RIGHTS:
        EditRights(strName);
        break;
    case COL_STOP:
        ToggleStopped(strName);
        break;
    case COL_DELETE:
        DeleteUser(strName, strId);
        break;
    default:
        break;
    }
}

// Asks by name instead of reading the flag in the grid, since an administrator's row carries none.
// Grey captions are still button cells, so this check is what holds back an action on a stopped
// operator.
bool CDlgSetCenterItemUserMgr::CheckNotStopped(const CString& strName)
{
    int nIsStop = 0;
    if (!CMVGetJsonData().GetUserFields(nIsStop, strName))
        return false;
    if (nIsStop == 1) {
        ShowMessageBox(u"提示", kStoppedMessage, 96, 0, this);
        return false;
    }
    return true;
}

// The service refuses these from anyone else as well; the page does not ask it.
bool CDlgSetCenterItemUserMgr::CheckAdministrator()
{
    // Without a main window nobody counts as an administrator.
    if (g_pMainDlg != nullptr && g_pMainDlg->m_bIsAdmin == 1)
        return true;
    ShowMessageBox(u"提示", kNotAdminMessage, 96, 0, this);
    return false;
}

void CDlgSetCenterItemUserMgr::RenameUser(const CString& strName)
{
    if (!CheckNotStopped(strName))
        return;
    CountUse(u"301");
    CModifyUserNameDlg dlg(this);
    dlg.m_strName = strName;
    dlg.DoModal();
    // The dialog starts with the old name, so a different name afterwards is the sign of a rename,
    // whatever DoModal returned.
    if (dlg.m_strName != strName)
        LoadUserList();
    AskCentreToReload();
}

void CDlgSetCenterItemUserMgr::ChangePassword(const CString& strName)
{
    if (!CheckNotStopped(strName))
        return;
    CModifyPswDlg dlg(this, 1);
    dlg.m_strUserName = strName;
    dlg.DoModal();
    AskCentreToReload();
}

void CDlgSetCenterItemUserMgr::EditRights(const CString& strName)
{
    // The local check of rights comes first, so a non-administrator gets the message without a
    // request being sent.
    if (!CheckAdministrator() || !CheckNotStopped(strName))
        return;
    CountUse(u"340");
    CPrivilegeDlg dlg(this);
    dlg.m_strUserName = strName;
    dlg.DoModal();
    AskCentreToReload();
}

void CDlgSetCenterItemUserMgr::ToggleStopped(const CString& strName)
{
    // There is no CheckNotStopped here, because the same button starts a stopped operator again.
    if (!CheckAdministrator())
        return;
    if (CMVGetJsonData().SetUserStopped(strName))
        LoadUserList();
}

void CDlgSetCenterItemUserMgr::DeleteUser(const CString& strName, const CString& strId)
{
    if (!CheckAdministrator() || !CheckNotStopped(strName))
        return;
    // Any answer other than 1 leaves the operator in place.
    if (ShowMessageBox(u"删除用户", u"您是否确定删除该用户?", 32, 4, this) != 1)
        return;
    if (!CMVGetJsonData().DeleteUser(strId))
        return;
    LoadUserList();
    // The names list loses the operator, and its remembered password goes with it.
    std::vector<operators::OperatorRow> rows;
    // If this query fails the stored names stay as they were; an incomplete list is not written.
    if (!operators::QueryOperators(rows))
        return;
    CStringArray names;
    for (const operators::OperatorRow& row : rows)
        names.Add(row.usr);
    WriteOperatorNames(names);
}

void CDlgSetCenterItemUserMgr::AskCentreToReload()
{
    CWnd* pParent = GetParent();
    // Posted, not sent, so the click handler has returned before the centre deals with the page.
    if (pParent != nullptr && pParent->GetSafeHwnd() != nullptr)
        pParent->PostMessage(setcenter::WM_RELOAD_PAGE, 0, 0);
}

void CDlgSetCenterItemUserMgr::OnAddUser()
{
    if (!CheckAdministrator())
        return;
    CUserAddDlg dlg(this);
    dlg.m_strTitle = u"用户新增";
    // A cancelled dialog leaves the list alone, but the centre is asked to reload in both cases.
    if (dlg.DoModal() == IDOK)
        LoadUserList();
    AskCentreToReload();
}

void CDlgSetCenterItemUserMgr::OnHideStopped()
{
    m_chkHideStopped.SkinDataUpDate();
    // The page keeps its own flag, flipped once per click, and LoadUserList filters by it.
    m_bHideStopped = !m_bHideStopped;
    LoadUserList();
}
