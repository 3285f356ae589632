// The stock of a product that bills name moves only through bills: the product list's
// panel and the price search's editor refuse a typed stock for it at the field.
#pragma once

#include <platform/CString.h>

namespace stockbybills {

inline constexpr const char16_t* kText = u"该货品已有业务单据，库存只能通过单据改变！";

// True when the typed stock and the one shown stand for different stocks at the
// quantity decimals (texts that are no number read as 0).
bool Retyped(const CString& strTyped, const CString& strShown, int nDecimals);

// Asks the service whether bills move the product's stock. FALSE when the request
// failed (the request function has shown why).
BOOL AskHasBills(int nProductId, BOOL& bHasBills);

} // namespace stockbybills
