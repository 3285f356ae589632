/*
 * Turns service replies into report lines, texts, totals, print variables and workbook cells
 * without touching a window. A name or picked id is first resolved to an operator id, with the
 * operator query passed in by the caller; the report reply then goes through ReadLines, whose
 * result the grid, the print and the workbook share. Grid and workbook format amounts with
 * FormatLine to a number of decimals, while printing uses a format string and adds up unrounded
 * values. No state is kept between calls.
 */
#include "billlists/SellerListRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/ExcelFiles.h"
#include "framework/Utils.h"

#include <platform/CRuntime.h>

namespace sellerlist {

namespace {

// Positions are looked up by name in each reply, so the code does not depend on the order in which
// the fields arrive.
int ColumnOf(const Json::Value& reply, const char16_t* name)
{
    return CMVGetJsonData::GetFieldIndex(CMVGetJsonData::JoinFieldNames(reply, u"flds"), name);
}

// A formatted amount read back as the grid holds it.
double Displayed(const CString& strText)
{
    // A text that cannot be parsed counts as 0 in the totals.
    CString strCopy = strText;
    double dValue = 0;
    return CUtils::ParseMoney(strCopy, dValue) ? dValue : 0;
}

// The format must hold exactly one floating-point conversion, since a single double is passed:
// "%.2f" with 12.5 gives 12.50.
CString Money(const CString& strFormat, double dValue)
{
    CString strText;
    strText.Format(strFormat, dValue);
    return strText;
}

} // namespace

// Gives 0 for a null list, -1 when no name matches, and otherwise the id. The comparison is exact,
// and of several equal names the first row wins.
int FindOperatorId(const Json::Value& operators, const CString& strName)
{
    if (operators.isNull())
        return 0;
    const int usr = ColumnOf(operators, u"usr");
    const int id = ColumnOf(operators, u"id");
    for (const Json::Value& row : ReplyRows(operators)) {
        if (JsonText(RowCell(row, usr)) == strName)
            return JsonInt(RowCell(row, id));
    }
    return -1;
}

Salesperson ResolveSalesperson(const CString& strName, const CString& strPickedId, bool bPrinting,
                               const OperatorQuery& queryOperators)
{
    // A picked id beats the name and needs no query. After it, an empty name means id 0 at once,
    // except when printing, where the operators must be fetched successfully first. Only a name
    // that was typed and not found in the list becomes Unknown.
    if (!strPickedId.IsEmpty())
        return {Found::Operator, _wtoi(strPickedId.GetString())};
    if (strName.IsEmpty() && !bPrinting)
        return {Found::Operator, 0};
    Json::Value operators;
    if (!queryOperators || !queryOperators(operators))
        return {Found::Failed, 0};
    if (strName.IsEmpty())
        return {Found::Operator, 0};
    const int nId = FindOperatorId(operators, strName);
    if (nId < 0)
        return {Found::Unknown, 0};
    return {Found::Operator, nId};
}

std::vector<SellerLine> ReadLines(const Json::Value& reply)
{
    std::vector<SellerLine> lines;
    if (reply.isNull())
        return lines;
    const int name = ColumnOf(reply, u"user_name");
    const int bill = ColumnOf(reply, u"sum_bill_amt");
    // Despite its name this field fills the amount sold; the discount is not read from the reply
    // but comes from line.Discount().
    const int sold = ColumnOf(reply, u"sum_disc_amt");
    for (const Json::Value& row : ReplyRows(reply))
        lines.push_back({JsonText(RowCell(row, name)), JsonReal(RowCell(row, bill)), JsonReal(RowCell(row, sold))});
    return lines;
}

// The order bill, discount, sold is that of the grid and workbook columns.
LineTexts FormatLine(const SellerLine& line, int nDecimals)
{
    return {CUtils::FormatNumber(line.dBillAmount, nDecimals), CUtils::FormatNumber(line.Discount(), nDecimals),
            CUtils::FormatNumber(line.dSoldAmount, nDecimals)};
}

Totals SumDisplayed(const std::vector<SellerLine>& lines, int nDecimals)
{
    Totals totals;
    for (const SellerLine& line : lines) {
        // Formats and reads back each amount before adding. At two decimals, two lines of 0.004
        // show as 0.00 each and total 0.00, where the raw sum would be 0.008.
        const LineTexts texts = FormatLine(line, nDecimals);
        totals.dBill += Displayed(texts.strBill);
        totals.dDiscount += Displayed(texts.strDiscount);
        totals.dSold += Displayed(texts.strSold);
    }
    return totals;
}

int FillPrintVariables(const PrintContext& ctx, const std::vector<SellerLine>& lines, PrintVariableMap& vars)
{
    // Row "-1" marks values that belong to the whole document; the report lines use "1", "2" and
    // so on.
    auto header = [&](const char16_t* name, const CString& value, const char16_t* type) {
        CMVGetJsonData::SetPrintVariable(u"-1", name, value, type, vars);
    };
    if (ctx.pShop != nullptr && !ctx.pShop->isNull()) {
        header(u"StoreName", JsonText(JsonMember(*ctx.pShop, "name")), u"varchar");
        header(u"StoreAddr", JsonText(JsonMember(*ctx.pShop, "addr")), u"varchar");
        header(u"StoreLink", JsonText(JsonMember(*ctx.pShop, "contact")), u"varchar");
    }
    header(u"CompanyName", ctx.strName, u"varchar");
    header(u"BillSdt", ctx.strFrom, u"varchar");
    header(u"BillEdt", ctx.strTo, u"varchar");

    // Applies to the line amounts only; the three sums below are varMoneyfloat in either case.
    const CString strMoneyType = ctx.bUseSymbol ? u"varMoneyfloat" : u"varchar";
    double dBill = 0;
    double dSold = 0;
    int nRow = 0;
    for (const SellerLine& line : lines) {
        ++nRow;
        CString strRow;
        strRow.Format(u"%d", nRow);
        auto put = [&](const char16_t* name, const CString& value, const CString& type) {
            CMVGetJsonData::SetPrintVariable(strRow, name, value, type, vars);
        };
        put(u"RowNo", strRow, u"varchar");
        put(u"UserName", line.strName, u"varchar");
        put(u"BillAmount", Money(ctx.strMoneyFormat, line.dBillAmount), strMoneyType);
        put(u"RelBillAmount", Money(ctx.strMoneyFormat, line.dSoldAmount), strMoneyType);
        put(u"DiscountAmount", Money(ctx.strMoneyFormat, line.Discount()), strMoneyType);
        // Adds the raw values, so a printed sum can differ in the last digit from the totals grid,
        // which adds rounded ones.
        dBill += line.dBillAmount;
        dSold += line.dSoldAmount;
    }
    header(u"SumBillAmount", Money(ctx.strMoneyFormat, dBill), u"varMoneyfloat");
    header(u"SumRelBillAmount", Money(ctx.strMoneyFormat, dSold), u"varMoneyfloat");
    header(u"SumDisAmount", Money(ctx.strMoneyFormat, dBill - dSold), u"varMoneyfloat");
    return nRow;
}

CString ExportTitle(const CString& strName, const CString& strFrom, const CString& strTo)
{
    CString strTitle;
    // An empty name leaves two underscores in a row before "从". SafeFileTitle runs last, over the
    // typed name as well.
    strTitle.Format(u"营业员销售统计_%s_从%s至%s", strName.GetString(), strFrom.GetString(), strTo.GetString());
    return excelfiles::SafeFileTitle(strTitle);
}

void WriteWorkbook(platform::kits::SheetWriter& sheet, const Json::Value& reply, const CString& strTitles,
                   int nDecimals)
{
    // A null reply leaves the sheet without even its titles.
    if (reply.isNull())
        return;
    CStringArray titles;
    CUtils::SplitString(strTitles, u',', titles);
    for (INT_PTR i = 0; i < titles.GetSize(); ++i)
        sheet.SetValue(0, static_cast<int>(i), titles[i].str());
    // Row 0 holds the titles, so lines start at 1. No totals row is written.
    int nRow = 1;
    for (const SellerLine& line : ReadLines(reply)) {
        const LineTexts texts = FormatLine(line, nDecimals);
        // The name gets a leading apostrophe, the spreadsheet mark for text, and the amounts are
        // passed as the same formatted texts the grid shows.
        sheet.SetValue(nRow, 0, (CString(u"'") + line.strName).str());
        sheet.SetValue(nRow, 1, texts.strBill.str());
        sheet.SetValue(nRow, 2, texts.strDiscount.str());
        sheet.SetValue(nRow, 3, texts.strSold.str());
        ++nRow;
    }
}

} // namespace sellerlist
