// The stock ledger of the older layout (Stocks) and its running cost.
#pragma once

#include <platform/CString.h>

#include <utility>
#include <vector>

class CStringArray;
class CppSQLite3DB;
class CppSQLite3Query;

class CStocksBLL {
public:
    CStocksBLL() = default;
    virtual ~CStocksBLL() = default;
    CStocksBLL(const CStocksBLL&) = default;
    CStocksBLL& operator=(const CStocksBLL&) = default;

    // ---- The rows of one bill or one product ----
    // A purchase bill's lines as "进货" rows, all or nothing; 1, or -1 when a line could not be written.
    int AddStockIn(CppSQLite3DB& db, CString billCode);
    // A sales bill's lines as "出货" rows; the wrapper's exception reaches the caller.
    int AddStockOut(CppSQLite3DB& db, CString billCode);
    // A new product's opening row ("期初", 1970-01-01); the date is not used. Always 1.
    int AddStockVirtual(CppSQLite3DB& db, CString date, int productId, CString productName, CString productCode,
                        CString typeName, CString unitName, CString count, CString price);
    // The opening row's count and cost price; the product is costed again.
    int UpdateStock(CppSQLite3DB& db, int productId, double count, double price);
    // Removes a bill's rows of one kind (queued for upload) and marks where costing restarts; one unit.
    int DeleteStock(CppSQLite3DB& db, CString billCode, CString kind);
    int DeleteStockIn(CppSQLite3DB& db, CString billCode);
    int DeleteStockOut(CppSQLite3DB& db, CString billCode);

    // ---- The cost run ----
    // The moving-average cost of every product's uncosted ledger rows, in one transaction; 1, or -1 on any failure.
    int CaculateCost(CppSQLite3DB& db);
    // One product; reset marks all its rows uncosted first. 1, or -1 when it could not be costed (nothing kept).
    int CaculateCost(CppSQLite3DB& db, int productId, bool reset);
    // The products with uncosted rows, ascending, as "%d".
    void GetProductIDs(CppSQLite3DB& db, CStringArray& productIds);
    bool IsFinishCal(CppSQLite3DB& db, int productId);
    // Renumbers the product's rows 1, 3, 5, ... and marks them uncosted from the first uncosted one on.
    int UpdateFlagAfterFirst(CppSQLite3DB& db, int productId);
    // The opening row's values; 0, 0, 0 without one.
    void GetInitStock(CppSQLite3DB& db, double& count, double& price, double& amount, int productId);
    // Writes a row's nine cost values and IsCale 1; the rows changed.
    int UpdateCaleResult(CppSQLite3DB& db, int stockId, double inCount, double inPrice, double inAmount,
                         double outCount, double outPrice, double outAmount, double lastCount, double lastPrice,
                         double lastAmount);
    // LastPrice of the product's row just before the sort number; 0 when there is none.
    double GetLastSalePrice(CppSQLite3DB& db, int productId, int sortId);
    // Carries a purchase back to the last row where the stock was not negative.
    void AddVirtualData(CppSQLite3DB& db, double inCount, double inPrice, double inAmount, int sortId, int productId);
    bool IsExistVirtualData(CppSQLite3DB& db, int productId);
    // Marks the first row of a stretch that ends negative, so the next run costs it again.
    void UpdateNegtiveCalFlag(CppSQLite3DB& db, int productId);
    // 1 when some row changed since the last whole run, else 0 (also after a database error).
    int IsHaveNewData(CppSQLite3DB& db);

    // ---- Renames in the ledger (renames.cmake) ----
    // The partner's name and code, cleaned, on its ledger rows; the product's with the new
    // name's initials as SearchCode. IsSend stays. The rows changed (0 for none); -1 failed,
    // with "同步客户资料时出错！" / "同步货品资料时出错！" and the database's text, not logged.
    int UpdateBillComName(CppSQLite3DB& db, int companyId, CString name, CString code, CString& message);
    int UpdateBillProName(CppSQLite3DB& db, int productId, CString name, CString code, CString& message);

    // ---- Profit reports (profit.cmake) ----
    // The sales rows ("出货") summed per customer, per product or in total, with their cost
    // rounded row by row; the count is the result's rows. The wrapper's exception reaches the caller.
    CppSQLite3Query GetProfitSumByCust(CppSQLite3DB& db, CString custKey, CString startDate, CString endDate,
                                       long& count);
    CppSQLite3Query GetProfitSumByProd(CppSQLite3DB& db, CString prodKey, CString typeName, CString startDate,
                                       CString endDate, long& count);
    // Only the groups without a loss, highest profit first.
    CppSQLite3Query GetProfitSumByCustOrderByProfit(CppSQLite3DB& db, CString custKey, CString startDate,
                                                    CString endDate, long& count);
    CppSQLite3Query GetProfitSumByProdOrderByProfit(CppSQLite3DB& db, CString prodKey, CString startDate,
                                                    CString endDate, long& count);
    // One row (outcount, saleamount, costamount, profit); none when no customer sold anything.
    CppSQLite3Query GetProfitSumByTotal(CppSQLite3DB& db, CString startDate, CString endDate, long& count);
    // One row per sale, by customer (mode 1) or by product; a failed query is shown in a box.
    CppSQLite3Query GetProfitDetailByCustProd(CppSQLite3DB& db, int mode, CString key, CString typeName,
                                              CString startDate, CString endDate, long& count);
    // The first `entries` groups without a loss as ("[name]", profit) pairs; answers the number of
    // groups, or -1 with the database's message.
    int GetProdProfitChartData(CppSQLite3DB& db, int entries, CString startDate, CString endDate, CString prodKey,
                               CString data[][2], CString& message, CString unused);
    int GetCustProfitChartData(CppSQLite3DB& db, int entries, CString startDate, CString endDate, CString custKey,
                               CString data[][2], CString& message, CString unused);

    // ---- Stock reports and charts (stockreports.cmake) ----
    // Statistics per product (PreCount .. LastAmount) for the range; extraCondition is only conditions
    // over the twelve columns compared with numbers and joined by AND, anything else answers an empty result.
    CppSQLite3Query GetStocks(CppSQLite3DB& db, CString productKey, CString fromDate, CString toDate, long& rowCount,
                              CString typeName, CString extraCondition);
    // Every product, opening from its latest row before the from date.
    CppSQLite3Query GetStocks(CppSQLite3DB& db, CppSQLite3Query& unused, CString fromDate, CString toDate);
    // The rankings cost the ledger first when a row is uncosted; amounts rounded to 2 decimals.
    CppSQLite3Query GetStocksOrderByAmount(CppSQLite3DB& db, CString productKey, CString fromDate, CString toDate,
                                           CString typeName);
    CppSQLite3Query GetStocksOrderByCount(CppSQLite3DB& db, CString productKey, CString fromDate, CString toDate);
    // The first n products as ("[name]", "%.08lf" closing value); 0, -1 without a product or on an error.
    int GetCostChartData(CppSQLite3DB& db, int n, CString fromDate, CString toDate, CString productKey,
                         std::vector<std::pair<CString, CString>>& pairs, CString& message, CString typeName);
    // The same by closing quantity; 0, -1 on an error.
    int GetWareChartData(CppSQLite3DB& db, int n, CString fromDate, CString toDate, CString productKey,
                         std::vector<std::pair<CString, CString>>& pairs, CString& message);
    // The type and its descendants' names, cleaned, joined with "','".
    CString GetTypeNamelst(CppSQLite3DB& db, CString typeName);
    // The product's ledger for the range, after an opening line ("期初结存") from its latest earlier row.
    CppSQLite3Query GetStocksByProduct(CppSQLite3DB& db, int productId, CString fromDate, CString toDate,
                                       long& rowCount);
    // Rows before the date matching the non-empty names, by date and kind.
    CppSQLite3Query GetStocksByProduct(CppSQLite3DB& db, CString productCode, CString productName, CString typeName,
                                       CString beforeDate, CString unused);
    // The neighbouring product of the filtered list; the given id at either end.
    int GetPreNextProductID(CppSQLite3DB& db, int productId, CString typeName, CString key, bool next);
    // Bill lines of sales (1), purchases (2) or both (other), newest first.
    CppSQLite3Query GetStockList(CppSQLite3DB& db, int kind, CString partnerKey, CString productKey,
                                 CString fromDate, CString toDate, long& rowCount);
    // Bill lines summed by product, the bills' totals on every line.
    CppSQLite3Query QueryBillRptTotal(CppSQLite3DB& db, int kind, CString partnerKey, CString fromDate,
                                      CString toDate, long& rowCount);
    CppSQLite3Query QueryBillRptDetail(CppSQLite3DB& db, int kind, CString partnerName, CString productName,
                                       CString unused, CString fromDate, CString toDate, long& rowCount);

    // ---- Stock and profit print data (stockprints.cmake) ----
    // The report rows staged in SysPrintData, each fill one unit under the lock.
    // Bill lines of GetStockList appended; entries: the lines staged.
    void InsertStockFlowPrintData(CppSQLite3DB& db, int kind, CString companyKey, CString productKey,
                                  CString startDate, CString endDate, long& entries, CString billType);
    // Profit by customer / product over fresh staging; entries: the last entry number.
    // 0, or -1 with nothing changed and the message in error.
    int InsertCustProfitPrintData(CppSQLite3DB& db, CString companyKey, CString startDate, CString endDate,
                                  long copies, CString billType, long& entries, CString& error);
    int InsertProdProfitPrintData(CppSQLite3DB& db, CString productKey, CString startDate, CString endDate,
                                  long copies, CString billType, long& entries, CString& error);
    // Mode 1 by customer ("客户利润明细"), else by product ("货品利润明细").
    int InsertItemProfitPrintData(CppSQLite3DB& db, CString key, CString startDate, CString endDate, int mode,
                                  long copies, long& entries, CString& error);
    // Stock statistics appended; condition: the checked extra condition of GetStocks.
    void InsertPrintDataByInfo(CppSQLite3DB& db, CString productKey, CString startDate, CString endDate,
                               CString billType, long copies, long& entries, CString typeName, CString condition);
    // The ledger of one product appended.
    void InsertPrintDataByID(CppSQLite3DB& db, int productId, CString startDate, CString endDate,
                             CString billType, long copies, long& entries);
    // Bill summaries over fresh staging; entries: one above the entries staged. 0, or -1 without a result.
    int InsertPrintBillRptTotal(CppSQLite3DB& db, int kind, CString companyKey, CString startDate,
                                CString endDate, long& entries);
    int InsertPrintBillRptDetail(CppSQLite3DB& db, int kind, CString companyName, CString productName,
                                 CString unused, CString startDate, CString endDate, long& entries);
};
