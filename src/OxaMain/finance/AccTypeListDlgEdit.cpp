// CAccTypeListDlg: the edit panel (a new item, a change), the kind list with its
// in-use question, saving, closing the panel and deleting an item.
#include "finance/AccTypeListDlg.h"

#include "client/MVGetJsonData.h"
#include "finance/AccTypeListRules.h"
#include "framework/DateListDlg.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>

#include <platform/kits/Grid.h>

namespace rules = acctypelist;

namespace {

// Opens, fills, saves and closes a panel that edits one item, and deletes items from the grid.
// NewItem and ChangeItem set m_bPanelOpen and m_nPanelId and then share OpenItemPanel; SaveItem
// later uses m_nPanelId to choose between adding and updating. Changing and deleting expect
// m_nSelectedId and the grid's active row to mean the same item, so the caller sets the id first.
// The kind field opens a drop-down list, with m_bKindChoiceWritten stopping it from reopening when
// focus returns.
bool Right(const char16_t* code)
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(code) != FALSE;
}

} // namespace

// ---- opening the panel ----

void CAccTypeListDlg::NewItem()
{
    // Set before OpenItemPanel, because LayoutPage reads this flag to place and show the panel.
    m_bPanelOpen = true;
    m_nSelectedId = 0;
    m_nPanelId = 0;
    OpenItemPanel(CString(), rules::NewItemKind(FilterText(), m_strLastKind), TRUE);
}

void CAccTypeListDlg::ChangeItem()
{
    const HWND hGrid = ItemGrid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    const bool bMayChange = Right(u"1402");
    // The built-in mark comes from the active row, the id from the caller; without a selected id
    // the row is not asked.
    const bool bBuiltIn = m_nSelectedId >= 0 && RowIsBuiltIn(nRow);
    const CString strRefusal = rules::ChangeRefusal(bMayChange, m_nSelectedId, bBuiltIn);
    if (!strRefusal.IsEmpty()) {
        ShowRowBalloon(strRefusal);
        if (bMayChange && bBuiltIn)
            m_nSelectedId = -1;
        return;
    }
    HideBalloon();
    m_bPanelOpen = true;
    // The panel keeps its own id, so a later click that changes m_nSelectedId does not redirect
    // the save.
    m_nPanelId = m_nSelectedId;
    // The cells are read as arguments, before OpenItemPanel can run LayoutPage, which makes row 1
    // active.
    OpenItemPanel(CUtils::GetCellText(hGrid, COL_NAME, nRow), CUtils::GetCellText(hGrid, COL_KIND, nRow),
                  CUtils::GetCellText(hGrid, COL_PROFIT, nRow) == u"是" ? TRUE : FALSE);
}

void CAccTypeListDlg::OpenItemPanel(const CString& strName, const CString& strKind, BOOL bProfit)
{
    m_edName.SetWindowTextW(strName);
    m_edKind.SetWindowTextW(strKind);
    // A panel already on show needs no new layout, so the grid's active row stays where it is.
    if (!m_bPanelShown)
        LayoutPage();
    m_chkProfit.SetCheck(bProfit ? 1 : 0);
    // This follows LayoutPage, which gives the focus to the grid.
    m_edName.SetFocus();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CAccTypeListDlg::OnAddItem()
{
    NewItem();
}

void CAccTypeListDlg::OnProfitClicked()
{
    // The tick is flipped by hand on each click: 1 becomes 0, and 0 becomes 1.
    m_chkProfit.SetCheck(m_chkProfit.GetCheck() != 0 ? 0 : 1);
}

void CAccTypeListDlg::OnClosePanel()
{
    m_bPanelOpen = false;
    m_bPanelShown = false;
    LayoutPage();
}

// ---- the kind ----

int CAccTypeListDlg::PanelItemInUse()
{
    const CString strSql = rules::InUseSql(m_nPanelId);
    // An empty query means there is nothing to ask: no request is sent and the item counts as not
    // in use.
    if (strSql.IsEmpty())
        return 0;
    Json::Value reply;
    if (!CMVGetJsonData().SelectSql(strSql, reply))
        return -1;
    return rules::InUseAnswer(reply) ? 1 : 0;
}

void CAccTypeListDlg::OnKindList()
{
    m_bKindChoiceWritten = false;
    const int nInUse = PanelItemInUse();
    // Without an answer it is unknown whether the kind may change, so the list stays closed.
    if (nInUse < 0)
        return;
    if (!rules::AllowedChangeOf(false, nInUse == 1).bKind) {
        ShowMessageBox(u"修改收支项目", u"该项目已经发生业务，无法修改项目类别！", 48, 0, nullptr);
        return;
    }
    if (!CDateListDlg::MakeOnce(m_pKindList, this))
        return;
    CWnd* pMain = g_pMainDlg != nullptr ? static_cast<CWnd*>(g_pMainDlg) : this;
    m_pKindList->ShowDropDown(m_edKind.GetSafeHwnd(), nullptr, nullptr, pMain, 4);
}

void CAccTypeListDlg::OnKindSetFocus()
{
    // The focus leaves the field at once, so the next click on it raises EN_SETFOCUS again.
    m_btnKindDrop.SetFocus();
    // The list gives the field the focus back right after writing its choice: no second list.
    if (m_bKindChoiceWritten) {
        m_bKindChoiceWritten = false;
        return;
    }
    OnKindList();
}

LRESULT CAccTypeListDlg::OnChoiceWritten(WPARAM, LPARAM lParam)
{
    if (lParam == IDC_KIND)
        m_bKindChoiceWritten = true;
    return 0;
}

// ---- saving ----

void CAccTypeListDlg::OnSave()
{
    SaveItem();
}

BOOL CAccTypeListDlg::SaveItem()
{
    CString strName;
    CString strKind;
    m_edName.GetWindowText(strName);
    m_edKind.GetWindowText(strKind);
    const rules::SaveInput input = rules::CleanSaveInput(strName, strKind);
    const rules::SaveRefusal refusal = rules::CheckSaveInput(input);
    if (refusal == rules::SaveRefusal::EmptyName) {
        ShowFieldBalloon(rules::SaveRefusalText(refusal), IDC_NAME);
        m_edName.SetFocus();
        return FALSE;
    }
    // Stored after the name check, so an attempt without a name leaves the earlier preset alone.
    m_strLastKind = input.strKind;
    if (refusal == rules::SaveRefusal::EmptyKind) {
        ShowFieldBalloon(rules::SaveRefusalText(refusal), IDC_KIND);
        // Focusing the kind field runs OnKindSetFocus, which leads on to the kind list.
        m_edKind.SetFocus();
        return FALSE;
    }

    CString strSearchName = input.strName;
    CString strPinyin;
    CSysBLL().GetFirstPY(strSearchName, strPinyin);
    const int nIsProfit = m_chkProfit.GetCheck() != 0 ? 1 : 0;
    const int nKind = rules::KindOfText(input.strKind);
    // The panel's own item, whatever row a later click picked.
    Json::Value reply;
    CMVGetJsonData client;
    const BOOL bSaved = m_nPanelId < 1
                            ? client.AddProject(input.strName, strPinyin, nKind, nIsProfit, reply)
                            : client.UpdateProject(m_nPanelId, input.strName, strPinyin, nKind, nIsProfit, reply);
    // A failed request leaves the panel and the typed text in place for another try.
    if (!bSaved)
        return FALSE;
    // The panel turns to a new item even after a change, so the next save adds a record and does
    // not update the same one again.
    NewItem();
    LoadItems(FilterText());
    // LoadItems moved the focus to the grid; it goes back to the name for the next entry.
    m_edName.SetFocus();
    return TRUE;
}

// ---- deleting ----

void CAccTypeListDlg::DeleteItem()
{
    if (g_pMainDlg == nullptr || !g_pMainDlg->CheckRight(u"1403"))
        return;
    const HWND hGrid = ItemGrid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    const CString strRefusal = rules::DeleteRefusal(m_nSelectedId, m_nSelectedId >= 0 && RowIsBuiltIn(nRow));
    if (!strRefusal.IsEmpty()) {
        ShowRowBalloon(strRefusal);
        m_nSelectedId = -1;
        return;
    }
    if (ShowMessageBox(u"删除收支项目", u"您确认删除当前选中的收支项目吗？", 32, 289, nullptr) != 1)
        return;
    // The row is touched only after the request succeeds; a failure leaves the grid as it was.
    if (!CMVGetJsonData().DeleteProject(m_nSelectedId))
        return;
    // The reload keeps the active row: the rows below have moved up by one.
    SSSetActiveCell(hGrid, nCol, rules::RowAfterDelete(nRow));
    LoadItems(FilterText());
}
