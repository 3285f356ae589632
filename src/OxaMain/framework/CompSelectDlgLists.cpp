// CCompSelectDlg: the show operations and the filling of the list from the
// local data service, the owner's texts and the cloud engine.
#include "framework/CompSelectDlg.h"
#include "framework/NotProvided.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/TextRoadReply.h"
#include "framework/Utils.h"
#include "host/CloudEngine.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>

#include <platform/kits/Grid.h>

#include <vector>

namespace {

// These are the company types that FillPartnerList hands to SelectCompanies; the order in
// PartnerKind::lists decides which type is asked and listed first.
constexpr int kCustomers = 1;
constexpr int kSuppliers = 2;
constexpr int kAlignedRightWidth = 120; // a fixed list aligned right

// A built-in partner row. The three texts go into columns 0, 1 and 2 in this order, except that
// StoreIdOf may put the store's own id in place of id.
struct FixedRow {
    const char16_t* pinyin;
    const char16_t* name;
    const char16_t* id;
};

// What one partner kind shows. FillPartnerList has room for two replies, so lists must not hold
// more than two types without a further slot there.
struct PartnerKind {
    std::vector<int> lists; // company types asked, in order
    const char16_t* allRow; // nullptr: none
    std::vector<FixedRow> fixedRows;
};

// The names do double duty: they are the texts shown, and IsWalkInName and StoreIdOf match store
// records against them exactly. A changed spelling would let the store's own record appear as an
// ordinary row and leave the built-in id in use.
const FixedRow kRetail{u"lskh", u"零售客户", u"2"};
const FixedRow kWholesale{u"pfkh", u"批发客户", u"3"};
const FixedRow kWalkInSupplier{u"lsgys", u"零散供应商", u"1"};

// Kinds 0 and 6 (operators) ask no companies.
PartnerKind KindOf(int kind)
{
    // Kinds 1 and 2 are the ones that carry an all row and fixed rows. Kinds 5 and 8 ask the same
    // two types as kind 1, and kind 7 the same as kind 2, but without those extra rows.
    switch (kind) {
    case 1:
        return {{kCustomers, kSuppliers}, u"全部客户", {kRetail, kWholesale}};
    case 2:
        return {{kSuppliers, kCustomers}, u"全部供应商", {kWalkInSupplier}};
    case 3:
        return {{kCustomers}, nullptr, {}};
    case 4:
        return {{kSuppliers}, nullptr, {}};
    case 5:
    case 8:
        return {{kCustomers, kSuppliers}, nullptr, {}};
    case 7:
        return {{kSuppliers, kCustomers}, nullptr, {}};
    default:
        return {{}, nullptr, {}};
    }
}

bool IsWalkInName(const CString& name)
{
    return name == kRetail.name || name == kWholesale.name || name == kWalkInSupplier.name;
}

// The column of a result set by its exact name, or -1.
int ColumnOf(const Json::Value& reply, const char16_t* name)
{
    return CMVGetJsonData::GetFieldIndex(CMVGetJsonData::JoinFieldNames(reply, u"flds"), name);
}

// An account fits a typed text that its name or the pinyin initials of its name hold (case aside); an
// empty text fits every account. Enter then takes an account that was meant, never the first of all.
bool AccountFits(const CString& name, const CString& keyword)
{
    // Both sides are lowered before the search, and a match may start anywhere: typed "Bank"
    // becomes "bank" and is found at position 4 of "abc bank". The initials are worked out only
    // when the name itself does not match.
    if (keyword.IsEmpty())
        return true;
    CString wanted = keyword;
    wanted.MakeLower();
    CString lower = name;
    lower.MakeLower();
    if (lower.Find(wanted) >= 0)
        return true;
    CString text = name, pinyin;
    CSysBLL().GetFirstPY(text, pinyin);
    pinyin.MakeLower();
    // Names that give no initials do not match on this path.
    return !pinyin.IsEmpty() && pinyin.Find(wanted) >= 0;
}

CString IdText(const Json::Value& cell)
{
    CString id;
    id.Format(u"%d", JsonInt(cell));
    return id;
}

// The store's id of a walk-in partner, when the reply holds its record: the
// built-in numbers need not be the store's.
CString StoreIdOf(const FixedRow& row, const Json::Value& first, const Json::Value& second)
{
    // The first record with exactly this name wins, and the first reply is searched before the
    // second. The built-in id is the fallback when neither reply holds the name.
    for (const Json::Value* reply : {&first, &second}) {
        const int name = ColumnOf(*reply, u"name");
        const int id = ColumnOf(*reply, u"id");
        for (const Json::Value& cells : ReplyRows(*reply))
            if (JsonText(RowCell(cells, name)) == row.name)
                return IdText(RowCell(cells, id));
    }
    return row.id;
}

// Width in screen pixels, or 0 when the window's rectangle cannot be read.
int WidthOf(HWND window)
{
    CRect rect;
    return ::GetWindowRect(window, &rect) ? rect.Width() : 0;
}

} // namespace

// Appends one row at the end and returns its index, not a count. The first cell creates the row
// and the later ones fill columns 1, 2 and so on, so a call needs at least one cell to add
// anything.
int CCompSelectDlg::AddRow(std::initializer_list<CString> cells)
{
    const int row = m_list.GetItemCount();
    int column = 0;
    for (const CString& cell : cells) {
        if (column == 0)
            m_list.InsertItem(row, cell);
        else
            m_list.SetItemText(row, column, cell);
        ++column;
    }
    return row;
}

// Compares case and all; when several rows carry the text, the topmost one is returned.
int CCompSelectDlg::RowOfText(const CString& strText) const
{
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        if (m_list.GetItemText(i, 1) == strText)
            return i;
    return -1;
}

// ---- partners and operators ----

int CCompSelectDlg::AddCompanyRows(const Json::Value& reply)
{
    // Columns are looked up by name in each reply, so the order in which the service sends its
    // fields does not matter.
    const int pinyin = ColumnOf(reply, u"pinyin");
    const int name = ColumnOf(reply, u"name");
    const int id = ColumnOf(reply, u"id");
    int added = 0;
    for (const Json::Value& cells : ReplyRows(reply)) {
        const CString text = JsonText(RowCell(cells, name));
        if (IsWalkInName(text))
            continue; // shown only as fixed rows
        AddRow({JsonText(RowCell(cells, pinyin)), text, IdText(RowCell(cells, id))});
        ++added;
    }
    // Skipped walk-in partners are not counted, so the result equals the rows really added to the
    // list.
    return added;
}

int CCompSelectDlg::AddOperatorRows(const Json::Value& reply)
{
    const int usr = ColumnOf(reply, u"usr");
    const int id = ColumnOf(reply, u"id");
    int added = 0;
    for (const Json::Value& cells : ReplyRows(reply)) {
        CString name = JsonText(RowCell(cells, usr));
        CString initials;
        // The initials for column 0 are worked out from the operator's name here, while company
        // rows take theirs from the reply's pinyin field.
        CSysBLL().GetFirstPY(name, initials);
        AddRow({initials, name, IdText(RowCell(cells, id))});
        ++added;
    }
    return added;
}

int CCompSelectDlg::FillPartnerList(const CString& strKeyword, int nPartnerKind, bool bAllRow)
{
    m_strKeyword = strKeyword;
    m_nPartnerKind = nPartnerKind;
    m_bAllRow = bAllRow;
    // Replies of the previous search are dropped first. Both company lists are read further down
    // whatever the kind, so for a kind with one type an old second reply would otherwise add its
    // rows again.
    m_firstList = Json::Value();
    m_secondList = Json::Value();
    m_operators = Json::Value();

    const PartnerKind kind = KindOf(nPartnerKind);
    CMVGetJsonData data;
    bool ok = true;
    Json::Value* lists[] = {&m_firstList, &m_secondList};
    // Stops at the first failed request. With ok false no row is filled, even if the first list
    // had arrived, and the popup ends up hidden.
    for (std::size_t i = 0; ok && i < kind.lists.size(); ++i)
        ok = data.SelectCompanies(kind.lists[i], 0, strKeyword, u"id,name,pinyin,is_stop", *lists[i]) != FALSE;
    if (ok && nPartnerKind == 6)
        ok = data.SelectUsers(CString(), strKeyword, m_operators) != FALSE;

    const bool allRow = bAllRow && kind.allRow != nullptr;
    // With a typed keyword the all row sits at index 0 and the first match at index 1, so the
    // current row starts at 1. Without a keyword or without an all row it starts at 0.
    m_nCurRow = allRow && !strKeyword.IsEmpty() ? 1 : 0;
    m_list.DeleteAllItems();
    m_list.SetFont(popups::ListFont());

    int rows = 0;
    if (ok && !kind.lists.empty()) {
        // AddRow gives an index, so the comparison with 0 turns it into a count of one. Adding the
        // index itself would count the first row, index 0, as nothing.
        if (allRow)
            rows += AddRow({kind.allRow, kind.allRow, CString()}) >= 0;
        // The fixed rows belong to the unfiltered list only. Their ids need both replies, which is
        // why the requests come before any row is added.
        if (strKeyword.IsEmpty())
            for (const FixedRow& fixed : kind.fixedRows)
                rows += AddRow({fixed.pinyin, fixed.name, StoreIdOf(fixed, m_firstList, m_secondList)}) >= 0;
        if (m_nCurRow < rows)
            popups::HighlightRow(m_list, m_nCurRow);
        rows += AddCompanyRows(m_firstList);
        rows += AddCompanyRows(m_secondList);
    } else if (ok && nPartnerKind == 6) {
        rows = AddOperatorRows(m_operators);
    }

    m_nRowCount = rows;
    // No row means no current row either; callers see 0 and skip placing the popup.
    if (rows == 0) {
        m_nCurRow = -1;
        ShowWindow(SW_HIDE);
    }
    return rows;
}

int CCompSelectDlg::ShowForPartner(CString strKeyword, int nPartnerKind, HWND hEdit, CMainHost* pMainDlg, int nAllRow,
                                   int /*nUnused1*/, int /*nUnused2*/)
{
    if (!hEdit || !pMainDlg)
        return 0;
    m_nMode = 0;
    m_nMsgKind = 1;
    m_hOwner = hEdit;
    m_nCurRow = 0;
    m_strTitle = u"客户和供应商";
    // Hidden while the service is asked and the rows are replaced, so the rows of an earlier list
    // do not stay on screen under the new title.
    ShowWindow(SW_HIDE);
    const int rows = FillPartnerList(strKeyword, nPartnerKind, nAllRow != 0);
    if (rows > 0)
        PlaceByEditRule();
    // The focus goes back to the edit box even when nothing was found, so typing can go on.
    if (OwnerShown())
        ::SetFocus(hEdit);
    return rows;
}

int CCompSelectDlg::ShowForPartnerList(CString strKeyword, HWND hGrid, int nColumn, int nPartnerKind, int nAllRow,
                                       int /*nUnused1*/, int /*nUnused2*/)
{
    if (!hGrid)
        return 0;
    m_hOwner = hGrid;
    m_nCurRow = 0;
    m_nMode = 1;
    m_strTitle = u"客户和供应商";
    ShowWindow(SW_HIDE);
    const int rows = FillPartnerList(strKeyword, nPartnerKind, nAllRow != 0);
    if (rows > 0)
        PlaceByGridRule(nColumn);
    // Keeps the grid's active row and moves only the column to nColumn. This is done whether or
    // not any partner was found.
    long col = 0;
    long row = 0;
    SSGetActiveCell(hGrid, &col, &row);
    SSSetActiveCell(hGrid, nColumn, row);
    SSSetEditSel(hGrid, -1, 0);
    return rows;
}

// ---- settlement accounts and salesmen ----

bool CCompSelectDlg::StartOnFirstRow(int nRows)
{
    // Shared by the account and salesman lists; the rows must already be in m_list, because the
    // highlight is put on row 0 here.
    m_nCurRow = 0;
    m_nRowCount = nRows;
    if (nRows == 0) {
        ShowWindow(SW_HIDE);
        return false;
    }
    ClearRowStates();
    popups::HighlightRow(m_list, m_nCurRow);
    m_list.SetFont(popups::ListFont());
    return true;
}

// Callers must have set m_nRowCount and m_nCurRow beforehand. The row count is returned even when
// placing fails, so a positive result does not prove that the popup is on screen.
int CCompSelectDlg::ShowTextRows(HWND hEdit, int nExtraWidth, bool bAlignRight)
{
    if (m_nRowCount == 0) {
        ShowWindow(SW_HIDE);
        return 0;
    }
    const int width = bAlignRight ? kAlignedRightWidth : WidthOf(hEdit) + nExtraWidth;
    if (!PlaceByTextRule(hEdit, width, bAlignRight))
        return m_nRowCount;
    if (m_nCurRow >= 0)
        popups::HighlightRow(m_list, m_nCurRow);
    // For an edit 200 wide and 18 extra, the popup is 218 wide and column 1 gets 218 - 18 - 8 =
    // 192. Aligned right with no extra, it is 120 - 8 = 112.
    m_list.SetColumnWidth(1, width - nExtraWidth - 8);
    ShowWindow(SW_SHOW);
    return m_nRowCount;
}

int CCompSelectDlg::ShowForSettleAccount(CString strKeyword, int nSource, HWND hOwner, int nGrid, int nColumn,
                                         int nEditFocus, int nIncludeTerminal)
{
    m_nRecords = nGrid;
    m_nMsgKind = 3;
    m_hOwner = hOwner;
    m_nCurRow = -1;
    m_nEditFocus = nEditFocus;
    m_strTitle = u"结算账户";
    Json::Value reply;
    // Only nSource 0 asks the service; with another value reply stays null.
    if (nSource == 0 && !CMVGetJsonData().QueryAccounts(u"id,name,bank_name,bank_code,cur_amt,init_amt,is_sys", reply))
        return 0;

    m_list.DeleteAllItems();
    const int name = ColumnOf(reply, u"name");
    const int bankName = ColumnOf(reply, u"bank_name");
    const int bankCode = ColumnOf(reply, u"bank_code");
    const int id = ColumnOf(reply, u"id");
    int rows = 0;
    for (const Json::Value& cells : ReplyRows(reply)) {
        const CString text = JsonText(RowCell(cells, name));
        // The terminal check comes first, so a terminal account stays out even when its full name
        // is typed, unless nIncludeTerminal is set.
        if ((!nIncludeTerminal && IsTerminalAccount(text)) || !AccountFits(text, strKeyword))
            continue;
        // The account id lands in column 4, behind the bank's name and code, whereas partner and
        // salesman rows keep theirs in column 2. Code that reads a chosen row has to tell these
        // layouts apart.
        AddRow({text, text, JsonText(RowCell(cells, bankName)), JsonText(RowCell(cells, bankCode)),
                IdText(RowCell(cells, id))});
        ++rows;
    }
    if (!StartOnFirstRow(rows))
        return 0;
    if (nGrid) {
        m_nMode = 1;
        PlaceByGridRule(nColumn);
        SSSetEditSel(hOwner, -1, 0);
    } else {
        m_nMode = 0;
        PlaceByEditRule();
        FocusAfterShowing();
    }
    return rows;
}

// The keyword is ignored: every operator in the reply is listed, with the name in columns 0 and 1
// and the id in column 2.
int CCompSelectDlg::ShowForSalesman(CString /*strKeyword*/, HWND hOwner, int nEditFocus)
{
    m_nRecords = 0;
    m_nMsgKind = 3;
    m_hOwner = hOwner;
    m_nCurRow = -1;
    m_nEditFocus = nEditFocus;
    m_strTitle = u"营业员";
    Json::Value reply;
    if (!CMVGetJsonData().QueryUserList(u"id,usr", reply))
        return 0;

    m_list.DeleteAllItems();
    const int usr = ColumnOf(reply, u"usr");
    const int id = ColumnOf(reply, u"id");
    int rows = 0;
    for (const Json::Value& cells : ReplyRows(reply)) {
        const CString text = JsonText(RowCell(cells, usr));
        AddRow({text, text, IdText(RowCell(cells, id))});
        ++rows;
    }
    if (!StartOnFirstRow(rows))
        return 0;
    m_nMode = 0;
    PlaceByEditRule();
    FocusAfterShowing();
    return rows;
}

// ---- texts of the owner and member levels ----

int CCompSelectDlg::ShowForMemberLevel(HWND hEdit, CString strItems, CString strCurrent, CString strLeading,
                                       BOOL bAlignRight)
{
    m_strTitle = u"店铺会员管理";
    m_hOwner = hEdit;
    m_nCurRow = -1;
    m_list.DeleteAllItems();
    CStringArray items;
    CSysBLL().splitString(strItems, '~', items);
    // The leading text goes in before duplicates are removed, so it takes part in that check. For
    // example "A~B" with leading "C" gives the rows C, A, B.
    if (!strLeading.IsEmpty())
        items.InsertAt(0, strLeading);
    CUtils::RemoveDuplicates(items);
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        AddRow({items[i], items[i]});
    // When strCurrent is not among the texts this is -1, and the list opens without a highlight.
    m_nCurRow = RowOfText(strCurrent);
    m_nRowCount = static_cast<int>(items.GetSize());
    return ShowTextRows(hEdit, 0, bAlignRight != FALSE);
}

// Returns -1 when a window is missing, 0 when there is no accepted reply or no level, and
// otherwise the number of levels.
int CCompSelectDlg::ShowForMemberLevelQuery(HWND hEdit, CMainHost* pMainDlg, CString strCurrent)
{
    if (!hEdit || !pMainDlg)
        return -1;
    m_hOwner = hEdit;
    m_strTitle = u"店铺会员管理";
    m_nCurRow = -1;
    m_list.DeleteAllItems();
    m_nRowCount = 0;

    const Json::Value reply = textroad::AcceptedReply(*pMainDlg, "level.q", Json::Value(Json::objectValue));
    if (reply.isNull())
        return 0;
    // Each row: id, name, discount.
    for (const Json::Value& cells : ReplyRows(reply)) {
        const CString name = JsonText(RowCell(cells, 1));
        AddRow({name, name});
    }
    // Looked up only after all rows are in, since the search runs over the list itself.
    m_nCurRow = RowOfText(strCurrent);
    m_nRowCount = m_list.GetItemCount();
    ClearRowStates();
    if (m_nCurRow >= 0)
        popups::HighlightRow(m_list, m_nCurRow);
    return ShowTextRows(hEdit, 18);
}

// ---- SMS broadcast orders of the online account ----

void CCompSelectDlg::ShowForSmsBroadcast(HWND hAnchor, CMainHost* pMainDlg, int /*nUnused1*/, int /*nUnused2*/)
{
    if (!hAnchor || !pMainDlg)
        return;
    m_strTitle = u"短信群发";
    m_hOwner = hAnchor;
    m_nCurRow = -1;
    m_nMode = 2;
    m_list.DeleteAllItems();
    // No engine to ask: the person is told so rather than left with a button that does nothing.
    if (host::CloudEngineAddress().IsEmpty()) {
        m_nRowCount = 0;
        ShowWindow(SW_HIDE);
        ShowServiceNotConfigured(CWnd::FromHandle(::GetParent(hAnchor)));
        return;
    }

    Json::Value reply;
    const bool answered =
        host::RequestTemplateOrders(*pMainDlg, pMainDlg->m_strCloudAccount, pMainDlg->m_strCloudToken, reply);
    const Json::Value& orders = JsonMember(reply, "data");
    // Only orders with status 2 become rows, content in column 0 and title in column 1. A failed
    // request or a reply without a data array leaves the list empty, and the popup is then hidden.
    if (answered && orders.isArray()) {
        for (const Json::Value& order : orders)
            if (JsonInt(JsonMember(order, "status")) == 2)
                AddRow({JsonText(JsonMember(order, "content")), JsonText(JsonMember(order, "title"))});
    }
    m_nRowCount = m_list.GetItemCount();
    if (m_nRowCount == 0) {
        ShowWindow(SW_HIDE);
        return;
    }
    const int width = WidthOf(hAnchor);
    // Column 1 is 25 pixels narrower than the anchor, for example 175 under an anchor 200 wide.
    if (PlaceByTextRule(hAnchor, width))
        m_list.SetColumnWidth(1, width - 25);
}

bool CCompSelectDlg::IsTerminalAccount(const CString& name)
{
    // Whole names are compared, so an account whose name merely contains one of these is treated
    // as an ordinary one.
    return name == u"拉卡拉" || name == u"杰博实" || name == u"新大陆";
}
