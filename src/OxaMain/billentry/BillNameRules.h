// The rules of the names a save resolves, over plain values: which partner a
// bill with arrears may not use, the walk-in partner an empty name stands for,
// the account names kept for the payment terminals, and which prices a
// product's record takes from a bill line.
#pragma once

#include "billentry/BillProductRules.h"

#include <platform/CString.h>

namespace billrules {

// Why a bill with arrears may not be stored for this partner ("" when it may):
// an empty name (or the cue text) and each walk-in name are refused. strPrompt
// is the partner edit's cue.
CString ArrearsRefusal(bool bSale, const CString& strPartner, const CString& strPrompt);

// The partner an empty name stands for: "零售客户" on a sale, "零散供应商" on a purchase.
CString DefaultPartner(bool bSale);

// A sale's partner that stands for anonymous customers ("零售客户", "批发客户"
// or, as the save defaults it, empty): it has no customer prices.
bool IsWalkInCustomer(const CString& strPartner);
bool IsRetailCustomer(const CString& strPartner); // "零售客户" or empty

// The one price of a new product the bill's list price sets (the other two are 0):
// purchase price on a purchase, retail price on a sale to the retail walk-in,
// wholesale price on any other sale.
PriceSource NewProductPrice(bool bSale, const CString& strPartner);

// The unit kind of a line's unit for a stored product: 1 for none or the base
// unit, 2 for its second unit, 1 for anything else.
int ResolvedUnitKind(const CString& strLineUnit, const CString& strUnit, const CString& strUnit2);

// A line's price per base unit: divided by the ratio on the second unit (ratio 0 counts as 1).
double PerBaseUnitPrice(double dListPrice, int nUnitKind, double dRatio);

} // namespace billrules
