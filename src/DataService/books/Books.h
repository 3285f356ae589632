#pragma once
// The fixed ids and kinds that bills, orders and money rows share.
#include <cstdint>

namespace msbd {

// Built-in income and expense items (projects).
constexpr std::int64_t kProjectSales = 1;        // 销售收入: money of sales bills
constexpr std::int64_t kProjectPurchases = 2;    // 进货支出: money of purchase bills
constexpr std::int64_t kProjectReceipts = 3;     // 收订金/欠款: receipts and order deposits
constexpr std::int64_t kProjectPayments = 4;     // 付订金/欠款: payments
constexpr std::int64_t kProjectTransferIn = 20;  // 资金转账转入
constexpr std::int64_t kProjectTransferOut = 21; // 资金转账转出

// funds.tye: what booked a money movement.
constexpr int kFundBill = 1;           // a sales or purchase bill's amount paid
constexpr int kFundPayment = 2;        // a receipt or payment bill (SKD/FKD)
constexpr int kFundIncomeExpense = 3;  // an income or expense entry (SZD)
constexpr int kFundOrderDeposit = 5;   // a sale order's deposit
constexpr int kFundTransfer = 7;       // a transfer between accounts (ZKD)

// stocks.tye: ledger rows.
constexpr int kStockOpening = 1;
constexpr int kStockIn = 2;   // purchases (a purchase return goes in with a negative quantity)
constexpr int kStockOut = 3;  // sales (a sale return goes out with a negative quantity)

// companies.tye
constexpr int kCustomerTye = 1;
constexpr int kSupplierTye = 2;

// sales.tye / purs.tye
constexpr int kBillNormal = 1;
constexpr int kBillReturn = 2;

// sorders.state
constexpr int kOrderOpen = 0;
constexpr int kOrderDone = 1;
constexpr int kOrderClosed = 2;

// Main units per unit of a line: a second-unit line (utye 2) holds ratio main units;
// a main-unit line one, whatever ratio it carries (the screens send the product's ratio
// on main-unit lines too).
inline double MainUnitRatio(std::int64_t utye, double ratio)
{
    return utye == 2 && ratio > 0 ? ratio : 1.0;
}

// A bill or money row tied to a till sale (trade_type and trade_src both set) stays as the till booked it.
constexpr const char* kPosTied = "该单据已经关联POS收银，不能修改、删除";

// Amounts below this count as zero (money is kept to the fen, quantities to 1e-6).
constexpr double kMoneyEpsilon = 0.005;
constexpr double kQtyEpsilon = 1e-6;

}  // namespace msbd
