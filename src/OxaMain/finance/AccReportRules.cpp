/*
 * Turns the replies of the income and expense report into rows, and the rows into the texts and
 * figures that the grid, the chart and the print show. A reply is first read into items or
 * movements; a view with formatted lines and closing figures is then built from them, and the
 * print functions put such figures into the variable map. No state is kept between calls, so
 * results follow from the arguments. The kind code decides which way an amount counts, and the
 * detail grid and the detail print share that rule so that their totals agree.
 */
#include "finance/AccReportRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/ReportFrameRules.h"
#include "framework/Utils.h"

#include <platform/CRuntime.h>

namespace accreport {

namespace {

using reportframe::MoneyText;

CString RowText(int nRow)
{
    CString strRow;
    strRow.Format(u"%d", nRow);
    return strRow;
}

// Two decimals as the grid writes them, read back.
double Rounded(double dValue)
{
    return wcstod(CUtils::FormatNumber(dValue, 2).GetString(), nullptr);
}

// Both prints store the filters under row "-1", which holds the values of the whole document; the
// records use rows from "1" up.
void PutFilters(const CString& strKind, const CString& strItem, PrintVariableMap& vars)
{
    CMVGetJsonData::SetPrintVariable(u"-1", u"AccountType", strKind, u"varchar", vars);
    CMVGetJsonData::SetPrintVariable(u"-1", u"AccProType", strItem, u"varchar", vars);
}

} // namespace

bool GroupDataSwitchOn(const CString& strValue)
{
    return strValue == u"1";
}

int KindCode(const CString& strKind)
{
    if (strKind == u"收入")
        return 1;
    if (strKind == u"支出")
        return 2;
    // Both the placeholder 全部 and an empty text end here, so callers may pass the filter raw or
    // through FilterText.
    return -1;
}

CString FilterText(const CString& strText, const char16_t* placeholder)
{
    // Only an exact match is dropped: 全部项目 becomes empty, while any other text passes unchanged as
    // an item name.
    return strText == placeholder ? CString() : strText;
}

std::vector<ItemTotal> ReadItemTotals(const Json::Value& reply)
{
    std::vector<ItemTotal> items;
    // A null reply gives an empty list, which the view builders turn into no lines and zero
    // totals.
    if (reply.isNull())
        return items;
    const ReplyColumns at(reply);
    // Positions are looked up once by field name, so the order of the columns in the reply does
    // not matter.
    const int name = at(u"project_name"), id = at(u"project_id"), in = at(u"sum_in_amt"), out = at(u"sum_out_amt");
    for (const Json::Value& cells : ReplyRows(reply)) {
        ItemTotal item;
        item.name = JsonText(RowCell(cells, name));
        item.projectId = JsonInt(RowCell(cells, id));
        item.in = JsonReal(RowCell(cells, in));
        item.out = JsonReal(RowCell(cells, out));
        items.push_back(item);
    }
    return items;
}

std::vector<Movement> ReadMovements(const Json::Value& reply)
{
    std::vector<Movement> movements;
    // As with the totals, a null reply means no movements, not an error.
    if (reply.isNull())
        return movements;
    const ReplyColumns at(reply);
    const int date = at(u"opt_on"), code = at(u"code"), remark = at(u"remark"), company = at(u"company_name"),
              item = at(u"project_name"), in = at(u"in_amt"), out = at(u"out_amt");
    for (const Json::Value& cells : ReplyRows(reply)) {
        Movement movement;
        movement.date = JsonText(RowCell(cells, date));
        movement.code = JsonText(RowCell(cells, code));
        movement.remark = JsonText(RowCell(cells, remark));
        movement.company = JsonText(RowCell(cells, company));
        movement.item = JsonText(RowCell(cells, item));
        movement.in = JsonReal(RowCell(cells, in));
        movement.out = JsonReal(RowCell(cells, out));
        movements.push_back(movement);
    }
    return movements;
}

// Makes one line per item in the order given, which PutTotalsPrint relies on when it pairs lines
// and items by index.
TotalsView BuildTotalsView(const std::vector<ItemTotal>& items, const CString& strMoneyFormat)
{
    TotalsView view;
    double dIn = 0, dOut = 0, dBalance = 0;
    for (const ItemTotal& item : items) {
        // The balance runs on from line to line: items of 100 in and 30 out, then 0 in and 50 out,
        // show 70 and then 20.
        dBalance += item.in - item.out;
        dIn += item.in;
        dOut += item.out;
        TotalsLine line;
        line.name = item.name;
        // Income and expense have a fixed two decimals here, while the balance and the totals
        // follow the money format.
        line.in = CUtils::FormatNumber(item.in, 2);
        line.out = CUtils::FormatNumber(item.out, 2);
        line.balance = MoneyText(dBalance, strMoneyFormat);
        line.id.Format(u"%d", item.projectId);
        view.lines.push_back(line);
    }
    view.in = MoneyText(dIn, strMoneyFormat);
    view.out = MoneyText(dOut, strMoneyFormat);
    view.balance = MoneyText(dBalance, strMoneyFormat);
    return view;
}

// With 200 out and 50 in, kind 2 gives 150, and any other kind gives -150.
double RecordAmount(const Movement& movement, int nKind)
{
    return nKind == 2 ? movement.out - movement.in : movement.in - movement.out;
}

// The item's own kind wins even against the filter: an income item under 支出 is still counted as 1.
// Only a kind other than 1 or 2, such as the 0 of a failed or skipped lookup, falls back to the
// filter, which may itself give -1.
int DetailKind(int nItemKind, const CString& strKind)
{
    return nItemKind == 1 || nItemKind == 2 ? nItemKind : KindCode(strKind);
}

DetailView BuildDetailView(const std::vector<Movement>& movements, int nKind, const CString& strMoneyFormat)
{
    DetailView view;
    double dTotal = 0;
    for (const Movement& movement : movements) {
        DetailLine line;
        line.date = movement.date;
        line.code = movement.code;
        line.remark = movement.remark;
        line.company = movement.company;
        line.item = movement.item;
        line.amount = CUtils::FormatNumber(RecordAmount(movement, nKind), 2);
        // Adds the text just written, not the raw amount, so the total matches the column a reader
        // adds up. Three amounts of 0.004 show as 0.00 each and total 0.00, not 0.01.
        dTotal += wcstod(line.amount.GetString(), nullptr);
        view.lines.push_back(line);
    }
    view.total = MoneyText(dTotal, strMoneyFormat);
    return view;
}

ChartData ChartEntries(const std::vector<ItemTotal>& items, int nKind, int nCount, const CString& strMoneyFormat)
{
    ChartData entries;
    // Kind -1 is charted by income, like kind 1, and ChartTitle makes the same choice.
    for (const ItemTotal& item : items)
        entries.push_back({item.name, nKind == 2 ? item.out : item.in});
    // Selection comes before formatting, so the ranking uses the exact amounts and two items that
    // round to the same value still keep their true order.
    entries = reportframe::LargestFirst(entries, nCount);
    for (ChartEntry& entry : entries)
        entry.value = reportframe::ChartValue(entry.value, strMoneyFormat);
    return entries;
}

const char16_t* ChartTitle(int nKind)
{
    return nKind == 2 ? u"支出项目统计图" : u"收入项目统计图";
}

// Writes a numbered group of variables per item, then the filters and sums. The count returned
// tells the caller whether there is anything to print.
int PutTotalsPrint(const std::vector<ItemTotal>& items, const CString& strKind, const CString& strItem,
                   const PrintMoney& money, PrintVariableMap& vars)
{
    // The printed balance is the grid's running balance.
    const TotalsView view = BuildTotalsView(items, money.format);
    int nRow = 0;
    CString strLastBalance;
    for (size_t i = 0; i < items.size(); ++i) {
        // Print rows count from 1 while the items are indexed from 0, so the first item is row
        // "1".
        const CString row = RowText(++nRow);
        // After the loop this holds the balance of the last line, which becomes the closing
        // SumBalance.
        strLastBalance = view.lines[i].balance;
        CMVGetJsonData::SetPrintVariable(row, u"RowNo", row, u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(row, u"InAmount", MoneyText(items[i].in, money.format), money.rowType, vars);
        CMVGetJsonData::SetPrintVariable(row, u"OutAmount", MoneyText(items[i].out, money.format), money.rowType,
                                         vars);
        CMVGetJsonData::SetPrintVariable(row, u"Balance", strLastBalance, money.rowType, vars);
        CMVGetJsonData::SetPrintVariable(row, u"ProjectName", items[i].name, u"varchar", vars);
    }
    PutFilters(strKind, strItem, vars);
    // The sums carry their own money type, whatever type the rows were given in money.rowType.
    CMVGetJsonData::SetPrintVariable(u"-1", u"SumInAmount", view.in, reportframe::kSumMoneyType, vars);
    CMVGetJsonData::SetPrintVariable(u"-1", u"SumOutAmount", view.out, reportframe::kSumMoneyType, vars);
    CMVGetJsonData::SetPrintVariable(u"-1", u"SumBalance", strLastBalance, reportframe::kSumMoneyType, vars);
    return nRow;
}

int PutDetailPrint(const std::vector<Movement>& movements, int nItemKind, const CString& strKind,
                   const CString& strItem, const PrintMoney& money, PrintVariableMap& vars)
{
    // Resolved here from the item's raw kind, so the caller passes nItemKind as looked up and need
    // not apply DetailKind first.
    const int nKind = DetailKind(nItemKind, strKind);
    int nRow = 0;
    double dTotal = 0;
    for (const Movement& movement : movements) {
        const CString row = RowText(++nRow);
        const double dAmount = RecordAmount(movement, nKind);
        // The rounded amount goes into the total while the row's text below is formatted from the
        // exact one; this keeps the printed total in step with the detail grid's.
        dTotal += Rounded(dAmount);
        CMVGetJsonData::SetPrintVariable(row, u"RowNo", row, u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(row, u"AccountDate", movement.date, u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(row, u"BillCode", movement.code, u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(row, u"AccountDesp", movement.remark, u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(row, u"ProjectName", movement.item, u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(row, u"CompanyName", movement.company, u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(row, u"Amount", MoneyText(dAmount, money.format), money.rowType, vars);
    }
    PutFilters(strKind, strItem, vars);
    CMVGetJsonData::SetPrintVariable(u"-1", u"SumAmount", MoneyText(dTotal, money.format),
                                     reportframe::kSumMoneyType, vars);
    return nRow;
}

CString ExportTitle(bool bDetail, const CString& strItem)
{
    // The totals title ignores the item, even when the filter names one.
    if (!bDetail)
        return u"收支统计表";
    return u"收支统计_" + strItem + u"_明细表";
}

} // namespace accreport
