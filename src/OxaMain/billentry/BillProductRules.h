// The price and unit rules of a bill line over plain values: which price a
// product gets for the bill's partner, which customer price fits a line, and
// how a change of unit rescales the line's prices. The screen reads the cells
// and the service's replies, these rules decide, the screen writes back.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

#include <optional>
#include <vector>

namespace billrules {

inline constexpr const char16_t* kRetailCustomer = u"零售客户";
inline constexpr const char16_t* kWholesaleCustomer = u"批发客户";
inline constexpr const char16_t* kCasualSupplier = u"零散供应商";

// Whether a partner text is a walk-in partner: billlines::IsWalkInPartner.

// What a bill line is priced for: the named partner (empty for none) and the
// price class (the partner text, or "批发客户" for every named customer when
// customer prices are switched off).
struct PartnerPricing {
    CString namedPartner;
    CString priceClass;
};
// text is the partner edit's text, already cleaned.
PartnerPricing DerivePartnerPricing(const CString& text, const CString& prompt, bool useCustomerPrices);

enum class PriceSource { Purchase, Customer, Wholesale, Retail };

struct ProductPrices {
    double purchase = 0;  // pur_prc
    double retail = 0;    // sale_prc
    double wholesale = 0; // trade_prc
};

// The price a product takes on a line filled from it.
PriceSource ChooseFillPrice(bool bPurchase, bool bCustomerPriceFound, const PartnerPricing& pricing);
// The price a unit change scales: a named partner's own price on a sale.
PriceSource ChooseUnitPrice(bool bPurchase, const PartnerPricing& pricing);
double PriceOf(PriceSource source, const ProductPrices& prices, double customerPrice);

// A row of the service's customer prices (fuzzy search).
struct CustomerPriceRow {
    int companyId = 0;
    int productId = 0;
    int utye = 1; // 1 the base unit, 2 the second unit
    CString unit;
    CString unit2;
    CString companyName;
    CString productName;
    double prc = 0;
};
// The cell of a flds/rows reply's row under a column name.
const Json::Value& ReplyRowField(const Json::Value& reply, const Json::Value& row, const CString& name);
// The rows of a customer price search's reply.
std::vector<CustomerPriceRow> ReadCustomerPriceRows(const Json::Value& reply);
// The first row that belongs to the bill's partner (its id when known, else
// its name) and to the product (its id when known), is for the product's base
// unit and names the product exactly.
std::optional<double> MatchCustomerPrice(const std::vector<CustomerPriceRow>& rows, int partnerId,
                                         const CString& namedPartner, int productId, const CString& unit,
                                         const CString& productName);

// The unit kind of a unit text: 2 for the product's second unit, else 1.
int UnitKindOf(const CString& unitText, const CString& unit2);
// The line's ratio for a unit kind: the product's ratio (0 counts as 1) for
// its second unit, else 1.
double UnitRatio(int unitKind, double productRatio);
// The factor a unit change scales prices by, from the line's old ratio to the
// new one (0 counts as 1). An unchanged unit scales by the old ratio: the
// product's prices are per base unit.
double UnitScale(double oldRatio, double newRatio);

struct UnitChangeInput {
    PriceSource source = PriceSource::Retail;
    double listPrice = 0; // per base unit: the source's price (a customer price already divided by the ratio)
    double oldRatio = 1;  // column 14 before the change (0 read as 1)
    double newRatio = 1;  // the new unit's ratio
    double basePrice = 0; // column 9
    double rate = 1;      // column 17 / 100
};
struct UnitChangeResult {
    double scale = 1;
    bool unitChanged = false;
    bool pricesWritten = false; // the three below are to be written (the base price only when writeBasePrice)
    bool writeBasePrice = false;
    double basePrice = 0; // column 9
    double listPrice = 0; // column 16, 原价
    double price = 0;     // column 18, 折后价
};
UnitChangeResult ApplyUnitChange(const UnitChangeInput& in);

} // namespace billrules
