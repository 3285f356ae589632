// Known books for the money scenarios: a product, a customer and a supplier of their
// own, two purchases, a sale, a receipt, a payment, an income and an expense entry and
// a transfer, posted through the service before the program starts, with the figures
// they leave. Everything is dated today, so "本月" always holds it.
#pragma once

#include "ScenarioHarness.h"

#include <platform/CString.h>

#include <json/value.h>

#include <functional>
#include <string>

namespace oxa::scenario::books {

// Names of their own: nothing of the demo store shares them.
inline const CString kProduct = u"明前龙井 250g";
inline const CString kCustomer = u"东湖茶社";
inline const CString kSupplier = u"南岭茶厂";
inline const CString kIncomeItem = u"纸箱回收";   // an income item counting for profit
inline const CString kExpenseItem = u"门店电费";  // an expense item counting for profit
inline const CString kCash = u"现金";
inline const CString kBank = u"银行存款";

// The bills, in the order they are posted.
constexpr double kFirstQty = 20, kFirstPrice = 5.00, kFirstPaid = 60.00;     // from 现金
constexpr double kSecondQty = 20, kSecondPrice = 7.00, kSecondPaid = 100.00; // from 现金
constexpr double kSaleQty = 10, kSalePrice = 10.00, kSalePaid = 70.00;       // into 现金
constexpr double kReceipt = 20.00;  // from the customer into 银行存款
constexpr double kPayment = 50.00;  // to the supplier from 现金
constexpr double kIncome = 30.00;   // kIncomeItem into 现金
constexpr double kExpense = 45.00;  // kExpenseItem from 现金
constexpr double kTransfer = 200.00; // 现金 → 银行存款

// What they leave.
constexpr double kFirstAmount = kFirstQty * kFirstPrice;    // 100
constexpr double kSecondAmount = kSecondQty * kSecondPrice; // 140
constexpr double kSaleAmount = kSaleQty * kSalePrice;       // 100
constexpr double kStock = kFirstQty + kSecondQty - kSaleQty; // 30
constexpr double kAverageCost = (kFirstAmount + kSecondAmount) / (kFirstQty + kSecondQty); // 6.00
constexpr double kCostOfSale = kSaleQty * kAverageCost;     // 60
constexpr double kSaleProfit = kSaleAmount - kCostOfSale;   // 40
constexpr double kCustomerOwes = kSaleAmount - kSalePaid - kReceipt;                         // 10
constexpr double kSupplierOwed = kFirstAmount - kFirstPaid + kSecondAmount - kSecondPaid - kPayment; // 30
// 现金 in and out, and the change of both accounts.
constexpr double kCashIn = kSalePaid + kIncome;                                           // 100
constexpr double kCashOut = kFirstPaid + kSecondPaid + kPayment + kExpense + kTransfer;   // 455
constexpr double kCashChange = kCashIn - kCashOut;                                        // -355
constexpr double kBankChange = kReceipt + kTransfer;                                      // 220
constexpr int kCashMovements = 7;  // rows on 现金: two purchases, the sale, payment, income, expense, transfer
constexpr int kBankMovements = 2;  // the receipt and the transfer

// What the posting made: ids, keys and bill numbers, and the balances around it.
struct Posted {
    int productId = 0, customerId = 0, supplierId = 0, incomeItemId = 0, expenseItemId = 0;
    int firstPurchaseId = 0, secondPurchaseId = 0, saleId = 0, incomeId = 0, expenseId = 0;
    CString firstPurchaseCode, secondPurchaseCode, saleCode, receiptCode, paymentCode, incomeCode, expenseCode,
        transferCode;
    CString receiptMd, paymentMd, transferMd;
    double cashBefore = 0, bankBefore = 0; // the demo store's balances
    double cashAfter = 0, bankAfter = 0;
    bool complete = false; // every request succeeded and the store holds the figures above
};

// Posts the books through the harness's own service (before harness.Run) and checks
// that the store holds the figures above; failures are recorded as test failures.
Posted PostBooks(ScenarioHarness& harness);

// The books posted, then the program run with the remembered operator (老板) signed in on the home
// page: script plays the person with the main window and what was posted. Nothing runs (a failure is
// recorded) when the books were not posted or the sign-in failed.
void RunSignedIn(ScenarioHarness& harness, const std::function<void(Driver&, HWND main, const Posted&)>& script);

// Today as the service writes dates ("2024-03-05").
std::string Today();

// Reading a reply of the service: the index of a field in "flds", a row's cell by name.
int FieldIndex(const Json::Value& reply, const char* name);
const Json::Value& Cell(const Json::Value& reply, const Json::Value& row, const char* name);

} // namespace oxa::scenario::books
