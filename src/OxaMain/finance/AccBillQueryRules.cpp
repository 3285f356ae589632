// The receipt and payment lists' rules.
#include "finance/AccBillQueryRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"

#include <algorithm>

namespace billquery {

namespace {

// Holds the fixed texts of the two bill lists and the small calculations their page needs, without
// touching a window. KindOf picks one of two constant records by mode, and the page reads its
// captions, print names and export headers from it. PutPrintLines is the largest step: it finds
// the reply's columns by name, writes one set of print variables per row and adds up the total.
const ListKind kReceipts{3,
                         u"收款单列表",
                         u"请输入单据编号或客户名称或说明",
                         u"客户",
                         u"收款金额",
                         u"2202",
                         u"您没有删除收款单的权限！",
                         u"您确认删除当前选中的收款记录吗?",
                         u"收款单",
                         u"RecBillList.ndf",
                         u"收款单列表",
                         u"收款单列表打印",
                         u"收款单",
                         u"单据日期,单据编号,客户名称,账户名称,银行账号,金额,说明"};

// The values fill ListKind by position, so a field added to or moved in the struct needs the same
// change here and in kReceipts.
const ListKind kPayments{4,
                         u"付款单列表",
                         u"请输入单据编号或供应商名称或说明",
                         u"供应商",
                         u"付款金额",
                         u"2302",
                         u"您没删除付款单的权限！",
                         u"您确认删除当前选中的付款记录吗?",
                         u"付款单",
                         u"PayBillList.ndf",
                         u"付款单列表",
                         u"付款单列表打印",
                         u"付款单",
                         u"单据日期,单据编号,供应商名称,账户名称,银行账号,金额,说明"};

} // namespace

// Fields, kinds, ExportDecimals and each list's export headers pair up by position, seven entries
// apiece. The sixth is the amount, the one marked D.
const char16_t* const kExportFields = u"opt_on,code,company_name,acct_name,bank_code,amt,remark";
const char16_t* const kExportKinds = u"S,S,S,S,S,D,S";

const ListKind& KindOf(int nMode)
{
    return nMode != 0 ? kReceipts : kPayments;
}

// strTyped is taken by value, so the cleaning leaves the caller's text alone. The cue is compared
// after the cleaning and must match the cleaned text exactly to count as empty.
CString SearchText(CString strTyped, const CString& strCue)
{
    CMVGetJsonData::CleanInputText(strTyped);
    return strTyped == strCue ? CString() : strTyped;
}

CString StartDateCorrection(const CTime& start)
{
    // The years 2000 and 2100 themselves stand: 1999-12-31 is corrected to the first text, any day
    // of 2101 to the second.
    if (start.GetTime() == 0 || start.GetYear() < 2000)
        return u"2000-01-01 00:00:00";
    if (start.GetYear() > 2100)
        return u"2099-12-31 0:00:00";
    return CString();
}

bool IsHiddenBillCode(const CString& strCode)
{
    // The mark counts anywhere in the number, not just at its start.
    return strCode.Find(u"SZD") >= 0;
}

bool IsPosLinked(int nTradeType, int nTradeSrc)
{
    return nTradeType != 0 && nTradeSrc != 0;
}

CString BillReference(const CString& strNumber, const CString& strPartner, const CString& strMd)
{
    CString strText;
    strText.Format(u"%s|%s|%s", strNumber.GetString(), strPartner.GetString(), strMd.GetString());
    return strText;
}

int VisibleRows(int nClientBottom, int nGridTop, int nHeaderHeight, int nRowHeight, int nMinimum, long nGridRows)
{
    // With a client bottom of 600, grid top 74, header 26 and row height 23, (600 - 30 - 74 - 26 -
    // 23) / 23 gives 19 rows, and 20 if the grid holds 30. A bottom of 300 gives 6, raised to a
    // minimum of 10 and not increased further. The row height must not be zero.
    int nRows = std::max((nClientBottom - 30 - nGridTop - nHeaderHeight - nRowHeight) / nRowHeight, nMinimum);
    if (nRows < nGridRows && nRows > nMinimum)
        ++nRows;
    return nRows;
}

CString ExportDecimals(int nPriceDecimals)
{
    CString strText;
    strText.Format(u"-1,-1,-1,-1,-1,%d,-1", nPriceDecimals);
    return strText;
}

int PutPrintLines(const Json::Value& reply, const CString& strLineType, const CString& strMoneyFormat,
                  const CString& strTotalFormat, PrintVariableMap& vars)
{
    // Columns are looked up by name in the reply's "flds", so their order in the answer does not
    // matter.
    const CString strFields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
    const int nDate = CMVGetJsonData::GetFieldIndex(strFields, u"opt_on");
    const int nCode = CMVGetJsonData::GetFieldIndex(strFields, u"code");
    const int nPartner = CMVGetJsonData::GetFieldIndex(strFields, u"company_name");
    const int nRemark = CMVGetJsonData::GetFieldIndex(strFields, u"remark");
    const int nAmount = CMVGetJsonData::GetFieldIndex(strFields, u"amt");
    int nLines = 0;
    double dTotal = 0;
    // Every bill goes in, the "SZD" ones the grid leaves out included.
    for (const Json::Value& row : ReplyRows(reply)) {
        ++nLines;
        CString strRow;
        // The line number is both the key that groups a row's variables and the printed RowNo.
        strRow.Format(u"%d", nLines);
        const double dAmount = JsonReal(RowCell(row, nAmount));
        // The total adds the unrounded amounts. Three lines of 0.004 at two decimals print 0.00
        // each and 0.01 in total.
        dTotal += dAmount;
        CString strAmount;
        strAmount.Format(strMoneyFormat, dAmount);
        CMVGetJsonData::SetPrintVariable(strRow, u"RowNo", strRow, u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(strRow, u"BillDate", JsonText(RowCell(row, nDate)), u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(strRow, u"BillCode", JsonText(RowCell(row, nCode)), u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(strRow, u"CompanyName", JsonText(RowCell(row, nPartner)), u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(strRow, u"Remark", JsonText(RowCell(row, nRemark)), u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(strRow, u"ItemAmount", strAmount, strLineType, vars);
    }
    CString strTotal;
    strTotal.Format(strTotalFormat, dTotal);
    // The row key "-1" marks a value of the whole document, as with BeginDate and EndDate. The
    // total is set even when there are no rows.
    CMVGetJsonData::SetPrintVariable(u"-1", u"TotalAmount", strTotal, u"varMoneyfloat", vars);
    return nLines;
}

} // namespace billquery
