// CDlgVIPMember: the grid's clicks and buttons, the row operations (edit,
// delete, points history), the search and the export, and the other member
// dialogs with what the page reloads after each.
#include "members/DlgVIPMember.h"

#include "members/MemberDialogs.h"
#include "members/VipMemberRules.h"

#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "host/TextRequests.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>
#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

namespace {

CString PromptCaption()
{
    return CString(CMainHost::kProductName) + u"提示";
}

} // namespace

BOOL CDlgVIPMember::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Escape neither close the page nor press a button.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CDlgVIPMember::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    // Notifications from the grid end here whatever their code, and a button click is the one that
    // acts. Plain clicks and double clicks on cells have handlers of their own, OnGridClick and
    // OnGridDblClick.
    if (nId == IDC_GRID) {
        if (nCode == SSN_BUTTONCLICKED)
            OnGridButton();
        return TRUE;
    }
    if (nCode == BN_CLICKED) {
        switch (nId) {
        case IDC_FIND:
            OnSearch();
            return TRUE;
        // Two controls start the same import.
        case IDC_IMPORT:
        case IDC_IMPORT_PICTURE:
            OnImport();
            return TRUE;
        case IDC_SMS:
            OnSendSms();
            return TRUE;
        case IDC_EXPORT:
            OnExportMembers();
            return TRUE;
        case IDC_POINTS_RULE:
            OnPointsRule();
            return TRUE;
        case IDC_BIRTHDAY_LINK:
            OnBirthdayLink();
            return TRUE;
        case IDC_SILENT_LINK:
            OnSilentLink();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

// ---- the grid ----

void CDlgVIPMember::HighlightRow(long nRow)
{
    if (m_hGrid == nullptr || nRow <= 0)
        return;
    // The old row gets its base colours back before the new one is tinted, so a second click on
    // the same row leaves it tinted. After a reload the old row may lie past the end: with row 30
    // tinted and 12 rows left, just the new row is painted.
    if (m_nHighlightRow > 0 && m_nHighlightRow <= SSGetMaxRows(m_hGrid))
        SSSetColorRange(m_hGrid, 1, m_nHighlightRow, kColumns, m_nHighlightRow, kBaseBack, kBaseText);
    SSSetColorRange(m_hGrid, 1, nRow, kColumns, nRow, kHighlightBack, kBaseText);
    m_nHighlightRow = nRow;
}

LRESULT CDlgVIPMember::OnGridClick(WPARAM wParam, LPARAM lParam)
{
    const auto* pCell = reinterpret_cast<const SS_CELLCOORD*>(lParam);
    // lParam carries a pointer to the clicked cell. Column 0 and row 0 are the headers, and a
    // click there changes nothing.
    if (static_cast<int>(wParam) != IDC_GRID || pCell == nullptr || pCell->col <= 0 || pCell->row <= 0)
        return 0;
    HighlightRow(pCell->row);
    SSSetActiveCell(m_hGrid, 0, pCell->row);
    return 0;
}

LRESULT CDlgVIPMember::OnGridDblClick(WPARAM wParam, LPARAM lParam)
{
    // The click handler runs first, so the row is tinted before the card opens over it. The test
    // below leaves the column out, so a double click on a row's header opens the card as well.
    OnGridClick(wParam, lParam);
    const auto* pCell = reinterpret_cast<const SS_CELLCOORD*>(lParam);
    if (static_cast<int>(wParam) == IDC_GRID && pCell != nullptr && pCell->row > 0)
        EditMember(pCell->row);
    return 0;
}

void CDlgVIPMember::OnGridButton()
{
    long nCol = 0, nRow = 0;
    // The pressed button is found through the grid's active cell, as OnCommand passes no
    // coordinates. A column other than the three below needs no action.
    SSGetActiveCell(m_hGrid, &nCol, &nRow);
    if (nRow <= 0)
        return;
    if (nCol == COL_EDIT)
        EditMember(nRow);
    else if (nCol == COL_DELETE)
        DeleteMember(nRow);
    else if (nCol == COL_EXCHANGE)
        OpenPointsHistory(nRow);
}

// ---- the row operations ----

void CDlgVIPMember::EditMember(long nRow)
{
    // Rows below the last member have no name, so a double click there opens nothing.
    if (CellText(COL_NAME, nRow).IsEmpty())
        return;
    // The row number doubles as the position in m_strMemberIds: with "5~9~12", row 2 passes 2, the
    // place of 9 counted from one. A result of zero skips both reloads.
    if (RunCard(m_strMemberIds, static_cast<int>(nRow)) != 0) {
        LoadMembers();
        LoadCareLists();
    }
}

void CDlgVIPMember::DeleteMember(long nRow)
{
    const CString strName = CellText(COL_NAME, nRow);
    // _wtoi gives 0 for an empty or non-numeric cell, which the test below turns away.
    const int nId = _wtoi(CellText(COL_ID, nRow));
    // A row without a member asks nothing and sends nothing.
    if (strName.IsEmpty() || nId <= 0)
        return;
    // Any answer but 1 leaves the member alone. The name and id were read before the question, so
    // the request is about the member the question named.
    if (ShowMessageBox(PromptCaption(), vipmember::DeleteQuestion(strName), 32, 4, this) != 1)
        return;
    Json::Value fields;
    fields["id"] = nId;
    CString strReply, strError;
    // The && stops at a missing main window, so that case takes the failure path and the operator
    // is told. The list is not reloaded then, and the row stays.
    const BOOL bDone = g_pMainDlg != nullptr &&
                       g_pMainDlg->ExecJsonText(host::RequestText("member.d", g_pMainDlg->GetSid(), fields), strReply,
                                                strError);
    if (!bDone) {
        ShowMessageBox(PromptCaption(), u"删除失败，请稍候重试", 96, 0, this);
        return;
    }
    LoadMembers();
    LoadCareLists();
    // LoadCareLists returns ahead of its own repaint when the birthday read fails; this call
    // repaints the panel in that case too.
    InvalidatePanel();
}

void CDlgVIPMember::OpenPointsHistory(long nRow)
{
    const CString strName = CellText(COL_NAME, nRow);
    const CString strPoints = CellText(COL_POINTS, nRow);
    // The points are tested as text, so "0" passes and a member without points can still open the
    // history.
    if (strName.IsEmpty() || strPoints.IsEmpty())
        return;
    RunHistory(strName, CellText(COL_CODE, nRow), strPoints);
    // The reload does not depend on the dialog's result, so the points column follows whatever was
    // done there. The care lists are left as they are.
    LoadMembers();
}

// ---- the toolbar and the panel's links ----

void CDlgVIPMember::TakeSearchText()
{
    // The service matches the trimmed text: the search order looks for the same one in the names.
    m_editSearch.GetWindowText(m_strSearch);
    // The text is kept in m_strSearch and not read again at each reload, so words typed but not
    // yet searched for do not change the list after an edit.
    m_strSearch.Trim();
}

void CDlgVIPMember::OnSearch()
{
    TakeSearchText();
    LoadMembers();
}

void CDlgVIPMember::OnExportMembers()
{
    // Like the search, the export takes the box's text for the next reload; it exports every member.
    TakeSearchText();
    Json::Value reply;
    if (!CMVGetJsonData().QueryMembers(vipmember::kExportFields, u"", reply))
        return;
    // The three comma lists run in parallel, ten entries each: the column title, the reply's field
    // and a number for that column. 邮箱, for instance, stands seventh, as do mail and its -1. A new
    // column needs an entry in all three.
    CUtils::ExportJsonRowsToExcel(vipmember::ExportTitle(CSysBLL().GetTimeNowLong()), reply,
                                  u"会员名称,性别,会员卡号,联系人,手机号码,会员生日,邮箱,地址,会员类型,积分",
                                  u"company_name,sex,code,linkman,mobile,birthday,mail,addr,level_name,cur_score",
                                  u"-1,1,-1,-1,-1,-1,-1,-1,-1,1");
}

void CDlgVIPMember::OnImport()
{
    RunImport();
    // Both reloads run whatever the import returned. ShowGridOrPicture comes last, after
    // LoadMembers has had its chance to change the rows.
    LoadMembers();
    LoadCareLists();
    ShowGridOrPicture();
}

void CDlgVIPMember::OnSendSms()
{
    // The toolbar passes -1 where the panel's two links pass 0 and 1. Nothing is reloaded after
    // any of the three.
    RunCare(-1);
}

void CDlgVIPMember::OnBirthdayLink()
{
    RunCare(0);
}

void CDlgVIPMember::OnSilentLink()
{
    RunCare(1);
}

void CDlgVIPMember::OnPointsRule()
{
    RunLevels();
    // A level renamed or deleted shows in the grid's 会员类型 at once.
    LoadMembers();
}

// ---- the other member dialogs ----

INT_PTR CDlgVIPMember::RunImport()
{
    return RunMemberImport(nullptr);
}

INT_PTR CDlgVIPMember::RunCard(const CString& strMemberIds, int nPosition)
{
    // Of the Run methods here, this is the one whose result the page examines; EditMember reloads
    // when it is not zero. The position goes with the id list so the card starts from the chosen
    // member.
    return RunMemberCard(nullptr, strMemberIds, nPosition, 1);
}

INT_PTR CDlgVIPMember::RunHistory(const CString& strName, const CString& strCardNo, const CString& strPoints)
{
    return RunPointsHistory(nullptr, strName, strCardNo, strPoints);
}

INT_PTR CDlgVIPMember::RunCare(int nMode)
{
    return RunMemberCare(nullptr, nMode);
}

INT_PTR CDlgVIPMember::RunLevels()
{
    return RunMemberLevels(nullptr);
}
