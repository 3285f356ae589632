// The profit report's print: the filters taken from the boxes, the variables of
// the summary and the detail, and the names of the four jobs.
#include "receivables/ProfitRules.h"

#include "client/MVGetJsonData.h"
#include "framework/ReportFrameRules.h"
#include "framework/Utils.h"

namespace profit {

namespace {

constexpr const char16_t* kText = u"varchar";
constexpr const char16_t* kCountType = u"varCountfloat";

// A print's running sums of the unrounded values.
struct PrintSums {
    double qty = 0;
    double sales = 0;
    double cost = 0;
};

// Writes the variables of one print row by row. Call Next before the Put methods of a row and
// PutTotals after the last one: m_row names the row a Put writes to and is empty until the first
// Next. The class keeps references to the formats and the variable map, so both must outlive it.
class PrintRows {
  public:
    PrintRows(const PrintFormats& formats, PrintVariableMap& vars) : m_formats(formats), m_vars(vars) {}

    // The next row's number, written as RowNo.
    void Next()
    {
        // Counting up before formatting makes the first row 1 and leaves m_count as the number of
        // rows that Count returns.
        m_row.Format(u"%d", ++m_count);
        Put(u"RowNo", m_row, kText);
    }
    void Put(const char16_t* name, const CString& value, const CString& type)
    {
        CMVGetJsonData::SetPrintVariable(m_row, name, value, type, m_vars);
    }
    // SaleAmount, CostAmount, Profit and ProfitRate of the row (cost, profit and
    // rate "***" without the right), the amounts of type moneyType.
    void PutAmounts(double dSales, double dCost, const CString& moneyType)
    {
        const double dProfit = dSales - dCost;
        Put(u"SaleAmount", Money(dSales), moneyType);
        if (!m_formats.showCost) {
            for (const char16_t* name : {u"CostAmount", u"Profit", u"ProfitRate"})
                Put(name, kHiddenText, kText);
        } else {
            Put(u"CostAmount", Money(dCost), moneyType);
            Put(u"Profit", Money(dProfit), moneyType);
            // Sales of 200 at a cost of 150 give a profit of 50 and a rate of 25. The appended
            // percent sign makes the value text, hence varchar beside the money-typed amounts.
            Put(u"ProfitRate", Money(ProfitRate(dSales, dProfit)) + u"%", kText);
        }
        // The raw values are summed, not their rounded texts. The cost is summed even when it
        // prints as ***, since PutTotals hides it by its own test.
        m_sums.sales += dSales;
        m_sums.cost += dCost;
    }
    // PutTotals passes bSum as false, because adding the sum to m_sums.qty once more would double
    // it.
    void PutCount(const char16_t* name, double dQty, bool bSum)
    {
        Put(name, CUtils::FormatNumber(dQty, m_formats.countDecimals), kCountType);
        if (bSum)
            m_sums.qty += dQty;
    }
    // The totals after the last row; SumProdCount only with bCount.
    void PutTotals(bool bCount)
    {
        // Row -1 holds the totals. From here on each Put goes to that row, so the last data row
        // must be complete before this call.
        m_row = u"-1";
        Put(u"SumSaleAmount", Money(m_sums.sales), reportframe::kSumMoneyType);
        if (m_formats.showCost) {
            Put(u"SumCostAmount", Money(m_sums.cost), reportframe::kSumMoneyType);
            Put(u"SumProfit", Money(m_sums.sales - m_sums.cost), reportframe::kSumMoneyType);
        } else {
            Put(u"SumCostAmount", kHiddenText, kText);
            Put(u"SumProfit", kHiddenText, kText);
        }
        if (bCount)
            PutCount(u"SumProdCount", m_sums.qty, false);
    }
    CString Money(double dValue) const { return reportframe::MoneyText(dValue, m_formats.moneyFormat); }
    int Count() const { return m_count; }

  private:
    const PrintFormats& m_formats;
    PrintVariableMap& m_vars;
    CString m_row;
    int m_count = 0;
    PrintSums m_sums;
};

} // namespace

void PrintFilters(int nView, const CString& strNameBox, const CString& strCategoryBox, CString& strName,
                  CString& strCategory)
{
    // The category is settled first because the name depends on it. In the product view, 全部货品 with
    // the category 饮料 sets both strName and strCategory to 饮料; with an empty category the name
    // goes through NameFilter instead.
    strCategory = nView == kProductView ? CategoryFilter(strCategoryBox) : CString();
    strName = strNameBox;
    if (strCategory.IsEmpty())
        strName = NameFilter(strName);
    else if (strName == kAllProducts)
        strName = strCategory;
}

// Row amounts take the caller's rowMoneyType, the totals the frame's sum type. Quantities are
// written and summed in the product view alone, so the partner view leaves SumProdCount out. An
// empty list still writes the totals and returns 0.
int PutSummaryPrint(const std::vector<SummaryRow>& rows, int nView, const PrintFormats& formats, PrintVariableMap& vars)
{
    const bool bProduct = nView == kProductView;
    PrintRows print(formats, vars);
    for (const SummaryRow& row : rows) {
        print.Next();
        print.PutAmounts(row.sales, row.cost, formats.rowMoneyType);
        if (bProduct) {
            print.Put(u"ProductCode", row.code, kText);
            print.Put(u"ProductName", row.product, kText);
            print.Put(u"UnitName", row.unit, kText);
            print.PutCount(u"OutCount", row.qty, true);
        } else {
            print.Put(u"CompanyName", row.company, kText);
        }
    }
    print.PutTotals(bProduct);
    return print.Count();
}

int PutDetailPrint(const std::vector<DetailLine>& lines, int nView, const PrintFormats& formats, PrintVariableMap& vars)
{
    PrintRows print(formats, vars);
    for (const DetailLine& line : lines) {
        print.Next();
        print.PutAmounts(line.sales, line.cost, reportframe::kSumMoneyType);
        // The unit price is written but not summed; adding prices of different lines would mean
        // nothing.
        print.Put(u"SalePrice", print.Money(line.price), reportframe::kSumMoneyType);
        print.Put(u"CompanyName", line.company, kText);
        print.Put(u"ProductCode", line.code, kText);
        print.Put(u"ProductName", line.product, kText);
        print.Put(u"UnitName", line.unit, kText);
        print.PutCount(u"OutCount", line.qty, true);
        // The bill date belongs to the partner view's detail; the product view's rows carry no
        // BillDate variable.
        if (nView != kProductView)
            print.Put(u"BillDate", line.date, kText);
    }
    print.PutTotals(true);
    return print.Count();
}

// Just kProductView and kDetailLevel are tested for, so another view number gets the partner names
// and another level the summary names.
PrintJobNames JobNames(int nView, int nLevel)
{
    const bool bProduct = nView == kProductView;
    if (nLevel == kDetailLevel)
        return bProduct ? PrintJobNames{u"ProdProfitItemBill.ndf", u"货品利润明细", u"货品利润明细打印"}
                        : PrintJobNames{u"CustProfitItemBill.ndf", u"客户利润明细", u"客户利润明细打印"};
    return bProduct ? PrintJobNames{u"ProdProfitBill.ndf", u"货品利润报告", u"货品利润报告打印"}
                    : PrintJobNames{u"CustProfitBill.ndf", u"客户利润报告", u"客户利润报告打印"};
}

} // namespace profit
