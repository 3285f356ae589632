// CBillEditDlg: putting a whole bill on the screen: a new one, a stored one,
// or a new sales bill from the lines of a sale order.
#include "billentry/BillEditDlg.h"
#include "billentry/BillJsonReads.h"

#include "billentry/BillLineCells.h"
#include "billentry/BillPartnerRules.h"
#include "billentry/BillLines.h"
#include "billentry/BillProductRules.h"
#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>
#include <platform/LastError.h>
#include <platform/kits/Grid.h>

#include <cmath>
#include <exception>
#include <map>

using billcells::IdText;

using billjson::AsInt;
using billjson::AsReal;
using billjson::AsText;

namespace {

void ClearCells(HWND grid)
{
    // Cells count from 1 here, so row 0 and column 0, where the grid keeps its headings, stay
    // untouched. The range is taken from the current row maximum, so a caller that changes the
    // number of rows does that first.
    SSClearDataRange(grid, 1, 1, SSGetMaxCols(grid), SSGetMaxRows(grid));
}

void ShowItem(HWND dialog, int id, bool show)
{
    if (HWND item = ::GetDlgItem(dialog, id))
        ::ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

} // namespace

// Shows or hides the three scroll controls together. The test includes equality, so a grid with
// exactly m_nVisibleRows rows, as StartNewBill leaves it, shows them; they go away only when the
// grid has fewer rows than that.
void CBillEditDlg::ShowScrollMarks()
{
    const bool show = SSGetMaxRows(ItemGrid()) >= m_nVisibleRows;
    for (int id : {IDC_SCROLL_UP, IDC_SCROLL_BAR, IDC_SCROLL_DOWN})
        ShowItem(m_hWnd, id, show);
}

// Shows the order code behind the given prefix, or hides the label when the bill belongs to no
// order. m_strOrderCode therefore has to be settled before the call; changing it later does not
// update the label.
void CBillEditDlg::ShowOrderLabel(const CString& strPrefix)
{
    if (m_strOrderCode.IsEmpty()) {
        ShowItem(m_hWnd, IDC_ORDER_CODE, false);
        return;
    }
    SetDlgItemText(IDC_ORDER_CODE, strPrefix + m_strOrderCode);
    ShowItem(m_hWnd, IDC_ORDER_CODE, true);
}

void CBillEditDlg::SetHeaderText(int nId, const CString& strText)
{
    if (CWnd* pItem = GetDlgItem(nId))
        SetEditText(*pItem, strText);
}

void CBillEditDlg::ShowKind(bool bOut)
{
    // Both buttons are set explicitly, because SetCheck on one radio button does not clear the
    // other.
    m_rdoOut.SetCheck(bOut ? 1 : 0);
    m_rdoReturn.SetCheck(bOut ? 0 : 1);
}

// Resets the grids, header texts and bill members to those of an unsaved bill dated now. It
// empties the order id and code too, so whatever ties the bill to an order has to be set after
// this has run.
void CBillEditDlg::StartNewBill()
{
    // Cut the row count back first: a long bill shown before may have enlarged the grid, and
    // ClearCells works on the current maximum.
    SSSetMaxRows(ItemGrid(), m_nVisibleRows);
    ClearCells(ItemGrid());
    m_handTypedNames.clear();
    m_pickerSawNames.clear();
    ClearCells(TotalGrid());
    for (int id : {IDC_PARTNER, IDC_DUE, IDC_RATE, IDC_PAID, IDC_REMARK, IDC_TRACKING, IDC_COURIER})
        SetHeaderText(id, u"");
    // Nothing has been paid on a new bill, so the kept amount of a stored bill shown earlier must
    // not carry over.
    m_bPaidKept = false;
    m_strKeptPaid.Empty();
    m_tmBillDate = CTime::GetCurrentTime();
    m_strBillDate = m_sysBll.CTime2CString(m_tmBillDate);
    m_strLoadedBillDate = m_strBillDate;
    if (m_dtDate.m_hWnd)
        m_dtDate.SetTime(m_tmBillDate);
    // The code is requested for the bill's date, so the date is settled above. The copy of
    // m_strBillCode below is taken only after this call, so that the loaded code and the current
    // code start out equal.
    RequestBillCode(m_tmBillDate);
    m_strLoadedBillCode = m_strBillCode;
    ShowItem(m_hWnd, IDC_ITEM_GRID, true);
    for (int id : {IDC_SCROLL_UP, IDC_SCROLL_BAR, IDC_SCROLL_DOWN})
        ShowItem(m_hWnd, id, true);
    // One button serves both cases: it reads "clear" on a new bill and "cancel" on a stored one,
    // where LoadStoredBill sets the other caption.
    SetDlgItemText(IDC_CLEAR, u"清空(&C)");
    ShowKind(true);
    ShowArrears(u"");
    m_strKind = u"1";
    m_strOrderId.Empty();
    m_strOrderCode.Empty();
    m_strPartnerId.Empty();
}

// Reads the bill named by m_strBillId and fills lines, totals and header from it. False means that
// a needed read failed or the reply could not be converted; the old cells are cleared by then and
// the screen may be partly filled, and LoadBill then skips FinishLoad. A reply without a bill
// still counts as success and leaves the grid empty.
bool CBillEditDlg::LoadStoredBill()
{
    HWND grid = ItemGrid();
    ClearCells(grid);
    ClearCells(TotalGrid());
    SetDlgItemText(IDC_TRACKING, u"");
    SetDlgItemText(IDC_COURIER, u"");
    m_strOrderId.Empty();
    m_strOrderCode.Empty();

    // The mode picks which kind of bill is read, and later whether the order, salesman and
    // delivery fields are filled at all.
    const bool sale = IsSaleMode();
    CMVGetJsonData client;
    Json::Value reply;
    const int billId = _wtoi(m_strBillId);
    if (!(sale ? client.ReadSaleBill(billId, reply) : client.ReadPurchaseBill(billId, reply)))
        return false;
    const Json::Value& bill = JsonMember(reply, "bill");
    if (!bill.isObject() || bill.empty()) {
        ShowScrollMarks();
        SetDlgItemText(IDC_CLEAR, u"取消(&C)");
        return true;
    }

    const int P = billcells::DecimalsNow().nPrice;
    const int C = billcells::DecimalsNow().nCount;
    const int M = billcells::DecimalsNow().nMoney;
    // Partner id -> "name|balance|kind", the balance of every partner afresh.
    std::map<int, CString> balances;
    // Both partner kinds are read into one map, because the bill gives just the partner's id. The
    // kind is kept in the entry since kind 2 marks a supplier when the arrears caption is built
    // below.
    for (int kind : {1, 2}) {
        Json::Value partners;
        if (!client.QueryCompanies(kind, u"", u"", partners))
            return false;
        // Cells are found by field name through the reply's own field list, so the order of the
        // columns in the reply does not matter.
        const CString fields = CMVGetJsonData::JoinFieldNames(partners, u"flds");
        const int idAt = CMVGetJsonData::GetFieldIndex(fields, u"id");
        const int nameAt = CMVGetJsonData::GetFieldIndex(fields, u"name");
        const int amountAt = CMVGetJsonData::GetFieldIndex(fields, u"cur_amt");
        for (const Json::Value& row : ReplyRows(partners)) {
            CString entry;
            entry.Format(u"%s|%s|%d", JsonText(RowCell(row, nameAt)).GetString(),
                         billlines::Fmt(JsonReal(RowCell(row, amountAt)), P).GetString(), kind);
            balances[JsonInt(RowCell(row, idAt))] = entry;
        }
    }

    try {
        m_strKind = IdText(AsInt(bill["tye"]));
        const int partnerId = AsInt(bill["company_id"]);
        m_strPartnerId = IdText(partnerId);
        m_strAccountId = IdText(AsInt(bill["acct_id"]));
        if (sale) {
            const int orderId = AsInt(bill["sorder_id"]); // null: no order
            m_strOrderId = IdText(orderId);
            // An order id of 0 means the bill was not made from an order, so no code is read and
            // FinishLoad hides the label.
            if (orderId > 0) {
                Json::Value order;
                if (!client.ReadRecord(u"sorders", orderId, u"", u"code", order))
                    return false;
                m_strOrderCode = JsonText(JsonMember(order, "code"));
            }
        }

        const Json::Value& items = JsonMember(reply, "items");
        double qtySum = 0;
        double baseQtySum = 0;
        for (Json::ArrayIndex i = 0; items.isArray() && i < items.size(); ++i) {
            const Json::Value& item = items[i];
            const long row = static_cast<long>(i) + 1;
            // Grid rows start at 1 and items at 0. With m_nVisibleRows at 10, the eleventh item (i
            // = 10) sets the maximum to 12: the line goes into row 11 and row 12 stays empty.
            if (static_cast<int>(i) + 1 > m_nVisibleRows)
                SSSetMaxRows(grid, static_cast<long>(i) + 2); // one empty row after the last line
            const int productId = AsInt(item["product_id"]);
            CString category;
            if (!ReadProductCategory(productId, category))
                return false;
            const int utye = AsInt(item["utye"]);
            const double ratio = AsReal(item["ratio"]);
            const double qty = AsReal(item["qty"]);
            const double prc = AsReal(item["prc"]);
            // A line of unit type 2 was entered in the product's second unit; other types use the
            // first. The same text goes into both unit columns.
            const CString unit = AsText(utye == 2 ? item["unit2"] : item["unit"]);
            CString rate;
            // The discount is stored as a fraction and shown as a percentage: 0.85 becomes
            // 85.0000.
            rate.Format(u"%0.4f", AsReal(item["disc"]) * 100);
            billcells::SetText(grid, kColCode, row, AsText(item["product_code"]));
            billcells::SetText(grid, kColName, row, AsText(item["product_name"]));
            billcells::SetText(grid, kColBaseUnit, row, unit);
            billcells::SetText(grid, kColUnit, row, unit);
            billcells::SetText(grid, kColCustom1, row, IdText(productId));
            // Quantity and price convert in opposite directions. Three units at 24 each with a
            // ratio of 12 give a base quantity of 36 and a base price of 2, so the line's value
            // stays 72.
            billcells::SetText(grid, kColBaseQty, row, billlines::Fmt(qty * ratio, C));
            // A stored ratio of 0 would divide by zero: such a line is in its base unit.
            billcells::SetText(grid, kColBasePrice, row, billlines::Fmt(prc / (ratio == 0 ? 1 : ratio), P));
            billcells::SetText(grid, kColCategory, row, category);
            billcells::SetText(grid, kColRatio, row, billlines::Fmt(ratio, P));
            billcells::SetText(grid, kColQty, row, billlines::Fmt(qty, C));
            billcells::SetText(grid, kColListPrice, row, billlines::Fmt(AsReal(item["oprc"]), P));
            billcells::SetText(grid, kColRate, row, rate);
            billcells::SetText(grid, kColPrice, row, billlines::Fmt(prc, P));
            billcells::SetText(grid, kColAmount, row, billlines::Fmt(AsReal(item["amt"]), P));
            billcells::SetText(grid, kColRemark, row, AsText(item["remark"]));
            billcells::SetText(grid, kColProductId, row, IdText(productId));

            m_strBillDate = AsText(bill["opt_on"]);
            m_strLoadedBillDate = m_strBillDate;
            // Kinds 0, 1 and 3 are shown as outgoing and folded into "1", the others into "2".
            // Repeating this for the next line changes nothing, since "1" stays "1" and "2" stays
            // "2".
            const bool outBill = m_strKind == u"0" || m_strKind == u"1" || m_strKind == u"3";
            ShowKind(outBill);
            m_strKind = outBill ? u"1" : u"2";
            m_strBillCode = AsText(bill["code"]);
            m_strLoadedBillCode = m_strBillCode;
            // The formatted text is summed, not the raw number, so the total agrees with the
            // figures in the lines. At two decimals, three lines of 0.333 show 0.33 each and add
            // up to 0.99.
            qtySum += wcstod(billlines::Fmt(qty, C), nullptr);
            baseQtySum += wcstod(billlines::Fmt(qty * ratio, C), nullptr);
        }

        // Copies bound members into their controls. It comes before the texts written below, so it
        // cannot overwrite them.
        UpdateData(FALSE);
        billcells::SetText(TotalGrid(), kColQty, 1, billlines::Fmt(qtySum, C));
        billcells::SetText(TotalGrid(), kColBaseQty, 1, billlines::Fmt(baseQtySum, C));
        billcells::SetText(TotalGrid(), kColAmount, 1, billlines::Fmt(AsReal(bill["bill_amt"]), P));
        const CString partnerName = AsText(bill["company_name"]);
        SetHeaderText(IDC_PARTNER, partnerName);

        CWnd* link = GetDlgItem(IDC_STATEMENT);
        // A walk-in partner has no running balance or price level, so the statement link is
        // disabled, the arrears and hint are blanked, and no discount is read.
        if (billlines::IsWalkInPartner(partnerName, CString(), CString())) {
            if (link)
                link->EnableWindow(FALSE);
            ShowArrears(u"");
            SetDlgItemText(IDC_PARTNER_HINT, u"");
        } else {
            if (link)
                link->EnableWindow(TRUE);
            const auto entry = balances.find(partnerId);
            if (entry != balances.end()) {
                CStringArray parts;
                // Takes the entry apart again as name, balance and kind. The size checks keep a
                // short entry from being read past its end; it then counts as balance 0 and not a
                // supplier.
                CUtils::SplitString(entry->second, u'|', parts);
                const double balance = parts.GetSize() > 1 ? wcstod(parts[1], nullptr) : 0;
                const bool supplier = parts.GetSize() > 2 && parts[2] == u"2";
                ShowArrears(billrules::ArrearsCaption(sale, supplier, balance));
            }
            double discount = 1.0;
            CString level;
            if (!client.ReadCustomerDiscount(partnerId, discount, level))
                return false;
            m_dPartnerDiscount = discount;
            // Having a level name is what marks a partner as having price terms. The hint shows
            // that name in brackets, and is blank without one.
            m_nPartnerPriceTerms = level.IsEmpty() ? 0 : 1;
            CString hint;
            if (m_nPartnerPriceTerms)
                hint.Format(u"[%s]", level.GetString());
            SetDlgItemText(IDC_PARTNER_HINT, hint);
        }

        const CString date = AsText(bill["opt_on"]);
        if (m_dtDate.m_hWnd)
            m_dtDate.SetTime(m_sysBll.CString2CTime(date));
        m_strBillDate = date;
        SetDlgItemText(IDC_CODE, m_strBillCode);
        if (MainDlg() && GetDlgItem(IDC_CODE))
            MainDlg()->PostRedrawControl(this, GetDlgItem(IDC_CODE));
        SetDlgItemText(IDC_REMARK, AsText(bill["remark"]));

        if (sale) {
            SetDlgItemText(IDC_SALESMAN, AsText(bill["user_name"]));
            Json::Value deliveries;
            // Delivery details are optional: if this read fails or has no rows, the load goes on
            // and both fields stay blank as cleared at the start. With several rows, the first one
            // is shown.
            if (client.ReadExpress(billId, u"id,sale_id,express_num,express_cmp", deliveries)) {
                const Json::Value& rows = ReplyRows(deliveries);
                if (!rows.empty()) {
                    const CString fields = CMVGetJsonData::JoinFieldNames(deliveries, u"flds");
                    SetDlgItemText(IDC_TRACKING,
                                   JsonText(RowCell(rows[0], CMVGetJsonData::GetFieldIndex(fields, u"express_num"))));
                    SetDlgItemText(IDC_COURIER,
                                   JsonText(RowCell(rows[0], CMVGetJsonData::GetFieldIndex(fields, u"express_cmp"))));
                }
            }
        }

        CString rate;
        rate.Format(u"%0.4lf", AsReal(bill["disc"]) * 100);
        // The stored amounts as they are: the header rules start from typing only.
        SetHeaderText(IDC_DUE, billlines::Fmt(AsReal(bill["disc_amt"]), M));
        SetHeaderText(IDC_PAID, billlines::Fmt(AsReal(bill["pay_amt"]), M));
        m_bPaidKept = true; // what was paid stays paid when lines change
        // The paid amount is kept as text at money precision, the same text the field shows.
        m_strKeptPaid = billlines::Fmt(AsReal(bill["pay_amt"]), M);
        SetHeaderText(IDC_RATE, rate);
        SetHeaderText(IDC_ACCOUNT, AsText(bill["acct_name"]));
    } catch (const std::exception&) {
        // Reached when a JSON value cannot be converted to the type asked for. Fields filled
        // before that point keep their new contents.
        ShowReadError(u"加载Json数据错误!%d");
        return false;
    }

    ShowScrollMarks();
    SetDlgItemText(IDC_CLEAR, u"取消(&C)");
    return true;
}

// Closing steps shared by new and stored bills. They depend on the members the load has just set,
// such as the order code for the label, so they run after it.
void CBillEditDlg::FinishLoad()
{
    ShowOrderLabel(u"订单编号：");
    HighlightCurrentRow();
    ApplyEditState();
    ShowScrollMarks();
    HWND partner = ::GetDlgItem(m_hWnd, IDC_PARTNER);
    if (partner && IsWindowVisible()) // a page behind another takes no focus
        ::SetFocus(partner);
    // Reads the controls back into the bound members, so that these match what the load wrote
    // straight into the controls.
    UpdateData(TRUE);
}

// Chooses between a new and a stored bill. If a stored bill cannot be read, FinishLoad is skipped,
// so focus, edit state and bound members are not updated for a half-loaded bill.
void CBillEditDlg::LoadBill()
{
    m_strCourierCode.Empty();
    if (IsNewBillId(m_strBillId))
        StartNewBill();
    else if (!LoadStoredBill())
        return;
    FinishLoad();
}

// Turns the handed-over order lines into a new bill: reset the dialog, read the order's header,
// enter the lines one by one as if typed, then apply the partner.
void CBillEditDlg::FillFromOrder(Json::Value handOver)
{
    m_orderHandOver = handOver;
    m_strBillId.Empty();
    if (m_dtDate.m_hWnd)
        m_dtDate.SetTime(CTime::GetCurrentTime());
    // Must come before any order data is written, because loading clears the grid and empties the
    // order id and code.
    LoadBill();

    HWND grid = ItemGrid();
    try {
        const Json::Value& items = JsonMember(handOver, "items");
        // Without items a null value stands in for the first line, so nothing is read out of
        // range. The first line's order id is used for the whole bill.
        const Json::Value& first = items.isArray() && !items.empty() ? items[0] : Json::Value::nullSingleton();
        m_strOrderId = IdText(AsInt(first["order_id"]));
        CMVGetJsonData client;
        Json::Value order;
        if (!client.ReadSaleOrder(_wtoi(m_strOrderId), order))
            return;
        CString partnerName;
        const Json::Value& header = JsonMember(order, "bill");
        if (header.isObject() && !header.empty()) {
            partnerName = AsText(header["company_name"]);
            m_strOrderCode = AsText(header["code"]);
        }

        if (items.isArray() && !items.empty()) {
            ClearCells(grid);
            SetHeaderText(IDC_PARTNER, partnerName); // taken up by OnPartnerPicked below
            const int P = billcells::DecimalsNow().nPrice;
            const int M = billcells::DecimalsNow().nMoney;
            // The grid row advances separately from the item index, so skipped items leave no gap:
            // counts of 5, 0 and 2 fill rows 1 and 2. The grid is enlarged by item index, which is
            // never less than the rows needed.
            long row = 1;
            for (Json::ArrayIndex i = 0; i < items.size(); ++i) {
                if (static_cast<int>(i) > m_nVisibleRows - 1)
                    SSSetMaxRows(grid, static_cast<long>(i) + 1);
                const Json::Value& item = items[i];
                const double sendCount = AsReal(item["sendcount"]); // a null element ships nothing
                if (sendCount == 0)
                    continue;
                const double price = AsReal(item["price"]);
                billcells::SetText(grid, kColCustom1, row, AsText(item["product_id"]));
                const CString code = AsText(item["product_code"]);
                billcells::SetText(grid, kColCode, row, code);
                // The lookup takes no row argument, so the active cell tells it which line to work
                // on. The same holds for FillLineProduct and RecalcActiveLine below.
                SSSetActiveCell(grid, kColCode, row);
                if (!code.IsEmpty())
                    LookupProductByCode();
                billcells::SetText(grid, kColName, row, AsText(item["product_name"]));
                SSSetActiveCell(grid, kColName, row);
                FillLineProduct(true);
                billcells::SetText(grid, kColUnit, row, AsText(item["unit"]));
                SSSetActiveCell(grid, kColUnit, row);
                ApplyLineUnit(row);
                CString qty;
                // Eight decimals keep the shipped quantity more exact than the usual count format
                // might.
                qty.Format(u"%.08f", sendCount);
                billcells::SetText(grid, kColQty, row, qty);
                billcells::SetText(grid, kColAmount, row, billlines::Fmt(price * sendCount, M));
                // The price is shown without its sign, so -12.5 appears as 12.5. It goes into both
                // the price and list price columns with a rate of 100, which means no discount.
                // This follows the product and unit steps, so that the order's price replaces any
                // they filled in.
                const CString shown = billlines::Fmt(std::fabs(billlines::Round(price, P)), P);
                billcells::SetText(grid, kColPrice, row, shown);
                billcells::SetText(grid, kColListPrice, row, shown);
                billcells::SetText(grid, kColRate, row, u"100");
                m_bLinesChanged = 1;
                SSSetActiveCell(grid, kColPrice, row);
                // Recalculation comes last for the line, once quantity, price and rate are all in
                // place.
                RecalcActiveLine();
                ++row;
            }
        }
    } catch (const std::exception&) {
        ShowReadError(u"Load bill pushdata时，读取Json数据失败!%d");
        return;
    }
    OnPartnerPicked();
    SetDlgItemText(IDC_REMARK, u"");
    if (!m_strOrderCode.IsEmpty()) {
        // This prefix breaks the line, so the label needs more height than the one FinishLoad set.
        // The window itself has not changed size, so OnSize is called by hand with the current
        // client size to lay the controls out again.
        ShowOrderLabel(u"订单编号：\r\n");
        CRect client;
        GetClientRect(&client);
        OnSize(SIZE_RESTORED, client.Width(), client.Height());
    }
}
