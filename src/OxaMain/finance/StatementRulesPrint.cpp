// The statement's print variables: the header, the opening row, each bill row
// and product line as the grid holds it, and the sums of the printed figures.
#include "finance/StatementRules.h"

#include "client/MVGetJsonData.h"
#include "framework/ReportFrameRules.h"
#include "framework/Utils.h"

#include <platform/CRuntime.h>

#include <cmath>

namespace statement {

namespace {

constexpr const char16_t* kText = u"varchar";
constexpr const char16_t* kMoney = reportframe::kSumMoneyType;
constexpr const char16_t* kCount = u"varCountfloat";

// A grid text read as a number: thousands separators and currency signs dropped, 0 when none.
double NumberOf(CString strText)
{
    // The parameter is a copy, so stripping it leaves the caller's cell as it was.
    CUtils::StripMoneySymbols(strText);
    strText.Trim();
    return strText.IsEmpty() ? 0 : wcstod(strText.GetString(), nullptr);
}

// A printed amount in whole fen, so the sums add exactly what the rows show.
long long Fen(const CString& strMoney)
{
    // Rounding is needed because decimal fractions are inexact in binary: 0.29 * 100.0 comes out
    // just below 29, and a plain cast would make it 28.
    return std::llround(NumberOf(strMoney) * 100.0);
}

CString FenText(long long nFen)
{
    return MoneyText(static_cast<double>(nFen) / 100.0);
}

class Printer {
  public:
    // The row number is kept as text because every Put passes it on as the row key. The map is
    // held by reference and must outlive the printer.
    Printer(PrintVariableMap& vars, int nRow) : m_vars(vars) { m_strRow.Format(u"%d", nRow); }
    void Put(const char16_t* pszName, const CString& strValue, const char16_t* pszType) const
    {
        CMVGetJsonData::SetPrintVariable(m_strRow, pszName, strValue, pszType, m_vars);
    }
    const CString& Row() const { return m_strRow; }

  private:
    PrintVariableMap& m_vars;
    CString m_strRow;
};

// "date kind code": the first piece is the date, the last the code, the kind between.
void SplitSummary(const CString& strSummary, CString& strDate, CString& strCode)
{
    // "2024-03-05 sale A17" has its first space at 10 and its last at 15, giving the date
    // "2024-03-05" and the code "A17". With a single space both positions are equal and the code
    // stays empty; with none the whole text is the date.
    const int nFirst = strSummary.Find(u' ');
    const int nLast = strSummary.ReverseFind(u' ');
    strDate = nFirst < 0 ? strSummary : strSummary.Left(nFirst);
    strCode = nLast > nFirst && nFirst >= 0 ? strSummary.Mid(nLast + 1) : CString();
}

} // namespace

int PutStatementPrint(PrintVariableMap& vars, const CString& strPartner, const CString& strOpeningEnd,
                      const std::vector<PrintedRow>& rows, const PrintOptions& options)
{
    const char16_t* pszMoney = reportframe::RowMoneyType(options.bUseSymbol);
    // Row -1 holds the variables that belong to the whole statement; the printed rows count from
    // 1.
    const Printer header(vars, -1);
    header.Put(u"CompanyName", strPartner, kText);

    const Printer opening(vars, 1);
    opening.Put(u"ProductName", u"期初", kText);
    opening.Put(u"RowNo", opening.Row(), kText);
    opening.Put(u"EndAmount", MoneyText(NumberOf(strOpeningEnd)), pszMoney);
    // Starts at 1 for the opening row, so the result is rows.size() + 1; the header is not
    // counted.
    int nEntries = 1;

    long long nAdd = 0, nGet = 0, nBill = 0;
    // Not a sum: each bill row overwrites it, so the header ends with the balance of the last bill
    // row.
    CString strClosing = u"0.00";
    CString strLastDate;
    bool bAfterBill = false;
    int nRow = 2;
    for (const PrintedRow& row : rows) {
        const Printer line(vars, nRow);
        const auto money = [&](long nCol) { return MoneyText(NumberOf(row.cells[nCol])); };
        // A filled end balance marks a bill row, an empty one a product line. The test must come
        // first because the two kinds share columns: kColCode holds the summary on a bill row but
        // the product code on a product line.
        if (!row.cells[kColEnd].IsEmpty()) {
            CString strDate, strCode;
            SplitSummary(row.cells[kColCode], strDate, strCode);
            // A date is printed only where it differs from that of the bill row before; product
            // lines in between do not reset it. Bills of the 5th, 5th and 6th print a date, a
            // blank and a date.
            line.Put(u"BillDate", bAfterBill && strDate == strLastDate ? CString() : strDate, kText);
            line.Put(u"BillCode", strCode, kText);
            strLastDate = strDate;
            bAfterBill = true;
            const CString strBill = money(kColAmount), strAdd = money(kColIncrease), strGet = money(kColPaid);
            strClosing = money(kColEnd);
            line.Put(u"BillAmount", strBill, pszMoney);
            line.Put(u"DisAmount", money(kColDiscount), pszMoney);
            line.Put(u"AddAmount", strAdd, pszMoney);
            line.Put(u"GetAmount", strGet, pszMoney);
            line.Put(u"EndAmount", strClosing, pszMoney);
            line.Put(u"Remark", row.cells[kColRemark], kText);
            line.Put(u"UnitName", u" ", kText);
            // These repeat the summary and the amount under the names that product lines use.
            if (options.bOldFields) {
                line.Put(u"ProductName", row.cells[kColCode], kText);
                line.Put(u"SaleAmount", strBill, pszMoney);
            }
            // The sums take the formatted texts rather than the raw cells. Product lines add
            // nothing to them.
            nAdd += Fen(strAdd);
            nGet += Fen(strGet);
            nBill += Fen(strBill);
        } else {
            line.Put(u"ProductName", row.cells[kColName], kText);
            line.Put(u"ProductCode", row.cells[kColCode], kText);
            line.Put(u"UnitName", row.cells[kColUnit], kText);
            line.Put(u"OutCount", CUtils::FormatNumber(NumberOf(row.cells[kColQty]), options.decimals.nCount), kCount);
            line.Put(u"SalePrice", CUtils::FormatNumber(NumberOf(row.cells[kColPrice]), options.decimals.nPrice),
                     pszMoney);
            line.Put(u"SaleAmount", money(kColAmount), pszMoney);
            line.Put(u"Remark", row.cells[kColRemark], kText);
        }
        line.Put(u"RowNo", line.Row(), kText);
        ++nEntries;
        ++nRow;
    }

    // The header comes last because its sums are known only after the loop; the row key still
    // files them under -1.
    header.Put(u"SumAddAmount", FenText(nAdd), kMoney);
    header.Put(u"SumGetAmount", FenText(nGet), kMoney);
    header.Put(u"SumBillAmount", FenText(nBill), kMoney);
    header.Put(u"SumEndAmount", strClosing, kMoney);
    return nEntries;
}

} // namespace statement
