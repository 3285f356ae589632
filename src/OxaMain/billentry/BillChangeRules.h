// What a bill opened from the list would be stored as, and whether that differs
// from the stored bill: plain values over the save's snapshot, no window. The
// state has the shape of a "sale.u"/"pur.u" request without "cmd", "sid" and
// "ver"; the save builds its request from the same values.
#pragma once

#include "billentry/BillLines.h"
#include "billentry/BillSaveSnapshot.h"
#include "client/TextRowTable.h"

#include <json/value.h>

namespace billchange {

// The header's numbers as the request carries them: ids and kind read with
// _wtoi, amounts with wcstod, as the client's bill saves read their texts.
struct BillHeadValues {
    int nId = 0;
    int nKind = 0;
    double dBillAmt = 0;
    double dDiscAmt = 0;
    double dDisc = 0;
    double dPayAmt = 0;
    int nCompanyId = 0;
    int nAcctId = 0;
    int nUserId = 0;  // sales only
    int nOrderId = 0; // sales only
};
BillHeadValues HeadValuesOf(const BillSaveSnapshot& snap);

// The accepted lines as the client's bill saves take them: nine texts a row.
TextRowTable LineTableOf(const BillSaveSnapshot& snap);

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
