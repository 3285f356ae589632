// CPartnerListDlg: loading and summing the list, the search box and its
// picker, the zero-balance switch, and the pages the list leads to.
#include "partners/PartnerListDlg.h"

#include "partners/PartnerListRules.h"

#include "client/MVGetJsonData.h"
#include "client/ResultTable.h"
#include "framework/CompSelectDlg.h"
#include "framework/PopupSupport.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

using namespace partners;

namespace {

// Rows arrive as cells by position, and LoadPartnerList finds each position by searching this
// string, so the order can change without touching the reading code.
constexpr const char16_t* kListFields = u"id,name,linkman,tel,mobile,fax,qq,mail,addr,postcode,cur_amt,remark,is_stop";
constexpr COLORREF kButtonFace = 0xFFFFFF;
constexpr COLORREF kButtonText = 0x6F5033;

CString Format(const CString& strFormat, double dValue)
{
    CString text;
    text.Format(strFormat, dValue);
    return text;
}

CString MoneyFormat()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_strMoneyFormat : CString(u"%.02f");
}

} // namespace

// Clears the grid, queries with m_strFilter, writes the rows that IsPartnerListed accepts, then
// renews scroll look, highlight and total. It reads m_nVisibleRows, so LayoutControls sets that
// before calling it.
void CPartnerListDlg::LoadPartnerList()
{
    const HWND hGrid = ListGrid();
    if (hGrid == nullptr)
        return;
    if (m_kind.bLoadHidesTip)
        m_tip.HideTooltip();
    const long nCols = SSGetMaxCols(hGrid);
    SSClearDataRange(hGrid, 1, 1, nCols, SSGetMaxRows(hGrid));
    // Rows of a former load lose their buttons and check boxes.
    SS_CELLTYPE text;
    SSSetTypeStaticText(hGrid, &text, 73);
    SSSetCellTypeRange(hGrid, PCOL_STOP, 1, PCOL_STOP, SSGetMaxRows(hGrid), &text);
    // The range runs from PCOL_DELETE to PCOL_MONEY, so PCOL_EDIT has to lie between them for its
    // buttons to be reset as well.
    SSSetCellTypeRange(hGrid, PCOL_DELETE, 1, PCOL_MONEY, SSGetMaxRows(hGrid), &text);
    // The grid keeps at least a screenful of rows: with 14 visible, 9 partners leave 5 blank rows,
    // while 20 partners make it grow row by row from the 15th on.
    SSSetMaxRows(hGrid, m_nVisibleRows);

    SS_CELLTYPE deleteType, editType, moneyType, checkType;
    SSSetTypeButton(hGrid, &deleteType, SSB_PUSH, u"删除", kButtonFace, kButtonFace, kButtonFace, kButtonFace,
                    kButtonText);
    SSSetTypeButton(hGrid, &editType, SSB_PUSH, u"修改", kButtonFace, kButtonFace, kButtonFace, kButtonFace,
                    kButtonText);
    SSSetTypeButton(hGrid, &moneyType, SSB_PUSH, m_kind.pszMoneyButton, kButtonFace, kButtonFace, kButtonFace,
                    kButtonFace, kButtonText);
    SSSetTypeCheckBox(hGrid, &checkType);

    if (IsNoSearch(m_kind, m_strFilter))
        m_strFilter.Empty();
    // Without a filter the picked partner is dropped too; otherwise its id would still narrow what
    // should be the full list.
    if (m_strFilter.IsEmpty())
        m_strSelId.Empty();

    Json::Value reply;
    ResultTable rows;
    if (!CMVGetJsonData().QueryCompanies(m_kind.nType, m_strFilter, kListFields, reply, rows))
        return;
    const CString strFields = kListFields;
    const auto index = [&strFields](const char16_t* name) { return CMVGetJsonData::GetFieldIndex(strFields, name); };
    const int iId = index(u"id"), iName = index(u"name"), iLinkman = index(u"linkman"), iTel = index(u"tel"),
              iMobile = index(u"mobile"), iFax = index(u"fax"), iAmt = index(u"cur_amt"), iStop = index(u"is_stop");
    const int nSelId = _wtoi(m_strSelId);
    const CString strMoney = MoneyFormat();
    long r = 1;
    for (int row = 0; row < rows.RowCount(); ++row) {
        if (rows.CellCount(row) == 0)
            continue; // a row that was no array
        const int nId = rows.Int(row, iId);
        CString strId;
        strId.Format(u"%d", nId);
        const CString strName = rows.Text(row, iName);
        // The list prefers tel and falls back to mobile, the reverse of the card's order in
        // LoadPartner.
        CString strPhone = rows.Text(row, iTel);
        if (strPhone.IsEmpty())
            strPhone = rows.Text(row, iMobile);
        const double dBalance = rows.Real(row, iAmt);
        // A partner left out does not advance r, so the listed ones stay on consecutive grid rows.
        if (!IsPartnerListed(m_kind, nSelId, nId, m_bShowZeroBalance, dBalance, strName))
            continue;
        CString strStop;
        strStop.Format(u"%d", rows.Int(row, iStop));
        if (r > SSGetMaxRows(hGrid))
            SSSetMaxRows(hGrid, r);
        SSSetData(hGrid, PCOL_CODE, r, strId);
        SSSetData(hGrid, PCOL_NAME, r, strName);
        SSSetData(hGrid, PCOL_LINKMAN, r, rows.Text(row, iLinkman));
        SSSetData(hGrid, PCOL_PHONE, r, strPhone);
        SSSetData(hGrid, PCOL_FAX, r, rows.Text(row, iFax));
        SSSetData(hGrid, PCOL_BALANCE, r, Format(strMoney, dBalance));
        SSSetData(hGrid, PCOL_STOP, r, strStop);
        // This column repeats the id shown in PCOL_CODE; GetSelectedPartnerId reads it from here.
        SSSetData(hGrid, PCOL_ID, r, strId);
        SSSetCellType(hGrid, PCOL_DELETE, r, &deleteType);
        SSSetCellType(hGrid, PCOL_EDIT, r, &editType);
        SSSetCellType(hGrid, PCOL_MONEY, r, &moneyType);
        SSSetCellType(hGrid, PCOL_STOP, r, &checkType);
        ++r;
    }
    // Must follow the loop, as it compares the final row count with the visible rows.
    ShowScrollLook();
    m_nHighlightRow = 1;
    if (m_kind.bLoadHighlightsByClick) {
        // Only the highlight: a reload must not open a statement for a balance cell left active.
        m_bHighlightOnly = TRUE;
        OnGridClick(static_cast<WPARAM>(m_kind.ids.nListGrid), 0);
        m_bHighlightOnly = FALSE;
    }
    SumBalances();
}

// Adds up the grid's cells rather than the reply, so the total covers just the listed partners, at
// the precision shown. Blank rows are skipped, and a cell that yields no number adds nothing:
// 100.00 and -30.50 give 69.50.
void CPartnerListDlg::SumBalances()
{
    const HWND hGrid = ListGrid();
    if (hGrid == nullptr)
        return;
    double dSum = 0;
    for (long row = 1; row <= SSGetMaxRows(hGrid); ++row) {
        if (CUtils::GetCellText(hGrid, PCOL_CODE, row).IsEmpty() &&
            CUtils::GetCellText(hGrid, PCOL_NAME, row).IsEmpty())
            continue;
        double dValue = 0;
        if (SSGetFloat(hGrid, PCOL_BALANCE, row, &dValue))
            dSum += dValue;
    }
    SSSetData(TotalGrid(), PCOL_BALANCE, 1, Format(MoneyFormat(), dSum));
}

void CPartnerListDlg::OnFind()
{
    UpdateData(TRUE);
    // For kinds with this flag, the cue text still standing in the box is no search term.
    if (m_kind.bFindEmptiesCue && m_strSearch == m_strSearchCue)
        m_strSearch.Empty();
    m_strFilter = m_strSearch;
    // A partner id in m_strSelId is kept while the filter has text, so Find can still narrow to
    // that partner.
    LoadPartnerList();
}

void CPartnerListDlg::OnHideZeroBalance()
{
    m_bShowZeroBalance = !m_bShowZeroBalance;
    // The caption names what the next click will do, not the present state.
    m_btnHideZero.SetWindowText(m_bShowZeroBalance ? u"隐藏零欠款(&S)" : u"显示全部(&S)");
    // The key stores hiding, the opposite of m_bShowZeroBalance: "1" means zero balances are
    // hidden.
    if (!CMVGetJsonData().WriteSysSetting(m_kind.pszHideZeroKey, m_bShowZeroBalance ? u"0" : u"1"))
        return;
    UpdateData(FALSE);
    LoadPartnerList();
}

// ---- the search box and its picker ----

void CPartnerListDlg::OnSearchChange()
{
    CString strText;
    m_editSearch.GetWindowText(strText);
    // Filter and picked id are renewed before the typing test, so text set by the program counts
    // as well. The list itself is not reloaded here.
    m_strFilter = IsNoSearch(m_kind, strText) ? CString() : strText;
    m_strSelId.Empty();
    // The cue, a reload or the zero-balance switch writing the box opens no picker.
    if (!popups::TypedInto(m_editSearch))
        return;
    ShowPicker(m_strFilter);
}

// Passes an empty text, so the drop button offers the picker without the box's text as a filter.
void CPartnerListDlg::OnSearchDropDown()
{
    m_editSearch.SetFocus();
    ShowPicker(CString());
}

void CPartnerListDlg::ShowPicker(const CString& strText)
{
    if (!popups::MakeOnce(m_pPicker, this))
        return;
    m_pPicker->ShowForPartner(strText, m_kind.nPickerKind, m_editSearch.GetSafeHwnd(), g_pMainDlg, 0, 1, 1);
    // The focus returns to the box so that typing can go on while the picker is open.
    m_editSearch.SetFocus();
}

BOOL CPartnerListDlg::PickerShown() const
{
    return m_pPicker != nullptr && m_pPicker->GetSafeHwnd() != nullptr && m_pPicker->IsWindowVisible();
}

// The window is destroyed before its object is deleted. The pointer is then cleared, so a second
// call does nothing and the next ShowPicker starts with a new picker.
void CPartnerListDlg::DropPicker()
{
    if (m_pPicker == nullptr)
        return;
    if (m_pPicker->GetSafeHwnd() != nullptr)
        m_pPicker->DestroyWindow();
    delete m_pPicker;
    m_pPicker = nullptr;
}

void CPartnerListDlg::OnSearchKillFocus()
{
    if (!PickerShown())
        return;
    // The picker stays while it is active, while the focus is back in the box, or while one of its
    // direct children has the focus. Without the last test, a click into a control inside it could
    // destroy it before the choice is made.
    if (::GetActiveWindow() == m_pPicker->GetSafeHwnd() || ::GetFocus() == m_editSearch.GetSafeHwnd() ||
        ::GetParent(::GetFocus()) == m_pPicker->GetSafeHwnd())
        return;
    DropPicker();
}

// ---- pages the list leads to ----

void CPartnerListDlg::OnBalanceReport()
{
    if (g_pMainDlg != nullptr)
        g_pMainDlg->OpenPageByTitle(m_kind.pszReportTitle, 1);
}

void CPartnerListDlg::OnStatement()
{
    if (g_pMainDlg != nullptr)
        g_pMainDlg->OpenPageByTitle(m_kind.pszStatementTitle, 1);
}

// The page is looked up only after it has been opened; if there is none, both steps below do
// nothing. The message carries the bill kind but no partner.
void CPartnerListDlg::OpenBillEntry()
{
    if (g_pMainDlg == nullptr)
        return;
    const CString strTitle = m_kind.pszBillTitle;
    g_pMainDlg->OpenPageByTitle(strTitle, 0);
    CWnd* pPage = g_pMainDlg->FindPage(strTitle);
    const auto tell = [&]() {
        if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr)
            pPage->SendMessage(WM_BILL_TAKE_PARTNER, static_cast<WPARAM>(m_kind.nBillKind), 0);
    };
    // Bringing a page forward is the dispatcher's; it does nothing for a title without a page.
    const auto activate = [&]() {
        if (pPage != nullptr)
            g_pMainDlg->OpenPageByTitle(strTitle, 0);
    };
    // SendMessage returns only after the page has handled the message, so this order decides
    // whether the page takes the partner before or after it is brought forward.
    if (m_kind.bBillMessageFirst) {
        tell();
        activate();
    } else {
        activate();
        tell();
    }
    // RDW_UPDATENOW repaints the surrounding area before this returns instead of waiting for the
    // next paint message.
    if (CWnd* pArea = GetParent(); pArea != nullptr && pArea->GetSafeHwnd() != nullptr)
        pArea->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
