/*
 * Works out the price source for a bill line and rescales its prices when the unit changes.
 * DerivePartnerPricing first sorts the partner text into a name and a price class; the Choose
 * functions turn that into a PriceSource, and PriceOf picks the number. Customer prices come from
 * reply rows read by ReadCustomerPriceRows and searched by MatchCustomerPrice. ApplyUnitChange
 * takes the chosen source and combines it with the factor from UnitScale.
 */
#include "billentry/BillProductRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"

namespace billrules {

const Json::Value& ReplyRowField(const Json::Value& reply, const Json::Value& row, const CString& name)
{
    // The column is looked up by name in the reply's own field list, so the order of its columns
    // does not matter.
    const int index = CMVGetJsonData::GetFieldIndex(CMVGetJsonData::JoinFieldNames(reply, u"flds"), name);
    return RowCell(row, index);
}

std::vector<CustomerPriceRow> ReadCustomerPriceRows(const Json::Value& reply)
{
    std::vector<CustomerPriceRow> rows;
    for (const Json::Value& cells : ReplyRows(reply)) {
        CustomerPriceRow row;
        row.companyId = JsonInt(ReplyRowField(reply, cells, u"company_id"));
        row.productId = JsonInt(ReplyRowField(reply, cells, u"product_id"));
        row.utye = JsonInt(ReplyRowField(reply, cells, u"utye"));
        row.unit = JsonText(ReplyRowField(reply, cells, u"unit"));
        row.unit2 = JsonText(ReplyRowField(reply, cells, u"unit2"));
        row.companyName = JsonText(ReplyRowField(reply, cells, u"company_name"));
        row.productName = JsonText(ReplyRowField(reply, cells, u"product_name"));
        row.prc = JsonReal(ReplyRowField(reply, cells, u"prc"));
        rows.push_back(row);
    }
    return rows;
}

PartnerPricing DerivePartnerPricing(const CString& text, const CString& prompt, bool useCustomerPrices)
{
    PartnerPricing pricing;
    pricing.priceClass = text;
    if (!text.IsEmpty() && text != prompt && text != kWholesaleCustomer && text != kRetailCustomer)
        pricing.namedPartner = text;
    // With customer prices off, a named partner is folded into the wholesale class and its name
    // emptied, so both Choose functions answer Wholesale for it on a sale.
    if (!useCustomerPrices && pricing.priceClass != kRetailCustomer && !pricing.namedPartner.IsEmpty()) {
        pricing.priceClass = kWholesaleCustomer;
        pricing.namedPartner.Empty();
    }
    return pricing;
}

PriceSource ChooseFillPrice(bool bPurchase, bool bCustomerPriceFound, const PartnerPricing& pricing)
{
    if (bPurchase)
        return PriceSource::Purchase;
    if (bCustomerPriceFound && !pricing.namedPartner.IsEmpty())
        return PriceSource::Customer;
    // A named partner without a customer price of its own falls back to wholesale, not retail.
    if (pricing.priceClass == kWholesaleCustomer || !pricing.namedPartner.IsEmpty())
        return PriceSource::Wholesale;
    return PriceSource::Retail;
}

PriceSource ChooseUnitPrice(bool bPurchase, const PartnerPricing& pricing)
{
    if (bPurchase)
        return PriceSource::Purchase;
    // Unlike ChooseFillPrice, this does not ask whether a customer price was found, so the
    // customerPrice given to PriceOf must be meaningful for every named partner.
    if (!pricing.namedPartner.IsEmpty())
        return PriceSource::Customer;
    return pricing.priceClass == kWholesaleCustomer ? PriceSource::Wholesale : PriceSource::Retail;
}

double PriceOf(PriceSource source, const ProductPrices& prices, double customerPrice)
{
    switch (source) {
    case PriceSource::Purchase:
        return prices.purchase;
    case PriceSource::Customer:
        return customerPrice;
    case PriceSource::Wholesale:
        return prices.wholesale;
    case PriceSource::Retail:
        break;
    }
    return prices.retail;
}

std::optional<double> MatchCustomerPrice(const std::vector<CustomerPriceRow>& rows, int partnerId,
                                         const CString& namedPartner, int productId, const CString& unit,
                                         const CString& productName)
{
    // The first fitting row wins, even with a price of 0; nullopt means that no row fitted.
    for (const CustomerPriceRow& row : rows) {
        if (partnerId > 0 && row.companyId != partnerId)
            continue;
        // The search matches partner names by a part of them: without an id only
        // the partner's own name counts, not another one that contains it.
        if (partnerId <= 0 && row.companyName != namedPartner)
            continue;
        // Without a product id the exact name and unit below decide alone.
        if (productId > 0 && row.productId != productId)
            continue;
        const CString& rowUnit = row.utye == 2 ? row.unit2 : row.unit;
        if (rowUnit == unit && row.productName == productName)
            return row.prc;
    }
    return std::nullopt;
}

int UnitKindOf(const CString& unitText, const CString& unit2)
{
    // The empty test keeps a blank unit text from matching a product that has no second unit.
    return !unit2.IsEmpty() && unitText == unit2 ? 2 : 1;
}

double UnitRatio(int unitKind, double productRatio)
{
    if (unitKind != 2)
        return 1;
    return productRatio == 0 ? 1 : productRatio;
}

double UnitScale(double oldRatio, double newRatio)
{
    if (oldRatio == 0)
        oldRatio = 1;
    if (newRatio == 0)
        newRatio = 1;
    if (oldRatio == newRatio)
        return oldRatio;
    // Back on the base unit the factor is 1, not 1/12, because the price being scaled is already
    // per base unit. Ratios 1 to 12 give 12, 12 to 1 give 1, and an unchanged 12 gives 12 above.
    return newRatio == 1 ? 1 : newRatio / oldRatio;
}

UnitChangeResult ApplyUnitChange(const UnitChangeInput& in)
{
    UnitChangeResult out;
    out.unitChanged = in.oldRatio != in.newRatio;
    out.scale = UnitScale(in.oldRatio, in.newRatio);
    const double f = out.scale;
    const double k = in.rate;
    // A rate of 0 (a free line) has no price before discount to go back to.
    const double kDivisor = k == 0 ? 1 : k;
    const bool purchase = in.source == PriceSource::Purchase;
    // Without a product price the line's own base price is the starting point, and writeBasePrice
    // stays false so that column 9 keeps its value.
    if (in.listPrice == 0) {
        if (!out.unitChanged)
            return out; // a typed price on an unchanged unit stays
        out.pricesWritten = true;
        const double b = in.basePrice;
        // The base price counts as before discount on a purchase and after discount on a sale.
        // With b 9, f 12 and k 0.9 a sale gets list price 120 and price 108, a purchase 108 and
        // 97.2.
        out.listPrice = purchase ? b * f : b * f / kDivisor;
        out.price = purchase ? b * f * k : b * f;
        return out;
    }
    const double p = in.listPrice;
    out.pricesWritten = true;
    out.writeBasePrice = true;
    switch (in.source) {
    case PriceSource::Customer:
        // A customer's own price is the price after discount, whatever the rate.
        out.basePrice = p * f / kDivisor;
        out.listPrice = p * f;
        out.price = p * f;
        break;
    case PriceSource::Purchase:
        out.basePrice = p;
        out.listPrice = p * f;
        out.price = p * f * k;
        break;
    case PriceSource::Wholesale:
    case PriceSource::Retail:
        // The base price is kept per base unit and after discount, which is how the branch without
        // a list price reads it back. With p 10, f 12 and k 0.9 the three values are 9, 120 and
        // 108.
        out.basePrice = p * k;
        out.listPrice = p * f;
        out.price = p * f * k;
        break;
    }
    return out;
}

} // namespace billrules
