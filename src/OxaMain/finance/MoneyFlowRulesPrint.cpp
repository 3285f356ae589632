// The money-flow book's printed lines: the opening line, one line per movement
// with the balance run on in whole cents of what is printed, and the sums.
#include "finance/MoneyFlowRules.h"

#include <platform/CRuntime.h>

#include <cmath>

namespace moneyflow {

namespace {

constexpr const char16_t* kText = u"varchar";
constexpr const char16_t* kMoney = u"varMoneyfloat";

// A number written with two decimals and the cents that text stands for, so the
// sums add exactly what the lines show; "-0.00" is no amount anyone wrote.
struct Amount {
    CString strText;
    long long nCents = 0;
};

Amount TwoDecimals(double dValue)
{
    Amount amount;
    amount.strText.Format(u"%.2f", dValue);
    // The product must be rounded, not cut: 1.15 * 100.0 is slightly below 115 in binary, and a
    // plain cast would lose a cent.
    amount.nCents = std::llround(wcstod(amount.strText.GetString(), nullptr) * 100.0);
    if (amount.nCents == 0)
        amount.strText = u"0.00";
    return amount;
}

CString Cents(long long nCents, const CString& strFormat)
{
    CString text;
    // The cents are passed as a double, so strFormat must hold exactly one conversion for a
    // double.
    text.Format(strFormat, static_cast<double>(nCents) / 100.0);
    return text;
}

void Put(PrintVariableMap& vars, int nRow, const char16_t* pszName, const CString& strValue, const char16_t* pszType)
{
    CString row;
    row.Format(u"%d", nRow);
    // The key is the row and the name, the value is the text and its type, each pair joined by
    // "|": the balance 115.25 of row 2 is stored under "2|Balance" as "115.25|varMoneyfloat" or
    // "115.25|varchar".
    vars[row + u"|" + pszName] = strValue + u"|" + pszType;
}

} // namespace

PrintedSums PutBookLines(PrintVariableMap& vars, double dOpening, const std::vector<PrintedMovement>& movements,
                         bool bUseSymbol, const CString& strMoneyFormat)
{
    // The choice covers the opening line and the movements; PutBookTotals types its sums as money
    // in either case.
    const char16_t* pszAmount = bUseSymbol ? kMoney : kText;
    PrintedSums sums;
    const Amount opening = TwoDecimals(dOpening);
    Put(vars, 1, u"RowNo", u"1", kText);
    Put(vars, 1, u"AccountDesp", u"期初结存", kText);
    Put(vars, 1, u"Balance", opening.strText, pszAmount);
    sums.nLines = 1;
    // The balance starts from the cents of the printed opening, so an opening of 100.00 counts as
    // 10000.
    sums.nBalance = opening.nCents;

    for (const PrintedMovement& m : movements) {
        // The opening line holds row 1, so the first movement is row 2, and its "RowNo" shows the
        // same number.
        const int nLine = sums.nLines + 1;
        CString strLine;
        strLine.Format(u"%d", nLine);
        const Amount income = TwoDecimals(m.dIncome);
        const Amount expense = TwoDecimals(m.dExpense);
        // Whole cents add without drift: 10000 + 2050 - 525 gives 11525, printed as 115.25 by a
        // two-decimal format.
        sums.nBalance += income.nCents - expense.nCents;
        sums.nIncome += income.nCents;
        sums.nExpense += expense.nCents;
        Put(vars, nLine, u"RowNo", strLine, kText);
        Put(vars, nLine, u"AccountDate", m.strDate, kText);
        Put(vars, nLine, u"BillCode", m.strCode, kText);
        Put(vars, nLine, u"AccountDesp", m.strRemark, kText);
        Put(vars, nLine, u"CompanyName", m.strPartner, kText);
        Put(vars, nLine, u"ProjectName", m.strItem, kText);
        Put(vars, nLine, u"InAmount", income.strText, pszAmount);
        Put(vars, nLine, u"OutAmount", expense.strText, pszAmount);
        // Only the balance is written with the caller's format; the opening and the two amounts
        // keep the plain two-decimal text.
        Put(vars, nLine, u"Balance", Cents(sums.nBalance, strMoneyFormat), pszAmount);
        sums.nLines = nLine;
    }
    // The count includes the opening line, so three movements answer 4, and no movements answer 1
    // with the opening as the balance.
    return sums;
}

void PutBookTotals(PrintVariableMap& vars, const CString& strStart, const CString& strEnd, const PrintedSums& sums,
                   const CString& strMoneyFormat)
{
    // Row -1 keeps the book-wide variables apart from the printed lines, whose rows start at 1.
    Put(vars, -1, u"AccountSdt", strStart, kText);
    Put(vars, -1, u"AccountEdt", strEnd, kText);
    Put(vars, -1, u"SumInAmount", Cents(sums.nIncome, strMoneyFormat), kMoney);
    Put(vars, -1, u"SumOutAmount", Cents(sums.nExpense, strMoneyFormat), kMoney);
    // This is the closing balance with the opening in it, not just income less expense, so the
    // sums must come from a finished PutBookLines call.
    Put(vars, -1, u"SumBalance", Cents(sums.nBalance, strMoneyFormat), kMoney);
}

} // namespace moneyflow
