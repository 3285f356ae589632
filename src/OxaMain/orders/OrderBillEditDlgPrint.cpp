// COrderBillEditDlg: the order on its print template. 打印 and 预览 go through
// the save, which prints once the order is stored or found unchanged, so the
// printed number is the stored one. The customer's details are read by the
// stored order's customer id: a name may be shared by several customers.
#include "orders/OrderBillEditDlg.h"

#include "billentry/BillPrintRules.h"
#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "orders/OrderLineCells.h"
#include "orders/OrderPrintRules.h"
#include "print/PrintDlg.h"

#include <platform/CRuntime.h>

#include <vector>

using orderprint::PutHeader;

namespace {

// A control without a window reads as empty text, so the print variable is still set, just blank.
CString Text(const CWnd& wnd)
{
    CString text;
    if (wnd.GetSafeHwnd() != nullptr)
        wnd.GetWindowText(text);
    return text;
}

} // namespace

// OnPrint and OnPreview differ in the request member they hand over by reference; the saving path
// is the same for both.
void COrderBillEditDlg::OnPrint()
{
    SaveThenPrint(m_nPrintAfterSave);
}

void COrderBillEditDlg::OnPreview()
{
    SaveThenPrint(m_nPreviewAfterSave);
}

// Saves with the picker's date and, when SaveOrder returns TRUE, replaces the order on the screen
// with a new one.
void COrderBillEditDlg::SaveThenPrint(int& nRequest)
{
    CTime tmDate = m_tmBillDate;
    if (m_dtDate.GetSafeHwnd() != nullptr)
        m_dtDate.GetTime(tmDate);
    const CString strDate = m_sysBll.CTime2CString(tmDate);
    // Must be set before SaveOrder, because the printing happens inside the save and not in this
    // method.
    nRequest = 1;
    if (!SaveOrder(strDate))
        return; // refused, or unchanged and printed: the order stays
    // The number and the id are emptied so that LoadOrder starts a new order and a failed code
    // request cannot leave the printed number on it.
    m_strBillCode.Empty();
    m_strOrderId.Empty();
    LoadOrder();
}

void COrderBillEditDlg::OnPrintTemplate()
{
    if (CMainHost* pMain = MainDlg())
        pMain->OpenPageByTitle(u"打印模板设置");
}

// Collects the variables before the dialog opens; if a request fails or no line has a name,
// nothing is shown. nAction goes through unchanged as the dialog's start mode.
void COrderBillEditDlg::PrintOrder(int nAction)
{
    CPrintDlg dlg(nullptr);
    PrintVariableMap vars;
    int nLines = 0;
    if (!FillPrintVariables(vars, nLines) || nLines == 0)
        return;
    dlg.m_printVars = vars;
    dlg.m_noteFileName = u"SaleOrderBill.ndf";
    dlg.m_noteTypeName = u"销售订单";
    dlg.m_title = u"销售订单打印";
    dlg.m_entryCount = nLines;
    dlg.m_copies = 1;
    dlg.m_startMode = nAction;
    dlg.DoModal();
}

// FALSE means that a request to the service failed, and PrintOrder then gives up. An order without
// lines still returns TRUE, with nLines at 0.
BOOL COrderBillEditDlg::FillPrintVariables(PrintVariableMap& vars, int& nLines)
{
    nLines = 0;
    const bool bUseSymbol = MainDlg() != nullptr && MainDlg()->m_nIsUseSymbol != 0;
    const billlines::Decimals dec = ordercells::DecimalsNow();

    CMVGetJsonData client;
    Json::Value shop;
    if (!client.ReadShopInfo(shop))
        return FALSE;
    // An empty shop record is no failure: the three store variables are left unset and the
    // printing goes on.
    if (!shop.isNull() && !shop.empty()) {
        PutHeader(vars, u"StoreName", JsonText(JsonMember(shop, "name")));
        PutHeader(vars, u"StoreAddr", JsonText(JsonMember(shop, "addr")));
        PutHeader(vars, u"StoreLink", JsonText(JsonMember(shop, "contact")));
    }
    PutHeader(vars, u"CompanyName", Text(m_edPartner));
    if (!PutCustomerVariables(vars))
        return FALSE;

    // The date is taken as the text the picker displays, so the paper carries the same format as
    // the screen.
    CString strDate;
    if (m_dtDate.GetSafeHwnd() != nullptr)
        m_dtDate.GetWindowText(strDate);
    PutHeader(vars, u"BillDate", strDate);
    PutHeader(vars, u"BillCode", Text(m_stCode));
    // An untouched edit can hold its cue text, which must not be printed as a remark; the account
    // below is treated the same way.
    PutHeader(vars, u"Remark", orderprint::UnlessCue(Text(m_edRemark), m_strRemarkCue));
    const CString strDeposit = Text(m_edDeposit);
    // Worked out from the discount edit and the amount total. It has to come before OweAmount,
    // which is figured from this value and the deposit.
    const CString strDiscounted =
        orderprint::DiscountedAmount(Text(m_edDiscountAmount), ordercells::Number(TotalGrid(), ordercol::kAmount, 1));
    PutHeader(vars, u"DiscountAmount", strDiscounted, billprint::kMoneyType);
    PutHeader(vars, u"OweAmount", orderprint::OweAmount(strDiscounted, strDeposit), billprint::kMoneyType);
    PutHeader(vars, u"SettleAcct", orderprint::UnlessCue(Text(m_edAccount), m_strAccountCue));
    PutHeader(vars, u"DisCountRate", Text(m_edDiscountRate));
    PutHeader(vars, u"GetAmount", strDeposit, billprint::kMoneyType);

    const HWND grid = LineGrid();
    // Without a grid the row count is 0, so the loop is skipped and the order prints as having no
    // lines.
    const long nRows = grid != nullptr ? SSGetMaxRows(grid) : 0;
    std::vector<orderprint::GridLine> lines;
    lines.reserve(static_cast<std::size_t>(nRows > 0 ? nRows : 0));
    // A row without a name is added too, as a blank entry, so positions follow the grid: row 3 is
    // lines[2] even when row 2 is empty.
    for (long r = 1; r <= nRows; ++r) {
        orderprint::GridLine line;
        line.strName = CUtils::GetCellText(grid, ordercol::kName, r);
        if (!line.strName.IsEmpty()) {
            line.strCode = CUtils::GetCellText(grid, ordercol::kCode, r);
            line.strUnitCopy = CUtils::GetCellText(grid, ordercol::kUnitCopy, r);
            line.strUnit = CUtils::GetCellText(grid, ordercol::kUnit, r);
            line.strRemark = CUtils::GetCellText(grid, ordercol::kRemark, r);
            line.dQuantity = ordercells::Number(grid, ordercol::kQty, r);
            line.dPrice = ordercells::Number(grid, ordercol::kPrice, r);
            line.dAmount = ordercells::Number(grid, ordercol::kAmount, r);
            line.dShipped = ordercells::Number(grid, ordercol::kShipped, r);
        }
        lines.push_back(line);
    }
    const orderprint::Sums sums = orderprint::PutLines(vars, lines, {dec.nCount, dec.nPrice}, bUseSymbol);
    // The totals use the sums PutLines returned, so the lines must be put first.
    orderprint::PutTotals(vars, sums, {dec.nCount, dec.nPrice});
    nLines = sums.nLines;
    return TRUE;
}

// Returns TRUE also when there is no customer to describe; FALSE is kept for a failed request,
// because it stops the whole print.
BOOL COrderBillEditDlg::PutCustomerVariables(PrintVariableMap& vars)
{
    // The order as stored names its customer; the name shown may be shared.
    if (IsNewOrderId(m_strOrderId))
        return TRUE;
    CMVGetJsonData client;
    Json::Value order;
    // The order is read from the service again, as the id picked on the screen may differ from the
    // stored one.
    if (!client.ReadSaleOrder(_wtoi(m_strOrderId.GetString()), order))
        return FALSE;
    const int nCustomerId = JsonInt(JsonMember(JsonMember(order, "bill"), "company_id"));
    if (nCustomerId <= 0)
        return TRUE;
    Json::Value customer;
    // Looked up by id with an empty name, so customers sharing a name cannot be mixed up.
    if (!client.ReadRecord(u"companies", nCustomerId, u"",
                           u"id,linkman,mobile,tel,fax,remark,mail,qq,addr,postcode,cur_amt", customer))
        return FALSE;
    // A reply without this very customer puts nothing in, rather than printing someone else's
    // details.
    if (JsonInt(JsonMember(customer, "id")) != nCustomerId)
        return TRUE;
    // Pairs each template variable with its field in the customer record; a further text detail
    // needs a row here and its key in the field list requested above.
    const struct {
        const char16_t* name;
        const char* key;
    } texts[] = {{u"Contact", "linkman"}, {u"Tel", "tel"}, {u"Fax", "fax"},      {u"CustomerRemark", "remark"},
                 {u"Email", "mail"},      {u"QQ", "qq"},   {u"Address", "addr"}, {u"PostCode", "postcode"}};
    for (const auto& t : texts)
        PutHeader(vars, t.name, JsonText(JsonMember(customer, t.key)));
    // The balance has two decimals whatever the price decimals are set to.
    const CString strBalance = billlines::Fmt(JsonReal(JsonMember(customer, "cur_amt")), 2);
    PutHeader(vars, u"InitAmount", strBalance, billprint::kMoneyType);
    PutHeader(vars, u"CurAmount", strBalance, billprint::kMoneyType);
    return TRUE;
}
