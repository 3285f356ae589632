// CPrintParentDlg: the list of note kinds, its pages and the icon clicks.
#include "print/PrintParentDlg.h"

#include "framework/Utils.h"
#include "print/PrintDlg.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>

#include <platform/SuperLog.h>
#include <platform/kits/Markup.h>

namespace {

// Fills and pages the icon grid of note kinds and answers the clicks on it. LoadNoteTypeList turns
// the XML list into two string arrays; Refresh then recounts the pages, lays out the page buttons
// and fills the panel, in that order, since the range shown comes from the paging state. The list
// switch and the page buttons change that shared state and refill from memory. A clicked name
// leads to a service page or, through a second read of the list file, to a template file and the
// designer.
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
    // A file that loads but has no serviceList under its root still counts as loaded: the answer
    // is true and visit is not called.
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
    // A ".." anywhere in the name is refused, so "a..b.ndf" fails too. An empty name passes, which
    // is why the caller tests for that itself.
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
        // Each lookup starts after the child found before it, so these five calls must keep the
        // order in which the tags stand inside a service.
        const CString strName = NextChild(xml, u"ItemName");
        const CString strId = NextChild(xml, u"ItemID");
        const CString strPic = NextChild(xml, u"ItemPic");
        const CString strHot = NextChild(xml, u"ItemIsHot");
        const CString strInUse = NextChild(xml, u"ItemInUse");
        CString strEntry;
        // FillPanel splits the entry at the bars again, so a bar inside a name would shift the id
        // and icon pieces.
        strEntry.Format(u"%s|%s|%s|%s", strName.GetString(), strId.GetString(), strPic.GetString(), strHot.GetString());
        m_arrAll.Add(strEntry);
        // Only the exact text "1" puts a kind in use; with another value or no such tag it shows
        // in the full list alone.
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
        // The walk cannot be stopped from inside the visit, so the first match is kept and later
        // services are passed over.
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
    RecountPaging(static_cast<int>(ShownList().GetSize()), m_panel.m_nColumns, m_panel.m_nRows);
}

void CPrintParentDlg::ResetPageButtons()
{
    CRect client;
    GetClientRect(&client);
    LayoutPagingButtons(client);
}

void CPrintParentDlg::FillPanel()
{
    m_panel.RemoveAllItem();
    CorrectFirstIndex();
    const CStringArray& list = ShownList();
    // With first index 20, a page size of 10 and 25 kinds, i runs from 20 to 24 and the break at
    // 25 leaves the last page partly filled.
    for (int i = m_nFirstIndex; i < m_nFirstIndex + m_nPageSize; ++i) {
        if (i > list.GetSize() - 1)
            break;
        if (list[i].IsEmpty())
            continue;
        CStringArray pieces;
        // At least three pieces are needed because pieces[2] names the icon file; a shorter entry
        // gets no icon.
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
    // 0 lays the pages out again from the lists in memory, 1 reads the list file first; other
    // values change nothing.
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
    // Button ids count up from IDC_FIRST_PAGE, so id 9003 selects index 3. The grid is refilled
    // only when the selection is accepted.
    if (SelectPagingButton(static_cast<int>(nID) - IDC_FIRST_PAGE))
        FillPanel();
}

void CPrintParentDlg::OnToggleList()
{
    m_nListMode = 1 - m_nListMode;
    SkinListSwitch();
    m_btnSwitch.SkinDataUpDate();
    // The other list may be shorter, so paging starts again at its first page. Both lists are
    // already in memory, hence no reload.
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
    if (!HoldsItem(m_panel, pItem))
        return 1;
    // The name is copied out of the item, so the steps below do not depend on the panel keeping
    // that item.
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
    // Only the title changes: "应收欠款" gives "客户与欠款打印模板编辑", while the designer still gets the kind's
    // own name in m_noteTypeName.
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
    // This kind has a fixed template file. The replacement comes after the check above, so its
    // entry in the list file must still name a plain file.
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
