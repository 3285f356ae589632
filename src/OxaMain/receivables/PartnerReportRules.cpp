/*
 * Turns the service's reply for a receivables or payables report into grid texts and print
 * variables without touching a window. A caller takes one of two constant tables for the side it
 * serves, and the decrease column named there goes into ReadRows, which makes typed rows from the
 * reply. BuildSheet and PutPrint then walk those rows separately, but share the Keeps filter and
 * the Closing sum, so grid and paper agree on which partners count and what they owe. No state is
 * kept between calls: the tables never change and the results go back to the caller.
 */
#include "receivables/PartnerReportRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/ReportFrameRules.h"

#include <MVBLL/SysBLL.h>

#include <algorithm>

namespace partnerreport {

namespace {

// The values are matched to Kind's fields by position alone. The four switches near the end are
// bAnswersColHeaders, bDropEnterTypes, bHostFocusesGrid and bTabMoves; two swapped there would
// still compile.
const Kind kReceivables{
    false,
    142,
    u"应收欠款报告",
    u"rece_amt",
    3,
    u"全部客户",
    u"客  户：",
    u"0601",
    u"0604",
    u"请选择一个客户！\r\n",
    u"您没有查看应收明细账的权限！\r\n",
    u"应收账单",
    u"RecBill.ndf",
    u"应收欠款报告",
    {u"行号", u"客户代码", u"客户名称", u"期初应收款", u"增加应收款", u"收回应收款", u"期末应收款", u"CompanyID",
     u"操作"},
    true,
    false,
    true,
    false,
    {1434, 1239, 1488, 1500, 1498, 1097, 1098, 1099, 1095, 1909, 1093, 1530, 1100, 2189, 2190, 2191},
};

// The four switches are each the opposite of the receivables ones. The export, preview, upper bar
// and middle bar ids are the same in both tables, the other control ids differ, so take them from
// the table in use.
const Kind kPayables{
    true,
    145,
    u"应付欠款报告",
    u"paya_amt",
    4,
    u"全部供应商",
    u"供应商：",
    u"0701",
    u"0704",
    u"请选择一个供应商！\r\n",
    u"您没有查看明细账的权限！\r\n",
    u"应付欠款报告",
    u"PayBill.ndf",
    u"应付欠款报告打印",
    {u"行号", u"供应商代码", u"供应商名称", u"期初应付款", u"增加应付款", u"支付应付款", u"期末应付款", u"CompanyID",
     u"操作"},
    false,
    true,
    false,
    true,
    {1437, 1435, 1487, 1497, 1496, 1110, 1111, 1112, 1107, 1909, 1105, 1530, 1113, 2189, 2190, 2192},
};

CString RowText(int nRow)
{
    CString strRow;
    strRow.Format(u"%d", nRow);
    return strRow;
}

} // namespace

const Kind& Receivables()
{
    return kReceivables;
}

const Kind& Payables()
{
    return kPayables;
}

CString QueryText(const CString& strText, const CString& strHint)
{
    // CleanInputText changes its argument, hence the copy. The hint is compared after cleaning,
    // and the empty text returned for it is what Keeps reads as no name filter.
    CString strClean = strText;
    CMVGetJsonData::CleanInputText(strClean);
    return strClean == strHint ? CString() : strClean;
}

std::vector<PartnerRow> ReadRows(const Json::Value& reply, const char16_t* pszDecrease)
{
    std::vector<PartnerRow> rows;
    // A null reply gives the same empty list as a reply without rows, so a caller that must tell
    // them apart has to test the reply itself.
    if (reply.isNull())
        return rows;
    const ReplyColumns at(reply);
    // Columns are found by name once, before the loop, so their order in the reply is free. Only
    // the decrease column differs by side: "rece_amt" or "paya_amt".
    const int id = at(u"company_id"), name = at(u"company_name"), opening = at(u"init_amt"), increase = at(u"incr_amt"),
              decrease = at(pszDecrease);
    const Json::Value& cells = ReplyRows(reply);
    rows.reserve(cells.size());
    for (const Json::Value& row : cells) {
        PartnerRow partner;
        partner.id = JsonInt(RowCell(row, id));
        partner.name = JsonText(RowCell(row, name));
        partner.opening = JsonReal(RowCell(row, opening));
        partner.increase = JsonReal(RowCell(row, increase));
        partner.decrease = JsonReal(RowCell(row, decrease));
        rows.push_back(std::move(partner));
    }
    return rows;
}

double Closing(const PartnerRow& row)
{
    // Opening 1000, increase 250 and decrease 400 give 850; a negative result is passed on as it
    // is.
    return row.opening + row.increase - row.decrease;
}

bool Keeps(const PartnerRow& row, int nPickedId, const CString& strText)
{
    // Both tests must pass: with id 7 picked and a text given, partner 7 is still dropped when its
    // name lacks the text. An id of 0 or below means nobody is picked.
    if (nPickedId > 0 && row.id != nPickedId)
        return false;
    return strText.IsEmpty() || row.name.Find(strText) >= 0;
}

CString Money(double dValue, const CString& strMoneyFormat)
{
    return reportframe::MoneyText(dValue, strMoneyFormat);
}

CString MoneyOrEmpty(double dValue, const CString& strMoneyFormat)
{
    // The test is on the written text, not the number: with "%.02f" an amount of 0.004 becomes
    // "0.00" and is emptied. A text with other decimals, such as "0.000", stays.
    CString strText = Money(dValue, strMoneyFormat);
    // A share of a cent below zero writes "-0.00": nothing either.
    if (strText == u"0.00" || strText == u"-0.00")
        strText.Empty();
    return strText;
}

Sheet BuildSheet(const std::vector<PartnerRow>& rows, int nPickedId, const CString& strText,
                 const CString& strMoneyFormat)
{
    Sheet sheet;
    double dOpening = 0, dIncrease = 0, dDecrease = 0;
    CSysBLL sys;
    for (const PartnerRow& row : rows) {
        if (!Keeps(row, nPickedId, strText))
            continue;
        // The sums take the unrounded amounts, so a total can differ from the texts above it:
        // three rows of 0.004 each read as nothing, yet add up to 0.012 and show "0.01".
        dOpening += row.opening;
        dIncrease += row.increase;
        dDecrease += row.decrease;
        Line line;
        CString strName = row.name;
        sys.GetFirstPY(strName, line.code);
        line.name = row.name;
        line.opening = Money(row.opening, strMoneyFormat);
        line.increase = MoneyOrEmpty(row.increase, strMoneyFormat);
        line.decrease = MoneyOrEmpty(row.decrease, strMoneyFormat);
        line.closing = Money(Closing(row), strMoneyFormat);
        line.id = RowText(row.id);
        sheet.lines.push_back(std::move(line));
        // Lines and ids grow in the same step, so one index names the same partner in both;
        // anything that sorts or removes lines must do the same to ids.
        sheet.ids.push_back(row.id);
    }
    sheet.opening = Money(dOpening, strMoneyFormat);
    sheet.increase = Money(dIncrease, strMoneyFormat);
    sheet.decrease = Money(dDecrease, strMoneyFormat);
    sheet.closing = Money(dOpening + dIncrease - dDecrease, strMoneyFormat);
    return sheet;
}

long GridRows(long nReplyRows, int nVisibleRows)
{
    return reportframe::GridRowCount(nReplyRows + 1, nVisibleRows);
}

int PositionOf(const std::vector<int>& ids, int nId)
{
    const auto found = std::find(ids.begin(), ids.end(), nId);
    // 0 is also the index of the first entry, so the result cannot tell whether the id was found.
    return found == ids.end() ? 0 : static_cast<int>(found - ids.begin());
}

int PutPrint(const std::vector<PartnerRow>& rows, int nPickedId, const CString& strText, const PrintMoney& money,
             PrintVariableMap& vars)
{
    double dOpening = 0, dIncrease = 0, dDecrease = 0;
    int nRow = 0;
    for (const PartnerRow& row : rows) {
        if (!Keeps(row, nPickedId, strText))
            continue;
        // The number rises only for kept rows, so the print has no gaps. It serves both as the key
        // that groups one row's variables and as the printed RowNo.
        const CString strRow = RowText(++nRow);
        CMVGetJsonData::SetPrintVariable(strRow, u"RowNo", strRow, u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(strRow, u"CompanyName", row.name, u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(strRow, u"InitAmount", Money(row.opening, money.format), money.rowType, vars);
        // Amounts go through Money and not MoneyOrEmpty, so a zero movement prints as "0.00" where
        // the grid leaves the cell empty.
        CMVGetJsonData::SetPrintVariable(strRow, u"AddAmount", Money(row.increase, money.format), money.rowType, vars);
        CMVGetJsonData::SetPrintVariable(strRow, u"GetAmount", Money(row.decrease, money.format), money.rowType, vars);
        CMVGetJsonData::SetPrintVariable(strRow, u"Balance", Money(Closing(row), money.format), money.rowType, vars);
        dOpening += row.opening;
        dIncrease += row.increase;
        dDecrease += row.decrease;
    }
    const char16_t* pszSum = reportframe::kSumMoneyType;
    // The key "-1" keeps the totals apart from the rows, whose keys start at 1. They are written
    // even when no row was kept.
    CMVGetJsonData::SetPrintVariable(u"-1", u"SumInitAmount", Money(dOpening, money.format), pszSum, vars);
    CMVGetJsonData::SetPrintVariable(u"-1", u"SumAddAmount", Money(dIncrease, money.format), pszSum, vars);
    CMVGetJsonData::SetPrintVariable(u"-1", u"SumGetAmount", Money(dDecrease, money.format), pszSum, vars);
    CMVGetJsonData::SetPrintVariable(u"-1", u"SumBalance", Money(dOpening + dIncrease - dDecrease, money.format),
                                     pszSum, vars);
    return nRow;
}

} // namespace partnerreport
