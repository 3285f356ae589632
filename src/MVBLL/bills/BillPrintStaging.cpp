// One bill's print values: header, partner block, bill values, one entry per line
// and the shown quantities' total, in the order the templates expect.
#include "BillPrintSteps.h"

#include <MVBLL/MemberBLL.h>

namespace mvbll {

namespace {

// The bill values of the first joined row.
struct BillValues {
    CString companyName, billDate, billCode, remark, settleAcct, saleOrderCode, userName;
    double discountAmount = 0, oweAmount = 0, billAmount = 0, getAmount = 0;
    // Tells a NULL DisCountRate from a rate of 0, which rate alone cannot; StageTail stages the
    // rate only when this is set.
    bool hasRate = false;
    double rate = 0;
};

CString TextOf(const CppSQLite3Query& row, const char16_t* name)
{
    return row.getStringField(name);
}

double NumberOf(const CppSQLite3Query& row, const char16_t* name)
{
    return row.getFloatField(name);
}

// Looks the columns up by name, so each form's statement must answer all of them; a form whose
// tables lack one selects NULL under that name.
BillValues ReadBill(const CppSQLite3Query& row)
{
    BillValues b;
    b.companyName = TextOf(row, u"CompanyName");
    b.billDate = TextOf(row, u"BillDate");
    b.billCode = TextOf(row, u"BillCode");
    b.remark = TextOf(row, u"Remark");
    b.settleAcct = TextOf(row, u"SettleAcctName");
    b.saleOrderCode = TextOf(row, u"SaleOrderCode");
    b.userName = TextOf(row, u"UserName");
    b.discountAmount = NumberOf(row, u"DiscountAmount");
    b.oweAmount = NumberOf(row, u"OweAmount");
    b.billAmount = NumberOf(row, u"BillAmount");
    b.getAmount = NumberOf(row, u"GetAmount");
    b.hasRate = !row.fieldIsNull(u"DisCountRate");
    b.rate = NumberOf(row, u"DisCountRate");
    return b;
}

// The two lookups stand alone: one that answers non-zero leaves out its own value, and the other
// is still tried.
void StagePoints(Statements& st, PrintStaging& stage, const BillValues& bill)
{
    CMemberBLL members;
    int points = 0;
    st.Calling(u"GetMemberScore");
    if (members.GetMemberScore(st.db(), bill.companyName, points) == 0) {
        CString text;
        text.Format(u"%d", points);
        stage.Text(kPrintHeader, u"Score", text);
    }
    // Starting at "0" means that a successful lookup that sets nothing stages 0 rather than an
    // empty text.
    CString earned = u"0";
    st.Calling(u"GetMemberSocreFromDoc");
    if (members.GetMemberSocreFromDoc(st.db(), bill.companyName, bill.billCode, earned) == 0)
        stage.Text(kPrintHeader, u"CurScore", earned);
}

void StageTail(PrintStaging& stage, BillPrintTail item, const BillValues& bill, double partnerAmount)
{
    CSysBLL sys;
    // The partner's amount without this bill's OweAmount: with 500 and 120, HisAmount gets 380 and
    // HisAmountRMB the same 380 through Double2RMB.
    const double hisAmount = partnerAmount - bill.oweAmount;
    switch (item) {
    case BillPrintTail::UserName:
        return stage.Text(kPrintHeader, u"UserName", bill.userName);
    case BillPrintTail::SaleOrderCode:
        return stage.Text(kPrintHeader, u"SaleOrderCode", bill.saleOrderCode);
    case BillPrintTail::SaleCodeRemark:
        // The label is staged empty when the bill has no order number, so no caption stands with
        // nothing behind it.
        return stage.Text(kPrintHeader, u"SaleCodeRemark",
                          bill.saleOrderCode.IsEmpty() ? CString() : CString(u"订单编号："));
    case BillPrintTail::DiscountAmount:
        return stage.Number(kPrintHeader, u"DiscountAmount", bill.discountAmount, PrintType::Money);
    case BillPrintTail::OweAmount:
        return stage.Number(kPrintHeader, u"OweAmount", bill.oweAmount, PrintType::Money);
    case BillPrintTail::HisAmount:
        return stage.Number(kPrintHeader, u"HisAmount", hisAmount, PrintType::Money);
    case BillPrintTail::HisAmountRMB:
        return stage.Text(kPrintHeader, u"HisAmountRMB", sys.Double2RMB(hisAmount));
    case BillPrintTail::SettleAcct:
        return stage.Text(kPrintHeader, u"SettleAcct", bill.settleAcct);
    case BillPrintTail::DisCountRate:
        // A NULL rate stages nothing at all, not even an empty text; a rate of 0.9 is staged as
        // 90.00%.
        if (bill.hasRate) {
            CString text;
            text.Format(u"%.02f%%", bill.rate * 100);
            stage.Text(kPrintHeader, u"DisCountRate", text);
        }
        return;
    case BillPrintTail::BillAmountRMB:
        return stage.Text(kPrintHeader, u"BillAmountRMB", sys.Double2RMB(bill.billAmount));
    case BillPrintTail::BillAmount:
        return stage.Number(kPrintHeader, u"BillAmount", bill.billAmount, PrintType::Money);
    case BillPrintTail::GetAmount:
        return stage.Number(kPrintHeader, u"GetAmount", bill.getAmount, PrintType::Money);
    }
}

// One line as entry n; answers its shown quantity. A bill without lines gives one
// row of NULL line values, staged as empty texts and zeros.
double StageEntry(PrintStaging& stage, const BillPrintForm& form, const CppSQLite3Query& row, int n)
{
    const double count = NumberOf(row, u"ShowItemCount");
    stage.Text(n, u"ProductName", TextOf(row, u"ProductName"));
    stage.Text(n, u"ProductCode", TextOf(row, u"ProductCode"));
    stage.Text(n, u"UnitName", TextOf(row, u"ShowUnitName"));
    stage.Number(n, u"ItemCount", count, PrintType::Count);
    stage.Number(n, u"Price", NumberOf(row, u"ShowPrice"), PrintType::Price);
    if (form.linePrices) {
        stage.Number(n, u"OriginalPrice", NumberOf(row, u"OriginalPrice"), PrintType::Price);
        // Handed on as a percentage number without a sign: a DisRate of 0.85 becomes 85.
        stage.Number(n, u"DIsRate", NumberOf(row, u"DisRate") * 100, PrintType::Price);
    }
    stage.Number(n, u"Amount", NumberOf(row, u"Amount"), PrintType::Money);
    stage.Text(n, u"ItemRemark", TextOf(row, u"ItemRemark"));
    stage.RowNo(n);
    return count;
}

} // namespace

void StageBillPrint(Statements& st, const BillPrintForm& form, const CString& billCode, int& entries)
{
    PrintStaging stage(st, form.billType);
    CppSQLite3Query rows = st.Query(form.read, billCode);
    int n = 1;
    double total = 0;
    // An unknown number skips the header and the entries; Count is then staged as 0 and entries
    // becomes 0.
    if (!rows.eof()) {
        // Reads without advancing, so the entry loop below starts at this same row and its line is
        // not lost.
        const BillValues bill = ReadBill(rows);
        stage.Text(kPrintHeader, u"CompanyName", bill.companyName);
        StageStoreBlock(stage);
        // Must come before the tail, whose HisAmount values need curAmount, and before the points,
        // which are staged only for a partner that was found.
        const PartnerBlock partner = StagePartnerBlock(stage, form.companyType, bill.companyName, form.remarkName);
        if (partner.found && form.points)
            StagePoints(st, stage, bill);
        stage.Text(kPrintHeader, u"BillDate", bill.billDate);
        stage.Text(kPrintHeader, u"BillCode", bill.billCode);
        stage.Text(kPrintHeader, u"Remark", bill.remark);
        for (BillPrintTail item : form.tail)
            StageTail(stage, item, bill, partner.curAmount);
        // Quantities are added whatever their unit: lines of 2 boxes and 5 pieces give a Count of
        // 7.
        for (; !rows.eof(); rows.nextRow(), ++n)
            total += StageEntry(stage, form, rows, n);
    }
    rows.finalize();
    stage.Number(kPrintHeader, u"Count", total, PrintType::Count);
    // Set last, so an exception earlier leaves it untouched. Three joined rows end with n at 4 and
    // give 3; the single NULL row of a bill without lines gives 1.
    entries = n - 1;
}

} // namespace mvbll
