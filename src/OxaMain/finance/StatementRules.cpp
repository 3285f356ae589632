// The statement's modes, bill kinds and grid rows: a statement reply and the
// replies of its bills' lines become the opening row, the bill rows with the
// running balance, the product lines under them and the totals row.
#include "finance/StatementRules.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"

#include <map>

namespace statement {

namespace {

// The values are matched to ModeTexts by position, so a field added or moved in the struct must be
// added or moved in both tables.
constexpr ModeTexts kReceivableTexts{u"应收对账单",
                                     u"客  户：",
                                     u"请选择客户",
                                     u"请选择客户！",
                                     3,
                                     u"rece_amt",
                                     u"增加应收款",
                                     u"收回应收款",
                                     u"期末应收款",
                                     u"1901",
                                     u"1902",
                                     u"应收对账单打印",
                                     u"RecAccountChecking.ndf"};
// Besides the texts and rights, the paid column differs: this statement reads "paya_amt", the
// receivable one "rece_amt". BuildSheet finds it through TextsOf.
constexpr ModeTexts kPayableTexts{u"应付对账单",
                                  u"供应商：",
                                  u"请选择供应商",
                                  u"请选择供应商！",
                                  4,
                                  u"paya_amt",
                                  u"增加应付款",
                                  u"支付应付款",
                                  u"期末应付款",
                                  u"2001",
                                  u"2002",
                                  u"应付对账单打印",
                                  u"PayAccountChecking.ndf"};

// Read in both directions: KindOfCode goes from prefix to kind, KindText from kind to text. Sales
// have no row, so both functions handle them ahead of the table.
struct KindRule {
    const char16_t* pszPrefix;
    BillKind kind;
    const char16_t* pszText;
};

// Tested in this order; "XSD" alone is a sale (an order's "XSDD" holds it too).
constexpr KindRule kKinds[] = {
    {u"JHD", BillKind::Purchase, u"进货单"}, {u"XSDD", BillKind::SaleOrder, u"销售订单"},
    {u"SZD", BillKind::Entry, u"收支单"},    {u"SKD", BillKind::Receipt, u"收款单"},
    {u"FKD", BillKind::Payment, u"付款单"},  {u"ZKD", BillKind::Transfer, u"转款单"},
};

CString IdText(int nId)
{
    CString text;
    text.Format(u"%d", nId);
    return text;
}

// The rows of a line reply by their bill's id, each bill's in reply order.
std::multimap<int, const Json::Value*> LinesByBill(const Json::Value& lines, const char16_t* pszBillField)
{
    // The map holds pointers to the reply's rows, not copies, so the reply must outlive it and
    // stay unchanged meanwhile.
    std::multimap<int, const Json::Value*> byBill;
    const int nBill = ReplyColumns(lines)(pszBillField);
    for (const Json::Value& row : ReplyRows(lines))
        byBill.emplace(JsonInt(RowCell(row, nBill)), &row);
    return byBill;
}

// Turns one product line into a grid row. The columns must come from the same reply as the line,
// since sale and purchase replies are indexed separately.
SheetRow LineRow(const Json::Value& line, const ReplyColumns& col, const Decimals& decimals)
{
    auto cell = [&](const char16_t* name) -> const Json::Value& { return RowCell(line, col(name)); };
    SheetRow row;
    row.kind = RowKind::Line;
    // A unit kind other than 2 shows the main unit.
    const bool bSecondUnit = JsonInt(cell(u"utye")) == 2;
    row.cells[kColCode] = JsonText(cell(u"product_code"));
    row.cells[kColName] = JsonText(cell(u"product_name"));
    row.cells[kColUnit] = JsonText(cell(bSecondUnit ? u"unit2" : u"unit"));
    // Quantity and price follow their own decimal settings, while the amount goes through
    // MoneyText and has two decimals whatever those are.
    row.cells[kColQty] = CUtils::FormatNumber(JsonReal(cell(u"qty")), decimals.nCount);
    row.cells[kColPrice] = CUtils::FormatNumber(JsonReal(cell(u"prc")), decimals.nPrice);
    row.cells[kColAmount] = MoneyText(JsonReal(cell(u"amt")));
    row.cells[kColRemark] = JsonText(cell(u"remark"));
    row.cells[kColProductId] = IdText(JsonInt(cell(u"product_id")));
    return row;
}

} // namespace

int ModeOfText(const CString& strMode)
{
    return strMode == u"应付" ? kPayable : kReceivable;
}

const ModeTexts& TextsOf(int nMode)
{
    return nMode == kPayable ? kPayableTexts : kReceivableTexts;
}

bool WritesOldTemplateFields(int nMode, const CString& strUseNewTemplate)
{
    return nMode == kPayable || strUseNewTemplate == u"0";
}

BillKind KindOfCode(const CString& strCode)
{
    // An order number such as "XSDD1" holds "XSD" too, so it must fail this test and fall through
    // to its own row in the table.
    if (strCode.Find(u"XSD") >= 0 && strCode.Find(u"XSDD") < 0)
        return BillKind::Sale;
    for (const KindRule& rule : kKinds) {
        if (strCode.Find(rule.pszPrefix) >= 0)
            return rule.kind;
    }
    return BillKind::Other;
}

const char16_t* KindText(BillKind kind)
{
    if (kind == BillKind::Sale)
        return u"销售单";
    // Other has no row, so it runs through the loop to the empty text; the result is never null
    // and can go straight into a format.
    for (const KindRule& rule : kKinds) {
        if (rule.kind == kind)
            return rule.pszText;
    }
    return u"";
}

bool HasLines(BillKind kind)
{
    return kind == BillKind::Sale || kind == BillKind::Purchase;
}

BillIds CollectBillIds(const Json::Value& detail)
{
    BillIds ids;
    const ReplyColumns col(detail);
    const int nId = col(u"id");
    const int nCode = col(u"code");
    for (const Json::Value& row : ReplyRows(detail)) {
        const CString strCode = JsonText(RowCell(row, nCode));
        // Every id carries a trailing comma, and the last one is cut after the loop: 5 and 9 build
        // "5,9," and end as "5,9".
        const CString strId = IdText(JsonInt(RowCell(row, nId))) + u",";
        if (strCode.Find(u"XSD") >= 0)
            ids.strSales += strId;
        if (strCode.Find(u"JHD") >= 0)
            ids.strPurchases += strId;
    }
    for (CString* pList : {&ids.strSales, &ids.strPurchases}) {
        // Without this test an empty list would be truncated to a length of -1.
        if (!pList->IsEmpty())
            pList->Truncate(pList->GetLength() - 1);
    }
    return ids;
}

CString MoneyText(double dValue)
{
    CString text = CUtils::FormatNumber(dValue, 2);
    // A small negative such as -0.004 rounds to "-0.00", which would look like a debt, so it is
    // shown as plain zero.
    if (text == u"-0.00" || text.IsEmpty())
        text = u"0.00";
    return text;
}

SheetRow OpeningRow(const Json::Value& detail, const CString& strStart)
{
    SheetRow row;
    row.kind = RowKind::Opening;
    row.cells[kColCode].Format(u"%s%s", strStart.GetString(), u" 期初");
    // Only the end column gets a figure, as the balance the following bills build on.
    row.cells[kColEnd] = MoneyText(JsonReal(JsonMember(detail, "init_amt")));
    return row;
}

Sheet BuildSheet(const Json::Value& detail, const Json::Value& saleLines, const Json::Value& purchaseLines, int nMode,
                 const CString& strStart, const Decimals& decimals)
{
    Sheet sheet;
    // A null reply skips everything but the totals row, which then shows zero sums.
    if (!detail.isNull()) {
        sheet.rows.push_back(OpeningRow(detail, strStart));
        sheet.dOpening = JsonReal(JsonMember(detail, "init_amt"));
        // The balance runs on the raw value, not on the rounded text of the opening row, so
        // rounding does not add up from bill to bill.
        double dBalance = sheet.dOpening;

        // Both line replies are indexed by bill id once, so each bill finds its lines by lookup
        // instead of going through the whole reply again.
        const auto sales = LinesByBill(saleLines, u"sale_id");
        const auto purchases = LinesByBill(purchaseLines, u"pur_id");
        // The two line replies may order their fields differently, so each keeps its own columns
        // for LineRow.
        const ReplyColumns saleCols(saleLines);
        const ReplyColumns purchaseCols(purchaseLines);
        const ReplyColumns col(detail);
        const int nId = col(u"id"), nCode = col(u"code"), nRemark = col(u"remark"), nDate = col(u"opt_on");
        const int nIncrease = col(u"incr_amt"), nPaid = col(TextsOf(nMode).pszPaidField);
        const int nDiscount = col(u"disc_amt"), nBillAmount = col(u"bill_amt");

        for (const Json::Value& bill : ReplyRows(detail)) {
            const int id = JsonInt(RowCell(bill, nId));
            const CString strCode = JsonText(RowCell(bill, nCode));
            const double dIncrease = JsonReal(RowCell(bill, nIncrease));
            const double dPaid = JsonReal(RowCell(bill, nPaid));
            const double dBillAmount = JsonReal(RowCell(bill, nBillAmount));
            // Every kind moves the balance, also where its increase is not shown.
            dBalance += dIncrease - dPaid;
            // The sums add up beside the balance and leave the opening out: an opening of 100 with
            // an increase of 50 and 30 paid closes at 120, with sums of 50 and 30.
            sheet.dIncrease += dIncrease;
            sheet.dPaid += dPaid;

            const BillKind kind = KindOfCode(strCode);
            SheetRow row;
            row.kind = RowKind::Bill;
            // Column 1 joins date, kind and number. A bill of kind Other has an empty kind text,
            // which leaves two spaces between date and number.
            row.cells[kColCode].Format(u"%s %s %s", JsonText(RowCell(bill, nDate)).GetString(), KindText(kind),
                                       strCode.GetString());
            row.cells[kColAmount] = MoneyText(dBillAmount);
            row.cells[kColRemark] = JsonText(RowCell(bill, nRemark));
            if (HasLines(kind)) {
                // The column shows the difference, not "disc_amt" itself: a bill amount of 100
                // with a "disc_amt" of 95 gives 5.00.
                row.cells[kColDiscount] = MoneyText(dBillAmount - JsonReal(RowCell(bill, nDiscount)));
                row.cells[kColIncrease] = MoneyText(dIncrease);
            }
            row.cells[kColPaid] = MoneyText(dPaid);
            // Rounding happens only in this text; dBalance goes on to the next bill unrounded.
            row.cells[kColEnd] = MoneyText(dBalance);
            // The bill's row must be added before its lines, because the order in rows is the
            // order of the grid.
            sheet.rows.push_back(row);

            if (!HasLines(kind))
                continue;
            const bool bSale = kind == BillKind::Sale;
            // Sales and purchases are looked up in separate maps, since a sale and a purchase may
            // have the same id and would otherwise show each other's lines.
            const auto& lines = bSale ? sales : purchases;
            // A bill without lines gives an empty range and stays a single row.
            const auto range = lines.equal_range(id);
            for (auto it = range.first; it != range.second; ++it)
                sheet.rows.push_back(LineRow(*it->second, bSale ? saleCols : purchaseCols, decimals));
        }
        // Set only for a real reply; otherwise the closing keeps its zero from Sheet. With no
        // bills it equals the opening.
        sheet.dClosing = dBalance;
    }
    SheetRow totals;
    totals.kind = RowKind::Totals;
    totals.cells[kColCode] = u"合计";
    // The increase total includes bills whose own increase cell is blank, so it can be more than
    // the visible cells add up to.
    totals.cells[kColIncrease] = MoneyText(sheet.dIncrease);
    totals.cells[kColPaid] = MoneyText(sheet.dPaid);
    // Added outside the null test, so rows is never empty and its last row is the totals row.
    sheet.rows.push_back(totals);
    return sheet;
}

} // namespace statement
