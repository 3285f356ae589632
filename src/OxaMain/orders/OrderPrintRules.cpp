/*
 * Turns an order's grid lines and header amounts into print variables, each stored under a row
 * text: "-1" for the header and totals, "1" upward for the lines. PutLines writes the line
 * variables and returns their sums, which PutTotals then writes, so PutLines has to run first. The
 * other functions work out single header texts and touch no map. No state is kept between calls.
 */
#include "orders/OrderPrintRules.h"

#include "billentry/BillLines.h"
#include "billentry/BillPrintRules.h"
#include "client/MVGetJsonData.h"

#include <MVBLL/SysBLL.h>

#include <platform/CRuntime.h>

namespace orderprint {

namespace {

double Value(const CString& strText)
{
    // Reads the leading number of the text; an empty text gives 0. Thousands separators must not
    // be in it, since "1,234" would read as 1.
    return wcstod(strText.GetString(), nullptr);
}

} // namespace

void PutHeader(PrintVariableMap& vars, const char16_t* pszName, const CString& strValue, const char16_t* pszType)
{
    CMVGetJsonData::SetPrintVariable(u"-1", pszName, strValue, pszType, vars);
}

Sums PutLines(PrintVariableMap& vars, const std::vector<GridLine>& lines, const Decimals& dec, bool bUseSymbol)
{
    using billlines::Fmt;
    const billprint::LineTypes types = billprint::TypesFor(bUseSymbol);
    Sums sums;
    for (const GridLine& line : lines) {
        CString name = line.strName;
        name.Trim();
        if (name.IsEmpty())
            continue;
        CString row;
        // Numbered from the lines printed so far, not from the grid row: names "A", "" and "B"
        // print as rows 1 and 2.
        row.Format(u"%d", sums.nLines + 1);
        const auto put = [&](const char16_t* name, const CString& value, const CString& type) {
            CMVGetJsonData::SetPrintVariable(row, name, value, type, vars);
        };
        const CString count = Fmt(line.dQuantity, dec.nCount);
        const CString amount = Fmt(line.dAmount, 2);
        const CString shipped = Fmt(line.dShipped, dec.nCount);
        put(u"RowNo", row, billprint::kVarchar);
        put(u"ProductName", line.strName, billprint::kVarchar);
        put(u"ProductCode", line.strCode, billprint::kVarchar);
        put(u"UnitName", line.strUnitCopy.IsEmpty() ? line.strUnit : line.strUnitCopy, billprint::kVarchar);
        put(u"ItemCount", count, billprint::kCountType);
        put(u"Price", Fmt(line.dPrice, dec.nPrice), types.price);
        put(u"DiscountAmount", Fmt(line.dPrice, 2), types.price);
        put(u"Amount", amount, types.money);
        put(u"ItemRemark", line.strRemark, billprint::kVarchar);
        put(u"FnshItemCount", shipped, billprint::kCountType);
        // Adds the printed texts and not the raw values, so that the totals agree with the lines
        // on paper. Three counts of 0.004 at 2 decimals add up to 0, not to 0.01.
        sums.dCount += Value(count);
        sums.dAmount += Value(amount);
        sums.dShipped += Value(shipped);
        ++sums.nLines;
    }
    return sums;
}

void PutTotals(PrintVariableMap& vars, const Sums& sums, const Decimals& dec)
{
    using billlines::Fmt;
    const CString amount = Fmt(sums.dAmount, 2);
    PutHeader(vars, u"SumFnshItemCount", Fmt(sums.dShipped, dec.nCount), billprint::kCountType);
    PutHeader(vars, u"BillAmount", amount, billprint::kMoneyType);
    // Converted from the rounded text, so the amount in words matches the BillAmount figure.
    PutHeader(vars, u"BillAmountRMB", CSysBLL().Double2RMB(Value(amount)));
    PutHeader(vars, u"Count", Fmt(sums.dCount, dec.nCount), billprint::kCountType);
}

CString DiscountedAmount(const CString& strDiscountEdit, double dBillTotal)
{
    return strDiscountEdit.IsEmpty() ? billlines::Fmt(dBillTotal, 2) : strDiscountEdit;
}

CString OweAmount(const CString& strDiscounted, const CString& strDeposit)
{
    return billlines::Fmt(Value(strDiscounted) - Value(strDeposit), 2);
}

CString UnlessCue(const CString& strText, const CString& strCue)
{
    return strText == strCue ? CString() : strText;
}

} // namespace orderprint
