// Saving a sales bill: each case a golden file of bills/sales (the shop, the
// call and its lines, the tables after it).
#include "BillsFixture.h"
#include "SaleCases.h"

#include <MVBLL/SaleBLL.h>

#include <PrintText.h>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

class LegacySaleBill : public BillsSuite {
protected:
    void ExpectCases(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            ExpectSaleCase(GetParam(), name);
    }
};

TEST_P(LegacySaleBill, TheCustomerIsTheRetailOneFoundOrCreated)
{
    ExpectCases({"retail_equal", "retail_owed", "new_customer", "namesakes", "contact_only", "supplier_as_customer"});
}

TEST_P(LegacySaleBill, TheAccountIsCreatedAndMovedByTheMoneyReceived)
{
    ExpectCases({"account_created", "received_zero"});
}

TEST_P(LegacySaleBill, NumberAndLines)
{
    ExpectCases({"given_free_number", "zero_lines", "base_unit_line"});
}

TEST_P(LegacySaleBill, CustomerPricesUnderTheShopsOptions)
{
    ExpectCases({"price_account_mode", "price_online_kind", "price_low_customer_id"});
}

TEST_P(LegacySaleBill, AMemberEarnsPoints)
{
    ExpectCases({"member_points"});
}

INSTANTIATE_TEST_SUITE_P(Both, LegacySaleBill, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test
