#pragma once
// Products, bills and receipts of the bench stores: the products written straight through
// msbd's store code, the bills and receipts booked through the service's own bill writer and
// payment code as the screens save them, so that stock, balances and money agree.
#include "commands/BillWriter.h"
#include "store/Database.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct FixtureLine {
    std::int64_t productId;
    double prc; // in the main unit, no line discount
    double qty;
};

// Products 1 to count named after the goods words ("矿泉水001"), coded "P00001", sold by the
// 箱 at price(id), in the default category.
bool AddFixtureProducts(msbd::Database& db, int count, double (*price)(int));

// A bill of the family (sales by the owner) without a discount, paid paid into or out of
// the account (0: none, nothing paid).
bool BookFixtureBill(msbd::Database& db, const msbd::BillFamily& family, std::int64_t companyId,
                     const std::string& day, const std::vector<FixtureLine>& lines, double paid,
                     std::int64_t acctId, const std::string& remark = "");

// A receipt from the customer into one account, as "fund.payment.w" books it.
bool BookFixtureReceipt(msbd::Database& db, std::int64_t companyId, std::int64_t acctId, double amt,
                        const std::string& remark, const std::string& day);

} // namespace bench
