#pragma once
// Saving, changing and deleting sales and purchase bills with every effect they have
// on the books: stock ledger, partner balance, money movement, order delivery and
// member points. One routine serves both families; a BillFamily says where they differ.
// Each call is meant to run inside one transaction: on a refusal or a failed
// statement the caller rolls back, so a bill is saved, changed or deleted whole or not at all.
#include "commands/Command.h"
#include "store/Database.h"

#include <json/value.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace msbd {

struct BillFamily {
    std::string_view bt;      // number kind: "XSD" / "JHD"
    const char* table;        // "sales" / "purs"
    const char* itemTable;    // "saleitems" / "puritems"
    const char* billColumn;   // "sale_id" / "pur_id"
    const char* partnerWord;  // "客户" / "供应商"
    int stockTye;             // kStockOut / kStockIn
    std::int64_t projectId;   // kProjectSales / kProjectPurchases
    int moneySign;            // money into the account per unit paid: +1 sales, -1 purchases
    int reversedPartnerTye;   // partners of this type owe the other way round: 2 for sales, 1 for purchases
    bool isSales;             // operator, sale order, points
    std::string (*moneyKey)(std::int64_t billId);
};

const BillFamily& SalesFamily();
const BillFamily& PurchaseFamily();

struct BillLine {
    std::int64_t productId = 0;
    int utye = 1;  // 1 main unit, 2 second unit
    double ratio = 0.0;
    double oprc = 0.0;
    double disc = 0.0;
    double prc = 0.0;
    double qty = 0.0;
    double amt = 0.0;
    std::string remark;
};

struct BillInput {
    std::string code;
    std::string optOn;
    int tye = 0;
    double billAmt = 0.0;
    double discAmt = 0.0;
    double disc = 0.0;
    double payAmt = 0.0;
    std::string remark;
    std::int64_t companyId = 0;
    std::int64_t acctId = 0;
    std::int64_t userId = 0;    // sales only
    std::int64_t sorderId = 0;  // sales only
    std::vector<BillLine> lines;
};

// A bill as the callers send it ("bill" object, "items" array); refuses what is not of that shape.
Outcome ReadBillInput(const Json::Value& bill, const Json::Value& items, BillInput* out);

// Saves a new bill (id 0) or changes a stored one in place, keeping its id; the bill's
// id in *savedId.
Outcome SaveBill(Database& db, const BillFamily& family, std::int64_t id, const BillInput& input,
                 std::int64_t* savedId);
// Undoes every effect of a stored bill and soft-deletes it with its lines.
Outcome DeleteBill(Database& db, const BillFamily& family, std::int64_t id);

// Returns are stored as the callers send them (the bill screen sends their quantities and
// amounts negative), so a return's figure counts -|x| whatever its sign; a normal bill's
// counts as it stands (a line of a sale may be negative).
double BookedFigure(int tye, double x);
// The same rule in SQL, for queries that sum bills: "(CASE WHEN <tye> = 2 THEN -abs(<x>) ELSE <x> END)".
std::string BookedFigureSql(std::string_view tyeExpr, std::string_view valueExpr);

}  // namespace msbd
