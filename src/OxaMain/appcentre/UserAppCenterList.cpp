// CUserAppCenter: the two lists, their pages and page buttons, the tiles of the
// page shown and the manage mode's views.
#include "appcentre/UserAppCenter.h"

#include "appcentre/AppCentreRules.h"
#include "appcentre/UserAppList.h"
#include "host/TextRequests.h"

#include <Widgetry/MessageBox.h>

#include <platform/SuperLog.h>

namespace {

// The maker's sister product, whose app always shows the hot mark; empty: none.
CString SisterProductName()
{
    CString strName = host::ReadSystemSetting(u"OnlineServices", u"SisterProductName", u"", 128);
    strName.Trim();
    return strName;
}

} // namespace

int CUserAppCenter::LoadServiceList()
{
    m_nEntryCount = appcentre::LoadEntries(userapps::UserAppFile(m_strWorkPath), m_arrInUse, m_arrNotUse);
    return m_nEntryCount;
}

void CUserAppCenter::UpdatePaging()
{
    try {
        RecountPaging(static_cast<int>(ViewList().GetSize()), m_panel.m_nColumns, m_panel.m_nRows);
    } catch (...) {
        CString strText;
        strText.Format(u"m_nMode=%d,AppCount=%d;PageSize=%d,m_nPageCount=%d,PageNo=%d", m_nMode, m_nEntryCount,
                       m_nPageSize, m_nPageCount, m_nPageNo);
        ShowMessageBox(nullptr, strText, 0, 0, nullptr);
        CSuperLog::WriteLog(strText, 1, true);
    }
}

void CUserAppCenter::CreatePageButtons()
{
    CTilePaging::CreatePageButtons(this, IDC_FIRST_PAGE, m_strWorkPath);
}

void CUserAppCenter::LayoutPageButtons()
{
    CRect client;
    GetClientRect(&client);
    LayoutPagingButtons(client);
}

void CUserAppCenter::FillPage()
{
    m_panel.RemoveAllItem();
    CorrectFirstIndex();
    const CStringArray& list = ViewList();
    const CString strSister = SisterProductName();
    for (int i = m_nFirstIndex; i < m_nFirstIndex + m_nPageSize && i < list.GetSize(); ++i) {
        appcentre::TileEntry tile;
        if (list[i].IsEmpty() || !appcentre::SplitEntry(list[i], tile))
            continue;
        m_panel.AddItem(tile.strName, tile.strCode, m_strWorkPath + u"\\skin2\\FunIcon\\" + tile.strIcon,
                        appcentre::TileFlags(tile.strName, tile.strMark, strSister));
    }
    if (m_bManage)
        m_panel.UserManagerApplicationEnter(m_nMode);
    if (m_panel.GetSafeHwnd() != nullptr)
        m_panel.Invalidate(FALSE);
}

void CUserAppCenter::ShowManageView()
{
    const CString strSign =
        m_strWorkPath + (m_nMode == 1 ? u"\\skin2\\appStroe\\管理停用.bmp" : u"\\skin2\\appStroe\\管理启用.bmp");
    m_btnViewSign.SetImage(strSign, strSign, strSign, strSign, 0);
    m_btnSwitchView.SetWindowText(m_nMode == 1 ? u"查看停用的应用" : u"查看启用的应用");
    m_btnSwitchView.ShowWindow(m_nMode == 0 || m_arrNotUse.GetSize() > 0 ? SW_SHOW : SW_HIDE);
    m_btnManage.ShowWindow(SW_HIDE);
    m_btnViewSign.ShowWindow(SW_SHOW);
    m_btnViewSign.SkinDataUpDate();
    m_btnViewSign.Invalidate();
    m_panel.UserManagerApplicationEnter(m_nMode);
    m_panel.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CUserAppCenter::Refresh(bool bReload)
{
    if (bReload)
        LoadServiceList();
    UpdatePaging();
    LayoutPageButtons();
    FillPage();
}

LRESULT CUserAppCenter::OnPanelSized(WPARAM /*wParam*/, LPARAM lParam)
{
    if (lParam == 0 || lParam == 1)
        Refresh(lParam == 1);
    return 1;
}

LRESULT CUserAppCenter::OnAppAdded(WPARAM wParam, LPARAM /*lParam*/)
{
    if (wParam != 0)
        Refresh(true);
    return 0;
}

void CUserAppCenter::OnPageButton(UINT nID)
{
    if (SelectPagingButton(static_cast<int>(nID) - IDC_FIRST_PAGE))
        FillPage();
}
