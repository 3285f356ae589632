/*
 * Turns one workbook row into four cleaned texts and judges them piece by piece, keeping no state
 * between calls. ParseImportPrice has to run before IsPriceInRange, because the range check reads
 * the formatted text and not the number. UnitKindOf compares the unit with the product's own
 * units, and RejectLine joins the row's texts with the reason when a check fails.
 */
#include "partners/PriceImportRules.h"

#include "client/MVGetJsonData.h"
#include "framework/Utils.h"

#include <platform/CRuntime.h>
#include <platform/kits/WorkbookReader.h>

namespace priceimport {

PriceRow ReadPriceRow(const platform::kits::WorkbookSheet& sheet, long nRow, long nColumn)
{
    PriceRow row;
    row.strPartner = CUtils::GetExcelCellText50(sheet, nRow, nColumn, TRUE);
    row.strProduct = CUtils::GetExcelCellText(sheet, nRow, nColumn + 1, kProductMax, TRUE);
    row.strUnit = CUtils::GetExcelCellText(sheet, nRow, nColumn + 2, kUnitMax, TRUE);
    // The reader gets 0 as its limit here, unlike the cells above; Left makes the cut to 30
    // characters.
    row.strPrice = CUtils::GetExcelCellText(sheet, nRow, nColumn + 3, 0, FALSE).Left(kPriceMax);
    for (CString* field : {&row.strPartner, &row.strProduct, &row.strUnit, &row.strPrice})
        CMVGetJsonData::CleanInputText(*field);
    return row;
}

double ParseImportPrice(const CString& strPrice, const CString& strPriceFormat, CString& strFormatted)
{
    CString text = strPrice;
    text.Remove(u',');
    text.Remove(u'\xFF0C'); // a "," the cleaning made full-width
    // Runs after the commas are gone and drops one sign only: "￥1,200.5" becomes "1200.5".
    if (!text.IsEmpty() && (text[0] == u'\xFFE5' || text[0] == u'$'))
        text = text.Mid(1);
    if (!CUtils::IsNumber(text)) {
        strFormatted = u"0";
        return 0;
    }
    const double value = _wtof(text);
    strFormatted.Format(strPriceFormat.IsEmpty() ? CString(u"%.02f") : strPriceFormat, value);
    return value;
}

bool IsPriceInRange(const CString& strFormatted)
{
    int i = 0;
    if (i < strFormatted.GetLength() && strFormatted[i] == u'-')
        ++i;
    // Counts the whole-number digits up to the first other character: "-0012345.60" gives 5 and
    // passes, "12345678.00" gives 8 and fails.
    int digits = 0;
    for (; i < strFormatted.GetLength() && strFormatted[i] >= u'0' && strFormatted[i] <= u'9'; ++i)
        if (digits > 0 || strFormatted[i] != u'0')
            ++digits; // leading zeros do not count
    return digits <= 7;
}

int UnitKindOf(const CString& strUnit, const CString& strBaseUnit, const CString& strSecondUnit)
{
    // Tested first, so a product whose two units read the same yields 1.
    if (strUnit == strBaseUnit)
        return 1;
    // A product without a second unit takes no row as one.
    return !strSecondUnit.IsEmpty() && strUnit == strSecondUnit ? 2 : 0;
}

CString RejectLine(const PriceRow& row, const CString& strReason)
{
    CString line;
    line.Format(u"'%s|%s|%s|%s|%s", row.strPartner.GetString(), row.strProduct.GetString(), row.strUnit.GetString(),
                row.strPrice.GetString(), strReason.GetString());
    return line;
}

} // namespace priceimport
