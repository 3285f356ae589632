// What a bill opened from the list would be stored as, and whether that differs
// from the stored bill: plain values over the save's snapshot, no window. The
// state has the shape of a "sale.u"/"pur.u" request without "cmd", "sid" and
// "ver"; its values are those the save's request takes (billsave::RequestArgs).
#pragma once

#include "billentry/BillLines.h"
#include "billentry/BillSaveSnapshot.h"

#include <json/value.h>

namespace billchange {

// "id" (withId), "bill" and "items" of the bill's request; sales add
// "user_id" and "sorder_id". Texts are code page 936 bytes, as in a request.
Json::Value BillStateOf(const BillSaveSnapshot& snap, bool withId);

// Stored bill (a "sale.r"/"pur.r" reply) against a state: 1 equal, 0 at the
// first difference, -1 when either is empty. Numbers are compared after
// rounding both sides to the decimals the request writes them with, so read-back
// noise is no change; the bill number is not compared.
int CompareBillStates(const Json::Value& stored, const Json::Value& now, bool bSale, const billlines::Decimals& dec);

// The first delivery record of an "express.r" reply.
struct StoredDelivery {
    bool bFound = false;
    int nId = 0;
    CString strNumber;  // express_num
    CString strCompany; // express_cmp
};
StoredDelivery FirstDeliveryOf(const Json::Value& reply);

} // namespace billchange
