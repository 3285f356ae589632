// CSmsContactsDlg: the contacts of the group on show, their ticks, and the
// row buttons that delete and change them.
#include "sms/SmsContactsDlg.h"

#include "sms/AddressBookRequests.h"
#include "sms/AddressBookRules.h"
#include "sms/SmsContactsAddDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/PageSteps.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>
#include <platform/CRuntime.h>
#include <Widgetry/MessageBox.h>

namespace {

constexpr COLORREF kButtonFace = 0xFFFFFF;
// COLORREF holds blue, green, red from the high byte down, so this is red 0x33, green 0x50, blue
// 0x6F, a dark blue.
constexpr COLORREF kButtonText = 0x6F5033;
constexpr long kStaticTextStyle = 72;

CString Number(int value)
{
    CString text;
    text.Format(u"%d", value);
    return text;
}

} // namespace

// Shows the contacts of a group, narrowed by strSearch. A group name is looked up and its id
// replaces m_nGroupId; an empty name, or the root's, keeps the m_nGroupId already set, so it means
// the current group and not all contacts. If the lookup or the query fails, the grid stays empty
// with m_nRowCount at 0.
void CSmsContactsDlg::FillContactGrid(CString strGroupName, CString strSearch)
{
    const HWND hGrid = Grid();
    m_nRowCount = 0;
    // Keeps the tick handlers quiet while cells are written; otherwise ticks just loaded could be
    // sent back as changes.
    m_bFilling = 1;
    if (strGroupName == addressbook::kRootName)
        strGroupName.Empty();
    // Rows of a former fill lose their boxes and buttons.
    const long nOldRows = SSGetMaxRows(hGrid);
    // Runs over the old row count, read before the grid shrinks. Clearing matters beyond looks: an
    // empty COL_ID is how the click and edit code recognises a row without a contact.
    SSClearDataRange(hGrid, 1, 1, kColumns, nOldRows);
    SS_CELLTYPE text, deleteType, editType, checkType;
    SSSetTypeStaticText(hGrid, &text, kStaticTextStyle);
    SSSetCellTypeRange(hGrid, 1, 1, kColumns, nOldRows, &text);
    SSSetMaxRows(hGrid, kMinRows);
    SSSetTypeButton(hGrid, &deleteType, SSB_PUSH, u"删除", kButtonFace, kButtonFace, kButtonFace, kButtonFace,
                    kButtonText);
    SSSetTypeButton(hGrid, &editType, SSB_PUSH, u"修改", kButtonFace, kButtonFace, kButtonFace, kButtonFace,
                    kButtonText);
    SSSetTypeCheckBox(hGrid, &checkType);
    const HCURSOR hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    // Has to run on every way out: without it the wait cursor would stay and m_bFilling would go
    // on blocking ticks.
    const auto finish = [&] {
        ::SetCursor(hOld);
        m_bFilling = 0;
    };

    CMVGetJsonData data;
    if (!strGroupName.IsEmpty()) {
        Json::Value record;
        if (!data.ReadRecord(u"grps", 0, strGroupName, u"id", record)) {
            finish();
            return;
        }
        const Json::Value& id = JsonMember(record, "id");
        if (!id.isNull())
            m_nGroupId = JsonInt(id);
    }
    Json::Value reply;
    // The 2 asks for contacts whether ticked or not, where OnBnClickedOk passes 1 for the ticked
    // ones.
    if (!data.QueryContacts(m_nGroupId, strSearch, 2, addressbook::kGridFields, reply)) {
        finish();
        return;
    }
    const std::vector<addressbook::Contact> contacts = addressbook::ShownContacts(reply, addressbook::kGridFields);
    m_nRowCount = static_cast<int>(contacts.size());
    // Three contacts still give 11 rows, the last eight blank; forty give 40.
    SSSetMaxRows(hGrid, std::max<long>(kMinRows, m_nRowCount));
    long row = 1;
    for (const addressbook::Contact& c : contacts) {
        SSSetCellType(hGrid, COL_CHOICE, row, &checkType);
        SSSetData(hGrid, COL_CHOICE, row, Number(c.choice));
        SSSetData(hGrid, COL_GROUP, row, c.grpName);
        SSSetData(hGrid, COL_NAME, row, c.name);
        SSSetData(hGrid, COL_MOBILE, row, c.mobile);
        SSSetCellType(hGrid, COL_DELETE, row, &deleteType);
        SSSetCellType(hGrid, COL_EDIT, row, &editType);
        SSSetData(hGrid, COL_GROUP_ID, row, Number(c.grpId));
        SSSetData(hGrid, COL_ID, row, Number(c.id));
        ++row;
    }
    finish();
    UpdateData(TRUE);
}

// Stores one tick under the id in the row's hidden column. nRow must hold a contact, since an
// empty id cell would be sent as 0.
void CSmsContactsDlg::SetContactChoice(long nRow, int nChoice)
{
    Json::Value fields;
    fields["id"] = _wtoi(CUtils::GetCellText(Grid(), COL_ID, nRow));
    fields["is_choice"] = nChoice;
    // A lost tick is not reported: the next fill shows the stored state.
    addressbook::Send("linkman.u.choice", fields);
}

// Sends the value the cell now has, not a flip, so storing the same tick again from
// OnGridCellClicked changes nothing.
void CSmsContactsDlg::OnGridChoiceChanged()
{
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(Grid(), &nCol, &nRow);
    if (nCol != COL_CHOICE || nRow <= 0 || m_bFilling)
        return;
    SetContactChoice(nRow, _wtoi(CUtils::GetCellText(Grid(), COL_CHOICE, nRow)));
}

void CSmsContactsDlg::OnGridCellClicked()
{
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(Grid(), &nCol, &nRow);
    // Leaves out the heading row and the blank rows that pad a short list.
    if (nCol <= 0 || nRow <= 0 || CUtils::GetCellText(Grid(), COL_ID, nRow).IsEmpty())
        return;
    if (nCol == COL_CHOICE) {
        if (!m_bFilling)
            SetContactChoice(nRow, _wtoi(CUtils::GetCellText(Grid(), COL_CHOICE, nRow)));
        return;
    }
    if (m_bSelectingAll)
        return;
    if (nCol == COL_DELETE)
        DeleteContactAtRow(nRow);
    else if (nCol == COL_EDIT)
        EditContactAtRow(nRow);
}

LRESULT CSmsContactsDlg::OnGridActiveCellChanged(WPARAM, LPARAM)
{
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(Grid(), &nCol, &nRow);
    const long nCols = SSGetMaxCols(Grid());
    // The old row is reset before the new one is coloured, so that staying on the same row keeps
    // its highlight. The range test is for a list that has shrunk: row 30 no longer exists once a
    // fill leaves 11.
    if (m_nHighlightRow >= 1 && m_nHighlightRow <= SSGetMaxRows(Grid()))
        SSSetColorRange(Grid(), 1, m_nHighlightRow, nCols, m_nHighlightRow, m_crNormalBack, m_crNormalText);
    if (nRow >= 1) {
        SSSetColorRange(Grid(), 1, nRow, nCols, nRow, m_crHighlightBack, m_crHighlightText);
        m_nHighlightRow = nRow;
    }
    return 0;
}

// Ticks or clears the rows on show, so after a search only the matches change. It sends one
// request per contact.
void CSmsContactsDlg::OnBnClickedSelectAll()
{
    if (m_nRowCount <= 0)
        return;
    // An owner-drawn button keeps no check state of its own, so it is flipped here, for a click
    // and for Enter alike.
    m_chkSelectAll.SetCheck(m_chkSelectAll.GetCheck() ? 0 : 1);
    const int nChoice = m_chkSelectAll.GetCheck() ? 1 : 0;
    m_bSelectingAll = 1;
    // Stops at m_nRowCount, not the grid's row count, to pass over the blank padding rows.
    for (long row = 1; row <= m_nRowCount; ++row) {
        SSSetData(Grid(), COL_CHOICE, row, Number(nChoice));
        SetContactChoice(row, nChoice);
    }
    m_bSelectingAll = 0;
}

void CSmsContactsDlg::OnBnClickedSearch()
{
    CString strText;
    m_editSearch.GetWindowText(strText);
    CSysBLL::GetSafeString(strText);
    // The empty group name keeps m_nGroupId, so the search stays within the selected group; from
    // the root it covers all contacts.
    FillContactGrid(u"", addressbook::SearchText(strText));
}

void CSmsContactsDlg::RefreshAfterEdit()
{
    FillGroupTree();
    FillContactGrid(m_strGroupName, u"");
}

void CSmsContactsDlg::OnBnClickedAddContact()
{
    // Id 0 makes the editor add a contact; the group on show is its starting group, empty at the
    // root.
    RunContactEditor(m_strGroupName, u"", u"", 0);
}

void CSmsContactsDlg::EditContactAtRow(long nRow)
{
    const CString strId = CUtils::GetCellText(Grid(), COL_ID, nRow);
    if (strId.IsEmpty())
        return;
    // The group comes from the row, because the root lists contacts of different groups.
    RunContactEditor(CUtils::GetCellText(Grid(), COL_GROUP, nRow), CUtils::GetCellText(Grid(), COL_NAME, nRow),
                     CUtils::GetCellText(Grid(), COL_MOBILE, nRow), _wtoi(strId));
}

void CSmsContactsDlg::RunContactEditor(const CString& strGroup, const CString& strName, const CString& strMobile,
                                       int nId)
{
    CSmsContactsAddDlg editor(this);
    editor.m_strGroupName = strGroup;
    editor.m_strName = strName;
    editor.m_strMobile = strMobile;
    editor.m_nContactId = nId;
    editor.DoModal();
    // m_nChanged decides, not DoModal's result, so closing without a change spares a reload.
    if (editor.m_nChanged)
        RefreshAfterEdit();
}

void CSmsContactsDlg::DeleteContactAtRow(long nRow)
{
    const CString strId = CUtils::GetCellText(Grid(), COL_ID, nRow);
    if (strId.IsEmpty())
        return;
    if (ShowMessageBox(u"删除联系人", u"您确定要删除此联系人吗？", 32, 1, this) != 1)
        return;
    Json::Value fields;
    fields["id"] = _wtoi(strId);
    const addressbook::Outcome out = addressbook::Send("linkman.d", fields);
    // The refresh rebuilds the rows, so nRow no longer stands for this contact afterwards. A
    // refusal shows the reply's own message, any other failure just 异常.
    if (out.answer == addressbook::Answer::Done)
        RefreshAfterEdit();
    else
        ShowCellTip(out.answer == addressbook::Answer::Refused ? out.msg : CString(u"异常"), nRow);
}

// Places the tip by the row's tick cell. The cell's rectangle is relative to the grid, so the
// grid's screen position is added: a grid at (500, 300) with the cell at (34, 49) gives (554,
// 359). If the cell has no rectangle, 异常 appears at the grid's corner instead of strText.
void CSmsContactsDlg::ShowCellTip(const CString& strText, long nRow)
{
    CRect grid;
    ::GetWindowRect(Grid(), &grid);
    RECT cell{};
    if (!SSGetCellRect(Grid(), COL_CHOICE, nRow, &cell)) {
        ShowTipAtPoint(u"异常", grid.TopLeft());
        return;
    }
    ShowTipAtPoint(strText, CPoint(grid.left + cell.left + 20, grid.top + cell.top + 10));
}
