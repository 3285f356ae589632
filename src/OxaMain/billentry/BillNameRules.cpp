/*
 * Partner names are told apart by exact text, and that decides whether arrears are refused, which
 * walk-in an empty name becomes and which price a new product takes. IsWalkInCustomer and
 * NewProductPrice build on IsRetailCustomer, so an empty name counts as retail in both. The unit
 * functions rely on UnitKindOf and UnitRatio.
 */
#include "billentry/BillNameRules.h"

namespace billrules {

CString ArrearsRefusal(bool bSale, const CString& strPartner, const CString& strPrompt)
{
    if (strPartner.IsEmpty() || strPartner == strPrompt)
        return CString(u"单据有欠款，") + strPrompt;
    // All three walk-ins are refused on either kind of bill; bSale only picks the noun in the
    // message.
    for (const char16_t* walkIn : {kCasualSupplier, kRetailCustomer, kWholesaleCustomer}) {
        if (strPartner == walkIn) {
            CString text;
            text.Format(u"单据有欠款，不能选择“%s”，请选择其他%s名称", walkIn, bSale ? u"客户" : u"供应商");
            return text;
        }
    }
    return CString();
}

CString DefaultPartner(bool bSale)
{
    return bSale ? kRetailCustomer : kCasualSupplier;
}

bool IsRetailCustomer(const CString& strPartner)
{
    return strPartner.IsEmpty() || strPartner == kRetailCustomer;
}

bool IsWalkInCustomer(const CString& strPartner)
{
    return IsRetailCustomer(strPartner) || strPartner == kWholesaleCustomer;
}

PriceSource NewProductPrice(bool bSale, const CString& strPartner)
{
    if (!bSale)
        return PriceSource::Purchase;
    return IsRetailCustomer(strPartner) ? PriceSource::Retail : PriceSource::Wholesale;
}

int ResolvedUnitKind(const CString& strLineUnit, const CString& strUnit, const CString& strUnit2)
{
    if (strLineUnit.IsEmpty() || strLineUnit == strUnit)
        return 1;
    return UnitKindOf(strLineUnit, strUnit2);
}

double PerBaseUnitPrice(double dListPrice, int nUnitKind, double dRatio)
{
    // A price of 24 on the second unit at ratio 12 gives 2.
    return dListPrice / UnitRatio(nUnitKind, dRatio);
}

} // namespace billrules
