// CPrintParentDlg: the list of note kinds, its pages and the icon clicks.
#include "print/PrintParentDlg.h"

#include "framework/Utils.h"
#include "print/PrintDlg.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>

#include <platform/SuperLog.h>
#include <platform/kits/Markup.h>

namespace {

constexpr const char16_t* kListFile = u"\\SysCfg\\NoteTypeName.xml";
constexpr const char16_t* kCaption = u"青禾门市版";

// Runs visit(xml) with each service of the first serviceList as the current
// element; false when the list file did not load.
template <class Visit> bool ForEachService(const CString& strPath, Visit visit)
{
    CMarkup xml;
    if (!xml.Load(strPath))
        return false;
    xml.ResetPos();
    if (!xml.FindElem() || !xml.IntoElem() || !xml.FindElem(u"serviceList") || !xml.IntoElem())
        return true;
    while (xml.FindElem(u"service"))
        visit(xml);
    return true;
}

// The child's text, looked up after the child found last; empty when none follows.
CString NextChild(CMarkup& xml, const char16_t* name)
{
    return xml.FindChildElem(name) ? xml.GetChildData() : CString();
}

// The designer joins the name to its template folders: only a plain file name
// stays in them.
bool IsPlainFileName(const CString& strName)
{
    return strName.FindOneOf(u"\\/:") < 0 && strName.Find(u"..") < 0;
}

} // namespace

int CPrintParentDlg::LoadNoteTypeList()
{
    m_arrInUse.RemoveAll();
    m_arrAll.RemoveAll();
    int nRead = 0;
    // A missing file simply gives no kinds.
    ForEachService(m_strWorkPath + kListFile, [&](CMarkup& xml) {
        const CString strName = NextChild(xml, u"ItemName");
        const CString strId = NextChild(xml, u"ItemID");
        const CString strPic = NextChild(xml, u"ItemPic");
        const CString strHot = NextChild(xml, u"ItemIsHot");
        const CString strInUse = NextChild(xml, u"ItemInUse");
        CString strEntry;
        strEntry.Format(u"%s|%s|%s|%s", strName.GetString(), strId.GetString(), strPic.GetString(), strHot.GetString());
        m_arrAll.Add(strEntry);
        if (strInUse == u"1")
            m_arrInUse.Add(strEntry);
        ++nRead;
    });
    m_nEntryCount = nRead;
    return nRead;
}

CString CPrintParentDlg::FindTemplateFileName(CString strName)
{
    CString strFile;
    bool bFound = false;
    ForEachService(m_strWorkPath + kListFile, [&](CMarkup& xml) {
        if (bFound)
            return;
        const CString strItem = NextChild(xml, u"ItemName");
        const CString strItemFile = NextChild(xml, u"ItemFileName");
        if (strItem == strName) {
            strFile = strItemFile;
            bFound = true;
        }
    });
    return strFile;
}

void CPrintParentDlg::RecountPages()
{
    m_nEntryCount = static_cast<int>(ShownList().GetSize());
    const int nFit = m_panel.m_nColumns * m_panel.m_nRows;
    m_nPageSize = nFit < 1 ? 10 : nFit;
    m_nPageCount = (m_nEntryCount + m_nPageSize - 1) / m_nPageSize;
    if (m_nEntryCount > 0) {
        while (m_nPageNo > m_nPageCount && m_nPageNo > 1)
            --m_nPageNo;
    }
}

CGrapRadioBox* CPrintParentDlg::PageButton(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arrPageButtons.GetSize())
        return nullptr;
    return static_cast<CGrapRadioBox*>(m_arrPageButtons[nIndex]);
}

void CPrintParentDlg::ResetPageButtons()
{
    try {
        CRect client;
        GetClientRect(&client);
        const int nRowWidth = m_nPageCount * 50 - 30;
        const int nLeft = client.Width() / 2 - nRowWidth / 2;
        CRect rect(nLeft, client.Height() - 30, nLeft + 20, client.Height() - 2);
        for (int i = 0; i < m_nPageButtonCount; ++i) {
            CGrapRadioBox* button = PageButton(i);
            if (button == nullptr || button->GetSafeHwnd() == nullptr)
                continue;
            if (i < m_nPageCount) {
                button->ShowWindow(SW_SHOW);
                button->MoveWindow(rect, TRUE);
                rect.OffsetRect(30, 0);
                button->SetCheck(i == m_nPageNo - 1 ? 1 : 0);
            } else {
                button->ShowWindow(SW_HIDE);
            }
        }
    } catch (...) {
        CSuperLog::WriteLog(u"ResetRadioButton():Error01", 1, true);
    }
}

void CPrintParentDlg::FillPanel()
{
    m_panel.RemoveAllItem();
    // At or beyond the end of the current page (the page size shrank): back to its start.
    if (m_nFirstIndex >= m_nPageNo * m_nPageSize)
        m_nFirstIndex = (m_nPageNo - 1) * m_nPageSize;
    if (m_nFirstIndex < 0 || (m_nPageCount == 1 && m_nPageNo == 1 && m_nFirstIndex > 0))
        m_nFirstIndex = 0;
    const CStringArray& list = ShownList();
    for (int i = m_nFirstIndex; i < m_nFirstIndex + m_nPageSize; ++i) {
        if (i > list.GetSize() - 1)
            break;
        if (list[i].IsEmpty())
            continue;
        CStringArray pieces;
        if (CUtils::SplitString(list[i], u'|', pieces) > 2)
            m_panel.AddItem(pieces[0], pieces[1], m_strWorkPath + u"\\skin2\\FunIcon\\" + pieces[2], CORELIST_SYSTEM);
    }
    if (m_panel.GetSafeHwnd() != nullptr)
        m_panel.Invalidate(FALSE);
}

void CPrintParentDlg::Refresh(bool bReload)
{
    if (bReload)
        LoadNoteTypeList();
    RecountPages();
    ResetPageButtons();
    FillPanel();
}

LRESULT CPrintParentDlg::OnPanelSized(WPARAM /*wParam*/, LPARAM lParam)
{
    if (lParam == 0 || lParam == 1)
        Refresh(lParam == 1);
    return 1;
}

LRESULT CPrintParentDlg::OnListChanged(WPARAM wParam, LPARAM /*lParam*/)
{
    if (wParam != 0)
        Refresh(true);
    return 0;
}

void CPrintParentDlg::OnPageButton(UINT nID)
{
    const int n = static_cast<int>(nID) - IDC_FIRST_PAGE;
    if (n + 1 == m_nPageNo)
        return;
    try {
        for (int i = 0; i < m_nPageButtonCount && i <= m_nPageCount; ++i) {
            CGrapRadioBox* button = PageButton(i);
            if (button == nullptr)
                continue;
            if (i == n) {
                button->SetCheck(1);
                m_nPageNo = n + 1;
                m_nFirstIndex = n * m_nPageSize;
                FillPanel();
            } else {
                button->SetCheck(0);
            }
        }
    } catch (...) {
        CSuperLog::WriteLog(u"OnPageBtnClick():Error02", 1, true);
    }
}

void CPrintParentDlg::OnToggleList()
{
    m_nListMode = 1 - m_nListMode;
    SkinListSwitch();
    m_btnSwitch.SkinDataUpDate();
    m_nFirstIndex = 0;
    m_nPageNo = 1;
    Refresh(false);
}

LRESULT CPrintParentDlg::OnItemClicked(WPARAM wParam, LPARAM /*lParam*/)
{
    if (g_pMainDlg == nullptr || !g_pMainDlg->HasRight(u"1700")) {
        ShowMessageBox(kCaption, u"您没有打印模板设置权限！", 96, 0, nullptr);
        return 0;
    }
    // The click is posted: the panel may have been refilled since, so only an item it still holds counts.
    const auto* pItem = reinterpret_cast<const tagCORELISTITEM*>(wParam);
    bool bHeld = false;
    for (int i = 1; pItem != nullptr && i <= m_panel.GetItemCount() && !bHeld; ++i)
        bHeld = m_panel.GetItem(i) == pItem;
    if (!bHeld)
        return 1;
    const CString strName(pItem->szName);
    if (strName == u"岚舟打印耗材" || strName == u"打印模板定制") {
        OpenServicePage(strName, 1);
        return 0;
    }
    OpenTemplateDesigner(strName);
    return 0;
}

CString CPrintParentDlg::DesignerTitle(const CString& strName)
{
    CString strShown = strName;
    if (strShown == u"应收欠款")
        strShown = u"客户与欠款";
    else if (strShown == u"应付欠款")
        strShown = u"供应商与欠款";
    return strShown + u"打印模板编辑";
}

void CPrintParentDlg::OpenTemplateDesigner(CString strName)
{
    if (strName.IsEmpty())
        return;
    CString strFile = FindTemplateFileName(strName);
    if (strFile.IsEmpty() || !IsPlainFileName(strFile)) {
        ShowMessageBox(kCaption, u"打印模板不存在！", 96, 0, nullptr);
        return;
    }
    if (strName == u"销售单")
        strFile = u"SaleBill.ndf";
    CPrintDlg dlg;
    dlg.m_entryCount = 1;
    dlg.m_copies = 1;
    dlg.m_noteTypeName = strName;
    dlg.m_noteFileName = strFile;
    dlg.m_title = DesignerTitle(strName);
    dlg.m_startMode = 1; // the template and its field list, open for design
    RunDesigner(dlg);
}
