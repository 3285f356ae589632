// COrderBillEditDlg: the save of an order. It runs on the window's thread with
// the screen's commands disabled (each request is waited for), checks the lines
// and the header in a fixed order, resolves the typed names, and sends
// "sorder.i" for a new order, "sorder.u" for a changed saved one and nothing for
// an unchanged one; print and preview after the save hand over to PrintOrder.
// The rules over plain values are in OrderSaveRules.h.
#include "orders/OrderBillEditDlg.h"

#include "billentry/BillLineCells.h"
#include "billentry/BillProductRules.h"
#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "orders/OrderSaveRules.h"

#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

#include <cmath>
#include <iterator>
#include <vector>

using ordersave::LineCells;

namespace {

// The commands a running save keeps from starting a second one.
constexpr int kSaveCommands[] = {COrderBillEditDlg::IDC_TEMPLATES, COrderBillEditDlg::IDC_IMPORT,
                                 COrderBillEditDlg::IDC_PRINT,     COrderBillEditDlg::IDC_SAVE_NEW,
                                 COrderBillEditDlg::IDC_PREVIEW,   COrderBillEditDlg::IDC_CLEAR,
                                 COrderBillEditDlg::IDC_ALL_ORDERS};

// These are the fallback cue texts. A field nobody has typed into still holds its cue, and
// WithoutCue turns that into an empty string before the header is checked, so the cue does not
// pass for a customer, an account or a remark.
constexpr const char16_t* kPartnerCue = u"请输入客户名称";
constexpr const char16_t* kAccountCue = u"请输入账户名称";
constexpr const char16_t* kRemarkCue = u"在此可录入备注信息，以便查询";

// A header text: its cue (the screen's, or the one the screen shows by default) reads as empty.
CString WithoutCue(const CString& strText, const CString& strCue, const char16_t* pszDefaultCue)
{
    // The comparison is exact, so a text that merely contains the cue is kept. An empty screen cue
    // is skipped, and the default cue is tested even when the screen has one of its own.
    if (strText == pszDefaultCue || (!strCue.IsEmpty() && strText == strCue))
        return CString();
    return strText;
}

// Every line of the grid as the checks read it.
std::vector<LineCells> ReadLines(HWND grid)
{
    // Grid data starts at row 1, so nRow keeps a 1-based number while the vector counts from 0:
    // grid row 3 is lines[2]. Blank lines are included, and callers skip them by testing strName.
    std::vector<LineCells> lines;
    const long rows = billcells::RowCount(grid);
    for (long r = 1; r <= rows; ++r) {
        LineCells line;
        line.nRow = r;
        line.strName = billcells::Text(grid, ordercol::kName, r);
        line.strCode = billcells::Text(grid, ordercol::kCode, r);
        line.strUnit = billcells::Text(grid, ordercol::kUnit, r);
        line.strRatio = billcells::Text(grid, ordercol::kRatio, r);
        line.strRemark = billcells::Text(grid, ordercol::kRemark, r);
        line.strShipped = billcells::Text(grid, ordercol::kShipped, r);
        line.dQty = billcells::Number(grid, ordercol::kQty, r);
        line.dAmount = billcells::Number(grid, ordercol::kAmount, r);
        line.dPrice = billcells::Number(grid, ordercol::kPrice, r);
        line.dPurchasePrice = billcells::Number(grid, ordercol::kInPrice, r);
        lines.push_back(line);
    }
    return lines;
}

// Without a main window the right counts as granted; with one, CheckRight decides.
bool MayAct(const char16_t* pszRight)
{
    return g_pMainDlg == nullptr || g_pMainDlg->CheckRight(pszRight);
}

} // namespace

// Brackets RunSaveSteps between disabling the commands and EndSaveCommands, which puts them back
// after success and failure alike. TRUE means that an order was stored; an unchanged order gives
// FALSE, just as a refused one does.
BOOL COrderBillEditDlg::SaveOrder(CString strDate)
{
    // A call made while a save is under way leaves here, before it can touch the button mask or
    // reach EndSaveCommands, both of which belong to the running save.
    if (m_bSaving)
        return FALSE;
    m_bSaving = true;
    HidePickers();
    UpdateData(TRUE);
    // RunSaveSteps reads the order total back from the total grid, so the recalculation has to
    // come before it.
    RecalcLineTotals(true);
    // Only what was enabled comes back: a view-only order keeps its commands off.
    m_nSaveDisabled = 0;
    for (unsigned i = 0; i < std::size(kSaveCommands); ++i) {
        const HWND hCommand = ::GetDlgItem(m_hWnd, kSaveCommands[i]);
        if (hCommand != nullptr && ::IsWindowEnabled(hCommand)) {
            ::EnableWindow(hCommand, FALSE);
            // Bit i stands for kSaveCommands[i]. If only import (1) and preview (4) were enabled,
            // the mask is 2 + 16 = 18, and EndSaveCommands enables just those two. The table must
            // stay within the 32 bits of the mask.
            m_nSaveDisabled |= 1u << i;
        }
    }

    // The steps return early in many places. Keeping them behind one call makes EndSaveCommands
    // run after each of those returns.
    const BOOL bStored = RunSaveSteps(strDate);
    EndSaveCommands();
    return bStored;
}

// The first step that refuses ends the save. The order itself goes out in StoreOrder at the very
// end, so a stop at an earlier step sends no order, although CollectItems may by then have written
// ratios into the grid.
BOOL COrderBillEditDlg::RunSaveSteps(const CString& strDate)
{
    const HWND grid = LineGrid();
    const billlines::Decimals dec = billcells::DecimalsNow();
    if (CountFilledLines() == 0) {
        RECT rc{};
        ::GetWindowRect(grid, &rc);
        ShowSaveTip({rc.left + 120, rc.top + 40}, u"请输入单据货品明细");
        return FALSE;
    }
    // The duplicate check runs only once codes and names agree, so the operator gets one tip at a
    // time.
    if (!CheckCodeNameMatch() || !CheckDuplicateLines())
        return FALSE;

    CString strRemark, strAccount, strDeposit, strCustomer;
    GetDlgItemText(IDC_REMARK, strRemark);
    GetDlgItemText(IDC_ACCOUNT, strAccount);
    GetDlgItemText(IDC_DEPOSIT, strDeposit);
    GetDlgItemText(IDC_PARTNER, strCustomer);
    CMVGetJsonData::CleanInputText(strCustomer);
    ordersave::OrderHeader header;
    header.strCustomer = WithoutCue(strCustomer, m_strPartnerCue, kPartnerCue);
    header.strAccount = WithoutCue(strAccount, m_strAccountCue, kAccountCue);
    header.strDeposit = ordersave::DepositText(strDeposit);
    // The total is taken from row 1 of the total grid and formatted to the price decimals.
    // StoreOrder receives the number parsed from this text, so what is sent matches the formatted
    // total and not the raw cell value.
    header.strTotal = billlines::Fmt(billcells::Number(TotalGrid(), ordercol::kAmount, 1), dec.nPrice);
    strRemark = WithoutCue(strRemark, m_strRemarkCue, kRemarkCue);

    ordersave::SaveCheck check = ordersave::CheckDeposit(header);
    if (check.Stopped()) {
        TipAtControl(check.stop == ordersave::SaveStop::AccountMissing ? IDC_ACCOUNT : IDC_DEPOSIT, check.text);
        FocusAndSelect(IDC_DEPOSIT);
        return FALSE;
    }
    // Mode 2 goes over all lines, so the row argument has no effect. Only -1 stops the save; 0
    // (check does not apply) and 1 (nothing found, or accepted) both go on.
    if (CheckBelowCost(2, 0) == -1)
        return FALSE;
    check = ordersave::CheckCustomer(header);
    if (check.Stopped()) {
        TipAtControl(IDC_PARTNER, check.text, 5000);
        GetDlgItem(IDC_PARTNER)->SetFocus();
        return FALSE;
    }
    const CString strSendDeposit = ordersave::DepositToSend(header);

    TextRowTable items;
    // The lines are resolved before the customer and the account, so a line that cannot be sent
    // stops the save before those two lookups are made.
    if (!CollectItems(items))
        return FALSE;
    CString strPartnerId, strAccountId;
    if (!ResolvePartner(header.strCustomer, strPartnerId) || !ResolveAccount(header.strAccount, strAccountId))
        return FALSE;
    return StoreOrder(strDate, wcstod(header.strTotal.GetString(), nullptr), strSendDeposit, strRemark, strPartnerId,
                      strAccountId, items);
}

// Adds one record per named line, in grid order. When a line cannot be sent, items is emptied
// before FALSE is returned, so the caller is not left with part of an order.
BOOL COrderBillEditDlg::CollectItems(TextRowTable& items)
{
    const HWND grid = LineGrid();
    const billlines::Decimals dec = billcells::DecimalsNow();
    items.RemoveAll();
    for (const LineCells& line : ReadLines(grid)) {
        if (line.strName.IsEmpty())
            continue;
        const long r = line.nRow;
        const CString strQty = ordersave::QuantityText(line.dQty, dec.nCount);
        // The test reads the text that will be sent, not the number in the cell. What counts is
        // therefore the quantity after formatting to nCount decimals.
        if (ordersave::IsZeroQuantity(strQty)) {
            ::SetFocus(grid);
            SSSetActiveCell(grid, ordercol::kQty, r);
            RECT rcGrid{}, rcCell{};
            ::GetWindowRect(grid, &rcGrid);
            SSGetCellRect(grid, ordercol::kQty, r, &rcCell);
            // The tip points 80 percent of the way across the cell: a cell from 200 to 300 gives
            // 200 + 80 = 280. The grid's own left edge is added because the cell rectangle is
            // relative to the grid and the tip wants screen coordinates.
            const LONG x = rcGrid.left + rcCell.left + static_cast<LONG>(0.8 * (rcCell.right - rcCell.left));
            ShowSaveTip({x, rcGrid.top + rcCell.top + 5}, u"请输入非零数值");
            HighlightActiveRow();
            items.RemoveAll();
            return FALSE;
        }
        const CString strAmount = ordersave::AmountText(line.dAmount, dec.nPrice);
        // The price is derived from the amount and quantity texts as they will be sent, not taken
        // from the price cell, so the three agree in the record. The quantity has passed the zero
        // test by now.
        const CString strPrice = ordersave::PriceText(strAmount, strQty);
        const CString strName = ordersave::CleanName(line.strName);
        // A name may be filled in the cell and still be empty after cleaning. Such a line is left
        // out like a blank one, but its quantity has already been checked above.
        if (strName.IsEmpty())
            continue;
        const CString strRemark = ordersave::CleanText(line.strRemark);
        CString strProductId, strUnitKind, strMsg;
        CString strRatio = line.strRatio;
        // strRatio goes in with the cell's text and may come back changed, which is why it is
        // written to the grid afterwards. On failure an empty strMsg means that no tip is shown
        // here, yet the save stops all the same.
        if (!ResolveLineProduct(strName, ordersave::CleanText(line.strCode), strPrice, strRemark,
                                ordersave::CleanText(line.strUnit), strProductId, strUnitKind, strMsg, strRatio)) {
            if (!strMsg.IsEmpty()) {
                TipAtCell(ordercol::kName, r, true, -25, 5, strMsg);
                ::SetFocus(grid);
                SSSetActiveCell(grid, ordercol::kName, r);
                HighlightActiveRow();
            }
            items.RemoveAll();
            return FALSE;
        }
        billcells::SetText(grid, ordercol::kRatio, r, strRatio);
        items.AddRow(ordersave::ItemRecord(strProductId, strUnitKind, strRatio, strPrice, strQty, strAmount, strRemark,
                                           line.strShipped));
    }
    return TRUE;
}

// IsNewOrderId picks the branch: a saved order is compared with the service's copy and updated
// only if it differs, a new one is added. Both then share the handling of the reply and of the
// print and preview requests.
BOOL COrderBillEditDlg::StoreOrder(const CString& strDate, double dTotal, const CString& strDeposit,
                                   const CString& strRemark, const CString& strPartnerId, const CString& strAccountId,
                                   const TextRowTable& items)
{
    // The conversions give 0 for an empty text, so an empty deposit goes on as 0 and an empty
    // partner or account as id 0.
    const double dDeposit = wcstod(strDeposit.GetString(), nullptr);
    const int nPartnerId = _wtoi(strPartnerId.GetString());
    const int nAccountId = _wtoi(strAccountId.GetString());
    CMVGetJsonData client;
    CString strNewId;
    Json::Value reply;
    if (!IsNewOrderId(m_strOrderId)) {
        // This value serves the comparison only; the update call below takes the separate values
        // again.
        const Json::Value built =
            BuildUpdateRequest(m_strOrderId, strDate, dTotal, dDeposit, strRemark, nPartnerId, nAccountId, items);
        Json::Value stored;
        // The order is read afresh from the service, so the comparison is with what is stored now.
        // If it cannot be read, nothing is sent.
        if (!client.ReadSaleOrder(_wtoi(m_strOrderId.GetString()), stored))
            return FALSE;
        // A result of 1 means equal content. Printing and preview are still carried out; with
        // neither asked for, the code and id are emptied before LoadOrder, so the window no longer
        // refers to the saved order.
        if (SameOrderContent(built, stored) == 1) {
            if (m_nPreviewAfterSave == 1)
                PrintOrder(4);
            if (m_nPrintAfterSave == 1)
                PrintOrder(2);
            if (m_nPreviewAfterSave != 1 && m_nPrintAfterSave != 1) {
                m_strBillCode.Empty();
                m_strOrderId.Empty();
                LoadOrder();
            }
            return FALSE;
        }
        // The right to change is asked for after the comparison, so an operator without it can
        // still print or preview an unchanged order through a save.
        if (!MayAct(u"2706") ||
            !client.UpdateSaleOrder(_wtoi(m_strOrderId.GetString()), strDate, dTotal, dDeposit, strRemark, nPartnerId,
                                    nAccountId, items, items.GetRowCount(), strNewId, reply))
            return FALSE;
    } else if (!MayAct(u"2701") || !client.AddSaleOrder(strDate, dTotal, dDeposit, strRemark, nPartnerId, nAccountId,
                                                        items, items.GetRowCount(), strNewId, reply)) {
        return FALSE;
    }

    const int nId = JsonInt(JsonMember(reply, "id"));
    if (nId >= 0) {
        // The id decides through IsNewOrderId which branch the next save takes; if it were not
        // kept, a new order could be added a second time. A negative id leaves the old id and both
        // change marks as they were.
        m_strOrderId = billcells::IdText(nId);
        m_bLinesChanged = 0;
        m_bHeaderChanged = 0;
    }
    if (m_nPreviewAfterSave == 1 || m_nPrintAfterSave == 1) {
        // The printed bill carries the number the service gave it.
        m_strBillCode = JsonText(JsonMember(reply, "code"));
        SetDlgItemText(IDC_CODE, m_strBillCode);
    }
    if (m_nPreviewAfterSave == 1)
        PrintOrder(4);
    if (m_nPrintAfterSave == 1)
        PrintOrder(2);
    return TRUE;
}

// Has to run after each RunSaveSteps: with m_bSaving left set, later calls of SaveOrder would
// return at once. The print and preview requests are cleared too, so they hold for one save and
// must be set again before the next.
void COrderBillEditDlg::EndSaveCommands()
{
    for (unsigned i = 0; i < std::size(kSaveCommands); ++i)
        if (m_nSaveDisabled & (1u << i))
            ::EnableWindow(::GetDlgItem(m_hWnd, kSaveCommands[i]), TRUE);
    m_nSaveDisabled = 0;
    // The next save looks the customer and the account up by the names shown.
    m_strPartnerId.Empty();
    m_strAccountId.Empty();
    m_strPickedPartnerName.Empty();
    m_strPickedAccountName.Empty();
    m_nPrintAfterSave = 0;
    m_nPreviewAfterSave = 0;
    m_bSaving = false;
}

int COrderBillEditDlg::CountFilledLines()
{
    return ordersave::CountFilledLines(ReadLines(LineGrid()));
}

// Makes two tests for a named line: the service is asked for a product that conflicts with its
// name and code, and the other lines are searched for the same code. The first hit ends the check.
// Each line with both texts costs one request, so the time grows with the order.
BOOL COrderBillEditDlg::CheckCodeNameMatch()
{
    const HWND grid = LineGrid();
    const std::vector<LineCells> lines = ReadLines(grid);
    // Returns FALSE so that a caller can return its result directly. nRow is a grid row, and dx
    // shifts the tip from the right edge of the code cell.
    auto refuse = [&](long nRow, int dx) {
        TipAtCell(ordercol::kCode, nRow, true, dx, 5, ordersave::kCodeNameMismatch);
        ::SetFocus(grid);
        SSSetActiveCell(grid, ordercol::kCode, nRow);
        HighlightActiveRow();
        return FALSE;
    };
    for (std::size_t r = 0; r < lines.size(); ++r) {
        const LineCells& line = lines[r];
        if (line.strName.IsEmpty())
            continue;
        if (!line.strCode.IsEmpty()) {
            CMVGetJsonData client;
            Json::Value reply;
            const CString sql =
                ordersave::CodeNameQuery(ordersave::CleanName(line.strName), ordersave::CleanText(line.strCode));
            // A failed lookup counts as no product: the request layer has told the operator.
            if (client.SelectSql(sql, reply) && JsonMember(reply, "rows").isArray() &&
                !JsonMember(reply, "rows").empty())
                return refuse(line.nRow, 0);
        }
        // The function takes the vector index r but gives back a grid row, with 0 for no match.
        // The result can therefore go straight to refuse, while r could not.
        if (const long s = ordersave::OtherLineWithCode(lines, r))
            return refuse(s, -25);
    }
    return TRUE;
}

BOOL COrderBillEditDlg::CheckDuplicateLines()
{
    const HWND grid = LineGrid();
    const ordersave::SaveCheck check = ordersave::FindDuplicateLines(ReadLines(grid));
    if (!check.Stopped())
        return TRUE;
    TipAtCell(ordercol::kName, check.nRow, true, -10, 10, check.text);
    SSSetActiveCell(grid, ordercol::kCode, check.nRow);
    return FALSE;
}

// Mode 2 searches all lines before a save and ignores nRow. Mode 1 recolours the price of one
// line, first fetching its purchase price if that is missing. The result is 0 when the check does
// not apply or a lookup fails, -1 when the save must stop, and 1 otherwise.
int COrderBillEditDlg::CheckBelowCost(int nMode, int nRow)
{
    if (g_pMainDlg == nullptr || g_pMainDlg->m_nIsCheckPrice == 0 || m_strBillType != u"销售")
        return 0;
    const HWND grid = LineGrid();
    const billlines::Decimals dec = billcells::DecimalsNow();
    if (nMode == 2) {
        // Grid rows start at 1, so 0 is free to mean that no line was found.
        const long r = ordersave::FirstBelowCostRow(ReadLines(grid));
        if (r == 0)
            return 1;
        if (ShowMessageBox(u"保存单据", u"销售价低于进货价,是否继续并保存单据？", 32, 4, this) != 2)
            return 1;
        ::SetFocus(grid);
        SSSetActiveCell(grid, ordercol::kPrice, r);
        return -1;
    }
    if (nMode != 1)
        return 0;

    long nActiveCol = 0, nActiveRow = 0;
    SSGetActiveCell(grid, &nActiveCol, &nActiveRow);
    if (nActiveCol > ordercol::kAmount)
        return 0;
    // The lookup is made only for a line with a chosen product and an empty purchase price; a
    // price already in the cell is left alone.
    if (billcells::Text(grid, ordercol::kInPrice, nRow).IsEmpty() &&
        !billcells::Text(grid, ordercol::kProductId, nRow).IsEmpty()) {
        const CString strName = billcells::Text(grid, ordercol::kName, nRow);
        const CString strUnit = billcells::Text(grid, ordercol::kUnit, nRow);
        CMVGetJsonData client;
        double u = 0;
        if (!strName.IsEmpty()) {
            Json::Value product;
            if (!client.ReadRecord(u"products", 0, strName, u"unit2,ratio", product))
                return 0;
            // The product's ratio applies when the line uses its second unit, and 1 applies for
            // another unit. With no name, an empty record or a ratio of 0, u is 0 here and becomes
            // 1 below, so the scale is not worked out with 0.
            if (product.isObject() && !product.empty())
                u = strUnit == JsonText(JsonMember(product, "unit2")) ? JsonReal(JsonMember(product, "ratio")) : 1;
        }
        if (u == 0)
            u = 1;
        // The scale uses the old ratio from the cell, so it must be taken before the next
        // statement overwrites that cell with u.
        const double m = billrules::UnitScale(billcells::Number(grid, ordercol::kRatio, nRow), u);
        billcells::SetText(grid, ordercol::kRatio, nRow, billlines::Fmt(u, dec.nCount));
        Json::Value found;
        if (!client.QueryProducts(0, strName, u"id,unit,pur_prc", found))
            return 0;
        // The rows are arrays without names, so the columns are found by their position in flds.
        // For id,unit,pur_prc the unit is at 1 and the price at 2; a negative index means the
        // field is absent and ends the loop.
        const CString fields = CMVGetJsonData::JoinFieldNames(found, u"flds");
        const int nUnitAt = CMVGetJsonData::GetFieldIndex(fields, u"unit");
        const int nPriceAt = CMVGetJsonData::GetFieldIndex(fields, u"pur_prc");
        const Json::Value& rows = JsonMember(found, "rows");
        for (Json::ArrayIndex i = 0; rows.isArray() && i < rows.size(); ++i) {
            const Json::Value& row = rows[i];
            if (nUnitAt < 0 || nPriceAt < 0 || !row.isArray())
                break;
            // The purchase price is multiplied by the scale: 5 with a scale of 12 is shown as 60.
            // The loop runs on after a match, so among rows with the same unit the last one sets
            // the cell.
            if (JsonText(row[static_cast<Json::ArrayIndex>(nUnitAt)]) == strUnit)
                billcells::SetText(
                    grid, ordercol::kInPrice, nRow,
                    billlines::Fmt(JsonReal(row[static_cast<Json::ArrayIndex>(nPriceAt)]) * m, dec.nPrice));
        }
    }
    const double dPrice = billcells::Number(grid, ordercol::kPrice, nRow);
    const double dInPrice = billcells::Number(grid, ordercol::kInPrice, nRow);
    // COLORREF holds blue in its high byte, so 0xFF0000 is blue. A purchase price of 12 against a
    // price of 10 turns the price blue; a price of 0 counts as not entered and stays dark grey.
    const COLORREF fore = dInPrice > dPrice && dPrice != 0 ? 0xFF0000 : 0x3C3C3C;
    const COLORREF back = nRow == billcells::ActiveRow(grid) ? 0xFFEBE1 : 0xFFFFFF;
    SSSetColor(grid, ordercol::kPrice, nRow, back, fore);
    return 1;
}

Json::Value COrderBillEditDlg::BuildUpdateRequest(CString strOrderId, CString strDate, double dTotal, double dDeposit,
                                                  CString strRemark, int nPartnerId, int nAccountId,
                                                  const TextRowTable& items)
{
    ordersave::OrderForm form;
    form.nOrderId = _wtoi(strOrderId.GetString());
    form.strDate = strDate;
    form.dTotal = dTotal;
    form.dDeposit = dDeposit;
    form.strRemark = strRemark;
    form.nPartnerId = nPartnerId;
    form.nAccountId = nAccountId;
    form.items = items;
    return ordersave::UpdateForm(form);
}

// The comparison uses the decimals in force now. A result of 1 means equal and makes StoreOrder
// skip the update.
int COrderBillEditDlg::SameOrderContent(const Json::Value& built, const Json::Value& stored)
{
    return ordersave::CompareOrder(built, stored, billcells::DecimalsNow());
}

// The tips of the save share one tooltip window, created at the first tip. The point must be in
// screen coordinates.
void COrderBillEditDlg::ShowSaveTip(POINT at, const CString& strText, DWORD nMs)
{
    if (!m_tooltip.m_hWnd)
        m_tooltip.Create(this);
    m_tooltip.SetDirection(16);
    m_tooltip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, nMs);
    m_tooltip.ShowHelpTooltip(&at, strText);
}

void COrderBillEditDlg::TipAtControl(int nId, const CString& strText, DWORD nMs)
{
    RECT rc{};
    ::GetWindowRect(::GetDlgItem(m_hWnd, nId), &rc);
    ShowSaveTip({rc.left + 20, rc.top}, strText, nMs);
}

// The cell rectangle is relative to the grid, so the grid's screen position is added. With the
// grid at 100, the cell's right edge at 250 and dx at -25, the tip stands at 325.
void COrderBillEditDlg::TipAtCell(long nCol, long nRow, bool bFromRight, int dx, int dy, const CString& strText)
{
    const HWND grid = LineGrid();
    RECT rcGrid{}, rcCell{};
    ::GetWindowRect(grid, &rcGrid);
    SSGetCellRect(grid, nCol, nRow, &rcCell);
    ShowSaveTip({rcGrid.left + (bFromRight ? rcCell.right : rcCell.left) + dx, rcGrid.top + rcCell.top + dy}, strText);
}

// EM_SETSEL from 0 to -1 selects the whole text, so the next typing replaces the refused value.
void COrderBillEditDlg::FocusAndSelect(int nId)
{
    const HWND hEdit = ::GetDlgItem(m_hWnd, nId);
    ::SetFocus(hEdit);
    ::SendMessage(hEdit, EM_SETSEL, 0, -1);
}
