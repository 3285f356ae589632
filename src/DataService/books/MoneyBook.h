#pragma once
// Money movements (funds rows). Every movement of money through a settlement account
// is one row, and the account's balance always equals its opening amount plus the
// movements: adding or removing a row moves accts.cur_amt with it. Rows carry the
// code of the bill behind them, so the money book finds that bill.
#include "store/Database.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace msbd {

struct Movement {
    std::string md;     // key shared by the rows of one bill: "sale:<id>", "pur:<id>", "sorder:<id>", or a guid
    std::string optOn;  // the bill's date
    std::string code;   // the bill's number
    std::string remark;
    std::int64_t companyId = 0;
    std::int64_t acctId = 0;
    std::int64_t projectId = 0;
    int tye = 0;            // funds.tye (Books.h)
    double amount = 0.0;    // money into the account; negative = out of it (booked at cents)
    int tradeType = 0;
    int tradeSrc = 0;
};

// Keys of the movements of bills and orders.
std::string SaleKey(std::int64_t saleId);
std::string PurchaseKey(std::int64_t purId);
std::string OrderKey(std::int64_t orderId);

// Adds the row (in_amt or out_amt by the sign) and moves the account; a zero amount
// adds nothing. The new row's id, 0 when none was added.
std::int64_t AddMovement(Database& db, const Movement& m);
// Removes every row of the key and takes their amounts back from the accounts.
void RemoveMovements(Database& db, std::string_view md);
// Removes one row by id (an income or expense entry) and takes its amount back.
void RemoveMovement(Database& db, std::int64_t fundId);
// The account's balance before a date: opening amount plus movements dated earlier.
double AccountBalanceBefore(Database& db, std::int64_t acctId, std::string_view optOn);

// The SQL of a balance column cur_amt moved by a number of cents (an expression), as
// its cent value: what every balance update stores.
std::string MovedBalanceSql(std::string_view centsExpr);

// Partner balances (companies.cur_amt): what a customer owes the shop, what the shop
// owes a supplier. delta may be negative.
void MovePartnerBalance(Database& db, std::int64_t companyId, double delta);
// The same for a movement booked the other way round on partners of reversedTye (a
// sale to a supplier lowers what the shop owes it).
void MovePartnerBalance(Database& db, std::int64_t companyId, double delta, std::int64_t reversedTye);

}  // namespace msbd
